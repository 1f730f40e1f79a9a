#pragma once
// The names a style file may use, and the one a misspelt name was likely meant as.

#include <QString>
#include <QStringList>

namespace she {

// " (did you mean 'border'?)" when a known name is a slip of the pen away.
QString closest(const QString& word, const QStringList& known);
QStringList kindNames();
QStringList stateNames();
QStringList keyNames();

} // namespace she
