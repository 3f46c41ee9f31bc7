/*
 * Runs AddColourToPalette against a scripted colour picker and checks what ends up in the palette.
 * The fixture installs the picker as the application's chooser for the length of a test and then
 * puts the former one back. Each test first hands Script the steps to carry out in the dialog,
 * then makes the call, and last looks at the palette and at what the script noted.
 */
#include "dialogs/ColourPickerTestSupport.h"

#include "document/AppFillTables.h"
#include "attributes/LinkedColour.h"
#include "support/VerifyRecorder.h"

using namespace ColourPickerTest;

// "Add to Palette" reaches the colour selector through the chooser the application installs.
class AddColourToPaletteTest : public ScriptedColourPicker {
protected:
    void SetUp() override
    {
        ScriptedColourPicker::SetUp();
        // The chooser is a setting shared by the whole program, so the one it replaces is kept for
        // TearDown.
        m_previousChooser = AppFillTables::SetColourChooser(&CColourPickerDlg::ChooseColourToAdd);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the chooser goes back first, then the base class
        // cleans up.
        AppFillTables::SetColourChooser(std::move(m_previousChooser));
        ScriptedColourPicker::TearDown();
    }

    AppFillTables::ColourChooser m_previousChooser;
    CFillTable m_palette;
    const CRGBColour m_teal{RGB(0, 128, 128), QStringLiteral("Teal")};
};

TEST_F(AddColourToPaletteTest, OkAddsOneSolidFillUnderTheChosenName)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // A null entry leaves the name field alone and an empty one clears it. Both must end in the
    // colour's own name, Teal, and only typed text replaces it.
    const Case kCases[] = {{nullptr, "Teal"}, {"", "Teal"}, {"Lagoon", "Lagoon"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        // Both flags start at the opposite of what is expected, so a script that never ran would
        // fail the checks below.
        bool nameShown = false;
        bool linkedShown = true;
        Script([&](CColourPickerDlg& dialog) {
            nameShown = !dialog.GetDlgItem(CColourPickerDlg::kNameId)->isHidden();
            linkedShown = !dialog.GetDlgItem(CColourPickerDlg::kLinkedId)->isHidden();
            EXPECT_EQ(dialog.GetDlgItemText(CColourPickerDlg::kNameId), QStringLiteral("Teal"));
            if (c.typed)
                dialog.SetDlgItemText(CColourPickerDlg::kNameId, QString::fromLatin1(c.typed));
            Click(dialog, IDOK);
        });
        // The palette is shared by the three rounds and grows from 0 to 3 fills, so the new fill
        // is found at the count taken before the call.
        const int before = m_palette.GetCount();
        AppFillTables::AddColourToPalette(&m_palette, m_teal, false);

        EXPECT_TRUE(nameShown);
        EXPECT_FALSE(linkedShown);
        ASSERT_EQ(m_palette.GetCount(), before + 1);
        EXPECT_EQ(m_palette.GetFillName(before), QLatin1String(c.expected));
        const auto* solid = dynamic_cast<const CFillSolid*>(m_palette.GetFill(before));
        ASSERT_TRUE(solid);
        EXPECT_EQ(solid->GetColour().GetRGB(), RGB(0, 128, 128));
    }
}

TEST_F(AddColourToPaletteTest, CancelAddsNothing)
{
    Script([](CColourPickerDlg& dialog) {
        // A name is typed before Cancel, to show that an edited field alone adds nothing.
        dialog.SetDlgItemText(CColourPickerDlg::kNameId, QStringLiteral("Lagoon"));
        Click(dialog, IDCANCEL);
    });
    AppFillTables::AddColourToPalette(&m_palette, m_teal, false);
    EXPECT_EQ(m_palette.GetCount(), 0);
}

TEST_F(AddColourToPaletteTest, ALinkedColourIsAddedLinkedWithTheBoxShown)
{
    bool linkedShown = false;
    Script([&linkedShown](CColourPickerDlg& dialog) {
        linkedShown = !dialog.GetDlgItem(CColourPickerDlg::kLinkedId)->isHidden();
        Click(dialog, IDOK);
    });
    const CLinkedColour linked(&m_teal);
    AppFillTables::AddColourToPalette(&m_palette, linked, true);

    EXPECT_TRUE(linkedShown);
    ASSERT_EQ(m_palette.GetCount(), 1);
    const auto* solid = dynamic_cast<const CFillSolid*>(m_palette.GetFill(0));
    ASSERT_TRUE(solid);
    // The stored fill must hold the linked kind of colour. A plain copy with the same RGB value
    // would fail this cast.
    EXPECT_TRUE(dynamic_cast<const CLinkedColour*>(&solid->GetColour()));
}

TEST_F(AddColourToPaletteTest, ANullTableIsAFailedCheckAndOpensNothing)
{
    bool opened = false;
    // The script is there only to notice a dialog that should not open.
    Script([&opened](CColourPickerDlg& dialog) {
        opened = true;
        Click(dialog, IDOK);
    });
    // The recorder has to exist before the call so that it can count the failed check on the null
    // table.
    VerifyRecorder failures;
    AppFillTables::AddColourToPalette(nullptr, m_teal, false);
    EXPECT_EQ(failures.Count(), 1);
    EXPECT_FALSE(opened);
}
