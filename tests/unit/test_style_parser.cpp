// Reading style files: which files are styles, why the others are not, and
// what the sections of a style resolve to.

#include "style/engine/parser.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace she;

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVRINEL_SOURCE_DIR "/tests/fixtures/styles/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

StyleModel parsed(const char* name)
{
    ParseResult result = parseStyle(fixture(name));
    EXPECT_TRUE(result.model) << name << ": " << result.error.toStdString();
    return result.model.value_or(StyleModel{});
}

TEST(StyleParser, FixturesAreTakenOrRefusedWithTheReason)
{
    struct Case {
        const char* file;
        const char* error; // empty: a style
    };
    const Case cases[] = {
        {"minimal.she", ""},
        {"full.she", ""},
        {"lenient.she", ""},
        {"clamped.she", ""},
        {"inherit.she", ""},
        {"empty.she", "empty"},
        {"wrong-magic.she", "does not begin with .SHE"},
        {"truncated-magic.she", "does not begin with .SHE"},
        {"garbage.she", "does not begin with .SHE"},
        {"wrong-version.she", "line 1: format version 2"},
        {"no-version.she", "line 1: the format version is missing"},
        {"not-utf8.she", "not UTF-8"},
        {"garbage-after-magic.she", "line 2: expected a [section]"},
        {"truncated-section.she", "line 4: the section name lacks its closing ]"},
        {"truncated-value.she", "line 3: a gradient needs two stops"},
        {"truncated-image.she", "image red is not"},
        {"bad-colour.she", "line 3: \"#zzzzzz\" is not a colour"},
        {"bad-number.she", "line 3: \"ten\" is not a length in pixels"},
        {"unknown-image.she", "line 3: no image is named nowhere"},
        {"unknown-parent.she", "line 3: \"toolbar\" names no section"},
        {"inheritance-loop.she", "nests deeper than 12 sections or loops"},
        {"inheritance-too-deep.she", "nests deeper than 12 sections or loops"},
        {"image-too-wide.she", "image wide is larger than 1024 x 1024 pixels"},
        {"image-not-png.she", "image gif is not a PNG image"},
        {"image-bad-base64.she", "image x is not base64 text"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parseStyle(fixture(c.file));
        if (*c.error == '\0') {
            EXPECT_TRUE(result.model) << c.file << ": " << result.error.toStdString();
            EXPECT_TRUE(result.error.isEmpty()) << c.file;
        } else {
            EXPECT_FALSE(result.model) << c.file;
            EXPECT_TRUE(result.error.contains(QLatin1String(c.error)))
                << c.file << ": got \"" << result.error.toStdString() << "\"";
        }
    }
}

TEST(StyleParser, SizeLimitsAreCheckedBeforeTheWork)
{
    // One byte over the file limit, all of it comment.
    QByteArray big = ".SHE 1\n#";
    big.append(kMaxFileSize - big.size(), '-');
    EXPECT_TRUE(parseStyle(big).model);
    big.append('-');
    EXPECT_TRUE(parseStyle(big).error.contains(QLatin1String("larger than 1024 KiB")));

    // An embedded image whose text alone is over the limit is refused without
    // being decoded: valid base64 of no image at all.
    QByteArray image = ".SHE 1\n[image huge]\n";
    for (qsizetype i = 0; i < kMaxImageBytes / 57 + 2; ++i)
        image += QByteArray(57, 'A').toBase64() + '\n';
    EXPECT_TRUE(parseStyle(image).error.contains(QLatin1String("image huge is larger than 256 KiB")));

    // Five images of the largest size are more pixels than a style may hold.
    QImage side(kMaxImageSide, kMaxImageSide, QImage::Format_Mono);
    side.fill(0);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        side.save(&buffer, "PNG");
    }
    QByteArray large = ".SHE 1\n";
    for (int i = 0; i < 5; ++i)
        large += "[image big" + QByteArray::number(i) + "]\n" + png.toBase64() + "\n";
    EXPECT_TRUE(parseStyle(large).error.contains(QLatin1String("line 10: the images hold more than 4194304 pixels")))
        << parseStyle(large).error.toStdString();

    QByteArray many = ".SHE 1\n";
    const QByteArray dot = fixture("full.she").mid(fixture("full.she").indexOf("[image red]") + 12);
    for (int i = 0; i <= kMaxImages; ++i)
        many += "[image i" + QByteArray::number(i) + "]\n" + dot;
    EXPECT_TRUE(parseStyle(many).error.contains(QLatin1String("at most 64 images")));
}

