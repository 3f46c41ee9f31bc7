// The auto-flow dialog: its first opening collapsed with only auto-match checked, the page chooser growing and
// shrinking the dialog, which spreads and layouts it offers, the question when new pages are asked for with
// none chosen, and what the next opening keeps.
#include "newproject/AutoFlowDialog.h"
#include "newproject/SpreadSelectionGrid.h"
#include "LayoutPackFixture.h"

#include "assets/DocumentAssetPack.h"
#include "controls/CheckboxBitmapCell.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ClipFrameDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The frame and its content use the same square, 80000 on a side and inset by 10000. It therefore
// lies inside the first 100000 by 100000 page of whichever spread FrameProject puts it on.
CPtr<CBaseDo> MakeFrame()
{
    O2DPolyCurve outline;
    outline.AddRect(CRect(10000, 10000, 90000, 90000));
    return CPtr<CBaseDo>(MakePtr<CClipFrameDo>(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)),
                                               CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline))).get());
}

// A document of spreads with the given page counts; each marked spread holds a frame (inside a group when
// asked).
struct FrameProject {
    // grouped counts only when frame is true, because the constructor goes on to the next spread
    // before looking at it.
    struct SpreadSpec {
        int pages;
        bool frame;
        bool grouped = false;
    };
    // Spreads go in by the order of specs, so a place in the list is also the spread's index in
    // the document. The expected indices in the tests rely on that.
    explicit FrameProject(std::initializer_list<SpreadSpec> specs, bool facing = false)
    {
        doc.GetDocModel()->SetFacingPages(facing);
        int index = 0;
        for (const SpreadSpec& spec : specs) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            // Pages lie side by side without a gap: page 0 covers x from 0 to 100000, page 1 from
            // 100000 to 200000.
            for (int p = 0; p < spec.pages; ++p)
                spread->InsertPage(p, MakePtr<CPage>(CRect(p * 100000, 0, (p + 1) * 100000, 100000)));
            doc.InsertSpread(index++, spread);
            // The spread gets its document and its layers before GetCurrentLayer is asked for the
            // layer that takes the frame.
            spread->SetDocument(&doc);
            spread->AttachLayers();
            if (!spec.frame)
                continue;
            // Inside a group the frame is one level down, and the layer's own object is the group.
            // This gives a spread that has a frame but none at its top level.
            if (spec.grouped) {
                auto group = MakePtr<CGroupDo>();
                group->Add(MakeFrame());
                spread->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(group.get()));
            } else {
                spread->GetCurrentLayer()->AddObject(MakeFrame());
            }
        }
    }
    // The dialogs take a pointer to this document, so a test declares the project before its
    // dialog and the project is destroyed after it.
    CVantilDoc doc;
};

// Runs body from the modal hook, with the dialog's window open, and gives back DoModal's answer. A
// failed ASSERT inside body leaves only body, not the test, so the checks after this call still
// run. The hook is shared by all dialogs and refers to this call's body, so the old one must be
// put back before returning.
int RunDialog(CAutoFlowDialog& dialog, const std::function<void(CAutoFlowDialog&)>& body)
{
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) { body(static_cast<CAutoFlowDialog&>(running)); });
    const int answer = dialog.DoModal();
    CDialog::SetModalHook(old);
    return answer;
}

// False also covers an id with no button behind it. Only a true answer proves that the control is
// there.
bool Checked(const CAutoFlowDialog& dialog, int id)
{
    const auto* box = qobject_cast<const QAbstractButton*>(dialog.GetDlgItem(id));
    return box && box->isChecked();
}

// Goes through the button's own click, so its signals fire as for a user, and a disabled button
// does nothing. An id without a button is passed over silently, so the checks after the click have
// to show its effect.
void Click(CAutoFlowDialog& dialog, int id)
{
    if (auto* box = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)))
        box->click();
}

} // namespace

