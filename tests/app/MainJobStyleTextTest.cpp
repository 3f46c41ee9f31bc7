// A style's text fill in the real main window: Format > Create Graphic Style... on a shape, the Text heading's
// Fill row takes a colour from its flyout and is ticked; kept in the project, a click on it in the Styles tab
// gives a typed text that colour in one step, Ctrl+Z gives the text back as it was and Ctrl+Y the colour again;
// the project saved and opened again keeps both.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "dialogs/GraphicStyleDlg.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/GraphicStylePane.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Story.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIFlyout.h"
#include "platform/ui/PropertyGrid.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleTextComponent.h"
#include "styles/ProjectGraphicStyles.h"
#include "text/TextAtt.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void WaitForStyles(GraphicStylePane& pane)
{
    // WaitForMoreEvents sleeps until an event arrives instead of spinning, and the condition is
    // tested again after each batch. Callers may therefore read the grid's items right after this
    // returns.
    while (pane.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    mainjob::Gestures::Settle();
}

// Every glyph's colour, in order.
std::vector<COLORREF> GlyphColours(const CTextAtt& text)
{
    // The result has one entry per client glyph, so two results can be compared directly: equal
    // vectors mean the same number of glyphs with the same colour at each place.
    std::vector<COLORREF> colours;
    const Lettrix::CStory& story = text.GetStory();
    for (int i = 0; i < story.GetClientGlyphCount(); ++i) {
        // A glyph with no fill attribute, or one that is not a CColorAtt, gives a null cast and is
        // recorded as COLORREF(-1), that is 0xFFFFFFFF. An RGB colour leaves the top byte zero, so
        // the marker cannot be mistaken for one.
        const auto* fill = dynamic_cast<const Lettrix::CColorAtt*>(story.GetGlyph(i).GetAtts()->Get(Lettrix::GlyphAttFill));
        colours.push_back(fill ? fill->GetColour() : COLORREF(-1));
    }
    return colours;
}

// In the colour flyout: a press and release on the first palette swatch of a colour other than avoid.
void ChooseSwatchOtherThan(OUIFlyout& open, COLORREF avoid, COLORREF& chosen)
{
    // Each cast feeds the next, so a flyout of another kind, or one without a grid or a first
    // category, ends in the early return with chosen untouched.
    auto* flyout = dynamic_cast<OrvexUiGdi::CColourControlFlyout*>(&open);
    OrvexUiGdi::CGridCategoryCtrl* grid = flyout ? flyout->GetGrid() : nullptr;
    auto* palette = grid ? dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0)) : nullptr;
    if (!palette)
        return;
    // The size is set before GetRowRect is read, so the click point belongs to the layout the
    // events will meet.
    grid->resize(177, 200);
    for (int i = 0; i < grid->GetNumOfItems(palette); ++i) {
        auto* swatch = dynamic_cast<OrvexUiGdi::CFillCell*>(grid->GetAt(palette, i));
        const OrvexGDI::CColour* colour = swatch ? swatch->GetFill().GetLastColour() : nullptr;
        // Cells without a colour are passed over too. With avoid at RGB(0,0,0) and swatches
        // running black, then red, the black one is skipped and the red one is clicked.
        if (!colour || colour->GetRGB() == avoid)
            continue;
        // The colour is copied out before the click, because colour points into the swatch's fill
        // and handling the click may change what it points to.
        chosen = colour->GetRGB();
        const QPoint at = grid->GetRowRect(swatch).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons state describes the moment after the event: the left button is held
            // during the press and no longer held in the release.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(grid, &event);
        }
        return;
    }
}

// Clicks the swatch of a grid row's value once the row is current; false when it has none.
bool ClickRowSwatch(OrvexUiGdi::CPropertyGrid& grid, int id)
{
    OrvexUiGdi::CPropertyCell* cell = grid.FindCell(id);
    if (!cell)
        return false;
    // The value widget is looked up through the grid's current item, so the row has to be made
    // current, and the events settled, before asking for it.
    grid.SetCurSel(cell);
    mainjob::Gestures::Settle();
    QWidget* value = grid.currentItem() ? grid.itemWidget(grid.currentItem(), 1) : nullptr;
    // Only direct children count, so a button nested deeper in the value widget cannot be taken
    // for the swatch.
    const QList<QToolButton*> buttons =
        value ? value->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly) : QList<QToolButton*>();
    if (buttons.isEmpty() || !buttons.front()->isVisible())
        return false;
    mainjob::ClickWidget(buttons.front());
    mainjob::Gestures::Settle();
    return true;
}

} // namespace

