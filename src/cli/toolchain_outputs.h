#pragma once
// What a button's pictures bring along for the user's toolchain: pictures at
// several scales, a style sheet and demonstration page for sprites, and the
// nine-slice description beside each picture.

#include "cli/button_job.h"
#include "cli/css_sprites.h"
#include "cli/nine_slice.h"
#include "platform/whole_file.h"

#include <QString>
#include <vector>

class QCommandLineParser;
struct FileRecord;

// The style sheet and page a command writes for all its buttons.
struct SheetOptions {
    QString css;  // empty: no style sheet
    QString html; // empty: no page
    bool force = false;
};

// The scales of --scale, a comma-separated list; {1} when it is not given.
// Throws UsageError for a scale other than 1, 1.5, 2 or 3.
std::vector<qreal> readScales(const QCommandLineParser& parser);
// --css, --html and --nine-slice, among the button's options.
void addToolchainOptions(QCommandLineParser& parser);
// --qss and --godot-theme into the job; throws UsageError for an empty name.
void readEngineFileOptions(const QCommandLineParser& parser, ButtonJob& job);
// Throws UsageError for options that do not go together.
SheetOptions readSheetOptions(const QCommandLineParser& parser, const ButtonJob& job);

// One button at every scale, with the nine-slice files that go beside its pictures.
struct ButtonPlan {
    struct Scaled {
        ButtonJob job;
        std::vector<PlannedFile> files;
    };
    std::vector<Scaled> scaled;
    struct Slice {
        QString path;
        std::vector<ButtonLook> looks;
        std::vector<QString> pictures; // the picture of these looks at each scale
    };
    std::vector<Slice> slices;
};
ButtonPlan planButton(const ButtonJob& job);
// Throws UsageError unless every file of the plan can be written.
void checkButton(const ButtonPlan& plan);
// Writes the pictures and their nine-slice files; throws WorkError as writeButton does.
// With records, the record of each of the plan's outputs (in the order of
// outputsOf), a file kept by the job's gate too, as the manifest keeps it.
int writeButtonPlan(const ButtonPlan& plan, std::vector<FileRecord>* records = nullptr);

// The button as the style sheet sees it, its URLs relative to the sheet's folder.
SpriteButton spriteOf(const ButtonPlan& plan, const QString& sheetPath);
// Throws UsageError when the sheet or page cannot be written, or two buttons
// would share a class name.
void checkSheet(const SheetOptions& options, const std::vector<SpriteButton>& buttons, bool force);
// Writes the style sheet and the page; throws WorkError.
void writeSheet(const SheetOptions& options, const std::vector<DemoRow>& rows);

// The stretch margins of the looks, with the job's pad.
NineSlice slicedLooks(const ButtonJob& job, const std::vector<ButtonLook>& looks);

// One look's picture as Android's nine-patch, framed with its stretch margins
// and the caption's padding.
QImage ninePatchOf(const ButtonJob& job, ButtonLook look, const QImage& picture);

// One look as an SVG document.
QByteArray svgPicture(const ButtonJob& job, ButtonLook look);
// The command line's words for a failed write of the file at path.
QString writeFailure(const WriteResult& result, const QString& path);
// Throws UsageError unless a file can be written there: its folder exists and is
// writable, it is no folder and, without force, does not exist yet.
void checkWritable(const QString& path, bool force);
// Writes the bytes into the set, whole; throws WorkError naming the file.
void stageFile(WholeFileSet& files, const QString& path, const QByteArray& bytes);
// Gives the set its names; throws WorkError naming the file that could not take its name.
// With stamps, each file's size and time as it got its name.
void commitFiles(WholeFileSet& files, std::vector<FileStamp>* stamps = nullptr);
// Writes a file whole or not at all, replacing one only with force; throws WorkError naming it.
void writeWhole(const QString& path, const QByteArray& bytes, bool force = true);
// Makes every file written durable before the command says it is done; throws WorkError.
void syncOutputs();
