// A batch as a user runs it on a table from someone else: where its files may
// go, what it refuses before drawing, and what two batches at once leave.

#include "support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace {

// Runs the program's batch command on tables written into temporary folders and judges it by exit
// status, error lines and the files left on disk. A test writes rows.csv, starts the program
// through runProgram, or through QProcess where it must act while the batch is still running, then
// compares folder listings taken before and after, or file bytes against what the render command
// draws. In these cases status 2 goes with a refusal that leaves the folder as it was, 1 with rows
// that could not be done, and 0 with a clean run. The header counts as row 1, so data rows start
// at 2, and names such as r2.png carry the row number that the messages use.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like a file with no bytes, so a caller
    // comparing two files has to rule out empty content itself. The search through /proc relies on
    // this: a process that has gone meanwhile simply matches nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry under the folder, links as links, with the size of each file.
QStringList tree(const QString& folder)
{
    QStringList names;
    const QDir root(folder);
    // System is in the filter because QDir leaves out dangling links without it, and Hidden so
    // that a leftover dot file shows too. Sorting by name lets two listings be compared with ==.
    for (const QFileInfo& info :
         root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name)) {
        // Links are tested first because isDir() follows them: a link to "." such as out/here
        // would otherwise send the recursion round in the same folder. An empty folder adds no
        // entry to the list.
        if (info.isSymLink())
            names << info.fileName() + QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            for (const QString& inner : tree(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
        else
            names << info.fileName() + QLatin1Char(':') + QString::number(info.size());
    }
    return names;
}

// The suffixes of the four files a row gets without --sprite or --states. The digests below depend
// on this order, and the literal 4 in rowsOnDisk and in the file counts on this length. The bytes
// are UTF-8, so they go through QString::fromUtf8.
const char* const kLooks[] = {"正常", "点燃", "按下", "禁止"};

// A table of rows that name only their outputs: r2.png, r3.png ...
void writeNumberedRows(const QString& path, int rows)
{
    QByteArray table = "output\n";
    // Counting from 2 makes the name agree with the row number in messages: 3 rows give r2.png,
    // r3.png and r4.png.
    for (int row = 2; row < rows + 2; ++row)
        table += "r" + QByteArray::number(row) + ".png\n";
    writeFile(path, table);
}

// The program's environment for a test: no display, English.
QProcessEnvironment inEnglish()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    // The tests that start QProcess themselves match English phrases and pick numbers out of them
    // by word position, so the language has to be fixed.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    return environment;
}

} // namespace

