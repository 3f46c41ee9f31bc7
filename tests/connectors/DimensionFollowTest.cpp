// Dimension lines measured on objects: the points stay on their objects when those move, free points move with
// the line, a line out of the document lets go of its objects, and the attachment is saved.
#include "ConnectorTestSupport.h"
#include "support/InchUnits.h"

#include "connectors/ConnectorDo.h"
#include "connectors/DimensionLineDo.h"
#include "document/VnDocModel.h"
#include "objects/Connector.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A horizontal dimension from the right side of a to the left side of b; b is measured, a's point is free.
struct MeasuredBox : ConnectorDocument {
    MeasuredBox()
    {
        a = Add(ConnectorBox(CRect(0, 0, 10000, 10000)));
        b = Add(ConnectorBox(CRect(82000, 0, 92000, 10000)));
        line = MakePtr<CDimensionLineDo>();
        line->SetRouter(CDimensionRouter::Create(CDimensionRouter::kHorizontal));
        line->SetLocation(0, CPoint(10000, 5000));
        line->SetConnection(1, b.get(), -1);
        line->SetLocation(1, CPoint(82000, 5000));
        line->Reroute(false);
        Add(CPtr<CBaseDo>(line.get()));
    }

    // b moves, and the view tells what is attached to it.
    void MoveB(const CSize& by)
    {
        b->Transform(O2DLtGeneral(1, 0, by.cx, 0, 1, by.cy));
        b->NotifyConnectors(ConnectorEvent::SelectionEdited, nullptr);
    }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CDimensionLineDo> line;
};

} // namespace

using DimensionFollow = InchUnitsFixture;

TEST_F(DimensionFollow, APointMeasuredOnAnObjectFollowsIt)
{
    MeasuredBox doc;
    ASSERT_TRUE(doc.line->IsAttached(1));
    EXPECT_FALSE(doc.line->IsAttached(0));
    EXPECT_TRUE(doc.b->HasConnector(doc.line.get()));
    EXPECT_EQ(doc.line->GetMeasurementText(), QStringLiteral("1.00 in"));
    doc.MoveB(CSize(36000, 20000));
    EXPECT_EQ(doc.line->GetConnectionLocation(1), CPoint(118000, 25000));
    EXPECT_EQ(doc.line->GetConnectionLocation(0), CPoint(10000, 5000));
    EXPECT_EQ(doc.line->GetMeasurementText(), QStringLiteral("1.50 in")) << "the text measures again";

    // Moving the line moves its free point only; the measured one stays on b.
    doc.line->Transform(O2DLtGeneral(1, 0, -5000, 0, 1, 0));
    EXPECT_EQ(doc.line->GetConnectionLocation(0), CPoint(5000, 5000));
    EXPECT_EQ(doc.line->GetConnectionLocation(1), CPoint(118000, 25000));

    // A copy measures free points.
    CPtr<CDimensionLineDo> copy = MakePtr<CDimensionLineDo>();
    copy->CopyFrom(doc.line.get());
    EXPECT_FALSE(copy->IsAttached(1));
    EXPECT_EQ(copy->GetConnectionLocation(1), CPoint(118000, 25000));
}

TEST_F(DimensionFollow, ALineOutOfTheDocumentLetsGoOfItsObjects)
{
    MeasuredBox doc;
    doc.layer->RemoveObject(CPtr<CBaseDo>(doc.line.get()));
    doc.layer->DetachObject(CPtr<CBaseDo>(doc.line.get()));
    EXPECT_FALSE(doc.b->HasConnector(doc.line.get()));
    doc.MoveB(CSize(1000, 0));
    EXPECT_EQ(doc.line->GetConnectionLocation(1), CPoint(82000, 5000)) << "a line out of the document stays";
    doc.layer->AddObject(CPtr<CBaseDo>(doc.line.get()));
    EXPECT_TRUE(doc.b->HasConnector(doc.line.get()));
    doc.MoveB(CSize(1000, 0));
    EXPECT_EQ(doc.line->GetConnectionLocation(1), CPoint(84000, 5000)) << "back in, it keeps its place on b";
}

