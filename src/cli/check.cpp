// tavrinel check FILE...: every fault and warning of each style file, one per
// line in the form editors jump to.

#include "cli/authoring.h"
#include "cli/problems.h"
#include "cli/subcommand_arguments.h"
#include "cli/subcommands.h"
#include "style/engine/checker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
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
        // Only a regular file is opened: a FIFO or a device would block or never end.
        const QFileInfo info(path);
        QFile file(path);
        QString cannot;
        if (!info.exists())
            cannot = QCoreApplication::translate("cli", "no such file");
        else if (info.isDir())
            cannot = QCoreApplication::translate("cli", "a folder, not a style file");
        else if (!info.isFile())
            cannot = QCoreApplication::translate("cli", "not a regular file");
        else if (!file.open(QIODevice::ReadOnly))
            cannot = file.errorString();
        QByteArray bytes;
        if (cannot.isEmpty()) {
            // One byte past the limit is enough for the checker to say the file is too large.
            bytes = file.read(she::kMaxFileSize + 1);
            if (file.error() != QFileDevice::NoError)
                cannot = file.errorString();
        }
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
