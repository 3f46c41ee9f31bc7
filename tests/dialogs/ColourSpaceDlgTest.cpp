// The colour management dialog: profile lists and their exchange, the printer controls following the proof
// box, one undo step for a changed project, none when nothing changed, and the hint panel.
#include "dialogs/ColourSpaceDlg.h"

#include "colour/ColourManagement.h"
#include "colour/ColourSettings.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ColourProfile.h"
#include "support/ProjectViewFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <functional>

namespace colourspacedlg_test {

// Initialises the application registry and hands out its user settings. The tests call it before
// they build a project, so that registry is in place when the project and the dialog come up.
OCRegistry& Settings()
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// A project with a view that opens the dialog and lets a function act as the user while it runs.
struct ColourProject : projectview_test::ProjectView {
    // The stack is given room for 50 steps, so the one step a test expects can be counted and
    // undone.
    ColourProject() { doc.GetCmdStack()->SetStackSize(50); }
    int Run(const std::function<void(ColourSpaceDlg&)>& user)
    {
        ColourSpaceDlg dialog(&doc, view->GetWidget());
        // The hook ignores its argument and passes on the local dialog, whose full type is known,
        // so no cast is needed. It holds references to locals of Run, so the former hook has to be
        // back before Run returns.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
    // Tests compare this with a count taken earlier, so steps already on the stack do not matter.
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }
};

TEST(ColourSpaceDlg, TheMappingFileIsTheInstallationsTableOrNone)
{
    OCRegistry& settings = Settings();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    settings.Set(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"), folder.path());
    settings.Set(QStringLiteral("Misc"), QStringLiteral("MappingTable"), QStringLiteral("Table.dat"));
    // The folder exists but Table.dat does not yet, so the fixed text comes back in place of a
    // path.
    EXPECT_EQ(ColourSpaceDlg::MappingFile(), QStringLiteral("NO CMYK FILES"));
    // Opening for writing and closing leaves an empty file. That is enough to change the answer:
    // the file's presence counts here, not its contents.
    QFile table(folder.filePath(QStringLiteral("Table.dat")));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();
    EXPECT_EQ(ColourSpaceDlg::MappingFile(), folder.filePath(QStringLiteral("Table.dat")));
    // A table named by a path cannot leave the folder.
    settings.Set(QStringLiteral("Misc"), QStringLiteral("MappingTable"), QStringLiteral("../Table.dat"));
    // The directory part of the setting is dropped: "../Table.dat" gives the same path inside the
    // folder as "Table.dat" did.
    EXPECT_EQ(ColourSpaceDlg::MappingFile(), folder.filePath(QStringLiteral("Table.dat")));
    // With a folder that does not exist the table cannot be found either, and the fallback text
    // returns.
    settings.Set(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"), folder.filePath(QStringLiteral("none")));
    EXPECT_EQ(ColourSpaceDlg::MappingFile(), QStringLiteral("NO CMYK FILES"));
}

TEST(ColourSpaceDlg, AProfileThatIsNotInstalledSelectsNothingAndStaysOnOk)
{
    Settings();
    ColourProject t;
    // Set before the steps are counted, so whatever this call does to the undo stack stays out of
    // the comparison.
    t.doc.GetColourManager()->SetRGBProfile(QStringLiteral("Not installed anywhere.icc"));
    const int steps = t.Steps();
    EXPECT_EQ(t.Run([](ColourSpaceDlg& dialog) {
        auto* rgb = qobject_cast<QComboBox*>(dialog.GetDlgItem(ColourSpaceDlg::kRGBProfile));
        ASSERT_NE(rgb, nullptr);
        // -1 is the combo box's index for no selection. OK then has no profile name to read from
        // the list and must leave the project's own name alone, which the checks after the run
        // confirm.
        EXPECT_EQ(rgb->currentIndex(), -1);
        // Every list offers something: an internal entry stands in for missing CMYK and printer profiles.
        EXPECT_FALSE(dialog.GetCMYKProfiles().empty());
        EXPECT_FALSE(dialog.GetPrinterProfiles().empty());
        dialog.OnOK();
    }), IDOK);
    EXPECT_EQ(t.doc.GetColourManager()->GetRGBProfileName(), QStringLiteral("Not installed anywhere.icc"));
    EXPECT_EQ(t.Steps(), steps);
}

TEST(ColourSpaceDlg, AModeChangeIsOneUndoStepAndTheProofBoxRulesThePrinterList)
{
    Settings();
    ColourProject t;
    // The script picks mode 1, which is a change only if the project starts in mode 0.
    ASSERT_EQ(t.doc.GetColourManager()->GetColourMode(), 0);
    const int steps = t.Steps();
    t.Run([](ColourSpaceDlg& dialog) {
        // Ticking the box first gives a known start whatever the stored setting is. The first
        // click then clears it and disables the printer list and its label; the second ticks it
        // again and enables the list.
        dialog.CheckDlgButton(ColourSpaceDlg::kProof, 1);
        qobject_cast<QAbstractButton*>(dialog.GetDlgItem(ColourSpaceDlg::kProof))->click();
        EXPECT_FALSE(dialog.GetDlgItem(ColourSpaceDlg::kPrinterProfile)->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(ColourSpaceDlg::kPrinterLabel)->isEnabled());
        qobject_cast<QAbstractButton*>(dialog.GetDlgItem(ColourSpaceDlg::kProof))->click();
        EXPECT_TRUE(dialog.GetDlgItem(ColourSpaceDlg::kPrinterProfile)->isEnabled());
        // The mode buttons are addressed by their offset from kFirstMode, so offset 1 stands for
        // colour mode 1.
        dialog.CheckDlgButton(ColourSpaceDlg::kFirstMode + 1, 1);
        dialog.OnOK();
    });
    EXPECT_EQ(t.doc.GetColourManager()->GetColourMode(), 1);
    EXPECT_EQ(t.Steps(), steps + 1);
    // The box was ticked when OK was pressed, and that state is read back through a free function
    // rather than from the project.
    EXPECT_TRUE(GetProofToPrint());
    // The single step carries the mode: undoing it once brings back mode 0.
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.doc.GetColourManager()->GetColourMode(), 0);

    // Unchanged: no step.
    const int after = t.Steps();
    // The second run opens on the state left by the undo and confirms it untouched, so the stack
    // must not grow.
    t.Run([](ColourSpaceDlg& dialog) { dialog.OnOK(); });
    EXPECT_EQ(t.Steps(), after);
    // The proof setting is not held by the project and would outlive this test, so it is switched
    // off again.
    SetProofToPrint(false);
}

TEST(ColourSpaceDlg, TheHintFollowsTheControlUnderTheMouse)
{
    // HintFor turns a control id into the id of a hint string. Id 1 gives 3011, the same string
    // the dialog shows when it opens.
    EXPECT_EQ(ColourSpaceDlg::HintFor(3420), 3015u);
    EXPECT_EQ(ColourSpaceDlg::HintFor(5217), 3017u);
    EXPECT_EQ(ColourSpaceDlg::HintFor(5208), 3012u);
    EXPECT_EQ(ColourSpaceDlg::HintFor(1), 3011u);
    Settings();
    ColourProject t;
    t.Run([](ColourSpaceDlg& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(ColourSpaceDlg::kHint), LoadResString(3011));
        QEvent enter(QEvent::Enter);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the new hint can be read on the next line.
        QApplication::sendEvent(dialog.GetDlgItem(ColourSpaceDlg::kMonitorProfile), &enter);
        EXPECT_EQ(dialog.GetDlgItemText(ColourSpaceDlg::kHint), LoadResString(3013));
        dialog.OnCancel();
    });
}

// On a folder holding one display profile and two files that are no profiles: the profile is offered for RGB
// and the monitor, the others are skipped, and with no CMYK or printer profile and no mapping table those lists
// offer the internal entry alone.
TEST(ColourSpaceDlg, AFixtureFolderListsItsProfilesAndSkipsWhatIsNoProfile)
{
    OCRegistry& settings = Settings();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Points at a folder that does not exist, so no mapping table can supply CMYK entries.
    settings.Set(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"), folder.filePath(QStringLiteral("none")));
    cmsHPROFILE display = cmsCreate_sRGBProfile();
    // The class is written into the profile's header, so it has to be set before the profile is
    // saved.
    cmsSetDeviceClass(display, cmsSigDisplayClass);
    ASSERT_TRUE(cmsSaveProfileToFile(display, QFile::encodeName(folder.filePath(QStringLiteral("Fixture.icc"))).constData()));
    cmsCloseProfile(display);
    // Both names carry a profile extension, so the contents must decide: junk.icc holds plain text
    // and empty.icm stays at zero bytes. Each file is closed at the end of its pass, before the
    // dialog reads the folder.
    for (const char* name : {"junk.icc", "empty.icm"}) {
        QFile junk(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        if (name[0] == 'j')
            junk.write("not a profile at all");
    }
    // The folder list is static state. It is set before Run builds the dialog and emptied again
    // straight after the run.
    OrvexGDI::CColourProfile::SetProfileFolders({folder.path()});
    ColourProject t;
    const auto names = [](const std::vector<ColourSpaceDlg::Profile>& list) {
        QStringList out;
        for (const ColourSpaceDlg::Profile& p : list)
            out << p.first;
        return out;
    };
    // The names are copied out while the dialog runs, because the dialog is local to Run and gone
    // when the checks below are made.
    QStringList rgb, monitor, cmyk, printer;
    t.Run([&](ColourSpaceDlg& dialog) {
        rgb = names(dialog.GetRGBProfiles());
        monitor = names(dialog.GetMonitorProfiles());
        cmyk = names(dialog.GetCMYKProfiles());
        printer = names(dialog.GetPrinterProfiles());
        dialog.OnCancel();
    });
    OrvexGDI::CColourProfile::SetProfileFolders({});
    EXPECT_EQ(rgb.size(), 1);
    EXPECT_EQ(monitor, rgb);
    EXPECT_EQ(cmyk, QStringList{QStringLiteral("NO CMYK FILES (internal)")});
    EXPECT_EQ(printer, cmyk);
}

} // namespace colourspacedlg_test
