#pragma once
// One button to draw and the files it goes to: the options of `render`, which
// `batch` takes as the defaults of its rows.

#include "platform/whole_file.h"
#include "render/button_icon.h"
#include "render/button_render.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QCommandLineParser;
class QStyle;

enum class ImageFormat { Bmp, Png, Svg, NinePatch };

// What is done with a caption that does not fit a button of a fixed size: a
// warning, a refusal, or a smaller caption (down to kLeastCaptionScale).
enum class CaptionFit { Warn, Error, Shrink };
inline constexpr qreal kLeastCaptionScale = 0.7;

// Decides for each file of a batch run with --update whether it is written:
// one that holds the bytes already is kept, with its time.
class FileGate {
public:
    enum class Verdict { Write, Keep };
    virtual ~FileGate() = default;
    // Throws WorkError to refuse the file.
    virtual Verdict judge(const QString& path, const QByteArray& bytes) const = 0;
};

inline constexpr int kDefaultIconSize = 16;
inline constexpr int kMaxIconSize = 1024;

struct ButtonJob {
    const QStyle* style = nullptr;
    QString text;
    QSize size;
    bool autoWidth = false; // the side sized to the caption, icon and the style's room (see sizeToCaption)
    bool autoHeight = false;
    CaptionFit fit = CaptionFit::Warn;
    qreal captionScale = 1; // what fitCaption chose
    int wrapWidth = 0;      // see ButtonPicture::wrapWidth; sizeToCaption sets it for an automatic height
    std::optional<QFont> wrapFace;
    QString icon; // the icon's file as named; empty: none
    std::shared_ptr<const ButtonIcon> iconImage;
    int iconSize = kDefaultIconSize;
    IconPosition iconPosition = IconPosition::Left;
    QString tableFolder; // where a batch table's icon cells start from
    QFont font;
    bool styleFace = false; // no font chosen: the caption takes the style's face where it names one
    std::vector<ButtonLook> looks;
    std::optional<ImageFormat> format; // nothing: from the output's extension
    std::optional<QColor> background;
    qreal scale = 1;
    std::vector<qreal> scales{1}; // a set of pictures at each (toolchain_outputs); scale is the first
    bool nineSlice = false;       // a nine-slice description beside each picture
    int nineSlicePad = 0;         // pixels added to each stretch margin
    QString qss;                  // a Qt style sheet for QPushButton from the pictures; empty: none
    QString godotTheme;           // a Godot theme from the pictures; empty: none
    bool sprite = false;
    bool textAsPaths = false; // an SVG's captions as the outlines of their glyphs
    bool englishSuffixes = false;
    QString output;
    bool force = false;
    const FileGate* gate = nullptr; // none: every file is written
};

// The options of a button, with their help texts.
void addButtonOptions(QCommandLineParser& parser);
// The job the options describe; throws UsageError for a bad value.
ButtonJob readButtonOptions(const QCommandLineParser& parser);

// Readers of single values, shared with the rows of a batch; each throws
// UsageError naming `what`.
int readLength(const QString& text, const QString& what);
QSize readSize(const QString& text, const QString& what);
// A length, or "auto" (nothing).
std::optional<int> readLengthOrAuto(const QString& text, const QString& what);
// The icon in a file, read whole; throws UsageError naming `what` for a file that
// is missing, no regular file, too large, or neither an SVG nor a PNG picture.
std::shared_ptr<const ButtonIcon> readIcon(const QString& path, const QString& what);
// The picture of one look of the job.
ButtonPicture pictureOf(const ButtonJob& job, ButtonLook look);
// Gives the sides marked auto the size the caption and icon need in every look
// of the job, the style's padding around them, and at least its least size.
void sizeToCaption(ButtonJob& job);
// The size the caption and icon need in the job's looks at its scale of caption.
QSize captionRoom(const ButtonJob& job);
// Judges a caption that does not fit the job's fixed size by job.fit: gives the
// warning to show (empty for none), chooses a smaller caption for Shrink, and
// throws WorkError for Error.
QString fitCaption(ButtonJob& job);
QFont readFont(const QString& description, const QString& what);

// The job's output with a row number before its extension: "button-7.bmp".
QString numberedOutput(const ButtonJob& job, qint64 row);

// The files the job writes, in the order of its looks (one for a sprite).
struct PlannedFile {
    QString path;
    std::vector<ButtonLook> looks;
};
std::vector<PlannedFile> planFiles(const ButtonJob& job);
// Throws UsageError unless every file can be written: its name's extension is one
// of a format the command writes and agrees with --format, its folder exists and,
// without force, it does not exist yet. Also refuses pictures too large to hold.
void checkTargets(const ButtonJob& job, const std::vector<PlannedFile>& files);
// The bytes of a file: its looks drawn and encoded. Throws WorkError naming it.
QByteArray fileBytes(const ButtonJob& job, const PlannedFile& file);
// Whether the job's gate lets the file be written; throws WorkError when it refuses.
bool gateAllows(const ButtonJob& job, const QString& path, const QByteArray& bytes);
