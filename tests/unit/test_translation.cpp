// The language of the window: which locales ask for English, the English texts
// with the translation installed, and the Chinese ones whenever the file is
// missing or damaged; the Chinese translation touches the command line only.

#include "capture/capture.h"
#include "capture/export.h"
#include "platform/process.h"
#include "platform/translation.h"
#include "support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kBuiltTranslation = englishTranslationFile(QStringLiteral(TAVRINEL_BUILD_DIR));

TEST(Translation, LanguageFollowsTheFirstLanguageTheProgramSpeaks)
{
    const struct {
        QStringList languages;
        bool english;
    } cases[] = {
        {{"en", "en-Latn-US", "en-US"}, true},
        {{"en-GB", "en-Latn-GB"}, true},
        {{"en_US"}, true},
        {{"zh-CN", "zh-Hans-CN", "zh"}, false},
        {{"zh-TW"}, false},
        {{"C"}, false},
        {{"POSIX"}, false},
        {{"de-DE", "de-Latn-DE", "de"}, false},
        {{"fr", "fr-FR", "en", "en-US"}, true}, // English as the user's second choice
        {{"zh-CN", "zh", "en"}, false},
        {{"C", "en"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(prefersEnglish(c.languages), c.english);
    }
}

struct Installed {
    std::unique_ptr<QTranslator> translator;
    explicit Installed(const QString& file) : translator(installTranslationFile(file)) {}
};

TEST(Translation, TheEnglishTranslationReachesCaptionsDialogsAndMessages)
{
    const Installed english(kBuiltTranslation);
    ASSERT_NE(english.translator, nullptr) << "no translation at " << kBuiltTranslation.toStdString();
    auto program = startProgram(false);
    Units& u = program->units();
    EXPECT_EQ(u.按钮2->caption(), "Save");
    EXPECT_EQ(u.按钮3->caption(), "Generate");
    EXPECT_EQ(u.按钮1->caption(), "Font");
    EXPECT_EQ(u.透明标签7->caption(), "Button width:");
    EXPECT_EQ(u.分组框2->title(), "Picture settings");
    EXPECT_EQ(u.选择框1->text(), "Export");
    EXPECT_EQ(u.编辑框1->content(), u.按钮_示例->caption());
    EXPECT_EQ(u.通用对话框1->title, "Open a style file (.she)");
    EXPECT_TRUE(u.通用对话框3->filter.startsWith("Pictures (*.jpg)|*.jpg|"));
    EXPECT_EQ(u.文件框1->accessibleName(), "Style list");
    EXPECT_EQ(u.图片框3按下->accessibleName(), "Pressed picture");
    EXPECT_EQ(runtimeErrorText(7, "x"), "Runtime error!\r\n\r\nError code: 7\r\n\r\nError message: x\r\n");

    std::vector<ExportMessage> shown;
    setExportMessageBox([&](QWidget*, const ExportMessage& message) {
        shown.push_back(message);
        return QMessageBox::Ok;
    });
    for (CheckBox* check : {u.选择框1, u.选择框2, u.选择框3, u.选择框4})
        check->setChecked(false);
    exportStates(u, program->path("out.bmp"));
    setExportMessageBox({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Save pictures");
    EXPECT_EQ(shown[0].text, "No picture is ticked for export; nothing was saved.");
}

TEST(Translation, TheChineseTranslationReachesTheCommandLineAndLeavesTheWindowAsWritten)
{
    const Installed chinese(chineseTranslationFile(QStringLiteral(TAVRINEL_BUILD_DIR)));
    ASSERT_NE(chinese.translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("cli", "what to do"), "要执行的命令");
    EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", "Options:"), "选项：");
    auto program = startProgram(false);
    EXPECT_EQ(program->units().按钮2->caption(), "保存图片");
    EXPECT_EQ(program->units().透明标签7->caption(), "请设置按钮宽度：");
}

TEST(Translation, TheEnglishWindowExportsWithTheEnglishSuffixes)
{
    const struct {
        const char* what;
        QString translation;
        QStringList names;
    } cases[] = {
        {"English", kBuiltTranslation, {"b_disabled.bmp", "b_hot.bmp", "b_normal.bmp", "b_pressed.bmp"}},
        {"Chinese",
         chineseTranslationFile(QStringLiteral(TAVRINEL_BUILD_DIR)),
         {"b_正常.bmp", "b_点燃.bmp", "b_按下.bmp", "b_禁止.bmp"}},
        {"none", {}, {"b_正常.bmp", "b_点燃.bmp", "b_按下.bmp", "b_禁止.bmp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Installed language(c.translation);
        ASSERT_EQ(language.translator == nullptr, c.translation.isEmpty());
        auto program = startProgram();
        takeStatePictures(program->units());
        ASSERT_TRUE(QDir().mkpath(program->path("out")));
        setExportMessageBox([](QWidget*, const ExportMessage&) { return QMessageBox::Ok; });
        exportStates(program->units(), program->path("out/b.bmp"));
        setExportMessageBox({});
        QStringList names = QDir(program->path("out")).entryList(QDir::Files);
        QStringList expected = c.names;
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

TEST(Translation, AMissingOrDamagedFileLeavesTheChineseTexts)
{
    QFile built(kBuiltTranslation);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray good = built.readAll();
    ASSERT_GT(good.size(), 64);
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"empty", {}},
        {"not a translation", QByteArray("this is not a translation file\n").repeated(20)},
        {"cut short", good.left(good.size() / 2)},
        {"cut after the header", good.left(20)},
    };
    QTemporaryDir folder;
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        const QString file = folder.filePath(QString::fromUtf8(c.what) + ".qm");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        const Installed none(file);
        EXPECT_EQ(none.translator, nullptr);
        auto program = startProgram(false);
        EXPECT_EQ(program->units().按钮2->caption(), "保存图片");
        EXPECT_EQ(program->units().按钮_恢复默认->caption(), "恢复默认");
    }
    const Installed missing(folder.filePath("none.qm"));
    EXPECT_EQ(missing.translator, nullptr);
    EXPECT_EQ(runtimeErrorText(0, {}), "运行时出错!\r\n\r\n");
}

} // namespace
