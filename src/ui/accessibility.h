#pragma once
// What assistive technology learns of the units beyond Qt's own defaults:
// picture boxes are images, and a label that has a name of its own still tells
// its text.

// Installs the accessibility factory of the window's own widgets; once is enough.
void installUnitAccessibility();
