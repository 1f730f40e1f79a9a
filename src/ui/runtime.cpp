#include "ui/runtime.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace {
constexpr int kSizeLimit = kCoordinateLimit;

int screenLogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Face names are limited to 31 bytes of the platform's double-byte encoding:
// one byte for ASCII, two for anything else.
int doubleByteLength(const QString& text)
{
    int length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : 2;
    return length;
}
} // namespace

namespace {
// A face may draw below its descent or above its ascent (the Ming faces at small
// sizes put underscores and descenders a row under the descent). A label sized by
// the metrics then loses that row of its last line: the rows its text needs
// beyond them, on either side.
int inkOverflow(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Rows 0..descent-1 lie under the baseline, -ascent..-1 above it.
    return std::max({0, -metrics.ascent() - ink.top(), ink.bottom() + 1 - metrics.descent()});
}

// Gives a label the room its text's ink needs, every time it is shown (its text
// may have changed). A label whose text can be selected, as a message box's is,
// lays it out in a document and clips to that: the room goes into the document's
// margin. Any other label draws past its contents where they are too small: the
// room goes into its margins.
void giveInkRoom(QLabel* label)
{
    const int room = inkOverflow(label->font(), label->text());
    if (auto* document = label->findChild<QTextDocument*>()) {
        // Laid out first: a new text makes the document anew, and the label sets
        // the frame's margins at each layout, but leaves its padding alone.
        label->sizeHint();
        QTextFrame* frame = document->rootFrame();
        QTextFrameFormat format = frame->frameFormat();
        if (format.padding() == room)
            return;
        format.setPadding(room);
        frame->setFrameFormat(format);
        // The label keeps its size hints until it is laid out anew.
        label->setIndent(label->indent());
        return;
    }
    static constexpr char kGiven[] = "tavrinelInkRoom";
    const int given = label->property(kGiven).toInt();
    if (given == room)
        return;
    label->setContentsMargins(label->contentsMargins() + QMargins(0, room - given, 0, room - given));
    label->setProperty(kGiven, room);
}

// Every message box of the program, Qt's own included (those of the file dialog),
// shows its texts whole: the labels get their room before the box takes its size.
class MessageBoxInk : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                for (QLabel* label : box->findChildren<QLabel*>())
                    giveInkRoom(label);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void initWindowRuntime()
{
    static QPointer<MessageBoxInk> ink;
    if (!ink) {
        ink = new MessageBoxInk(qApp);
        qApp->installEventFilter(ink);
    }

    // The layout's song face; Debian's Ming faces stand in where it is missing.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(songFont(12));
}

QFont songFont(int pixelHeight)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

int unitLeft(const QWidget* unit)
{
    return unit->x();
}
int unitTop(const QWidget* unit)
{
    return unit->y();
}
int unitWidth(const QWidget* unit)
{
    return unit->width();
}
int unitHeight(const QWidget* unit)
{
    return unit->height();
}

void setUnitLeft(QWidget* unit, int left)
{
    unit->move(std::clamp(left, -kCoordinateLimit, kCoordinateLimit), unit->y());
}
void setUnitTop(QWidget* unit, int top)
{
    unit->move(unit->x(), std::clamp(top, -kCoordinateLimit, kCoordinateLimit));
}
void setUnitWidth(QWidget* unit, int width)
{
    unit->resize(std::clamp(width, 0, kSizeLimit), unit->height());
}
void setUnitHeight(QWidget* unit, int height)
{
    unit->resize(unit->width(), std::clamp(height, 0, kSizeLimit));
}
bool unitDisabled(const QWidget* unit)
{
    return !unit->isEnabled();
}
void setUnitDisabled(QWidget* unit, bool disabled)
{
    unit->setEnabled(!disabled);
}
void setUnitFocus(QWidget* unit)
{
    unit->setFocus(Qt::OtherFocusReason);
}

QFont fontFromRecord(const FontRecord& record)
{
    const QString face =
        record.faceName.isEmpty() || doubleByteLength(record.faceName) > 31 ? QStringLiteral("宋体") : record.faceName;
    QFont font(face);
    const std::int64_t points = std::max<std::int32_t>(record.pointSize, 0);
    const int pixels = static_cast<int>(std::llround(double(points) * screenLogicalDpi() / 72.0));
    // Height 0 asks for the face's default size.
    font.setPixelSize(pixels > 0 ? std::min(pixels, 4096) : 12);
    font.setWeight(record.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);
    return font;
}

// ---- Button ----

namespace {
// The lines of one paragraph. A line breaks before the first character that
// would make it wider than the room, at the last blank before it when there is
// one; that character is found by measuring ever longer stretches, then
// halving, so that a line is measured a few times rather than once a character.
void wrapParagraph(QStringView paragraph, const QFontMetrics& metrics, int room, QStringList& lines)
{
    qsizetype start = 0;
    qsizetype carried = 0; // characters the line took over from the one before, never measured alone
    const auto wide = [&](qsizetype length) {
        return metrics.horizontalAdvance(paragraph.mid(start, length).toString()) > room;
    };
    for (;;) {
        // The first character is never measured alone: a line holds at least one.
        const qsizetype low = std::max<qsizetype>(2, carried + 1);
        const qsizetype high = paragraph.size() - start;
        qsizetype fits = low - 1; // a length known to need no break
        qsizetype over = low;     // then the shortest known too wide, once found
        for (qsizetype step = 1; over <= high && !wide(over); step *= 2) {
            fits = over;
            over = fits == high ? high + 1 : std::min(high, fits + step);
        }
        if (over > high) {
            lines << paragraph.mid(start).toString();
            return;
        }
        while (over - fits > 1) {
            const qsizetype middle = fits + (over - fits) / 2;
            (wide(middle) ? over : fits) = middle;
        }
        const QStringView line = paragraph.mid(start, over - 1);
        const QChar next = paragraph[start + over - 1];
        if (next == QLatin1Char(' ')) {
            lines << line.toString();
            start += over;
            carried = 0;
            continue;
        }
        const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
        if (blank > 0) {
            lines << line.left(blank).toString();
            start += blank + 1;
            carried = over - blank - 1;
        } else {
            lines << line.toString();
            start += over - 1;
            carried = 1;
        }
    }
}
} // namespace

QString wrapCaption(const QString& caption, const QFont& font, int width)
{
    // A button is drawn in several looks and scales in a row: the last wrap serves them all.
    thread_local struct {
        QString caption;
        QFont font;
        int width = -1;
        QString lines;
    } last;
    if (last.width == width && last.caption == caption && last.font == font)
        return last.lines;
    const QFontMetrics metrics(font);
    const int room = std::max(1, width - 6);
    QStringList lines;
    for (const QStringView paragraph : QStringView(caption).split(QLatin1Char('\n')))
        wrapParagraph(paragraph, metrics, room, lines);
    last = {caption, font, width, lines.join(QLatin1Char('\n'))};
    return last.lines;
}

Button::Button(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::setCaption(const QString& caption)
{
    caption_ = caption;
    rewrap();
}

void Button::setFontRecord(const FontRecord& record)
{
    setFont(fontFromRecord(record));
}

void Button::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    rewrap();
}

void Button::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        rewrap();
}

