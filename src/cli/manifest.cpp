#include "cli/manifest.h"

#include "cli/button_job.h"
#include "cli/styles.h"
#include "platform/font_files.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
constexpr char kFirstLine[] = "tavrinel manifest 1";

// Names are written with the three characters that end a field or a line escaped.
QByteArray field(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('%', "%25").replace('\t', "%09").replace('\n', "%0A").replace('\r', "%0D");
    return bytes;
}

QString unfield(const QByteArray& bytes)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

// The content of the files rows are drawn from, once per run.
QByteArray fileDigest(const QString& path, bool wholeContent)
{
    static QHash<QString, QByteArray> known;
    const QString key = (wholeContent ? QStringLiteral("c:") : QStringLiteral("s:")) + path;
    if (const auto at = known.constFind(key); at != known.constEnd())
        return *at;
    QByteArray digest;
    if (wholeContent) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            digest = contentHash(file.readAll());
    } else if (const std::optional<FileRecord> record = statFile(path)) {
        digest = QByteArray::number(record->size) + ':' + QByteArray::number(record->modified);
    }
    known.insert(key, digest);
    return digest;
}
} // namespace

QByteArray contentHash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

std::optional<FileRecord> statFile(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileRecord{
        path, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec), {}};
}

std::optional<FileRecord> recordFile(const QString& path, const QByteArray& bytes)
{
    std::optional<FileRecord> record = statFile(path);
    if (record)
        record->hash = contentHash(bytes);
    return record;
}

bool unchangedSince(const FileRecord& recorded)
{
    const std::optional<FileRecord> now = statFile(recorded.path);
    if (!now || now->size != recorded.size)
        return false;
    if (now->modified == recorded.modified)
        return true;
    QFile file(recorded.path);
    return file.open(QIODevice::ReadOnly) && contentHash(file.readAll()) == recorded.hash;
}

QString Manifest::pathFor(const QString& folder, const QString& csv, const QString& part)
{
    QString name = QFileInfo(csv).completeBaseName();
    if (!part.isEmpty())
        name += QLatin1Char('.') + part;
    name += QStringLiteral(".tavrinel-manifest");
    return folder == QLatin1String(".") ? name : QDir(folder).filePath(name);
}

bool Manifest::read(const QString& path, QString* why)
{
    rows_.clear();
    QFile file(path);
    if (!QFileInfo::exists(path))
        return true;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return false;
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.front() != kFirstLine) {
        *why = QStringLiteral("it does not begin with \"%1\"").arg(QLatin1String(kFirstLine));
        return false;
    }
    RowRecord* row = nullptr;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.front() == "row" && fields.size() == 3) {
            const QString first = QDir::cleanPath(folder.absoluteFilePath(unfield(fields[1])));
            row = &rows_[first];
            *row = RowRecord{fields[2], {}};
        } else if (fields.front() == "file" && fields.size() == 5 && row) {
            row->files.push_back({QDir::cleanPath(folder.absoluteFilePath(unfield(fields[1]))), fields[2].toLongLong(),
                                  fields[3].toLongLong(), fields[4]});
        }
        // Anything else is a line a later version added, or the torn end of a file: it is passed over.
    }
    return true;
}

QByteArray Manifest::text(const QString& folder) const
{
    const QDir base(folder);
    QList<QString> keys = rows_.keys();
    std::sort(keys.begin(), keys.end());
    QByteArray out = QByteArray(kFirstLine) + '\n';
    out.reserve(qsizetype(rows_.size()) * 200);
    for (const QString& key : keys) {
        const RowRecord& row = rows_[key];
        out += "row\t" + field(base.relativeFilePath(key)) + '\t' + row.digest + '\n';
        for (const FileRecord& file : row.files) {
            out += "file\t" + field(base.relativeFilePath(file.path)) + '\t' + QByteArray::number(file.size) + '\t' +
                   QByteArray::number(file.modified) + '\t' + file.hash + '\n';
        }
    }
    return out;
}

const RowRecord* Manifest::find(const QString& firstOutput) const
{
    const auto at = rows_.constFind(firstOutput);
    return at == rows_.constEnd() ? nullptr : &*at;
}

void Manifest::put(const QString& firstOutput, const RowRecord& record)
{
    rows_.insert(firstOutput, record);
}

QByteArray rowDigest(const ButtonJob& job, const std::vector<QString>& outputs)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&](const QByteArray& bytes) {
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    add(TAVRINEL_VERSION);
    add(job.text.toUtf8());
    add(QByteArray::number(job.size.width()) + 'x' + QByteArray::number(job.size.height()));
    add(job.font.toString().toUtf8());
    for (const ButtonLook look : job.looks)
        add(QByteArray::number(int(look)));
    add(job.format ? QByteArray::number(int(*job.format)) : QByteArray("-"));
    add(job.background ? job.background->name(QColor::HexArgb).toUtf8() : QByteArray("-"));
    for (const qreal scale : job.scales)
        add(QByteArray::number(scale));
    add(QByteArray::number(int(job.nineSlice)) + QByteArray::number(int(job.sprite)) +
        QByteArray::number(int(job.englishSuffixes)) + QByteArray::number(int(job.textAsPaths)));
    for (const QString& output : outputs)
        add(output.toUtf8());
    const QString style = loadedStylePath(job.style);
    add(style.toUtf8());
    if (!style.isEmpty())
        add(fileDigest(style, true));
    add(QByteArray::number(int(job.autoWidth)) + QByteArray::number(int(job.autoHeight)) +
        QByteArray::number(int(job.fit)) + QByteArray::number(int(job.iconPosition)) + ':' +
        QByteArray::number(job.iconSize));
    add(job.icon.toUtf8());
    if (!job.icon.isEmpty())
        add(fileDigest(job.icon, true));
    for (const QString& font : fontFiles(job.font, job.text)) {
        add(font.toUtf8());
        add(fileDigest(font, false));
    }
    return hash.result().toHex();
}
