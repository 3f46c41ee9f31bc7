#pragma once
// The language the program speaks. English is built in; a language set beside it (strings.<code>.txt for the
// string table, ui.<code>.txt for the texts of menus and dialogs, both in resources/strings) gives the texts in
// another language, and English stands in for any id or text that a set lacks. The desktop's language chooses
// the set on first use (LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as QLocale::system().uiLanguages() orders them).
// Any thread.
#include <QString>
#include <QStringList>

class QTranslator;

namespace OCLanguage {

// The code of the set in use ("de"), "en" for English.
QString Current();
// Uses the first of languages ("de-DE", "fr", as uiLanguages() gives them) that has a set, English when none has;
// installs its string table and menu and dialog texts. Returns the code chosen.
QString Choose(const QStringList& languages);
// The codes that have a set, English first.
QStringList Available();
// A menu's or a dialog's English text in the language in use; the text as it stands when the set lacks it.
QString UiText(const QString& english);
// The string table's text in resources (built-in) for code: English for "en", the set's file otherwise.
QString StringTablePath(const QString& code);
QString UiTablePath(const QString& code);
// The string table's text of id as the language of code shows it (its set's text, else the English one), whatever
// language is in use; empty when neither table has it.
QString StringInLanguage(unsigned int id, const QString& code);

} // namespace OCLanguage

namespace OCLanguage {
// Qt's own texts (its file dialog, its standard buttons) in the language in use, from Qt's translations: the
// translator installed, owned by the application object; null when the language is English or Qt has no
// translation for it. Once the application object exists.
QTranslator* InstallQtTranslations();
} // namespace OCLanguage
