#include "cli/depfile.h"

#include "cli/button_job.h"
#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/toolchain_outputs.h"
#include "platform/font_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
// A name as Make reads it: a blank or '#' behind a backslash (with the
// backslashes before a blank doubled), '$' doubled.
QByteArray escaped(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + 8);
    qsizetype backslashes = 0;
    for (const char c : bytes) {
        if (c == ' ' || c == '\t') {
            out.append(backslashes, '\\');
            out += '\\';
        } else if (c == '#') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
        out += c;
    }
    // A backslash at the end would join the next name.
    out.append(backslashes, '\\');
    return out;
}

bool holdable(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}
} // namespace

void addDepfileOption(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("depfile"),
                      QCoreApplication::translate("cli", "a dependency file naming every file read, in Make's form, "
                                                         "for Make, Ninja and CMake (replaced at every run)"),
                      QStringLiteral("FILE")});
}

QStringList outputsOf(const ButtonPlan& plan)
{
    QStringList paths;
    for (const ButtonPlan::Scaled& scaled : plan.scaled) {
        for (const PlannedFile& file : scaled.files)
            paths << file.path;
    }
    for (const ButtonPlan::Slice& slice : plan.slices)
        paths << slice.path;
    return paths;
}

void ReadFiles::add(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || seen_.contains(path))
        return;
    seen_.insert(path);
    files_ << path;
}

void ReadFiles::addButton(const ButtonJob& job)
{
    add(loadedStylePath(job.style));
    add(job.icon);
    for (const QString& file : fontFiles(job.font, job.text))
        add(file);
}

QByteArray makeDependencies(const QStringList& targets, const QStringList& prerequisites)
{
    for (const QStringList* names : {&targets, &prerequisites}) {
        for (const QString& name : *names) {
            if (!holdable(name))
                return {};
        }
    }
    QByteArray rule;
    for (const QString& target : targets)
        rule += (rule.isEmpty() ? "" : " ") + escaped(target);
    rule += ':';
    for (const QString& prerequisite : prerequisites)
        rule += " \\\n  " + escaped(prerequisite);
    rule += '\n';
    for (const QString& prerequisite : prerequisites)
        rule += '\n' + escaped(prerequisite) + ":\n";
    return rule;
}

QByteArray dependencyFile(const QString& path, const QString& target, const ReadFiles& read)
{
    const QStringList prerequisites = QStringList{QCoreApplication::applicationFilePath()} + read.files();
    QByteArray rule = makeDependencies({target}, prerequisites);
    if (rule.isEmpty())
        throw UsageError{path, QCoreApplication::translate(
                                   "cli", "a file name with a line break cannot be written into a dependency file")};
    return rule;
}
