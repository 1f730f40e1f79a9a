#pragma once
// The CSS cascade for one element of a small document (html > body > the
// element): which rules match it in a given state, which declaration wins for
// each property (importance, specificity, order), shorthands split into their
// longhands, custom properties with var() and fallbacks, inherit/initial/unset
// and the inheritance of font and text properties; and the values a picture
// needs from the result: lengths in pixels, colours.

#include "cli/css_syntax.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace css {

struct Element {
    QString name; // lower case
    QStringList classes;
    QHash<QString, QString> attributes;
    QSet<QString> states; // the user-action and form pseudo-classes that hold: hover, active, focus, disabled...
    const Element* parent = nullptr;
};

struct Value {
    QString text;
    SourcePosition where; // of the declaration it came from; no file for an inherited or initial value
};

struct ComputedStyle {
    QHash<QString, Value> properties; // longhands; lengths in px, var() substituted, keywords resolved
    QHash<QString, QString> custom;   // custom properties, substituted
    double fontSize = 16;             // px
    double rootFontSize = 16;         // px, the root element's font size (what rem counts in)
};

// The media a rule stands in count when they ask for the colour scheme given;
// other media conditions (widths, print, motion) make a rule not count.
bool mediaApplies(const QStringList& conditions, const QString& scheme);

// Whether a selector list matches the element; its specificity (ids, classes, types as 1e6, 1e3, 1) when it
// does. *valid is false for a list the selector grammar does not take.
bool selectorMatches(const QString& selectorList, const Element& element, int* specificity = nullptr,
                     bool* valid = nullptr);

class Cascade {
public:
    Cascade(QList<Rule> rules, QString scheme);
    // parent is the parent element's result (null for the root); problems gets custom properties that refer
    // to themselves.
    ComputedStyle compute(const Element& element, const ComputedStyle* parent, QList<Problem>* problems) const;
    // Whether any rule's selectors name this class, or this element.
    bool mentionsClass(const QString& name) const;
    bool mentionsElement(const QString& name) const;

private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

// A length ("12px", ".5rem", "1.5em", "calc(1rem + 2px)", "0") in px.
double lengthInPixels(const QString& text, double fontSize, double rootFontSize, bool* ok);
// A colour in any CSS form: hex, rgb()/rgba(), hsl()/hsla(), names, transparent, currentcolor, color-mix().
QColor parseColour(const QString& text, const QColor& current, bool* ok);
// Splits at top-level occurrences of separator (a space splits at any white space), outside brackets.
QStringList splitTopLevel(const QString& text, QChar separator);

} // namespace css
