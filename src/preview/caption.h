#pragma once
struct Units;

// Every keystroke in the caption box goes to the example button.
void OnCaptionTextChanged(Units& units);
