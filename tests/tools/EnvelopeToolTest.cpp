// The envelope tool on a view: it edits one selected envelope only, and when objects are removed (the envelope
// taken off, deleted or undone) it hands the view to the node tool that fits what is selected then.
#include "ToolTestSupport.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "document/VnDocModel.h"
#include "objects/QShapeDo.h"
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

    CPtr<CBaseDo> AddQuickRectangle(const CRect& rect)
    {
        const CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(0);
        shape->FitShapeToRect(rect, O2DLtGeneral());
        shape->ResetHandles(-1);
        const CPtr<CBaseDo> object(shape);
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        return object;
    }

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
