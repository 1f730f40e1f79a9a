#pragma once
// Functions of libraries loaded at run time by file name, bound at their first
// call: the program folder is searched first, then an FHS installation's own
// library folder (PREFIX/lib/<multiarch>/tavrinel beside PREFIX/bin), then the system's
// library search.

#include <QString>

// The address of the function, or a runtime error when the library or the
// function cannot be found.
void* bindOutsideFunction(const QString& libraryFile, const char* function);
// Whether the function can be had, without the runtime error and printing
// nothing: for callers that report a missing library in their own way, with
// `why` (the first place's failure).
bool outsideFunctionAvailable(const QString& libraryFile, const char* function, QString* why = nullptr);
// Unloads every library loaded for an outside function.
void unloadOutsideLibraries();
