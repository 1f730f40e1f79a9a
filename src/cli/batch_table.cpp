#include "cli/batch_table.h"

#include "cli/problems.h"
#include "cli/styles.h"
#include "cli/toolchain_outputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>

namespace {

constexpr std::array<const char*, kColumnCount> kColumnNames{"text", "width",  "height", "style",
                                                             "font", "output", "icon"};

ColumnMap readHeader(const QStringList& header, const QString& file)
{
    ColumnMap map;
    map.fill(-1);
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        const auto at = std::find_if(kColumnNames.begin(), kColumnNames.end(),
                                     [&](const char* known) { return name == QLatin1String(known); });
        if (at == kColumnNames.end())
            throw UsageError{file,
                             QCoreApplication::translate("cli", "unknown column '%1' in the header; the columns are "
                                                                "text, width, height, style, font, output, icon")
                                 .arg(header[i])};
        int& slot = map[std::size_t(at - kColumnNames.begin())];
        if (slot >= 0)
            throw UsageError{
                file, QCoreApplication::translate("cli", "the column '%1' appears twice in the header").arg(name)};
        slot = i;
    }
    return map;
}

} // namespace

void openTable(Table& table, const QString& path)
{
    table.file.setFileName(path);
    if (!table.file.open(QIODevice::ReadOnly))
        throw UsageError{path, QCoreApplication::translate("cli", "cannot be read (%1)").arg(table.file.errorString())};
    table.reader = std::make_unique<CsvReader>(&table.file);
    const std::optional<QStringList> header = table.reader->next();
    if (!header) {
        if (!table.reader->error().isEmpty())
            throw UsageError{path, table.reader->error()};
        throw UsageError{path, QCoreApplication::translate("cli", "the file is empty; it needs a header row")};
    }
    table.columns = readHeader(*header, path);
    table.width = header->size();
}

