#pragma once
// The language of the program's texts. The window's are written in Chinese and
// the command line's in English; translations/tavrinel_en.qm turns the window
// English, translations/tavrinel_zh_CN.qm the command line Chinese. Both lie in
// the program folder, or in the data folder of an installation laid out by the FHS.

#include <QString>
#include <QStringList>

// True when the user's languages (most wanted first, as QLocale::uiLanguages()
// gives them) ask for English before Chinese. The C locale speaks Chinese, as
// does every language the program has no translation for.
bool prefersEnglish(const QStringList& uiLanguages);

// The English and the Chinese translation file of a program or data folder.
QString englishTranslationFile(const QString& folder);
QString chineseTranslationFile(const QString& folder);

class QTranslator;

// Installs a translation file in the running application; the translator
// belongs to the application. Nothing is installed, and nothing is said, when the
// file is missing or unreadable.
QTranslator* installTranslationFile(const QString& file);

// Whether the window speaks English: an English translation is installed. The
// exported files then take the English suffixes of the looks.
bool windowSpeaksEnglish();

// Installs the translation of the user's language in the running application:
// English when the locale asks for it, Chinese otherwise. A missing or
// unreadable file leaves the texts as written, silently. Call before the first
// text is made.
void installTranslation();
