// The Current Brush control's picture against a reference: a textured brush stroke straight across the middle in
// the line colour, and the veiled look it has without a project.
#include "controls/XtpBrushPreviewControl.h"

#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/geom/O2DCurve.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidgetAction>

namespace {

// A soft-edged disc: the nozzle of a textured brush, dark where it paints.
CPtr<OrvexGDI::CLtBitmap> DiscNozzle()
{
    QImage image(16, 16, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x - 7.5, y - 7.5);
            image.setPixel(x, y, d <= 5.0 ? qRgb(0, 0, 0) : d <= 7.0 ? qRgb(128, 128, 128) : qRgb(255, 255, 255));
        }
    return OrvexGDI::CLtBitmap::FromImage(image);
}

} // namespace

TEST(BrushPreviewGolden, ABrushStrokeCrossesTheControlAndIsVeiledWithoutAProject)
{
    CVantilDoc project;
    XtpBrushPreviewControl control;
    control.SetDocument(&project);

    O2DCurve line;
    line.AddLine(CPoint(0, 0));
    line.AddLine(CPoint(72000, 0));
    CPtr<CPolyCurveDo> curve = MakePtr<CPolyCurveDo>(line);
    const OrvexGDI::CFillSolid green(RGB(20, 140, 60), QStringLiteral("green"));
    curve->SetPenFill(&green);
    auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
    brush->AddTexture(DiscNozzle());
    OrvexGDI::CLineStyleStroke stroke(4000.0);
    stroke.GetStroke().SetBrush(brush);
    curve->SetLineStyle(&stroke, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    control.UpdateFromObject(curve.get());
    ASSERT_NE(control.GetLineStyle(), nullptr);

    const QSize size(80, 20);
    QImage sheet(size.width(), size.height() * 2, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawPixmap(0, 0, control.Render(size));
    control.SetDocument(nullptr);
    painter.drawPixmap(0, size.height(), control.Render(size));
    painter.end();
    ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(sheet), QStringLiteral("golden/controls/brush-preview.png"), 8);
}

// Disabled on its bar (no brush to edit), the control shows its own disabled look, grey under a veil, and comes
// back as the stroke once enabled again.
TEST(BrushPreviewGolden, DisabledOnItsBarItShowsTheStrokeGreyUnderAVeil)
{
    CVantilDoc project;
    XtpBrushPreviewControl control;
    control.SetDocument(&project);
    auto* action = qobject_cast<QWidgetAction*>(control.GetAction());
    ASSERT_NE(action, nullptr);
    const QLabel* label = qobject_cast<QLabel*>(action->defaultWidget());
    ASSERT_NE(label, nullptr);
    const auto corner = [label] { return label->pixmap().toImage().pixelColor(0, 0); };
    ASSERT_EQ(corner().alpha(), 0) << "enabled: nothing but the stroke";

    action->setEnabled(false);
    const QImage veiled = label->pixmap().toImage();
    EXPECT_GT(veiled.pixelColor(0, 0).alpha(), 0) << "the veil covers the whole control";
    EXPECT_EQ(veiled, control.Render(label->size()).toImage());

    action->setEnabled(true);
    EXPECT_EQ(corner().alpha(), 0);
}