TEST(AutoFlowDialog, FirstOpensCollapsedAndTheChooserGrowsItAboutItsCentre)
{
    // Remembered choices outlive the dialog object. Without this, a test that ran earlier in the
    // same process could decide how this dialog opens.
    CAutoFlowDialog::ForgetRemembered();
    FrameProject project({{1, true}});
    CAutoFlowDialog dialog(&project.doc, nullptr);
    const int answer = RunDialog(dialog, [](CAutoFlowDialog& d) {
        EXPECT_FALSE(d.IsExpanded());
        EXPECT_TRUE(Checked(d, CAutoFlowDialog::kAutoMatchId));
        EXPECT_FALSE(Checked(d, CAutoFlowDialog::kReplaceExistingId));
        EXPECT_FALSE(Checked(d, CAutoFlowDialog::kRandomizeId));
        EXPECT_FALSE(Checked(d, CAutoFlowDialog::kInsertPagesId));
        QDialog* window = d.GetDialogWindow();
        EXPECT_EQ(window->minimumSize(), window->maximumSize());   // the collapsed dialog keeps its size
        // Taken before the first click, as the measure for both the grown and the shrunken dialog.
        const QRect collapsed = window->geometry();
        Click(d, CAutoFlowDialog::kInsertPagesId);
        EXPECT_TRUE(d.IsExpanded());
        EXPECT_EQ(window->geometry().size(), collapsed.size() + CAutoFlowDialog::kChooserSize);
        // A larger size about the same centre means the window's top left corner moves up and left
        // by half the growth.
        EXPECT_EQ(window->geometry().center(), collapsed.center());
        EXPECT_FALSE(d.GetPageGrid()->isHidden());
        Click(d, CAutoFlowDialog::kInsertPagesId);
        EXPECT_FALSE(d.IsExpanded());
        EXPECT_EQ(window->geometry().size(), collapsed.size());
        d.OnCancel();
    });
    EXPECT_EQ(answer, IDCANCEL);
}

// Only spreads that hold a frame at their top level are offered; in a facing-pages project only two-page ones.
TEST(AutoFlowDialog, OffersTheSpreadsThatHoldAFrame)
{
    // offered holds spread indices in the order the grid should list them.
    struct Case {
        const char* name;
        bool facing;
        std::vector<int> offered;
    };
    const Case cases[] = {{"single pages", false, {0, 2, 3}}, {"facing pages", true, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click on the insert-pages box below toggles it. The case before ended with OK and
        // the box checked, so a remembered state would make that click turn it off.
        CAutoFlowDialog::ForgetRemembered();
        // Spread 1 has its frame in a group and spread 4 has none, so both drop out either way. Of
        // 0, 2 and 3, which remain for single pages, facing pages leave only 2, the one with two
        // pages.
        FrameProject project({{1, true}, {1, true, true}, {2, true}, {1, true}, {2, false}}, c.facing);
        CAutoFlowDialog dialog(&project.doc, nullptr);
        RunDialog(dialog, [&](CAutoFlowDialog& d) {
            const OrvexUiGdi::CGridCategoryInfo* pages = d.GetPageGrid()->GetPagesCategory();
            ASSERT_NE(pages, nullptr);
            // Checked before the loop, which uses the grid's index to read offered.
            ASSERT_EQ(pages->GetCount(), int(c.offered.size()));
            // Pages start unchecked as thumbnails of their spreads; clicking every one hands those spreads back.
            Click(d, CAutoFlowDialog::kInsertPagesId);
            for (int i = 0; i < pages->GetCount(); ++i) {
                auto* cell = dynamic_cast<CSpreadSelectionGridCell*>(pages->GetAt(i));
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->GetSpreadIndex(), c.offered[size_t(i)]);
                EXPECT_FALSE(cell->IsChecked());
                // The release goes straight to the cell with an empty point and rectangle, so
                // neither scrolling nor the cell's place on screen matters.
                cell->OnLButtonUp(QPoint(), QRect());
            }
            d.OnOK();
        });
        // The choices are read from the dialog's members after DoModal has returned.
        ASSERT_TRUE(dialog.m_insertPages);
        ASSERT_EQ(dialog.m_pagesToInsert.size(), c.offered.size());
        // What comes back are the document's own spreads, in the order they were offered.
        for (size_t i = 0; i < c.offered.size(); ++i)
            EXPECT_EQ(dialog.m_pagesToInsert[i], project.doc.GetSpread(c.offered[i]));
    }
}

