// A line painted with a brush and the pen's pressure keeps its brush, flow and pressure through save and open.
#include "objects/FilledDoTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/FilledDo.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DDblCurve.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CPtr<CFilledDo> FirstStrokedLine(const CVantilDoc& doc)
{
    const CPtr<CSpread> spread = doc.GetSpread(0);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = spread->GetLayer(l);
        for (int i = 0; i < layer->GetObjectCount(); ++i)
            if (auto* filled = dynamic_cast<CFilledDo*>(layer->GetObject(i).get()))
                return CPtr<CFilledDo>(filled);
    }
    return nullptr;
}

TEST(StrokedLineProject, ABrushLineWithPressureIsSavedAndOpenedUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brush.mivo"));
    O2DDblCurve pressure;
    pressure.StartCurve({0.0, 0.2});
    pressure.AddCubic({1.0 / 3.0, 0.2}, {2.0 / 3.0, 0.9}, {1.0, 0.9}, 0, 0, false);
    CPressureProfile profile(pressure, QString());
    profile.SetRangeLower(0.1);
    CLineStyleStroke stroke(4000.0);
    stroke.GetStroke().SetBrushID(OCCryptoID::New());
    stroke.SetFlow(0.35);
    stroke.SetPressureProfile(&profile);
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        CPtr<CPolyCurveDo> line = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
        line->SetLineStyle(&stroke, unsigned(CLineStyle::MaskAll));
        doc.AddObject(CPtr<CBaseDo>(line.get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CPtr<CFilledDo> line = FirstStrokedLine(opened);
    ASSERT_TRUE(line);
    const auto* read = dynamic_cast<const CLineStyleStroke*>(line->GetLineStyle());
    ASSERT_TRUE(read) << "still a brush stroke, though the project holds no such brush";
    EXPECT_TRUE(*read == stroke);
    EXPECT_EQ(read->GetStroke().GetBrushID(), stroke.GetStroke().GetBrushID());
    ASSERT_TRUE(read->HasValidPressureProfile());
    EXPECT_TRUE(*read->GetPressureProfile() == profile);
}

} // namespace
