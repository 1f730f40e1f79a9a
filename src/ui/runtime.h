#pragma once
// The window runtime: Qt widgets that behave as the handlers expect of the units
// (clamped geometry, edit boxes that report every program write, sliders whose
// program writes stay silent, a file list with a folder property, picture boxes
// that keep the bytes they were given).

#include "platform/file_watch.h"
#include "ui/font_record.h"
#include "ui/unit_properties.h"

#include <QByteArray>
#include <QCheckBox>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

// Sets up the window's fonts and what every message box of the program needs;
// needs the QApplication.
void initWindowRuntime();

class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setFontRecord(const FontRecord& record);

signals:
    // Its size, caption or font changed: what a picture of it shows.
    void appearanceChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Enter and keypad Enter press a focused button as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void rewrap();
    QString caption_;
};

class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent);
    QString content() const { return text(); }
    // Replaces the text and reports contentChanged once before returning, even
    // when the text is the same.
    void setContent(const QString& content);
    // Grows a box lower than the font to fit it; never shrinks it.
    void setFontRecord(const FontRecord& record);

signals:
    void contentChanged();

private:
    bool writing_ = false;
};

class SliderBar : public QSlider {
    Q_OBJECT
public:
    explicit SliderBar(QWidget* parent);
    int position() const { return value(); }
    // Held within the range; raises no positionChanged.
    void setPosition(int position);

signals:
    // Every move made by the user: each step of a drag, key or click on the track.
    void positionChanged();

private:
    bool writing_ = false;
};

class FileBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileBox(QWidget* parent);
    QString folder() const { return folder_; }
    // Lists the folder anew; an empty text lists the current folder, which then
    // becomes the value. Keeps a selected name that is still listed; no event.
    // From then on the list follows the folder: names that come, go or change
    // are listed again within a fraction of a second, the same way.
    void setFolder(const QString& folder);
    QString selectedFile() const;

signals:
    // The user selected another name. Raised once the view has finished with the
    // key or mouse event, never from inside its selection model: a handler may
    // dispatch events (and so further selections) before it returns.
    void selectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename Handle> void reportSelection(Handle handle);
    void listFolder();
    void followFolder();
    QString folder_;
    QFileSystemWatcher* watcher_;
    QTimer* relist_;    // gathers a burst of changes into one listing
    QTimer* lookAgain_; // while the folder is gone: is it back?
    bool toldUnwatchable_ = false;
};

class PicBox : public QWidget {
    Q_OBJECT
public:
    explicit PicBox(QWidget* parent);
    QByteArray picture() const { return picture_; }
    // Keeps a copy of the image-file bytes and shows them stretched over the box;
    // an empty array removes the picture.
    void setPicture(const QByteArray& bytes);
    bool hasImage() const { return !image_.isNull(); }
    // Marks the picture as out of date: veiled and hatched, with the short text
    // over it where it fits. An empty text shows it as it is again.
    void setOutOfDate(const QString& mark);
    bool outOfDate() const { return !mark_.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintOutOfDate(QPainter& painter) const;
    QByteArray picture_;
    QImage image_;
    QString mark_;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent);
    bool checked() const { return isChecked(); }
    void setChecked(bool on) { QCheckBox::setChecked(on); }
};

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent);
};

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, bool opaque);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    // Shows a caption too long for the label shortened in the middle, so that its
    // beginning and its end both stay; the whole text is then the tooltip.
    void setShortenedCaption(const QString& caption);
};
