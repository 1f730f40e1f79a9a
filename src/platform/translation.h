#pragma once
// The language of the program's texts. They are written in Chinese; the English
// translation is translations/tavrinel_en.qm of the program folder, or of the
// data folder of an installation laid out by the FHS.

#include <QString>
#include <QStringList>

// True when the user's languages (most wanted first, as QLocale::uiLanguages()
// gives them) ask for English before Chinese. The C locale speaks Chinese, as
// does every language the program has no translation for.
bool prefersEnglish(const QStringList& uiLanguages);

// The English translation file of a program or data folder.
QString englishTranslationFile(const QString& folder);

class QTranslator;

// Installs a translation file in the running application; the translator
// belongs to the application. Nothing is installed, and nothing is said, when the
// file is missing or unreadable.
QTranslator* installTranslationFile(const QString& file);

// Installs the English translation in the running application when the user's
// locale asks for it. A missing or unreadable file leaves the Chinese texts,
// silently. Call before the first text is made.
void installTranslation();
