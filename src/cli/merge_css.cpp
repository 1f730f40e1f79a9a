// tavrinel merge-css: the style sheets of a batch's parts as one.

#include "cli/merge_css.h"

#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "cli/toolchain_outputs.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace {
QString sheetHeader()
{
    return spriteStyleSheet({});
}

QString rowMark(qint64 row)
{
    return QStringLiteral("/* row %1 */").arg(row);
}

struct Block {
    QString text; // "\n" and the rules, as the whole sheet holds them
    QString className;
    QString part;
};
} // namespace

QString partStyleSheet(const std::vector<RowButton>& buttons)
{
    const QString header = sheetHeader();
    QString css = header;
    for (const RowButton& entry : buttons)
        css += QLatin1Char('\n') + rowMark(entry.row) + spriteStyleSheet({entry.button}).mid(header.size());
    return css;
}

QString mergePartSheets(const std::vector<SheetPart>& parts)
{
    const QString header = sheetHeader();
    static const QRegularExpression mark(QStringLiteral("\n/\\* row ([0-9]+) \\*/\n"));
    static const QRegularExpression className(QStringLiteral("^\\.([^ {]+) \\{"));
    std::map<qint64, Block> blocks;
    std::map<QString, qint64> classes;
    for (const SheetPart& part : parts) {
        const auto refuse = [&](const QString& why) { throw UsageError{part.name, why}; };
        if (!part.text.startsWith(header))
            refuse(QCoreApplication::translate("cli", "is not the style sheet of a part of a batch (--shard)"));
        qsizetype at = header.size();
        QRegularExpressionMatch found = mark.match(part.text, at);
        if (at != part.text.size() && (!found.hasMatch() || found.capturedStart() != at))
            refuse(QCoreApplication::translate("cli", "is not the style sheet of a part of a batch (--shard)"));
        while (found.hasMatch()) {
            const qint64 row = found.captured(1).toLongLong();
            const qsizetype start = found.capturedEnd();
            found = mark.match(part.text, start);
            const qsizetype end = found.hasMatch() ? found.capturedStart() : part.text.size();
            Block block{QLatin1Char('\n') + part.text.mid(start, end - start), {}, part.name};
            block.className = className.match(block.text.mid(1)).captured(1);
            if (const auto twice = blocks.find(row); twice != blocks.end())
                refuse(QCoreApplication::translate("cli", "holds row %1 as %2 does; is a part given twice?")
                           .arg(row)
                           .arg(twice->second.part));
            if (const auto [other, fresh] = classes.emplace(block.className, row); !fresh)
                refuse(QCoreApplication::translate("cli", "rows %1 and %2 both have the class .%3")
                           .arg(other->second)
                           .arg(row)
                           .arg(block.className));
            blocks.emplace(row, std::move(block));
        }
    }
    QString css = header;
    for (const auto& [row, block] : blocks)
        css += block.text;
    return css;
}

int runMergeCss(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "cli", "Joins the style sheets that the parts of a batch (batch --shard K/N --css FILE) wrote into the one "
               "sheet the whole batch would have written."));
    parser.addPositionalArgument(QStringLiteral("SHEET.css"),
                                 QCoreApplication::translate("cli", "the parts' style sheets, every part once"),
                                 QStringLiteral("SHEET.css..."));
    parser.addOptions({
        {{QStringLiteral("o"), QStringLiteral("output")},
         QCoreApplication::translate("cli", "the style sheet to write (needed)"),
         QStringLiteral("FILE")},
        {QStringLiteral("force"), QCoreApplication::translate("cli", "replace the sheet if it exists")},
    });
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        throw UsageError{QStringLiteral("merge-css"),
                         QCoreApplication::translate("cli", "no sheet to write; give -o FILE")};
    const QStringList names = parser.positionalArguments();
    if (names.isEmpty())
        throw UsageError{QStringLiteral("merge-css"),
                         QCoreApplication::translate("cli", "no style sheets given; see 'tavrinel merge-css --help'")};
    std::vector<SheetPart> parts;
    for (const QString& name : names) {
        if (QFileInfo(name).absoluteFilePath() == QFileInfo(output).absoluteFilePath())
            throw UsageError{output, QCoreApplication::translate("cli", "is also one of the parts")};
        QFile file(name);
        if (!QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly))
            throw UsageError{name, QCoreApplication::translate("cli", "cannot be read (%1)")
                                       .arg(QFileInfo(name).isFile() ? file.errorString()
                                                                     : QCoreApplication::translate("cli", "no file"))};
        parts.push_back({name, QString::fromUtf8(file.readAll())});
    }
    // Parts named as the batch names them must all be there.
    static const QRegularExpression partName(QStringLiteral("\\.([0-9]+)-of-([0-9]+)\\.css$"));
    std::map<int, std::vector<bool>> seen;
    for (const QString& name : names) {
        const QRegularExpressionMatch match = partName.match(name);
        if (!match.hasMatch())
            continue;
        const int number = match.captured(1).toInt();
        const int count = match.captured(2).toInt();
        std::vector<bool>& given = seen[count];
        given.resize(std::size_t(count), false);
        if (number >= 1 && number <= count)
            given[std::size_t(number - 1)] = true;
    }
    for (const auto& [count, given] : seen) {
        for (int i = 0; i < count; ++i) {
            if (!given[std::size_t(i)])
                throw UsageError{QStringLiteral("merge-css"),
                                 QCoreApplication::translate("cli", "part %1 of %2 is missing").arg(i + 1).arg(count)};
        }
    }
    const QString css = mergePartSheets(parts);
    checkWritable(output, parser.isSet(QStringLiteral("force")));
    try {
        writeWhole(output, css.toUtf8());
    } catch (const WorkError& error) {
        printProblem(error.what, error.why);
        return kExitFaults;
    }
    return kExitSuccess;
}
