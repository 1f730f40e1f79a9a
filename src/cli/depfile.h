#pragma once
// What a command read, for build tools: a dependency file in Make's form, which
// Make, Ninja and CMake's add_custom_command(DEPFILE) read, so that they run the
// command again only when one of those files changes.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class QCommandLineParser;
struct ButtonJob;
struct ButtonPlan;

class ReadFiles {
public:
    // Each file once, in the order first read; the path as named.
    void add(const QString& path);
    // The files a button is drawn from: its style file, its icon and the faces of its caption.
    void addButton(const ButtonJob& job);
    const QStringList& files() const { return files_; }

private:
    QStringList files_;
    QSet<QString> seen_;
};

// --depfile FILE, for render and batch.
void addDepfileOption(QCommandLineParser& parser);

// The files a button's plan writes: its pictures at every scale, then its nine-slice files.
QStringList outputsOf(const ButtonPlan& plan);

// "TARGETS: PREREQUISITES" with the characters Make gives a meaning escaped, and
// an empty rule for each prerequisite so that a removed one is no error. Gives
// nothing when a name holds a line break, which the form cannot hold.
QByteArray makeDependencies(const QStringList& targets, const QStringList& prerequisites);

// The dependency file `path` for the command's first output (Ninja wants every
// target the file names to be an output the build declares, and the first to be
// its first): the program itself (so that a new version counts as a change),
// then what was read. Throws UsageError for a name the form cannot hold, so that
// it is known before anything is written.
QByteArray dependencyFile(const QString& path, const QString& target, const ReadFiles& read);
