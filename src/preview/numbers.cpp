#include "preview/numbers.h"

namespace {

// The full-width forms of the double-byte code page and the few marks it folds
// with them, as their narrow characters.
char16_t folded(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E && c != 0xFF04)
        return char16_t(c - 0xFEE0);
    switch (c) {
    case 0xFFE5: // the full-width yen sign takes the dollar's place in that row
        return u'$';
    case 0xFFE3: // full-width macron
        return u'~';
    case 0x3000: // ideographic space
        return u' ';
    case 0x2606: // white and black star
    case 0x2605:
        return u'*';
    default:
        return c;
    }
}

bool isSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

} // namespace

std::int32_t TextToInteger(const QString& text)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    auto at = [&](qsizetype index) { return folded(text.at(index).unicode()); };
    while (i < length && isSpace(at(i)))
        ++i;
    bool negative = false;
    if (i < length && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }
    // Unsigned, so that a long digit string wraps around as the 32-bit sum does.
    std::uint32_t value = 0;
    for (; i < length && at(i) >= u'0' && at(i) <= u'9'; ++i)
        value = value * 10u + std::uint32_t(at(i) - u'0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

QString IntegerToText(std::int32_t value)
{
    return QString::number(value);
}
