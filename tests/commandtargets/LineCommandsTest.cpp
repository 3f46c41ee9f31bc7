// The line command target through a real view's routing: widths, styles under a mask, the behind-fill and
// scale switches and the edge side, each one undo step on the selection, or a change of the defaults with
// nothing selected.
#include "TargetTestSupport.h"
#include "commandtargets/AttributeNotify.h"
#include "document/ObjectDefaults.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"

#include <gtest/gtest.h>

namespace {

struct LineTargetView : TargetView {
    LineTargetView()
    {
        for (int i = 0; i < 2; ++i) {
            squares.push_back(Add(Square(i * 2000)));
            const OrvexGDI::CLineStyleSolid line(1000.0 + i * 500.0);
            squares.back()->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
        }
        Select(squares);
    }
    const OrvexGDI::CLineStyle* Line(int i) const { return squares[size_t(i)]->GetLineStyle(); }
    void SendWidth(int width)
    {
        CAttributeNotifyInt record;
        record.value = width;
        SendCmdNotify(view.get(), kAttributeNotifyId, kAttributeNotifyLineWidth, record.hdr);
    }
    void SendStyle(const OrvexGDI::CLineStyle* style, unsigned mask)
    {
        CLineNotifyStyle record;
        record.style = style;
        record.mask = mask;
        SendCmdNotify(view.get(), kAttributeNotifyId, kLineNotifyApplyStyle, record.hdr);
    }
    void SendPlain(UINT code)
    {
        NMHDR header{};
        SendCmdNotify(view.get(), kAttributeNotifyId, code, header);
    }
    std::vector<CPtr<CBaseDo>> squares;
};

TEST(LineCommands, AWidthIsOneStepAndNoWidthTakesTheLineAway)
{
    const struct {
        int width;
        bool none;
    } kCases[] = {{3000, false}, {0, true}, {-40, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.width);
        LineTargetView t;
        const QByteArray before = t.Tree();
        t.SendWidth(c.width);
        EXPECT_EQ(t.UndoSize(), 1);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(t.Line(i), nullptr);
            EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleNone*>(t.Line(i)) != nullptr, c.none);
            if (!c.none)
                EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), c.width);
        }
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(LineCommands, WithNothingSelectedTheDefaultsTakeTheWidthWithoutAStep)
{
    LineTargetView t;
    t.Select({});
    CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    t.SendWidth(4200);
    EXPECT_EQ(t.UndoSize(), 0);
    for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
        ASSERT_NE(defaults->GetLineStyle(kind), nullptr);
        EXPECT_DOUBLE_EQ(defaults->GetLineStyle(kind)->GetWidth(), 4200.0) << kind;
    }
}

TEST(LineCommands, AStyleGoesOnUnderItsMaskAndANullStyleReappliesTheCurrentOne)
{
    LineTargetView t;
    OrvexGDI::CLineStyleDashed dashed;
    dashed.SetWidth(9000.0);
    t.SendStyle(&dashed, unsigned(OrvexGDI::CLineStyle::MaskKind | OrvexGDI::CLineStyle::MaskPattern));
    EXPECT_EQ(t.UndoSize(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(i)), nullptr);
        EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), 1000.0 + i * 500.0);   // the width was not asked for
    }
    // The first object's style again, its width only: both lines take 1000.
    t.SendStyle(nullptr, unsigned(OrvexGDI::CLineStyle::MaskWidth));
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 1000.0);
}

TEST(LineCommands, TheSwitchesFlipFromTheFirstObjectsLine)
{
    LineTargetView t;
    t.SendPlain(kLineNotifyBehindFill);
    EXPECT_EQ(t.UndoSize(), 1);
    t.SendPlain(kLineNotifyScaleWithObject);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(t.Line(i)->IsBehindFill());
        EXPECT_TRUE(t.Line(i)->IsScaleWithObject());
        EXPECT_DOUBLE_EQ(t.Line(i)->GetWidth(), 1000.0 + i * 500.0);
    }
    t.SendPlain(kLineNotifyBehindFill);
    EXPECT_FALSE(t.Line(1)->IsBehindFill());
}

TEST(LineCommands, TheEdgeSideGoesOutsideThenInside)
{
    LineTargetView t;
    const OrvexGDI::CLineStyleStroke stroke(3000.0);
    t.SendStyle(&stroke, unsigned(OrvexGDI::CLineStyle::MaskAll));
    ASSERT_NE(dynamic_cast<const OrvexGDI::CLineStyleStroke*>(t.Line(0)), nullptr);
    ASSERT_FALSE(t.Line(0)->IsEdge());
    t.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_TRUE(t.Line(0)->IsAlignOuter());
    t.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_TRUE(t.Line(0)->IsAlignInner());
    EXPECT_TRUE(t.Line(1)->IsAlignInner());

    // A plain line has no side to switch: nothing changes.
    LineTargetView plain;
    const QByteArray before = plain.Tree();
    plain.SendPlain(kLineNotifySwitchEdgeSide);
    EXPECT_EQ(plain.Tree(), before);
    EXPECT_EQ(plain.UndoSize(), 0);
}

} // namespace