TEST(StyleParser, ARefusalQuotesALongValueCutShort)
{
    // A whole line of one value, as a damaged or generated file may hold.
    const QString value(900 * 1024, QLatin1Char('q'));
    const struct {
        const char* what;
        QString text;
        const char* begins;
    } cases[] = {
        {"colour", QStringLiteral(".SHE 1\n[button]\nfill = #") + value, "line 3: \"#qqq"},
        {"number", QStringLiteral(".SHE 1\n[button]\nradius = ") + value, "line 3: \"qqq"},
        {"parent", QStringLiteral(".SHE 1\n[button]\ninherits = ") + value, "line 3: \"qqq"},
    };
    for (const auto& c : cases) {
        const ParseResult result = parseStyle(c.text.toUtf8());
        ASSERT_FALSE(result.model) << c.what;
        EXPECT_TRUE(result.error.startsWith(QLatin1String(c.begins))) << result.error.left(80).toStdString();
        EXPECT_LT(result.error.size(), 120) << c.what;
        EXPECT_TRUE(result.error.contains(QChar(0x2026))) << c.what;
    }
}

TEST(StyleParser, EveryKeyIsRead)
{
    const StyleModel model = parsed("full.she");
    EXPECT_EQ(model.name, "Fixture Full");
    const Look base = resolveLook(model, Kind::Base, LookState::Normal);
    EXPECT_EQ(base.fill.type, Fill::Type::Solid);
    EXPECT_EQ(base.fill.stops.front().second, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(base.border, QColor(Qt::white));
    EXPECT_EQ(base.borderWidth, 2);
    EXPECT_EQ(base.radius, (Corners{4, 4, 4, 4}));
    EXPECT_EQ(base.text, QColor(0xfa, 0xfa, 0xfa));
    EXPECT_FALSE(base.highlight.isValid());
    EXPECT_EQ(base.shadow, QColor(Qt::black));
    EXPECT_EQ(base.mark, QColor(Qt::red));

    const Look button = resolveLook(model, Kind::Button, LookState::Normal);
    EXPECT_EQ(button.fill.type, Fill::Type::Vertical);
    ASSERT_EQ(button.fill.stops.size(), 3u);
    EXPECT_EQ(button.fill.stops[1], std::make_pair(0.5, QColor(0xcc, 0xcc, 0xcc)));
    // Stops without positions are spread evenly.
    const Look hover = resolveLook(model, Kind::Button, LookState::Hover);
    EXPECT_EQ(hover.fill.type, Fill::Type::Horizontal);
    EXPECT_EQ(hover.fill.stops[1].first, 0.5);
    const Look pressed = resolveLook(model, Kind::Button, LookState::Pressed);
    EXPECT_EQ(pressed.image, "red");
    EXPECT_EQ(pressed.imageMargins, QMargins(4, 3, 2, 1));
    EXPECT_EQ(pressed.textOffset, QPoint(1, 2));
    ASSERT_EQ(model.images.count(QStringLiteral("red")), 1u);
    EXPECT_EQ(model.images.at(QStringLiteral("red")).size(), QSize(12, 12));
    const Look disabled = resolveLook(model, Kind::Button, LookState::Disabled);
    EXPECT_EQ(disabled.fill.type, Fill::Type::None);
    EXPECT_FALSE(disabled.border.isValid());
    EXPECT_EQ(resolveLook(model, Kind::Button, LookState::Focus).border, QColor(Qt::cyan));
    EXPECT_EQ(resolveLook(model, Kind::Edit, LookState::Normal).fill.stops.front().second, QColor(Qt::white));
}

TEST(StyleParser, UnknownThingsAreSkippedAndNumbersHeldInRange)
{
    const StyleModel lenient = parsed("lenient.she");
    EXPECT_EQ(resolveLook(lenient, Kind::Button, LookState::Normal).fill.stops.front().second,
              QColor(0xab, 0xcd, 0xef));
    EXPECT_EQ(lenient.sections.size(), 1u);

    const Look clamped = resolveLook(parsed("clamped.she"), Kind::Button, LookState::Normal);
    EXPECT_EQ(clamped.radius, (Corners{99, 99, 99, 99})); // drawn at most half the smaller side
    EXPECT_EQ(clamped.borderWidth, 0);
    EXPECT_EQ(clamped.textOffset, QPoint(4, -4));
    EXPECT_EQ(clamped.imageMargins, QMargins(256, 256, 256, 256));
    // Stops go forward and stay within 0..1.
    ASSERT_EQ(clamped.fill.stops.size(), 3u);
    EXPECT_EQ(clamped.fill.stops[0].first, 0.8);
    EXPECT_EQ(clamped.fill.stops[1].first, 0.8);
    EXPECT_EQ(clamped.fill.stops[2].first, 1.0);
}

TEST(StyleModel, MissingStatesAndKindsInherit)
{
    const StyleModel model = parsed("inherit.she");
    const auto fillOf = [&](Kind kind, LookState state) {
        return resolveLook(model, kind, state).fill.stops.front().second;
    };
    struct Case {
        Kind kind;
        LookState state;
        QColor fill;
    };
    const Case cases[] = {
        // A state the file leaves out is the kind's normal look.
        {Kind::Button, LookState::Pressed, QColor(0x22, 0x22, 0x22)},
        {Kind::Button, LookState::Hover, QColor(0x33, 0x33, 0x33)},
        // A kind the file leaves out is its parent kind, state for state.
        {Kind::Combo, LookState::Hover, QColor(0x33, 0x33, 0x33)},
        {Kind::ScrollHandle, LookState::Normal, QColor(0x22, 0x22, 0x22)},
        // A kind that is there but leaves a key out takes it from its parent.
        {Kind::Handle, LookState::Normal, QColor(0x22, 0x22, 0x22)},
        {Kind::Edit, LookState::Disabled, QColor(0x11, 0x11, 0x11)},
        // An explicit parent.
        {Kind::Selection, LookState::Normal, QColor(0x33, 0x33, 0x33)},
        // A fill of its own wins over an image from further up.
        {Kind::List, LookState::Hover, QColor(0x55, 0x55, 0x55)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillOf(c.kind, c.state), c.fill) << kindName(c.kind) << ":" << stateName(c.state);
    EXPECT_EQ(resolveLook(model, Kind::Handle, LookState::Normal).border, QColor(0x44, 0x44, 0x44));
    EXPECT_EQ(resolveLook(model, Kind::Selection, LookState::Normal).radius, (Corners{7, 7, 7, 7}));
    EXPECT_EQ(resolveLook(model, Kind::List, LookState::Normal).text, QColor(0xee, 0xee, 0xee));
    EXPECT_EQ(resolveLook(model, Kind::List, LookState::Normal).image, "");
    EXPECT_EQ(resolveLook(model, Kind::Check, LookState::Normal).image, "dot");
}

TEST(StyleModel, ToggleFocusAndDefaultLooksFallBackOnTheLooksTheyStandFor)
{
    struct Case {
        const char* what;
        const char* style;
        LookState state;
        QColor fill;
        QPoint textOffset;
    };
    const char* const pressedOnly = ".SHE 1\n[button]\nfill = #010101\n[button:pressed]\nfill = #020202\ntext-offset = "
                                    "1 1\n[button:checked:hover]\nfill = #030303\n";
    const char* const allGiven = ".SHE 1\n[button]\nfill = #111111\n[button:pressed]\nfill = #121212\ntext-offset = 1 "
                                 "1\n[button:checked]\nfill = #131313\n[button:default]\nfill = #141414\n";
    // No [button], but states of the button: they come before the parent kind's.
    const char* const noNormal = ".SHE 1\n[base]\nfill = #0a0a0a\n[button:pressed]\nfill = #0b0b0b\n";
    const Case cases[] = {
        {"checked is pressed", pressedOnly, LookState::Checked, QColor(0x020202), {1, 1}},
        {"checked and pressed again is checked", pressedOnly, LookState::CheckedPressed, QColor(0x020202), {1, 1}},
        {"a section of its own builds on normal", pressedOnly, LookState::CheckedHover, QColor(0x030303), {0, 0}},
        {"default is normal", pressedOnly, LookState::Default, QColor(0x010101), {0, 0}},
        {"focus is normal", pressedOnly, LookState::Focus, QColor(0x010101), {0, 0}},
        {"checked of its own", allGiven, LookState::Checked, QColor(0x131313), {0, 0}},
        {"checked hover is checked", allGiven, LookState::CheckedHover, QColor(0x131313), {0, 0}},
        {"default of its own", allGiven, LookState::Default, QColor(0x141414), {0, 0}},
        {"the kind's pressed before the parent's normal", noNormal, LookState::Checked, QColor(0x0b0b0b), {0, 0}},
        {"and for its pressing too", noNormal, LookState::CheckedPressed, QColor(0x0b0b0b), {0, 0}},
        {"default without a kind: the parent", noNormal, LookState::Default, QColor(0x0a0a0a), {0, 0}},
    };
    for (const Case& c : cases) {
        const ParseResult result = parseStyle(c.style);
        ASSERT_TRUE(result.model) << c.what;
        const Look look = resolveLook(*result.model, Kind::Button, c.state);
        EXPECT_EQ(look.fill.stops.front().second, c.fill) << c.what;
        EXPECT_EQ(look.textOffset, c.textOffset) << c.what;
    }
    // Passing from a state to the one it stands for is no deeper inheritance: a
    // chain under [button:pressed], which the checked looks pass through, may be
    // as deep as one under [button:hover].
    const auto deepest = [](const char* section) {
        const char* const kinds[] = {"edit",  "label", "group",  "list",      "groove",      "window", "selection",
                                     "check", "combo", "handle", "scrollbar", "group-title", "checked"};
        int depth = 0;
        for (; depth < int(std::size(kinds)); ++depth) {
            QByteArray text = QByteArray(".SHE 1\n[button]\nfill = #ffffff\n[") + section + "]\n";
            for (int i = 0; i <= depth; ++i)
                text += QByteArray("inherits = ") + kinds[i] + ":hover\n[" + kinds[i] + ":hover]\n";
            if (!parseStyle(text).model)
                break;
        }
        return depth;
    };
    EXPECT_EQ(deepest("button:pressed"), deepest("button:hover"));
    EXPECT_GT(deepest("button:hover"), 3);
}

TEST(StyleModel, TextWithoutAColourReadsOnItsFill)
{
    const StyleModel model = parsed("dark-auto-text.she");
    EXPECT_EQ(resolveLook(model, Kind::Button, LookState::Normal).text, QColor(Qt::white));
    EXPECT_EQ(resolveLook(model, Kind::Edit, LookState::Normal).text, QColor(Qt::black));
    EXPECT_EQ(resolveLook(model, Kind::Button, LookState::Normal).mark, QColor(Qt::white));
}

TEST(StyleParser, DamagedCopiesOfAGoodFileNeverBreakIt)
{
    // Every prefix, and every single byte changed, of a file with an image:
    // either a style or a reason, never a crash.
    const QByteArray good = fixture("full.she");
    for (qsizetype length = 0; length <= good.size(); length += 7) {
        const ParseResult result = parseStyle(good.left(length));
        EXPECT_NE(bool(result.model), !result.error.isEmpty()) << length;
    }
    for (qsizetype at = 0; at < good.size(); at += 5) {
        QByteArray damaged = good;
        damaged[at] = char(damaged[at] ^ 0x5a);
        const ParseResult result = parseStyle(damaged);
        EXPECT_NE(bool(result.model), !result.error.isEmpty()) << at;
    }
}

} // namespace

namespace {

// The worked example of the format's guide is a style, as the guide says.
TEST(StyleGuide, TheWorkedExampleIsAStyle)
{
    QFile guide(QStringLiteral(TAVRINEL_SOURCE_DIR "/docs/style-format.md"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QByteArray text = guide.readAll();
    const qsizetype section = text.indexOf("## A worked example");
    ASSERT_GE(section, 0);
    const qsizetype begin = text.indexOf("```\n", section) + 4;
    const qsizetype end = text.indexOf("```", begin);
    const she::ParseResult result = she::parseStyle(text.mid(begin, end - begin));
    ASSERT_TRUE(result.model) << result.error.toStdString();
    EXPECT_EQ(result.model->name, "Slate");
    using she::LookState;
    const LookState states[] = {LookState::Normal, LookState::Hover, LookState::Pressed, LookState::Disabled};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(she::resolveLook(*result.model, she::Kind::Button, states[a]) ==
                         she::resolveLook(*result.model, she::Kind::Button, states[b]));
    EXPECT_EQ(she::resolveLook(*result.model, she::Kind::Handle, LookState::Pressed),
              she::resolveLook(*result.model, she::Kind::Button, LookState::Pressed));
}

} // namespace
