// The keys taken from CSS's button vocabulary: what the parser makes of their
// values, and the pixels of a button drawn by the real program that show each one.

#include "style/engine/checker.h"
#include "style/engine/parser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace she;

namespace {

Look buttonOf(const QByteArray& section, LookState state = LookState::Normal)
{
    const ParseResult result = parseStyle(".SHE 1\n[button]\n" + section + "\n");
    EXPECT_TRUE(result.model) << result.error.toStdString();
    return result.model ? resolveLook(*result.model, Kind::Button, state) : Look{};
}

// The checker's lines for a one-section file, without the file name.
QStringList problems(const QByteArray& section)
{
    QStringList lines;
    for (const Diagnostic& d : checkStyle(".SHE 1\n[button]\n" + section + "\n"))
        lines << diagnosticLine(QStringLiteral("F"), d);
    return lines;
}

TEST(CssKeys, ValuesReadAsCssWritesThem)
{
    struct Case {
        const char* line;
        std::function<void(const Look&)> check;
    };
    const Case cases[] = {
        {"box-shadow = 0 1px 2px rgba(0, 0, 0, 0.3), inset 0 0 0 1px #ffffff",
         [](const Look& l) {
             ASSERT_EQ(l.boxShadow.size(), 2u);
             EXPECT_EQ(l.boxShadow[0], (Shadow{false, 0, 1, 2, 0, QColor::fromRgbF(0, 0, 0, 0.3f)}));
             EXPECT_EQ(l.boxShadow[1], (Shadow{true, 0, 0, 0, 1, QColor(Qt::white)}));
         }},
        {"box-shadow = #102030 2px -3px",
         [](const Look& l) {
             EXPECT_EQ(l.boxShadow, (Shadows{{false, 2, -3, 0, 0, QColor(0x10, 0x20, 0x30)}}));
         }},
        {"radius = 1 2 3",
         [](const Look& l) {
             EXPECT_EQ(l.radius, (Corners{1, 2, 3, 2}));
         }},
        {"radius = 4px 8px",
         [](const Look& l) {
             EXPECT_EQ(l.radius, (Corners{4, 8, 4, 8}));
         }},
        {"radius = 1 2 3 4.5",
         [](const Look& l) {
             EXPECT_EQ(l.radius, (Corners{1, 2, 3, 4.5}));
         }},
        {"padding = 6px 12px", [](const Look& l) { EXPECT_EQ(l.padding, QMarginsF(12, 6, 12, 6)); }},
        {"padding = 1 2 3", [](const Look& l) { EXPECT_EQ(l.padding, QMarginsF(2, 1, 2, 3)); }},
        {"outline = 2px solid #0078d4",
         [](const Look& l) {
             EXPECT_EQ(l.outline, (Outline{2, QColor(0x00, 0x78, 0xd4)}));
         }},
        {"outline-offset = -2px", [](const Look& l) { EXPECT_EQ(l.outlineOffset, -2); }},
        {"font = 500 14px \"Segoe UI\", Roboto, sans-serif",
         [](const Look& l) {
             ASSERT_TRUE(l.font);
             EXPECT_EQ(*l.font, (FontFace{500, 14, {"Segoe UI", "Roboto", "sans-serif"}}));
         }},
        {"font = 13px/20px DejaVu Sans",
         [](const Look& l) {
             EXPECT_EQ(l.font, (FontFace{400, 13, {"DejaVu Sans"}}));
         }},
        {"fill = linear-gradient(90deg, red, blue 80%)",
         [](const Look& l) {
             EXPECT_EQ(l.fill.type, Fill::Type::Angled);
             EXPECT_EQ(l.fill.angle, 90);
             EXPECT_EQ(l.fill.stops, (std::vector<std::pair<double, QColor>>{{0, Qt::red}, {0.8, Qt::blue}}));
         }},
        {"fill = linear-gradient(red, lime 20%, white, black)",
         [](const Look& l) {
             EXPECT_EQ(l.fill.angle, 180);
             ASSERT_EQ(l.fill.stops.size(), 4u);
             EXPECT_DOUBLE_EQ(l.fill.stops[2].first, 0.6); // half way between 20 % and the end
         }},
        {"fill = linear-gradient(to left, red, blue)", [](const Look& l) { EXPECT_EQ(l.fill.angle, 270); }},
        {"fill = vertical 0 rgba(255, 0, 0, 0.5), 1 rgb(0 0 255 / 100%)",
         [](const Look& l) {
             EXPECT_EQ(l.fill.stops.front().second, QColor::fromRgbF(1, 0, 0, 0.5f));
             EXPECT_EQ(l.fill.stops.back().second, QColor(Qt::blue));
         }},
        {"opacity = 65%", [](const Look& l) { EXPECT_DOUBLE_EQ(l.opacity, 0.65); }},
        {"opacity = 3", [](const Look& l) { EXPECT_EQ(l.opacity, 1); }},
        {"border-width = 12px", [](const Look& l) { EXPECT_EQ(l.borderWidth, 12); }},
        {"border-style = dotted", [](const Look& l) { EXPECT_EQ(l.borderStyle, BorderStyle::Dotted); }},
        {"background-clip = border-box", [](const Look& l) { EXPECT_TRUE(l.fillUnderBorder); }},
        {"text-transform = uppercase", [](const Look& l) { EXPECT_TRUE(l.uppercase); }},
        {"letter-spacing = 0.5px", [](const Look& l) { EXPECT_EQ(l.letterSpacing, 0.5); }},
        {"text-shadow = 0 1px 0 rgba(0, 0, 0, 0.25)",
         [](const Look& l) {
             EXPECT_EQ(l.textShadow, (Shadows{{false, 0, 1, 0, 0, QColor::fromRgbF(0, 0, 0, 0.25f)}}));
         }},
        // What a file without the keys gets.
        {"fill = #ffffff",
         [](const Look& l) {
             EXPECT_TRUE(l.boxShadow.empty());
             EXPECT_EQ(l.outline.width, 0);
             EXPECT_FALSE(l.padding);
             EXPECT_FALSE(l.font);
             EXPECT_EQ(l.opacity, 1);
             EXPECT_EQ(lookReach(l), QMargins());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        c.check(buttonOf(c.line));
        EXPECT_TRUE(problems(c.line).isEmpty()) << problems(c.line).join('\n').toStdString();
    }
}

TEST(CssKeys, BadValuesAreErrorsAtTheirWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"box-shadow = 1px #000", "F:3:14: error: a shadow is [inset] X Y [BLUR [SPREAD]] COLOUR"},
        {"box-shadow = 0 0 4px", "F:3:14: error: the shadow \"0 0 4px\" has no colour"},
        {"box-shadow = 0 0 -4px #000", "F:3:14: error: a shadow's blur is not negative"},
        {"box-shadow = 0 0 2px 1px 9px #000", "F:3:26: error: \"9px\" does not belong in a shadow"},
        {"radius = 1 2 3 4 5", "F:3:10: error: radius takes one to four lengths"},
        {"radius = 4em", "F:3:10: error: \"4em\" is not a length in pixels"},
        {"outline = 2px", "F:3:11: error: an outline is WIDTH COLOUR or none"},
        {"font = 14 Arial", "F:3:8: error: \"14\" is not a font size in pixels, such as 14px"},
        {"font = heavy 14px Arial", "F:3:8: error: \"heavy\" is not a font weight (normal, bold or 100 to 900)"},
        {"fill = linear-gradient(to top right, red, blue)",
         "F:3:24: error: \"to top right\" is not a direction: give an angle, such as 135deg"},
        {"fill = linear-gradient(45deg, red)", "F:3:8: error: a gradient needs two stops or more"},
        {"fill = linear-gradient(red 10px, blue)", "F:3:28: error: \"10px\" is not a stop position (a percentage)"},
        {"border-style = dashd",
         "F:3:16: error: \"dashd\" is not one of solid, dashed, dotted, none (did you mean 'dashed'?)"},
        {"text-transform = capitalize", "F:3:18: error: \"capitalize\" is not one of none, uppercase"},
        {"opacity = half", "F:3:11: error: \"half\" is not a number from 0 to 1"},
        {"fill = rgb(1, 2)", "F:3:8: error: \"rgb(1, 2)\" is not a colour"},
        {"box-shadw = none", "F:3:1: warning: unknown key 'box-shadw' (did you mean 'box-shadow'?); it is ignored"},
    };
    for (const auto& [line, want] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(problems(line).join('\n').toStdString(), want);
    }
    // Caption keys count only where a caption is set by them.
    const QStringList edit = [] {
        QStringList lines;
        for (const Diagnostic& d : checkStyle(".SHE 1\n[edit]\npadding = 4\n"))
            lines << diagnosticLine(QStringLiteral("F"), d);
        return lines;
    }();
    EXPECT_EQ(edit.join('\n').toStdString(),
              "F:3:1: warning: 'padding' has no effect in [edit]: nothing drawn from that section uses it");
}

TEST(CssKeys, ReachIsWhatShadowsAndRingsCastOutside)
{
    EXPECT_EQ(lookReach(buttonOf("box-shadow = 0 2px 4px 1px #000")), QMargins(5, 3, 5, 7));
    EXPECT_EQ(lookReach(buttonOf("box-shadow = inset 0 9px 9px #000")), QMargins());
    EXPECT_EQ(lookReach(buttonOf("box-shadow = 0 0 0 4px transparent")), QMargins());
    EXPECT_EQ(lookReach(buttonOf("outline = 2px #00f\noutline-offset = 0.5px")), QMargins(3, 3, 3, 3));
    EXPECT_EQ(lookReach(buttonOf("outline = 2px #00f\noutline-offset = -3px")), QMargins());
    EXPECT_EQ(fittedRadii({999, 999, 999, 999}, QSizeF(60, 20)), (Corners{10, 10, 10, 10}));
    EXPECT_EQ(fittedRadii({30, 10, 0, 0}, QSizeF(20, 40)), (Corners{15, 5, 0, 0}));
}

// ---- pixels, from the program itself ----

QImage render(const QByteArray& keys, const QSize& size, const QString& text = QString(),
              const QString& state = QStringLiteral("normal"))
{
    QTemporaryDir dir;
    const QString style = dir.filePath(QStringLiteral("k.she"));
    QFile file(style);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(".SHE 1\n[window]\nfill = #808080\n[button]\nfill = #ffffff\nborder = none\ntext = #000000\n" + keys +
               "\n");
    file.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process.setProcessEnvironment(environment);
    const QString out = dir.filePath(QStringLiteral("b.png"));
    process.start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"),
                  {QStringLiteral("render"), QStringLiteral("--style"), style, QStringLiteral("--text"), text,
                   QStringLiteral("--font"), QStringLiteral("DejaVu Sans,16px"), QStringLiteral("--size"),
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("--states"), state,
                   QStringLiteral("--suffixes"), QStringLiteral("en"), QStringLiteral("--format"),
                   QStringLiteral("png"), QStringLiteral("-o"), out});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage(dir.filePath(QStringLiteral("b_%1.png").arg(state))).convertToFormat(QImage::Format_ARGB32);
}