TEST(Batch, OutputsStayInsideTheirFolderUnlessTheUserAllowsOtherwise)
{
    // One run of the program, with the outcome expected of it. An empty string in says or written
    // switches the check to its opposite: no error output at all, or a folder that has not
    // changed.
    struct Case {
        const char* why;
        const char* table;     // FOLDER stands for the test's folder
        QStringList arguments; // after "batch rows.csv --states normal"
        // With "" the program runs in the test's folder. With "out" the cell ../a.png climbs out
        // of the current folder yet still lands inside the test's folder, where the listing can
        // see it.
        const char* runIn;     // the current folder, under the test's folder
        int status;
        const char* says;    // in the one line of problems; "" for none
        const char* written; // the file it writes, under the test's folder; "" for none
    };
    // Names gain the look's suffix before the extension: out/link.png becomes out/link_正常.png,
    // which is exactly where the dangling link lies. A table without an output column takes its
    // names from -o and the row number, so b.png gives b-2_正常.png for row 2.
    const Case cases[] = {
        {"a cell climbing out", "output\nout/../a.png\n", {"-o", "out/"}, "", 2, "out/../a_正常.png is outside", ""},
        {"an absolute cell elsewhere", "output\nFOLDER/elsewhere/a.png\n", {"-o", "out/"}, "", 2, "is outside", ""},
        {"a linked folder that leads out", "output\nout/away/a.png\n", {"-o", "out/"}, "", 2, "is outside", ""},
        {"climbing out of the current folder", "output\n../a.png\n", {}, "out", 2, "is outside", ""},
        {"a style sheet elsewhere",
         "output\nout/a.png\n",
         {"-o", "out/", "--sprite", "--css", "elsewhere/all.css"},
         "",
         2,
         "--css: elsewhere/all.css is outside",
         ""},
        {"allowed on purpose", "output\n../a.png\n", {"--allow-outside"}, "out", 0, "", "a_正常.png"},
        {"an absolute cell inside", "output\nFOLDER/out/a.png\n", {"-o", "out/"}, "", 0, "", "out/a_正常.png"},
        {"a linked folder that stays inside", "output\nout/here/a.png\n", {"-o", "out/"}, "", 0, "", "out/a_正常.png"},
        {"rows without a cell", "text\nOK\n", {"-o", "out/b.png"}, "", 0, "", "out/b-2_正常.png"},
        {"a dangling link at the name", "output\nout/link.png\n", {"-o", "out/"}, "", 1, "symbolic link", ""},
        {"a dangling link replaced",
         "output\nout/link.png\n",
         {"-o", "out/", "--force"},
         "",
         0,
         "",
         "out/link_正常.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString f = folder.path();
        // The folder out has to exist before the links are made inside it. The link targets are
        // relative and resolve from out, so away leads to the sibling folder elsewhere, and here
        // leads back to out itself.
        ASSERT_TRUE(QDir(f).mkpath(QStringLiteral("out")) && QDir(f).mkpath(QStringLiteral("elsewhere")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere"), f + QStringLiteral("/out/away")));
        ASSERT_TRUE(QFile::link(QStringLiteral("."), f + QStringLiteral("/out/here")));
        // No target.png is ever made, so this link dangles. A program that wrote through it would
        // create the file in elsewhere, and the check that this folder is empty would catch it.
        ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/target.png"), f + QStringLiteral("/out/link_正常.png")));
        // The temporary path is known only at run time, so absolute cells are spelled with FOLDER
        // and filled in here.
        writeFile(f + QStringLiteral("/rows.csv"),
                  QString::fromUtf8(c.table).replace(QStringLiteral("FOLDER"), f).toUtf8());
        // Taken after the table and the links are in place, so any later difference is the
        // program's doing.
        const QStringList before = tree(f);
        // The table is given by its absolute path because some cases run in out, where rows.csv
        // would not be found. Asking for the normal look alone leaves one file per row to check.
        const ProgramRun run = runProgram(QStringList{QStringLiteral("batch"), f + QStringLiteral("/rows.csv"),
                                                      QStringLiteral("--states"), QStringLiteral("normal")} +
                                              c.arguments,
                                          f + QLatin1Char('/') + QLatin1String(c.runIn));
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (*c.says) {
            // Exactly one line break means exactly one problem told, with no follow-up errors from
            // the same fault.
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, QString());
        }
        // Nothing lands outside but what the user allowed, and a link is never written through.
        EXPECT_TRUE(QDir(f + QStringLiteral("/elsewhere")).isEmpty());
        if (*c.written) {
            const QFileInfo file(f + QLatin1Char('/') + QString::fromUtf8(c.written));
            // isFile() follows links, so isSymLink() is asked as well: with --force the link
            // itself must have given way to a regular file.
            EXPECT_TRUE(file.isFile() && !file.isSymLink() && file.size() > 0) << c.written;
        } else {
            // This also covers the case with status 1: the dangling link is still there with its
            // old target, and no half-written file lies beside it.
            EXPECT_EQ(tree(f), before);
        }
    }
}

TEST(Batch, ATableWithAFaultIsRefusedWhereTheFaultIsAndNothingIsDrawn)
{
    struct Case {
        const char* why;
        // A byte array rather than a C string, since some tables hold a NUL. QByteArrayLiteral
        // takes its length from the literal, so the bytes after the NUL are kept.
        QByteArray table;
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {"a NUL in the header",
         QByteArrayLiteral("te\0xt,output\nA,a.png\n"),
         {},
         "rows.csv: row 1, column 1 holds a NUL byte (line 1)"},
        {"a NUL in an output cell",
         QByteArrayLiteral("text,output\nA,b.png\nB,\"../out/a\0b.png\"\n"),
         {},
         "rows.csv: row 3, column 2 (output) holds a NUL byte (line 3)"},
        {"a bad byte in a record's second line",
         QByteArrayLiteral("text,output\nA,a.png\n\"two\nlin\xff\",b.png\nC,c.png\n"),
         {},
         "rows.csv: line 4 is not UTF-8 text"},
        {"a bad byte at a line's end",
         QByteArrayLiteral("text,output\nA\xff,a.png\nB,b.png\n"),
         {},
         "rows.csv: line 2 is not UTF-8 text"},
        {"two rows naming one file",
         QByteArrayLiteral("output\nc.png\nd.png\n./c.png\n"),
         {},
         "rows 2 and 4 both write ./c_正常.png"},
        {"one file by two folders",
         QByteArrayLiteral("output\nc.png\nsame/c.png\n"),
         {},
         "rows 2 and 3 both write same/c_正常.png"},
        {"a name that another row's scale gives",
         QByteArrayLiteral("output\na.png\nb.png\na@2x.png\n"),
         {"--sprite", "--scale", "1,2"},
         "rows 2 and 4 both write a@2x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString f = folder.path();
        // Makes same/c.png and c.png one file under two spellings, which a comparison of the names
        // alone would not notice.
        ASSERT_TRUE(QFile::link(QStringLiteral("."), f + QStringLiteral("/same")));
        writeFile(f + QStringLiteral("/rows.csv"), c.table);
        const QStringList before = tree(f);
        const ProgramRun run = runProgram(QStringList{QStringLiteral("batch"), QStringLiteral("rows.csv"),
                                                      QStringLiteral("--states"), QStringLiteral("normal")} +
                                              c.arguments,
                                          f);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        // In several tables good rows come before the faulty one, so an unchanged folder shows
        // that the whole table is checked before the first row is drawn.
        EXPECT_EQ(tree(f), before);
    }
}

// Two batches of the same rows at once into one folder, one drawing AAA on
// every button, the other BBB: each row's four files come from one of them.
TEST(Batch, TwoBatchesIntoOneFolderEachWriteWholeRows)
{
    constexpr int kRows = 240;
    QTemporaryDir folder;
    const QString f = folder.path();
    writeNumberedRows(f + QStringLiteral("/rows.csv"), kRows);
    // What each batch draws for every row, as render draws it.
    std::map<QString, QString> byLooks; // the digest of a row's four files -> the caption
    // The references come from render in the same folder, one caption after the other, before any
    // batch starts.
    for (const char* caption : {"AAA", "BBB"}) {
        const ProgramRun run =
            runProgram({"render", "--text", caption, "-o", QStringLiteral("ref-%1.png").arg(caption)}, f);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        // The digest only serves to recognise a set of files: all four go into one hash, so a set
        // with even one file from the other batch matches neither caption.
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const char* look : kLooks) {
            const QString name =
                f + QStringLiteral("/ref-%1_%2.png").arg(QLatin1String(caption), QString::fromUtf8(look));
            digest.addData(readAll(name));
            QFile::remove(name);
        }
        byLooks[QString::fromLatin1(digest.result().toHex())] = QString::fromLatin1(caption);
    }
    // Tells which caption a row's files on disk belong to. It must read the looks in the same
    // order as the reference loop. A missing file adds nothing to the digest, so an incomplete row
    // comes out as "mixed" too.
    auto setOf = [&](int row) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const char* look : kLooks)
            digest.addData(readAll(f + QStringLiteral("/r%1_%2.png").arg(row).arg(QString::fromUtf8(look))));
        const auto at = byLooks.find(QString::fromLatin1(digest.result().toHex()));
        return at == byLooks.end() ? QStringLiteral("mixed") : at->second;
    };

    // The pass without --force has to come first, while the folder holds no row files and the two
    // batches compete for each name. The pass with --force then replaces the files the first one
    // left.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "with --force" : "without --force");
        std::map<QString, std::unique_ptr<QProcess>> batches;
        // Both processes are started in this loop and waited for only in a later one. Waiting here
        // would run them one after the other and test nothing about their overlap.
        for (const char* caption : {"AAA", "BBB"}) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(inEnglish());
            process->setWorkingDirectory(f);
            QStringList arguments{"batch", "rows.csv", "--text", caption, "--jobs", "3"};
            if (force)
                arguments << QStringLiteral("--force");
            batches[QString::fromLatin1(caption)] = std::move(process);
            batches[QString::fromLatin1(caption)]->start(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), arguments);
        }
        std::map<QString, std::set<int>> refused;
        std::map<QString, int> counted;
        for (auto& [caption, process] : batches) {
            ASSERT_TRUE(process->waitForFinished(120000));
            const QString out = QString::fromUtf8(process->readAllStandardOutput());
            const QStringList problems =
                QString::fromUtf8(process->readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& line : problems) {
                EXPECT_TRUE(line.contains(QLatin1String("the file exists; --force replaces it"))) << line.toStdString();
                // Reads the number between "row " and the next colon, so "row 17: ..." gives 17.
                // The insert fails if the same batch has already refused that row, which catches a
                // row told twice.
                EXPECT_TRUE(refused[caption]
                                .insert(line.section(QStringLiteral("row "), 1).section(QLatin1Char(':'), 0, 0).toInt())
                                .second)
                    << line.toStdString();
            }
            EXPECT_EQ(process->exitCode(), problems.isEmpty() ? 0 : 1) << caption.toStdString();
            // The closing line is read by position: its first word is the number of rows and its
            // third the number of files, four to a row, so 240 rows go with 960 files.
            counted[caption] = out.section(QLatin1Char(' '), 0, 0).toInt();
            EXPECT_EQ(out.section(QLatin1Char(' '), 2, 2).toInt(), 4 * counted[caption]) << out.toStdString();
        }
        std::map<QString, int> sets;
        for (int row = 2; row < kRows + 2; ++row) {
            const QString from = setOf(row);
            ++sets[from];
            if (force)
                continue;
            // Without --force each row is the work of the batch that did not refuse it.
            const QString other = from == QLatin1String("AAA") ? QStringLiteral("BBB") : QStringLiteral("AAA");
            // A row found with AAA's files must be refused once by BBB and not at all by AAA. That
            // rules out both a row that two batches claim and a refusal by the batch that wrote
            // the row.
            EXPECT_TRUE(refused[other].count(row) == 1 && refused[from].count(row) == 0) << row;
        }
        EXPECT_EQ(sets.count(QStringLiteral("mixed")), 0u);
        EXPECT_EQ(sets[QStringLiteral("AAA")] + sets[QStringLiteral("BBB")], kRows);
        // With --force both batches write all 240 rows, so each counts the full number although
        // only one set per row survives. Without it, a batch's count must equal the sets of its
        // own that are on disk.
        if (force) {
            EXPECT_EQ(counted[QStringLiteral("AAA")], kRows);
            EXPECT_EQ(counted[QStringLiteral("BBB")], kRows);
        } else {
            EXPECT_EQ(counted[QStringLiteral("AAA")], sets[QStringLiteral("AAA")]);
            EXPECT_EQ(counted[QStringLiteral("BBB")], sets[QStringLiteral("BBB")]);
        }
    }
}

