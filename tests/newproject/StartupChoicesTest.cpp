// The start-up screen's project choices: the Make & Do dialog offers OK only once the chosen project's file is
// known, the user guide opens only as a document the installation brought, and the buttons keep left of the
// recent projects in every language.
#include "PageTypeFolderFixture.h"

#include "newproject/MakeAndDoDialog.h"
#include "newproject/MivoPageTypeGrid.h"
#include "newproject/MivoStartupWizard.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCLanguage.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUITextButton.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Returns the first cell with this label, or null when the grid has none. ClickMakeAndDoCell
// reports the null as a failure.
MivoPageTypeGrid::Cell* MakeAndDoCell(MivoPageTypeGrid& grid, const QString& name)
{
    for (MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells())
        if (cell->GetText() == name)
            return cell;
    return nullptr;
}

// Sends real mouse events, so the grid's own hit test and selection run instead of a direct call.
// A failed ASSERT leaves just this function, and the caller goes on.
void ClickMakeAndDoCell(MivoPageTypeGrid& grid, MivoPageTypeGrid::Cell* cell)
{
    ASSERT_NE(cell, nullptr);
    // Comes before the rectangle is read, because scrolling the cell into view can move it.
    grid.EnsureVisible(cell);
    const QPointF at = grid.GetRowRect(cell).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    // The button is already up when a release arrives, so the set of held buttons is empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
}

int RunMakeAndDo(CMakeAndDoDialog& dialog, const std::function<void(CMakeAndDoDialog&)>& play)
{
    // The hook is handed whichever dialog runs. The checked cast lets play act on the Make & Do
    // dialog alone.
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        if (auto* shown = dynamic_cast<CMakeAndDoDialog*>(&running))
            play(*shown);
    });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(old);
    return result;
}

} // namespace

// Chosen before its file has been read, a project cannot be accepted; once it is read, OK hands its file back.
TEST(MakeAndDoDialog, OKWaitsForTheChosenProjectsFile)
{
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    CMakeAndDoDialog dialog;
    dialog.folder = folder.Path();
    // Both flags start at the value that fails the test, so a play that never ran cannot pass.
    bool enabledBeforeRead = true;
    bool endedBeforeRead = true;
    const int result = RunMakeAndDo(dialog, [&](CMakeAndDoDialog& shown) {
        MivoPageTypeGrid& grid = *shown.GetProjectGrid();
        // Clicked with no wait before it, while the thumbnails are still being read. The two
        // results taken next belong to that moment.
        ClickMakeAndDoCell(grid, MakeAndDoCell(grid, QStringLiteral("A5 Card")));
        enabledBeforeRead = shown.IsOKEnabled();
        shown.OnOK();
        // An open QDialog has result 0, so anything else means that OK was accepted too early.
        endedBeforeRead = shown.GetDialogWindow()->result() != 0;
        // Reading goes on in the background, so the same choice becomes acceptable without a
        // second click.
        pagetypes::WaitUntil([&] { return !grid.IsReadingThumbnails(); });
        EXPECT_TRUE(shown.IsOKEnabled());
        shown.OnOK();
    });
    EXPECT_FALSE(enabledBeforeRead);
    EXPECT_FALSE(endedBeforeRead);
    ASSERT_EQ(result, IDOK);
    // The file comes back as a full path inside the folder the dialog was given.
    EXPECT_EQ(dialog.GetProjectPath(), folder.dir.filePath(QStringLiteral("Cards/a5.mivo")));
}

