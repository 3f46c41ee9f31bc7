// Dragging the selection out as data: what the drag carries, what a move, a copy and a drop back onto the
// view itself leave behind, and the undo step of a move.
#include "ToolTestSupport.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "exchange/ImportMan.h"
#include "exchange/VantilDataSource.h"
#include "view/ui/ViewImportHost.h"
#include "view/ui/VantilView.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// What the drag showed when it ran, and what the drop answered.
struct DragOutRecord {
    int runs = 0;
    bool nativeData = false;
    bool picture = false;
    QPoint hotSpot;
    int importerMode = -1;
    CPoint importerOffset;
};

struct DragOutView : ToolView {
    DragOutView()
    {
        square = AddSquare(QStringLiteral("a"), 216000, 144000);
        Select({square});
        importer = std::make_unique<CImportMan>(&doc, nullptr);
        CBaseMt::SetDragOutImporterSource([this](CVantilView&) { return importer.get(); });
    }
    ~DragOutView()
    {
        CBaseMt::SetDragOutRunner(nullptr);
        CBaseMt::SetDragOutImporterSource(nullptr);
    }
    // The drop answers action; an own drop is the import manager taking it (it ends its drag mode).
    void DropWith(Qt::DropAction action, bool ownDrop = false)
    {
        CBaseMt::SetDragOutRunner([this, action, ownDrop](QDrag& drag, Qt::DropActions allowed) {
            ++record.runs;
            EXPECT_TRUE(allowed.testFlag(Qt::MoveAction));
            EXPECT_TRUE(allowed.testFlag(Qt::CopyAction));
            record.nativeData = drag.mimeData() && drag.mimeData()->hasFormat(ClipboardFormat::kSelection);
            record.picture = !drag.pixmap().isNull();
            record.hotSpot = drag.hotSpot();
            record.importerMode = importer->GetInternalDragMode();
            record.importerOffset = importer->GetDragOffset();
            if (ownDrop)
                importer->SetInternalDragMode(0);
            return action;
        });
    }
    // Presses on the square and moves a little: the press turns into a drag of the selection as data.
    void DragSquare()
    {
        const CPoint centre = At(252000, 180000);
        Move(centre);
        Down(centre);
        Move(Offset(centre, 6, 0), MK_LBUTTON);
        Up(Offset(centre, 6, 0));
    }
    bool SquareOnPage() const { return square->GetLayer() != nullptr; }

    CPtr<CBaseDo> square;
    std::unique_ptr<CImportMan> importer;
    DragOutRecord record;
};

} // namespace

TEST(DragOut, TheDragCarriesOurObjectsAndAPictureHeldWhereThePressWas)
{
    DragOutView t;
    t.DropWith(Qt::CopyAction);
    t.DragSquare();
    ASSERT_EQ(t.record.runs, 1);
    EXPECT_TRUE(t.record.nativeData);
    EXPECT_TRUE(t.record.picture);
    // The square is 72000 units (48 pixels at 50 percent); the press was at its centre.
    EXPECT_NEAR(t.record.hotSpot.x(), 24, 2);
    EXPECT_NEAR(t.record.hotSpot.y(), 24, 2);
    EXPECT_EQ(t.record.importerMode, 2);
    // The importer keeps the grab in tile units, the drop target's space: 1,500 to a pixel here.
    EXPECT_NEAR(t.record.importerOffset.x, 24 * 1500, 2 * 1500);
    EXPECT_EQ(t.importer->GetInternalDragMode(), 0);
    EXPECT_FALSE(t.tool->IsDragging());
}

