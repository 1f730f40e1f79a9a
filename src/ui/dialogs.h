#pragma once
// The window's common dialogs: units that hold a dialog's settings and show it
// only when a handler opens it.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The settings of a standard file dialog, shown only when a handler opens it.
class FileDialogUnit : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    explicit FileDialogUnit(QObject* parent, Mode mode);
    Mode mode;
    QString title;
    QString filter; // "description|pattern|description|pattern|..."
    QString defaultSuffix;
    QHash<int, QString> filterSuffixes; // the default suffix while that filter is chosen
    int selectedFilter = 0;             // the filter chosen last, from 0
    bool confirmOverwrite = false;
    bool fileMustExist = false;
    QString fileName; // the full path chosen last
    // Shows the dialog modally; true when the user confirmed a name.
    bool open(QWidget* owner);
};

// The settings of the font dialog; keeps the last confirmed choice.
class FontDialogUnit : public QObject {
    Q_OBJECT
public:
    explicit FontDialogUnit(QObject* parent);
    QColor colour;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    QString faceName;
    int pointSize = 0;
    bool open(QWidget* owner);
};

// The filter text of a file dialog unit in Qt's form.
QStringList qtFilters(const QString& filter);
