#pragma once
struct LoadedWindow;
// Connects every handled event of the window and its units to its handler.
void wireEvents(LoadedWindow& loaded);