// Cancel after a choice hands nothing back; a project whose file cannot be read is never offered.
TEST(MakeAndDoDialog, CancelAndUnreadableProjectsGiveNothing)
{
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    CMakeAndDoDialog dialog;
    dialog.folder = folder.Path();
    bool brokenEnabled = true;
    const int result = RunMakeAndDo(dialog, [&](CMakeAndDoDialog& shown) {
        MivoPageTypeGrid& grid = *shown.GetProjectGrid();
        // All reading is over before the click, so a disabled OK means the file is unreadable and
        // not merely late.
        pagetypes::WaitUntil([&] { return !grid.IsReadingThumbnails(); });
        ClickMakeAndDoCell(grid, MakeAndDoCell(grid, QStringLiteral("Broken")));
        brokenEnabled = shown.IsOKEnabled();
        // A readable project is chosen last, so that Cancel has a path and a category to discard.
        ClickMakeAndDoCell(grid, MakeAndDoCell(grid, QStringLiteral("Tent Card")));
        EXPECT_TRUE(shown.IsOKEnabled());
        shown.OnCancel();
    });
    EXPECT_FALSE(brokenEnabled);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.GetProjectPath().isEmpty());
    EXPECT_TRUE(dialog.GetCategoryName().isEmpty());
}

// The user guide named by the installation opens only as a PDF or HTML document inside the installation.
TEST(MivoStartupWizard, TheUserGuideIsOnlyADocumentOfTheInstallation)
{
    QTemporaryDir install;
    // A second folder beside the first. Its guide.pdf exists and has the right extension, so its
    // place is the one thing that can rule it out.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(install.isValid() && elsewhere.isValid());
    ASSERT_TRUE(pagetypes::WriteText(install.filePath("help/guide.pdf"), QStringLiteral("%PDF")));
    ASSERT_TRUE(pagetypes::WriteText(install.filePath("help/guide.html"), QStringLiteral("<html/>")));
    ASSERT_TRUE(pagetypes::WriteText(install.filePath("help/run.sh"), QStringLiteral("echo")));
    ASSERT_TRUE(pagetypes::WriteText(elsewhere.filePath("guide.pdf"), QStringLiteral("%PDF")));
    struct Case {
        QString value;
        QString opens;   // relative to the installation; empty: nothing
    };
    // The refused values fail for different reasons: run.sh exists but is neither PDF nor HTML,
    // missing.pdf does not exist, "../" and the absolute path both lead to a real PDF outside the
    // installation, and the last value is empty.
    const Case kCases[] = {
        {QStringLiteral("help/guide.pdf"), QStringLiteral("help/guide.pdf")},
        {QStringLiteral("help/guide.html"), QStringLiteral("help/guide.html")},
        {QStringLiteral("help/run.sh"), QString()},
        {QStringLiteral("help/missing.pdf"), QString()},
        {QStringLiteral("../") + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/guide.pdf"), QString()},
        {elsewhere.filePath("guide.pdf"), QString()},
        {QString(), QString()},
    };
    OCAppRegistry* registry = OCAppRegistry::Instance();
    // The registry is shared by the whole test program. It is set up here only if no earlier test
    // has done so.
    if (registry->GetProduct().isEmpty())
        registry->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                       QStringLiteral("test"), QStringLiteral("Misc"));
    const QString installBefore = registry->GetInstallFolder();
    for (const Case& c : kCases) {
        SCOPED_TRACE(qPrintable(c.value));
        ASSERT_TRUE(pagetypes::WriteText(install.filePath("install.ini"),
                                         QStringLiteral("[Misc]\nUserGuide=") + c.value + QLatin1Char('\n')));
        // Called again for each value after install.ini is written, so the folder is set with the
        // new UserGuide line already on disk.
        registry->SetInstallFolder(install.path());
        // The canonical path follows links, so the comparison also holds where the temporary
        // folder is reached through one.
        const QString expected =
            c.opens.isEmpty() ? QString() : QFileInfo(install.filePath(c.opens)).canonicalFilePath();
        EXPECT_EQ(MivoStartupWizard::UserGuideFile(), expected);
    }
    registry->SetInstallFolder(installBefore);
}