namespace {
// Hands the button's own key handling Enter and keypad Enter as Space.
template <typename Handle> void enterAsSpace(QKeyEvent* event, Handle handle)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        handle(event);
        return;
    }
    QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers() & ~Qt::KeypadModifier, QStringLiteral(" "),
                    event->isAutoRepeat());
    handle(&space);
    event->setAccepted(space.isAccepted());
}
} // namespace

void Button::keyPressEvent(QKeyEvent* event)
{
    enterAsSpace(event, [this](QKeyEvent* key) { QPushButton::keyPressEvent(key); });
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    enterAsSpace(event, [this](QKeyEvent* key) { QPushButton::keyReleaseEvent(key); });
}

void Button::rewrap()
{
    const QString shown = wrapCaption(caption_, font(), width());
    if (shown != text())
        setText(shown);
}

// ---- EditBox ----

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrame(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!writing_)
            emit contentChanged();
    });
}

void EditBox::setContent(const QString& content)
{
    writing_ = true;
    setText(content);
    writing_ = false;
    emit contentChanged();
}

void EditBox::setFontRecord(const FontRecord& record)
{
    setFont(fontFromRecord(record));
    const int needed = QFontMetrics(font()).height() + 2 * 2 + 2;
    if (height() < needed)
        setUnitHeight(this, needed);
}

// ---- SliderBar ----

SliderBar::SliderBar(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setSingleStep(1);
    setPageStep(5);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!writing_)
            emit positionChanged();
    });
}

void SliderBar::setPosition(int position)
{
    writing_ = true;
    setValue(std::clamp(position, minimum(), maximum()));
    writing_ = false;
}

// ---- FileBox ----

FileBox::FileBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    watcher_ = new QFileSystemWatcher(this);
    relist_ = new QTimer(this);
    relist_->setSingleShot(true);
    // Not restarted by later changes: a folder that never stops changing is
    // still listed a few times a second, not never and not at every change.
    relist_->setInterval(kFollowMilliseconds);
    lookAgain_ = new QTimer(this);
    lookAgain_->setInterval(1000);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!relist_->isActive())
            relist_->start();
    });
    connect(relist_, &QTimer::timeout, this, [this] {
        followFolder();
        listFolder();
    });
    connect(lookAgain_, &QTimer::timeout, this, [this] {
        if (QFileInfo(folder_).isDir()) {
            followFolder();
            listFolder();
        }
    });
}

