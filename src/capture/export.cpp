#include "capture/export.h"

#include "capture/capture.h"
#include "capture/export_names.h"
#include "platform/translation.h"
#include "platform/whole_file.h"
#include "render/bitmap_image.h"
#include "render/png_image.h"
#include "ui/look_units.h"
#include "ui/window_description.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <array>
#include <thread>
#include <vector>

namespace {

QMessageBox::StandardButton showMessageBox(QWidget* owner, const ExportMessage& message)
{
    QMessageBox box(message.icon, message.title, message.text, message.buttons, owner);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

ExportMessageBox& messageBox()
{
    static ExportMessageBox box = showMessageBox;
    return box;
}

QMessageBox::StandardButton tell(Units& units, const ExportMessage& message)
{
    return messageBox()(units.窗口, message);
}

// One ticked state: where it goes, what it holds (its picture box's bytes, or
// the picture that becomes its PNG bytes), and why it was not written.
struct StateFile {
    QString name;
    QByteArray bytes;
    QImage picture;
    QString failure;
    WriteResult written;
};

// Encodes what is still a picture (each on a thread of its own when asked),
// writes every file that has no failure yet and brings them to the disk;
// touches nothing but `files` and the files.
WriteResult encodeAndWrite(std::vector<StateFile>& files, Replace replace, bool threads)
{
    std::vector<std::thread> encoders;
    for (StateFile& file : files) {
        if (!file.failure.isEmpty() || file.picture.isNull())
            continue;
        if (threads)
            encoders.emplace_back([&file] { file.bytes = pngFileImage(file.picture); });
        else
            file.bytes = pngFileImage(file.picture);
    }
    for (std::thread& encoder : encoders)
        encoder.join();
    for (StateFile& file : files) {
        if (file.failure.isEmpty() && !file.bytes.isEmpty())
            file.written = writeWholeFile(file.name, file.bytes, replace);
    }
    return syncWrittenFiles();
}

// The same, on a thread of its own while the window goes on painting, when
// the pictures are large enough for that to pay (a few milliseconds of
// encoding); the user's input waits until the files are written.
WriteResult encodeAndWriteAside(std::vector<StateFile>& files, Replace replace)
{
    constexpr qint64 kAsideFrom = qint64(256) * 1024; // pixels, or bytes of the boxes' pictures
    qint64 size = 0;
    for (const StateFile& file : files)
        size += file.picture.isNull() ? file.bytes.size() : qint64(file.picture.width()) * file.picture.height();
    if (size < kAsideFrom)
        return encodeAndWrite(files, replace, false);
    QEventLoop loop;
    WriteResult synced;
    std::thread worker([&] {
        synced = encodeAndWrite(files, replace, true);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return synced;
}

// Why a box holds no picture: the button cannot be pictured at its size, or no
// capture has filled the box yet (or its snapshot failed).
QString whyNoPicture(const Units& units)
{
    const int width = unitWidth(units.按钮_示例);
    const int height = unitHeight(units.按钮_示例);
    if (width <= 0 || height <= 0)
        return QCoreApplication::translate("export", "按钮的大小是 %1 × %2，所以没有图片").arg(width).arg(height);
    if (!bitmapFileSize(width, height))
        return QCoreApplication::translate("export", "按钮的大小是 %1 × %2，太大了，所以没有图片")
            .arg(width)
            .arg(height);
    return QCoreApplication::translate("export", "还没有这个状态的图片，请先生成图片");
}

QString listed(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += QStringLiteral("\n") + line;
    return text;
}

} // namespace

QString exportSuccessText(const QString& folder)
{
    return QCoreApplication::translate("export", kExportSuccessText).arg(QDir::toNativeSeparators(folder));
}

ExportFormat exportFormatFor(const QString& fileName, int filter)
{
    // The name as typed says what it holds: .png the PNG bytes, the extensions of
    // the bitmap filters (.bmp, .jpg, .gif) the bitmap bytes whichever filter is
    // chosen; any other name follows the filter.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("png"))
        return ExportFormat::Png;
    for (const char* bitmap : {"bmp", "jpg", "gif"}) {
        if (extension == QLatin1String(bitmap))
            return ExportFormat::Bmp;
    }
    return filter == kSavePngFilter ? ExportFormat::Png : ExportFormat::Bmp;
}

void setExportMessageBox(ExportMessageBox box)
{
    messageBox() = box ? std::move(box) : showMessageBox;
}

ExportResult exportStates(Units& units, const QString& chosen, ExportFormat format)
{
    std::vector<StateFile> files;
    for (const LookUnits& row : kLookUnits) {
        if (!(units.*row.checkBox)->checked())
            continue;
        // The English window writes the names the command line's "--suffixes en" gives.
        const LookRow& look = lookRow(row.look);
        const char* suffix = windowSpeaksEnglish() ? look.englishSuffix : look.suffix;
        StateFile file{stateFileName(chosen, QString::fromUtf8(suffix)), {}, {}, {}, {}};
        // PNG files hold the button alone, transparent where the style paints nothing.
        if (format == ExportFormat::Png)
            file.picture = capturedButton(row.look);
        else
            file.bytes = (units.*row.pictureBox)->picture();
        files.push_back(std::move(file));
    }
    if (files.empty()) {
        tell(units, {QMessageBox::Information, QCoreApplication::translate("export", "保存图片"),
                     QCoreApplication::translate("export", "没有勾选要输出的图片，什么也没有保存。")});
        return ExportResult::Done;
    }

    QStringList existing;
    const QString noPicture = whyNoPicture(units);
    for (StateFile& file : files) {
        // An empty file would pass for a picture.
        if (file.bytes.isEmpty() && file.picture.isNull())
            file.failure = noPicture;
        else if (const QFileInfo info(file.name); info.exists() && !info.isDir())
            existing << QDir::toNativeSeparators(file.name);
    }
    if (!existing.isEmpty()) {
        const ExportMessage question{
            QMessageBox::Question, QCoreApplication::translate("export", "保存图片"),
            QCoreApplication::translate("export", "下列文件已存在：%1\n\n要替换它们吗？").arg(listed(existing)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
        if (tell(units, question) != QMessageBox::Yes)
            return ExportResult::Declined;
    }

    // Only the files the user agreed to replace may be: one that appeared since is left alone.
    const Replace replace = existing.isEmpty() ? Replace::No : Replace::Yes;
    const WriteResult synced = encodeAndWriteAside(files, replace);
    QStringList notWritten;
    for (StateFile& file : files) {
        if (file.failure.isEmpty())
            file.failure = file.bytes.isEmpty() ? noPicture : writeFaultText(file.written);
        if (!file.failure.isEmpty())
            notWritten << QCoreApplication::translate("export", "%1：%2")
                              .arg(QDir::toNativeSeparators(file.name), file.failure);
    }
    if (!synced)
        notWritten << QCoreApplication::translate("export", "%1：%2")
                          .arg(QDir::toNativeSeparators(synced.folder), writeFaultText(synced));
    if (notWritten.isEmpty())
        tell(units, {QMessageBox::Information, QCoreApplication::translate("export", kExportSuccessTitle),
                     exportSuccessText(QFileInfo(files.front().name).absolutePath())});
    else
        tell(units, {QMessageBox::Warning, QCoreApplication::translate("export", "保存图片"),
                     QCoreApplication::translate("export", "下列文件没有保存：%1").arg(listed(notWritten))});
    return ExportResult::Done;
}

void OnExport(Units& units)
{
    FileDialogUnit& dialog = *units.通用对话框3;
    // The chosen name itself is never written: the question about the derived
    // files takes the place of the dialog's own.
    const QScopedValueRollback noQuestion(dialog.confirmOverwrite, false);
    while (dialog.open(units.窗口)) {
        if (exportStates(units, dialog.fileName, exportFormatFor(dialog.fileName, dialog.selectedFilter)) ==
            ExportResult::Done)
            return;
    }
}