// However long a language makes a button's text, the button ends before the recent projects' list begins.
TEST(MivoStartupWizard, EachButtonKeepsLeftOfTheRecentProjectsInEveryLanguage)
{
    for (const char* code : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(OCLanguage::Choose({QString::fromLatin1(code)}), QString::fromLatin1(code));
        // Counts the buttons checked in this language. A hook that never met the wizard leaves 0,
        // which the comparison with 5 catches.
        int buttons = 0;
        const CDialog::ModalHook old = CDialog::SetModalHook([&buttons](CDialog& running) {
            auto* shown = dynamic_cast<MivoStartupWizard*>(&running);
            if (!shown)
                return;
            for (const int id : {MivoStartupWizard::kChooseTemplateId, MivoStartupWizard::kBlankProjectId,
                                 MivoStartupWizard::kMakeAndDoId, MivoStartupWizard::kVideoTutorialsId,
                                 MivoStartupWizard::kUserGuideId}) {
                const OUITextButton* button = shown->GetButton(id);
                ASSERT_NE(button, nullptr) << id;
                ++buttons;
                // right() is the last pixel column of the button, x + width - 1, so it must lie
                // strictly left of the list's first column.
                EXPECT_LT(button->geometry().right(), StartupWizard::kRecentListPos.x())
                    << button->text().toStdString();
                // Guards against meeting the limit by cutting the text: the button must be at
                // least as wide as its text asks for.
                EXPECT_GE(button->width(), button->sizeHint().width()) << "the button shows its whole text";
            }
            shown->EndDialog(IDCANCEL);
        });
        OCScopedResponder responder({IDCANCEL});
        MivoStartupWizard wizard;
        wizard.DoModal();
        CDialog::SetModalHook(old);
        EXPECT_EQ(buttons, 5);
    }
    // The language is shared by the whole program, so English is put back for the tests that
    // follow.
    OCLanguage::Choose({QStringLiteral("en")});
}

// A project button whose dialog is cancelled leaves the screen open with its choice and its fields as they were.
TEST(MivoStartupWizard, ACancelledProjectDialogLeavesTheScreenAsItWas)
{
    struct Case {
        const char* name;
        void (MivoStartupWizard::*press)();
        // Looked for inside the runtime type name, which compilers may decorate: GCC, for example,
        // gives "15CTemplateDialog". An exact comparison would fail there.
        const char* dialogClass;
    };
    const Case kCases[] = {
        {"Choose a Template", &MivoStartupWizard::OnChooseTemplate, "CTemplateDialog"},
        {"Blank Project", &MivoStartupWizard::OnBlankProject, "MivoPageSetupDialog"},
        {"Pomerel Project", &MivoStartupWizard::OnMakeAndDo, "CMakeAndDoDialog"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MivoStartupWizard wizard;
        // Marker values: a cancelled dialog that wrote its fields to the wizard would overwrite
        // them.
        wizard.templateKey = QStringLiteral("kept|0");
        wizard.projectPath = QStringLiteral("/kept.mivo");
        std::vector<std::string> cancelled;
        bool stillOpen = false;
        // This hook is entered twice in a nested way. The first call is for the wizard and presses
        // the button; that opens the project dialog, which enters it again and is cancelled there.
        // The address tells the two apart.
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
            if (&running != &wizard) {
                cancelled.push_back(typeid(running).name());
                running.EndDialog(IDCANCEL);
                return;
            }
            (wizard.*c.press)();
            // Read straight after the press, before the test closes the wizard itself.
            stillOpen = wizard.GetDialogWindow() && wizard.GetDialogWindow()->result() == 0;
            wizard.EndDialog(IDCANCEL);
        });
        OCScopedResponder responder({IDCANCEL});
        const int result = wizard.DoModal();
        CDialog::SetModalHook(old);
        // Exactly one dialog must have opened, which also makes the front() below valid.
        ASSERT_EQ(cancelled.size(), 1u);
        EXPECT_NE(cancelled.front().find(c.dialogClass), std::string::npos) << cancelled.front();
        EXPECT_TRUE(stillOpen) << "only an accepted dialog ends the screen";
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(wizard.resultCode, StartupWizard::kResultDefault);
        EXPECT_EQ(wizard.templateKey, QStringLiteral("kept|0"));
        EXPECT_EQ(wizard.projectPath, QStringLiteral("/kept.mivo"));
        // No result object may be left behind by a dialog that was cancelled.
        EXPECT_FALSE(wizard.resultModel || wizard.resultPrintInfo || wizard.resultScale || wizard.pageType);
    }
}
