/*
 * Drives a dock pane from outside with documents, drag and drop and colour picks, and checks what
 * reaches its overridable methods. The recording pane writes a line before it passes a document on
 * to the base class, so the log shows the order of calls. Drops are tried both by calling the
 * pane's router directly and by sending Qt events to its widget. The last tests cover how an
 * object preview fits and paints its rectangle.
 */
#include "RecordingPane.h"

#include "attributes/FillTableBase.h"
#include "dialogs/FillSwatchFlyout.h"
#include "dialogs/LinePaneFillSwatchFlyout.h"
#include "document/VantilDoc.h"
#include "controls/DoPane.h"
#include "panes/LinePane.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/OUIColourButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QWidget>

using panes_test::RecordingPane;

TEST(VNDockPaneTest, ANewDocumentBringsOneHint34AndANullDocumentOnlyClears)
{
    // The pane keeps a reference to the log, so the log is declared first and outlives it.
    QStringList log;
    RecordingPane pane(3, log);
    CVantilDoc doc;
    pane.SetDocumentView(&doc, nullptr);
    pane.SetDocumentView(nullptr, nullptr);
    // The hint comes from inside the base class's SetDocumentView and so follows "doc set". It has
    // no "+" because no object goes with it. The null document adds its own line and no hint.
    EXPECT_EQ(log, QStringList({"3:doc set", "3:hint 34", "3:doc null"}));
    EXPECT_EQ(pane.GetDocument(), nullptr);
    EXPECT_FALSE(pane.IsViewInTextContext());
}

TEST(VNDockPaneTest, TheDefaultHandlerTakesNoDropAndLeavesDropExToOnDrop)
{
    QStringList log;
    RecordingPane pane(10, log);
    ASSERT_TRUE(pane.Create(nullptr));
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    COleDataObject data(&mime);
    COleDropTargetRouter& router = pane.GetDropTarget();
    EXPECT_EQ(router.OnDragEnter(&pane, &data, 0, CPoint()), DROPEFFECT_NONE);
    EXPECT_EQ(router.OnDragOver(&pane, &data, 0, CPoint()), DROPEFFECT_NONE);
    // This value means that the pane has not dealt with the drop, which leaves it to OnDrop;
    // OnDrop then refuses it as well.
    EXPECT_EQ(router.OnDropEx(&pane, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, CPoint()), kDropExUnhandled);
    EXPECT_FALSE(router.OnDrop(&pane, &data, DROPEFFECT_COPY, CPoint()));
    // Registering is what makes the widget accept drops, and Revoke takes that back. The widget
    // exists only after Create.
    EXPECT_TRUE(router.Register(&pane));
    EXPECT_TRUE(pane.GetWidget()->acceptDrops());
    router.Revoke();
    EXPECT_FALSE(pane.GetWidget()->acceptDrops());
    pane.DestroyWindow();
}

// A pane that takes copies routes a real drop event through the router to its OnDrop.
TEST(VNDockPaneTest, AQtDropReachesThePanesOnDrop)
{
    struct TakingPane : RecordingPane {
        using RecordingPane::RecordingPane;
        DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_COPY; }
        BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override
        {
            dropped = data->GetMimeData()->text();
            droppedEffect = effect;
            return TRUE;
        }
        QString dropped;
        DROPEFFECT droppedEffect = 0;
    };
    QStringList log;
    TakingPane pane(10, log);
    ASSERT_TRUE(pane.Create(nullptr));
    ASSERT_TRUE(pane.GetDropTarget().Register(&pane));
    QMimeData mime;
    mime.setText(QStringLiteral("dragged"));
    // Qt delivers a drag enter before a drop, and the pane has to accept it with a copy effect for
    // the drop to follow.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.GetWidget(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.GetWidget(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(pane.dropped, QStringLiteral("dragged"));
    EXPECT_EQ(pane.droppedEffect, DROPEFFECT_COPY);
    pane.DestroyWindow();
}

// ---- The object preview's aspect fit

