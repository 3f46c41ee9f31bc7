// The main frame's answers to the bars: which control a command gets and which bar a popup control opens.
#include "app/CommandBarRows.h"
#include "app/MainFrame.h"
#include "app/ToolbarManager.h"
#include "controls/XtpBrushPreviewControl.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "platform/kernel/Verify.h"
#include "document/Preferences.h"
#include "platform/common/OCResString.h"
#include "platform/ui/Menu.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageManager.h"
#include "platform/ui/XTPLineStylesComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "tools/BaseMt.h"
#include "view/ui/VantilView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QToolBar>

#include <cstring>

namespace {

constexpr int kFrameUndoCommand = 57643;
constexpr int kFrameRedoCommand = 57644;
constexpr int kFrameStepListWidth = 140;
constexpr int kFrameStepListMaxLines = 12;
constexpr UINT kFrameNoSubMenu = 0xFFFFFFFF;

// The current mouse tool of the active view.
CBaseMt* frameActiveTool()
{
    CVantilView* view = GetActiveVantilView();
    return view ? AsBaseMt(view->GetMouseTool()) : nullptr;
}

bool isUndoOrRedo(int id)
{
    return id == kFrameUndoCommand || id == kFrameRedoCommand;
}

bool isPlainPopupRow(const ControlRow* row)
{
    return row && row->className && std::strcmp(row->className, "CXTPControlPopup") == 0;
}

// The undo or redo popup: a list of the steps and, below it, the line that says how many are picked.
std::unique_ptr<CXTPPopupBar> stepListBar(CXTPCommandBars& bars, int id)
{
    auto bar = std::make_unique<CXTPPopupBar>();
    bars.AdoptPopupBar(*bar);
    bar->EnableCustomization(false);
    auto list = std::make_unique<CXTPControlListBox>();
    list->SetID(id);
    list->SetWidth(kFrameStepListWidth);
    list->SetLinesRange(1, kFrameStepListMaxLines);
    bar->GetControls()->Add(std::move(list));
    auto label = std::make_unique<CXTPControlStatic>();
    label->SetID(id);
    bar->GetControls()->Add(std::move(label));
    return bar;
}

// The entries of a sub-menu of a menu resource; separators begin groups, nested menus are left out.
// The commands of a sub-menu of a menu resource, 0 where a group begins.
std::vector<int> menuEntries(UINT menuResource, int subMenu)
{
    std::vector<int> entries;
    CMenu menu;
    if (!menu.LoadMenu(menuResource))
        return entries;
    const CMenu* popup = menu.GetSubMenu(subMenu);
    for (int i = 0; popup && i < popup->GetMenuItemCount(); ++i) {
        const UINT id = popup->GetMenuItemID(i);
        if (id != kFrameNoSubMenu)
            entries.push_back(int(id));
    }
    return entries;
}

void fillFromMenu(CXTPPopupBar& bar, UINT menuResource, int subMenu)
{
    bool beginGroup = false;
    for (const int id : menuEntries(menuResource, subMenu)) {
        if (id == 0) {
            beginGroup = true;
            continue;
        }
        bar.GetControls()->Add(xtpControlButton, id)->SetBeginGroup(beginGroup);
        beginGroup = false;
    }
}

constexpr int kFrameLineStartStyle = 1748;
constexpr int kFrameLineStyle = 184;
constexpr int kFrameLineEndStyle = 1747;

// The three line-style combos get their entries the first time they are made: the starts, the line kinds and
// the ends. Their rows make them combos; a control of another class there is a fault in the rows.
void frameFinishLineStyles(CXTPControl* control)
{
    if (!control)
        return;
    const int id = control->GetID();
    if (id != kFrameLineStartStyle && id != kFrameLineStyle && id != kFrameLineEndStyle)
        return;
    auto* combo = dynamic_cast<CXTPLineStylesComboBox*>(control);
    if (!OC_VERIFY(combo))
        return;
    CLineStylesControl& list = combo->GetLineStylesControl();
    if (!list.IsEmpty())
        return;
    if (id == kFrameLineStyle) {
        list.SetMask(CLineStylesControl::kMaskStyles);
        list.AddStyles();
        return;
    }
    list.SetMask(id == kFrameLineStartStyle ? CLineStylesControl::kMaskStarts : CLineStylesControl::kMaskEnds);
    list.AddLineEnds();
}

constexpr int kFrameFormatPainter = 33148;
constexpr UINT kFrameFormatPainterDoubleClick = 33699;

// Sends a command to the frame when the button it watches is double-clicked; it lives as long as the button.
class FrameDoubleClickCommand : public QObject {
public:
    FrameDoubleClickCommand(QWidget& button, CWnd& frame, UINT command)
        : QObject(&button), m_frame(frame), m_command(command)
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(m_command), 0), 0);
        return true;
    }

private:
    CWnd& m_frame;
    UINT m_command;
};

// Fields whose row gives this unit kind measure lengths and follow the drawing scale.
constexpr int kFrameScaledUnitKind = OCUnit::kInternal;

