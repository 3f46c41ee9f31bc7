// A new curve text put into the document through the view: in place of the selection as one undo step, or with
// Control beside the objects it was made from.
#include "commands/CommandTestSupport.h"
#include "document/Page.h"
#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "text/ui/CurveTextInsert.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <memory>

namespace curve_text_insert_test {

constexpr unsigned kCurveTextInsertDescription = 1259;

struct CurveTextInsertFixture : public ::testing::Test {
    void SetUp() override
    {
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
        // The undo test counts steps, so the stack gets its full size before anything is recorded.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = spread->GetLayer(0);
        source = CommandTest::MakeObject(1000);
        layer->AddObject(source);
        view = std::make_unique<CVantilView>();
        // The cast reaches the base class's AddView for views; CVantilDoc has its own AddView that
        // takes a document listener.
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        QApplication::processEvents();
        // Comes last, after the initial update, so that the source is the selection when a test
        // starts. It is the object the insertion replaces or, with Control, leaves in place.
        view->SetSelectionObjects({source}, 0, true);
    }
    void TearDown() override
    {
        // The window goes while the document and its spread still exist, and the document then
        // forgets the view before the members are destroyed.
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }

    // Fits a short text to a straight path of 100000 units along the x axis. The result belongs to
    // no layer yet; putting it into the document is what the tests do with it.
    CPtr<CCurveTextDo> MakeCurved() const
    {
        O2DCurve curve;
        curve.StartCurve(CPoint(0, 0));
        curve.AddLine(CPoint(100000, 0));
        O2DPolyCurve path;
        path.Add(curve);
        auto curved = MakePtr<CCurveTextDo>();
        auto art = MakePtr<CArtTextDo>();
        art->SetText(QStringLiteral("On a line"));
        curved->FitTextToPath(*art, nullptr, path);
        return curved;
    }

    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
    CPtr<CBaseDo> source;
    std::unique_ptr<CVantilView> view;
};

TEST_F(CurveTextInsertFixture, CurveTextTakesThePlaceOfTheSelectionInOneStep)
{
    const QString before = CommandTest::DocumentText(doc);
    // The setup may have recorded steps of its own, so the test measures the increase rather than
    // an absolute count.
    const int steps = doc.GetCmdStack()->UndoSize();
    const CPtr<CCurveTextDo> curved = MakeCurved();
    InsertCurveTextIntoDocument(curved, doc, *view, kCurveTextInsertDescription, false);
    // Removing the source and adding the new text have to share one step. With two, the single
    // Undo below would restore only half, and the text of the whole document would differ from the
    // one kept before.
    ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_EQ(layer->GetObject(0), CPtr<CBaseDo>(curved.get()));
    // Its text joined the document's stories.
    EXPECT_EQ(curved->GetTextAtts()->GetRoot(), doc.GetTextRoot());
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(CommandTest::DocumentText(doc), before);
}

TEST_F(CurveTextInsertFixture, WithControlTheSourcesStay)
{
    const CPtr<CCurveTextDo> curved = MakeCurved();
    InsertCurveTextIntoDocument(curved, doc, *view, kCurveTextInsertDescription, true);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    // The order matters as well: the source keeps index 0 and the new text is added after it.
    EXPECT_EQ(layer->GetObject(0), source);
    EXPECT_EQ(layer->GetObject(1), CPtr<CBaseDo>(curved.get()));
}

} // namespace curve_text_insert_test