// Every row's files are those render draws for it, whatever drew just before
// in the same process, however many jobs share the rows, with the sheet or not.
TEST(Batch, EveryRowIsWhatRenderDrawsForIt)
{
    QTemporaryDir folder;
    const QString f = folder.path();
    QStringList styles{QStringLiteral("Tavrinel")};
    for (const QFileInfo& style : QDir(shippedStyleFolder()).entryInfoList({QStringLiteral("*.she")}, QDir::Files))
        styles << style.completeBaseName();
    // Guards against a style folder that is missing or nearly empty, where the test would pass
    // without mixing styles.
    ASSERT_GE(styles.size(), 10);
    // Each style twice, shuffled, so that a style follows several others and itself.
    QStringList order = styles + styles;
    // The fixed seed repeats the same order from run to run, so a failure can be reproduced.
    std::mt19937 shuffle(20);
    std::shuffle(order.begin(), order.end(), shuffle);
    QByteArray table = "style,output\n";
    for (const QString& style : order)
        table += style.toUtf8() + ",rows/r" + QByteArray::number(table.count('\n') + 1) + ".png\n";
    writeFile(f + QStringLiteral("/rows.csv"), table);

    for (const bool sprite : {false, true}) {
        const QStringList kind = sprite ? QStringList{QStringLiteral("--sprite")} : QStringList{};
        ASSERT_TRUE(QDir(f).mkpath(QStringLiteral("ref")));
        for (int i = 0; i < styles.size(); ++i) {
            // Each reference comes from a process of its own, so no earlier drawing can have
            // influenced it. The number in its name is the style's position in styles, which the
            // comparison below looks up again.
            const ProgramRun run = runProgram(
                QStringList{QStringLiteral("render"), QStringLiteral("--style"), styles[i], QStringLiteral("-o"),
                            QStringLiteral("ref/s%1.png").arg(i), QStringLiteral("--force")} +
                    kind,
                f);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
        }
        // A sheet is one file without a look's suffix, hence the single empty string.
        const QStringList looks = sprite ? QStringList{QString()} : QStringList{"_正常", "_点燃", "_按下", "_禁止"};
        // The empty string leaves --jobs out, so the program's own choice is tried as well.
        for (const char* jobs : {"1", "2", ""}) {
            SCOPED_TRACE(std::string(sprite ? "--sprite --css, " : "") + "--jobs " + (*jobs ? jobs : "by default"));
            // The batch runs without --force, so files from the previous job count would make it
            // refuse the rows. Clearing them also ensures that what is compared comes from this
            // run.
            QDir(f + QStringLiteral("/rows")).removeRecursively();
            ASSERT_TRUE(QDir(f).mkpath(QStringLiteral("rows")));
            QStringList arguments{QStringLiteral("batch"), QStringLiteral("rows.csv"), QStringLiteral("-o"),
                                  QStringLiteral("rows/")};
            if (*jobs)
                arguments << QStringLiteral("--jobs") << QLatin1String(jobs);
            if (sprite)
                arguments << kind << QStringLiteral("--css") << QStringLiteral("rows/all.css");
            const ProgramRun run = runProgram(arguments, f);
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            for (int row = 2; row < order.size() + 2; ++row) {
                // Row 2 is order[0]. Both copies of a style lead to the same index, and so to the
                // same reference.
                const int style = int(styles.indexOf(order[row - 2]));
                for (const QString& look : looks) {
                    const QString drawn = QStringLiteral("rows/r%1%2.png").arg(row).arg(look);
                    const QByteArray bytes = readAll(f + QLatin1Char('/') + drawn);
                    // Needed beside the comparison, because two files that are both missing would
                    // read as equal.
                    EXPECT_FALSE(bytes.isEmpty()) << drawn.toStdString();
                    EXPECT_EQ(bytes, readAll(f + QStringLiteral("/ref/s%1%2.png").arg(style).arg(look)))
                        << drawn.toStdString() << " (" << order[row - 2].toStdString() << ")";
                }
            }
        }
        QDir(f + QStringLiteral("/ref")).removeRecursively();
    }
}

