#pragma once
// The syntax of a CSS file as far as the cascade for one element needs it: the
// style rules with their selectors and declarations, inside the @media rules they
// stand in, each with where it was written. Tokens come from Qt's CSS scanner;
// the structure (rules, blocks, declarations, at-rules) is read here, so that the
// syntax of today's frameworks (custom properties, nesting of @media and
// @supports, functions in any value) is kept as written.

#include <QList>
#include <QString>
#include <QStringList>

namespace css {

struct SourcePosition {
    QString file;
    int line = 0;   // from 1
    int column = 0; // from 1, in characters
};

struct Declaration {
    QString property; // lower case; a custom property ("--name") keeps its case
    QString value;    // as written, comments left out, outer white space trimmed
    bool important = false;
    SourcePosition where;
};

struct Rule {
    QString selectors; // the selector list as written
    QList<Declaration> declarations;
    QStringList media; // the conditions of the @media rules around it, outermost first
    SourcePosition where;
    int order = 0; // position among all rules of all files read
};

struct Problem {
    SourcePosition where;
    QString message;
};

struct StyleSheet {
    QList<Rule> rules;
    QList<Problem> errors; // syntax a browser would also skip; the rest of the file is read
};

// Reads one file's text. Rules are numbered from firstOrder on.
StyleSheet parseStyleSheet(const QString& text, const QString& file, int firstOrder = 0);

} // namespace css
