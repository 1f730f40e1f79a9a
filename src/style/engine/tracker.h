#pragma once
// Follows each push button's look from the mouse events it receives and from
// its enabled state, so that a button sent a press looks pressed and one sent a
// release looks hovered (after a release the pointer is over the button, which
// is the hover look) even when the events are synthetic and the real pointer is
// elsewhere.

#include <QHash>
#include <QObject>
#include <optional>

class QWidget;

namespace she {

enum class Tracked { Normal, Hover, Pressed };

class ButtonTracker : public QObject {
public:
    void track(QWidget* button);
    void untrack(QWidget* button);
    std::optional<Tracked> state(const QWidget* button) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(QWidget* button, Tracked state);
    QHash<const QObject*, Tracked> states_;
};

} // namespace she
