// The Options dialog's keyboard-shortcuts page over the program's own shortcut tables: a key given to a command
// acts at once, Cancel takes it back, OK keeps it in the settings with the spacebar switch.
#include "app/KeyboardAccelerators.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/VNOptionsManagerShortcuts.h"
#include "document/Preferences.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OrvexACC.h"
#include "support/ProjectViewFixture.h"
#include "OptionsDialogRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

using options_test::RunOptions;
using projectview_test::ProjectView;

namespace {

// The test moves Ctrl+O between these two commands: Open holds it at the start, and Save takes it
// over.
constexpr int kShortcutsOpenCommand = 57601;
constexpr int kShortcutsSaveCommand = 57603;
const OrvexACC::KeyStroke kShortcutsCtrlO{'O', OrvexACC::kCtrl};

// Starts each test with an empty shortcut section in the settings and freshly set up accelerators.
// The settings, the installed accelerators and the preferences are process-wide, so TearDown has
// to put them back.
class OptionsShortcutsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because settings() asks this same registry instance for its user settings.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        ASSERT_TRUE(settings());
        // A value left here by an earlier run would break the check that Cancel writes nothing.
        settings()->DeleteKey(section());
        m_accelerators.Init(1);
    }
    void TearDown() override
    {
        OrvexACC::UninstallAccelerators();
        settings()->DeleteKey(section());
        // The OK run switches this preference on for the whole process, so it is switched off
        // again for later tests.
        CPreferences::Instance()->SetSpacebarUsedForPan(false);
    }
    static OCRegistry* settings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static QString section() { return QString::fromLatin1(OrvexACC::kShortcutSettingsKey); }

    // On the open page: gives Save the key Ctrl+O as the user would, pressing it in the key field.
    static void giveSaveCtrlO(CVNOptionsManagerShortcuts& page)
    {
        // The key goes to the selected command, so the selection comes before the key press. A
        // failed ASSERT leaves only this helper; the calling lambda runs on.
        ASSERT_TRUE(page.SelectCommand(kShortcutsSaveCommand));
        auto* field = qobject_cast<QLineEdit*>(page.GetDlgItem(OUIOptionsManagerShortcuts::kKeyFieldId));
        auto* assign = qobject_cast<QAbstractButton*>(page.GetDlgItem(OUIOptionsManagerShortcuts::kAssignId));
        ASSERT_TRUE(field && assign);
        // sendEvent delivers straight to the field and returns when the event is handled, so the
        // event can live on the stack and the label can be read right after.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
        QApplication::sendEvent(field, &press);
        const auto* owner = qobject_cast<QLabel*>(page.GetDlgItem(OUIOptionsManagerShortcuts::kAssignedToId));
        ASSERT_TRUE(owner);
        // The label shows an owner because Ctrl+O is still taken, by Open. Both runs meet this
        // condition, the second one since Cancel gave the key back.
        EXPECT_TRUE(owner->text().startsWith(QStringLiteral("Currently assigned to:"))) << owner->text().toStdString();
        ASSERT_TRUE(assign->isEnabled());
        assign->click();
        // Looked up while the dialog is still open, which is what shows that the key acts before
        // OK.
        EXPECT_EQ(OrvexACC::FindCommand(kShortcutsCtrlO), kShortcutsSaveCommand);
    }

    MivoKeyboardAccelerators m_accelerators{nullptr};
};

} // namespace

TEST_F(OptionsShortcutsPageTest, AKeyActsAtOnceCancelTakesItBackAndOkKeepsIt)
{
    ProjectView project;
    RunOptions(project, OptionsManager::kShortcutsPage, [](OptionsManager& options) {
        CVNOptionsManagerShortcuts* page = options.GetShortcutsPage();
        ASSERT_EQ(options.GetActivePage(), page);
        giveSaveCtrlO(*page);
        // Removing a listed key takes it away at once too.
        auto* keys = qobject_cast<QListWidget*>(page->GetDlgItem(OUIOptionsManagerShortcuts::kKeyListId));
        ASSERT_TRUE(keys);
        // Row 0 is Ctrl+S, the key Save had before Ctrl+O was added; the lookup after the click
        // confirms it is gone.
        keys->setCurrentRow(0);
        qobject_cast<QAbstractButton*>(page->GetDlgItem(OUIOptionsManagerShortcuts::kRemoveId))->click();
        EXPECT_FALSE(OrvexACC::FindCommand({'S', OrvexACC::kCtrl}).has_value());
        options.OnCancel();
    });
    // Cancel has two changes to undo: the key moved from Open to Save and the key removed from
    // Save.
    EXPECT_EQ(OrvexACC::FindCommand(kShortcutsCtrlO), kShortcutsOpenCommand);
    EXPECT_EQ(OrvexACC::FindCommand({'S', OrvexACC::kCtrl}), kShortcutsSaveCommand);
    QStringList names;
    // The result is left unchecked here, since the section was deleted in SetUp and may not exist;
    // only the empty list matters.
    settings()->GetValueNameList(section(), names);
    EXPECT_TRUE(names.isEmpty());

    const int result = RunOptions(project, OptionsManager::kShortcutsPage, [](OptionsManager& options) {
        CVNOptionsManagerShortcuts* page = options.GetShortcutsPage();
        giveSaveCtrlO(*page);
        page->CheckDlgButton(OUIOptionsManagerShortcuts::kPanId, 1);
        options.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(OrvexACC::FindCommand(kShortcutsCtrlO), kShortcutsSaveCommand);
    EXPECT_TRUE(CPreferences::Instance()->GetSpacebarUsedForPan());
    names.clear();
    ASSERT_TRUE(settings()->GetValueNameList(section(), names));
    // Sorting makes the checks independent of the order in which the settings return their values.
    // Only the end of each name is compared, which leaves its prefix open.
    names.sort();
    // Open lost its only key and Save gained one: both differ from their defaults now.
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].endsWith(QStringLiteral("_ID_FILE_OPEN")));
    EXPECT_TRUE(names[1].endsWith(QStringLiteral("_ID_FILE_SAVE")));
}