OCUnit::UnitId frameWorldUnit(const CDrawingScale& scale)
{
    const CDrawingScale::Unit world = scale.GetWorldUnit();
    return OCUnit::UnitId{world.first, world.second};
}

// A length field in the program's own unit takes the active drawing's world unit as it is made.
void frameScaleNewUnitEdit(CXTPControl* control, const CVantilDoc* document)
{
    auto* edit = dynamic_cast<CXTPUnitEdit*>(control);
    if (!edit || !(edit->GetOutputUnit() == OCUnit::UnitId{kFrameScaledUnitKind, 1.0}))
        return;
    const CDrawingScale* scale = document ? document->GetDrawingScale() : nullptr;
    if (!OC_VERIFY(scale))
        return;
    edit->SetScale(frameWorldUnit(*scale));
}

} // namespace

void CMainFrame::ApplyDrawingScaleToUnitEdits(const CDrawingScale& scale)
{
    CXTPToolBar* bar = m_commandBars ? m_commandBars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    if (!OC_VERIFY(bar) || !m_toolbarManager)
        return;
    CXTPControls* controls = bar->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CXTPControl* control = controls->GetAt(i);
        const ControlRow* row = m_toolbarManager->FindControlRow(control->GetID());
        if (!row || !row->className || std::strcmp(row->className, "CXTPUnitEdit") != 0
            || row->params[4] != kFrameScaledUnitKind)
            continue;
        auto* edit = dynamic_cast<CXTPUnitEdit*>(control);
        if (!OC_VERIFY(edit))
            continue;
        edit->SetScale(frameWorldUnit(scale));
    }
}

void CMainFrame::watchFormatPainterDoubleClick()
{
    // The visible Format Painter button on a tool bar (not inside a popup) keeps painting on a double click.
    for (int i = 0; m_commandBars && i < m_commandBars->GetCount(); ++i) {
        CXTPToolBar* bar = m_commandBars->GetAt(i);
        CXTPControl* control = bar->GetControls()->FindControl(kFrameFormatPainter, xtpControlButton);
        QWidget* button = control && control->IsVisible() && bar->GetToolBar()
                              ? bar->GetToolBar()->widgetForAction(control->GetAction())
                              : nullptr;
        if (button) {
            new FrameDoubleClickCommand(*button, *this, kFrameFormatPainterDoubleClick);
            return;
        }
    }
}

CXTPControl* CMainFrame::FindToolbarControl(int id) const
{
    return m_commandBars ? m_commandBars->FindControl(xtpControlError, id) : nullptr;
}

CXTPToolBar* CMainFrame::GetContextToolBar() const
{
    return m_commandBars ? m_commandBars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
}

bool CMainFrame::UsesLargeToolbarIcons(std::optional<int> choice)
{
    const int size = choice ? *choice : CPreferences::Instance()->GetIconSize();
    if (size == 1)
        return false;
    if (size == 2)
        return true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && (screen->logicalDotsPerInchX() >= 120.0 || screen->logicalDotsPerInchY() >= 120.0);
}

void CMainFrame::ApplyToolbarIconSize(std::optional<int> choice)
{
    if (!m_commandBars)
        return;
    const bool large = UsesLargeToolbarIcons(choice);
    for (int i = 0; i < m_commandBars->GetCount(); ++i) {
        CXTPToolBar* bar = m_commandBars->GetAt(i);
        QToolBar* toolBar = bar ? bar->GetToolBar() : nullptr;
        if (!toolBar)
            continue;
        if (bar->GetBarID() != CommandBarRows::kContextBarId) {
            toolBar->setIconSize(large ? QSize(24, 24) : QSize(18, 18));
            continue;
        }
        const int button = large ? 27 : 22;
        toolBar->setIconSize(large ? QSize(18, 18) : QSize(16, 16));
        toolBar->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; min-height: %1px; }").arg(button));
    }
    Invalidate(TRUE);
    UpdateWindow();
}

LRESULT CMainFrame::OnBarAdded(WPARAM, LPARAM)
{
    ApplyToolbarIconSize();
    return 0;
}

LRESULT CMainFrame::OnBarReset(WPARAM, LPARAM lParam)
{
    // A tool bar reset by the user has its controls back; the menu bar (any other) needs more.
    for (int i = 0; m_commandBars && i < m_commandBars->GetCount(); ++i) {
        if (reinterpret_cast<LPARAM>(m_commandBars->GetAt(i)) == lParam) {
            ApplyToolbarIconSize();
            return 0;
        }
    }
    ShowMenuItemsForDocumentKind(GetActiveDocumentKind());
    AddDeveloperMenus();
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM lParam)
{
    auto* record = reinterpret_cast<XTPCreateControlRecord*>(lParam);
    if (!record || !m_toolbarManager)
        return 0;
    if (isUndoOrRedo(record->id)) {
        // In a menu the bars make their own plain command; on a tool bar a split button opens the step list.
        const ControlRow* row = m_toolbarManager->FindControlRow(record->id);
        if (record->onToolBar && isPlainPopupRow(row))
            record->control = CommandBarRows::CreateControl(*row, true);
        return 1;
    }
    const ControlRow* row = m_toolbarManager->FindRow(record->id, !record->onToolBar);
    if (!row) {
        CBaseMt* tool = frameActiveTool();
        return tool && tool->CreateContextBarControl(record) ? 1 : 0;
    }
    record->control = CommandBarRows::CreateControl(*row, record->onToolBar);
    return 1;
}

