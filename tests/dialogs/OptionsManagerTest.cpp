// The Options dialog on a project's view: the page it opens at, the pages' write-back on OK (the connector
// settings as one undoable step), Cancel, the ranges pages refuse, and the spelling and replacement pages.
#include "connectors/ConnectorMan.h"
#include "dialogs/AutoCorrectPages.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/PreferencesPages.h"
#include "dialogs/SpellingPages.h"
#include "document/DrawingScale.h"
#include "document/Preferences.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/textengine/AutoCorrect.h"
#include "support/InchUnits.h"
#include "support/ProjectViewFixture.h"
#include "OptionsDialogRun.h"
#include "text/SpellChecker.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using options_test::PageControl;
using options_test::RunOptions;
using projectview_test::ProjectView;

namespace {

// The preferences the tests change, put back afterwards.
struct SavedOptionPreferences {
    // Reads the values when it is constructed, so a test has to declare it before its first change
    // to a preference.
    SavedOptionPreferences()
    {
        CPreferences* p = CPreferences::Instance();
        theme = p->GetTheme();
        iconSize = p->GetIconSize();
        snapping = p->GetSnapping();
        distance = p->GetSnapDistance();
        rulers = p->GetShowRulers();
        undoLevels = p->GetUndoOrderingLevel();
    }
    // Runs at scope exit, also when a failed ASSERT returns early, so later tests in the process
    // find the preferences as they were.
    ~SavedOptionPreferences()
    {
        CPreferences* p = CPreferences::Instance();
        p->SetTheme(theme);
        p->SetIconSize(iconSize);
        p->SetSnapping(snapping);
        p->SetSnapDistance(distance);
        p->SetShowRulers(rulers);
        p->SetUndoOrderingLevel(undoLevels);
        // The hooks hold references to locals of the test, so they must not outlive it.
        OptionsManager::SetFrameHooks({});
    }
    int theme, iconSize;
    bool snapping, rulers;
    double distance;
    int undoLevels;
};

// Lengths in inches at 72000 units per inch, as the program has them.
using OptionsManagerTest = InchUnitsFixture;

} // namespace

// The first Options of the process opens on General; later ones open on the page shown last (the other tests of
// this program may have shown one before).
TEST_F(OptionsManagerTest, OpensOnGeneralFirstThenOnThePageShownLast)
{
    ProjectView project;
    // Read before any dialog runs, as showing a page changes it. Zero means no page was shown yet
    // in this process, and then General is expected.
    const UINT first = OptionsManager::GetLastPage() ? OptionsManager::GetLastPage() : OptionsManager::kGeneralPage;
    std::vector<UINT> shown;
    // Notes 0 when no page is active, so that case shows up as a mismatch in the final list
    // instead of a null dereference.
    const auto record = [&shown](OptionsManager& options) {
        shown.push_back(options.GetActivePage() ? options.GetActivePage()->GetID() : 0);
    };
    // Page 0 asks for no particular page. The dialog is left on the spelling dictionary and
    // cancelled, and the next run has to open there all the same: Cancel does not undo the memory
    // of the page.
    RunOptions(project, 0, [&](OptionsManager& options) {
        record(options);
        EXPECT_TRUE(options.ShowPage(OptionsManager::kSpellDictionaryPage));
        options.OnCancel();
    });
    RunOptions(project, 0, [&](OptionsManager& options) {
        record(options);
        // A category shows its first page; the band names the page shown.
        QTreeWidget* tree = options.GetTree().GetWidget();
        ASSERT_TRUE(tree);
        // Item 1 is Layout, a category and not a page; selecting it has to bring up Display, its
        // first page.
        tree->setCurrentItem(tree->topLevelItem(1));
        record(options);
        EXPECT_TRUE(options.GetTitleBandText().contains(QStringLiteral("Change ruler and unit preferences")));
        options.OnCancel();
    });
    // An explicit page id is given here; the request for the drawing scale page is expected to
    // show Display.
    RunOptions(project, OptionsManager::kDrawingScalePage, [&](OptionsManager& options) {
        record(options);
        options.OnCancel();
    });
    // The four entries in order: the opening page of the first run, the page that run left behind,
    // the page reached through the tree, and the page asked for by id.
    EXPECT_EQ(shown, (std::vector<UINT>{first, OptionsManager::kSpellDictionaryPage,
                                        OptionsManager::kDisplayPage, OptionsManager::kDisplayPage}));
}

