// The graphic style editor's line style, lights and text rows in the real main window: Format > Create Graphic
// Style..., the Line Style row's button opens the line style editor, whose Dash button makes the line dashed; the
// Text heading's Bold row goes to Yes; the Lights row opens the lights dialog, whose add button adds a light; OK
// saves the style, a click on it in the Styles
// tab gives another shape the dashed line in one step, and the project saved and opened again keeps it.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "controls/FillFlyout.h"
#include "controls/XtpProfilePopup.h"
#include "dialogs/GraphicStyleDlg.h"
#include "document/ImageManager.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/GraphicStylePane.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIFlyout.h"
#include "platform/ui/PropertyGrid.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStyleTextComponent.h"
#include "styles/ProjectGraphicStyles.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/ProfileWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int kBoldId = 21;

void WaitForPane(GraphicStylePane& pane)
{
    while (pane.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    mainjob::Gestures::Settle();
}

// Clicks the button a grid row shows once it is the current row; false when the row has none.
bool ClickRowButton(OrvexUiGdi::CPropertyGrid& grid, int id)
{
    OrvexUiGdi::CPropertyCell* cell = grid.FindCell(id);
    if (!cell)
        return false;
    grid.SetCurSel(cell);
    mainjob::Gestures::Settle();
    QWidget* button = grid.currentItem() ? grid.itemWidget(grid.currentItem(), 1) : nullptr;
    if (!button)
        return false;
    mainjob::ClickWidget(button);
    mainjob::Gestures::Settle();
    return true;
}

bool ClickControl(QDialog& dialog, int id)
{
    QWidget* control = FindDlgItem(&dialog, id);
    if (!control || !control->isVisible())
        return false;
    mainjob::ClickWidget(control);
    return true;
}

// Clicks the place-th button of a row's value (0 its swatch, 1 its "None"); false when it has none there.
bool ClickRowToolButton(OrvexUiGdi::CPropertyGrid& grid, int id, int place)
{
    OrvexUiGdi::CPropertyCell* cell = grid.FindCell(id);
    if (!cell)
        return false;
    grid.SetCurSel(cell);
    mainjob::Gestures::Settle();
    QWidget* value = grid.currentItem() ? grid.itemWidget(grid.currentItem(), 1) : nullptr;
    const QList<QToolButton*> buttons =
        value ? value->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly) : QList<QToolButton*>();
    if (place >= buttons.size() || !buttons[place]->isVisible())
        return false;
    mainjob::ClickWidget(buttons[place]);
    mainjob::Gestures::Settle();
    return true;
}

bool IsDashed(const CBaseDo& object)
{
    return dynamic_cast<const OrvexGDI::CLineStyleDashed*>(object.GetLineStyle()) != nullptr;
}

} // namespace