LRESULT CMainFrame::OnCreatePopupBar(WPARAM, LPARAM lParam)
{
    auto* record = reinterpret_cast<XTPCreatePopupBarRecord*>(lParam);
    if (!record || !record->popup || !record->commandBars || !m_toolbarManager)
        return 0;
    if (isUndoOrRedo(record->id)) {
        record->bar = stepListBar(*record->commandBars, record->id);
        return 1;
    }
    const ControlRow* row = m_toolbarManager->FindControlRow(record->id);
    if (!isPlainPopupRow(row))
        return 0;
    if (const PopupDef* def = m_toolbarManager->FindPopupDef(UINT(row->params[0]))) {
        const int columns = row->params[1];
        std::unique_ptr<CXTPPopupBar> bar;
        if (columns != 0)
            bar = std::make_unique<CXTPPopupToolBar>(columns);
        else
            bar = std::make_unique<CXTPPopupBar>();
        record->commandBars->AdoptPopupBar(*bar);
        for (int i = 0; i < def->count; ++i)
            bar->GetControls()->Add(xtpControlButton, int(def->commands[i]));
        const int width = columns != 0 ? (UsesLargeToolbarIcons() ? 30 : 22) * columns + 6 : 0;
        bar->SetTearOffPopup(LoadResString(def->id), def->id, width);
        record->bar = std::move(bar);
        return 1;
    }
    if (row->params[3] == 0)
        return 0;
    auto bar = std::make_unique<CXTPPopupBar>();
    record->commandBars->AdoptPopupBar(*bar);
    fillFromMenu(*bar, UINT(row->params[3]), row->params[4]);
    record->bar = std::move(bar);
    return 1;
}

std::optional<std::vector<int>> CMainFrame::popupEntries(int id) const
{
    const ControlRow* row = m_toolbarManager && !isUndoOrRedo(id) ? m_toolbarManager->FindControlRow(id) : nullptr;
    if (!isPlainPopupRow(row))
        return std::nullopt;
    if (const PopupDef* def = m_toolbarManager->FindPopupDef(UINT(row->params[0])))
        return std::vector<int>(def->commands, def->commands + def->count);
    if (row->params[3] == 0)
        return std::nullopt;
    return menuEntries(UINT(row->params[3]), row->params[4]);
}

LRESULT CMainFrame::OnControlCreated(WPARAM, LPARAM lParam)
{
    auto* record = reinterpret_cast<XTPCreateControlRecord*>(lParam);
    if (!record)
        return 0;
    frameFinishLineStyles(record->created);
    // An entry of a popup (a menu the user put on a bar) that no row names is named by its command; a picture
    // button on a bar says it in its tooltip, so that pointing at it tells what it does.
    if (record->created && record->created->GetCaption().isEmpty()) {
        const QString caption = CommandBarRows::CommandCaption(record->id);
        if (record->onToolBar)
            record->created->SetTooltip(caption);
        else
            record->created->SetCaption(caption);
    }
    // The project of the active project window.
    CFrameWnd* active = GetActiveFrame();
    const auto* project = active ? dynamic_cast<const CVantilDoc*>(active->GetActiveDocument()) : nullptr;
    if (auto* preview = dynamic_cast<XtpBrushPreviewControl*>(record->created))
        preview->SetDocument(project);
    frameScaleNewUnitEdit(record->created, project);
    adoptFirstEntry(dynamic_cast<CXTPControlPopup*>(record->created));
    if (CBaseMt* tool = frameActiveTool())
        tool->InitContextBarControl(record->created);
    return 0;
}

LRESULT CMainFrame::OnPopupSliderOpened(WPARAM, LPARAM lParam)
{
    // The view's command targets set the slider up first, then its tool.
    if (CVantilView* view = GetActiveVantilView())
        view->RelayPopupInit(reinterpret_cast<void*>(lParam));
    return 0;
}

LRESULT CMainFrame::OnToolBarNotice(WPARAM, LPARAM lParam)
{
    if (CBaseMt* tool = frameActiveTool())
        tool->OnCommandBarNotify(lParam);
    return 0;
}

void CMainFrame::adoptFirstEntry(CXTPControlPopup* popup) const
{
    if (!popup || !(popup->GetFlags() & xtpFlagAdoptLastPicked) || !popup->GetCommandBar())
        return;
    CXTPControls* entries = popup->GetCommandBar()->GetControls();
    if (entries->GetCount() == 0)
        return;
    const CXTPImageManager* images = m_commandBars ? m_commandBars->GetImageManager() : nullptr;
    const int executeId = popup->GetExecuteID() > 0 ? popup->GetExecuteID() : popup->GetID();
    if (images && images->GetIconSet(UINT(executeId)))
        return;
    const int first = entries->GetAt(0)->GetID();
    popup->SetExecuteID(first);
    popup->SetIconID(first);
}
