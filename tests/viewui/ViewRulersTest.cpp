// The drawing view gives its rulers the extent of the current page as it shows it.
#include "commands/CommandTestSupport.h"
#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "document/Page.h"
#include "view/ui/VantilView.h"

#include <QApplication>

#include <memory>

// Builds a document with one spread and one page, opens a view on it, and compares the page length
// each ruler reports with the page's own width and height.
TEST(ViewRulers, ThePageExtentIsTheCurrentPagesWhereTheViewShowsIt)
{
    CVantilDoc doc;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
    doc.InsertSpread(0, spread);
    spread->SetDocument(&doc);
    spread->AttachLayers();
    auto view = std::make_unique<CVantilView>();
    static_cast<CDocument&>(doc).AddView(view.get());
    view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    QApplication::processEvents();
    view->OnInitialUpdate();
    QApplication::processEvents();
    RulerMan* rulers = view->GetRulers();
    ASSERT_TRUE(rulers);
    const Ruler* across = rulers->GetHorizontalRuler();
    const Ruler* down = rulers->GetVerticalRuler();
    // Only end minus start is checked, so the page's offset on the ruler doesn't matter: 720000 -
    // 0 across, 576000 - 0 down.
    EXPECT_EQ(across->GetPageEnd() - across->GetPageStart(), 720000);
    EXPECT_EQ(down->GetPageEnd() - down->GetPageStart(), 576000);
    view->DestroyWindow();
    // The document was handed a raw pointer, so the view is taken out before its unique_ptr
    // deletes it at scope end, ahead of the document.
    static_cast<CDocument&>(doc).RemoveView(view.get());
}