// A pane's colour button opens the flyout on the project's palette: the colour it already shows, or no choice,
// leaves it as it is; another colour is taken. The Line pane's flyout lists every fill.
TEST(VNDockPaneTest, AColourButtonTakesOnlyAnotherColourPickedFromThePalette)
{
    QStringList log;
    RecordingPane pane(3, log);
    ASSERT_TRUE(pane.Create(nullptr));
    CVantilDoc doc;
    CFillTableBase* palette = doc.GetFillTable();
    // The palette is emptied so that the rows are known: 0 is red, 1 is green.
    palette->RemoveAll();
    for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 128, 0)})
        palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    pane.SetDocumentView(&doc, nullptr);
    OUIColourButton button(pane.GetWidget());
    button.SetColour(RGB(255, 0, 0));
    struct Case {
        int row;   // -1: closed without a choice
        bool taken;
        COLORREF shown;
    };
    // The button is not reset between the cases, so their order matters: the two that leave it red
    // come first, and the one that turns it green is last.
    for (const Case& c : {Case{0, false, RGB(255, 0, 0)}, Case{-1, false, RGB(255, 0, 0)}, Case{1, true, RGB(0, 128, 0)}}) {
        // The hook runs in place of the open flyout. The cast to a reference throws if the pane
        // opens another kind of flyout. A failed ASSERT leaves the hook alone, not the test, so
        // the previous hook is still put back.
        const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
            auto& colours = dynamic_cast<FillSwatchFlyout&>(flyout);
            ASSERT_EQ(colours.GetSwatch()->GetCellCount(), 2);
            if (c.row >= 0)
                colours.ChooseCell(*colours.GetSwatch()->GetCellAt(c.row));
        });
        EXPECT_EQ(pane.OnColourButton(button), c.taken) << c.row;
        OUIFlyout::SetTrackHook(previous);
        EXPECT_EQ(button.GetColour(), c.shown) << c.row;
    }
    // The document was declared after the pane and is destroyed before it, so the pane has to let
    // go of it here.
    pane.SetDocumentView(nullptr, nullptr);
    pane.DestroyWindow();

    LinePane lines;
    EXPECT_NE(dynamic_cast<LinePaneFillSwatchFlyout*>(lines.CreateColourFlyout().get()), nullptr);
}

TEST(DoPaneTest, TheAspectFitNarrowsTheRectangleToTheObjectAndCentresIt)
{
    struct Case {
        CRect rect;
        int w, h;
        CRect fitted;
    };
    // The third case shows the rounding: 400 by 100 in a room 100 wide and 50 high gives a height
    // of 25, and half of the 25 left over is cut to 12, so the top moves from 10 to 22 and the
    // bottom is 47. A zero width or height has no ratio, and the rectangle stays as it was.
    const Case cases[] = {
        {CRect(0, 0, 200, 100), 100, 100, CRect(50, 0, 150, 100)},    // wide room, square object
        {CRect(0, 0, 100, 200), 100, 100, CRect(0, 50, 100, 150)},    // tall room
        {CRect(10, 10, 110, 60), 400, 100, CRect(10, 22, 110, 47)},   // wider object than room
        {CRect(0, 0, 100, 100), 0, 50, CRect(0, 0, 100, 100)},        // no extent: untouched
        {CRect(0, 0, 100, 100), 30, 0, CRect(0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        CRect rect = c.rect;
        CDoPane::FitAspect(rect, c.w, c.h);
        EXPECT_EQ(rect, c.fitted) << c.w << "x" << c.h;
    }
}

TEST(DoPaneTest, WithoutAnObjectOnlyTheBackgroundIsDrawn)
{
    CDoPane pane;
    pane.SetKeepAspectRatio(true);
    QImage image(60, 40, QImage::Format_ARGB32);
    // Red marks what has not been painted: the middle pixel must have lost it. The painter is
    // ended before the image is read.
    image.fill(Qt::red);
    QPainter painter(&image);
    pane.DrawObject(painter, CRect(0, 0, 60, 40));
    painter.end();
    EXPECT_NE(image.pixelColor(30, 20), QColor(Qt::red));
    CRect rect(0, 0, 60, 40);
    // Keeping the aspect ratio is switched on, but without an object there is no ratio to keep, so
    // the rectangle is unchanged.
    pane.FitAspect(rect);
    EXPECT_EQ(rect, CRect(0, 0, 60, 40));
}
