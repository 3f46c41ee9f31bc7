// A line painted with a brush and the pen's pressure keeps its brush, flow and pressure through save and open.
#include "objects/FilledDoTestSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/VnDocModel.h"
#include "objects/FilledDo.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/geom/O2DDblCurve.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Goes through the layers of the first spread in index order and takes the first CFilledDo it
// meets. It does not check for a stroke, so the tests that use it add their line before any other
// object. Null when there is no spread or no such object.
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
    // The control points lie at one and two thirds in x, so x advances evenly from 0 to 1 while
    // the pressure eases from 0.2 to 0.9.
    pressure.AddCubic({1.0 / 3.0, 0.2}, {2.0 / 3.0, 0.9}, {1.0, 0.9}, 0, 0, false);
    CPressureProfile profile(pressure, QString());
    profile.SetRangeLower(0.1);
    CLineStyleStroke stroke(4000.0);
    // The style gets an id but no brush, so the project has nothing to save for it and the id must
    // survive by itself.
    stroke.GetStroke().SetBrushID(OCCryptoID::New());
    stroke.SetFlow(0.35);
    stroke.SetPressureProfile(&profile);
    {
        // The saved document lives in this inner scope and is gone before the file is opened, so
        // what is read afterwards comes from the file.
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
    // Must hold before the profile pointer is followed in the next check.
    ASSERT_TRUE(read->HasValidPressureProfile());
    EXPECT_TRUE(*read->GetPressureProfile() == profile);
}

// Brushes with ids in a known order, each with one texture of its own colour.
std::vector<CPtr<CStroke_Brush>> OrderedBrushes()
{
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    std::vector<CPtr<CStroke_Brush>> brushes;
    for (int i = 0; i < 3; ++i) {
        // The second brush is of the derived spray class, so tests can see whether the class
        // survives storage. The explicit CPtr gives both branches of the condition one type.
        CPtr<CStroke_Brush> brush = i == 1 ? CPtr<CStroke_Brush>(MakePtr<CStroke_SprayBrush>()) : MakePtr<CStroke_Brush>();
        // The ids end in 1, 2 and 3, so sorting by id gives the order of creation and the expected
        // save order is known.
        brush->SetID(OCCryptoID(QUuid(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(i + 1))));
        brush->SetLabel(QStringLiteral("Brush %1").arg(i + 1));
        QImage texture(4, 4, QImage::Format_ARGB32);
        texture.fill(colours[i]);
        brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(texture));
        brushes.push_back(brush);
    }
    return brushes;
}

// A one-page project with a line for each brush given, painted with it.
void AddBrushLines(CVantilDoc& doc, const std::vector<CPtr<CStroke_Brush>>& brushes)
{
    // Each shape is 20000 wide and the next starts 30000 further on, at 10000, 40000 and 70000, so
    // they do not overlap.
    int at = 10000;
    for (const CPtr<CStroke_Brush>& brush : brushes) {
        CLineStyleStroke stroke(2000.0);
        // Hands over the brush object itself, which gives the line both the brush and its id.
        stroke.GetStroke().SetBrush(brush);
        CPtr<CPolyCurveDo> line = FilledTest::Curve(FilledTest::Rect(CRect(at, 10000, at + 20000, 60000)));
        line->SetLineStyle(&stroke, unsigned(CLineStyle::MaskAll));
        doc.AddObject(CPtr<CBaseDo>(line.get()), 0);
        at += 30000;
    }
}

// Has to run before lines are added, as it gives the document the page they are placed on.
void InitOnePage(CVantilDoc& doc)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}

