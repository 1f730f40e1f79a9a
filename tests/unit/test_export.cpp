// Export of the state pictures: the file names, what is written and what is
// reported, the replace question and the save dialog.

#include "capture/capture.h"
#include "capture/export.h"
#include "capture/export_names.h"
#include "style/engine_binding.h"
#include "support.h"
#include "ui/window_description.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

TEST(ExportNames, SuffixGoesBeforeTheExtensionOfTheFileName)
{
    const struct {
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"/out/btn.jpg", "/out/btn_正常.jpg"},
        {"/out/a.jpeg", "/out/a_正常.jpeg"},
        {"/out/btn", "/out/btn_正常"},
        {"/out.d/btn", "/out.d/btn_正常"},
        {"/out/.x", "/out/.x_正常"},
        {"/out/a.b.bmp", "/out/a.b_正常.bmp"},
        {"/图片/按钮.jpg", "/图片/按钮_正常.jpg"},
        {"/out/a.图片", "/out/a_正常.图片"},
        {"/out/图.ab", "/out/图_正常.ab"},
        {"btn.gif", "btn_正常.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(stateFileName(QString::fromUtf8(c.chosen), QStringLiteral("_正常")), QString::fromUtf8(c.expected));
    }
}

// Stands in for the message boxes: records them and answers from a queue.
struct Boxes {
    std::vector<ExportMessage> shown;
    std::vector<QMessageBox::StandardButton> answers;
    Boxes()
    {
        setExportMessageBox([this](QWidget*, const ExportMessage& message) {
            shown.push_back(message);
            if (answers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~Boxes() { setExportMessageBox({}); }
    bool onlySuccess(const QString& folder) const
    {
        return shown.size() == 1 && shown[0].title == QString::fromUtf8(kExportSuccessTitle) &&
               shown[0].text == exportSuccessText(folder);
    }
};

const char* const kSuffixes[] = {"_正常", "_点燃", "_按下", "_禁止"};

QByteArray bitmap(QColor colour)
{
    QImage image(13, 7, QImage::Format_RGB888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = startProgram();
        out = program->path(QStringLiteral("out"));
        QDir().mkdir(out);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
        for (int i = 0; i < 4; ++i) {
            pictures[i] = bitmap(colours[i]);
            box(i)->setPicture(pictures[i]);
        }
    }
    PicBox* box(int state)
    {
        PicBox* boxes[] = {units().图片框1正常, units().图片框2点燃, units().图片框3按下, units().图片框4禁止};
        return boxes[state];
    }
    CheckBox* tick(int state)
    {
        CheckBox* ticks[] = {units().选择框1, units().选择框2, units().选择框3, units().选择框4};
        return ticks[state];
    }
    Units& units() { return program->units(); }
    QString chosen() const { return out + QStringLiteral("/btn.jpg"); }
    QString stateFile(int state) const
    {
        return out + QStringLiteral("/btn%1.jpg").arg(QString::fromUtf8(kSuffixes[state]));
    }
    QStringList filesInOut() const { return QDir(out).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    std::unique_ptr<ProgramFixture> program;
    QString out;
    QByteArray pictures[4];
    Boxes boxes;
};

TEST_F(Export, WritesEachTickedStateByteForByte)
{
    tick(2)->setChecked(false);
    EXPECT_EQ(exportStates(units(), chosen()), ExportResult::Done);
    EXPECT_EQ(contents(stateFile(0)), pictures[0]);
    EXPECT_EQ(contents(stateFile(1)), pictures[1]);
    EXPECT_EQ(contents(stateFile(3)), pictures[3]);
    EXPECT_TRUE(pictures[0].startsWith("BM"));
    // Neither the unticked state nor the chosen name itself is written.
    EXPECT_EQ(filesInOut().size(), 3) << filesInOut().join(' ').toStdString();
    ASSERT_TRUE(boxes.onlySuccess(out));
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.shown[0].buttons, QMessageBox::Ok);
}

TEST_F(Export, NothingTickedWritesNothingAndSaysSo)
{
    for (int i = 0; i < 4; ++i)
        tick(i)->setChecked(false);
    exportStates(units(), chosen());
    EXPECT_TRUE(filesInOut().isEmpty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(boxes.onlySuccess(out));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("没有勾选")));
}

TEST_F(Export, StatesWithoutAPictureAreReportedNotWrittenEmpty)
{
    box(1)->setPicture({});
    box(3)->setPicture({});
    exportStates(units(), chosen());
    EXPECT_EQ(contents(stateFile(0)), pictures[0]);
    EXPECT_EQ(contents(stateFile(2)), pictures[2]);
    EXPECT_FALSE(QFile::exists(stateFile(1)));
    EXPECT_FALSE(QFile::exists(stateFile(3)));
    ASSERT_EQ(boxes.shown.size(), 1u);
    const ExportMessage& warning = boxes.shown[0];
    EXPECT_EQ(warning.icon, QMessageBox::Warning);
    EXPECT_TRUE(warning.text.contains(stateFile(1)));
    EXPECT_TRUE(warning.text.contains(stateFile(3)));
    EXPECT_FALSE(warning.text.contains(stateFile(0)));
    EXPECT_TRUE(warning.text.contains(QStringLiteral("请先生成图片")));
}

TEST_F(Export, AButtonThatCannotBePicturedAtItsSizeIsGivenAsTheReason)
{
    const struct {
        const char* width;
        const char* height;
        const char* reason;
    } cases[] = {
        {"abc", "35", "按钮的大小是 0 × 35，所以没有图片"},
        {"0", "35", "按钮的大小是 0 × 35，所以没有图片"},
        {"", "35", "按钮的大小是 0 × 35，所以没有图片"},
        {"130", "0", "按钮的大小是 130 × 0，所以没有图片"},
        {"99999", "99999", "按钮的大小是 32627 × 32627，太大了，所以没有图片"},
        {"130", "35", "还没有这个状态的图片，请先生成图片"}, // sized again after the capture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        units().编辑框宽度->setContent(QString::fromUtf8(c.width));
        units().编辑框高度->setContent(QString::fromUtf8(c.height));
        if (QByteArray(c.reason).startsWith("按钮"))
            takeStatePictures(units());
        ASSERT_TRUE(box(0)->picture().isEmpty());
        boxes.shown.clear();
        exportStates(units(), chosen());
        EXPECT_TRUE(filesInOut().isEmpty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.count(QString::fromUtf8(c.reason)), 4) << boxes.shown[0].text.toStdString();
    }
}

TEST_F(Export, UnwritableFilesAreReportedAndTheOthersStillWritten)
{
    // A folder where the pressed state's file must go.
    QDir(out).mkdir(QStringLiteral("btn_按下.jpg"));
    exportStates(units(), chosen());
    EXPECT_EQ(contents(stateFile(0)), pictures[0]);
    EXPECT_EQ(contents(stateFile(3)), pictures[3]);
    EXPECT_TRUE(QFileInfo(stateFile(2)).isDir());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.shown[0].text.contains(stateFile(2) + QStringLiteral("：已有同名的文件夹")));
    EXPECT_FALSE(boxes.shown[0].text.contains(stateFile(1)));

    // A folder that is gone by the time the files are written.
    boxes.shown.clear();
    exportStates(units(), out + QStringLiteral("/gone/btn.jpg"));
    EXPECT_FALSE(QDir(out + QStringLiteral("/gone")).exists());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.count(QStringLiteral("文件夹 %1/gone 不存在").arg(out)), 4);
}

// Keeps every user, root too, from writing into a folder: write bits off for a
// user, the immutable flag for root. Empty when this system allows neither.
struct LockedFolder {
    QString path;
    int fd = -1;
    explicit LockedFolder(const QString& folder)
    {
        if (geteuid() != 0) {
            if (QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner))
                path = folder;
            return;
        }
        fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            if (ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                path = folder;
        }
    }
    ~LockedFolder()
    {
        if (fd >= 0) {
            int flags = 0;
            if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        } else if (!path.isEmpty()) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
};

TEST_F(Export, AFolderThatTakesNoWritesLosesNothing)
{
    QFile old(stateFile(0));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    const LockedFolder locked(out);
    if (locked.path.isEmpty())
        GTEST_SKIP() << "this system cannot keep its user from writing into a folder";
    boxes.answers = {QMessageBox::Yes};
    exportStates(units(), chosen());
    EXPECT_EQ(contents(stateFile(0)), QByteArray("old picture"));
    EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("btn_正常.jpg")});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.shown[1].text.count(QStringLiteral("没有写入权限")), 4) << boxes.shown[1].text.toStdString();
}