// What a batch says of its rows, each problem on a line of its own, in the order of the rows.
TEST(Batch, ProblemsAreToldTrulyOnOneLineEachInRowOrder)
{
    struct Case {
        const char* why;
        QByteArray table;
        QStringList arguments;
        int status;
        // Each entry need only be contained in its line, so a case can leave out the part that the
        // system words, such as the reason a file could not be opened.
        QStringList says; // the lines, in order
    };
    QByteArray mixed = "width,output\n";
    QStringList mixedSays;
    // Rows 7, 14 and so on to 56 are bad, eight of the sixty. Their messages are gathered in the
    // same loop, so mixedSays is in row order by construction.
    for (int row = 2; row < 62; ++row) {
        // Bad rows fail at once while the good ones around them take a while to draw.
        mixed += (row % 7 == 0 ? "0" : "900") + QByteArray(",r") + QByteArray::number(row) + ".png\n";
        if (row % 7 == 0)
            mixedSays << QStringLiteral("tavrinel: rows.csv: row %1: width: '0' is not a length").arg(row);
    }
    // In the second case the break inside the quoted name must come out as a backslash and an n,
    // or the message would take up two lines. In the third the names differ in their folder and in
    // the case of x, and the message must quote them as the table has them.
    const Case cases[] = {
        {"bad rows among several jobs", mixed, {"--jobs", "4", "--size", "900x600"}, 1, mixedSays},
        {"a line break in a name",
         QByteArrayLiteral("output\n\"no\nsuch/a.png\"\n"),
         {},
         1,
         {"tavrinel: rows.csv: row 2: no\\nsuch/a_正常.png: "}},
        {"a class clash by the names as written",
         QByteArrayLiteral("text,output\nOK,a/确定 x.png\nOK,b/确定 X.png\n"),
         {"--sprite", "--css", "all.css"},
         2,
         {"(a/确定 x.png and b/确定 X.png)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString f = folder.path();
        // The folders exist so that in the clash case nothing but the names can be at fault. The
        // folder of the line break case is not made, which is what makes that row fail.
        ASSERT_TRUE(QDir(f).mkpath(QStringLiteral("a")) && QDir(f).mkpath(QStringLiteral("b")));
        writeFile(f + QStringLiteral("/rows.csv"), c.table);
        const ProgramRun run =
            runProgram(QStringList{QStringLiteral("batch"), QStringLiteral("rows.csv")} + c.arguments, f);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.says.size()) << run.err.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].contains(c.says[i]))
                << lines[i].toStdString() << "\n  wanted " << c.says[i].toStdString();
    }
}

