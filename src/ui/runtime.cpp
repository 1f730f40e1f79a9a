#include "ui/runtime.h"

#include "platform/caption_wrap.h"
#include "platform/song_font.h"
#include "platform/style_files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <utility>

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

    installSongFont();
}

// ---- Button ----

Button::Button(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::setCaption(const QString& caption)
{
    const bool changed = caption != caption_;
    caption_ = caption;
    rewrap();
    if (changed)
        emit appearanceChanged();
}

void Button::setFontRecord(const FontRecord& record)
{
    setFont(fontFromRecord(record));
}

void Button::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    rewrap();
    emit appearanceChanged();
}

void Button::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rewrap();
        emit appearanceChanged();
    }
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
    const QStringList names = styleFileNames(folder_);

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

void PicBox::setOutOfDate(const QString& mark)
{
    if (mark == mark_)
        return;
    mark_ = mark;
    update();
}

void PicBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    if (image_.isNull())
        return;
    painter.drawImage(rect(), image_);
    if (outOfDate())
        paintOutOfDate(painter);
}

void PicBox::paintOutOfDate(QPainter& painter) const
{
    // In the window's own colours, which every style gives readable text on.
    const QColor window = palette().color(QPalette::Window);
    QColor veil = window;
    veil.setAlpha(150);
    painter.fillRect(rect(), veil);
    QColor hatch = palette().color(QPalette::WindowText);
    hatch.setAlpha(90);
    painter.setPen(QPen(hatch, 1));
    for (int x = -height(); x < width(); x += 6)
        painter.drawLine(x, height(), x + height(), 0);
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(mark_) + 8, metrics.height() + 2);
    if (text.width() > width() || text.height() > height())
        return;
    const QRect plate(QPoint((width() - text.width()) / 2, (height() - text.height()) / 2), text);
    painter.fillRect(plate, window);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(plate, Qt::AlignCenter, mark_);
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