template <typename Handle> void FileBox::reportSelection(Handle handle)
{
    const QString before = selectedFile();
    handle();
    // Only a selected name counts: the view also moves its current row without
    // selecting anything, as when it takes the focus.
    const QString after = selectedFile();
    if (!after.isEmpty() && after != before)
        emit selectionChanged();
}

void FileBox::keyPressEvent(QKeyEvent* event)
{
    reportSelection([&] { QListWidget::keyPressEvent(event); });
}

void FileBox::mousePressEvent(QMouseEvent* event)
{
    reportSelection([&] { QListWidget::mousePressEvent(event); });
}

void FileBox::mouseMoveEvent(QMouseEvent* event)
{
    reportSelection([&] { QListWidget::mouseMoveEvent(event); });
}

void FileBox::mouseReleaseEvent(QMouseEvent* event)
{
    reportSelection([&] { QListWidget::mouseReleaseEvent(event); });
}

void FileBox::setFolder(const QString& folder)
{
    folder_ = folder.isEmpty() ? QDir::currentPath() : folder;
    toldUnwatchable_ = false;
    followFolder();
    listFolder();
}

void FileBox::followFolder()
{
    const QStringList watched = watcher_->directories();
    if (!QFileInfo(folder_).isDir()) {
        // Removed (or never there): listed empty, and watched again once it is back.
        if (!watched.isEmpty())
            watcher_->removePaths(watched);
        lookAgain_->start();
        return;
    }
    lookAgain_->stop();
    if (watched == QStringList{folder_})
        return;
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    if (!watcher_->addPath(folder_) && !toldUnwatchable_) {
        toldUnwatchable_ = true;
        std::fprintf(stderr, "tavrinel: %s cannot be watched: the style list shows it as it was when listed\n",
                     qUtf8Printable(folder_));
    }
}

void FileBox::listFolder()
{
    const QString kept = selectedFile();
    const int scrolled = verticalScrollBar()->value();
    // Folders, hidden files (a leading dot) and special files are left out.
    QStringList names = QDir(folder_).entryList(
        QDir::Files | QDir::Readable | QDir::Writable | QDir::Executable | QDir::NoDotAndDotDot, QDir::NoSort);
    names.removeDuplicates();
    // The filter lets a link to a device through; only regular files can be styles.
    const QDir listed(folder_);
    names.removeIf([&listed](const QString& name) { return !QFileInfo(listed.filePath(name)).isFile(); });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });

    clear();
    const int lineHeight = QFontMetrics(font()).height() + 2;
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, this);
        item->setSizeHint(QSize(0, lineHeight));
        // A long name is cut short in the list; these carry it whole.
        item->setToolTip(name);
        item->setData(Qt::AccessibleDescriptionRole, name);
    }
    const qsizetype again = names.indexOf(kept);
    if (!kept.isEmpty() && again >= 0)
        setCurrentRow(int(again));
    else
        setCurrentRow(-1);
    verticalScrollBar()->setValue(scrolled);
}

// ---- FileWatch ----

FileWatch::FileWatch(QObject* parent) : QObject(parent)
{
    watcher_ = new QFileSystemWatcher(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kFollowMilliseconds);
    const auto noted = [this](bool itself) {
        written_ = written_ || itself;
        // Each change of a burst puts the telling off, up to a limit, so that a
        // file written in many pieces is read once, and whole.
        if (!settle_->isActive())
            burst_.start();
        if (burst_.elapsed() < qint64(4) * kFollowMilliseconds)
            settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [noted] { noted(true); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [noted] { noted(false); });
    connect(settle_, &QTimer::timeout, this, &FileWatch::settle);
}

void FileWatch::setPath(const QString& path)
{
    path_ = path;
    toldUnwatchable_ = false;
    settle_->stop();
    written_ = false;
    stamp_ = stampOf(path_);
    rewatch();
}

FileWatch::Stamp FileWatch::stampOf(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec, qint64(status.st_ino)};
}

void FileWatch::rewatch()
{
    // The path is watched afresh each time: after a save by rename the old watch
    // follows the old file, wherever it went.
    for (const QStringList& paths : {watcher_->files(), watcher_->directories()})
        if (!paths.isEmpty())
            watcher_->removePaths(paths);
    if (path_.isEmpty())
        return;
    const QFileInfo info(path_);
    // The folder tells of the file's coming back after it was removed or replaced.
    const bool folderWatched = info.absoluteDir().exists() && watcher_->addPath(info.absolutePath());
    const bool fileWatched = !info.exists() || watcher_->addPath(path_);
    if ((!folderWatched || !fileWatched) && !toldUnwatchable_) {
        toldUnwatchable_ = true;
        std::fprintf(stderr, "tavrinel: %s cannot be watched: changes to it are not followed\n", qUtf8Printable(path_));
    }
}

