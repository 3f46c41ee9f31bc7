// Undo and Redo name their steps in menus, tooltips and the status line, run several steps from their lists,
// and Redo repeats the last command when nothing is left to redo.
#include "ViewCommandsFixture.h"

#include "commandtargets/UndoCt.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCCmd.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace undoredo_test {

using viewcommands_test::CommandView;

// A step that adds delta to a number, with a fixed description; it repeats on any target.
class AddToNumberCmd : public OCCmd {
public:
    // The command keeps the bare pointer, so the number has to outlive the stack's use of the step
    // and of its clones.
    AddToNumberCmd(QString description, int* number, int delta)
        : m_description(std::move(description)), m_number(number), m_delta(delta)
    {
    }
    QString GetDescription(int) const override { return m_description; }
    bool BaseDo(IOCCmdTarget*) override { return add(m_delta); }
    bool Undo() override { return add(-m_delta); }
    bool Redo() override { return add(m_delta); }
    // The target is tested for null and otherwise unused, since BaseDo ignores the one it is
    // given. A repeat therefore works with nothing selected.
    bool CanRepeat(IOCCmdTarget* target) const override { return target != nullptr; }
    bool CanClone() const override { return true; }
    // The clone shares the number and the delta, so repeating a step of 10 adds another 10 to the
    // same total.
    CPtr<OCCmd> Clone() const override { return MakePtr<AddToNumberCmd>(m_description, m_number, m_delta); }

private:
    // Do, Undo and Redo all end here, Undo with the sign reversed. It reports success in each
    // case, so a step cannot fail halfway through a run of several.
    bool add(int delta)
    {
        *m_number += delta;
        return true;
    }
    QString m_description;
    int* m_number;
    int m_delta;
};

// The number is the sum of the deltas in effect. With a different delta for each step, its value
// alone tells which steps are done and which are undone.
struct UndoView : CommandView {
    UndoView()
    {
        // The preferences are not loaded here, and their first value keeps a single step.
        doc.GetCmdStack()->SetStackSize(50);
    }
    void Step(const QString& description, int delta = 1)
    {
        // The step is carried out before this returns, so the tests can read the number straight
        // afterwards.
        doc.DoCommand(MakePtr<AddToNumberCmd>(description, &number, delta));
    }
    int number = 0;
};

// The undo and redo split buttons of a tool bar, each with its popup's list and label.
struct UndoBar {
    UndoBar()
    {
        // The button, its list and its label all get the same id, so a handler cannot tell them
        // apart by id. The kind of control and the notification code have to decide.
        for (UINT id : {CUndoCt::kUndoCommand, CUndoCt::kRedoCommand}) {
            auto* button = static_cast<CXTPControlPopup*>(bar.GetControls()->Add(std::make_unique<CXTPControlPopup>()));
            button->SetID(int(id));
            button->SetType(xtpControlSplitButtonPopup);
            // The cast relies on Add handing back the very control it was given. The bar's
            // controls own it from here on, and Parts keeps plain pointers that are good for as
            // long as the bar lives.
            auto* list = static_cast<CXTPControlListBox*>(
                button->GetCommandBar()->GetControls()->Add(std::make_unique<CXTPControlListBox>()));
            list->SetID(int(id));
            auto* label = static_cast<CXTPControlStatic*>(
                button->GetCommandBar()->GetControls()->Add(std::make_unique<CXTPControlStatic>()));
            label->SetID(int(id));
            (id == CUndoCt::kUndoCommand ? undo : redo) = {button, list, label};
        }
    }
    struct Parts {
        CXTPControlPopup* button = nullptr;
        CXTPControlListBox* list = nullptr;
        CXTPControlStatic* label = nullptr;
    };
    // Reads the rows from top to bottom, which is the order in which the steps would run.
    static QStringList Lines(const CXTPControlListBox& list)
    {
        QStringList lines;
        for (int i = 0; i < list.GetCount(); ++i)
            lines << list.GetText(i);
        return lines;
    }
    CXTPToolBar bar;
    Parts undo;
    Parts redo;
};