int alpha(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

bool near(QRgb pixel, QRgb want, int within = 8)
{
    return std::abs(qRed(pixel) - qRed(want)) <= within && std::abs(qGreen(pixel) - qGreen(want)) <= within &&
           std::abs(qBlue(pixel) - qBlue(want)) <= within && std::abs(qAlpha(pixel) - qAlpha(want)) <= within;
}

// The columns holding dark (caption) pixels: first and last.
std::pair<int, int> inkColumns(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

int inkRows(const QImage& image)
{
    int first = image.height();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100 && qAlpha(image.pixel(x, y)) > 200) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return last - first + 1;
}

TEST(CssKeys, ThePixelsShowEachKey)
{
    const QSize size(60, 40);
    struct Case {
        const char* what;
        const char* keys;
        std::function<void(const QImage&)> check;
    };
    const Case cases[] = {
        {"a blurred shadow falls off as a Gaussian of half the blur", "box-shadow = 0 0 8px #000000",
         [](const QImage& i) {
             // The shape lies 8 pixels in; half a pixel outside its edge the shadow
             // is about 45 % strong, four and a half pixels out 13 %.
             EXPECT_TRUE(near(i.pixel(8, 20), qRgb(255, 255, 255), 0));
             EXPECT_NEAR(alpha(i, 7, 20), 115, 15);
             EXPECT_NEAR(alpha(i, 3, 20), 33, 10);
             EXPECT_LT(alpha(i, 0, 20), 12);
             EXPECT_EQ(qRed(i.pixel(7, 20)), 0);
         }},
        {"a spread without blur is a solid band", "box-shadow = 0 0 0 4px #ff0000",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(0, 20), qRgb(255, 0, 0), 0));
             EXPECT_TRUE(near(i.pixel(3, 20), qRgb(255, 0, 0), 0));
             EXPECT_TRUE(near(i.pixel(4, 20), qRgb(255, 255, 255), 0));
             EXPECT_TRUE(near(i.pixel(30, 35), qRgb(255, 255, 255), 0));
             EXPECT_TRUE(near(i.pixel(30, 36), qRgb(255, 0, 0), 0));
         }},
        {"an offset shadow takes room on its side only", "box-shadow = 0 4px 0 #0000ff",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(0, 0), qRgb(255, 255, 255), 0));
             EXPECT_TRUE(near(i.pixel(30, 35), qRgb(255, 255, 255), 0));
             EXPECT_TRUE(near(i.pixel(30, 37), qRgb(0, 0, 255), 0));
         }},
        {"an inset shadow lies inside the shape", "box-shadow = inset 0 0 0 3px #ff0000",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(0, 20), qRgb(255, 0, 0), 0));
             EXPECT_TRUE(near(i.pixel(2, 20), qRgb(255, 0, 0), 0));
             EXPECT_TRUE(near(i.pixel(3, 20), qRgb(255, 255, 255), 0));
         }},
        {"each corner its own radius", "radius = 12 0 0 0",
         [](const QImage& i) {
             EXPECT_EQ(alpha(i, 0, 0), 0);
             EXPECT_EQ(alpha(i, 2, 2), 0);
             EXPECT_EQ(alpha(i, 59, 0), 255);
             EXPECT_EQ(alpha(i, 0, 39), 255);
             EXPECT_EQ(alpha(i, 59, 39), 255);
         }},
        {"a ring at its offset", "outline = 2px #0000ff\noutline-offset = 2px",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(0, 20), qRgb(0, 0, 255), 0));
             EXPECT_TRUE(near(i.pixel(1, 20), qRgb(0, 0, 255), 0));
             EXPECT_EQ(alpha(i, 2, 20), 0);
             EXPECT_EQ(alpha(i, 3, 20), 0);
             EXPECT_TRUE(near(i.pixel(4, 20), qRgb(255, 255, 255), 0));
         }},
        {"a ring inside the shape", "outline = 2px #0000ff\noutline-offset = -4px",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(1, 20), qRgb(255, 255, 255), 0));
             EXPECT_TRUE(near(i.pixel(2, 20), qRgb(0, 0, 255), 0));
             EXPECT_TRUE(near(i.pixel(3, 20), qRgb(0, 0, 255), 0));
             EXPECT_TRUE(near(i.pixel(4, 20), qRgb(255, 255, 255), 0));
         }},
        {"opacity fades the whole look", "fill = #000000\nopacity = 0.5",
         [](const QImage& i) { EXPECT_NEAR(alpha(i, 30, 20), 128, 2); }},
        {"opacity fades the look as one picture, where fill and border overlap too",
         "fill = #000000\nborder = #000000\nborder-width = 4\nbackground-clip = border-box\nopacity = 0.5",
         [](const QImage& i) { EXPECT_NEAR(alpha(i, 1, 20), 128, 2); }},
        {"the fill lies under the border with background-clip border-box",
         "fill = #ff0000\nborder = rgba(0, 0, 255, 0.5)\nborder-width = 4\nbackground-clip = border-box",
         [](const QImage& i) { EXPECT_TRUE(near(i.pixel(1, 20), qRgb(128, 0, 127), 2)); }},
        {"and inside it by default", "fill = #ff0000\nborder = rgba(0, 0, 255, 0.5)\nborder-width = 4",
         [](const QImage& i) { EXPECT_TRUE(near(i.pixel(1, 20), qRgba(0, 0, 255, 128), 2)); }},
        {"an angled gradient runs its way", "fill = linear-gradient(90deg, #ff0000, #0000ff)",
         [](const QImage& i) {
             EXPECT_GT(qRed(i.pixel(1, 20)), 240);
             EXPECT_GT(qBlue(i.pixel(58, 20)), 240);
             EXPECT_TRUE(near(i.pixel(30, 2), i.pixel(30, 37), 0));
         }},
        {"a wide border", "border = #00ff00\nborder-width = 12",
         [](const QImage& i) {
             EXPECT_TRUE(near(i.pixel(11, 20), qRgb(0, 255, 0), 0));
             EXPECT_TRUE(near(i.pixel(12, 20), qRgb(255, 255, 255), 0));
         }},
        {"a dashed border", "border = #00ff00\nborder-width = 2\nborder-style = dashed",
         [](const QImage& i) {
             int green = 0;
             int white = 0;
             for (int x = 4; x < 56; ++x) {
                 green += near(i.pixel(x, 0), qRgb(0, 255, 0), 40);
                 white += near(i.pixel(x, 0), qRgb(255, 255, 255), 0) || alpha(i, x, 0) == 0;
             }
             EXPECT_GT(green, 15);
             EXPECT_GT(white, 15);
         }},
        {"a bevel line follows a round corner", "radius = 10\nhighlight = #ff0000",
         [](const QImage& i) {
             EXPECT_GT(qRed(i.pixel(3, 3)), 200);
             EXPECT_LT(qGreen(i.pixel(3, 3)), 150);
             EXPECT_TRUE(near(i.pixel(30, 0), qRgb(255, 0, 0), 0));
             EXPECT_TRUE(near(i.pixel(50, 38), qRgb(255, 255, 255), 0));
         }},
        {"no border style, no border", "border = #00ff00\nborder-width = 3\nborder-style = none",
         [](const QImage& i) { EXPECT_TRUE(near(i.pixel(0, 20), qRgb(255, 255, 255), 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = render(c.keys, size);
        ASSERT_EQ(image.size(), size);
        c.check(image);
    }
}

TEST(CssKeys, ABlurredShadowsEdgeFollowsTheGaussianOfHalfItsBlur)
{
    // Across a straight edge, far from any corner, a shadow blurred by a
    // Gaussian of deviation s falls off as erfc(d / (s * sqrt 2)) / 2 at a
    // distance d outside the shape, the wide blurs as much as the narrow ones.
    for (const int blur : {3, 8, 24}) {
        SCOPED_TRACE(blur);
        const QSize size(200, 160);
        const QImage image =
            render(QByteArrayLiteral("box-shadow = 0 0 %1px #000000").replace("%1", QByteArray::number(blur)), size);
        ASSERT_EQ(image.size(), size);
        const int y = size.height() / 2;
        int edge = 0;
        while (edge < size.width() && image.pixel(edge, y) != qRgb(255, 255, 255))
            ++edge;
        ASSERT_LT(edge, size.width() / 2);
        const double sigma = blur / 2.0;
        int worst = 0;
        for (int x = 0; x < edge; ++x) {
            const double d = edge - (x + 0.5);
            const int want = int(std::lround(255 * 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)))));
            worst = std::max(worst, std::abs(alpha(image, x, y) - want));
        }
        EXPECT_LE(worst, 4) << "edge at " << edge;
    }
}

