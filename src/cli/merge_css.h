#pragma once
// The style sheets of a sharded batch: each part writes the rules of its own
// rows, each block marked with its row, and merge-css joins the parts into the
// sheet the whole batch writes, byte for byte.

#include "cli/css_sprites.h"

#include <QString>
#include <QStringList>
#include <vector>

struct RowButton {
    qint64 row = 0;
    SpriteButton button;
};

// One part's sheet: the whole sheet's rules for these rows, each after "/* row N */".
QString partStyleSheet(const std::vector<RowButton>& buttons);

struct SheetPart {
    QString name; // for messages
    QString text;
};
// The sheet of all the parts' rows in row order; throws UsageError naming the
// part that is no part sheet, or two that hold the same row or class.
QString mergePartSheets(const std::vector<SheetPart>& parts);

int runMergeCss(const QStringList& arguments);
