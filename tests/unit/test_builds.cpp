// The pieces a build leans on: the dependency file's escaping, the parts of a
// batch, and the joining of the parts' style sheets.

#include "cli/depfile.h"
#include "cli/merge_css.h"
#include "cli/problems.h"
#include "cli/shard.h"

#include <gtest/gtest.h>

namespace {

TEST(Depfile, NamesAreEscapedAsMakeAndNinjaReadThem)
{
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"out/ok.png", "out/ok.png"},
        {"Glossy Gel.she", "Glossy\\ Gel.she"},
        {"a#b", "a\\#b"},
        {"cost$1", "cost$$1"},
        {"back\\ slash", "back\\\\\\ slash"}, // the backslash before a blank is doubled
        {"tail\\", "tail\\\\"},
        {"墨竹.she", "墨竹.she"},
    };
    for (const auto& c : cases) {
        const QByteArray rule = makeDependencies({QStringLiteral("t")}, {QString::fromUtf8(c.name)});
        EXPECT_EQ(rule, QByteArray("t: \\\n  ") + c.written + "\n\n" + c.written + ":\n") << c.name;
    }
}

TEST(Depfile, ALineBreakInANameIsRefusedRatherThanWrittenWrong)
{
    EXPECT_TRUE(makeDependencies({QStringLiteral("t")}, {QStringLiteral("a\nb")}).isEmpty());
    EXPECT_TRUE(makeDependencies({QStringLiteral("t\r")}, {QStringLiteral("a")}).isEmpty());
}

TEST(Shard, ReadsKOfNAndTheIndexOfAnIndexedJob)
{
    const struct {
        const char* value;
        std::optional<QString> index;
        int number; // 0: refused
        int count;
    } cases[] = {
        {"2/3", std::nullopt, 2, 3},      {"1/1", std::nullopt, 1, 1},        {"3", QStringLiteral("0"), 1, 3},
        {"3", QStringLiteral("2"), 3, 3}, {"2/3", QStringLiteral("0"), 2, 3}, // K given wins
        {"3", std::nullopt, 0, 0},        {"3", QStringLiteral("3"), 0, 0},   {"0/3", std::nullopt, 0, 0},
        {"4/3", std::nullopt, 0, 0},      {"1/0", std::nullopt, 0, 0},        {"a/b", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        if (c.number == 0) {
            EXPECT_THROW(readShard(QString::fromLatin1(c.value), c.index), UsageError) << c.value;
            continue;
        }
        const Shard shard = readShard(QString::fromLatin1(c.value), c.index);
        EXPECT_EQ(shard.number, c.number) << c.value;
        EXPECT_EQ(shard.count, c.count) << c.value;
    }
}

TEST(Shard, EveryRowIsInExactlyOnePart)
{
    for (qint64 row = 2; row < 200; ++row) {
        const QString key = shardKey(row % 2 ? QStringLiteral(" out/b%1.png ").arg(row) : QString(), row);
        int parts = 0;
        for (int number = 1; number <= 5; ++number)
            parts += inShard({number, 5}, key) ? 1 : 0;
        EXPECT_EQ(parts, 1) << row;
    }
    EXPECT_EQ(shardFileName(QStringLiteral("out/menu.css"), {2, 3}), QStringLiteral("out/menu.2-of-3.css"));
    EXPECT_EQ(shardFileName(QStringLiteral("out.d/menu"), {1, 3}), QStringLiteral("out.d/menu.1-of-3"));
}

SpriteButton button(const QString& name)
{
    return {name,
            QStringLiteral("caption"),
            QSize(130, 35),
            {ButtonLook::Normal, ButtonLook::Hot},
            {{1, name + QStringLiteral(".png")}}};
}

TEST(MergeCss, PartsJoinIntoTheWholeSheetInRowOrder)
{
    std::vector<RowButton> rows;
    std::vector<SpriteButton> whole;
    for (int row = 2; row < 9; ++row) {
        rows.push_back({row, button(QStringLiteral("btn-%1").arg(row))});
        whole.push_back(rows.back().button);
    }
    // Rows spread over the parts out of order, as the parts' keys spread them.
    const std::vector<RowButton> first{rows[3], rows[0], rows[6]};
    const std::vector<RowButton> second{rows[1], rows[5]};
    const std::vector<RowButton> third{rows[2], rows[4]};
    const QString merged = mergePartSheets({{QStringLiteral("2.css"), partStyleSheet(second)},
                                            {QStringLiteral("1.css"), partStyleSheet(first)},
                                            {QStringLiteral("3.css"), partStyleSheet(third)},
                                            {QStringLiteral("empty.css"), partStyleSheet({})}});
    EXPECT_EQ(merged, spriteStyleSheet(whole));
}

TEST(MergeCss, RefusesWhatIsNoPartAndPartsThatOverlap)
{
    const QString part = partStyleSheet({{2, button(QStringLiteral("btn-a"))}});
    const QString other = partStyleSheet({{3, button(QStringLiteral("btn-a"))}});
    const std::vector<std::vector<SheetPart>> refused{
        {{QStringLiteral("whole.css"), spriteStyleSheet({button(QStringLiteral("btn-a"))})}},
        {{QStringLiteral("page.css"), QStringLiteral("body { color: red; }\n")}},
        {{QStringLiteral("a.css"), part}, {QStringLiteral("again.css"), part}},
        {{QStringLiteral("a.css"), part}, {QStringLiteral("b.css"), other}},
    };
    for (const std::vector<SheetPart>& parts : refused)
        EXPECT_THROW(mergePartSheets(parts), UsageError) << parts.back().name.toStdString();
}

} // namespace
