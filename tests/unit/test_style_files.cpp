// The styles the program ships: every one is a style, small, and readable.

#include "style/engine/parser.h"
#include "test_style_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace she;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(ShippedStyles, TheBuiltinStyleIsPaddedToItsSizeAndParses)
{
    const QByteArray builtin = bytesOf(QStringLiteral(TAVRINEL_BUILD_DIR "/generated/052.jpg"));
    EXPECT_EQ(builtin.size(), 16746);
    EXPECT_TRUE(builtin.startsWith(".SHE"));
    const ParseResult result = parseStyle(builtin);
    EXPECT_TRUE(result.model) << result.error.toStdString();
    EXPECT_EQ(bytesOf(shippedStyleFolder() + QStringLiteral("/052.jpg")), builtin);
}

// The colours a fill shows: each gradient stop, or the average of an image.
std::vector<QColor> coloursUnder(const StyleModel& model, const Look& look)
{
    if (!look.image.isEmpty())
        return {
            model.images.at(look.image).scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0)};
    std::vector<QColor> colours;
    for (const auto& stop : look.fill.stops)
        colours.push_back(stop.second);
    return colours;
}

TEST(ShippedStyles, EachIsASmallStyleWhoseTextsRead)
{
    const QStringList styles = shippedStyles();
    ASSERT_GE(styles.size(), 13);
    for (const QString& path : styles) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        const QByteArray bytes = bytesOf(path);
        EXPECT_LT(bytes.size(), 64 * 1024);
        const ParseResult result = parseStyle(bytes);
        ASSERT_TRUE(result.model) << result.error.toStdString();
        const StyleModel& model = *result.model;
        EXPECT_FALSE(model.name.isEmpty());

        const Look window = resolveLook(model, Kind::Window, LookState::Normal);
        EXPECT_NE(window.fill.type, Fill::Type::None);
        struct Text {
            Kind kind;
            LookState state;
            double least; // contrast with the fill under the text, taken as a whole
            bool onWindow;
        };
        const Text texts[] = {
            {Kind::Button, LookState::Normal, 4.5, false},    {Kind::Button, LookState::Hover, 4.5, false},
            {Kind::Button, LookState::Pressed, 4.5, false},   {Kind::Button, LookState::Disabled, 1.8, false},
            {Kind::Edit, LookState::Normal, 4.5, false},      {Kind::List, LookState::Normal, 4.5, false},
            {Kind::Selection, LookState::Normal, 4.5, false}, {Kind::Label, LookState::Normal, 4.5, true},
            {Kind::GroupTitle, LookState::Normal, 3.0, true},
        };
        for (const Text& t : texts) {
            const Look look = resolveLook(model, t.kind, t.state);
            const Look& under = t.onWindow ? window : look;
            const std::vector<QColor> colours = coloursUnder(model, under);
            const QColor whole = under.image.isEmpty() ? under.fill.mainColour() : colours.front();
            EXPECT_GE(contrastRatio(look.text, whole), t.least)
                << kindName(t.kind) << ":" << stateName(t.state) << " " << look.text.name().toStdString() << " on "
                << whole.name().toStdString();
            // No part of a gradient may come close to the text colour.
            for (const QColor& colour : colours)
                EXPECT_GE(contrastRatio(look.text, colour), std::min(t.least, 3.0))
                    << kindName(t.kind) << ":" << stateName(t.state) << " " << look.text.name().toStdString() << " on "
                    << colour.name().toStdString();
        }
        // The four button states are four different looks.
        const LookState states[] = {LookState::Normal, LookState::Hover, LookState::Pressed, LookState::Disabled};
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_FALSE(resolveLook(model, Kind::Button, states[a]) == resolveLook(model, Kind::Button, states[b]))
                    << stateName(states[a]) << " and " << stateName(states[b]);
    }
}

} // namespace
