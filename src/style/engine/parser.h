#pragma once
// Reads a style file (".SHE", a version, then sections of "key = value" lines
// and embedded PNG images; docs/style-format.md) into the style model. Pure
// code over bytes: safe on any input, whatever its size or content.
//
// The engine reads strictly and stops at the first fault; the checker reads the
// same way but goes on past faults, noting each one and the warnings on the way.

#include "style/engine/model.h"

#include <QByteArrayView>
#include <optional>

namespace she {

struct ParseResult {
    std::optional<StyleModel> model; // set when the bytes are a style
    QString error;                   // otherwise why not, in one line
};

ParseResult parseStyle(QByteArrayView bytes);

struct Diagnostic {
    enum class Severity { Error, Warning };
    int line = 1;   // from 1
    int column = 1; // from 1, in characters
    Severity severity = Severity::Error;
    QString message;
};

// Where a key was written: for the checker's later findings.
struct KeyPlace {
    int line = 0;
    int column = 0;
};

struct Reading {
    StyleModel model; // what could be read, faulty keys and images left out
    std::vector<Diagnostic> diagnostics;
    std::map<SectionName, std::map<QString, KeyPlace>> keyPlaces;
    bool whole = false; // the file is a style at all (magic, version, text)
};

// Reads every line, noting each fault and each warning, in order of lines.
Reading readStyleNoting(QByteArrayView bytes);

} // namespace she
