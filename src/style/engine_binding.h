#pragma once
#include <QString>

inline constexpr const char* kStyleEngineFile = "yangshi.ini";

// Applies the style file to every window of the process through the style engine.
// The engine is loaded at the first call; a missing engine ends the program.
int StyleAttachEx(const QString& path, const QString& password);
