#pragma once
#include "ui/units.h"

#include <QHash>
#include <QWidget>
#include <memory>

// The one window of the program. Reports pointer moves over its bare surface and
// its coming and going; Esc closes it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();

signals:
    void created();
    // x and y in the client area (0..65535); keys: 1 Ctrl, 2 Shift, 4 Alt.
    void mouseMoved(int x, int y, int keys);
    void aboutToBeDestroyed();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closing_ = false;
};

struct LoadedWindow {
    std::unique_ptr<MainWindow> window;
    Units units;
    QHash<QString, QObject*> byName;
};

// Builds the window hidden from its description. Its events are wired by the
// caller, who then runs its created event and shows it.
std::unique_ptr<LoadedWindow> loadMainWindow();
// Where a window of the outer size goes on the screen's free area: its middle,
// or its top-left corner where it does not fit.
QPoint windowPlacement(const QRect& area, const QSize& outer);
void runCreatedAndShow(LoadedWindow& loaded);
