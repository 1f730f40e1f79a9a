#pragma once
struct Units;
void OnStyleListSelected(Units& units);
void OnFocusStyleList(Units& units);
