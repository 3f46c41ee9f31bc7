// Vector brushes: their shapes bent along the line (the top of the unit square to the left of the way the line
// goes), as wide as the line, in their own colours; their description read back whole, or not at all when it
// does not add up.
#include "FillTestSupport.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

CStrokeVectorDesc_Item Band(double bottom, double top, COLORREF colour)
{
    return {{{{0.0, bottom}, {1.0, bottom}, {1.0, top}, {0.0, top}}}, colour, 255};
}

// A brush whose upper half is blue and lower half red.
CPtr<CStroke_Brush> TwoBandBrush()
{
    CStrokeVectorDesc desc;
    desc.Add(Band(0.0, 0.5, RGB(255, 0, 0)));
    desc.Add(Band(0.5, 1.0, RGB(0, 0, 255)));
    auto brush = MakePtr<CStroke_Brush>();
    brush->SetVectorDesc(desc);
    return brush;
}

} // namespace

TEST(VectorBrush, ItsShapesFollowTheLineWithTheTopOnTheLeft)
{
    const CPtr<CStroke_Brush> brush = TwoBandBrush();
    CLineStyleStroke line(20.0);
    line.GetStroke().SetBrush(brush);
    struct Case { const char* name; double x0, y0, x1, y1; int blueX, blueY, redX, redY; };
    const Case cases[] = {
        // Going right, the left is up; going left, it is down; going down, it is to the right.
        {"right", 10, 50, 90, 50, 50, 45, 50, 55},
        {"left", 90, 50, 10, 50, 50, 55, 50, 45},
        {"down", 50, 10, 50, 90, 55, 50, 45, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(100, 100);
        cairo_move_to(image.cr(), c.x0, c.y0);
        cairo_line_to(image.cr(), c.x1, c.y1);
        const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
        ASSERT_TRUE(line.Stroke(image.cr(), black.get()));
        const PaintTest::Argb blue = image.At(c.blueX, c.blueY);
        const PaintTest::Argb red = image.At(c.redX, c.redY);
        EXPECT_EQ(blue.a, 255);
        EXPECT_EQ(blue.b, 255);
        EXPECT_EQ(blue.r, 0);
        EXPECT_EQ(red.a, 255);
        EXPECT_EQ(red.r, 255);
        EXPECT_EQ(red.b, 0);
        // Nothing past half the width.
        EXPECT_EQ(image.At(50 + (c.blueX - 50) * 3, 50 + (c.blueY - 50) * 3).a, 0);
    }
}

TEST(VectorBrush, TheDescriptionTravelsWithTheBrushAndABrokenOneIsRefused)
{
    const CPtr<CStroke_Brush> brush = TwoBandBrush();
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("brush", true);
    node->PutObject(brush.get(), brush->GetOutputRuntimeClassName());
    CPtr<CStroke_Brush> back(ReadChildObject<CStroke_Brush>(node));
    ASSERT_TRUE(back);
    ASSERT_NE(back->GetVectorDesc(), nullptr);
    EXPECT_EQ(*back->GetVectorDesc(), *brush->GetVectorDesc());
    EXPECT_EQ(*brush->CloneBrush()->GetVectorDesc(), *brush->GetVectorDesc());

    struct Case { const char* name; const char* counts; const char* points; };
    const Case broken[] = {
        {"more points counted than given", "4", "0 0 1 0 1 1"},
        {"points left over", "3", "0 0 1 0 1 1 0 1"},
        {"half a point", "3", "0 0 1 0 1 1 0"},
        {"a negative count", "-3", "0 0 1 0 1 1"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.name);
        auto plain = MakePtr<CStroke_Brush>();
        CPtr<OCClassPropertySession> s = OCClassPropertySession::Create();
        IClassProperty* n = s->GetFork("brush", true);
        n->PutObject(plain.get(), plain->GetOutputRuntimeClassName());
        IClassProperty* vector = n->PutChild("Vector");
        vector->PutValue("Count", CVariant(qint32(1)));
        IClassProperty* item = vector->PutChild("Item1");
        item->PutValue("Counts", CVariant(QString::fromLatin1(c.counts)));
        item->PutValue("Points", CVariant(QString::fromLatin1(c.points)));
        EXPECT_FALSE(ReadChildObject<CStroke_Brush>(n));
    }
}