TEST(DragOut, WhatEachDropLeavesOnThePage)
{
    struct Case {
        const char* name;
        Qt::DropAction action;
        bool ownDrop;
        bool squareStays;
        int steps;
    };
    const Case cases[] = {
        {"moved elsewhere", Qt::MoveAction, false, false, 1},
        {"copied elsewhere", Qt::CopyAction, false, true, 0},
        {"refused", Qt::IgnoreAction, false, true, 0},
        {"dropped back on this view", Qt::MoveAction, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragOutView t;
        t.DropWith(c.action, c.ownDrop);
        t.DragSquare();
        ASSERT_EQ(t.record.runs, 1);
        EXPECT_EQ(t.SquareOnPage(), c.squareStays);
        EXPECT_EQ(t.UndoSteps(), c.steps);
    }
}

TEST(DragOut, AMoveIsOneUndoableDragStep)
{
    DragOutView t;
    t.DropWith(Qt::MoveAction);
    t.DragSquare();
    ASSERT_FALSE(t.SquareOnPage());
    EXPECT_TRUE(t.Selected().isEmpty());
    ASSERT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Drag"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_TRUE(t.SquareOnPage());
    t.doc.GetCmdStack()->Redo();
    EXPECT_FALSE(t.SquareOnPage());
}

TEST(DragOut, AMoveWhoseDropSelectedSomethingElseTakesOutOnlyTheDraggedObjects)
{
    // Another view of the document took the drop and selected what it made.
    DragOutView t;
    const CPtr<CBaseDo> made = t.AddSquare(QStringLiteral("made"), 432000, 144000);
    CBaseMt::SetDragOutRunner([&](QDrag&, Qt::DropActions) {
        t.Select({made});
        return Qt::MoveAction;
    });
    t.DragSquare();
    EXPECT_FALSE(t.SquareOnPage());
    EXPECT_NE(made->GetLayer(), nullptr);
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("made")});
    EXPECT_EQ(t.UndoSteps(), 1);
}

TEST(DragOut, ADropBackOnTheSameViewMovesOrCopiesTheSelectionThereAsOneStep)
{
    struct Case {
        const char* name;
        unsigned flags;
        size_t objects;
        const char* undoText;
    };
    const Case cases[] = {
        {"move", 0, 1, "Move"},
        {"copy", CImportMan::kCopy, 2, "Copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        t.doc.GetCmdStack()->SetStackSize(10);
        const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("a"), 216000, 144000);
        t.Select({square});
        CImportMan* importer = t.view->GetImportMan();
        CViewImportHost* host = t.view->GetImportHost();
        ASSERT_TRUE(importer && host);
        const CRect before = square->GetBounds();
        const CPoint drop = t.At(400000, 300000);
        const int spread = t.doc.GetSelection()->GetSpreadIndex();
        const CPoint expected = host->SnapRect(host->TileToSpread(CRect(drop, before.Size()), spread), spread).TopLeft();
        ASSERT_NE(expected, before.TopLeft());

        importer->SetInternalDragMode(1);
        QMimeData data;
        data.setData(ClipboardFormat::kSelection, QByteArray("own"));
        ASSERT_TRUE(importer->Paste(&data, c.flags, drop, CImportMan::kAnyFormat, -1));
        EXPECT_EQ(importer->GetInternalDragMode(), 0);
        EXPECT_EQ(t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size(), c.objects);
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.doc.GetSelection()->GetBounds().TopLeft(), expected);
        EXPECT_EQ(square->GetBounds().TopLeft(), c.objects == 1 ? expected : before.TopLeft());
        const CPtr<CBaseDo> dropped = t.doc.GetSelection()->GetChild(0);
        if (dropped != square) {
            EXPECT_NE(dropped->GetID(), square->GetID()) << "a copy is an object of its own";
            EXPECT_NE(dropped->GetAnimationID(), square->GetAnimationID());
        }
        ASSERT_EQ(t.UndoSteps(), 1);
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undoText));
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.doc.GetSpread(0)->GetCurrentLayer()->GetObjects().size(), 1u);
        EXPECT_EQ(square->GetBounds().TopLeft(), before.TopLeft());
    }
}

// Dropped back onto its own view, the selection moves as far as the pointer did, wherever on it the press was.
TEST(DragOut, ADropOnItsOwnViewMovesTheSelectionByThePointersWay)
{
    DragOutView t;
    CBaseMt::SetDragOutImporterSource(nullptr);   // the view's own import manager takes the drop
    const CRect before = t.square->GetBounds();
    const CPoint press = t.At(252000, 180000);
    CBaseMt::SetDragOutRunner([&](QDrag& drag, Qt::DropActions) {
        // The system's drag ends as a drop on the viewport, 60 by 20 pixels from the press.
        const QPointF at(press.x + 60, press.y + 20);
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.view->GetViewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.view->GetViewport(), &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    });
    t.Move(press);
    t.Down(press);
    t.Move(t.Offset(press, 6, 0), MK_LBUTTON);
    t.Up(t.Offset(press, 6, 0));
    ASSERT_TRUE(t.SquareOnPage());
    const CRect after = t.square->GetBounds();
    EXPECT_NEAR(after.left - before.left, 60 * 1500, 1500);
    EXPECT_NEAR(after.top - before.top, 20 * 1500, 1500);
    EXPECT_EQ(after.Width(), before.Width());
}