// Each category holds its pages in their order; the content-pack pages sit under the dialog's own root item, and
// Customize, when the main window has bars to customise, comes last of the user interface's pages.
TEST_F(OptionsManagerTest, TheTreeHoldsEachPageUnderItsCategoryInOrder)
{
    ProjectView project;
    std::vector<QStringList> categories;
    // The texts are copied out while the dialog is up, because the tree belongs to it and the
    // comparisons come after it has gone.
    RunOptions(project, OptionsManager::kGeneralPage, [&categories](OptionsManager& options) {
        QTreeWidget* tree = options.GetTree().GetWidget();
        ASSERT_TRUE(tree);
        for (int c = 0; c < tree->topLevelItemCount(); ++c) {
            // The category's own title goes first and its pages follow, so one list comparison
            // checks the title, the pages and their order.
            QStringList texts{tree->topLevelItem(c)->text(0)};
            for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i)
                texts << tree->topLevelItem(c)->child(i)->text(0);
            categories.push_back(texts);
        }
        options.OnCancel();
    });
    // Stops the test on a wrong count, since the code below indexes categories 0 to 4.
    ASSERT_EQ(categories.size(), 5u);
    const QStringList expected[] = {
        {"Options", "General", "Auto Update", "Bravane Locations", "Manage Bravanes"},
        {"Layout", "Display", "Snapping", "Grid and Guides"},
        {"Drawing Quality", "View Quality"},
        {"Text", "Spell Checker", "Spelling Dictionary", "Auto-Correct"},
        {"User Interface", "Ease of Use", "Studio", "Keyboard Shortcuts", "Appearance", "Toolbars"},
    };
    // The first four categories have fixed contents; the fifth may have one more entry and is
    // compared separately.
    for (size_t c = 0; c < 4; ++c)
        EXPECT_EQ(categories[c], expected[c]);
    QStringList userInterface = categories[4];
    // The expected list has 6 entries, title included. With 7 the last must be Customize and is
    // taken off; any other length is left alone and fails the comparison below.
    if (userInterface.size() == expected[4].size() + 1)
        EXPECT_EQ(userInterface.takeLast(), QStringLiteral("Customize"));
    EXPECT_EQ(userInterface, expected[4]);
}

