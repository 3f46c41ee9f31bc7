// The drop-target highlight: the picture, or the chosen child of a crop frame, that a dragged picture would go
// into is outlined for the overlay; anything else gets no highlight.
#include "CropToolFixture.h"

#include "objects/ClipFrameDo.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace croptool_test {

TEST(DropTargetHighlight, OnlyAPictureOrACropFramesChildIsOutlined)
{
    CropView t;
    CBaseMt* tool = t.Use("CSelectMt");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetDropTargetOutline().GetSize(), 0);

    const CPtr<CNewBitmapDo> picture = t.AddPicture();
    tool->SetDropTargetObject(CPtr<CBaseDo>(picture), false);
    const O2DPolyPolyCurve outline = tool->GetDropTargetOutline();
    ASSERT_GT(outline.GetSize(), 0);
    CRect box = outline.GetBBox();
    box.NormalizeRect();
    EXPECT_NEAR(box.Width(), 225000, 1500);
    EXPECT_NEAR(box.Height(), 150000, 1500);

    const CPtr<CBaseDo> square = t.AddBox(CRect(432000, 72000, 504000, 144000), false);
    tool->SetDropTargetObject(square, false);
    EXPECT_EQ(tool->GetDropTargetOutline().GetSize(), 0);

    tool->SetDropTargetObject(nullptr, false);
    EXPECT_EQ(tool->GetDropTargetOutline().GetSize(), 0);
}

} // namespace croptool_test
