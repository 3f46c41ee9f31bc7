// Nothing a person can click in the main window is a dead end: every command of the menu bar, the tool bars
// (the tools' context bar among them), the project view's context menus, the status bar's canvas rotation menu,
// the panes' buttons and the tab groups' menus either has a handler on its route or is greyed, with nothing
// selected, with a drawn shape selected and with a picture selected.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "app/VNTemplate.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "dialogs/AddToTransGalDial.h"
#include "dialogs/DrawPerspectivePropertiesDlg.h"
#include "dialogs/ImagePropertiesDlg.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/WrapSettingsDialog.h"
#include "objects/ClipFrameDo.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/AlbumPane.h"
#include "panes/ArrangePane.h"
#include "panes/AssetPane.h"
#include "panes/DockPaneButton.h"
#include "panes/LayersPane.h"
#include "panes/VNDockPane.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PageDlg.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdTarget.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace {

// The menu resource of the project view's context menus.
constexpr UINT kViewContextMenus = 12312;
// The status bar's canvas rotation menu, which sends its commands through the main window.
const char* const kCanvasRotationMenu = "PopupMenu_CanvasRotation";

// Where a person meets a command, for the failure message.
using Places = std::map<UINT, QString>;

void CollectMenu(QMenu& menu, CCmdTarget& route, const QString& path, Places& enabled)
{
    CMenu::UpdateCommands(menu, route);
    for (QAction* action : menu.actions()) {
        const QString name = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
        if (QMenu* sub = action->menu()) {
            CollectMenu(*sub, route, name, enabled);
            continue;
        }
        const UINT id = CMenu::CommandIdOf(action);
        if (id != 0 && action->isVisible() && action->isEnabled())
            enabled.emplace(id, name);
    }
}

// The buttons of a bar and of the popups on it; a popup that only opens its list is no command of its own.
void CollectBar(CXTPCommandBar& bar, const QString& path, Places& enabled)
{
    CXTPControls* controls = bar.GetControls();
    for (int i = 0; controls && i < controls->GetCount(); ++i) {
        CXTPControl* control = controls->GetAt(i);
        if (!control || !control->IsVisible())
            continue;
        const QString name = path + QStringLiteral(" > ") + control->GetCaption().remove(QLatin1Char('&'));
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(control); popup && popup->GetCommandBar())
            CollectBar(*popup->GetCommandBar(), name, enabled);
        switch (control->GetType()) {
        case xtpControlButton:
        case xtpControlCheckBox:
        case xtpControlSplitButtonPopup:
            break;
        default:
            continue;
        }
        if (control->GetID() > 0 && control->GetEnabled())
            enabled.emplace(UINT(control->GetID()), name);
    }
}

// Every command a person could click now, by where it stands.
Places ReachableCommands(CMainFrame& frame)
{
    mainjob::Gestures::Settle();
    Places enabled;
    auto* window = qobject_cast<QMainWindow*>(frame.GetWidget());
    for (QAction* title : window->menuBar()->actions()) {
        if (QMenu* menu = title->menu())
            CollectMenu(*menu, frame, title->text().remove(QLatin1Char('&')), enabled);
    }
    CXTPCommandBars* bars = frame.GetCommandBars();
    for (int i = 0; bars && i < bars->GetCount(); ++i) {
        CXTPToolBar* bar = bars->GetAt(i);
        if (bar && bar->IsVisible())
            CollectBar(*bar, bar->GetTitle(), enabled);
    }
    CMenu contextMenus;
    if (contextMenus.LoadMenu(kViewContextMenus)) {
        for (int i = 0; i < contextMenus.GetMenuItemCount(); ++i) {
            CMenu* sub = contextMenus.GetSubMenu(i);
            if (sub && sub->GetQMenu())
                CollectMenu(*sub->GetQMenu(), frame, contextMenus.GetMenuString(UINT(i), MF_BYPOSITION), enabled);
        }
    }
    if (CMenu* rotation = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QString::fromLatin1(kCanvasRotationMenu));
        rotation && rotation->GetQMenu())
        CollectMenu(*rotation->GetQMenu(), frame, QString::fromLatin1(kCanvasRotationMenu), enabled);
    return enabled;
}

