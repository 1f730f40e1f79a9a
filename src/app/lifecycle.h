#pragma once
#include <QByteArray>
#include <QString>

struct Units;

// The bytes of the built-in style, as compiled into the program.
QByteArray builtinStyle();

void OnWindowCreated(Units& units);
void DeployDefaultStyle(Units& units);
void DeleteOldStyleFiles(Units& units);