TEST(MainJob, AStylesTextFillColoursATypedTextInOneStepThatCtrlZUndoes)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    // The rectangle covers 0.1 to 0.3 of the page and the text starts at 0.5, 0.6, so the later
    // click at 0.2, 0.2 selects the rectangle alone.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    person.TypeNewTextOnPage(person.OnPage(0.5, 0.6), QStringLiteral("Inked"));
    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_Escape);
    // The text is found by its content, not by the selection, so it does not matter what the
    // Escape keys leave selected.
    CPtr<CBaseDo> typed;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project))
        if (object->GetTextAttsConst() && object->GetTextAttsConst()->GetText() == QStringLiteral("Inked"))
            typed = object;
    ASSERT_TRUE(typed);
    // This is a reference, not a copy: the later GlyphColours(text) calls read the live text after
    // the style, the undo and the redo. It relies on the object keeping the same CTextAtt
    // throughout.
    const CTextAtt& text = *typed->GetTextAttsConst();
    const std::vector<COLORREF> before = GlyphColours(text);
    // Five letters must give five glyphs, as the expected vectors further down are built with that
    // fixed length.
    ASSERT_EQ(before.size(), 5u);

    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    WaitForStyles(*pane);

    // The style is made from the rectangle; its Text heading's Fill row takes a colour from the flyout.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_NE(project.GetSelection()->GetChild(0), typed);
    // Starting from the colour to avoid makes a flyout that chose nothing show up later, when
    // chosen is compared with before.front().
    COLORREF chosen = before.front();
    // The hook must be in place before the menu opens the editor, since the colour is picked while
    // the editor's answer is still running.
    const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook(
        [&](OUIFlyout& open) { ChooseSwatchOtherThan(open, before.front(), chosen); });
    int answered = 0;
    bool fillTicked = false;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              auto* main = qobject_cast<QComboBox*>(FindDlgItem(&editor, CGraphicStyleDlg::kMainCategory));
              if (!grid || !main || !ClickRowSwatch(*grid, CGraphicStyleTextComponent::kFill))
                  return false;
              fillTicked = grid->FindCell(CGraphicStyleTextComponent::kFill)->IsChecked();
              main->setFocus(Qt::TabFocusReason);
              // Keeping the style in the project, not in a user folder, lets the saved file carry
              // it and leaves no folder to remove afterwards.
              mainjob::PressKey(main, Qt::Key_Home);   // the project's own category
              mainjob::Gestures::Settle();
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Ink")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    // Put back ahead of the checks below, because a failed ASSERT leaves the test at once and the
    // hook refers to its local variables.
    OUIFlyout::SetTrackHook(previous);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(fillTicked) << "choosing a colour ticks the row";
    ASSERT_NE(chosen, before.front()) << "the flyout offered another colour";
    EXPECT_EQ(GlyphColours(text), before) << "making a style changes nothing on the page";

    // The tab's project category lists it; with the text selected, a click on it is one step.
    mainjob::Gestures::Settle();
    QComboBox& categories = *pane->GetCategoryBox();
    categories.setFocus(Qt::TabFocusReason);
    // Home picks the first entry here as it did in the editor, so the tab lists the category the
    // style was put in.
    mainjob::PressKey(&categories, Qt::Key_Home);
    WaitForStyles(*pane);
    QListWidget& grid = *pane->GetGrid();
    int row = -1;
    for (int i = 0; i < grid.count() && row < 0; ++i)
        if (grid.item(i)->text() == QStringLiteral("Ink"))
            row = i;
    ASSERT_GE(row, 0);
    person.ClickOnPage(person.OnSpread(typed->GetBounds().CenterPoint()));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetChild(0), typed);
    // Counted after the text is selected, so only what the click on the style adds is measured.
    const int steps = project.GetCmdStack()->UndoSize();
    // visualItemRect is in viewport coordinates, so the item has to be scrolled into view before
    // its centre can be clicked.
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(GlyphColours(text), std::vector<COLORREF>(5, chosen)) << "every letter takes the style's fill";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(GlyphColours(text), before);
    EXPECT_EQ(text.GetText(), QStringLiteral("Inked"));
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(GlyphColours(text), std::vector<COLORREF>(5, chosen));

    // Saved and opened again: the text keeps its colour, the project its style with the text fill.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ink.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(file));
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(file));
        int inked = 0;
        // An object without text is skipped, and a text with no glyphs gives an empty vector that
        // cannot equal the five chosen colours, so only the typed text adds to the count.
        for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(reopened))
            if (const CTextAtt* kept = object->GetTextAttsConst())
                inked += GlyphColours(*kept) == std::vector<COLORREF>(5, chosen) ? 1 : 0;
        EXPECT_EQ(inked, 1);
        ASSERT_EQ(ProjectGraphicStyles::Count(reopened), 1);
        QString name;
        const std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(reopened, 0, &name);
        ASSERT_TRUE(style);
        EXPECT_EQ(name, QStringLiteral("Ink"));
        EXPECT_TRUE(IsInPropertyMask(CGraphicStyleTextComponent::kFill, style->GetMask()));
        const OrvexGDI::CColour* colour = style->Find<CGraphicStyleTextComponent>(3)->GetTextFill().GetLastColour();
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->GetRGB(), chosen);
    }

    // The answers must be set up before ExitInstance, so that a question asked while closing gets
    // No instead of waiting for a person.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
