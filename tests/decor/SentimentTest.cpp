// Sentiments: taken from a selection with text, kept in a collection file with their pages' rectangle, and the
// scale at which they are inserted on other pages.
#include "commands/CommandTestSupport.h"
#include "decor/sentiment/Sentiment.h"
#include "decor/sentiment/SentimentCollection.h"
#include "document/Page.h"
#include "objects/ArtTextDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Variant.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Coordinates run at 72000 units to the inch, so the fixture's 5 x 7 inch page is 360000 x 504000
// units.
constexpr int kSentimentTestInch = 72000;

// Builds a picture object without a file: pixels go into a bitmap, the bitmap into a resource, the
// resource into the draw object. Embedding is switched on because these pixels exist in memory and
// there is no picture file that a saved collection could refer to.
CPtr<CBaseDo> SentimentPicture()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(qRgb(200, 40, 40));
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
    bitmap->SetResolution(96, 96);
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return MakePtr<CNewBitmapDo>(resource);
}

class Sentiments : public CommandTest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // The base fixture has to be set up first, since the spread is added to what it prepares.
        // The layer is a bare pointer taken from the spread, so it is usable only while the spread
        // member holds its reference.
        spread = AddSpread();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 5 * kSentimentTestInch, 7 * kSentimentTestInch)));
        layer = spread->GetLayer(0).get();
    }
    CPtr<CBaseDo> Add(const CPtr<CBaseDo>& object)
    {
        // Hands back the very object it was given, so a test can later compare pointers with what
        // a sentiment holds.
        layer->AddObject(object);
        return object;
    }
    CPtr<CBaseDo> AddText(const QString& words)
    {
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        return Add(text);
    }
    CPtr<CBaseDo> AddShape()
    {
        O2DPolyCurve box;
        box.AddRect(CRect(0, 0, 72000, 36000));
        return Add(MakePtr<CPolyCurveDo>(box));
    }

    CPtr<CSpread> spread;
    CLayer* layer = nullptr;
};

} // namespace

TEST_F(Sentiments, ATextAndAPictureAreKeptAndReadBackWithTheirPagesRectangle)
{
    const CPtr<CBaseDo> text = AddText(QStringLiteral("Happy birthday"));
    const CPtr<CBaseDo> picture = Add(SentimentPicture());
    // The text comes first and the picture second. The sentiment has to keep that order, as the
    // checks before saving and after reading both go by index.
    const auto selection = Select({text, picture});
    Sentiment sentiment(*selection);
    // The constructor gets only the selection, so the pages' rectangle is given separately, before
    // the sentiment goes into the collection.
    sentiment.SetSpreadRect(spread->GetPagesRect());
    ASSERT_EQ(sentiment.GetObjects().size(), 2u);
    EXPECT_EQ(sentiment.GetObjects()[0], text);
    EXPECT_EQ(sentiment.GetObjects()[1], picture);

    QTemporaryDir folder;
    SentimentCollection collection;
    collection.SetFilePath(folder.path() + QStringLiteral("/Birthdays.ocol"));
    collection.Add(sentiment);
    ASSERT_TRUE(collection.Save());

    SentimentCollection read;
    // The two collections share nothing but the path, so whatever the second one holds must have
    // come from the file.
    read.SetFilePath(collection.GetFilePath());
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.GetCount(), 1);
    const Sentiment& back = read.GetSentiments()[0];
    EXPECT_EQ(back.GetSpreadRect(), CRect(0, 0, 5 * kSentimentTestInch, 7 * kSentimentTestInch));
    ASSERT_EQ(back.GetObjects().size(), 2u);
    const auto* readText = dynamic_cast<CArtTextDo*>(back.GetObjects()[0].get());
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->GetText(), QStringLiteral("Happy birthday"));
    EXPECT_NE(dynamic_cast<CNewBitmapDo*>(back.GetObjects()[1].get()), nullptr);
    EXPECT_EQ(back.GetObjects()[1]->GetGeometricBounds(), picture->GetGeometricBounds());
}

TEST_F(Sentiments, ASelectionWithoutTextMakesAnEmptySentiment)
{
    // A picture and a drawn box are both real objects, yet neither carries text, so the sentiment
    // stays empty instead of keeping them.
    const auto selection = Select({AddShape(), Add(SentimentPicture())});
    EXPECT_TRUE(Sentiment(*selection).IsEmpty());
}

TEST_F(Sentiments, UnreadableItemsAreLeftOutAndAnEmptyListEmptiesTheCollection)
{
    const auto selection = Select({AddText(QStringLiteral("kept"))});
    SentimentCollection written;
    written.Add(Sentiment(*selection));
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    ASSERT_TRUE(written.GetProperties(node));
    // GetChild finds the list already written, and PutChild adds a second item beside the good
    // one. Its only object names a class that cannot be created, so reading should give one
    // sentiment and one skipped item.
    node->GetChild("Sentiments")->PutChild(IClassProperty::ITEM_TAG)->PutChild("Objects")->PutChild(
        IClassProperty::ITEM_TAG)->PutValue("_class", CVariant(QStringLiteral("NoSuchObject")));

    SentimentCollection read;
    // Two entries are there beforehand to show that reading replaces the content: appending would
    // give a count of 3, not 1.
    read.Add(Sentiment(*selection));
    read.Add(Sentiment(*selection));
    ASSERT_TRUE(read.SetProperties(node));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_NE(read.GetSentiments()[0].GetObjects().front(), selection->GetObjects().front()) << "read, not kept";
    EXPECT_EQ(read.GetSkippedCount(), 1);

    const CPtr<OCClassPropertySession> empty = OCClassPropertySession::Create();
    IClassProperty* emptyNode = empty->GetFork("document", true);
    // The list node is present but has no items. That counts as a successful read of nothing, so
    // the one entry left from before has to go.
    emptyNode->PutChild("Sentiments");
    ASSERT_TRUE(read.SetProperties(emptyNode));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(SentimentScale, TheSmallerRatioOfThePagesWinsAndEmptyRectanglesKeepTheSize)
{
    const int in = kSentimentTestInch;
    struct Case { const char* what; CRect from; CRect to; double scale; };
    // The scale is the smaller of the width and height ratios. From 5 x 7 to 10 x 7 these are 2
    // and 1, giving 1; to 2.5 x 7 they are 0.5 and 1, giving 0.5. A rectangle without width or
    // height has no usable ratio, so the result is 1.
    const Case kCases[] = {
        {"5 x 7 to 10 x 14", CRect(0, 0, 5 * in, 7 * in), CRect(0, 0, 10 * in, 14 * in), 2.0},
        {"5 x 7 to 10 x 7", CRect(0, 0, 5 * in, 7 * in), CRect(0, 0, 10 * in, 7 * in), 1.0},
        {"5 x 7 to 2.5 x 7", CRect(0, 0, 5 * in, 7 * in), CRect(0, 0, in * 5 / 2, 7 * in), 0.5},
        {"empty source", CRect(), CRect(0, 0, 10 * in, 14 * in), 1.0},
        {"flat source", CRect(0, 0, 5 * in, 0), CRect(0, 0, 10 * in, 14 * in), 1.0},
        {"empty target", CRect(0, 0, 5 * in, 7 * in), CRect(), 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(SentimentInsertScale(c.from, c.to), c.scale);
    }
}
