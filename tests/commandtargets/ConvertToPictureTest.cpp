// Convert to Picture: the selection becomes one picture at the size and resolution the dialog chose, in the
// selection's place and at its lowest depth, as one undo step; Cancel changes nothing.
#include "TargetTestSupport.h"
#include "animation/KeyCameraDo.h"

#include "dialogs/ConvertToBitmapDlg.h"
#include "document/VantilCmdStack.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TargetTest;

namespace {

constexpr UINT kConvertToPicture = 33094;

// Runs the command with the dialog answered by OK (resolution typed first when given) or Cancel.
bool Convert(TargetView& t, bool ok, const QString& resolution = QString())
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto& convert = dynamic_cast<CConvertToBitmapDlg&>(dialog);
        if (!resolution.isEmpty()) {
            convert.SetDlgItemText(CConvertToBitmapDlg::kResolution, resolution);
            convert.OnResolutionChanged();
        }
        ok ? dialog.OnOK() : dialog.OnCancel();
    });
    const bool ran = t.Run(kConvertToPicture);
    CDialog::SetModalHook(previous);
    return ran;
}

} // namespace

TEST(ConvertToPicture, TheSelectionBecomesOnePictureInItsPlaceAsOneStep)
{
    TargetView t;
    const CPtr<CBaseDo> below = t.Add(Square(0));
    const CPtr<CBaseDo> first = t.Add(Square(2000));
    const CPtr<CBaseDo> between = t.Add(Square(50000));
    const CPtr<CBaseDo> second = t.Add(Square(4000, 1000));
    EXPECT_FALSE(t.Update(kConvertToPicture).enabled) << "nothing selected";
    t.Select({first, second});
    ASSERT_TRUE(t.Update(kConvertToPicture).enabled);
    const CRect bounds = t.doc.GetSelection()->GetBounds();
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();

    ASSERT_TRUE(Convert(t, false));
    EXPECT_EQ(t.Tree(), before) << "Cancel changes nothing";
    EXPECT_EQ(t.UndoSize(), steps);

    ASSERT_TRUE(Convert(t, true, QStringLiteral("144")));
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Convert to Picture"));
    const CLayer& layer = *t.Layer(t.Spread()->GetCurrentLayerIndex());
    ASSERT_EQ(layer.GetObjects().size(), 3u);
    const auto* picture = dynamic_cast<CNewBitmapDo*>(layer.GetObjects()[1].get());
    ASSERT_NE(picture, nullptr) << "at the lowest depth of the selection: above 'below', under 'between'";
    EXPECT_EQ(layer.GetObjects()[0], below);
    EXPECT_EQ(layer.GetObjects()[2], between);
    EXPECT_EQ(t.doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(const_cast<CNewBitmapDo*>(picture)->GetBounds(), bounds);
    // 144 dpi over the selection's width in 1/72000 inch.
    const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource();
    ASSERT_TRUE(resource && resource->GetBitmap());
    EXPECT_EQ(resource->GetBitmap()->GetWidth(), int(std::lround(bounds.Width() * 144.0 / 72000.0)));

    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);
}

// A key camera says what part of a frame the movie shows; it draws nothing to become a picture of.
TEST(ConvertToPicture, IsOffWhileAKeyCameraIsSelected)
{
    TargetView t;
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const CPtr<CBaseDo> square = t.Add(Square(0));
    const CPtr<CBaseDo> camera = t.Add(CPtr<CBaseDo>(CKeyCameraDo::Create(CRect(0, 0, 72000, 72000))));
    t.Select({square});
    EXPECT_TRUE(t.Update(kConvertToPicture).enabled);
    t.Select({square, camera});
    EXPECT_FALSE(t.Update(kConvertToPicture).enabled);
}