TEST(MainJob, TheStyleEditorsLineStyleAndLightsRowsOpenTheirEditors)
{
    const QString category = QStringLiteral("Tests Lines");
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    QDir(user + category).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(user + category + QStringLiteral("/Mine")));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    const CPtr<CBaseDo> first = project.GetSelection()->GetChild(0);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.6, 0.6), person.OnPage(0.8, 0.8)));
    const CPtr<CBaseDo> second = project.GetSelection()->GetChild(0);
    ASSERT_FALSE(IsDashed(*second));

    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    pane->FillCategoryList();
    ASSERT_TRUE(pane->SelectCategory(category));
    pane->RefreshGrid();
    WaitForPane(*pane);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    int answered = 0;
    bool lineRowTicked = false;
    bool lineEditorShowedDash = false;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              if (!grid || !ClickRowButton(*grid, CGraphicStyleLineComponent::kLine))
                  return false;
              lineRowTicked = grid->FindCell(CGraphicStyleLineComponent::kLine)->IsChecked();
              // The Text heading's Bold row, from No to Yes with the arrow key.
              if (OrvexUiGdi::CPropertyCell* bold = grid->FindCell(kBoldId)) {
                  grid->SetCurSel(bold);
                  mainjob::Gestures::Settle();
                  if (QWidget* box = grid->currentItem() ? grid->itemWidget(grid->currentItem(), 1) : nullptr) {
                      box->setFocus(Qt::TabFocusReason);
                      mainjob::PressKey(box, Qt::Key_Down);
                  }
              }
              return ClickRowButton(*grid, CGraphicStyleEffectComponent::kPointLightsId) &&
                     mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Dashes")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"},
         {[&](QDialog& lineEditor) {
              // Only the dash and double-line choices stand beside the kind buttons here.
              if (!ClickControl(lineEditor, 4844))   // Dash
                  return false;
              mainjob::Gestures::Settle();
              lineEditorShowedDash = FindDlgItem(&lineEditor, 1145) && FindDlgItem(&lineEditor, 1145)->isVisible();
              return mainjob::Gestures::ClickButtonNamed(lineEditor, "ok");
          },
          "lineChoices"},
         {[&](QDialog& lights) {
              return ClickControl(lights, 4949) && mainjob::Gestures::ClickButtonNamed(lights, "ok");   // Add
          },
          "lights"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 3);
    EXPECT_TRUE(lineRowTicked) << "the row takes the new line and is ticked";
    EXPECT_TRUE(lineEditorShowedDash) << "the dash editor shows for a dashed line";

    const QString path = user + category + QStringLiteral("/Mine/Dashes.gstyle");
    ASSERT_TRUE(QFileInfo::exists(path));
    CGraphicStyle saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_TRUE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(
        &saved.Find<CGraphicStyleLineComponent>(2)->GetLineStyle()));
    EXPECT_TRUE(IsInPropertyMask(CGraphicStyleLineComponent::kLine, saved.GetMask()));
    // The shape's relief light, taken when the style was made, and the one the dialog added.
    EXPECT_EQ(saved.Find<CGraphicStyleEffectComponent>(14)->GetPointLights().size(), 2u);
    EXPECT_TRUE(saved.Find<CGraphicStyleTextComponent>(3)->IsBold()) << "the text attribute the file keeps";
    EXPECT_TRUE(IsInPropertyMask(kBoldId, saved.GetMask()));
    EXPECT_FALSE(IsDashed(*first)) << "making a style changes nothing in the project";

    // A click in the Styles tab dashes the other shape's line in one step.
    WaitForPane(*pane);
    QListWidget& grid = *pane->GetGrid();
    int row = -1;
    for (int i = 0; i < grid.count() && row < 0; ++i)
        if (grid.item(i)->text() == QStringLiteral("Dashes"))
            row = i;
    ASSERT_GE(row, 0);
    person.ClickOnPage(person.OnPage(0.7, 0.7));
    ASSERT_EQ(project.GetSelection()->GetChild(0), second);
    const int steps = project.GetCmdStack()->UndoSize();
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_TRUE(IsDashed(*second));

    // Saved and opened again, the shape keeps its dashed line.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dashes.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(file));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file));
    int dashed = 0;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(reopened))
        dashed += IsDashed(*object) ? 1 : 0;
    EXPECT_EQ(dashed, 1);

    QDir(user + category).removeRecursively();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The relief's pattern transparency row opens the preset transparencies, whose linear ramp the style keeps; the outline's