TEST(AutoFlowDialog, AskingForNewPagesWithNoneChosenAsksFirstAndTheNextOpeningKeepsTheChoices)
{
    CAutoFlowDialog::ForgetRemembered();
    FrameProject project({{1, true}});
    CAutoFlowDialog dialog(&project.doc, nullptr);
    // The answers are used in order: the first OnOK meets IDNO, the second IDYES. The responder
    // has to exist before the dialog runs.
    OCScopedResponder responder({IDNO, IDYES});
    const int answer = RunDialog(dialog, [](CAutoFlowDialog& d) {
        Click(d, CAutoFlowDialog::kInsertPagesId);
        Click(d, CAutoFlowDialog::kRandomizeId);
        d.OnOK();   // No: the dialog stays
        EXPECT_NE(d.GetDialogWindow(), nullptr);
        d.OnOK();   // Yes: it ends
    });
    EXPECT_EQ(answer, IDOK);
    // Two questions for two presses of OK: having answered No once does not spare the user the
    // question the next time.
    EXPECT_EQ(responder->Asked().size(), 2u);
    EXPECT_TRUE(dialog.m_insertPages);
    EXPECT_TRUE(dialog.m_randomize);
    // After Yes the dialog hands back m_insertPages set with both lists empty, so code that uses
    // the result has to cope with new pages wanted and no source chosen for them.
    EXPECT_TRUE(dialog.m_layoutsToInsert.empty());
    EXPECT_TRUE(dialog.m_pagesToInsert.empty());

    // A second object, with no ForgetRemembered in between. What it shows can't come from the
    // members of the first dialog.
    CAutoFlowDialog again(&project.doc, nullptr);
    RunDialog(again, [](CAutoFlowDialog& d) {
        EXPECT_TRUE(d.IsExpanded());
        EXPECT_TRUE(Checked(d, CAutoFlowDialog::kInsertPagesId));
        EXPECT_TRUE(Checked(d, CAutoFlowDialog::kRandomizeId));
        d.OnCancel();
    });
}

// Layouts are offered by their table place when they hold a frame and are no greeting card; a clicked one is
// handed back.
TEST(AutoFlowDialog, OffersTheLayoutsThatHoldAFrameAndHandsBackTheClickedOne)
{
    CAutoFlowDialog::ForgetRemembered();
    FrameProject project({{1, true}});
    DocumentAssetPack* pack = GetDocumentAssetPack(project.doc);
    ASSERT_NE(pack, nullptr);
    // Place 0 has two frames, place 1 none, place 2 a frame but project kind 1, and place 3 one
    // frame. Places 0 and 3 are left, so the grid's second cell stands for place 3 and is
    // captioned with the place plus one, "Layout 4".
    const std::vector<CPtr<CAssetLayout>> layouts = {layoutpack::Layout(2), layoutpack::Layout(0),
                                                     layoutpack::Layout(1, 1), layoutpack::Layout(1)};
    for (const CPtr<CAssetLayout>& layout : layouts)
        ASSERT_TRUE(pack->AddAsset(AssetType::Layout, CPtr<CAsset>(layout.get())));
    CAutoFlowDialog dialog(&project.doc, nullptr);
    RunDialog(dialog, [&](CAutoFlowDialog& d) {
        OrvexUiGdi::CGridCategoryInfo* offered = d.GetPageGrid()->GetLayoutsCategory();
        ASSERT_NE(offered, nullptr);
        EXPECT_FALSE(offered->IsOpen());
        // The category is closed at this point, yet its cells are already there to be counted.
        ASSERT_EQ(offered->GetCount(), 2);
        const auto* checkable = dynamic_cast<const CheckboxBitmapCell*>(offered->GetAt(1));
        ASSERT_NE(checkable, nullptr);
        EXPECT_EQ(checkable->GetText(), QStringLiteral("Layout 4"));
        Click(d, CAutoFlowDialog::kInsertPagesId);
        offered->GetAt(1)->OnLButtonUp(QPoint(), QRect());
        d.OnOK();
    });
    ASSERT_EQ(dialog.m_layoutsToInsert.size(), 1u);
    // The grid's index 1 has to lead back to table place 3; taking the grid index for the table
    // place would give the layout without frames.
    EXPECT_EQ(dialog.m_layoutsToInsert[0], layouts[3]);
}

