#pragma once
// The style in use follows its file: a save shows at once, a broken save keeps
// the look and says what is wrong in place of the style's path.
struct Units;
class QString;

// From now on the file at path is the style in use, and its changes are followed.
void FollowStyleFile(Units& units, const QString& path);
void OnStyleFileChanged(Units& units);