TEST_F(Export, AFullDiskLeavesTheOldFileAndNoPiece)
{
    const SmallDisk disk(out + QStringLiteral("/small"));
    if (disk.path.isEmpty())
        GTEST_SKIP() << "this system lets the test mount no file system";
    const QString name = disk.path + QStringLiteral("/btn_正常.jpg");
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    box(0)->setPicture(QByteArray("BM") + QByteArray(200 * 1024, '\0'));
    for (int state = 1; state < 4; ++state)
        tick(state)->setChecked(false);
    boxes.answers = {QMessageBox::Yes};
    exportStates(units(), disk.path + QStringLiteral("/btn.jpg"));
    EXPECT_EQ(contents(name), QByteArray("old picture"));
    EXPECT_EQ(QDir(disk.path).entryList(QDir::Files), QStringList{QStringLiteral("btn_正常.jpg")});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes.shown[1].text.contains(name + QStringLiteral("：磁盘空间不足")))
        << boxes.shown[1].text.toStdString();
}

TEST_F(Export, ExistingFilesAreReplacedOnlyAfterOneQuestionNamingThem)
{
    for (int state : {1, 3}) {
        QFile old(stateFile(state));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The chosen name itself is never written, so it is not asked about.
    QFile(chosen()).open(QIODevice::WriteOnly);

    boxes.answers = {QMessageBox::No};
    EXPECT_EQ(exportStates(units(), chosen()), ExportResult::Declined);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const ExportMessage question = boxes.shown[0];
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_TRUE(question.text.contains(stateFile(1)));
    EXPECT_TRUE(question.text.contains(stateFile(3)));
    EXPECT_FALSE(question.text.contains(stateFile(0)));
    EXPECT_FALSE(question.text.contains(chosen() + QLatin1Char('\n')));
    EXPECT_EQ(contents(stateFile(1)), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(stateFile(0)));

    boxes.shown.clear();
    boxes.answers = {QMessageBox::Yes};
    EXPECT_EQ(exportStates(units(), chosen()), ExportResult::Done);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, QString::fromUtf8(kExportSuccessTitle));
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(contents(stateFile(state)), pictures[state]);
}

