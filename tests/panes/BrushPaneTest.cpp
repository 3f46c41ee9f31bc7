// The brushes pane on an offscreen project view: it lists the brushes of the project's pack and those its
// lines are drawn with, and a brush clicked becomes the selected lines' brush in one undo step, or the default
// brush stroke with nothing selected.
#include "panes/BrushPane.h"

#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/DocumentAssetPack.h"
#include "document/ObjectDefaults.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

namespace {

using projectview_test::ProjectView;

struct BrushPaneOnProject {
    BrushPaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 250);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~BrushPaneOnProject()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    CPtr<OrvexGDI::CStroke_Brush> AddPackBrush(const char* label)
    {
        auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
        brush->SetLabel(QString::fromLatin1(label));
        DocumentAssetPack* pack = GetDocumentAssetPack(project.doc);
        EXPECT_NE(pack, nullptr);
        if (pack)
            pack->GetBrushTable()->Add(MakePtr<CAssetBrush>(brush));
        return brush;
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    static const OrvexGDI::CStroke_Brush* BrushOf(const OrvexGDI::CLineStyle* line)
    {
        const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(line);
        return stroke ? stroke->GetStroke().GetBrush() : nullptr;
    }

    ProjectView project;
    CWnd host;
    BrushPane pane;
};

TEST(BrushPane, APackBrushClickedDrawsTheSelectedLinesWithItInOneStep)
{
    BrushPaneOnProject t;
    const CPtr<OrvexGDI::CStroke_Brush> chalk = t.AddPackBrush("Chalk");
    const CPtr<OrvexGDI::CStroke_Brush> ink = t.AddPackBrush("Ink");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 2);
    EXPECT_EQ(t.pane.GetGrid()->item(1)->text(), QStringLiteral("Ink"));

    std::vector<CPtr<CBaseDo>> squares;
    for (int i = 0; i < 2; ++i) {
        squares.push_back(t.project.AddRectangle(CRect(10000 + i * 30000, 10000, 30000 + i * 30000, 30000), 0, true));
        const OrvexGDI::CLineStyleSolid line(1000.0);
        squares.back()->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
    }
    t.pane.ApplyBrush(1);
    EXPECT_EQ(t.UndoSteps(), 1);
    for (const CPtr<CBaseDo>& square : squares) {
        const OrvexGDI::CStroke_Brush* brush = BrushPaneOnProject::BrushOf(square->GetLineStyle());
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetID(), ink->GetID());
    }
    // The brush in use is the one shown selected; the document's own category lists it.
    t.pane.SelectCurrentBrush();
    EXPECT_EQ(t.pane.GetGrid()->currentRow(), 1);
    t.pane.SelectCategory(BrushPane::kDocumentCategory);
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    EXPECT_EQ(t.pane.GetBrush(0)->GetID(), ink->GetID());

    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(BrushPaneOnProject::BrushOf(squares[0]->GetLineStyle()), nullptr);
}

TEST(BrushPane, WithNothingSelectedTheDefaultStrokeTakesTheBrushWithoutAStep)
{
    BrushPaneOnProject t;
    const CPtr<OrvexGDI::CStroke_Brush> chalk = t.AddPackBrush("Chalk");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    t.pane.ApplyBrush(0);
    EXPECT_EQ(t.UndoSteps(), 0);
    const CObjectDefaults* defaults = t.project.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    const OrvexGDI::CStroke_Brush* brush = defaults->GetLineStyleStroke()->GetStroke().GetBrush();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetID(), chalk->GetID());
    EXPECT_EQ(t.pane.GetGrid()->currentRow(), 0);
}

TEST(BrushPane, WithoutAProjectTheListIsEmpty)
{
    BrushPaneOnProject t;
    t.AddPackBrush("Chalk");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    t.pane.SetDocumentView(nullptr, nullptr);
    EXPECT_EQ(t.pane.GetBrushCount(), 0);
    EXPECT_EQ(t.pane.GetGrid()->count(), 0);
    t.pane.ApplyBrush(0);   // nothing to apply, nothing breaks
}

} // namespace
