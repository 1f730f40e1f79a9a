// tavrinel check FILE...: every fault and warning of each style file, one per
// line in the form editors jump to.

#include "cli/authoring.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "style/engine/checker.h"
#include "style/engine/style_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int runCheck(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("cli", "Lists every problem of each style file as FILE:LINE:COLUMN: "
                                           "error|warning: text. Exit status: 0 clean or warnings only, 1 "
                                           "errors, 2 a file that cannot be read."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("cli", "style files to check"),
                                 QStringLiteral("FILE..."));
    if (!parseSubcommandArguments(parser, arguments))
        return kExitSuccess;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        throw UsageError{arguments.constFirst().section(QLatin1Char(' '), -1),
                         QCoreApplication::translate("cli", "no file given; see --help")};
    }
    int status = kExitSuccess;
    for (const QString& path : files) {
        // Only a regular file is read: a FIFO or a device would block or never end.
        const QFileInfo info(path);
        const she::FileBytes read = she::readStyleFile(path);
        QString cannot;
        if (!info.exists())
            cannot = QCoreApplication::translate("cli", "no such file");
        else if (info.isDir())
            cannot = QCoreApplication::translate("cli", "a folder, not a style file");
        else if (read.notRegular)
            cannot = QCoreApplication::translate("cli", "not a regular file");
        else
            cannot = read.error;
        const QByteArray& bytes = read.bytes;
        if (!cannot.isEmpty()) {
            printProblem(path, QCoreApplication::translate("cli", "cannot be read (%1)").arg(cannot));
            status = kExitUsage;
            continue;
        }
        for (const she::Diagnostic& diagnostic : she::checkStyle(bytes)) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(she::diagnosticLine(path, diagnostic)));
            if (diagnostic.severity == she::Diagnostic::Severity::Error)
                status = std::max(status, kExitFaults);
        }
    }
    std::fflush(stderr);
    return status;
}
