// The Spell Checker over a project's texts with the installed English dictionary: the scope (one text, or all
// of them wrapping round to the start), Change, Change All going on through the rest of the paragraph, an
// empty Change to deleting the word, Add only for words that can be added, Suggest without a running check,
// and a project without text.
#include "dialogs/SpellCheckerDlg.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Story.h"
#include "platform/common/OCRegistry.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/ui/OUIMonitor.h"
#include "support/ProjectViewFixture.h"
#include "text/SpellChecker.h"
#include "text/SpellCheckerOptions.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace spellcheckerdlg_test {

struct SpellProject : projectview_test::ProjectView {
    // The application's names are set before a test asks for its settings. The command stack gets
    // room for 50 steps, so that the tests can compare UndoSize before and after without steps
    // dropping off the end.
    SpellProject()
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        doc.GetCmdStack()->SetStackSize(50);
    }
    // Puts the text on the current layer of the first spread. The stories are registered after
    // each text, so the document knows the new one before a dialog is built over it.
    CPtr<CBaseDo> AddText(const QString& text)
    {
        auto object = MakePtr<CArtTextDo>();
        object->SetText(text);
        const CPtr<CBaseDo> added(object.get());
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(added);
        doc.RegisterStories();
        return added;
    }
    void SetCheckAll(bool all)
    {
        // GetOptions is copied into a local, so the change takes effect when SetOptions gives it
        // back to the checker.
        CSpellChecker* checker = doc.GetSpellChecker();
        CSpellCheckerOptions options = checker->GetOptions();
        options.SetCheckAllStories(all);
        checker->SetOptions(options);
    }
    // Runs the dialog on the selection, user acting while it is open.
    void Run(const std::function<void(CSpellCheckerDlg&)>& user)
    {
        // The dialog is built anew on each call from the document and its selection, so a test
        // sets the selection and the scope before calling Run.
        CSpellCheckerDlg dialog(&doc, doc.GetSelection(), view.get(), nullptr);
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
            user(dialog);
            // An ASSERT that fails inside user leaves just that lambda; the dialog is still ended
            // here, so a failed test does not stay in DoModal.
            dialog.EndDialog(IDOK);
        });
        dialog.DoModal();
        CDialog::SetModalHook(previous);
    }
    static QString Text(const CPtr<CBaseDo>& object) { return object->GetTextAtts()->GetText(); }
    // Empty when no word is in question, so a comparison with an expected word fails plainly
    // instead of following a null pointer.
    static QString Word(const CSpellCheckerDlg& d) { return d.GetProblem() ? d.GetProblem()->word : QString(); }
};

bool HasEnglish()
{
    return Lettrix::ProofReaderLanguages::GetInstance()->Get(std::int32_t(Lettrix::LanguageCode::EnglishUK));
}

// A control that does not exist counts as disabled.
bool Enabled(CSpellCheckerDlg& d, int id)
{
    const QWidget* control = d.GetDlgItem(id);
    return control && control->isEnabled();
}

TEST(SpellCheckerDlg, OneSelectedTextIsCheckedAloneOrAllTextsWrappingRoundToIt)
{
    ASSERT_TRUE(HasEnglish()) << "hunspell-en-us is not installed";
    SpellProject p;
    // Three texts with one unknown word each. The middle one is selected, so a check of all texts
    // has to go past the end and come round to the first.
    const CPtr<CBaseDo> first = p.AddText(QStringLiteral("Teh cat"));
    const CPtr<CBaseDo> second = p.AddText(QStringLiteral("The zorblax"));
    p.AddText(QStringLiteral("A wombatt"));
    p.doc.GetSelection()->SelectOnly(second);

    p.SetCheckAll(false);
    p.Run([](CSpellCheckerDlg& d) {
        EXPECT_FALSE(d.IsCheckingAll());
        EXPECT_EQ(d.GetDlgItemText(CSpellCheckerDlg::kMessage), QStringLiteral("Click \"Start\" to begin the spelling check."));
        EXPECT_EQ(d.GetDlgItemText(CSpellCheckerDlg::kIgnore), QStringLiteral("S&tart"));
        // One button has two uses: the first OnIgnore starts the check, as its label Start says,
        // and the later ones skip the word in question.
        d.OnIgnore();
        EXPECT_EQ(SpellProject::Word(d), QStringLiteral("zorblax"));
        EXPECT_EQ(d.GetDlgItemText(CSpellCheckerDlg::kIgnore), QStringLiteral("&Ignore"));
        // The selected text has no other unknown word and the other two are out of scope, so the
        // check is complete here.
        d.OnIgnore();
        EXPECT_EQ(d.GetState(), CSpellCheckerDlg::kComplete);
        EXPECT_EQ(d.GetDlgItemText(CSpellCheckerDlg::kMessage), QStringLiteral("Spell check complete."));
    });

    p.SetCheckAll(true);
    p.Run([](CSpellCheckerDlg& d) {
        EXPECT_TRUE(d.IsCheckingAll());
        QStringList found;
        d.OnIgnore();
        // The state leaves kChecking once the check is back where it started. A round that did not
        // stop there would find the same words again and keep this loop going.
        while (d.GetState() == CSpellCheckerDlg::kChecking) {
            found << SpellProject::Word(d);
            d.OnIgnore();
        }
        // From the selected text through the others in the document's order, each once, back round to the start.
        ASSERT_EQ(found.size(), 3);
        EXPECT_EQ(found.front(), QStringLiteral("zorblax"));
        // The first word must come from the selected text; for the other two it is enough that
        // both were found.
        EXPECT_TRUE(found.contains(QStringLiteral("wombatt")));
        EXPECT_TRUE(found.contains(QStringLiteral("Teh")));
    });
}