// A picture cell with a check box: the box, its gap and the text centred under the picture (from the left edge
// when the text is wider than the cell), a row at least as high as the box; every release toggles it and says so.
TEST(CheckboxBitmapCell, TheBoxSitsUnderThePictureAndEveryReleaseTogglesIt)
{
    // The right edge is 10 + 180 - 1 = 189 and the bottom 20 + 180 - 1 = 199, as QRect counts its
    // last pixel in.
    const QRect cell(10, 20, 180, 180);
    const QFontMetrics metrics(QApplication::font());
    const QString wide(60, QLatin1Char('W'));
    // The width of the text depends on the font of the machine, so the test first makes sure that
    // its wide text really is too wide.
    ASSERT_GT(metrics.horizontalAdvance(wide), cell.width());
    struct Case {
        const char* what;
        QString text;
        int boxLeft;
        int rowHeight;
    };
    // The 21 pixels are the 13 of the box and 8 of gap, and the gap counts even without text: 10 +
    // (180 - 21) / 2 puts the box at 89. Text that is too wide pins the box at 10 + 8 = 18, the
    // picture's left edge. Expected values that involve text are worked out from the font's
    // metrics.
    const Case cases[] = {
        {"no text", QString(), cell.left() + (cell.width() - 21) / 2, 13},
        {"a short text", QStringLiteral("Layout 1"),
         cell.left() + (cell.width() - (21 + metrics.horizontalAdvance(QStringLiteral("Layout 1")))) / 2,
         std::max(13, metrics.height())},
        {"a text wider than the cell", wide, cell.left() + 8, std::max(13, metrics.height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckboxBitmapCell box(false, false);
        box.SetText(c.text);
        const QRect picture = box.GetContentHitRect(cell);
        // Without text the row is 13 high, so the picture's bottom is 199 - 16 - 13 = 170 and the
        // box ends at 170 + 4 + 13 = 187.
        EXPECT_EQ(picture, cell.adjusted(8, 8, -8, -16 - c.rowHeight));
        const QRect check = box.GetCheckBoxRect(cell);
        EXPECT_EQ(check.left(), c.boxLeft);
        EXPECT_EQ(check.size(), QSize(13, 13));
        EXPECT_EQ(check.bottom(), picture.bottom() + 4 + c.rowHeight) << "on the row's bottom";
        // An image of 190 by 200 pixels just holds the cell at its offset. The drawing is run for
        // each text, but its pixels are not compared.
        QImage image(cell.right() + 1, cell.bottom() + 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        box.Draw(painter, cell, 0);
    }

    CheckboxBitmapCell cell2(false, false);
    std::vector<bool> told;
    // The handler gets the state after the toggle, so two releases report true and then false.
    cell2.OnChanged.connect([&](CheckboxBitmapCell& changed, bool checked) {
        EXPECT_EQ(&changed, &cell2);
        told.push_back(checked);
    });
    EXPECT_TRUE(cell2.OnLButtonUp(QPoint(), QRect()));
    EXPECT_TRUE(cell2.IsChecked());
    EXPECT_TRUE(cell2.OnLButtonUp(QPoint(), QRect()));
    EXPECT_FALSE(cell2.IsChecked());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}
