// Edit box texts to numbers and back.

#include "preview/numbers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(TextToInteger, ReadsLikeTheEditBoxesNeedIt)
{
    struct Case {
        const char16_t* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u"+", 0},
        {u"12abc", 12},
        {u"  7", 7},
        {u"\t\r\n\v\f9", 9},
        {u"+5", 5},
        {u"-0", 0},
        {u"-42", -42},
        {u"--1", 0},
        {u"+-1", 0},
        {u"1 2", 1},
        {u"007", 7},
        {u"１３０", 130},        // full-width digits
        {u"－３５", -35},        // full-width minus
        {u"＋８", 8},            // full-width plus
        {u"\u3000\u300012", 12}, // ideographic spaces
        {u"１2３", 123},         // mixed widths
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"2147483648", INT_MIN}, // wraps around
        {u"4294967296", 0},
        {u"4294967297", 1},
        {u"99999999999", 1215752191},
        {u"-4294967295", 1},
        {u"～1", 0},
        {u"★1", 0},
        {u"٣", 0}, // digits of other scripts are not digits here
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(TextToInteger(text), c.value) << text.toStdString();
    }
}

TEST(IntegerToText, PlainDecimals)
{
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(7), "7");
    EXPECT_EQ(IntegerToText(-35), "-35");
    EXPECT_EQ(IntegerToText(INT_MIN), "-2147483648");
    EXPECT_EQ(IntegerToText(INT_MAX), "2147483647");
}

} // namespace