TEST(SpellCheckerDlg, ChangeAllReplacesLaterWordsUnseenAndChecksTheRestOfTheParagraph)
{
    ASSERT_TRUE(HasEnglish()) << "hunspell-en-us is not installed";
    SpellProject p;
    // Both "teh" and the "zorblax" stand in one paragraph. After the replacement the check has to
    // go on within it, although the text it was reading has changed.
    const CPtr<CBaseDo> text = p.AddText(QStringLiteral("teh cat saw teh dog and a zorblax"));
    p.doc.GetSelection()->SelectOnly(text);
    p.SetCheckAll(false);
    // Taken after the text was added, so the difference below counts the replacements alone.
    const int steps = p.doc.GetCmdStack()->UndoSize();
    p.Run([&](CSpellCheckerDlg& d) {
        d.OnIgnore();
        ASSERT_EQ(SpellProject::Word(d), QStringLiteral("teh"));
        d.SetDlgItemText(CSpellCheckerDlg::kChangeTo, QStringLiteral("the"));
        d.OnChangeAll();
        EXPECT_EQ(SpellProject::Text(text), QStringLiteral("the cat saw the dog and a zorblax"));
        EXPECT_EQ(SpellProject::Word(d), QStringLiteral("zorblax")) << "the rest of the paragraph is still checked";
        EXPECT_EQ(p.doc.GetCmdStack()->UndoSize(), steps + 2) << "each replacement one step";

        // An empty Change to deletes the word.
        d.SetDlgItemText(CSpellCheckerDlg::kChangeTo, QString());
        d.OnChange();
        // The word goes but the space before it stays, so the text now ends in "a ".
        EXPECT_EQ(SpellProject::Text(text), QStringLiteral("the cat saw the dog and a "));
        EXPECT_EQ(d.GetState(), CSpellCheckerDlg::kComplete);
    });
}

// Counts the selection notices the document sends while it listens.
struct SelectionNotices : IDocListener {
    // Listens for as long as the object lives: the constructor adds it to the document's views and
    // the destructor takes it out. The document must therefore outlive it, and the block round it
    // decides which notices are counted.
    explicit SelectionNotices(CVantilDoc& d) : doc(d) { doc.AddView(this); }
    ~SelectionNotices() override { doc.RemoveView(this); }
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        // A comparison adds 1 when it holds and 0 when it does not, so other codes leave both
        // counts alone.
        changing += code == Broadcast::SelectionChanging;
        changed += code == Broadcast::SelectionChanged;
        return 0;
    }
    CVantilDoc& doc;
    int changing = 0;
    int changed = 0;
};