// The commands offered that no handler on the main window's route takes.
std::vector<QString> DeadEnds(CMainFrame& frame)
{
    std::vector<QString> dead;
    for (const auto& [id, place] : ReachableCommands(frame)) {
        AFX_CMDHANDLERINFO info;
        if (!frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info))
            dead.push_back(QString::number(id) + QStringLiteral(" ") + place);
    }
    return dead;
}

// The window a pane button sends its command to: the nearest window above it.
CWnd* ButtonTarget(const QWidget& button)
{
    for (QWidget* up = button.parentWidget(); up; up = up->parentWidget()) {
        if (CWnd* window = CWnd::FromWidget(up))
            return window;
    }
    return nullptr;
}

// The panes' enabled buttons whose command no handler on their window's route takes. Each pane is made and
// brought up to date first, as showing it would.
std::vector<QString> DeadPaneButtons(ApplicationDockFarm& farm)
{
    std::vector<QString> dead;
    for (VNDockPane* listed : farm.CollectPanes()) {
        VNDockPane* pane = farm.FindMadePane(listed->GetPaneId());
        if (!pane || !pane->GetWidget())
            continue;
        pane->OnUpdateCmdUI();
        for (QAbstractButton* child : pane->GetWidget()->findChildren<QAbstractButton*>()) {
            auto* button = dynamic_cast<FlexiDlgButton*>(child);
            if (!button)
                continue;
            const int id = GetDlgCtrlID(button);
            if (id <= 0 || !button->isEnabled() || !button->isVisibleTo(pane->GetWidget()))
                continue;
            AFX_CMDHANDLERINFO info;
            CWnd* target = ButtonTarget(*button);
            if (!target || !target->OnCmdMsg(UINT(id), CN_COMMAND, nullptr, &info))
                dead.push_back(QString::number(id) + QStringLiteral(" in ") + pane->GetTitle());
        }
    }
    return dead;
}

// The enabled entries of each tab group's menu, opened with each of its tabs in front, that nothing acts on. The
// menu goes to the main window; the entries the tab in front adds are passed to that tab, so the tab itself must
// take them.
std::vector<QString> DeadShedMenuEntries(CMainFrame& frame)
{
    std::vector<QString> dead;
    ApplicationDockFarm& farm = *frame.GetDockFarm();
    for (VNDockPane* listed : farm.CollectPanes()) {
        VNDockPane* pane = farm.FindMadePane(listed->GetPaneId());
        OUI::Dock::Shed* shed = pane ? pane->GetShed() : nullptr;
        if (!shed || !pane->GetWidget())
            continue;
        // A hidden tab is shown for its menu, as Studio Tabs would, and hidden again after.
        const bool hidden = !pane->IsVisible();
        if (hidden)
            pane->SetVisible(true, false);
        shed->BringPaneToFront(pane);
        farm.SetActiveShed(shed);
        pane->OnUpdateCmdUI();
        CMenu* menu = farm.GetShedMenu(shed);
        Places enabled;
        if (menu && menu->GetQMenu())
            CollectMenu(*menu->GetQMenu(), frame, pane->GetTitle(), enabled);
        CMenu* own = pane->GetPaneMenu();
        for (const auto& [id, place] : enabled) {
            const bool ownEntry = own && own->GetQMenu() && CMenu::FindCommand(*own->GetQMenu(), id);
            AFX_CMDHANDLERINFO info;
            const bool routed = frame.OnCmdMsg(id, CN_COMMAND, nullptr, &info);
            // The studio's target passes a pane's own entries on to the pane without a handler of its own: such
            // an entry acts when the pane has one, or when a target on the frame's route has its own entry.
            AFX_CMDHANDLERINFO paneInfo;
            const bool acts = ownEntry ? pane->OnCmdMsg(id, CN_COMMAND, nullptr, &paneInfo) || info.pEntry != nullptr
                                       : routed;
            if (!acts)
                dead.push_back(QString::number(id) + QStringLiteral(" ") + place);
        }
        if (hidden)
            pane->SetVisible(false, false);
    }
    return dead;
}

CPtr<CNewBitmapDo> MakePicture()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    picture->FitToRect(CRect(72000, 72000, 144000, 144000));
    return picture;
}

