#include "cli/batch_table.h"

#include "cli/problems.h"
#include "cli/styles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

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

qint64 checkTable(const QString& path)
{
    Table table;
    openTable(table, path);
    qint64 rows = 0;
    while (const std::optional<QStringList> record = table.reader->next()) {
        if (record->size() != table.width)
            throw UsageError{path,
                             QCoreApplication::translate("cli", "row %1 (line %2) has %3 columns, the header has %4")
                                 .arg(rows + 2)
                                 .arg(table.reader->line())
                                 .arg(record->size())
                                 .arg(table.width)};
        ++rows;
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