// The word in question is shown where it stands: its text object becomes the selection, told to views and panes
// once (no notice when it is selected already), and the view is asked to scroll the word clear of the dialog.
TEST(SpellCheckerDlg, SelectingTheWordSelectsItsTextWithOneNotice)
{
    ASSERT_TRUE(HasEnglish()) << "hunspell-en-us is not installed";
    SpellProject p;
    const CPtr<CBaseDo> first = p.AddText(QStringLiteral("A wombatt"));
    const CPtr<CBaseDo> second = p.AddText(QStringLiteral("The zorblax and a zorblux"));
    // The check covers all texts but starts in this one, so the first word found needs no change
    // of selection and the second does.
    p.doc.GetSelection()->SelectOnly(first);
    p.SetCheckAll(true);
    const int steps = p.doc.GetCmdStack()->UndoSize();
    p.Run([&](CSpellCheckerDlg& d) {
        std::vector<QString> shown;
        // Stands in for the view's scrolling and keeps the text of each range it is asked to show.
        // The window to keep clear must be the dialog itself.
        d.SetShowRangeHook([&](const Lettrix::CLogRange& range, CWnd* keepClear) {
            EXPECT_EQ(keepClear, &d);
            shown.push_back(range.gbegin().GetStory()->GetText(range));
        });
        d.OnIgnore();
        ASSERT_EQ(SpellProject::Word(d), QStringLiteral("wombatt"));
        {
            // Created after the first word has been found, so it counts just the move from the
            // first text to the second: one notice before the change and one after.
            SelectionNotices notices(p.doc);
            d.OnIgnore();
            ASSERT_EQ(SpellProject::Word(d), QStringLiteral("zorblax"));
            EXPECT_EQ(notices.changing, 1);
            EXPECT_EQ(notices.changed, 1);
        }
        ASSERT_EQ(p.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(p.doc.GetSelection()->GetObjects().front(), second);
        {
            SelectionNotices notices(p.doc);
            d.OnIgnore();
            ASSERT_EQ(SpellProject::Word(d), QStringLiteral("zorblux"));
            EXPECT_EQ(notices.changed, 0) << "the text was selected already";
        }
        // Each word was shown once and in the order found, also the last, which needed no new
        // selection.
        EXPECT_EQ(shown, (std::vector<QString> {QStringLiteral("wombatt"), QStringLiteral("zorblax"), QStringLiteral("zorblux")}));
    });
    EXPECT_EQ(p.doc.GetCmdStack()->UndoSize(), steps) << "selecting a word is no step";
}

TEST(SpellCheckerDlg, AddIsOfferedOnlyForWordsThatCanBeAdded)
{
    ASSERT_TRUE(HasEnglish()) << "hunspell-en-us is not installed";
    SpellProject p;
    const CPtr<CBaseDo> text = p.AddText(QStringLiteral("A zorblax"));
    p.doc.GetSelection()->SelectOnly(text);
    // The scope is not set here: with a single text in the project, checking one or all comes to
    // the same.
    p.Run([](CSpellCheckerDlg& d) {
        d.OnIgnore();
        ASSERT_EQ(SpellProject::Word(d), QStringLiteral("zorblax"));
        EXPECT_TRUE(Enabled(d, CSpellCheckerDlg::kAdd));
        struct Case {
            QString typed;
            bool addable;
        };
        // Refused are a text with a space, an empty one, one of 81 letters and a word the
        // dictionary already knows. The unknown "zorblaxes" can be added, although the word in
        // question in the text is "zorblax".
        const Case kCases[] = {{QStringLiteral("two words"), false},
                               {QString(), false},
                               {QString(81, QLatin1Char('z')), false},
                               {QStringLiteral("cat"), false},
                               {QStringLiteral("zorblaxes"), true}};
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.typed.toStdString());
            d.SetDlgItemText(CSpellCheckerDlg::kChangeTo, c.typed);
            // Called directly after the text is set, since this handler brings the Add button up
            // to date with the field.
            d.OnChangeToEdited();
            EXPECT_EQ(Enabled(d, CSpellCheckerDlg::kAdd), c.addable);
        }
    });

    // A user dictionary that cannot be written says so and leaves the check where it was.
    QTemporaryDir dir;
    // A plain file stands where the dictionary's folder should be. No file can be created below
    // it, so the write fails whatever rights the user running the test has.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    CSpellChecker* checker = p.doc.GetSpellChecker();
    const QString before = checker->GetUserDictionaryPath();
    checker->SetUserDictionaryPath(blocker + QStringLiteral("/words.txt"));
    p.Run([](CSpellCheckerDlg& d) {
        d.OnIgnore();
        ASSERT_EQ(SpellProject::Word(d), QStringLiteral("zorblax"));
        OCScopedResponder answers({IDOK});
        d.OnAdd();
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(answers->Asked().front().text, QStringLiteral("Unable to add the word to the user spelling dictionary."));
        // The failed Add does not move on: the same word is still in question and the check still
        // runs, so another button can be chosen.
        EXPECT_EQ(SpellProject::Word(d), QStringLiteral("zorblax"));
        EXPECT_EQ(d.GetState(), CSpellCheckerDlg::kChecking);
    });
    checker->SetUserDictionaryPath(before);
}

