// The Wizard menu's instruction commands on a project in a view: a group of two made a button and the spread
// switched to recording, each one undo step, and the instruction dialog's choice.
#include "ViewCommandsFixture.h"

#include "commandtargets/GroupCt.h"
#include "commandtargets/InstructionCmdCt.h"
#include "commandtargets/PageCt.h"
#include "decor/instruction/InstructionDo.h"
#include "dialogs/InstructionCmdDlg.h"
#include "document/CommandRouting.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/win/WinMessages.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace viewcommands_test;

namespace {

constexpr UINT kToggleRecording = 40045;
constexpr UINT kConvert = InstructionCmdCt::kConvertToInstruction;
constexpr UINT kAttach = InstructionCmdCt::kAttachInstruction;

// Each call builds a new curve object, so the items of a group are separate objects even when
// their rectangles match.
CPtr<CBaseDo> ButtonSquare(const CRect& rect)
{
    O2DPolyCurve curves;
    curves.AddRect(rect);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// Runs every dialog through the hook for as long as it lives.
class DialogScript {
public:
    // SetModalHook hands back the hook it replaces, and keeping that one lets the destructor put
    // it back. Scripts that overlap must therefore end in the reverse order of their start, as
    // nested scopes do.
    explicit DialogScript(CDialog::ModalHook hook) : m_previous(CDialog::SetModalHook(std::move(hook))) {}
    ~DialogScript() { CDialog::SetModalHook(m_previous); }

private:
    CDialog::ModalHook m_previous;
};

// A two-spread view with page, group and instruction targets added, so a command takes the same
// route as from the menu. The second spread lets a test show that a command left the other spread
// alone.
struct InstructionView : CommandView {
    InstructionView() : CommandView(2)
    {
        Add(std::make_unique<CPageCt>());
        Add(std::make_unique<CGroupCt>());
        // The view fixture takes over the target through the unique_ptr; the pointer kept here
        // only borrows it and is valid no longer than the fixture.
        target = Add(std::make_unique<InstructionCmdCt>());
        // The route is shared state outside the fixture, so it must be cleared again before the
        // view goes away.
        SetMainFrameRoute(view.get());
        doc.SetNotReady(false);
    }
    // This body runs before the base class destroys its members, so the route is cleared while the
    // view still exists.
    ~InstructionView() { SetMainFrameRoute(nullptr); }

    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }
    // A group of count squares side by side, the first at the top left, selected alone.
    CPtr<CGroupDo> AddGroup(int count)
    {
        auto group = MakePtr<CGroupDo>();
        // Squares are 72000 wide at a step of 100000: the first spans 72000 to 144000 and the
        // second 172000 to 244000, so neighbours never touch.
        for (int i = 0; i < count; ++i)
            group->Add(ButtonSquare(CRect(72000 + i * 100000, 72000, 144000 + i * 100000, 144000)));
        Layer().AddObject(CPtr<CBaseDo>(group));
        SelectOnly(CPtr<CBaseDo>(group));
        return group;
    }
    // Converts a group of two, the one size the command accepts, and then takes the last object of
    // the layer, where the button stands in place of the group.
    CPtr<CInstructionDo> AddButton()
    {
        AddGroup(2);
        EXPECT_TRUE(Run(kConvert));
        return Layer().GetObjects().back().Cast<CInstructionDo>();
    }
    void SelectOnly(const CPtr<CBaseDo>& object) { doc.GetSelection()->SelectOnlyOnSpread(object, 0); }
    // Probes the stack at growing depth until it refuses. With two steps, depths 0 and 1 succeed
    // and 2 fails, so the result is 2.
    int UndoCount()
    {
        int n = 0;
        while (doc.GetCmdStack()->CanUndo(n))
            ++n;
        return n;
    }
    // Depth 0 is the latest step, so at least one step must be on the stack before this is called.
    QString UndoText() { return doc.GetCmdStack()->GetUndo(0)->GetDescription(255); }
    // The client point of a point of the shown spread.
    CPoint ClientOf(const CPoint& spreadPoint)
    {
        // ApplyTo changes the point in place, so the caller's point is copied first.
        CPoint point = spreadPoint;
        view->GetSpaces().GetSpreadToScreenTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(point);
        return point;
    }

    // A left-button click on the view's viewport at the client point.
    void Click(const CPoint& at)
    {
        QWidget* viewport = view->GetViewport();
        const QPointF point(at.x, at.y);
        QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // On release Qt reports the buttons still held after the event, hence NoButton here where
        // the press has the left button.
        QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }

    InstructionCmdCt* target = nullptr;
};

} // namespace