// Dropped back as a copy, a square joined to another by a connector: the copy keeps its connector only when the
// drop asks for connections to be copied, and a connector copied along with both squares joins the copies.
TEST(DragOut, ACopyDropTakesTheConnectorsAlongOnlyWhenAsked)
{
    struct Case {
        const char* name;
        unsigned flags;
        bool connectorSelected;
        size_t objects;          // on the layer after the drop
        bool copyOfAJoinedToB;   // a connector joins a's copy to b, the square left behind
    };
    const Case cases[] = {
        {"plain copy", CImportMan::kCopy, false, 4, false},
        {"copy with connections", CImportMan::kCopy | CImportMan::kCopyConnections, false, 5, true},
        {"connector copied along", CImportMan::kCopy | CImportMan::kCopyConnections, true, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        t.doc.GetCmdStack()->SetStackSize(10);
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        const CPtr<CBaseDo> b = t.AddSquare(QStringLiteral("b"), 360000, 72000);
        const CPtr<CConnectorDo> joint = MakePtr<CConnectorDo>();
        joint->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, joint.get()), false);
        joint->SetConnection(0, a.get(), 3);
        joint->SetConnection(1, b.get(), 4);
        joint->UpdateConnections();
        joint->Reroute(false);
        t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(joint.get()));
        std::vector<CPtr<CBaseDo>> chosen{a};
        if (c.connectorSelected)
            chosen.push_back(CPtr<CBaseDo>(joint.get()));
        t.Select(chosen);
        const CPtr<CLayer> layer = t.doc.GetSpread(0)->GetCurrentLayer();

        CImportMan* importer = t.view->GetImportMan();
        ASSERT_NE(importer, nullptr);
        importer->SetInternalDragMode(1);
        QMimeData data;
        data.setData(ClipboardFormat::kSelection, QByteArray("own"));
        ASSERT_TRUE(importer->Paste(&data, c.flags, t.At(100000, 400000), CImportMan::kAnyFormat, -1));
        EXPECT_EQ(t.UndoSteps(), 1) << "the copy and its connectors are one step";
        EXPECT_EQ(layer->GetObjects().size(), c.objects);

        CPtr<CBaseDo> aCopy;
        for (const CPtr<CBaseDo>& object : t.doc.GetSelection()->GetObjects()) {
            if (!AsConnectorDo(object.get()))
                aCopy = object;
        }
        ASSERT_TRUE(aCopy && aCopy != a);
        int joiningCopy = 0;
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            CConnectorDo* connector = AsConnectorDo(object.get());
            if (!connector || connector == joint.get())
                continue;
            EXPECT_EQ(connector->GetEndObject(0), aCopy);
            EXPECT_EQ(connector->GetEndObject(1), b) << "the other end stays on the square left behind";
            EXPECT_EQ(connector->GetConnectionId(0), 3);
            EXPECT_EQ(connector->GetConnectionId(1), 4);
            EXPECT_TRUE(aCopy->HasConnector(connector));
            EXPECT_GE(t.doc.GetSelection()->IndexOf(connector), 0) << "the new connector is selected with the copy";
            ++joiningCopy;
        }
        EXPECT_EQ(joiningCopy, c.copyOfAJoinedToB ? 1 : 0);
        EXPECT_EQ(joint->GetEndObject(0), a) << "the original connector keeps its ends";
        EXPECT_EQ(joint->GetEndObject(1), b);

        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(layer->GetObjects().size(), 3u);
        EXPECT_EQ(b->GetConnections().size(), 1u) << "the undone connector let go of b";
        joint->SetConnectionCount(0);
    }
}