TEST(SpellCheckerDlg, SuggestWithoutACheckChangesNothingInTheText)
{
    ASSERT_TRUE(HasEnglish()) << "hunspell-en-us is not installed";
    SpellProject p;
    const CPtr<CBaseDo> text = p.AddText(QStringLiteral("A cat"));
    p.doc.GetSelection()->SelectOnly(text);
    const int steps = p.doc.GetCmdStack()->UndoSize();
    p.Run([](CSpellCheckerDlg& d) {
        // The text has no misspelling and the check is never started, so the word to look up can
        // only come from the Change to field.
        d.SetDlgItemText(CSpellCheckerDlg::kChangeTo, QStringLiteral("recieve"));
        d.OnSuggest();
        // Suggest makes a problem that has suggestions but no place in the text. GetProblem is
        // then not null outside a check, and Change and Change All must not take that as a word to
        // replace.
        ASSERT_NE(d.GetProblem(), nullptr);
        EXPECT_TRUE(d.GetProblem()->suggestions.contains(QStringLiteral("receive")));
        EXPECT_FALSE(Enabled(d, CSpellCheckerDlg::kChange));
        EXPECT_FALSE(Enabled(d, CSpellCheckerDlg::kChangeAll));
        // A double-click on a suggestion is a Change: with no word in the text it does nothing.
        d.OnChange();
        d.OnChangeAll();
    });
    EXPECT_EQ(SpellProject::Text(text), QStringLiteral("A cat"));
    EXPECT_EQ(p.doc.GetCmdStack()->UndoSize(), steps);
}

TEST(SpellCheckerDlg, AProjectWithoutTextCannotStart)
{
    SpellProject p;
    p.Run([](CSpellCheckerDlg& d) {
        EXPECT_EQ(d.GetStoryCount(), 0);
        EXPECT_FALSE(Enabled(d, CSpellCheckerDlg::kIgnore));
        EXPECT_EQ(d.GetDlgItemText(CSpellCheckerDlg::kMessage),
                  QStringLiteral("This project does not contain any text to check."));
        // Called although the button is disabled: the handler must itself leave the state alone
        // when there is no text.
        d.OnIgnore();
        EXPECT_EQ(d.GetState(), CSpellCheckerDlg::kNotStarted);
    });
}

// Lays the numbers out as they stand in memory, four bytes each: four of them make the 16 bytes of
// a rectangle, three make 12. QByteArray copies the bytes, so values may go afterwards.
QByteArray PlacementBytes(std::vector<std::int32_t> values)
{
    return QByteArray(reinterpret_cast<const char*>(values.data()), int(values.size() * sizeof(std::int32_t)));
}

// The dialog opens where it last closed (a 16-byte rectangle under the application's key), moved onto the
// nearest screen when that place is off every screen; a value of another length is left unread. Closing
// keeps the place it closed at.
TEST(SpellCheckerDlg, OpensWhereItLastClosedOnAScreen)
{
    // The numbers are left, top, right and bottom, so both full rectangles are 400 x 300. The
    // short value begins with the same 100 and 120 as the first one, so that reading it by mistake
    // would show in the position.
    const struct {
        const char* name;
        QByteArray stored;
        bool readsIt;
        bool onScreenAsStored;
    } kCases[] = {
        {"on a screen", PlacementBytes({100, 120, 500, 420}), true, true},
        {"off every screen", PlacementBytes({-9000, -9000, -8600, -8700}), true, false},
        {"wrong length", PlacementBytes({100, 120, 500}), false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SpellProject p;
        // Fetched after p has been constructed, because the constructor of SpellProject sets up
        // the registry. The value must also be stored before Run, which builds and opens the
        // dialog.
        OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->Set(QString(), QStringLiteral("Spell Checker Dialog"), c.stored));
        QPoint opened;
        p.Run([&](CSpellCheckerDlg& d) {
            const QDialog* window = d.GetDialogWindow();
            ASSERT_NE(window, nullptr);
            // Noted while the window is open; the checks that follow run when the dialog is gone.
            opened = window->pos();
            const QRect at = window->frameGeometry();
            if (c.readsIt) {
                // right() and bottom() of a QRect name the last pixel inside, whereas a RECT ends
                // one past it. From 100 with a width of 400, right() is 499 and the RECT needs
                // 500.
                EXPECT_TRUE(OUIIsOnScreen(RECT {at.left(), at.top(), at.right() + 1, at.bottom() + 1}));
            }
        });
        if (c.onScreenAsStored) {
            EXPECT_EQ(opened, QPoint(100, 120));
        }
        if (!c.readsIt) {
            // Opening at 100, 120 would mean that the 12 bytes had been read after all.
            EXPECT_NE(opened, QPoint(100, 120));
        }
        if (!c.onScreenAsStored && c.readsIt) {
            EXPECT_GT(opened.x(), -9000);
        }
        QByteArray kept;
        ASSERT_TRUE(settings->Get(QString(), QStringLiteral("Spell Checker Dialog"), kept));
        // In the last case this also shows that the 12 bytes stored before were replaced on
        // closing.
        ASSERT_EQ(kept.size(), 16) << "closing stores the whole rectangle";
        std::int32_t values[4] = {};
        std::memcpy(values, kept.constData(), sizeof(values));
        // The window was not moved while it was open, so the stored left and top must equal the
        // place it opened at, also where that place differs from the one stored before.
        EXPECT_EQ(QPoint(values[0], values[1]), opened) << "the place it closed at is kept";
    }
}

} // namespace spellcheckerdlg_test
