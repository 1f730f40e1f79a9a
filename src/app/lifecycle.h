#pragma once
#include <QByteArray>
#include <QString>

struct Units;

// The style folder and the built-in style's place in it.
QString styleFolder();
QString builtinStylePath();
// The bytes of the built-in style, as compiled into the program.
QByteArray builtinStyle();

void OnWindowCreated(Units& units);
void DeployDefaultStyle(Units& units);
void DeleteOldSkinFiles(Units& units);
