#pragma once
// The subcommands of the one executable. Each takes its own arguments, the
// first being its name as "tavrinel NAME", and gives the exit status; a
// UsageError it throws is reported and ends it with status 2.

#include <QStringList>
#include <span>

class QCommandLineParser;

struct Subcommand {
    const char* name;
    const char* summary; // English source text, translated in the context "cli"
    int (*run)(const QStringList& arguments);
};

std::span<const Subcommand> subcommands();

// Adds --help and parses; false when the help was asked for and shown. Throws
// UsageError for an unknown option or a missing value.
bool parseSubcommandArguments(QCommandLineParser& parser, const QStringList& arguments);

// The parser's help, its usage line naming `usage` ("tavrinel render") for the program.
QString helpText(const QCommandLineParser& parser, const QString& usage);

int runRender(const QStringList& arguments);
int runBatch(const QStringList& arguments);
int runStyles(const QStringList& arguments);
