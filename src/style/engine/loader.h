#pragma once
// Reading a style file from disk, as the engine entry point and the Qt style
// plugin both do it: the same limits and the same one-line reasons.

#include "style/engine/model.h"

#include <QString>
#include <optional>

namespace she {

struct LoadResult {
    std::optional<StyleModel> model; // set when the file is a style
    int code = 0;                    // otherwise 1: cannot be read, 2: not a style
    QString reason;                  // and why, in one line
};

LoadResult loadStyleFile(const QString& path);

// Writes "SPEAKER: PATH: REASON" on standard error; returns code. The engine
// library serves Tavrinel alone and speaks as "tavrinel"; the Qt style plugin
// in other programs as "yangshi".
int reportRefusal(const QString& path, const QString& reason, int code, const char* speaker = "yangshi");

} // namespace she
