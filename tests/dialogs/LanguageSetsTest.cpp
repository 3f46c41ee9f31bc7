// The languages the program ships: each set holds every text of the English one with the same format
// specifiers, the program's strings, menus and dialogs come out in the chosen language, a language without a set
// falls back to English, and Qt's own texts follow.
#include "platform/common/OCLanguage.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "support/TestData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Each code is used both as the language to choose and as the middle part of the names
// strings.<code>.txt and ui.<code>.txt. English is left out because the sets are measured against
// it.
const QStringList kShippedLanguages{QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")};

// Reads from the source tree, not from the resources built into the program. A file that cannot be
// opened gives the same empty string as an empty one, so callers need a check of their own that
// something was read.
QString ResourceFile(const QString& relative)
{
    QFile file(SourceRootPath() + QStringLiteral("/resources/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "<key><TAB><text>" lines of a table, escapes kept as written.
QHash<QString, QString> TableLines(const QString& text)
{
    QHash<QString, QString> table;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // A file with CRLF line ends would otherwise leave a carriage return at the end of each
        // text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only the first tab divides the line, so a later one stays in the text. A position of -1
        // (no tab) or 0 (no key) drops the line, as does a leading '#'. A key that comes twice
        // keeps its last text.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (!line.startsWith(QLatin1Char('#')) && tab > 0)
            table.insert(line.left(tab), line.mid(tab + 1));
    }
    return table;
}

// The format specifiers of a text: printf's in their order (a translation cannot move them), then Qt's numbered
// ones and the version macros in any order.
QStringList Specifiers(const QString& text)
{
    // The alternatives are tried from left to right: a macro such as %=Name%, a numbered %1, a
    // literal %%, then the printf forms. The pattern is static so that it is built only once.
    static const QRegularExpression spec(QStringLiteral(
        "%=[A-Za-z]+%|%[0-9]+|%%|%[-+#0]*[0-9]*(?:\\.[0-9]+)?(?:ll|l|h)?[diuxXfFgGeEcsprUh]"));
    QStringList printf, named;
    for (const QRegularExpressionMatch& match : spec.globalMatch(text)) {
        const QString found = match.captured();
        // The doubled percent has to be matched before it is skipped. Were it not in the pattern,
        // the second percent of "%%d" would start a false "%d".
        if (found == QLatin1String("%%"))
            continue;
        // toInt gives 0 for what is not a number, so "%d" goes to the printf list, while "%1"
        // gives 1 and goes to the named one.
        const bool isNamed = found.startsWith(QLatin1String("%=")) || found.mid(1).toInt() > 0;
        (isNamed ? named : printf).append(found);
    }
    // Sorting one list only is what makes the comparison strict for printf and free for the rest:
    // "%2 ... %1" and "%1 ... %2" both end as %1, %2, but "%s %d" and "%d %s" stay different.
    named.sort();
    return printf + named;
}

// The backslash must be replaced first. Done later, it would double the backslashes that the other
// replacements put in, and a line break would come out as two backslashes and an n.
QString Escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// Tells texts that need a translation from those made up of digits, dots or signs alone, which the
// sets need not hold.
bool HasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Every text of the menus and dialog templates that a person reads, as the sets hold them (escaped).
QStringList MenuAndDialogTexts()
{
    QStringList texts;
    const QString resources = SourceRootPath() + QStringLiteral("/resources/");
    for (const QFileInfo& menu : QDir(resources + QStringLiteral("menus")).entryInfoList({QStringLiteral("*.menu")})) {
        for (const QString& line : ResourceFile(QStringLiteral("menus/") + menu.fileName()).split(QLatin1Char('\n'))) {
            // Trimming removes the indentation and a carriage return before the fields are
            // counted. A "menu" line carries its text in the second of two fields, an "item" line
            // in the third of three; a line of another shape adds nothing. These texts are taken
            // as written, with no call to Escaped.
            const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
            if (fields.front() == QLatin1String("menu") && fields.size() == 2)
                texts.append(fields[1]);
            else if (fields.front() == QLatin1String("item") && fields.size() == 3)
                texts.append(fields[2]);
        }
    }
    for (const QFileInfo& ui : QDir(resources + QStringLiteral("dialogs")).entryInfoList({QStringLiteral("*.ui")})) {
        QXmlStreamReader xml(ResourceFile(QStringLiteral("dialogs/") + ui.fileName()));
        while (!xml.atEnd()) {
            // readElementText also moves the reader past the closing tag. XML holds real line
            // breaks and tabs, so the text is escaped here to match the form of the keys in the
            // sets.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("string"))
                texts.append(Escaped(xml.readElementText()));
        }
        // Broken XML ends the loop early, which would quietly shorten the list of texts; this
        // makes it a failure instead.
        EXPECT_FALSE(xml.hasError()) << ui.fileName().toStdString();
    }
    texts.removeIf([](const QString& text) { return !HasLetter(text); });
    // A text such as a button's caption can stand in many dialogs; one entry is enough, as the
    // sets are keyed by the text itself.
    texts.removeDuplicates();
    return texts;
}

// Everything a dialog shows in writing.
QStringList ShownTexts(const QDialog& window)
{
    // The search for children goes through all levels below the window. Empty and repeated texts
    // are left in, since the caller only looks each one up in a set.
    QStringList shown{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        shown << widget->toolTip() << widget->accessibleName();
    for (const QLabel* label : window.findChildren<QLabel*>())
        shown << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        shown << button->text();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        shown << group->title();
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
    for (const QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        for (int i = 0; i < tree->headerItem()->columnCount(); ++i)
            shown << tree->headerItem()->text(i);
    return shown;
}

class LanguageSets : public ::testing::Test {
protected:
    // The chosen language is shared by the whole process, so a test that left German in force
    // would change what later tests read. TearDown runs even when an ASSERT has ended the test
    // early.
    void TearDown() override { OCLanguage::Choose({QStringLiteral("en")}); }
};

TEST_F(LanguageSets, EveryStringIdOfTheEnglishTableIsInEachSetWithTheSameFormatSpecifiers)
{
    const QHash<QString, QString> english = TableLines(ResourceFile(QStringLiteral("strings/strings.txt")));
    // Guards against an unreadable English table: with no entries the loops below would have
    // nothing to compare against the sets and could pass without checking a translation.
    ASSERT_GT(english.size(), 1000);
    for (const QString& code : kShippedLanguages) {
        SCOPED_TRACE(code.toStdString());
        const QHash<QString, QString> set = TableLines(ResourceFile(QStringLiteral("strings/strings.%1.txt").arg(code)));
        for (auto it = english.constBegin(); it != english.constEnd(); ++it) {
            // A missing id and an id with an empty text both give an empty string, so both count
            // as missing. The checks are EXPECTs, so one run lists every gap; the specifiers are
            // compared only when there is a text, which avoids a second failure for the same gap.
            const QString translated = set.value(it.key());
            EXPECT_FALSE(translated.isEmpty()) << "string " << it.key().toStdString() << " is missing";
            if (!translated.isEmpty())
                EXPECT_EQ(Specifiers(translated), Specifiers(*it)) << "string " << it.key().toStdString();
        }
        // The opposite direction: an id left in a set after its removal from the English table is
        // reported too.
        for (auto it = set.constBegin(); it != set.constEnd(); ++it)
            EXPECT_TRUE(english.contains(it.key())) << "string " << it.key().toStdString() << " is not in English";
    }
}

TEST_F(LanguageSets, EveryMenuAndDialogTextIsInEachSetWithTheSameFormatSpecifiers)
{
    const QStringList texts = MenuAndDialogTexts();
    // Shows that the menu files were found and parsed before their texts are looked up.
    ASSERT_TRUE(texts.contains(QStringLiteral("&File")));
    for (const QString& code : kShippedLanguages) {
        SCOPED_TRACE(code.toStdString());
        // Unlike the string tables, which are keyed by id, these are keyed by the English text, so
        // a changed English wording needs its key changed in each set.
        const QHash<QString, QString> set = TableLines(ResourceFile(QStringLiteral("strings/ui.%1.txt").arg(code)));
        for (const QString& text : texts) {
            const QString translated = set.value(text);
            EXPECT_FALSE(translated.isEmpty()) << "\"" << text.toStdString() << "\" is missing";
            if (!translated.isEmpty())
                EXPECT_EQ(Specifiers(translated), Specifiers(text)) << text.toStdString();
        }
    }
}

TEST(LanguageSpecifiers, PrintfOrderCountsAndNumberedOnesMayMove)
{
    // The printf ones come first in their order, %d and %s; %% is dropped; then the named ones are
    // sorted, with %1 before %=ProductName% because '1' sorts before '='.
    EXPECT_EQ(Specifiers(QStringLiteral("%d of %s, %1 and %=ProductName% at 50%% done")),
              (QStringList{"%d", "%s", "%1", "%=ProductName%"}));
    EXPECT_EQ(Specifiers(QStringLiteral("%2 vor %1")), Specifiers(QStringLiteral("%1 before %2")));
    EXPECT_NE(Specifiers(QStringLiteral("%s: %d")), Specifiers(QStringLiteral("%d: %s")));
    // In "100% wide" a space follows the percent sign, which no alternative of the pattern
    // accepts, so only %.2f is found.
    EXPECT_EQ(Specifiers(QStringLiteral("%.2f mm, 100% wide")), QStringList{"%.2f"});
}

TEST_F(LanguageSets, TheDesktopLanguageChoosesTheSetAndAnUnknownOneFallsBackToEnglish)
{
    struct Case {
        QStringList languages;
        const char* chosen;
        const char* fileMenu;
    };
    // The rows cover a region or encoding tail that is ignored, the first usable language winning,
    // an unknown one being passed over for the next, and an empty list. With "en-US" before
    // "de-DE" the search stops at English although a German set exists.
    const Case cases[] = {
        {{"de-DE"}, "de", "&Datei"},
        {{"de_AT.UTF-8"}, "de", "&Datei"},
        {{"fr-FR", "en-US"}, "fr", "&Fichier"},
        {{"es"}, "es", "&Archivo"},
        {{"xx-YY", "de"}, "de", "&Datei"},
        {{"en-US", "de-DE"}, "en", "&File"},
        {{"xx-YY"}, "en", "&File"},
        {{}, "en", "&File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.join(QLatin1Char(',')).toStdString());
        // The count runs on through the whole process, so it is compared with its value just
        // before the choice and not with zero.
        const long failures = OCAssertFailureCount();
        EXPECT_EQ(OCLanguage::Choose(c.languages), QString::fromLatin1(c.chosen));
        // A set with a malformed line or a repeated id is a failed check while it loads.
        EXPECT_EQ(OCAssertFailureCount(), failures);
        EXPECT_EQ(OCLanguage::Current(), QString::fromLatin1(c.chosen));
        CMenu bar;
        // The menu is loaded anew after each choice, and its first entry shows whether the texts
        // really come from the chosen set.
        ASSERT_TRUE(bar.LoadMenu(1));
        ASSERT_FALSE(bar.GetQMenu()->actions().isEmpty());
        EXPECT_EQ(bar.GetQMenu()->actions().front()->text(), QString::fromUtf8(c.fileMenu));
    }
}

// The keys a menu's items mark, with the items that mark each one more than once.
void ExpectUniqueMenuKeys(const QMenu& menu)
{
    // A key has to be unique only within one menu, so each call has a map of its own and the
    // recursion into a submenu starts with an empty one.
    QHash<QChar, QString> owners;
    for (const QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu())
            ExpectUniqueMenuKeys(*sub);
        // "&&" shows a plain ampersand and marks no key. In "Cut && &Paste" it is removed first,
        // so that the key found is P and not the second ampersand. The replacement works on a copy
        // of the text; the action keeps its own.
        const QString text = action->text().replace(QLatin1String("&&"), QString());
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        // Keys are compared in lower case, so "&Save" and "&send" clash. After a clash the later
        // item becomes the owner, and a third one is reported against it.
        const QChar key = text[amp + 1].toLower();
        EXPECT_FALSE(owners.contains(key)) << "\"" << action->text().toStdString() << "\" and \""
                                           << owners.value(key).toStdString() << "\" share a key in "
                                           << menu.title().toStdString();
        owners.insert(key, action->text());
    }
}

TEST_F(LanguageSets, EachTranslatedMenuGivesItsItemsKeysOfTheirOwn)
{
    // The list comes from the resources built into the program, where LoadMenu's ids are the file
    // names: "1.menu" is menu 1. An empty list would let the test pass with nothing checked, hence
    // the assertion that follows.
    const QStringList resources = QDir(QStringLiteral(":/mivora/menus")).entryList({QStringLiteral("*.menu")});
    ASSERT_FALSE(resources.isEmpty());
    for (const QString& code : kShippedLanguages) {
        SCOPED_TRACE(code.toStdString());
        OCLanguage::Choose({code});
        for (const QString& file : resources) {
            SCOPED_TRACE(file.toStdString());
            CMenu menu;
            ASSERT_TRUE(menu.LoadMenu(QFileInfo(file).completeBaseName().toUInt()));
            ExpectUniqueMenuKeys(*menu.GetQMenu());
        }
    }
}

TEST_F(LanguageSets, UnderGermanTheStringTableIsGermanAndAnIdTheSetLacksStaysEnglish)
{
    OCLanguage::Choose({QStringLiteral("de-DE")});
    // "Move Spread", as the German set has it.
    const QString german = TableLines(ResourceFile(QStringLiteral("strings/strings.de.txt"))).value(QStringLiteral("5"));
    // The expected text is read from the set's own file, so a better translation needs no change
    // here. The comparison with "Move Spread" further down makes sure that it is not simply the
    // English text again.
    ASSERT_FALSE(german.isEmpty());
    EXPECT_EQ(OCResString(5), german);
    EXPECT_NE(OCResString(5), QStringLiteral("Move Spread"));
    EXPECT_EQ(OCLanguage::UiText(QStringLiteral("&File")), QStringLiteral("&Datei"));
    // A text that no set holds comes back unchanged, so callers can pass any text without asking
    // first.
    EXPECT_EQ(OCLanguage::UiText(QStringLiteral("No such text anywhere")), QStringLiteral("No such text anywhere"));
    OCLanguage::Choose({QStringLiteral("en")});
    // The same id is asked for again after the switch, which would show a German text kept from
    // the earlier call.
    EXPECT_EQ(OCResString(5), QStringLiteral("Move Spread"));
}

// The words texts name things by come in the language in use: "Ihres Projekt", not "Ihres project".
TEST_F(LanguageSets, TheWordsThatNameThingsAreTranslatedWithTheirTexts)
{
    struct Case {
        const char* code;
        const char* word;
    };
    const Case cases[] = {{"de", "Projekt"}, {"fr", "projet"}, {"es", "proyecto"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OCLanguage::Choose({QString::fromLatin1(c.code)});
        // The word comes from filling in the macro inside the text, so both the sentence and the
        // macro's value must follow the language.
        const QString text = LoadResString(2785);   // "There was a problem exporting your %=DocNameLower%."
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.word))) << text.toStdString();
        // Neither "Projekt", "projet" nor "proyecto" contains "project", so this fails only when
        // the English word has been put into the translated sentence.
        EXPECT_FALSE(text.contains(QStringLiteral("project"))) << text.toStdString();
    }
    OCLanguage::Choose({QStringLiteral("en")});
    EXPECT_EQ(LoadResString(2785), QStringLiteral("There was a problem exporting your project."));
}

// Each control kind of the templates shows its set's text: no dialog keeps an English text the set translates.
// A shown text that is also the set's word for another text ("Attribute", German for "Attributes") is translated.
TEST_F(LanguageSets, EveryDialogTemplateShowsItsTextsInTheChosenLanguage)
{
    for (const QString& code : kShippedLanguages) {
        SCOPED_TRACE(code.toStdString());
        // If the set were not taken up, the texts below would be compared with themselves;
        // stopping here gives the real cause.
        ASSERT_EQ(OCLanguage::Choose({code}), code);
        QSet<QString> translatedAway;
        QSet<QString> translations;
        for (const QString& text : MenuAndDialogTexts()) {
            // The collected texts are escaped for the lookup in the files, while UiText is asked
            // with the text as it is shown, so the escapes are undone first.
            const QString english = OCResString::Unescaped(text);
            const QString translated = OCLanguage::UiText(english);
            translations.insert(translated);
            if (translated != english)
                translatedAway.insert(english);
        }
        // Takes out English words that are also a correct translation of something else, which
        // could not be told apart on the screen. What remains must not appear in any dialog.
        translatedAway.subtract(translations);
        ASSERT_FALSE(translatedAway.isEmpty());
        const QStringList templates = QDir(QStringLiteral(":/mivora/dialogs")).entryList({QStringLiteral("*.ui")});
        ASSERT_FALSE(templates.isEmpty());
        for (const QString& file : templates) {
            SCOPED_TRACE(file.toStdString());
            QDialog window;
            ASSERT_TRUE(LoadDialogTemplate(QFileInfo(file).completeBaseName().toUInt(), window));
            // Only a whole text that equals an English one counts as untranslated. Texts that
            // still contain a "%=" macro are not judged.
            for (const QString& shown : ShownTexts(window))
                EXPECT_FALSE(!shown.contains(QLatin1String("%=")) && translatedAway.contains(shown))
                    << "\"" << shown.toStdString() << "\" stays English";
        }
    }
}

TEST_F(LanguageSets, QtsOwnTextsFollowTheLanguage)
{
    OCLanguage::Choose({QStringLiteral("de")});
    // The caller owns the returned translator, which is already installed. It is taken out and
    // deleted below, as Qt's texts would otherwise stay German for the tests that follow.
    QTranslator* qt = OCLanguage::InstallQtTranslations();
    ASSERT_NE(qt, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCoreApplication::removeTranslator(qt);
    delete qt;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    OCLanguage::Choose({QStringLiteral("en")});
    // For English there is nothing to install, so null is the normal answer here and not an error.
    EXPECT_EQ(OCLanguage::InstallQtTranslations(), nullptr);
}

} // namespace
