// The envelope tool's status bar says what a press does on what lies under the pointer: the node tool's words
// over the envelope's nodes, not the select tool's.
#include "ToolTestSupport.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "tools/EnvelopeMt.h"

TEST(EnvelopeTool, OverAnEnvelopeNodeTheStatusSaysTheNodeMoves)
{
    ToolView t;
    const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("square"), 72000, 72000, 144000);
    t.Select({square});
    t.doc.DoCommand(MakePtr<CCmdEnvelope>(&t.doc, CCmdEnvelope::Apply, 0));
    ASSERT_TRUE(CCmdEnvelope::GetSingleEnvelope(t.doc.GetSelection()));
    t.view->SetMouseToolByClass(QStringLiteral("CEnvelopeMt"), true);
    auto* tool = dynamic_cast<CEnvelopeMt*>(t.view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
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
        EXPECT_TRUE(tool->GetStatusLine().startsWith(QString::fromUtf8(c.status))) << tool->GetStatusLine().toStdString();
    }
}
