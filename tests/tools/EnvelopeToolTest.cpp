// The envelope tool on a view: it edits one selected envelope only, and when objects are removed (the envelope
// taken off, deleted or undone) it hands the view to the node tool that fits what is selected then.
#include "ToolTestSupport.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "document/VnDocModel.h"
#include "platform/geom/O2DEnvelope.h"
#include "tools/EnvelopeMt.h"

namespace {

// What the envelope wraps: a plain curve, or a rectangle drawn as a quick shape (which only its own node tool edits).
enum class Wrapped { Curve, QuickShape };

struct EnvelopeView : tooltest::ToolView {
    explicit EnvelopeView(Wrapped wrapped = Wrapped::Curve)
    {
        doc.GetCmdStack()->SetStackSize(20);
        // A view follows the document's notices once the project has a page.
        doc.GetDocModel()->SetPageCount(1);
        square = wrapped == Wrapped::Curve ? AddSquare(QStringLiteral("square"), 72000, 72000, 144000)
                                           : AddQuickRectangle(CRect(72000, 72000, 216000, 144000));
        Select({square});
        doc.DoCommand(MakePtr<CCmdEnvelope>(&doc, CCmdEnvelope::Apply, 0));
        envelope = CCmdEnvelope::GetSingleEnvelope(doc.GetSelection());
        view->SetMouseToolByClass(QStringLiteral("CEnvelopeMt"), true);
        tool = dynamic_cast<CEnvelopeMt*>(view->GetMouseTool());
    }
    ~EnvelopeView() { O2DGetDefaultEnvelopeStyles().Reinit(); }

    bool EnvelopeToolCurrent() const { return view->IsCurrentToolOfClass(QStringLiteral("CEnvelopeMt")); }

    CPtr<CBaseDo> square;
    CPtr<CEnvelopeDo> envelope;
    CEnvelopeMt* tool = nullptr;
};

} // namespace

TEST(EnvelopeTool, TakesOnlyASingleEnvelope)
{
    EnvelopeView t;
    ASSERT_NE(t.tool, nullptr);
    ASSERT_NE(t.envelope, nullptr);
    EXPECT_TRUE(t.tool->AcceptsSelection(t.doc.GetSelection()));
    const CPtr<CBaseDo> other = t.AddSquare(QStringLiteral("other"), 300000, 72000);
    t.Select({CPtr<CBaseDo>(t.envelope.get()), other});
    EXPECT_FALSE(t.tool->AcceptsSelection(t.doc.GetSelection())) << "two objects";
    t.Select({other});
    EXPECT_FALSE(t.tool->AcceptsSelection(t.doc.GetSelection())) << "a plain curve";
}

TEST(EnvelopeTool, RemovedObjectsHandTheViewToTheNodeToolThatFits)
{
    struct Case {
        Wrapped wrapped;
        const char* nodeTool;
    } const cases[] = {
        {Wrapped::Curve, "CCurveNodeMt"},
        // The envelope is deselected before the rectangle is selected: the tool is picked for the rectangle.
        {Wrapped::QuickShape, "CQsNodeMt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeTool);
        EnvelopeView t(c.wrapped);
        ASSERT_NE(t.tool, nullptr);
        ASSERT_TRUE(t.EnvelopeToolCurrent());
        // Restyling edits the envelope in place: the tool stays.
        t.doc.DoCommand(MakePtr<CCmdEnvelope>(&t.doc, CCmdEnvelope::Restyle, 2));
        EXPECT_TRUE(t.EnvelopeToolCurrent());

        // Taking the envelope off removes it: the node tool of what it held takes over.
        t.doc.DoCommand(MakePtr<CCmdEnvelope>(&t.doc, CCmdEnvelope::Remove));
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetObjects().front().get(), t.square.get());
        const auto* now = dynamic_cast<const CBaseMt*>(t.view->GetMouseTool());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetToolClassName(), QString::fromLatin1(c.nodeTool));
        EXPECT_TRUE(now->AcceptsSelection(t.doc.GetSelection()));
    }
}

// The status bar says what a press does on what lies under the pointer: the node tool's words over the envelope's
// nodes, not the select tool's.
TEST(EnvelopeTool, OverAnEnvelopeNodeTheStatusSaysTheNodeMoves)
{
    EnvelopeView t;
    ASSERT_NE(t.envelope, nullptr);
    ASSERT_NE(t.tool, nullptr);
    struct Case {
        const char* where;
        CPoint point;
        const char* status;
    } const cases[] = {
        {"on a corner node", t.At(72000, 72000), "|Click && drag| to move "},
        {"on a side", t.At(144000, 72000), "|Click && drag| to reshape the curve."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        t.Move(c.point);
        EXPECT_TRUE(t.tool->GetStatusLine().startsWith(QString::fromUtf8(c.status)))
            << t.tool->GetStatusLine().toStdString();
    }
}