TEST(CssKeys, TheCaptionKeysMoveAndShapeTheCaption)
{
    const QSize size(120, 40);
    const auto plain = inkColumns(render("", size, QStringLiteral("II")));
    ASSERT_GE(plain.second, plain.first);
    // Padding on the left moves the centred caption right by half of it.
    const auto padded = inkColumns(render("padding = 0 0 0 40px", size, QStringLiteral("II")));
    EXPECT_NEAR(padded.first - plain.first, 19, 2);
    const auto spaced = inkColumns(render("letter-spacing = 10px", size, QStringLiteral("II")));
    EXPECT_NEAR((spaced.second - spaced.first) - (plain.second - plain.first), 10, 2);
    EXPECT_GT(inkRows(render("text-transform = uppercase", size, QStringLiteral("x"))),
              inkRows(render("", size, QStringLiteral("x"))) + 2);
    const QImage shadowed = render("text-shadow = 3px 3px 0 #ff0000", size, QStringLiteral("II"));
    int red = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            red += near(shadowed.pixel(x, y), qRgb(255, 0, 0), 30);
    EXPECT_GT(red, 10);
    // Faded with the look.
    const QImage faded = render("opacity = 0.5", size, QStringLiteral("II"));
    EXPECT_EQ(inkColumns(faded).second, -1) << "no caption pixel stays fully dark";
    // Faded with its fill as one picture: a white caption on blue stays white, half opaque, as a browser
    // fades an element, and does not take on the faded fill's colour.
    const QImage whole = render("fill = #0000ff\ntext = #ffffff\nopacity = 0.5", size, QStringLiteral("II"));
    int white = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            white += qRed(whole.pixel(x, y)) == 255 && qGreen(whole.pixel(x, y)) == 255 &&
                     std::abs(alpha(whole, x, y) - 128) <= 2;
    EXPECT_GT(white, 10);
}

