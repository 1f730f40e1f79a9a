// tavrinel new-style NAME: a commented starter style in the style folder.

#include "cli/authoring.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {
// Why a name cannot be a style file's name; empty when it can.
QString nameFault(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("cli", "a style needs a name");
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QCoreApplication::translate("cli", "a name cannot hold \"/\"; the style goes into the style folder");
    // The list leaves out hidden files.
    if (name.startsWith(QLatin1Char('.')))
        return QCoreApplication::translate("cli", "a name beginning with \".\" would be hidden from the style list");
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return QCoreApplication::translate("cli", "a name is one line");
    return {};
}
} // namespace

int runNewStyle(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "cli", "Writes a commented starter style NAME.she into the style folder and prints its path."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QCoreApplication::translate("cli", "replace a style of that name"));
    const QCommandLineOption folderOption(
        QStringLiteral("folder"), QCoreApplication::translate("cli", "write into FOLDER instead of the style folder"),
        QStringLiteral("FOLDER"));
    parser.addOptions({force, folderOption});
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 QCoreApplication::translate("cli", "the style's name and file name"));
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QStringList names = parser.positionalArguments();
    if (names.size() != 1) {
        throw UsageError{arguments.constFirst().section(QLatin1Char(' '), -1),
                         QCoreApplication::translate("cli", "give one NAME; see --help")};
    }
    const QString& name = names.constFirst();
    if (const QString fault = nameFault(name); !fault.isEmpty()) {
        // A name made of blanks names nothing the user could recognise: the command speaks.
        throw UsageError{name.trimmed().isEmpty() ? arguments.constFirst().section(QLatin1Char(' '), -1) : name, fault};
    }
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : styleFolderPath();
    const QString fileName = name.endsWith(QLatin1String(".she"), Qt::CaseInsensitive) ? name : name + ".she";
    const QString path = QDir(folder).filePath(fileName);
    const QString styleName = QFileInfo(fileName).completeBaseName();
    // The user's own style folder is made at the program's first start; it may not be there yet.
    if (!parser.isSet(folderOption))
        QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        throw UsageError{folder, QCoreApplication::translate("cli", "no such folder")};
    }
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        if (!parser.isSet(force)) {
            throw UsageError{path, QCoreApplication::translate("cli", "already exists; --force replaces it")};
        }
        if (!QFileInfo(path).isFile()) {
            throw UsageError{path, QCoreApplication::translate("cli", "is not a file and is left alone")};
        }
    }
    const QByteArray text = starterStyle(styleName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        printProblem(path, QCoreApplication::translate("cli", "cannot be written (%1)").arg(file.errorString()));
        return kExitFaults;
    }
    std::printf("%s\n", qUtf8Printable(path));
    return kExitSuccess;
}