// Runs `act` on the first modal window of type T once it is up, passing over
// `before` while it lasts.
template <typename T> void whenModal(std::function<void(T*)> act, QWidget* before = nullptr)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, before = QPointer<QWidget>(before)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window && window != before) {
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start();
}

void typeAndAccept(QFileDialog* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(Export, SaveDialogAddsTheDefaultSuffixAndOffersTheLastName)
{
    QString offered;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->testOption(QFileDialog::DontUseNativeDialog), true);
        EXPECT_EQ(dialog->nameFilters().size(), 5);
        // The chosen name is never written: the dialog does not ask about it.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        typeAndAccept(dialog, out + QStringLiteral("/按钮"));
    });
    OnExport(units());
    for (int state = 0; state < 4; ++state)
        EXPECT_EQ(contents(out + QStringLiteral("/按钮%1.jpg").arg(QString::fromUtf8(kSuffixes[state]))),
                  pictures[state]);
    EXPECT_TRUE(boxes.onlySuccess(out));
    EXPECT_EQ(units().通用对话框3->fileName, out + QStringLiteral("/按钮.jpg"));

    // Next time the dialog starts from that name; cancelling it does nothing.
    boxes.shown.clear();
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    const QStringList before = filesInOut();
    OnExport(units());
    EXPECT_EQ(offered, out + QStringLiteral("/按钮.jpg"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(filesInOut(), before);
    EXPECT_EQ(units().通用对话框3->fileName, out + QStringLiteral("/按钮.jpg"));
}

TEST_F(Export, ThePngFilterWritesTheCapturedLooksWithTransparentCornersAndAPngSuffix)
{
    ASSERT_EQ(StyleAttachEx(shippedStyleFolder() + QStringLiteral("/Glossy Gel.she"), QString()), 0);
    takeStatePictures(units());
    tick(2)->setChecked(false);
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        ASSERT_EQ(dialog->nameFilters().value(kSavePngFilter), QStringLiteral("PNG 图片(*.png) (*.png)"));
        dialog->selectNameFilter(dialog->nameFilters().value(kSavePngFilter));
        emit dialog->filterSelected(dialog->selectedNameFilter());
        typeAndAccept(dialog, out + QStringLiteral("/按钮"));
    });
    OnExport(units());
    EXPECT_TRUE(boxes.onlySuccess(out));
    EXPECT_EQ(filesInOut().size(), 3);
    for (const int state : {0, 1, 3}) {
        const QString name = out + QStringLiteral("/按钮%1.png").arg(QString::fromUtf8(kSuffixes[state]));
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(contents(name).startsWith("\x89PNG"));
        const QImage image(name);
        EXPECT_EQ(image.size(), units().按钮_示例->size());
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(65, 17)), 255);
    }
}

