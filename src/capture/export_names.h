#pragma once
// The names of the exported state files, derived from the one name the user chose.

#include <QString>

// The chosen name with the state's suffix put before its extension: the part of
// the last path component from its last dot, unless that dot opens the component
// (a hidden-style name such as ".x" has no extension). A name without an extension
// gets the suffix at its end. "/out/btn.jpg" with "_正常" gives "/out/btn_正常.jpg".
QString stateFileName(const QString& chosen, const QString& suffix);