// A rectangle drawn with the rectangle tool, which leaves it selected.
void DrawRectangle(mainjob::Gestures& person)
{
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));
}

} // namespace

TEST(ReachableCommands, EveryCommandAPersonCanClickActsOrIsGreyed)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    const Places offered = ReachableCommands(frame);
    for (const UINT id : {57600u, 57601u, 32974u})
        EXPECT_EQ(offered.count(id), 1u) << id << " is offered from the menus and the bars";
    EXPECT_EQ(DeadEnds(frame), std::vector<QString>{}) << "nothing selected";
    EXPECT_EQ(DeadPaneButtons(*frame.GetDockFarm()), std::vector<QString>{}) << "nothing selected";

    DrawRectangle(person);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(DeadEnds(frame), std::vector<QString>{}) << "a rectangle selected under the rectangle tool";
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    EXPECT_EQ(DeadEnds(frame), std::vector<QString>{}) << "a rectangle selected";
    EXPECT_EQ(DeadPaneButtons(*frame.GetDockFarm()), std::vector<QString>{}) << "a rectangle selected";

    const CPtr<CNewBitmapDo> picture = MakePicture();
    const CPtr<CBaseDo> object(picture.get());
    mainjob::EditDirectly(project, [&] { project.GetSpread(0)->GetCurrentLayer()->AddObject(object); });
    project.BroadcastHint(Broadcast::SelectionChanging, project.GetSelection());
    project.GetSelection()->SelectOnlyOnSpread(object, 0);
    project.BroadcastHint(Broadcast::SelectionChanged, project.GetSelection());
    EXPECT_EQ(DeadEnds(frame), std::vector<QString>{}) << "a picture selected";
    EXPECT_EQ(DeadPaneButtons(*frame.GetDockFarm()), std::vector<QString>{}) << "a picture selected";
    EXPECT_EQ(DeadShedMenuEntries(frame), std::vector<QString>{}) << "the tab groups' menus";

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A drawn rectangle becomes a plain curve from the Tools menu and from the Arrange tab's button, each one step.
TEST(ReachableCommands, ConvertToCurvesTurnsADrawnRectangleIntoACurveInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_FALSE(person.MenuItemEnabled({"Tools", "Convert to Curves"})) << "nothing selected";
    DrawRectangle(person);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    const CPtr<CBaseDo> shape = project.GetSelection()->GetObjects().front();
    ASSERT_EQ(dynamic_cast<CPolyCurveDo*>(shape.get()), nullptr) << "a quick shape, not yet a curve";
    const CRect bounds = shape->GetBounds();

    auto* arrange = frame.GetDockFarm()->GetPaneAs<ArrangePane>(MivoDockFarm::kArrangePane);
    ASSERT_NE(arrange, nullptr);
    for (const char* how : {"menu", "pane"}) {
        SCOPED_TRACE(how);
        const int steps = project.GetCmdStack()->UndoSize();
        if (how[0] == 'm') {
            ASSERT_TRUE(person.ChooseMenu({"Tools", "Convert to Curves"}));
        } else {
            if (OUI::Dock::Shed* shed = arrange->GetShed())
                shed->BringPaneToFront(arrange);
            mainjob::Gestures::Settle();
            QAbstractButton* button = arrange->GetButton(ArrangePane::kConvertToCurves);
            ASSERT_TRUE(button->isEnabled());
            button->click();
            mainjob::Gestures::Settle();
        }
        EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
        ASSERT_EQ(project.GetSelection()->GetCount(), 1);
        const CPtr<CBaseDo> curve = project.GetSelection()->GetObjects().front();
        EXPECT_NE(dynamic_cast<CPolyCurveDo*>(curve.get()), nullptr);
        EXPECT_EQ(curve->GetBounds(), bounds);
        EXPECT_EQ(shape->GetLayer(), nullptr) << "the shape left the page";
        person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(shape->GetLayer(), nullptr);
        project.BroadcastHint(Broadcast::SelectionChanging, project.GetSelection());
        project.GetSelection()->SelectOnlyOnSpread(shape, 0);
        project.BroadcastHint(Broadcast::SelectionChanged, project.GetSelection());
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The wrap settings of an object, which push frame text away from it, open from the Format menu with a shape
// selected; OK gives the shape the chosen wrap as one step that undo takes back.
TEST(ReachableCommands, WrapSettingsOpenFromTheFormatMenuForTheSelectedShape)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Wrap settings..."})) << "nothing selected";
    DrawRectangle(person);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    const CPtr<CBaseDo> shape = project.GetSelection()->GetObjects().front();
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Wrap settings..."}));

    const int steps = project.GetCmdStack()->UndoSize();
    const CRect before = shape->GetWrapOutlineRecord().GetBorders();
    bool answered = false;
    mainjob::Gestures::WhenDialogShows(
        [&answered](QDialog& dialog) {
            answered = mainjob::Gestures::ClickButtonNamed(dialog, "style2") &&
                       mainjob::Gestures::TypeInto(dialog, "field5313", QStringLiteral("9")) &&
                       mainjob::Gestures::ClickButtonNamed(dialog, "ok");
            if (!answered)
                dialog.reject();
        },
        "field5313");
    ASSERT_TRUE(person.ChooseMenu({"Format", "Wrap settings..."}));
    mainjob::Gestures::Settle();
    ASSERT_TRUE(answered) << "square style and a top distance chosen in the dialog";
    OCUnit::UnitId unit;
    project.GetDisplayUnit(unit.type, unit.factor);
    const WrapOutline& chosen = shape->GetWrapOutlineRecord();
    EXPECT_EQ(chosen.GetStyle(), 2);
    EXPECT_NEAR(chosen.GetBorders().top, OCUnit(9, unit).GetValue(OCUnit::kInternal), 1.0);
    EXPECT_EQ(chosen.GetBorders().left, before.left);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_NE(project.GetCmdStack()->GetUndo(), nullptr);
    EXPECT_EQ(project.GetCmdStack()->GetUndo()->GetDescription(-1), QStringLiteral("Text Wrap"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shape->GetWrapOutlineRecord().GetStyle(), 0);
    EXPECT_EQ(shape->GetWrapOutlineRecord().GetBorders().top, before.top);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A pane's Add button comes through its pane's route like every pane button, and opens the pack manager.
TEST(ReachableCommands, APanesAddButtonOpensThePackManager)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    auto* photos = frame.GetDockFarm()->GetPaneAs<AssetPane>(AlbumPane::kPaneId);
    ASSERT_NE(photos, nullptr);
    photos->OnUpdateCmdUI();
    DockPaneButton* add = photos->GetAddButton();
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    int opened = 0;
    mainjob::Gestures::WhenDialogShows([&opened](QDialog& dialog) {
        ++opened;
        dialog.reject();
    });
    add->click();
    mainjob::Gestures::Settle();
    EXPECT_EQ(opened, 1);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A tab group's Studio Options... opens the Options dialog at its Studio page.
TEST(ReachableCommands, ATabGroupsStudioOptionsOpensTheOptionsAtTheStudioPage)
{
    constexpr UINT kStudioOptions = 33680;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ApplicationDockFarm& farm = *frame.GetDockFarm();
    VNDockPane* layers = farm.FindMadePane(LayersPane::kPaneId);
    ASSERT_NE(layers, nullptr);
    OUI::Dock::Shed* shed = layers->GetShed();
    ASSERT_NE(shed, nullptr);
    if (!layers->IsVisible())
        layers->SetVisible(true, false);
    shed->BringPaneToFront(layers);
    farm.SetActiveShed(shed);
    CMenu* menu = farm.GetShedMenu(shed);
    ASSERT_TRUE(menu && menu->GetQMenu());
    CMenu::UpdateCommands(*menu->GetQMenu(), frame);
    const QAction* entry = CMenu::FindCommand(*menu->GetQMenu(), kStudioOptions);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());

    std::vector<UINT> shownPages;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&shownPages](CDialog& dialog) {
        auto* options = dynamic_cast<OptionsManager*>(&dialog);
        ASSERT_NE(options, nullptr);
        shownPages.push_back(options->GetActivePage() ? options->GetActivePage()->GetID() : 0);
        options->OnCancel();
    });
    // The menu sends its choice to the main window, as it does when a person picks the entry.
    frame.SendMessage(WM_COMMAND, WPARAM(kStudioOptions), 0);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(shownPages, std::vector<UINT>{OptionsManager::kStudioPage});

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A selected picture: Format > Picture Properties... shows its details, and Tools > Convert to Frame puts a frame
// holding it in its place, one step that Ctrl+Z takes back.
TEST(ReachableCommands, APicturesPropertiesAndConvertToFrameWorkFromTheMenus)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Picture Properties..."})) << "nothing selected";
    EXPECT_FALSE(person.MenuItemEnabled({"Tools", "Convert to Frame"})) << "nothing selected";

    const CPtr<CNewBitmapDo> picture = MakePicture();
    const CPtr<CBaseDo> object(picture.get());
    mainjob::EditDirectly(project, [&] { project.GetSpread(0)->GetCurrentLayer()->AddObject(object); });
    project.BroadcastHint(Broadcast::SelectionChanging, project.GetSelection());
    project.GetSelection()->SelectOnlyOnSpread(object, 0);
    project.BroadcastHint(Broadcast::SelectionChanged, project.GetSelection());

    int shown = 0;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&shown](CDialog& dialog) {
        if (dynamic_cast<CImagePropertiesDlg*>(&dialog))
            ++shown;
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(person.ChooseMenu({"Format", "Picture Properties..."}));
    CDialog::SetModalHook(previous);
    EXPECT_EQ(shown, 1);

    const int steps = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Convert to Frame"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const auto& objects = project.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_FALSE(objects.empty());
    const CPtr<CClipFrameDo> made = objects.back().Cast<CClipFrameDo>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetPicture(), nullptr);
    EXPECT_EQ(picture->GetLayer(), nullptr);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.GetSpread(0)->GetCurrentLayer()->GetObjects().back(), object);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Add Transparency to Studio is greyed without a transparency in the selection; on a shape with one it
