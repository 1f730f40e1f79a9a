#pragma once
// The reading of a subcommand's arguments, the same for every subcommand.

#include <QString>
#include <QStringList>

class QCommandLineParser;

// Adds --help and parses; false when the help was asked for and shown. Throws
// UsageError for an unknown option, a missing or empty value (an empty --text
// is a caption), and an option given twice.
bool parseSubcommandArguments(QCommandLineParser& parser, const QStringList& arguments);

// The parser's help, its usage line naming `usage` ("tavrinel render") for the program.
QString helpText(const QCommandLineParser& parser, const QString& usage);
