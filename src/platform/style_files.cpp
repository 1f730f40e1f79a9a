#include "platform/style_files.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

std::vector<FolderEntry> folderEntries(const QString& folder)
{
    const QDir listed(folder);
    // System brings in what Files alone leaves out unseen: FIFOs, devices,
    // sockets and dangling links.
    QStringList names = listed.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    names.removeDuplicates();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    std::vector<FolderEntry> entries;
    entries.reserve(std::size_t(names.size()));
    for (const QString& name : names) {
        const QString path = listed.filePath(name);
        entries.push_back({name, path, QFileInfo(path).isFile()});
    }
    return entries;
}

QStringList styleFileNames(const QString& folder)
{
    QStringList names;
    for (const FolderEntry& entry : folderEntries(folder)) {
        if (entry.regular)
            names << entry.name;
    }
    return names;
}