TEST(CssKeys, EveryLookOfAButtonHasOneShape)
{
    // Only the hover look casts a shadow; the normal look's shape still leaves its room.
    const QByteArray keys = "[button:hover]\nbox-shadow = 0 0 0 4px #ff0000\n";
    const QImage normal = render(keys, QSize(60, 40));
    const QImage hot = render(keys, QSize(60, 40), QString(), QStringLiteral("hot"));
    EXPECT_EQ(alpha(normal, 1, 20), 0);
    EXPECT_TRUE(near(normal.pixel(4, 20), qRgb(255, 255, 255), 0));
    EXPECT_TRUE(near(hot.pixel(1, 20), qRgb(255, 0, 0), 0));
    EXPECT_TRUE(near(hot.pixel(4, 20), qRgb(255, 255, 255), 0));
}

TEST(CssKeys, AFocusRingOfItsOwnLeavesTheBorderAsGiven)
{
    // The focus shows by its ring, so the border keeps the style's colour...
    const QByteArray ringed = "border = #0d6efd\n[button:focus]\nbox-shadow = 0 0 0 4px rgba(49, 132, 253, 0.5)\n";
    const QImage focused = render(ringed, QSize(60, 40), QString(), QStringLiteral("focused"));
    EXPECT_TRUE(near(focused.pixel(4, 20), qRgb(0x0d, 0x6e, 0xfd), 0));
    // ...where a focus look that would not show takes its border further.
    const QByteArray bare = "border = #0d6efd\n[button:focus]\nborder = #0d6efd\nfill = #fefefe\n";
    const QImage plain = render(bare, QSize(60, 40), QString(), QStringLiteral("focused"));
    EXPECT_FALSE(near(plain.pixel(0, 20), qRgb(0x0d, 0x6e, 0xfd), 8));
}

} // namespace