// Changes one connector setting through the dialog and checks that a single Undo brings back the
// values of all three. At 72000 units per inch the starting values are 0.1, 0.05 and 0.025 inches.
TEST_F(OptionsManagerTest, AStandoffChangeIsOneUndoStepThatRestoresAllThreeConnectorSettings)
{
    ProjectView project;
    CConnectorMan& connectors = project.doc.GetConnectorManager();
    connectors.SetStandoff(7200);
    connectors.SetBridgeGap(3600);
    connectors.SetBridgeRadius(1800);
    // Taken after the direct setter calls, so the difference measured later comes from the dialog
    // alone.
    const int stepsBefore = project.doc.GetCmdStack()->UndoSize();

    const int result = RunOptions(project, OptionsManager::kDisplayPage, [](OptionsManager& options) {
        auto* standoff = PageControl<QLineEdit>(options, OptionsManager::kDisplayPage, CLayoutPg::kStandoffId);
        // A failed ASSERT in the lambda leaves the lambda, not the test; the check of the dialog's
        // result outside stops the test if OK was not reached.
        ASSERT_TRUE(standoff);
        standoff->setText(QStringLiteral("0.5 in"));
        options.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    // 0.5 in × 72000 = 36000 units. The bridge gap was not typed into and must come through the
    // write-back unchanged.
    EXPECT_EQ(connectors.GetStandoff(), 36000);
    EXPECT_EQ(connectors.GetBridgeGap(), 3600);
    // Exactly one step more, so the write-back is not split into a step per setting; the single
    // Undo below relies on that.
    ASSERT_EQ(project.doc.GetCmdStack()->UndoSize(), stepsBefore + 1);

    ASSERT_TRUE(project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(connectors.GetStandoff(), 7200);
    EXPECT_EQ(connectors.GetBridgeGap(), 3600);
    EXPECT_EQ(connectors.GetBridgeRadius(), 1800);

    // OK without a change of the connector values records nothing.
    const int stepsNow = project.doc.GetCmdStack()->UndoSize();
    // The fields still hold values formatted from the stored ones, so this also shows that the
    // trip through text does not count as a change.
    RunOptions(project, OptionsManager::kDisplayPage, [](OptionsManager& options) { options.OnOK(); });
    EXPECT_EQ(project.doc.GetCmdStack()->UndoSize(), stepsNow);
}

// Alters controls on four pages and then cancels. The scheme is applied as soon as it is picked
// and stays; the icon size is tried at once but taken back; the other values must not be written.
TEST_F(OptionsManagerTest, CancelChangesNothingButTheColourScheme)
{
    SavedOptionPreferences saved;
    CPreferences* p = CPreferences::Instance();
    // Known starting values, so that scheme 2 and the large icons are real changes.
    p->SetTheme(0);
    p->SetIconSize(0);
    std::vector<std::optional<int>> iconSizesTried;
    int themesApplied = 0;
    // The first hook logs the icon sizes tried on the frame, the second counts theme changes, and
    // the third is left empty.
    OptionsManager::SetFrameHooks({[&](std::optional<int> size) { iconSizesTried.push_back(size); },
                                   [&] { ++themesApplied; },
                                   {}});
    ProjectView project;
    CConnectorMan& connectors = project.doc.GetConnectorManager();
    // These are read rather than set: the test needs no particular values, just the same ones
    // after Cancel.
    const qint32 standoff = connectors.GetStandoff();
    const bool snapping = p->GetSnapping();
    const bool rulers = p->GetShowRulers();
    const int undoLevels = p->GetUndoOrderingLevel();

    const int result = RunOptions(project, OptionsManager::kAppearancePage, [&](OptionsManager& options) {
        auto* scheme = PageControl<QComboBox>(options, OptionsManager::kAppearancePage, CUIAppearancePg::kSchemeId);
        auto* large = PageControl<QAbstractButton>(options, OptionsManager::kAppearancePage, CUIAppearancePg::kIconLargeId);
        ASSERT_TRUE(scheme && large);
        scheme->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit scheme->activated(2);
        large->click();
        // A click flips the box, so the page differs from the stored value whichever way that was.
        PageControl<QAbstractButton>(options, OptionsManager::kSnappingPage, CSnappingPg::kSnappingId)->click();
        PageControl<QAbstractButton>(options, OptionsManager::kDisplayPage, CLayoutPg::kShowRulersId)->click();
        PageControl<QLineEdit>(options, OptionsManager::kDisplayPage, CLayoutPg::kStandoffId)->setText(QStringLiteral("1 in"));
        PageControl<QLineEdit>(options, OptionsManager::kGeneralPage, CGeneralPg::kUndoLevelsId)->setText(QStringLiteral("99"));
        options.OnCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(p->GetTheme(), 2);
    EXPECT_EQ(themesApplied, 1);
    EXPECT_EQ(p->GetIconSize(), 0);
    // Clicking the large icons tries size 2; Cancel then calls the hook with no value, which ends
    // the trial. The stored size stays 0 throughout.
    EXPECT_EQ(iconSizesTried, (std::vector<std::optional<int>>{2, std::nullopt}));
    EXPECT_EQ(p->GetSnapping(), snapping);
    EXPECT_EQ(p->GetShowRulers(), rulers);
    EXPECT_EQ(p->GetUndoOrderingLevel(), undoLevels);
    EXPECT_EQ(connectors.GetStandoff(), standoff);
    // The project is new, so a count of 0 means that neither the edits nor Cancel recorded a step.
    EXPECT_EQ(project.doc.GetCmdStack()->UndoSize(), 0);
}

// Tries both ends of the range and the whole numbers just outside them. A refused value has to
// keep the page in front, keep the dialog open at OK and leave the preference alone.
TEST_F(OptionsManagerTest, TheSnappingDistanceTakesTwoToFiftyPixels)
{
    SavedOptionPreferences saved;
    struct Case {
        const char* typed;
        bool taken;
    };
    const Case cases[] = {{"1", false}, {"51", false}, {"2", true}, {"50", true}};
    ProjectView project;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset for each case to a value none of them types, so a result left by an earlier case
        // cannot pass for this one.
        CPreferences::Instance()->SetSnapDistance(5.0);
        // Refused: a message when leaving the page, another at OK.
        OCScopedResponder responder = c.taken ? OCScopedResponder{} : OCScopedResponder{IDOK, IDOK};
        bool leftPage = false;
        const int result = RunOptions(project, OptionsManager::kSnappingPage, [&](OptionsManager& options) {
            auto* distance = PageControl<QLineEdit>(options, OptionsManager::kSnappingPage, CSnappingPg::kDistanceId);
            ASSERT_TRUE(distance);
            distance->setText(QString::fromLatin1(c.typed));
            // Leaving the page checks its fields, so for a refused value this is expected to
            // return false.
            leftPage = options.ShowPage(OptionsManager::kGeneralPage);
            options.OnOK();
            // A refused OK leaves the dialog open, and Cancel is what ends it. That is why the
            // result is IDCANCEL for 1 and 51.
            if (!c.taken)
                options.OnCancel();
        });
        EXPECT_EQ(leftPage, c.taken);
        EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL);
        // Typing 50 stores 50.0; typing 51 leaves the 5.0 set above.
        EXPECT_DOUBLE_EQ(CPreferences::Instance()->GetSnapDistance(), c.taken ? QString::fromLatin1(c.typed).toDouble() : 5.0);
        ASSERT_EQ(responder->Asked().size(), c.taken ? 0u : 2u);
        for (const OCModalRequest& asked : responder->Asked())
            EXPECT_TRUE(asked.text.contains(QStringLiteral("between 2.00 and 50.00"))) << asked.text.toStdString();
    }
}

// The ruler unit chosen in Options is the default for new projects at once, whether or not settings are saved
// on exit: the next start opens its blank project in it.
TEST_F(OptionsManagerTest, ARulerUnitChosenIsTheDefaultAtOnceWithoutSaveOnExit)
{
    // The settings the defaults are kept in, as the running program has them.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    CPreferences* p = CPreferences::Instance();
    // Kept by hand, since SavedOptionPreferences does not hold this preference. It is switched off
    // so that the new default cannot depend on saving at exit.
    const bool saveOnExit = p->GetSaveOnExit();
    p->SetSaveOnExit(false);
    // Holds the stored defaults as they were, because OK is about to overwrite them; it is written
    // back at the end.
    CDrawingScale before;
    before.LoadDefaultConfiguration();
    ProjectView project;
    // Starts from a different unit, so that choosing millimetres is a change.
    project.doc.GetDrawingScale()->SetUnit(OCUnit::kInches);

    const int result = RunOptions(project, OptionsManager::kDisplayPage, [](OptionsManager& options) {
        auto* units = PageControl<QComboBox>(options, OptionsManager::kDisplayPage, CLayoutPg::kRulerUnitId);
        ASSERT_TRUE(units);
        // The fragment matches whatever the capital or the ending, metres or meters. findText
        // returns -1 when nothing matches, which the ASSERT catches before it is used as an index.
        const int millimetres = units->findText(QStringLiteral("illimet"), Qt::MatchContains);
        ASSERT_GE(millimetres, 0);
        units->setCurrentIndex(millimetres);
        options.OnOK();
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(project.doc.GetDrawingScale()->GetPageUnitType(), OCUnit::kMillimetres);
    // A new object that shares nothing with the project: it can get millimetres only from the
    // stored defaults.
    CDrawingScale next;
    next.LoadDefaultConfiguration();
    EXPECT_EQ(next.GetPageUnitType(), OCUnit::kMillimetres);
    EXPECT_EQ(next.GetWorldUnitType(), OCUnit::kMillimetres);

    // Both are shared by the whole process, so the defaults and the preference go back for the
    // tests that follow.
    before.SaveDefaultConfiguration();
    p->SetSaveOnExit(saveOnExit);
}