TEST(StrokedLineProject, OnlyTheBrushesInUseAreSavedAndEachLineFindsItsBrushOnceOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brushes.mivo"));
    const std::vector<CPtr<CStroke_Brush>> brushes = OrderedBrushes();
    {
        CVantilDoc doc;
        InitOnePage(doc);
        StrokeBrushManager_Doc* held = doc.GetStrokeBrushManager();
        for (const CPtr<CStroke_Brush>& brush : brushes)
            ASSERT_TRUE(held->Add(CPtr<OCCryptoObject>(brush)));
        // Used in an order other than their ids'.
        AddBrushLines(doc, {brushes[2], brushes[0], brushes[2]});
        EXPECT_EQ(held->CountInUse(), 2);

        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* entry = session->GetFork("brushes", true);
        // Writes the brushes into a session of their own to look at the layout before any file is
        // involved: a Count and children numbered from 1.
        held->GetProperties(entry);
        IClassProperty* node = entry->GetChild("Brushes");
        ASSERT_NE(node, nullptr);
        CVariant count;
        ASSERT_TRUE(node->GetValue("Count", count));
        EXPECT_EQ(count.ToString(), QStringLiteral("2"));
        CVariant first, second;
        // The child is tested first, so a missing node fails the assertion instead of being
        // followed as a null pointer.
        ASSERT_TRUE(node->GetChild("Stroke1") && node->GetChild("Stroke1")->GetValue("Label", first));
        ASSERT_TRUE(node->GetChild("Stroke2") && node->GetChild("Stroke2")->GetValue("Label", second));
        EXPECT_EQ(first.ToString(), QStringLiteral("Brush 1")) << "in id order";
        EXPECT_EQ(second.ToString(), QStringLiteral("Brush 3"));
        // The manager holds three brushes, yet only two are written; the unused one does not leave
        // a numbered gap either.
        EXPECT_EQ(node->GetChild("Stroke3"), nullptr);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    StrokeBrushManager_Doc* read = opened.GetStrokeBrushManager();
    EXPECT_EQ(read->GetCount(), 2);
    EXPECT_EQ(read->Find(brushes[1]->GetID()), nullptr);
    const CPtr<CFilledDo> line = FirstStrokedLine(opened);
    ASSERT_TRUE(line);
    const auto* stroke = dynamic_cast<const CLineStyleStroke*>(line->GetLineStyle());
    ASSERT_TRUE(stroke);
    const CStroke_Brush* brush = stroke->GetStroke().GetBrush();
    ASSERT_NE(brush, nullptr) << "found by id in the project's brushes";
    EXPECT_EQ(brush->GetLabel(), QStringLiteral("Brush 3"));
    ASSERT_EQ(brush->GetTextureCount(), 1);
    // Opaque blue is the colour given to the third brush, so the texture itself came back and not
    // just the label.
    EXPECT_EQ(brush->GetTexture()->GetPixelARGB(1, 1), 0xFF0000FFu);

    // Opening another project leaves none of them behind.
    CVantilDoc plain;
    InitOnePage(plain);
    const QString plainPath = dir.filePath(QStringLiteral("plain.mivo"));
    ASSERT_TRUE(plain.OnSaveDocument(plainPath));
    // Opened into the document that still holds two brushes, so the manager has to be emptied by
    // the open.
    ASSERT_TRUE(opened.OnOpenDocument(plainPath));
    EXPECT_EQ(opened.GetStrokeBrushManager()->GetCount(), 0);
}

TEST(StrokedLineProject, ABrushOnlyAnEdgePaintsWithIsSavedAndFoundAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edge.mivo"));
    const std::vector<CPtr<CStroke_Brush>> brushes = OrderedBrushes();
    {
        CVantilDoc doc;
        InitOnePage(doc);
        StrokeBrushManager_Doc* held = doc.GetStrokeBrushManager();
        ASSERT_TRUE(held->Add(CPtr<OCCryptoObject>(brushes[2])));
        CPtr<CPolyCurveDo> shape = FilledTest::Curve(FilledTest::Rect(CRect(10000, 10000, 60000, 60000)));
        CLineStyleStroke edge(3000.0);
        edge.GetStroke().SetBrush(brushes[2]);
        edge.SetEdgeSide(CLineStyle::EdgeInner);
        // The shape gets no brush through its line style, so the count of 1 below can come from
        // the edge alone.
        shape->SetEdge(&edge);
        doc.AddObject(CPtr<CBaseDo>(shape.get()), 0);
        EXPECT_EQ(held->CountInUse(), 1);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.GetStrokeBrushManager()->GetCount(), 1);
    const CPtr<CFilledDo> shape = FirstStrokedLine(opened);
    ASSERT_TRUE(shape);
    const auto* edge = dynamic_cast<const CLineStyleStroke*>(shape->GetEdge());
    ASSERT_TRUE(edge);
    // The side was set on the edge style before saving, so it has to return together with the
    // brush.
    EXPECT_TRUE(edge->IsAlignInner());
    const CStroke_Brush* brush = edge->GetStroke().GetBrush();
    ASSERT_NE(brush, nullptr) << "the edge finds its brush in the project";
    EXPECT_EQ(brush->GetLabel(), QStringLiteral("Brush 3"));
}

TEST(StrokedLineProject, TheProjectsBrushesKeepWhatTheyHold)
{
    const std::vector<CPtr<CStroke_Brush>> brushes = OrderedBrushes();
    StrokeBrushManager_Doc held;
    EXPECT_FALSE(held.Add(nullptr));
    ASSERT_TRUE(held.Add(CPtr<OCCryptoObject>(brushes[0])));
    // The clone carries the id of the original. Adding it reports success, since a brush with that
    // id is held, but the first object stays so that pointers to it remain valid.
    const CPtr<CStroke_Brush> sameID = brushes[0]->CloneBrush();
    EXPECT_TRUE(held.Add(CPtr<OCCryptoObject>(sameID)));
    EXPECT_EQ(held.Find(brushes[0]->GetID()), brushes[0].get()) << "the first brush with an id stays";
    // For a known id, Remove answers true without dropping the brush; an unknown id gives false.
    EXPECT_TRUE(held.Remove(brushes[0]->GetID()));
    EXPECT_EQ(held.GetCount(), 1) << "kept for an undo that brings its line back";
    EXPECT_FALSE(held.Remove(brushes[1]->GetID()));
}

TEST(StrokedLineProject, ABrushesEntryWithAWrongCountReadsWhatIsThere)
{
    const std::vector<CPtr<CStroke_Brush>> brushes = OrderedBrushes();
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* entry = session->GetFork("brushes", true);
    IClassProperty* node = entry->PutChild("Brushes");
    // Promises four brushes while three nodes exist and one of them cannot be made. Numbers 1 and
    // 3 are read, 2 and 4 are passed over, so a gap does not end the reading.
    node->PutValue("Count", CVariant(qint32(4)));
    node->PutChild("Stroke1")->PutObject(brushes[0].get(), brushes[0]->GetOutputRuntimeClassName());
    // Stores the class name the brush gives for output, so the spray brush comes back as its own
    // class, as the last check confirms.
    node->PutChild("Stroke3")->PutObject(brushes[1].get(), brushes[1]->GetOutputRuntimeClassName());
    node->PutChild("Stroke2")->PutValue("Label", CVariant(QStringLiteral("names no class")));
    StrokeBrushManager_Doc held;
    held.SetProperties(entry);
    EXPECT_EQ(held.GetCount(), 2);
    EXPECT_NE(held.Find(brushes[0]->GetID()), nullptr);
    EXPECT_NE(dynamic_cast<CStroke_SprayBrush*>(held.Find(brushes[1]->GetID())), nullptr);
}

} // namespace
