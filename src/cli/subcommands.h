#pragma once
// The subcommands of the one executable. Each takes its own arguments, the
// first being its name as "tavrinel NAME", and gives the exit status; a
// UsageError it throws is reported and ends it with status 2.

#include <QStringList>
#include <span>

struct Subcommand {
    const char* name;
    const char* summary; // English source text, translated in the context "cli"
    int (*run)(const QStringList& arguments);
};

std::span<const Subcommand> subcommands();

int runRender(const QStringList& arguments);
int runBatch(const QStringList& arguments);
int runStyles(const QStringList& arguments);