// opens the dialog that names the new gallery entry.
TEST(ReachableCommands, AddTransparencyToStudioOpensItsDialogFromTheFormatMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Add Transparency to Studio"})) << "nothing selected";

    const CRect page = project.GetSpread(0)->GetPagesRect();
    const CPtr<CBaseDo> shape = mainjob::RectangleShape(
        CRect(page.left + page.Width() / 4, page.top + page.Height() / 4, page.left + page.Width() / 2,
              page.top + page.Height() / 2),
        RGB(40, 120, 200));
    auto* filled = dynamic_cast<CFilledDo*>(shape.get());
    ASSERT_NE(filled, nullptr);
    OrvexGDI::CTransparencyLinear fade;
    fade.SetDefaultControls(shape->GetBounds());
    filled->SetTransparency(&fade);
    mainjob::EditDirectly(project, [&] { project.AddObject(shape, 0); });
    project.BroadcastHint(Broadcast::SelectionChanging, project.GetSelection());
    project.GetSelection()->SelectOnlyOnSpread(shape, 0);
    project.BroadcastHint(Broadcast::SelectionChanged, project.GetSelection());
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Add Transparency to Studio"}));

    QString proposed;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&proposed](CDialog& dialog) {
        if (auto* naming = dynamic_cast<CAddToTransGalDial*>(&dialog))
            proposed = naming->GetName();
        dialog.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(person.ChooseMenu({"Format", "Add Transparency to Studio"}));
    CDialog::SetModalHook(previous);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("Linear "))) << proposed.toStdString();

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// View > Projection Properties... opens the projection properties dialog on the view's projection; Cancel changes
// nothing and records no step.
TEST(ReachableCommands, ProjectionPropertiesOpenFromTheViewMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.MenuItemEnabled({"View", "Projection Properties..."}));
    int shown = 0;
    QString angle;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        if (dynamic_cast<CDrawPerspectivePropertiesDlg*>(&dialog)) {
            ++shown;
            angle = dialog.GetDlgItemText(CDrawPerspectivePropertiesDlg::kAngleXId);
        }
        dialog.EndDialog(IDCANCEL);
    });
    const int steps = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"View", "Projection Properties..."}));
    CDialog::SetModalHook(previous);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(angle, QStringLiteral("30")) << "the isometric projection a new project starts with";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
