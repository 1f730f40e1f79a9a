// A batch as a user runs it on a table from someone else: where its files may
// go, what it refuses before drawing, and what two batches at once leave.

#include "support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry under the folder, links as links, with the size of each file.
QStringList tree(const QString& folder)
{
    QStringList names;
    const QDir root(folder);
    for (const QFileInfo& info :
         root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name)) {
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

const char* const kLooks[] = {"正常", "点燃", "按下", "禁止"};

} // namespace

TEST(Batch, OutputsStayInsideTheirFolderUnlessTheUserAllowsOtherwise)
{
    struct Case {
        const char* why;
        const char* table;     // FOLDER stands for the test's folder
        QStringList arguments; // after "batch rows.csv --states normal"
        const char* runIn;     // the current folder, under the test's folder
        int status;
        const char* says;    // in the one line of problems; "" for none
        const char* written; // the file it writes, under the test's folder; "" for none
    };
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
        ASSERT_TRUE(QDir(f).mkpath(QStringLiteral("out")) && QDir(f).mkpath(QStringLiteral("elsewhere")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere"), f + QStringLiteral("/out/away")));
        ASSERT_TRUE(QFile::link(QStringLiteral("."), f + QStringLiteral("/out/here")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../elsewhere/target.png"), f + QStringLiteral("/out/link_正常.png")));
        write(f + QStringLiteral("/rows.csv"),
              QString::fromUtf8(c.table).replace(QStringLiteral("FOLDER"), f).toUtf8());
        const QStringList before = tree(f);
        const ProgramRun run = runProgram(QStringList{QStringLiteral("batch"), f + QStringLiteral("/rows.csv"),
                                                      QStringLiteral("--states"), QStringLiteral("normal")} +
                                              c.arguments,
                                          f + QLatin1Char('/') + QLatin1String(c.runIn));
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (*c.says) {
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        } else {
            EXPECT_EQ(run.err, QString());
        }
        // Nothing lands outside but what the user allowed, and a link is never written through.
        EXPECT_TRUE(QDir(f + QStringLiteral("/elsewhere")).isEmpty());
        if (*c.written) {
            const QFileInfo file(f + QLatin1Char('/') + QString::fromUtf8(c.written));
            EXPECT_TRUE(file.isFile() && !file.isSymLink() && file.size() > 0) << c.written;
        } else {
            EXPECT_EQ(tree(f), before);
        }
    }
}

TEST(Batch, ATableWithAFaultIsRefusedWhereTheFaultIsAndNothingIsDrawn)
{
    struct Case {
        const char* why;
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
        ASSERT_TRUE(QFile::link(QStringLiteral("."), f + QStringLiteral("/same")));
        write(f + QStringLiteral("/rows.csv"), c.table);
        const QStringList before = tree(f);
        const ProgramRun run = runProgram(QStringList{QStringLiteral("batch"), QStringLiteral("rows.csv"),
                                                      QStringLiteral("--states"), QStringLiteral("normal")} +
                                              c.arguments,
                                          f);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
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
    QByteArray table = "output\n";
    for (int row = 2; row < kRows + 2; ++row)
        table += "r" + QByteArray::number(row) + ".png\n";
    write(f + QStringLiteral("/rows.csv"), table);
    // What each batch draws for every row, as render draws it.
    std::map<QString, QString> byLooks; // the digest of a row's four files -> the caption
    for (const char* caption : {"AAA", "BBB"}) {
        const ProgramRun run =
            runProgram({"render", "--text", caption, "-o", QStringLiteral("ref-%1.png").arg(caption)}, f);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const char* look : kLooks) {
            const QString name =
                f + QStringLiteral("/ref-%1_%2.png").arg(QLatin1String(caption), QString::fromUtf8(look));
            digest.addData(readAll(name));
            QFile::remove(name);
        }
        byLooks[QString::fromLatin1(digest.result().toHex())] = QString::fromLatin1(caption);
    }
    auto setOf = [&](int row) {
        QCryptographicHash digest(QCryptographicHash::Sha1);
        for (const char* look : kLooks)
            digest.addData(readAll(f + QStringLiteral("/r%1_%2.png").arg(row).arg(QString::fromUtf8(look))));
        const auto at = byLooks.find(QString::fromLatin1(digest.result().toHex()));
        return at == byLooks.end() ? QStringLiteral("mixed") : at->second;
    };

    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "with --force" : "without --force");
        std::map<QString, std::unique_ptr<QProcess>> batches;
        for (const char* caption : {"AAA", "BBB"}) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
            process->setProcessEnvironment(environment);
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
                EXPECT_TRUE(refused[caption]
                                .insert(line.section(QStringLiteral("row "), 1).section(QLatin1Char(':'), 0, 0).toInt())
                                .second)
                    << line.toStdString();
            }
            EXPECT_EQ(process->exitCode(), problems.isEmpty() ? 0 : 1) << caption.toStdString();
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
            EXPECT_TRUE(refused[other].count(row) == 1 && refused[from].count(row) == 0) << row;
        }
        EXPECT_EQ(sets.count(QStringLiteral("mixed")), 0u);
        EXPECT_EQ(sets[QStringLiteral("AAA")] + sets[QStringLiteral("BBB")], kRows);
        if (force) {
            EXPECT_EQ(counted[QStringLiteral("AAA")], kRows);
            EXPECT_EQ(counted[QStringLiteral("BBB")], kRows);
        } else {
            EXPECT_EQ(counted[QStringLiteral("AAA")], sets[QStringLiteral("AAA")]);
            EXPECT_EQ(counted[QStringLiteral("BBB")], sets[QStringLiteral("BBB")]);
        }
    }
}
