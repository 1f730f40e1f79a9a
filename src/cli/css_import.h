#pragma once
// tavrinel import-css: a style whose button looks are what a browser computes
// for one element (<button class="btn btn-primary">) of a team's own CSS, in
// each look, and whose other kinds are a plain look made from its font and
// colours.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CssImportRequest {
    QStringList files; // CSS files, read in this order (a later rule wins a tie)
    QString element = QStringLiteral("button");
    QStringList classes;                      // the element's class attribute, split
    QString scheme = QStringLiteral("light"); // what @media (prefers-color-scheme: ...) asks for
    QString name;                             // the style's name for people
    QString source;                           // how the style names where it came from, in its first comment
};

struct CssImportResult {
    QByteArray style;     // the style file; empty when errors is not
    QStringList errors;   // "FILE:LINE:COLUMN: error: ..." or "FILE: ..."; no style is written
    QStringList warnings; // "FILE:LINE:COLUMN: warning: ...": what the style format cannot express
};

CssImportResult importCss(const CssImportRequest& request);

int runImportCss(const QStringList& arguments);
