#pragma once
#include <QString>

inline constexpr const char* kStyleEngineFile = "yangshi.ini";

// Applies the style file to every window of the process through the style engine.
// The engine is loaded at the first call; a missing engine ends the program.
// Gives 0 when the style was applied; otherwise the look stays as it was.
// The password is part of the engine's call and ignored by it: style files are
// plain text, and every caller passes an empty one.
int StyleAttachEx(const QString& path, const QString& password);
// Why the last StyleAttachEx refused its file, in the engine's words; empty after a success.
QString StyleLastError();