// The name as typed says what the files hold: .png gives PNG bytes whatever
// filter is chosen, .jpg, .gif and .bmp the bitmap bytes; a name without an
// extension takes the chosen filter's extension, and its bytes with it.
TEST_F(Export, TheTypedNameDecidesTheBytesAndTheFilterAMissingExtension)
{
    takeStatePictures(units());
    enum Filter { Jpg, Gif, Bmp, AllFiles, Png };
    static_assert(Png == kSavePngFilter);
    const struct {
        Filter filter;
        const char* typed;
        const char* written; // the extension of the four files
        bool png;
    } cases[] = {
        {Jpg, "typed.png", ".png", true},   {Bmp, "typed.png", ".png", true},  {Png, "typed.png", ".png", true},
        {Jpg, "typed", ".jpg", false},      {Gif, "typed", ".gif", false},     {Bmp, "typed", ".bmp", false},
        {AllFiles, "typed", ".jpg", false}, {Png, "typed", ".png", true},      {Jpg, "typed.jpg", ".jpg", false},
        {Gif, "typed.gif", ".gif", false},  {Png, "typed.jpg", ".jpg", false}, {Png, "typed.gif", ".gif", false},
        {Png, "typed.bmp", ".bmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with filter " + std::to_string(int(c.filter)));
        for (const QString& name : filesInOut())
            QFile::remove(out + QLatin1Char('/') + name);
        // The filter is chosen in the dialog's list of types as a user does, by the arrow keys.
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            while (types->currentIndex() != c.filter)
                QTest::keyClick(types, types->currentIndex() < c.filter ? Qt::Key_Down : Qt::Key_Up);
            typeAndAccept(dialog, out + QLatin1Char('/') + QString::fromUtf8(c.typed));
        });
        OnExport(units());
        QStringList expected;
        for (const char* suffix : kSuffixes)
            expected << QStringLiteral("typed%1%2").arg(QString::fromUtf8(suffix), QString::fromUtf8(c.written));
        expected.sort();
        ASSERT_EQ(filesInOut(), expected);
        for (int state = 0; state < 4; ++state) {
            const QByteArray bytes =
                contents(out + QLatin1Char('/') + expected.filter(QString::fromUtf8(kSuffixes[state])).front());
            if (c.png)
                EXPECT_TRUE(bytes.startsWith("\x89PNG")) << state;
            else
                EXPECT_EQ(bytes, box(state)->picture()) << state;
        }
    }
}

TEST_F(Export, SaveDialogWantsAnExistingFolderAndRefusingToReplaceReturnsToIt)
{
    QFile(stateFile(0)).open(QIODevice::WriteOnly);
    QString warned;
    int dialogs = 0;
    std::function<void(QFileDialog*)> secondTime = [&](QFileDialog* dialog) {
        ++dialogs;
        // Back after the "no" to the replace question, with the name still offered.
        EXPECT_EQ(dialog->selectedFiles().value(0), chosen());
        dialog->reject();
    };
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        ++dialogs;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            warned = box->text();
            box->accept();
        });
        typeAndAccept(dialog, out + QStringLiteral("/gone/btn.jpg"));
        // Still in the dialog: now a name in a folder that exists.
        EXPECT_TRUE(dialog->isVisible());
        whenModal(secondTime, dialog);
        typeAndAccept(dialog, chosen());
    });
    boxes.answers = {QMessageBox::No};
    OnExport(units());
    EXPECT_TRUE(warned.contains(out + QStringLiteral("/gone")));
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(contents(stateFile(0)), QByteArray());
    EXPECT_EQ(filesInOut(), QStringList{QStringLiteral("btn_正常.jpg")});
}

TEST_F(Export, TheRealSuccessBoxShowsItsTextsOnTwoLines)
{
    setExportMessageBox({});
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    exportStates(units(), chosen());
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(title, QStringLiteral("保存成功！"));
    // The folder of the files, which is not the current one.
    ASSERT_NE(QDir(out), QDir::current());
    EXPECT_EQ(text, QStringLiteral("保存图片文件成功！  \n文件保存在“%1”    ").arg(out));
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

} // namespace
