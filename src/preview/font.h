#pragma once
struct Units;

// Click of "字体": the font dialog's confirmed choice goes into CurrentFont and
// onto the example button and the caption box. The wiring retakes the pictures
// afterwards, also after a cancel.
void OnChooseFont(Units& units);
