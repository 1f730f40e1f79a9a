#pragma once
struct Units;
void OnExport(Units& units);