// Pattern row's "None" makes the style set no picture there; the 2D bump map's Pattern row takes a picture from the
// presets' flyout; the bump curve row takes a node added in its curve editor. Kept in the project, saved and opened
// again.
TEST(MainJob, TheStyleEditorsRampAndPictureRowsReachTheStyle)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);

    // The transparency flyout: the person clicks its first linear ramp; the picture flyout: the first picture of
    // the first category that holds one.
    const OUIFlyout::TrackHook previousHook = OUIFlyout::SetTrackHook([](OUIFlyout& flyout) {
        auto* fills = dynamic_cast<CFillFlyout*>(&flyout);
        OrvexUiGdi::CGridCategoryCtrl* grid = fills ? fills->GetGrid() : nullptr;
        if (!grid)
            return;
        OrvexUiGdi::CGridCategoryCell* first = nullptr;
        if (OrvexUiGdi::CGridCategoryInfo* linear = grid->FindCategory(QStringLiteral("Linear")))
            first = grid->GetAt(linear, 0);
        for (int i = 0; !first && i < grid->GetTopLevelCount(); ++i)
            if (auto* category = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(i));
                category && grid->GetNumOfItems(category) > 0)
                first = grid->GetAt(category, 0);
        if (first) {
            grid->EnsureVisible(first);
            mainjob::ClickWidget(grid, grid->GetRowRect(first).center());
        }
    });
    int answered = 0;
    bool rampTicked = false;
    bool pictureTicked = false;
    bool pictureChosen = false;
    bool tagPictured = false;
    bool curveTicked = false;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              if (!grid || !ClickRowToolButton(*grid, 147, 0))
                  return false;
              rampTicked = grid->FindCell(147)->IsChecked();
              if (!ClickRowToolButton(*grid, 78, 1))
                  return false;
              pictureTicked = grid->FindCell(78)->IsChecked();
              // The 2D bump map's Pattern row: the first picture of the presets' flyout.
              if (!ClickRowToolButton(*grid, 138, 0))
                  return false;
              pictureChosen = grid->FindCell(138)->IsChecked();
              // The bump curve row: a node added in its curve editor, then OK.
              if (!ClickRowToolButton(*grid, 116, 0))
                  return false;
              XtpProfilePopup* popup = nullptr;
              for (QWidget* top : QApplication::topLevelWidgets())
                  if (auto* shown = dynamic_cast<XtpProfilePopup*>(top); shown && shown->isVisible())
                      popup = shown;
              if (!popup)
                  return false;
              mainjob::ClickWidget(&popup->Editor(), popup->Editor().ToWindow(O2DDblPoint(0.5, 0.9)).toPoint());
              mainjob::ClickWidget(popup->Button(popup->ButtonCount() - 2));   // OK
              mainjob::Gestures::Settle();
              curveTicked = grid->FindCell(116)->IsChecked();
              tagPictured = !qobject_cast<QAbstractButton*>(FindDlgItem(&editor, CGraphicStyleDlg::kTagAdd))->icon().isNull();
              auto* main = qobject_cast<QComboBox*>(FindDlgItem(&editor, CGraphicStyleDlg::kMainCategory));
              if (!main)
                  return false;
              // The project's own category, the first entry.
              main->setFocus(Qt::TabFocusReason);
              mainjob::PressKey(main, Qt::Key_Home);
              mainjob::Gestures::Settle();
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Ramps")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    OUIFlyout::SetTrackHook(previousHook);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(rampTicked);
    EXPECT_TRUE(pictureTicked);
    EXPECT_TRUE(pictureChosen);
    EXPECT_TRUE(curveTicked);
    EXPECT_TRUE(tagPictured) << "the tag buttons show the skin's pictures";
    for (const char* picture : {"Buttons/Graphic Styles/Checkbox Checked.png", "Buttons/Graphic Styles/Checkbox Unchecked.png"})
        EXPECT_FALSE(ImageManager::Instance()->GetImage(QString::fromLatin1(picture)).isNull()) << picture;

    // The project's style of that name, or null.
    const auto held = [](const CVantilDoc& doc) {
        std::unique_ptr<CGraphicStyle> found;
        for (int i = 0; i < ProjectGraphicStyles::Count(doc) && !found; ++i) {
            QString name;
            std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(doc, i, &name);
            if (name == QStringLiteral("Ramps"))
                found = std::move(style);
        }
        return found;
    };
    const std::unique_ptr<CGraphicStyle> style = held(project);
    ASSERT_NE(style, nullptr) << "kept in the project";
    const auto check = [](const CGraphicStyle& kept) {
        EXPECT_TRUE(IsInPropertyMask(147, kept.GetMask()));
        EXPECT_TRUE(IsInPropertyMask(78, kept.GetMask()));
        const std::unique_ptr<OrvexGDI::CFill> ramp = kept.Find<CGraphicStyleEffectComponent>(14)->GetKeptFill(147);
        EXPECT_TRUE(dynamic_cast<const OrvexGDI::CFillLinear*>(ramp.get()));
        EXPECT_FALSE(kept.Find<CGraphicStyleEffectComponent>(9)->GetKeptBitmap(78));
        EXPECT_TRUE(IsInPropertyMask(138, kept.GetMask()));
        const CPtr<OrvexGDI::CLtBitmap> bump = kept.Find<CGraphicStyleEffectComponent>(14)->GetKeptBitmap(138);
        EXPECT_TRUE(bump && bump->GetWidth() > 0) << "the gallery's picture";
        EXPECT_TRUE(IsInPropertyMask(116, kept.GetMask()));
        EXPECT_GT(kept.Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve().GetPointCount(), 2) << "the added node";
    };
    check(*style);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ramps.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(file));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(file));
    const std::unique_ptr<CGraphicStyle> again = held(reopened);
    ASSERT_NE(again, nullptr);
    check(*again);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