namespace {

// The folder with its links resolved; of a folder that does not exist, its
// nearest existing parent's, with the rest of the path after it.
QString resolvedFolder(const QString& folder)
{
    QString existing = folder;
    QString rest;
    for (;;) {
        char resolved[PATH_MAX];
        if (::realpath(QFile::encodeName(existing).constData(), resolved))
            return QDir::cleanPath(QFile::decodeName(resolved) + rest);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QDir::cleanPath(folder);
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
}

bool within(const QString& place, const QString& folder)
{
    return place == folder || folder == QLatin1String("/") ||
           (place.startsWith(folder) && place.at(folder.size()) == QLatin1Char('/'));
}

// A file's name as a pair of hashes: a table of a million rows is checked for
// repeated outputs in little memory, and two names that differ share both
// hashes less often than the disk fails.
struct NameKey {
    std::size_t first = 0;
    std::size_t second = 0;
    bool operator==(const NameKey&) const = default;
};
struct NameKeyHash {
    std::size_t operator()(const NameKey& key) const { return key.first; }
};

} // namespace

QStringList rowFiles(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row)
{
    ButtonJob job = defaults;
    const QString cell = columns[Output] >= 0 ? record.value(columns[Output]).trimmed() : QString();
    job.output = cell.isEmpty() ? numberedOutput(defaults, row) : cell;
    const ButtonPlan plan = planButton(job);
    QStringList files;
    for (const ButtonPlan::Scaled& scaled : plan.scaled) {
        for (const PlannedFile& file : scaled.files)
            files << file.path;
    }
    for (const ButtonPlan::Slice& slice : plan.slices)
        files << slice.path;
    return files;
}

OutputBounds outputBounds(const ButtonJob& defaults, bool anywhere)
{
    return {resolvedFolder(QFileInfo(numberedOutput(defaults, 2)).absolutePath()), anywhere};
}

QString resolvedPlace(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = resolvedFolder(file.absolutePath());
    return folder == QLatin1String("/") ? folder + file.fileName() : folder + QLatin1Char('/') + file.fileName();
}

void checkInside(const OutputBounds& bounds, const QString& path, const QString& what)
{
    if (bounds.anywhere || within(resolvedPlace(path), bounds.folder))
        return;
    throw UsageError{what, QCoreApplication::translate("cli", "%1 is outside the output folder %2 (that of -o, else "
                                                              "the current folder); --allow-outside writes it there")
                               .arg(path, bounds.folder)};
}

qint64 checkTable(const QString& path, const ButtonJob& defaults, const OutputBounds& bounds)
{
    Table table;
    openTable(table, path);
    qint64 rows = 0;
    // The row that writes each file; the folders resolved so far.
    std::unordered_map<NameKey, qint64, NameKeyHash> writers;
    QHash<QString, QString> folders;
    const QString outputColumn = QStringLiteral("output");
    // The current folder once a table, not once a file.
    const QString here = QDir::currentPath();
    while (const std::optional<QStringList> record = table.reader->next()) {
        const qint64 row = rows + 2;
        if (record->size() != table.width)
            throw UsageError{path,
                             QCoreApplication::translate("cli", "row %1 (line %2) has %3 columns, the header has %4")
                                 .arg(row)
                                 .arg(table.reader->line())
                                 .arg(record->size())
                                 .arg(table.width)};
        ++rows;
        for (const QString& file : rowFiles(defaults, *record, table.columns, row)) {
            const QFileInfo info(QDir::isAbsolutePath(file) ? file : here + QLatin1Char('/') + file);
            const QString folder = info.absolutePath();
            auto resolved = folders.constFind(folder);
            if (resolved == folders.constEnd())
                resolved = folders.insert(folder, resolvedFolder(folder));
            if (!bounds.anywhere && !within(*resolved, bounds.folder))
                checkInside(
                    bounds, file,
                    QCoreApplication::translate("cli", "%1: row %2: %3").arg(path, QString::number(row), outputColumn));
            const QString place = *resolved + QLatin1Char('/') + info.fileName();
            const NameKey key{qHash(place, 0x51ed27), qHash(place, 0x9e3779b9)};
            if (const auto [at, fresh] = writers.emplace(key, row); !fresh)
                throw UsageError{path, QCoreApplication::translate(
                                           "cli", "rows %1 and %2 both write %3; give each row outputs of its own")
                                           .arg(at->second)
                                           .arg(row)
                                           .arg(file)};
        }
    }
    if (!table.reader->error().isEmpty())
        throw UsageError{path, table.reader->error()};
    return rows;
}

ButtonJob rowJob(const ButtonJob& defaults, const QStringList& record, const ColumnMap& columns, qint64 row)
{
    auto cell = [&](Column column) -> QString {
        const int at = columns[std::size_t(column)];
        return at >= 0 ? record.value(at) : QString();
    };
    auto given = [&](Column column) { return !cell(column).trimmed().isEmpty(); };
    ButtonJob job = defaults;
    if (columns[Text] >= 0)
        job.text = cell(Text);
    if (given(Width)) {
        const std::optional<int> width = readLengthOrAuto(cell(Width), QStringLiteral("width"));
        job.autoWidth = !width;
        job.size.setWidth(width.value_or(job.size.width()));
    }
    if (given(Height)) {
        const std::optional<int> height = readLengthOrAuto(cell(Height), QStringLiteral("height"));
        job.autoHeight = !height;
        job.size.setHeight(height.value_or(job.size.height()));
    }
    if (given(Style))
        job.style = loadStyle(cell(Style).trimmed(), QStringLiteral("style"));
    if (given(Font)) {
        job.font = readFont(cell(Font), QStringLiteral("font"));
        job.styleFace = false;
    }
    if (given(Icon)) {
        // A relative name starts from the table's folder, as a row's other files do not need to.
        const QString named = cell(Icon).trimmed();
        job.icon = QFileInfo(named).isRelative() && !defaults.tableFolder.isEmpty()
                       ? QDir(defaults.tableFolder).filePath(named)
                       : named;
        job.iconImage = readIcon(job.icon, QStringLiteral("icon"));
    }
    job.output = given(Output) ? cell(Output).trimmed() : numberedOutput(defaults, row);
    sizeToCaption(job);
    return job;
}
