#include "platform/translation.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

bool prefersEnglish(const QStringList& uiLanguages)
{
    for (const QString& entry : uiLanguages) {
        const QString language = entry.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en"))
            return true;
        if (language == QLatin1String("zh") || language == QLatin1String("c") || language == QLatin1String("posix"))
            return false;
    }
    return false;
}

QString englishTranslationFile(const QString& folder)
{
    return folder + QStringLiteral("/translations/tavrinel_en.qm");
}

QString chineseTranslationFile(const QString& folder)
{
    return folder + QStringLiteral("/translations/tavrinel_zh_CN.qm");
}

QTranslator* installTranslationFile(const QString& file)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Owned by the application, so it stays installed for as long as texts are made.
    auto* translator = new QTranslator(app);
    // A file cut short after its header loads as an empty translation.
    if (!translator->load(file) || translator->isEmpty()) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void installTranslation()
{
    const auto fileIn =
        prefersEnglish(QLocale::system().uiLanguages()) ? englishTranslationFile : chineseTranslationFile;
    QString file = fileIn(programDirectory());
    if (const QString data = installedDataDirectory(); !QFileInfo::exists(file) && !data.isEmpty())
        file = fileIn(data);
    installTranslationFile(file);
}