TEST(UndoRedo, CaptionsNameTheStepWithAmpersandsDoubledAndTooltipsWithoutAny)
{
    struct Case {
        QString description;
        QString caption;
        QString tooltip;
    };
    // A single ampersand in a caption marks the access key, so those of the description are
    // doubled to be shown as text. The tooltip drops them and leaves the spaces around them, hence
    // the two spaces in "Undo Cut  Paste". In the last case the ampersand is the 25th character:
    // it survives the cut and is then doubled, so the cut cannot split a pair.
    const Case cases[] = {
        {QStringLiteral("Move"), QStringLiteral("&Undo Move"), QStringLiteral("Undo Move")},
        {QStringLiteral("Cut & Paste"), QStringLiteral("&Undo Cut && Paste"), QStringLiteral("Undo Cut  Paste")},
        {QStringLiteral("&&"), QStringLiteral("&Undo &&&&"), QStringLiteral("Undo ")},
        // Cut to 25 characters before the ampersands are doubled.
        {QStringLiteral("Abcdefghijklmnopqrstuvwxyz & more"), QStringLiteral("&Undo Abcdefghijklmnopqrstuvwxy"),
         QStringLiteral("Undo Abcdefghijklmnopqrstuvwxy")},
        {QStringLiteral("Twenty-five characters. &x"), QStringLiteral("&Undo Twenty-five characters. &&"),
         QStringLiteral("Undo Twenty-five characters. ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        UndoView t;
        UndoBar bars;
        t.Step(c.description);
        // The text is checked twice: first as the update handler requests it, then as it arrives
        // on the button, where the tooltip and description can be read too.
        EXPECT_EQ(t.Update(CUndoCt::kUndoCommand).text, c.caption);
        EXPECT_EQ(t.Update(CUndoCt::kUndoCommand).enabled, true);
        // The button takes its caption, tooltip and description from an update pass, so this has
        // to come before they are read.
        bars.undo.button->UpdateThrough(t.view.get());
        EXPECT_EQ(bars.undo.button->GetCaption(), c.caption);
        EXPECT_EQ(bars.undo.button->GetTooltip(), c.tooltip);
        EXPECT_EQ(bars.undo.button->GetDescription(), QStringLiteral("Undo the last action."));
    }
}

TEST(UndoRedo, WithNothingToUndoOrRedoTheCommandsSayCantAndAreOff)
{
    UndoView t;
    UndoBar bars;
    EXPECT_EQ(t.Update(CUndoCt::kUndoCommand).text, QStringLiteral("Can't &Undo"));
    EXPECT_EQ(t.Update(CUndoCt::kUndoCommand).enabled, false);
    // An empty stack has no last command either, so Redo cannot fall back on a repeat.
    EXPECT_EQ(t.Update(CUndoCt::kRedoCommand).text, QStringLiteral("Can't &Redo"));
    EXPECT_EQ(t.Update(CUndoCt::kRedoCommand).enabled, false);
    bars.undo.button->UpdateThrough(t.view.get());
    bars.redo.button->UpdateThrough(t.view.get());
    EXPECT_EQ(bars.undo.button->GetTooltip(), QStringLiteral("Undo"));
    EXPECT_EQ(bars.redo.button->GetTooltip(), QStringLiteral("Redo"));
    EXPECT_EQ(bars.redo.button->GetDescription(), QStringLiteral("Redo the previously undone action."));
    EXPECT_FALSE(bars.undo.button->GetEnabled());
}

TEST(UndoRedo, RedoRedoesWhileStepsAreLeftAndOtherwiseRepeatsTheLastCommand)
{
    UndoView t;
    // The deltas 5 and 10 differ, so the totals below show which of the two steps was repeated,
    // undone or redone.
    t.Step(QStringLiteral("Nudge"), 5);
    t.Step(QStringLiteral("Push"), 10);
    ASSERT_EQ(t.number, 15);

    // Nothing undone: Redo repeats the last command on the selection.
    EXPECT_EQ(t.Update(CUndoCt::kRedoCommand).text, QStringLiteral("&Repeat Push"));
    EXPECT_EQ(t.Update(CUndoCt::kRedoCommand).enabled, true);
    // The repeat is a new step on the stack: 15 + 10 = 25, with three steps to undo instead of
    // two.
    t.Run(CUndoCt::kRedoCommand);
    EXPECT_EQ(t.number, 25);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 3);

    // These take back the repeated Push and then the first one: 25 - 10 - 10 = 5. Two steps are
    // now left to redo, which turns the caption from Repeat to Redo.
    t.Run(CUndoCt::kUndoCommand);
    t.Run(CUndoCt::kUndoCommand);
    EXPECT_EQ(t.number, 5);
    EXPECT_EQ(t.Update(CUndoCt::kRedoCommand).text, QStringLiteral("&Redo Push"));
    // Redo comes first, as the caption says.
    t.Run(CUndoCt::kRedoCommand);
    // Redoing the first Push gives 5 + 10 = 15 and leaves one step to redo. A repeat would have
    // given the same number but not this redo count.
    EXPECT_EQ(t.number, 15);
    EXPECT_EQ(t.doc.GetCmdStack()->RedoSize(), 1);
}

TEST(UndoRedo, SeveralStepsRunFromTheListAndTheLabelCountsThem)
{
    UndoView t;
    UndoBar bars;
    // Longer than a row may be: the lists cut a description at 255 characters, where the captions
    // cut it at 25.
    const QString longText = QString(300, QLatin1Char('w'));
    t.Step(QStringLiteral("First"), 1);
    t.Step(QStringLiteral("Second"), 10);
    t.Step(QStringLiteral("Third"), 100);
    t.Step(longText, 1000);

    // The popup notification fills the list, so it has to come before any row is selected. The
    // latest step stands first because it must be undone first.
    EXPECT_EQ(bars.undo.list->NotifyThrough(t.view.get(), XTP_LBN_POPUP), 1);
    EXPECT_EQ(UndoBar::Lines(*bars.undo.list),
              (QStringList{QString(255, QLatin1Char('w')), QStringLiteral("Third"), QStringLiteral("Second"),
                           QStringLiteral("First")}));
    EXPECT_EQ(bars.undo.label->GetCaption(), QStringLiteral("Cancel"));

    for (int i = 0; i < 3; ++i)
        bars.undo.list->SetSel(i, true);
    // The label takes its count from the selected rows when this notification arrives, so the
    // selection has to be made before it.
    bars.undo.list->NotifyThrough(t.view.get(), XTP_LBN_SELCHANGE);
    EXPECT_EQ(bars.undo.label->GetCaption(), QStringLiteral("Undo 3 Actions"));

    EXPECT_EQ(bars.undo.list->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE), 1);
    // All four steps add up to 1111. Undoing the top three rows takes off 1000, 100 and 10 and
    // leaves the 1 of "First".
    EXPECT_EQ(t.number, 1);
    EXPECT_EQ(t.doc.GetCmdStack()->RedoSize(), 3);

    // The redo list shows the steps to redo; moving onto the label clears the choice, so clicking runs none.
    bars.redo.list->NotifyThrough(t.view.get(), XTP_LBN_POPUP);
    // The order is the reverse of the undo list: "Second" was undone last, so it is redone first.
    EXPECT_EQ(UndoBar::Lines(*bars.redo.list),
              (QStringList{QStringLiteral("Second"), QStringLiteral("Third"), QString(255, QLatin1Char('w'))}));
    bars.redo.list->SetSel(0, true);
    bars.redo.list->SetSel(1, true);
    // The label's handler has to reach the list beside it, clear its selection and put its own
    // caption back to "Cancel".
    EXPECT_EQ(bars.redo.label->NotifyThrough(t.view.get(), XTP_SN_MOUSEMOVE), 1);
    EXPECT_EQ(bars.redo.list->GetSelCount(), 0);
    EXPECT_EQ(bars.redo.label->GetCaption(), QStringLiteral("Cancel"));
    // With no row selected the list runs nothing. It must not fall back to a single step as the
    // button does.
    bars.redo.list->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.number, 1);

    // The split button itself runs one step.
    bars.redo.button->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    // One step is redone, "Second" with its 10, so 1 becomes 11.
    EXPECT_EQ(t.number, 11);
}

