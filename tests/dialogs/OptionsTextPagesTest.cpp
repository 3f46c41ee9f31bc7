// The Options dialog's text pages: the user dictionary (what Add and Delete offer, refused words, a dictionary
// that cannot be read, OK writing only a changed list) and the replacement table (edits kept until OK).
#include "dialogs/AutoCorrectPages.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/SpellingPages.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/textengine/AutoCorrect.h"
#include "support/FileBytes.h"
#include "support/ProjectViewFixture.h"
#include "text/SpellChecker.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using projectview_test::ProjectView;

namespace {

// A project whose user dictionary is a file of the test's own.
struct DictionaryProject {
    DictionaryProject()
    {
        // The checker belongs to the document; this struct only borrows the pointer.
        checker = project.doc.GetSpellChecker();
        checker->SetUserDictionaryPath(dir.filePath(QStringLiteral("words.txt")));
    }
    QString Path() const { return checker->GetUserDictionaryPath(); }
    // Reads the dictionary back through the checker. The sort is case-sensitive, so capitals come
    // before small letters and "Banana" stands before "date" in the expected lists.
    QStringList Words() const
    {
        QStringList words;
        checker->ReadUserDictionary(words);
        words.sort();
        return words;
    }
    // Runs the Options dialog at page with act standing in for the user.
    int Run(UINT page, const std::function<void(OptionsManager&)>& act)
    {
        // The hook is given the dialog when DoModal runs, and act must end it with OnOK or
        // OnCancel. The cast to a reference throws if some other dialog reaches the hook. Because
        // the hook holds act by reference, it has to be taken out before this method returns.
        CDialog::ModalHook previous = CDialog::SetModalHook([&act](CDialog& dialog) {
            act(dynamic_cast<OptionsManager&>(dialog));
        });
        OptionsManager options(project.view.get(), nullptr, page);
        const int result = options.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }

    // Declared before the project so that it is destroyed after it: the folder outlives the
    // document whose checker points into it.
    QTemporaryDir dir;
    ProjectView project;
    CSpellChecker* checker = nullptr;
};

// The page must exist in the dialog, because the result is returned as a reference.
CSpellDictionaryPage& DictionaryPage(OptionsManager& options)
{
    return *options.FindPageAs<CSpellDictionaryPage>(OptionsManager::kSpellDictionaryPage);
}

// Gives null when the control is not of the class asked for, so a test can assert its controls
// before using them.
template <class Widget>
Widget* DictionaryControl(OptionsManager& options, int id)
{
    return qobject_cast<Widget*>(DictionaryPage(options).GetDlgItem(id));
}

} // namespace

TEST(OptionsSpellingDictionary, AddIsOfferedForANewAcceptableWordAndDeleteForAListedOne)
{
    DictionaryProject t;
    t.checker->SaveUserDictionary({QStringLiteral("apple"), QStringLiteral("Banana")});
    struct Case {
        QString typed;
        bool add;
        bool remove;
    };
    // Matching ignores case: "APPLE" and "banana" count as listed, so they can be deleted but not
    // added. "app" is only the start of a listed word and therefore new. A space, 81 letters or an
    // empty field rule out both buttons.
    const Case cases[] = {
        {QStringLiteral("APPLE"), false, true},
        {QStringLiteral("banana"), false, true},
        {QStringLiteral("app"), true, false},
        {QStringLiteral("cherry"), true, false},
        {QStringLiteral("two words"), false, false},
        {QString(81, QChar('x')), false, false},
        {QString(), false, false},
    };
    t.Run(OptionsManager::kSpellDictionaryPage, [&](OptionsManager& options) {
        auto* word = DictionaryControl<QLineEdit>(options, CSpellDictionaryPage::kWordId);
        auto* add = DictionaryControl<QAbstractButton>(options, CSpellDictionaryPage::kAddId);
        auto* remove = DictionaryControl<QAbstractButton>(options, CSpellDictionaryPage::kDeleteId);
        ASSERT_TRUE(word && add && remove);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            // setText emits textChanged at once, so the buttons can be read on the next line
            // without running the event loop.
            word->setText(c.typed);
            EXPECT_EQ(add->isEnabled(), c.add);
            EXPECT_EQ(remove->isEnabled(), c.remove);
        }
        // Typing alone changes nothing that OK would write.
        EXPECT_FALSE(DictionaryPage(options).IsModified());
        options.OnCancel();
    });
}

