// The projection properties dialog keeps named profiles in the settings store, saved under a name the user gives
// and deleted once confirmed, and hands back the settings the user chose or typed.
#include "dialogs/DrawPerspectivePropertiesDlg.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUIGenericInputBox.h"
#include "support/VerifyRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog under test keeps its profiles under this key in a settings store that lives in a
// temporary directory. Some tests write values here before LoadProfiles, or read them back, and so
// check the store as well as the dialog's own list. The rest drive the dialog directly through its
// methods, or through a modal hook that plays the user while DoModal runs. The name has to match
// the key the dialog uses, or values put in here would not be seen by it.
const QString kProfilesKeyForTest = QStringLiteral("Perspective Profiles");

// Each test makes its own fixture, so no profile carries over from one test to the next. The order
// of the members matters: registry is built from a path inside dir, so dir has to be declared
// first. Destruction runs the other way, so the registry is gone before the directory is removed.
struct PerspectiveProfilesFixture {
    PerspectiveProfilesFixture() : registry(dir.filePath(QStringLiteral("settings.ini")), false) {}
    // Finds the first profile whose name matches exactly, case included, and gives -1 if there is
    // none. The result is the same kind of index that GetSelectedProfile returns and TakeProfile
    // accepts.
    int IndexOf(const CDrawPerspectivePropertiesDlg& dialog, const QString& name) const
    {
        const auto& profiles = dialog.GetProfiles();
        for (size_t i = 0; i < profiles.size(); ++i) {
            if (profiles[i].name == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    QTemporaryDir dir;
    OCRegistry registry;
};

} // namespace

TEST(DrawPerspectivePropertiesDlg, TheFirstUseWritesTheStandardProfilesAndCustomComesLast)
{
    PerspectiveProfilesFixture t;
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    dialog.LoadProfiles();
    const auto& profiles = dialog.GetProfiles();
    // Eleven stored profiles plus the "Custom" entry, which is in the list but not in the store;
    // hence 12 here and 11 in the registry below.
    ASSERT_EQ(profiles.size(), 12u);
    EXPECT_EQ(profiles.back().name, QStringLiteral("Custom"));
    QStringList stored;
    ASSERT_TRUE(t.registry.GetValueNameList(kProfilesKeyForTest, stored));
    EXPECT_EQ(stored.size(), 11);
    const int cabinet = t.IndexOf(dialog, QStringLiteral("Cabinet Oblique (0,90,60)"));
    ASSERT_GE(cabinet, 0);
    ProjectionSettings expected;
    // Set takes the X, Y and Z angles, then the X, Y and Z factors. The three angles are the ones
    // in the profile's name, and the last factor halves the depth.
    expected.Set(0, 90, 60, 1, 1, 0.5);
    EXPECT_TRUE(profiles[static_cast<size_t>(cabinet)].settings.Equals(expected));

    // The defaults are the isometric profile: it is chosen, and it may be deleted.
    dialog.SelectMatchingProfile();
    EXPECT_EQ(dialog.GetSelectedProfile(), t.IndexOf(dialog, QStringLiteral("Isometric (30,90,30)")));
    EXPECT_TRUE(dialog.IsDeleteEnabled());
    EXPECT_FALSE(dialog.IsSaveEnabled());
}

TEST(DrawPerspectivePropertiesDlg, AStoredValueThatIsNotSixNumbersIsLeftOutWithACheck)
{
    PerspectiveProfilesFixture t;
    // The values are written before LoadProfiles so that the key already exists when the dialog
    // looks for it.
    t.registry.Set(kProfilesKeyForTest, QStringLiteral("Good"), QStringLiteral("10,90,20,1,1,1"));
    t.registry.Set(kProfilesKeyForTest, QStringLiteral("Short"), QStringLiteral("10,90,20,1,1"));
    t.registry.Set(kProfilesKeyForTest, QStringLiteral("Words"), QStringLiteral("a,b,c,d,e,f"));
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    // The recorder has to be alive while LoadProfiles runs, as that is when the checks fail: once
    // for the value with five numbers and once for the words.
    VerifyRecorder verify;
    dialog.LoadProfiles();
    EXPECT_EQ(verify.Count(), 2);
    // The two are "Good" and "Custom".
    ASSERT_EQ(dialog.GetProfiles().size(), 2u) << "the key exists: no standard profiles are added";
    EXPECT_EQ(dialog.GetProfiles().front().name, QStringLiteral("Good"));
}

TEST(DrawPerspectivePropertiesDlg, TypedValuesAreClampedAndMakeTheSettingsCustom)
{
    PerspectiveProfilesFixture t;
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    dialog.LoadProfiles();
    dialog.SelectMatchingProfile();
    // One typed text, whether ReadField should accept it, and the X angle and Z factor expected
    // afterwards.
    struct Case {
        int id;
        const char* typed;
        bool taken;
        double angleX, scaleZ;
    };
    // The rows build on each other, so their order matters: the X angle stays 0 after "-5", and
    // the factor stays 5.0 after "9000". Angles are held to 0 to 359. Scales are typed as
    // percentages, with or without the sign, and held to 0.1 to 5.0, so "2" means 0.02 and becomes
    // 0.1. Text that is no number, "nan" included, and an id that is not a field are refused and
    // change nothing.
    const Case cases[] = {
        {CDrawPerspectivePropertiesDlg::kAngleXId, "45", true, 45, 0.8165},
        {CDrawPerspectivePropertiesDlg::kAngleXId, "400", true, 359, 0.8165},
        {CDrawPerspectivePropertiesDlg::kAngleXId, "-5", true, 0, 0.8165},
        {CDrawPerspectivePropertiesDlg::kScaleZId, "50%", true, 0, 0.5},
        {CDrawPerspectivePropertiesDlg::kScaleZId, "2", true, 0, 0.1},
        {CDrawPerspectivePropertiesDlg::kScaleZId, "9000", true, 0, 5.0},
        {CDrawPerspectivePropertiesDlg::kScaleZId, "lots", false, 0, 5.0},
        {CDrawPerspectivePropertiesDlg::kScaleZId, "nan", false, 0, 5.0},
        {1, "12", false, 0, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(dialog.ReadField(c.id, QString::fromLatin1(c.typed)), c.taken);
        EXPECT_DOUBLE_EQ(dialog.GetSettings().GetAngle(0), c.angleX);
        EXPECT_DOUBLE_EQ(dialog.GetSettings().GetFactor(2), c.scaleZ);
    }
    // "Custom" is the last entry, so its index is the size less one.
    EXPECT_EQ(dialog.GetSelectedProfile(), static_cast<int>(dialog.GetProfiles().size()) - 1);
    EXPECT_TRUE(dialog.IsSaveEnabled());
    EXPECT_FALSE(dialog.IsDeleteEnabled());
    EXPECT_TRUE(dialog.GetProfiles().back().settings.Equals(dialog.GetSettings()));
    // The suggested name is built from the three angles: X is 0 from the "-5" row, while Y and Z
    // are still the isometric 90 and 30. The changed scale does not show in it.
    EXPECT_EQ(dialog.SuggestedProfileName(), QStringLiteral("Custom (0,90,30)"));
}

TEST(DrawPerspectivePropertiesDlg, SavingReplacesAProfileOfTheSameNameAndDeletingRemovesIt)
{
    PerspectiveProfilesFixture t;
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    dialog.LoadProfiles();
    // Changing the Z angle moves the settings away from the isometric defaults, so the save below
    // has something different to store.
    ASSERT_TRUE(dialog.ReadField(CDrawPerspectivePropertiesDlg::kAngleZId, QStringLiteral("12")));
    // A name of blanks alone is refused.
    EXPECT_FALSE(dialog.SaveProfile(QStringLiteral("  ")));
    ASSERT_TRUE(dialog.SaveProfile(QStringLiteral("Isometric (30,90,30)")));
    EXPECT_EQ(dialog.GetProfiles().size(), 12u) << "replaced, not added";
    // The index is looked up after the save rather than assumed from before it.
    const int saved = t.IndexOf(dialog, QStringLiteral("Isometric (30,90,30)"));
    EXPECT_EQ(dialog.GetSelectedProfile(), saved);
    // The name still says 30, but the profile now holds the angle that was typed.
    EXPECT_DOUBLE_EQ(dialog.GetProfiles()[static_cast<size_t>(saved)].settings.GetAngle(2), 12);
    EXPECT_FALSE(dialog.IsSaveEnabled());
    EXPECT_TRUE(dialog.IsDeleteEnabled());

    // The delete acts on the selected profile, which is the one the save has just selected.
    ASSERT_TRUE(dialog.DeleteSelectedProfile());
    EXPECT_EQ(t.IndexOf(dialog, QStringLiteral("Isometric (30,90,30)")), -1);
    EXPECT_EQ(dialog.GetProfiles().size(), 11u);
    // With 11 entries left, the last index is 10.
    EXPECT_EQ(dialog.GetSelectedProfile(), 10) << "Custom";
    EXPECT_FALSE(dialog.DeleteSelectedProfile()) << "Custom is not stored";

    // Taking a profile takes its settings; the other profiles survived the delete.
    const int cavalier = t.IndexOf(dialog, QStringLiteral("Cavalier Oblique (0,90,45)"));
    ASSERT_GE(cavalier, 0);
    dialog.TakeProfile(cavalier);
    EXPECT_DOUBLE_EQ(dialog.GetSettings().GetAngle(2), 45);
    EXPECT_TRUE(dialog.IsDeleteEnabled());
    // An index past the end is ignored, and the earlier choice stays.
    dialog.TakeProfile(99);
    EXPECT_EQ(dialog.GetSelectedProfile(), cavalier);
}

TEST(DrawPerspectivePropertiesDlg, TheWindowShowsTheSettingsAndOkReadsTheFields)
{
    PerspectiveProfilesFixture t;
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    ProjectionSettings given;
    given.Set(20, 80, 40, 0.7, 0.75, 0.9);
    dialog.SetSettings(given);
    // The hook is shared by the dialogs, not owned by this one, so the old one is put back after
    // DoModal; otherwise later tests would run this lambda.
    const CDialog::ModalHook old = CDialog::SetModalHook([](CDialog& running) {
        EXPECT_EQ(running.GetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleXId), QStringLiteral("20"));
        // A factor is shown as a percentage with two decimals, so 0.75 reads "75.00", while an
        // angle of 20 reads "20".
        EXPECT_EQ(running.GetDlgItemText(CDrawPerspectivePropertiesDlg::kScaleYId), QStringLiteral("75.00"));
        running.SetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleYId, QStringLiteral("oops"));
        running.OnOK();   // refused: the dialog stays open
        running.SetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleYId, QStringLiteral("70"));
        running.OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(old);
    ProjectionSettings expected;
    // Just the Y angle differs from what was given, so the other five values must survive being
    // shown as text and read back.
    expected.Set(20, 70, 40, 0.7, 0.75, 0.9);
    EXPECT_TRUE(dialog.GetSettings().Equals(expected));
}

// What a person does in the window: a typed angle makes the settings "Custom" as the field is left; Save asks
// for the name, suggesting one, and Cancel there saves nothing; Delete removes only once confirmed.
TEST(DrawPerspectivePropertiesDlg, SaveAsksForANameAndDeleteAsksFirst)
{
    PerspectiveProfilesFixture t;
    CDrawPerspectivePropertiesDlg dialog(nullptr, &t.registry);
    QString suggested;
    bool cancelNameBox = true;
    // This one hook serves two dialogs: the properties dialog, and the name box that its Save
    // button opens from inside the first call. The name box is therefore recognised first and
    // handled on its own.
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        if (auto* box = dynamic_cast<OUIGenericInputBox*>(&running)) {
            // The suggestion is read before the next line overwrites it.
            suggested = box->GetDlgItemText(OUIGenericInputBox::kTextId);
            box->SetDlgItemText(OUIGenericInputBox::kTextId, QStringLiteral("Steep"));
            if (cancelNameBox)
                box->OnCancel();
            else
                box->OnOK();
            return;
        }
        auto* field = qobject_cast<QLineEdit*>(running.GetDlgItem(CDrawPerspectivePropertiesDlg::kAngleXId));
        auto* save = qobject_cast<QAbstractButton*>(running.GetDlgItem(CDrawPerspectivePropertiesDlg::kSaveId));
        auto* remove = qobject_cast<QAbstractButton*>(running.GetDlgItem(CDrawPerspectivePropertiesDlg::kDeleteId));
        // A failed ASSERT here returns from the lambda, not from the whole test.
        ASSERT_TRUE(field && save && remove);
        EXPECT_FALSE(save->isEnabled()) << "the defaults are the isometric profile";
        // With the old text selected, the typed "20" replaces it instead of being added to it.
        field->selectAll();
        // Real key presses are sent because QLineEdit treats setText as a change made by the
        // program: it does not emit textEdited for it.
        for (const auto& [key, text] : {std::pair{Qt::Key_2, "2"}, std::pair{Qt::Key_0, "0"}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
            QApplication::sendEvent(field, &press);
        }
        // Leaving the field, as a click elsewhere does.
        Q_EMIT field->editingFinished();
        EXPECT_DOUBLE_EQ(dialog.GetSettings().GetAngle(0), 20);
        EXPECT_EQ(dialog.GetSelectedProfile(), static_cast<int>(dialog.GetProfiles().size()) - 1) << "Custom";
        ASSERT_TRUE(save->isEnabled());

        // click() returns after the name box has opened and closed, so suggested is already filled
        // in on the next line.
        save->click();
        EXPECT_EQ(suggested, QStringLiteral("Custom (20,90,30)"));
        EXPECT_EQ(t.IndexOf(dialog, QStringLiteral("Steep")), -1) << "cancelled: nothing saved";
        cancelNameBox = false;
        save->click();
        const int steep = t.IndexOf(dialog, QStringLiteral("Steep"));
        ASSERT_GE(steep, 0);
        EXPECT_EQ(dialog.GetSelectedProfile(), steep);
        ASSERT_TRUE(remove->isEnabled());
        {
            // The responder answers the confirmation with No. The braces end its life before the
            // one that answers Yes is made.
            OCScopedResponder no({IDNO});
            remove->click();
        }
        EXPECT_EQ(t.IndexOf(dialog, QStringLiteral("Steep")), steep);
        {
            OCScopedResponder yes({IDYES});
            remove->click();
        }
        EXPECT_EQ(t.IndexOf(dialog, QStringLiteral("Steep")), -1);
        running.OnCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CDialog::SetModalHook(old);
    // The store itself is asked here, to show that the delete reached it and not just the dialog's
    // list.
    QString stored;
    EXPECT_FALSE(t.registry.Get(kProfilesKeyForTest, QStringLiteral("Steep"), stored));
}
