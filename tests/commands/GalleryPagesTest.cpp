// A one-spread drawing split into a gallery: one page per layer, in layer order, each page holding a copy of its
// layer with that layer's objects, and the layer names as the gallery's names.
#include "commands/GalleryPages.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"

#include <gtest/gtest.h>

namespace {

void GalleryDrawing(CVantilDoc& doc, int pages)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(72000, 72000));
    model.SetPageCount(pages);
    doc.InitFromDocModel(model, false);
}

// A square of side on the layer; the side tells the squares apart.
void AddSquare(CVantilDoc& doc, const CPtr<CLayer>& layer, int side)
{
    doc.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(1000, 1000, 1000 + side, 1000 + side))).get()),
                  0, layer);
}

} // namespace

// A new spread brings a "Background" and a "Layer 1": each page keeps its own background beneath the copied
// layer, and the copy of the drawing's own "Layer 1" must not be taken for the new spread's and removed.
TEST(GalleryPages, EachLayerBecomesAPageOfItsOwnInLayerOrder)
{
    CVantilDoc doc;
    GalleryDrawing(doc, 1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    const CPtr<CLayer> own = spread->FindLayerByName(QStringLiteral("Layer 1"));
    ASSERT_TRUE(own);
    AddSquare(doc, own, 1000);
    for (const auto& [name, side] : {std::pair{"Sea", 2000}, std::pair{"Sand", 3000}}) {
        const CPtr<CLayer> layer = MakePtr<CLayer>(QString::fromLatin1(name));
        spread->AddLayer(layer, false);
        AddSquare(doc, layer, side);
    }
    QStringList before;
    std::vector<int> sides;
    for (const CPtr<CLayer>& layer : spread->GetLayers()) {
        before << layer->GetName();
        sides.push_back(layer->GetObjectCount() == 1 ? layer->GetObject(0)->GetBounds().Width() : 0);
    }
    ASSERT_EQ(before.size(), 4) << before.join(u',').toStdString();

    QStringList names;
    ASSERT_TRUE(SplitLayersIntoPages(doc, names));
    EXPECT_EQ(names, before);
    ASSERT_EQ(doc.GetPageCount(), 4);
    ASSERT_EQ(doc.GetSpreadCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CPtr<CSpread> page = doc.GetSpread(i);
        ASSERT_TRUE(page);
        ASSERT_EQ(page->GetLayerCount(), 2) << "the copy above the page's own background";
        const CPtr<CLayer> layer = page->GetLayer(0);
        EXPECT_EQ(layer->GetName(), names[i]);
        EXPECT_EQ(page->GetLayer(1)->GetObjectCount(), 0);
        if (sides[size_t(i)] == 0) {
            EXPECT_EQ(layer->GetObjectCount(), 0);
            continue;
        }
        ASSERT_EQ(layer->GetObjectCount(), 1);
        EXPECT_EQ(layer->GetObject(0)->GetBounds().Width(), sides[size_t(i)]);
    }
}

TEST(GalleryPages, ADrawingOfAnotherSpreadCountIsLeftAsItIs)
{
    CVantilDoc doc;
    GalleryDrawing(doc, 2);
    ASSERT_EQ(doc.GetSpreadCount(), 2);
    QStringList names{QStringLiteral("stale")};
    EXPECT_FALSE(SplitLayersIntoPages(doc, names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetSpread(0)->GetLayerCount(), 2);
}