TEST(OptionsSpellingDictionary, RefusedWordsWarnAndOkWritesTheEditedListOnly)
{
    DictionaryProject t;
    t.checker->SaveUserDictionary({QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry")});
    // The raw bytes are kept, so even a rewrite with the same words in another order or form would
    // be noticed.
    const QByteArray before = ReadAll(t.Path());

    // Typing a word and OK without adding it leaves the file as it was.
    t.Run(OptionsManager::kSpellDictionaryPage, [](OptionsManager& options) {
        // "dat" is a word the page would accept, so only the missing Add keeps it out of the file.
        DictionaryControl<QLineEdit>(options, CSpellDictionaryPage::kWordId)->setText(QStringLiteral("dat"));
        options.OnOK();
    });
    EXPECT_EQ(ReadAll(t.Path()), before);

    // Two answers for two message boxes, one for each refused word. The count checked below also
    // shows that adding "date" and deleting the other words ask nothing.
    OCScopedResponder responder{IDOK, IDOK};
    const int result = t.Run(OptionsManager::kSpellDictionaryPage, [](OptionsManager& options) {
        CSpellDictionaryPage& page = DictionaryPage(options);
        auto* word = DictionaryControl<QLineEdit>(options, CSpellDictionaryPage::kWordId);
        auto* list = DictionaryControl<QListWidget>(options, CSpellDictionaryPage::kListId);
        for (const QString& refused : {QStringLiteral("two words"), QString(81, QChar('y'))}) {
            word->setText(refused);
            // Called directly because the Add button is disabled for such words and a click would
            // do nothing.
            page.AddWord();
            // The refused word stays in the field, selected whole, so that the user can type over
            // it.
            EXPECT_EQ(word->selectedText(), refused);
        }
        word->setText(QStringLiteral("date"));
        page.AddWord();
        // Two words selected at once go together.
        list->clearSelection();
        // The list now holds apple, Banana, cherry and date. Taking out apple and cherry leaves
        // the two words expected in the file at the end. front() needs a match, so both words must
        // still be listed.
        list->findItems(QStringLiteral("apple"), Qt::MatchExactly).front()->setSelected(true);
        list->findItems(QStringLiteral("cherry"), Qt::MatchExactly).front()->setSelected(true);
        page.DeleteSelected();
        EXPECT_TRUE(page.IsModified());
        options.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(responder->Asked().size(), 2u);
    EXPECT_EQ(responder->Asked().front().text, QStringLiteral("Unable to add the word to the user spelling dictionary."));
    EXPECT_EQ(t.Words(), (QStringList{QStringLiteral("Banana"), QStringLiteral("date")}));
}

TEST(OptionsSpellingDictionary, ADictionaryThatCannotBeReadDisablesThePageAndIsKept)
{
    DictionaryProject t;
    // A folder where the word file should be: it exists, and no list can be read from it.
    const QString inside = QDir(t.Path()).filePath(QStringLiteral("keep.txt"));
    // Writing to words.txt/keep.txt turns the dictionary's own path into a folder.
    WriteAll(inside, "kept");
    t.Run(OptionsManager::kSpellDictionaryPage, [](OptionsManager& options) {
        CSpellDictionaryPage& page = DictionaryPage(options);
        EXPECT_FALSE(page.IsReadable());
        EXPECT_FALSE(page.GetDialogWindow()->isEnabled());
        // OK is pressed on purpose: a page that could not read its list must not write an empty
        // one over what is there.
        options.OnOK();
    });
    EXPECT_TRUE(QFileInfo(t.Path()).isDir());
    EXPECT_EQ(ReadAll(inside), QByteArray("kept"));
}

// ---- Replacements ----

namespace {

// Points the process-wide replacement map at a file in a temporary folder and restores the path
// and the typing option at the end. Edits made by a test thus stay out of the user's own table.
struct ReplacementMapFixture {
    ReplacementMapFixture()
    {
        map = Lettrix::AutoCorrectReplacementMap::Instance();
        savedPath = map->GetFilePath();
        // Set before the reset, so that the map already points into the temporary folder when its
        // entries change.
        map->SetFilePath(dir.filePath(QStringLiteral("Replacements.xml")));
        map->ResetToDefaults();
        replaceWhileTyping = Lettrix::AutoCorrectCfgOptions::Instance()->ReplaceTextAsYouType();
    }
    ~ReplacementMapFixture()
    {
        // The reset runs while the map still points into the temporary folder, which is removed
        // only after this body ends. The saved path comes back last.
        map->ResetToDefaults();
        map->SetFilePath(savedPath);
        // With an argument this call sets the option; without one, as in the constructor, it reads
        // it.
        Lettrix::AutoCorrectCfgOptions::Instance()->ReplaceTextAsYouType(replaceWhileTyping);
    }
    // Looks in the table of the default language, so an edit is found only if the page made it for
    // that language. The text is handed out even when nothing was found; callers should go by the
    // return value.
    bool Has(const QString& abbreviation, QString* text = nullptr) const
    {
        Lettrix::AtCorrectReplacementText replacement;
        const bool found = map->CheckRepMapSymbol(abbreviation, replacement, map->GetDefaultLanguage());
        if (text)
            *text = replacement.GetText();
        return found;
    }

    QTemporaryDir dir;
    Lettrix::AutoCorrectReplacementMap* map = nullptr;
    QString savedPath;
    bool replaceWhileTyping = true;
};

OptionsManagerReplacements& ReplacementsPage(OptionsManager& options)
{
    return *options.FindPageAs<OptionsManagerReplacements>(OptionsManager::kReplacementsPage);
}

} // namespace

TEST(OptionsReplacements, EditsAreKeptUntilOkAndCancelLeavesTheTableAsItWas)
{
    ReplacementMapFixture f;
    DictionaryProject t;
    // Cancel goes first on purpose. After an OK the entry and the file would exist, and the Cancel
    // pass could no longer show that it left both alone.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        t.Run(OptionsManager::kReplacementsPage, [ok](OptionsManager& options) {
            OptionsManagerReplacements& page = ReplacementsPage(options);
            auto* replace = qobject_cast<QLineEdit*>(page.GetDlgItem(OptionsManagerReplacements::kReplaceId));
            auto* with = qobject_cast<QLineEdit*>(page.GetDlgItem(OptionsManagerReplacements::kWithId));
            ASSERT_TRUE(replace && with);
            replace->setText(QStringLiteral("mvr"));
            with->setText(QStringLiteral("Mivora"));
            page.AddOrReplace();
            // The abbreviation is listed now: the button replaces it; one letter more adds again.
            EXPECT_EQ(page.GetAddCaption(), QStringLiteral("&Replace"));
            with->setText(QStringLiteral("Mivora project"));
            page.AddOrReplace();
            // The second call overwrote the entry for "mvr" instead of adding another one.
            EXPECT_EQ(page.GetTable(page.GetSelectedLanguage()).count(QStringLiteral("mvr")), 1u);
            replace->setText(QStringLiteral("mvrx"));
            // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent
            // by hand to make the page update its caption.
            emit replace->textEdited(replace->text());
            EXPECT_EQ(page.GetAddCaption(), QStringLiteral("&Add"));
            if (ok)
                options.OnOK();
            else
                options.OnCancel();
        });
        QString text;
        EXPECT_EQ(f.Has(QStringLiteral("mvr"), &text), ok);
        if (ok) {
            // The later of the two texts must win, since both edits were made before OK.
            EXPECT_EQ(text, QStringLiteral("Mivora project"));
        }
        // The file appears only with OK; neither the reset in the fixture nor a cancelled dialog
        // creates it.
        EXPECT_EQ(QFileInfo::exists(f.map->GetFilePath()), ok);
    }
}