TEST_F(DimensionFollow, ASavedLineOpensAttachedToItsObject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("measured.mivo"));
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        const CPtr<CBaseDo> b = ConnectorBox(CRect(82000, 0, 92000, 10000));
        doc.AddObject(b, 0);
        CPtr<CDimensionLineDo> line = MakePtr<CDimensionLineDo>();
        line->SetRouter(CDimensionRouter::Create(CDimensionRouter::kHorizontal));
        line->SetLocation(0, CPoint(10000, 5000));
        line->SetConnection(1, b.get(), -1);
        line->SetLocation(1, CPoint(82000, 5000));
        line->Reroute(false);
        doc.AddObject(CPtr<CBaseDo>(line.get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CPtr<CLayer> layer = opened.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> b = layer->GetObject(0);
    auto* line = dynamic_cast<CDimensionLineDo*>(layer->GetObject(1).get());
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->IsAttached(0));
    ASSERT_TRUE(line->IsAttached(1));
    EXPECT_EQ(line->GetEndObject(1), b);
    b->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 7000));
    b->NotifyConnectors(ConnectorEvent::SelectionEdited, nullptr);
    EXPECT_EQ(line->GetConnectionLocation(1), CPoint(82000, 12000));
}

// A curve resized keeps its scale apart from its placement, so a point measured on one of its connection points
// is found there again rather than where the placement alone would carry it.
TEST_F(DimensionFollow, APointOnAConnectionPointStaysOnItWhenTheCurveIsResized)
{
    MeasuredBox doc;
    O2DArrayPoint before;
    std::vector<int> kinds;
    CollectConnectionPoints(*doc.b, before, kinds, true);
    ASSERT_GT(before.GetSize(), 2);
    const int id = before.GetSize() - 1;
    doc.line->SetLocation(1, before[id]);
    doc.line->SetConnection(1, doc.b.get(), id);
    doc.line->Reroute(false);

    // Twice as wide and high about the curve's top left corner.
    doc.b->Transform(O2DLtGeneral(2, 0, -82000, 0, 2, 0));
    doc.b->NotifyConnectors(ConnectorEvent::SelectionEdited, nullptr);
    O2DArrayPoint after;
    kinds.clear();
    CollectConnectionPoints(*doc.b, after, kinds, true);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    ASSERT_NE(after[id], before[id]) << "the resize moved the point";
    EXPECT_EQ(doc.line->GetConnectionLocation(1), after[id]);
    EXPECT_EQ(doc.line->GetConnectionId(1), id);
}

// A point measured on one of an object's connection points is saved with it, and opens on that point again.
TEST_F(DimensionFollow, APointOnAConnectionPointIsSavedOnIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pointed.mivo"));
    int id = -1;
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        CVantilDoc doc;
        doc.InitFromDocModel(model, false);
        const CPtr<CBaseDo> b = ConnectorBox(CRect(82000, 0, 92000, 10000));
        doc.AddObject(b, 0);
        O2DArrayPoint points;
        std::vector<int> kinds;
        CollectConnectionPoints(*b, points, kinds, true);
        ASSERT_GT(points.GetSize(), 2);
        id = points.GetSize() - 1;
        CPtr<CDimensionLineDo> line = MakePtr<CDimensionLineDo>();
        line->SetRouter(CDimensionRouter::Create(CDimensionRouter::kHorizontal));
        line->SetLocation(0, CPoint(10000, 5000));
        line->SetLocation(1, points[id]);
        line->SetConnection(1, b.get(), id);
        line->Reroute(false);
        doc.AddObject(CPtr<CBaseDo>(line.get()), 0);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const CPtr<CLayer> layer = opened.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 2);
    auto* line = dynamic_cast<CDimensionLineDo*>(layer->GetObject(1).get());
    ASSERT_TRUE(line);
    ASSERT_EQ(line->GetEndObject(1), layer->GetObject(0));
    EXPECT_EQ(line->GetConnectionId(1), id);
    EXPECT_EQ(line->GetConnectionId(0), -1) << "a free point stays free";
}
