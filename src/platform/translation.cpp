#include "platform/translation.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <algorithm>

namespace {
// The translators installed here, as long as they live.
QList<QPointer<QTranslator>>& installedTranslators()
{
    static QList<QPointer<QTranslator>> translators;
    return translators;
}
} // namespace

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
    installedTranslators().removeAll(nullptr);
    installedTranslators().append(translator);
    return translator;
}

bool windowSpeaksEnglish()
{
    return std::any_of(installedTranslators().cbegin(), installedTranslators().cend(),
                       [](const QPointer<QTranslator>& translator) {
                           return translator && translator->language().startsWith(QLatin1String("en"));
                       });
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