namespace {
// The rows of a table "output\nr2.png\n..." whose four files are all there,
// and in `partial` those with some of them.
std::set<int> rowsOnDisk(const QString& folder, int rows, std::set<int>& partial)
{
    // A row with no files goes into neither set. The function only adds to partial, so the caller
    // passes it in empty.
    std::set<int> whole;
    for (int row = 2; row < rows + 2; ++row) {
        int found = 0;
        for (const char* look : kLooks)
            found += QFileInfo::exists(folder + QStringLiteral("/r%1_%2.png").arg(row).arg(QString::fromUtf8(look)));
        if (found == 4)
            whole.insert(row);
        else if (found > 0)
            partial.insert(row);
    }
    return whole;
}

// The rows a line names: "rows 8, 11 and on to 20 in steps of 3 (5 rows) were not drawn".
std::set<int> rowsNamed(const QString& line)
{
    // Takes what follows the last "rows ", since a line may open with other words, as the one
    // about a worker that ended early does. The "(5 rows)" in the example does not match, as a
    // bracket follows the word there.
    const QString list = line.section(QStringLiteral("rows "), -1);
    std::set<int> rows;
    // Cuts at " and on to " or, in a line without it, at " were". Both "8, 11 and on to 20 ..."
    // and "8, 11 were not drawn" leave "8, 11".
    const QStringList first = list.section(QStringLiteral(" and on to "), 0, 0)
                                  .section(QStringLiteral(" were"), 0, 0)
                                  .split(QStringLiteral(", "));
    for (const QString& row : first)
        rows.insert(row.toInt());
    if (list.contains(QStringLiteral(" and on to "))) {
        const int last = list.section(QStringLiteral(" and on to "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        const int step = list.section(QStringLiteral(" in steps of "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        // Continues from the largest row listed: with 8, 11, last 20 and step 3 it adds 14, 17 and
        // 20, which makes the five rows the line speaks of. A step that does not parse is 0, and
        // the test on it keeps the loop from running for ever.
        for (int row = *rows.rbegin() + step; step > 0 && row <= last; row += step)
            rows.insert(row);
    }
    return rows;
}
} // namespace

// A worker that dies is told with the rows it did not draw, and the closing
// line counts what is on the disk.
TEST(Batch, AWorkerThatDiesIsToldWithTheRowsItDidNotDraw)
{
    // Large enough that plenty of work is left when the worker is killed, after about 50 rows'
    // worth of files.
    constexpr int kRows = 3000;
    QTemporaryDir folder;
    const QString f = folder.path();
    writeNumberedRows(f + QStringLiteral("/rows.csv"), kRows);

    for (const char* death : {"killed", "not started"}) {
        SCOPED_TRACE(death);
        // Files from the first pass would be refused without --force and would also be counted as
        // drawn by the second.
        for (const QString& name : QDir(f).entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::remove(f + QLatin1Char('/') + name);
        // A program of its own, to be made unrunnable before its workers start.
        QTemporaryDir bare;
        const QString program = bare.filePath(QStringLiteral("tavrinel"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel"), program));
        QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi.ini"), bare.filePath(QStringLiteral("yangshi.ini")));
        QFile::link(QStringLiteral(TAVRINEL_BUILD_DIR "/yangshi"), bare.filePath(QStringLiteral("yangshi")));
        const bool killed = std::string(death) == "killed";
        QProcess batch;
        batch.setProcessEnvironment(inEnglish());
        batch.setWorkingDirectory(f);
        batch.start(killed ? QStringLiteral(TAVRINEL_BUILD_DIR "/tavrinel") : program,
                    {"batch", "rows.csv", "--jobs", "3", "--size", "400x200"});
        // Once this returns the batch itself is running. Its process id can then be compared, and
        // taking away the right to run the copy hits only the workers, not the batch.
        ASSERT_TRUE(batch.waitForStarted());
        if (killed) {
            // The second worker, killed once some rows are drawn.
            pid_t worker = 0;
            // Looks every 5 ms, for about 15 seconds of waiting at most.
            for (int wait = 0; wait < 3000 && worker == 0; ++wait) {
                QThread::msleep(5);
                if (QDir(f).entryList({QStringLiteral("*.png")}, QDir::Files).size() < 200)
                    continue;
                for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
                    const QByteArray command = readAll(QStringLiteral("/proc/%1/cmdline").arg(pid));
                    // In /proc the arguments are separated by NUL bytes, so the length is given: 8
                    // for --worker, 1 for the NUL and 3 for 1/3 make 12. The literal is in two
                    // parts because \0 followed directly by 1 would be read as a single octal
                    // escape. Workers count from 0 here, so 1/3 is the one the message calls
                    // worker 2 of 3. The batch's process id in stat keeps workers of another batch
                    // out.
                    if (command.contains(QByteArrayView("--worker\0"
                                                        "1/3",
                                                        12)) &&
                        readAll(QStringLiteral("/proc/%1/stat").arg(pid))
                            .contains(" " + QByteArray::number(batch.processId()) + " "))
                        worker = pid.toInt();
                }
            }
            // Must end the test before the kill: process id 0 would send the signal to the test's
            // own process group.
            ASSERT_GT(worker, 0) << "no worker found";
            ::kill(worker, SIGKILL);
        } else {
            // No one may run it any more, root neither: its workers cannot start.
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(batch.waitForFinished(120000));
        EXPECT_EQ(batch.exitCode(), 1);
        const QString out = QString::fromUtf8(batch.readAllStandardOutput());
        const QStringList lines =
            QString::fromUtf8(batch.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        std::set<int> partial;
        const std::set<int> drawn = rowsOnDisk(f, kRows, partial);
        // The closing line may count only rows with all four files, so a row cut off halfway does
        // not belong in it.
        EXPECT_EQ(out.section(QLatin1Char(' '), 0, 0).toInt(), int(drawn.size())) << out.toStdString();
        std::set<int> named;
        for (const QString& line : lines) {
            EXPECT_TRUE(line.contains(QLatin1String(killed ? "worker 2 of 3 ended early (killed, or it crashed); rows "
                                                           : "could not be started")))
                << line.toStdString();
            const std::set<int> rows = rowsNamed(line);
            named.insert(rows.begin(), rows.end());
        }
        // One line for the single killed worker, but one for each of the three that could not
        // start.
        EXPECT_EQ(lines.size(), killed ? 1 : 3);
        // Every row is either on the disk or named, never both. A kill can land
        // between the names of a set: only the row the worker was naming may then
        // have part of its files, and it is named as not drawn.
        for (int row = 2; row < kRows + 2; ++row)
            EXPECT_NE(drawn.count(row), named.count(row)) << row;
        // Only the kill can interrupt a row between its files. Workers that were not started leave
        // no partial rows at all.
        EXPECT_LE(partial.size(), killed ? 1U : 0U);
        for (const int row : partial)
            EXPECT_EQ(named.count(row), 1U) << row;
    }
}