void FileWatch::settle()
{
    const Stamp now = stampOf(path_);
    const bool itself = std::exchange(written_, false);
    rewatch();
    // A change elsewhere in the folder leaves the file as it was.
    if (!itself && now == stamp_)
        return;
    stamp_ = now;
    emit changed();
}

QString FileBox::selectedFile() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// ---- PicBox ----

PicBox::PicBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicBox::setPicture(const QByteArray& bytes)
{
    picture_ = bytes;
    image_ = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    update();
}

void PicBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    if (!image_.isNull())
        painter.drawImage(rect(), image_);
}

// ---- CheckBox, GroupBox, Label ----

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent)
{
    setAlignment(Qt::AlignLeft);
    setFocusPolicy(Qt::NoFocus);
}

Label::Label(QWidget* parent, bool opaque) : QLabel(parent)
{
    setAutoFillBackground(opaque);
    setBackgroundRole(QPalette::Window);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    setToolTip(QString());
}

void Label::setShortenedCaption(const QString& caption)
{
    const QString shown = fontMetrics().elidedText(caption, Qt::ElideMiddle, contentsRect().width());
    setText(shown);
    setToolTip(shown == caption ? QString() : caption);
}

// ---- common dialogs ----

QStringList qtFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "*.*" means every file here, with or without a dot.
        if (patterns.trimmed() == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return result;
}

namespace {
// Qt's own dialog takes a name in a folder that does not exist; this one keeps
// the user in the dialog until the folder is right.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        const QFileInfo info(chosen);
        if (!chosen.isEmpty() && !info.isDir() && !QFileInfo(info.absolutePath()).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 QCoreApplication::translate("window", "文件夹“%1”不存在。\n请检查路径是否正确。")
                                     .arg(QDir::toNativeSeparators(info.absolutePath())));
            // Back to the name, ready to be put right.
            if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setFocus(Qt::OtherFocusReason);
                name->selectAll();
            }
            return;
        }
        QFileDialog::accept();
    }
};
} // namespace

FileDialogUnit::FileDialogUnit(QObject* parent, Mode mode) : QObject(parent), mode(mode) {}

bool FileDialogUnit::open(QWidget* owner)
{
    FileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The descriptions already name their patterns, as the filter texts are written.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    const QStringList filters = qtFilters(filter);
    dialog.setNameFilters(filters);
    // The dialog names a filter without its patterns, as it shows it.
    const auto filterIndex = [&filters](const QString& shown) {
        for (int i = 0; i < filters.size(); ++i) {
            if (filters[i] == shown || filters[i].startsWith(shown + QStringLiteral(" (")))
                return i;
        }
        return 0;
    };
    if (!defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(defaultSuffix);
    if (!filterSuffixes.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
            dialog.setDefaultSuffix(filterSuffixes.value(filterIndex(chosen), defaultSuffix));
        });
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    selectedFilter = filterIndex(dialog.selectedNameFilter());
    return true;
}

FontDialogUnit::FontDialogUnit(QObject* parent) : QObject(parent) {}

bool FontDialogUnit::open(QWidget* owner)
{
    // Preset with what the properties hold; an empty face or a size of 0 leaves
    // the dialog's own choice.
    QFont initial = QApplication::font();
    if (!faceName.isEmpty())
        initial.setFamilies({faceName});
    if (pointSize > 0)
        initial.setPointSize(pointSize);
    else if (initial.pixelSize() > 0) // the dialog lists points: show the window's own size among them
        initial.setPointSize(int(std::lround(initial.pixelSize() * 72.0 / screenLogicalDpi())));
    initial.setWeight(bold ? QFont::Bold : QFont::Normal);
    initial.setItalic(italic);
    initial.setStrikeOut(strikeOut);
    initial.setUnderline(underline);
    // Qt's dialog offers strike-out and underline but has no colour chooser, so
    // the colour property keeps whatever it was given.
    QFontDialog dialog(initial, owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    const int dpi = screenLogicalDpi();
    bold = chosen.weight() >= QFont::Bold;
    italic = chosen.italic();
    strikeOut = chosen.strikeOut();
    underline = chosen.underline();
    faceName = chosen.family();
    // Through the pixel height, as the font is applied: points to pixels and back.
    const long height = chosen.pixelSize() > 0 ? chosen.pixelSize() : std::lround(chosen.pointSizeF() * dpi / 72.0);
    pointSize = int(std::lround(std::abs(double(height)) * 72.0 / dpi));
    return true;
}