TEST(UndoRedo, AfterANewCommandTheRedoListOffersItsRepeat)
{
    UndoView t;
    UndoBar bars;
    // With neither a step to redo nor a command to repeat, the list still gets one row, which says
    // so.
    bars.redo.list->NotifyThrough(t.view.get(), XTP_LBN_POPUP);
    EXPECT_EQ(UndoBar::Lines(*bars.redo.list), QStringList{QStringLiteral("Can't Repeat")});

    t.Step(QStringLiteral("Spin"), 3);
    bars.redo.list->NotifyThrough(t.view.get(), XTP_LBN_POPUP);
    // Nothing has been undone, so the single row is the last command, offered for repeating.
    EXPECT_EQ(UndoBar::Lines(*bars.redo.list), QStringList{QStringLiteral("Spin")});
    bars.redo.list->SetSel(0, true);
    bars.redo.list->NotifyThrough(t.view.get(), XTP_LBN_SELCHANGE);
    EXPECT_EQ(bars.redo.label->GetCaption(), QStringLiteral("Redo 1 Actions"));
    bars.redo.list->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    // Running the row repeats the step: 3 + 3 = 6.
    EXPECT_EQ(t.number, 6);
}

TEST(UndoRedo, NotificationsWithoutAControlChangeNothing)
{
    UndoView t;
    t.Step(QStringLiteral("Keep"), 7);
    // The record is built by hand with its code filled in and no control set, so the handler must
    // check for one before using it.
    NMXTPCONTROL record;
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &record.hdr};
    record.hdr.code = CBN_XTP_EXECUTE;
    t.view->OnCmdMsg(CUndoCt::kUndoCommand, NotifyCmdCode(CBN_XTP_EXECUTE), &notify, nullptr);
    EXPECT_EQ(t.number, 7);
    // The result keeps its starting 0, so the handler did not report the notification as handled.
    EXPECT_EQ(result, 0);
    // A plain button with the id is neither the split button nor the list.
    CXTPToolBar bar;
    // It has the undo id, and a step is there to undo, so the kind of control is all that keeps
    // the 7 in place.
    CXTPControl* plain = bar.GetControls()->Add(xtpControlButton, int(CUndoCt::kUndoCommand));
    EXPECT_EQ(plain->NotifyThrough(t.view.get(), CBN_XTP_EXECUTE), 0);
    EXPECT_EQ(t.number, 7);
}

TEST(UndoRedo, StepsCloseTheirToolChangeAndBusyBrackets)
{
    UndoView t;
    t.AddSquare();
    t.Step(QStringLiteral("Grow"), 2);
    t.Run(CUndoCt::kUndoCommand);
    EXPECT_EQ(t.number, 0);
    t.Run(CUndoCt::kRedoCommand);
    EXPECT_EQ(t.number, 2);
    // Undo and Redo each open a tool change and a busy state around the step. The depth is back at
    // 0 when as many were closed as opened; a leftover one would outlast the command.
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
    EXPECT_FALSE(t.view->IsBusy());
}

} // namespace undoredo_test