TEST(InstructionCommands, OnlyASingleGroupOfTwoItemsBecomesAButton)
{
    struct Case {
        const char* name;
        int groupSize;   // 0: a plain square; -1: two squares selected
        bool converts;
    };
    const Case cases[] = {
        {"a group of two", 2, true},
        {"a group of three", 3, false},
        {"a group of one", 1, false},
        {"a plain square", 0, false},
        {"two squares", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstructionView t;
        if (c.groupSize > 0) {
            t.AddGroup(c.groupSize);
        } else {
            // A size of 0 stops at this one selected square; -1 goes on to add a second square to
            // the selection, giving two loose objects that form no group.
            t.SelectOnly(t.AddSquare(0, false));
            if (c.groupSize < 0)
                t.doc.GetSelection()->AddObjectOnSpread(t.AddSquare(0, false, 300000), 0);
        }
        // Held from before the command so that the check after Undo can compare with this very
        // object and not merely with a group that looks like it.
        const CPtr<CBaseDo> before = t.Layer().GetObjects().back();
        // The optional is empty when no target has set a state, and an empty one differs from
        // false. A refused case must thus be actively disabled.
        EXPECT_EQ(t.Update(kConvert).enabled, std::optional<bool>(c.converts));
        const int steps = t.UndoCount();
        // The command is sent even when its update state is disabled, so the handler itself has to
        // refuse and leave the undo stack as it was.
        t.Run(kConvert);
        EXPECT_EQ(t.UndoCount(), steps + (c.converts ? 1 : 0));
        // The cast yields null for anything that is not an instruction object, which is how the
        // refused cases are told apart.
        const CPtr<CInstructionDo> button = t.Layer().GetObjects().back().Cast<CInstructionDo>();
        EXPECT_EQ(button != nullptr, c.converts);
        if (!c.converts)
            continue;
        EXPECT_EQ(t.UndoText(), QStringLiteral("Convert to instruction"));
        EXPECT_EQ(button->GetCount(), 2);
        EXPECT_EQ(button->GetKind(), CInstructionDo::KindNothing);
        EXPECT_EQ(t.Update(kConvert).enabled, std::optional<bool>(false)) << "a button is no group to convert";
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Layer().GetObjects().back(), before) << "undo brings the group back";
    }
}

TEST(InstructionCommands, TheDialogChoosesNoRowForAnUnknownKindAndThenKeepsMinusOne)
{
    InstructionView t;
    // A list's current row is never below -1, so -2 can only remain if the hook did not run.
    int shownRow = -2;
    int rows = 0;
    DialogScript script([&](CDialog& dialog) {
        auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(CInstructionCmdDlg::kCommandListId));
        shownRow = list->currentRow();
        rows = list->count();
        dialog.OnOK();
    });
    // Kind 9 matches no row, so the list opens without a selection, and OK then reads the kind
    // back as -1 while the data text stays as given.
    CInstructionCmdDlg dialog(9, QStringLiteral("data"));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, CInstructionDo::kKindCount);
    EXPECT_EQ(shownRow, -1);
    EXPECT_EQ(dialog.GetKind(), -1);
    EXPECT_EQ(dialog.GetData(), QStringLiteral("data"));
}

TEST(InstructionCommands, RecordingIsSwitchedPerSpreadAsOneUndoStep)
{
    InstructionView t;
    EXPECT_EQ(t.Update(kToggleRecording).check, std::optional<int>(0));
    // Steps are counted relative to this baseline, so the test does not depend on what the fixture
    // left on the stack.
    const int steps = t.UndoCount();
    ASSERT_TRUE(t.Run(kToggleRecording));
    EXPECT_TRUE(t.doc.GetSpread(0)->IsInstructionSpread());
    EXPECT_FALSE(t.doc.GetSpread(1)->IsInstructionSpread());
    EXPECT_EQ(t.Update(kToggleRecording).check, std::optional<int>(1));
    EXPECT_EQ(t.UndoCount(), steps + 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_FALSE(t.doc.GetSpread(0)->IsInstructionSpread());
}


TEST(InstructionCommands, TheMovieCommandsAskForFlashFilesAndThenForTheirXmlFiles)
{
    InstructionView t;
    std::vector<std::vector<OCFileDialog::FilterEntry>> asked;
    // Takes the place of the file dialog: it notes the filters of each request and cancels, so
    // neither command gets as far as a file. It captures a local by reference and must be taken
    // out again before the test ends.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&asked](OCFileDialog& dialog) {
        asked.push_back(dialog.GetFilters());
        return IDCANCEL;
    });
    t.Run(InstructionCmdCt::kWriteMovieXml);
    t.Run(InstructionCmdCt::kPlaceMovie);
    OCFileDialog::SetChooser(previous);
    const std::vector<OCFileDialog::FilterEntry> movies{{QStringLiteral("*.swf (Flash Files)"), {QStringLiteral("*.swf")}}};
    const std::vector<OCFileDialog::FilterEntry> xml{{QStringLiteral("*.xml (Flash File XML)"), {QStringLiteral("*.xml")}}};
    // An assert and not an expect, because the two lines below index the vector.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], movies);
    EXPECT_EQ(asked[1], xml);
}
