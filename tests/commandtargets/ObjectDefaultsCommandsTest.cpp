// The object-defaults commands of every view: Reset Object Defaults (the project's defaults back to the built-in
// ones, given to the selection as one step), Reset Current Defaults (the selection only) and the Synchronize
// Defaults switch.
#include "TargetTestSupport.h"

#include "controls/CommandIds.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "objects/BaseDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {

// A missing fill or colour gives 0xFFFFFFFF. RGB leaves the top byte zero, so white is 0x00FFFFFF
// and cannot be confused with it.
COLORREF DefaultsCommandColour(const OrvexGDI::CFill* fill)
{
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : COLORREF(0xFFFFFFFF);
}

// One red square selected in a project whose defaults fill new objects green.
struct DefaultsCommandsView : TargetView {
    // Square and defaults get different colours, neither of them the white that the resets
    // produce, so each check can tell which look was applied.
    DefaultsCommandsView()
    {
        square = Add(Square(0));
        const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
        square->SetBrushFill(&red, false, false);
        Select({square});
        const OrvexGDI::CFillSolid green(RGB(0, 255, 0), QString());
        doc.GetObjectDefaults()->SetBrushFill(CObjectDefaults::kOtherObjects, green, CRect());
    }
    COLORREF SquareFill() { return DefaultsCommandColour(square->GetBrushFill(false, false)); }
    COLORREF DefaultFill() const
    {
        return DefaultsCommandColour(doc.GetObjectDefaults()->GetBrushFill(CObjectDefaults::kOtherObjects));
    }
    CPtr<CBaseDo> square;
};

} // namespace

TEST(ObjectDefaultsCommands, ResetGivesTheBuiltInLookToTheDefaultsOrOnlyToTheSelectionAsOneStep)
{
    // Both commands turn the square white; defaultAfter is what tells them apart. The first also
    // turns the defaults white, the second leaves them green.
    struct Case {
        const char* what;
        UINT command;
        COLORREF defaultAfter;
    };
    const Case kCases[] = {
        {"Reset Object Defaults", ID_SYNCDEFAULTS_RESETOBJECTDEFAULTS, RGB(255, 255, 255)},
        {"Reset Current Defaults", kCmdResetCurrentDefaults, RGB(0, 255, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, because the first command changes the defaults and the second
        // case needs them green again.
        DefaultsCommandsView t;
        // Counted from here, so steps left by the setup do not matter.
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(c.command));
        EXPECT_EQ(t.SquareFill(), RGB(255, 255, 255));
        EXPECT_EQ(t.DefaultFill(), c.defaultAfter);
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Reset to Defaults"));
        // One undo has to bring the red back, which shows that the whole change to the square sits
        // in that single step.
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.SquareFill(), RGB(255, 0, 0));
    }
}

TEST(ObjectDefaultsCommands, ResetCurrentDefaultsAppliesOnlyToASelection)
{
    DefaultsCommandsView t;
    EXPECT_TRUE(t.Update(kCmdResetCurrentDefaults).enabled);
    t.Select({});
    EXPECT_FALSE(t.Update(kCmdResetCurrentDefaults).enabled);
    const int steps = t.UndoSize();
    // The result is ignored on purpose of the check that follows: whatever Run reports, an empty
    // selection must add no undo step.
    t.Run(kCmdResetCurrentDefaults);
    EXPECT_EQ(t.UndoSize(), steps);
}

TEST(ObjectDefaultsCommands, SwitchingSynchroniseOnTakesTheSelectionsLookAtOnce)
{
    DefaultsCommandsView t;
    CPreferences* preferences = CPreferences::Instance();
    // The preferences are one shared instance, so the test needs the switch off at the start. Each
    // pass turns it off again, for the next command and for whatever runs later.
    ASSERT_FALSE(preferences->GetSynchronizeDefaults());
    // Two command IDs drive the same switch, and each must show its state through its own check
    // mark.
    for (const UINT command : {ID_SYNCDEFAULTS_SYNCHRONIZEDEFAULTS, kCmdSynchronizeDefaultsBar}) {
        EXPECT_EQ(t.Update(command).check, 0);
        ASSERT_TRUE(t.Run(command));
        EXPECT_TRUE(preferences->GetSynchronizeDefaults());
        EXPECT_EQ(t.Update(command).check, 1);
        // The defaults were green, so red can only have come from the selected square.
        EXPECT_EQ(t.DefaultFill(), RGB(255, 0, 0));
        t.Run(command);
        EXPECT_FALSE(preferences->GetSynchronizeDefaults());
        // Switching off leaves the defaults red. Without this line the second pass would find red
        // already there and prove nothing.
        const OrvexGDI::CFillSolid green(RGB(0, 255, 0), QString());
        t.doc.GetObjectDefaults()->SetBrushFill(CObjectDefaults::kOtherObjects, green, CRect());
    }
}
