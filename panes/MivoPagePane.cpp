/*
 * Runs a pane with a row of command buttons above a strip of spread thumbnails. The buttons come
 * from one table, and the document's animation kind decides which of them show. Button presses
 * mostly become commands sent to the view, while strip notifications change the current spread or
 * move spreads by a document command. Changes come back as hints that rebuild, repaint or reselect
 * the strip and then refresh the button states. Layout and button refresh call each other when the
 * animation kind has changed, and a busy flag keeps the pane from answering hints raised by its
 * own spread move.
 */
#include "panes/MivoPagePane.h"

#include "assets/AssetLayout.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdMoveSpread.h"
#include "commands/CmdRunBackward.h"
#include "commands/RedrawViews.h"
#include "commandtargets/PageCt.h"
#include "dialogs/PageManager.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "panes/DockPaneButton.h"
#include "panes/MivoSpreadViewControl.h"
#include "panes/PaneSupport.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"
#include "render/PagesEditHint.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <iterator>

#include <QCursor>
#include <QPoint>
#include <QWidget>

namespace {

constexpr UINT kPagesTitle = 274;
constexpr int kStripLeft = 5;
constexpr int kStripTop = 27;
constexpr int kBandTop = 3;
constexpr int kBandHeight = 23;
// One button row plus the space to the next: row 0 sits at y 3, row 1 at y 28.
constexpr int kRowHeight = kBandHeight + 2;
constexpr int kButtonGap = 2;
constexpr int kSeparatorWidth = 6;
constexpr int kTextPadding = 30;
// The side folds take the document types 512 to 519: their spreads stay in their order.
constexpr int kFirstSideFoldType = 512;
constexpr int kLastSideFoldType = 519;
// The page commands of the view that the buttons stand for.
constexpr UINT kViewInsertPage = 8252;
constexpr UINT kViewDeletePage = 8253;
constexpr UINT kViewCopyPage = 8081;
constexpr UINT kViewMovePrevious = 8058;
constexpr UINT kViewMoveNext = 8090;

// The storyboard commands the Insert and Delete buttons run in key-frame animations, and the storyboard's own.
constexpr UINT kPaneInsertKeyframes = 2526;
constexpr UINT kPaneDeleteKeyframe = 2478;
constexpr UINT kSplitKeyframe = 2479;
constexpr UINT kBreakTimeline = 2519;
constexpr UINT kCompactTimeline = 2477;
constexpr UINT kScaleTimeline = 2482;

// The document kinds a button shows in, as the document's animation kind counts them. Key frames are
// inserted, deleted and moved by the storyboard's own commands: the page buttons that never apply to them
// stand aside there.
enum class ShownIn { Every, NotKeyframes, Keyframes, Frames };

// One entry of the button table. The button's command serves as its control id too, so a non-zero
// command may stand in the table only once if it is to be found again.
struct PaneButtonRow {
    UINT command;   // 0: a separator
    UINT text;      // with a tooltip: its last line is the text, its first the tooltip
    ShownIn shownIn;
    int style;
    bool withTooltip = false;
};

// The texts of the animation buttons.
constexpr UINT kSplitText = 63750;
constexpr UINT kBreakText = 63751;
constexpr UINT kCompactText = 63752;
constexpr UINT kScaleText = 63753;
constexpr UINT kExtendBackText = 63754;
constexpr UINT kExtendOnText = 63755;
constexpr UINT kPreviousFrameText = 63756;
constexpr UINT kNextFrameText = 63757;
constexpr UINT kOnionSkinText = 63758;

constexpr int kText = FlexiDlgButton::kText;
constexpr int kSeparator = FlexiDlgButton::kSeparator;

// The order here is the order on screen, and m_buttons holds one button for each row at the same
// index. Adding, removing or moving a row is therefore enough to change the bar, but m_buttons
// must never be filled in another way.
const PaneButtonRow kButtons[] = {
    {MivoPagePane::kInsertPageButton, 8252, ShownIn::Every, kText},
    {MivoPagePane::kDeletePageButton, 8253, ShownIn::Every, kText},
    {MivoPagePane::kCopyPageButton, 8081, ShownIn::NotKeyframes, kText},
    {0, 0, ShownIn::NotKeyframes, kSeparator},
    {MivoPagePane::kMovePreviousButton, 8058, ShownIn::NotKeyframes, kText},
    {MivoPagePane::kMoveNextButton, 8090, ShownIn::NotKeyframes, kText},
    {0, 0, ShownIn::NotKeyframes, kSeparator},
    {MivoPagePane::kAddAsLayoutButton, 2194, ShownIn::NotKeyframes, kText},
    {0, 0, ShownIn::Keyframes, kSeparator},
    {MivoPagePane::kSplitKeyframeButton, kSplitText, ShownIn::Keyframes, kText, true},
    {MivoPagePane::kBreakStoryboardButton, kBreakText, ShownIn::Keyframes, kText, true},
    {MivoPagePane::kCompactStoryboardButton, kCompactText, ShownIn::Keyframes, kText, true},
    {MivoPagePane::kScaleStoryboardButton, kScaleText, ShownIn::Keyframes, kText, true},
    {0, 0, ShownIn::Keyframes, kSeparator},
    {MivoPagePane::kExtendToPreviousButton, kExtendBackText, ShownIn::Keyframes, kText, true},
    {MivoPagePane::kExtendToNextButton, kExtendOnText, ShownIn::Keyframes, kText, true},
    {0, 0, ShownIn::Keyframes, kSeparator},
    {MivoPagePane::kAutoRunButton, MivoPagePane::kAutoRunButton, ShownIn::Keyframes, FlexiDlgButton::kTextSplit},
    {MivoPagePane::kPreviewButton, MivoPagePane::kPreviewButton, ShownIn::Keyframes, FlexiDlgButton::kTextSplit},
    {0, 0, ShownIn::Frames, kSeparator},
    {MivoPagePane::kPreviousFrameButton, kPreviousFrameText, ShownIn::Frames, kText, true},
    {MivoPagePane::kNextFrameButton, kNextFrameText, ShownIn::Frames, kText, true},
    {MivoPagePane::kOnionSkinButton, kOnionSkinText, ShownIn::Frames, kText, true},
};

bool shownFor(const PaneButtonRow& row, int animationKind)
{
    // Kind 1 is the key-frame animation and kind 2 the frame animation. A frame animation still
    // counts as NotKeyframes, so it shows the page buttons and its own frame buttons together.
    switch (row.shownIn) {
    case ShownIn::NotKeyframes: return animationKind != 1;
    case ShownIn::Keyframes: return animationKind == 1;
    case ShownIn::Frames: return animationKind == 2;
    default: return true;
    }
}

// Without a document the kind is 0, so an empty pane lays out the ordinary page buttons.
int animationKindOf(const CVantilDoc* document) { return document ? document->GetAnimationKind() : 0; }

bool isKeyframeDocument(const CVantilDoc* document)
{
    return document && document->IsKeyframeAnimation();
}

MivoPagePane::AddNewPageFlow& addNewPageFlow()
{
    // One flow shared by the panes of this class, set through SetAddNewPageFlow. It stays empty
    // until then, so callers test it before calling it.
    static MivoPagePane::AddNewPageFlow flow;
    return flow;
}

bool canAddPages(const CVantilDoc* document)
{
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    return model && model->CanAddPages();
}

} // namespace

BEGIN_MESSAGE_MAP(MivoPagePane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(MivoPagePane::kInsertPageButton, &MivoPagePane::OnInsertPage)
    ON_COMMAND(MivoPagePane::kDeletePageButton, &MivoPagePane::OnDeletePage)
    ON_COMMAND(MivoPagePane::kCopyPageButton, &MivoPagePane::OnCopyPage)
    ON_COMMAND(MivoPagePane::kMovePreviousButton, &MivoPagePane::OnMovePrevious)
    ON_COMMAND(MivoPagePane::kMoveNextButton, &MivoPagePane::OnMoveNext)
    ON_COMMAND(MivoPagePane::kAddAsLayoutButton, &MivoPagePane::OnAddAsLayout)
    ON_COMMAND(MivoPagePane::kAutoRunButton, &MivoPagePane::OnAutoRun)
    ON_COMMAND(MivoPagePane::kPreviewButton, &MivoPagePane::OnPreview)
    ON_COMMAND(MivoPagePane::kSplitKeyframeButton, &MivoPagePane::OnSplitKeyframe)
    ON_COMMAND(MivoPagePane::kBreakStoryboardButton, &MivoPagePane::OnBreakStoryboard)
    ON_COMMAND(MivoPagePane::kCompactStoryboardButton, &MivoPagePane::OnCompactStoryboard)
    ON_COMMAND(MivoPagePane::kScaleStoryboardButton, &MivoPagePane::OnScaleStoryboard)
    ON_COMMAND(MivoPagePane::kExtendToPreviousButton, &MivoPagePane::OnExtendToPrevious)
    ON_COMMAND(MivoPagePane::kExtendToNextButton, &MivoPagePane::OnExtendToNext)
    ON_COMMAND(MivoPagePane::kPreviousFrameButton, &MivoPagePane::OnPreviousFrame)
    ON_COMMAND(MivoPagePane::kNextFrameButton, &MivoPagePane::OnNextFrame)
    ON_COMMAND(MivoPagePane::kOnionSkinButton, &MivoPagePane::OnOnionSkin)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kAutoRunModeItems[0], &MivoPagePane::OnUpdateAutoRunMode)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kAutoRunModeItems[1], &MivoPagePane::OnUpdateAutoRunMode)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kAutoRunModeItems[2], &MivoPagePane::OnUpdateAutoRunMode)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kAutoRunModeItems[3], &MivoPagePane::OnUpdateAutoRunMode)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kPreviewInBrowserItem, &MivoPagePane::OnUpdatePreviewItem)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kPreviewInPlayerItem, &MivoPagePane::OnUpdatePreviewItem)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kMenuInsert, &MivoPagePane::OnUpdateMenuInsert)
    ON_UPDATE_COMMAND_UI(MivoPagePane::kMenuDelete, &MivoPagePane::OnUpdateMenuDelete)
END_MESSAGE_MAP()

void MivoPagePane::SetAddNewPageFlow(AddNewPageFlow flow) { addNewPageFlow() = std::move(flow); }

// The strip runs along the window's bottom: it may take the window's width and a row of thumbnails.
MivoPagePane::MivoPagePane()
    : VNDockPane(kPaneId, kPagesTitle, CSize(100, 100), CSize(600, 150), CSize(4000, 400))
{
}

MivoPagePane::~MivoPagePane() = default;

int MivoPagePane::OnCreate(CREATESTRUCT*)
{
    // The strip has to exist before the pane can be laid out: Layout, OnUpdatePane and
    // SetDocumentView return early or skip their strip work while m_strip is null.
    m_strip = new MivoSpreadViewControl(GetWidget());
    m_strip->FastCreate(MivoSpreadViewControl::kControlId, GetWidget(), QRect());
    m_strip->SetNotifyHandler([this](const OUIStripNotify& notification) { return OnStripNotify(notification); });
    addButtons();
    return 0;
}

void MivoPagePane::addButtons()
{
    for (const PaneButtonRow& row : kButtons) {
        auto* button = new DockPaneButton(GetWidget());
        button->SetStyle(row.style);
        if (row.command == 0) {
            button->FastCreate(0, GetWidget());
        } else {
            button->FastCreate(int(row.command), GetWidget());
            const QString text = LoadResString(row.text);
            // A text with a tooltip holds two lines: "Cut the frame in two\nSplit" would give the
            // label "Split" and the tooltip "Cut the frame in two". Without the flag the whole
            // text serves as both.
            button->setText(row.withTooltip ? text.section(QLatin1Char('\n'), -1) : text);
            const QString tooltip = row.withTooltip ? text.section(QLatin1Char('\n'), 0, 0) : text;
            // A split button gets a second tooltip for its arrow part, here the same text; the
            // others get an empty one.
            button->SetTooltips(tooltip, row.style == FlexiDlgButton::kTextSplit ? tooltip : QString());
        }
        // Auto-run and onion skinning show pressed while they are on.
        button->setCheckable(row.command == kAutoRunButton || row.command == kOnionSkinButton);
        m_buttons.push_back(button);
    }
}

DockPaneButton* MivoPagePane::GetButton(UINT command) const
{
    // Finds the button by its row in the table. Separators share command 0, so 0 is refused and
    // never returns one of them. Callers must expect null, since nothing is found before the
    // buttons are made.
    for (size_t i = 0; i < m_buttons.size() && i < std::size(kButtons); ++i)
        if (kButtons[i].command == command && command != 0)
            return m_buttons[i];
    return nullptr;
}

void MivoPagePane::OnSize(UINT, int, int) { Layout(); }

void MivoPagePane::Layout()
{
    QWidget* window = GetWidget();
    if (!window || !m_strip)
        return;
    const int w = window->width();
    const int h = window->height();
    const int kind = animationKindOf(GetDocument());
    // The kind is noted before UpdateButtons is called at the end. UpdateButtons calls Layout when
    // the kinds differ, so noting it late would send the two round in circles.
    m_laidOutKind = kind;
    // The buttons run left to right and go on in a further row where the pane is too narrow for them, so that
    // every one of them can be reached; a separator never starts a row.
    int x = kStripLeft;
    int row = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        DockPaneButton* button = m_buttons[i];
        if (!shownFor(kButtons[i], kind)) {
            button->hide();
            continue;
        }
        const bool separator = kButtons[i].command == 0;
        const QString text = button->text();
        // A label 50 pixels wide makes a button of 80. A button without text gets a fixed 24 so
        // that it can still be seen and pressed.
        int width = separator        ? kSeparatorWidth
                    : text.isEmpty() ? 24
                                     : button->fontMetrics().horizontalAdvance(text) + kTextPadding;
        if (kButtons[i].style == FlexiDlgButton::kTextSplit)
            width += FlexiDlgButton::kSplitArrowWidth;
        // The first test lets a button that is wider than the pane stay at the start of its row
        // instead of leaving empty rows above it. With w = 300 the limit is 295: a button of 80 at
        // x = 250 would end at 330, so it moves to x = 5 in the next row.
        if (x > kStripLeft && w > 0 && x + width > w - kStripLeft) {
            // A separator that does not fit is left out and x stays where it is, so the next
            // button decides for itself whether it needs a new row.
            if (separator) {
                button->hide();
                continue;
            }
            x = kStripLeft;
            ++row;
        }
        button->setGeometry(x, kBandTop + row * kRowHeight, width, kBandHeight);
        button->show();
        x += width + kButtonGap;
    }
    // The strip moves down with the number of rows: one row puts it at y 27, two rows at y 52.
    const int stripTop = kStripTop + row * kRowHeight;
    // The sizes are held to at least 1, since a low pane with several button rows would otherwise
    // give a negative height.
    if (w > 0 && h > 0)
        m_strip->setGeometry(kStripLeft, stripTop, std::max(1, w - 2 * kStripLeft), std::max(1, h - stripTop - 5));
    UpdateButtons();
    window->update();
}

void MivoPagePane::UpdateButtons()
{
    // Sets the enabled and checked states from the document, the current spread and the selection.
    // The general page rules come first and the animation branches then overrule some of them, so
    // the order of the blocks matters.
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // With no project there are no pages to act on.
    if (!document || !view) {
        for (DockPaneButton* button : m_buttons)
            if (button)
                button->setEnabled(false);
        return;
    }
    if (m_buttons.empty())
        return;
    // A project that became an animation shows the animation's buttons, one that stopped being one hides them.
    if (m_laidOutKind != animationKindOf(document)) {
        // Layout ends by calling this method again with the new kind noted, so the states are
        // still set and nothing more is to do here.
        Layout();
        return;
    }
    const int n = document->GetSpreadCount();
    const int c = view->GetCurrentSpreadIndex();
    const bool addable = canAddPages(document);
    const auto enable = [this](UINT command, bool on) {
        if (DockPaneButton* button = GetButton(command))
            button->setEnabled(on);
    };
    // Here n counts the spreads and c is the current index from 0. With n = 3 and c = 2 the
    // current spread is the last: moving back is allowed, moving on is not.
    enable(kDeletePageButton, addable && n > 1);
    enable(kMovePreviousButton, addable && n >= 2 && c >= 1);
    enable(kMoveNextButton, addable && n > 1 && c < n - 1);
    enable(kInsertPageButton, addable);
    enable(kCopyPageButton, addable);
    const CPtr<CSpread> current = view->GetCurrentSpread();
    // The same rule as in OnAddAsLayout, which checks it again: the current spread must hold
    // exactly one page.
    enable(kAddAsLayoutButton, current && current->GetPageCount() == 1);
    if (document->IsFrameAnimation()) {
        // Overrules the state set above: in a frame animation deleting depends on the frame count
        // alone, not on whether the document model lets pages be added.
        enable(kDeletePageButton, n > 1);
        enable(kPreviousFrameButton, n > 1);
        enable(kNextFrameButton, n > 1);
        enable(kOnionSkinButton, true);
        if (DockPaneButton* toggle = GetButton(kOnionSkinButton))
            toggle->setChecked(CPreferences::Instance()->GetOnionSkinning());
        return;
    }
    if (!isKeyframeDocument(document))
        return;
    // A key-frame animation always takes new key frames and keeps one at least.
    enable(kInsertPageButton, true);
    enable(kDeletePageButton, n > 1);
    enable(kScaleStoryboardButton, n > 1);
    // Compacting keeps the first and the last frame: it needs one between them.
    enable(kCompactStoryboardButton, n > 2);
    // The last key frame has none after it: with n = 4 this is off at c = 3 and on at c = 0 to 2.
    enable(kSplitKeyframeButton, c + 1 != n);
    enable(kBreakStoryboardButton, n >= 2 && c + 1 != n);
    const CSelection* selection = document->GetSelection();
    enable(kExtendToPreviousButton, selection && selection->CanExtendToPreviousFrame());
    enable(kExtendToNextButton, selection && selection->CanExtendToNextFrame());
    enable(kAutoRunButton, true);
    enable(kPreviewButton, true);
    if (DockPaneButton* toggle = GetButton(kAutoRunButton))
        toggle->setChecked(document->IsAutoKeyOn());
}

void MivoPagePane::OnUpdateCmdUI() { UpdateButtons(); }

int MivoPagePane::GetHelpContext() const { return GetDocument() ? kHelpTopic : 0; }

// The result matters for a drag start, where 1 refuses the drag and 0 lets it go on; the other
// notifications are answered with 0.
int MivoPagePane::OnStripNotify(const OUIStripNotify& notification)
{
    switch (notification.code) {
    case OUIStripCtrl::kNotifyClick: onStripClick(notification); return 0;
    case OUIStripCtrl::kNotifyContextMenu: onStripContextMenu(notification); return 0;
    case OUIStripCtrl::kNotifyItemMoved: onStripItemMoved(notification); return 0;
    case OUIStripCtrl::kNotifyDragStart: return onStripDragStart(notification);
    default: return 0;
    }
}

void MivoPagePane::onStripClick(const OUIStripNotify& notification)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    // The item for adding a page stands for no spread. Whatever the flow did, the selection in the
    // strip goes back to the spread the view shows.
    if (m_strip->IsAddPageItem(notification.item)) {
        if (document && view && addNewPageFlow())
            addNewPageFlow()(*document, *view, GetWidget());
        selectCurrentSpread();
        return;
    }
    const CSpreadCacheInfo* item = static_cast<const CSpreadCacheInfo*>(notification.item);
    if (!item || !item->GetSpread())
        return;
    const int index = item->GetSpread()->GetIndex();
    if (!OC_VERIFY(index >= 0))
        return;
    // Going to the spread already shown is skipped, so a repeated click does not make the view
    // navigate again.
    if (view && index != view->GetCurrentSpreadIndex())
        view->GoToSpread(index);
}

void MivoPagePane::onStripContextMenu(const OUIStripNotify& notification)
{
    // A right click first acts as a click, so the menu's commands apply to the spread under the
    // pointer. On the add-page item this runs the add flow, and the next test then leaves without
    // a menu.
    onStripClick(notification);
    if (notification.index < 0 || m_strip->IsAddPageItem(notification.item) || !notification.item || !GetDocument())
        return;
    OUIPopupMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_SpreadView"));
    if (!menu || !GetDocument()->GetDocModel())
        return;
    const QPoint at = QCursor::pos();
    // TPM_RETURNCMD makes the menu return the chosen command instead of sending it, and 0 when it
    // is dismissed. The update handlers for the two menu items belong to this pane, which is
    // passed as the menu's owner.
    RunSpreadMenuCommand(menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), this));
}

// The spread menu greys what the project's pages do not allow.
void MivoPagePane::OnUpdateMenuInsert(CCmdUI* ui)
{
    ui->Enable(GetDocument() && CPageManager::CanAddPages(*GetDocument()) ? TRUE : FALSE);
}

void MivoPagePane::OnUpdateMenuDelete(CCmdUI* ui)
{
    ui->Enable(GetDocument() && CPageManager::CanRemovePages(*GetDocument()) ? TRUE : FALSE);
}

void MivoPagePane::RunSpreadMenuCommand(UINT command)
{
    // Both commands open the page manager, one to insert and one to delete; another command, such
    // as that of a dismissed menu, does nothing.
    CVantilView* view = GetView();
    if (!view)
        return;
    if (command == kMenuInsert)
        CPageCt::OpenPageManager(*view, CPageCt::kInsertPages);
    else if (command == kMenuDelete)
        CPageCt::OpenPageManager(*view, CPageCt::kDeletePages);
}

void MivoPagePane::onStripItemMoved(const OUIStripNotify& notification)
{
    CVantilDoc* document = GetDocument();
    const auto* item = static_cast<const CSpreadCacheInfo*>(notification.item);
    if (notification.index < 0 || !document || !item || m_strip->IsAddPageItem(item) || !item->GetSpread())
        return;
    // The strip shows the spreads without the background spread: the new place is taken from the spread the
    // item now stands before (or, last, after), not from the strip's position.
    const int current = document->GetSpreadIndex(item->GetSpread().get());
    if (!OC_VERIFY(current >= 0))
        return;
    // The target is the index the spread has after the move, so taking it out shifts the spreads
    // behind it down by one. Moving spread 1 to stand before spread 4 gives 4 - 1 = 3; moving
    // spread 4 before spread 1 gives 1. Moving spread 2 behind a last spread 5 gives 5 + 1 - 1 =
    // 5. With no neighbour on either side it stays -1 and nothing moves.
    int target = -1;
    if (const int next = m_strip->SpreadIndexAtPosition(notification.index + 1); next >= 0)
        target = next - (current < next ? 1 : 0);
    else if (const int previous = m_strip->SpreadIndexAtPosition(notification.index - 1); previous >= 0)
        target = previous + 1 - (current < previous ? 1 : 0);
    if (target < 0 || target == current)
        return;
    // The view keeps showing the spread it showed, wherever that went.
    CVantilView* view = GetView();
    const CPtr<CSpread> shown = view ? view->GetCurrentSpread() : nullptr;
    // The strip already shows the new order. While the flag is set OnUpdatePane drops its hints,
    // so the move does not rebuild the strip in the middle of its own notification. The flag must
    // be cleared again before the view is moved below.
    m_busy = true;
    document->DoCommand(MakePtr<CCmdMoveSpread>(document, current, target));
    m_busy = false;
    // The index of the shown spread may have changed even if another spread was dragged, so it is
    // looked up again by the spread and not taken from before the move.
    if (view && shown && document->GetSpreadIndex(shown.get()) != view->GetCurrentSpreadIndex())
        view->GoToSpread(document->GetSpreadIndex(shown.get()));
    m_strip->SelectSpread(shown.get());
    UpdateButtons();
}

int MivoPagePane::onStripDragStart(const OUIStripNotify& notification)
{
    const CVantilDoc* document = GetDocument();
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    // Side folds and documents with facing pages refuse a drag, because the place of a spread
    // there is tied to its neighbours.
    if (model) {
        const int type = model->GetDocumentType();
        if ((type >= kFirstSideFoldType && type <= kLastSideFoldType) || model->IsFacingPages())
            return 1;
    }
    if (m_strip->IsAddPageItem(notification.item))
        return 1;
    // A single spread has nowhere to go.
    if (!document || document->GetSpreadCount() < 2)
        return 1;
    // Single pages of facing spreads are not dragged on their own: every facing document was refused above.
    m_armedPage = -1;
    return 0;
}

void MivoPagePane::selectCurrentSpread()
{
    // Falls back to the active view while the pane has none of its own, so the strip can still
    // mark a spread.
    CVantilView* view = GetView() ? GetView() : GetActiveVantilView();
    if (m_strip && view)
        m_strip->SelectSpread(view->GetCurrentSpread().get());
}

void MivoPagePane::onPagesEdited(OCObject* hintObject)
{
    // The hint's payload says what happened to the pages. A hint of another type, or none, changes
    // nothing.
    const auto* hint = dynamic_cast<const CPagesEditHint*>(hintObject);
    if (!hint || !m_strip)
        return;
    const CVantilDoc* document = GetDocument();
    switch (hint->m_kind) {
    case CPagesEditHint::Inserted:
        m_strip->Rebuild(true);
        selectCurrentSpread();
        // An insertion that leaves exactly two spreads, as when a one-page document gets its
        // second page, also calls Minimize with false for the field that holds this pane.
        // Insertions that leave three or more do not touch the docking.
        if (document && document->GetSpreadCount() == 2)
            if (OUI::Dock::Farm* farm = GetFarm(); farm && GetShed())
                farm->Minimize(GetShed()->GetField().GetId(), false, -1);
        break;
    case CPagesEditHint::GeometryChanged:
        m_strip->Rebuild(true);
        selectCurrentSpread();
        break;
    case CPagesEditHint::SpreadChanged: selectCurrentSpread(); break;
    case CPagesEditHint::Moved:
        // A move carries both indices, so the strip follows it without a rebuild.
        m_strip->FollowSpreadMove(hint->m_first, hint->m_second);
        selectCurrentSpread();
        break;
    case CPagesEditHint::Rebuilt: {
        const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
        // Passes false for facing pages; a document without a model is treated like one with
        // single pages.
        m_strip->Rebuild(!(model && model->IsFacingPages()));
        selectCurrentSpread();
        break;
    }
    default: break;
    }
    UpdateButtons();
}

void MivoPagePane::OnUpdatePane(int hint, OCObject* hintObject)
{
    // Hints raised by the pane's own spread move end here, as do those that arrive before the
    // strip exists.
    if (m_busy || !m_strip)
        return;
    if (hint == Broadcast::DocumentOpened) {
        if (GetDocument())
            m_strip->Rebuild(false);
        return;
    }
    if (hint == Broadcast::PagesEdited) {
        onPagesEdited(hintObject);
        return;
    }
    // From here on one hint may match several tests, so these are separate ifs: 11 repaints the
    // strip and lays the pane out, 7 repaints it and refreshes the buttons.
    if (hint == 11 || hint == Broadcast::BackgroundLayerChanged)
        m_strip->update();
    if (hint == 0 || hint == 11 || hint == 28)
        Layout();
    // Selection and object edits change what the thumbnails show.
    if (hint == 3 || hint == 4 || hint == 7 || hint == 29 || hint == 10)
        m_strip->update();
    if (hint == 0 || hint == 2 || hint == 7)
        UpdateButtons();
}

// Repaints, the layout and the buttons read the project as it is; only page edits (their payload says what
// changed) and openings (the strip is rebuilt) are heard at once. Codes the pane ignores are ignored later too.
bool MivoPagePane::CatchesUpLater(int code) const
{
    return !m_busy && m_strip && code != Broadcast::DocumentOpened && code != Broadcast::PagesEdited;
}

void MivoPagePane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // Read before the base class takes the new document, since GetDocument would return that one
    // afterwards.
    CVantilDoc* previous = GetDocument();
    VNDockPane::SetDocumentView(document, view);
    if (!m_strip)
        return;
    m_strip->SetDocument(document);
    // With no document the buttons are only disabled; the layout waits for the next document.
    if (!document) {
        UpdateButtons();
        return;
    }
    // A change of view within the same document needs no new layout, and the strip's selection is
    // left alone.
    if (document == previous)
        return;
    Layout();
    UpdateButtons();
    if (view)
        m_strip->SelectSpread(view->GetCurrentSpread().get());
}

void MivoPagePane::OnDocumentClosing(CVantilDoc* document)
{
    VNDockPane::OnDocumentClosing(document);
    // The strip may already show another document by now; only the closing one is taken from it,
    // so that the strip keeps no pointer to it.
    if (m_strip && document && m_strip->GetDocument() == document)
        m_strip->SetDocument(nullptr);
}

void MivoPagePane::sendToView(UINT command)
{
    // The command may change the spread count or the current spread, so the button states are read
    // again straight after it.
    SendViewCommand(GetView(), command);
    UpdateButtons();
}

void MivoPagePane::OnInsertPage()
{
    // The same button inserts key frames in a key-frame animation and pages in other documents.
    sendToView(isKeyframeDocument(GetDocument()) ? kPaneInsertKeyframes : kViewInsertPage);
}

void MivoPagePane::OnDeletePage()
{
    sendToView(isKeyframeDocument(GetDocument()) ? kPaneDeleteKeyframe : kViewDeletePage);
}
void MivoPagePane::OnCopyPage() { sendToView(kViewCopyPage); }
void MivoPagePane::OnMovePrevious() { sendToView(kViewMovePrevious); }
void MivoPagePane::OnMoveNext() { sendToView(kViewMoveNext); }

void MivoPagePane::OnSplitKeyframe() { sendToView(kSplitKeyframe); }
void MivoPagePane::OnBreakStoryboard() { sendToView(kBreakTimeline); }
void MivoPagePane::OnCompactStoryboard() { sendToView(kCompactTimeline); }
void MivoPagePane::OnScaleStoryboard() { sendToView(kScaleTimeline); }
void MivoPagePane::OnExtendToPrevious() { extendSelection(-1); }
void MivoPagePane::OnExtendToNext() { extendSelection(+1); }

void MivoPagePane::extendSelection(int step)
{
    // A negative step extends the selection to the previous key frame, a positive one to the next.
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!isKeyframeDocument(document) || !selection)
        return;
    // The button's state may lag behind the selection: the rule is asked again.
    const bool can = step < 0 ? selection->CanExtendToPreviousFrame() : selection->CanExtendToNextFrame();
    if (!can)
        return;
    // Both branches are converted to CPtr<OCCmd> because the conditional operator needs one common
    // type for the two command classes.
    const CPtr<OCCmd> command = step < 0 ? CPtr<OCCmd>(MakePtr<CCmdRunBackward>(1)) : CPtr<OCCmd>(MakePtr<CCmdRunForward>(1));
    document->DoCommand(command, selection);
    UpdateButtons();
}

void MivoPagePane::OnPreviousFrame() { stepFrame(-1); }
void MivoPagePane::OnNextFrame() { stepFrame(+1); }

void MivoPagePane::stepFrame(int step)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!document || !document->IsFrameAnimation() || !view)
        return;
    const int n = document->GetSpreadCount();
    if (n < 2)
        return;
    // Adding n before the remainder keeps it from going negative, so stepping wraps at both ends:
    // with 5 frames, back from 0 gives (0 - 1 + 5) % 5 = 4, and on from 4 gives 10 % 5 = 0.
    view->GoToSpread((view->GetCurrentSpreadIndex() + step + n) % n);
    selectCurrentSpread();
    UpdateButtons();
}

void MivoPagePane::OnOnionSkin()
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->IsFrameAnimation())
        return;
    // The switch lives in the preferences, not in the document, so a redraw has to be asked for
    // here; no document command is run that would cause one.
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetOnionSkinning(!preferences->GetOnionSkinning());
    RedrawAllViews(*document);
    UpdateButtons();
}

void MivoPagePane::OnAutoRun()
{
    CVantilDoc* document = GetDocument();
    DockPaneButton* button = GetButton(kAutoRunButton);
    if (!isKeyframeDocument(document) || !button)
        return;
    // The button has two parts: its face turns auto-run on or off, its arrow opens the menu of
    // modes.
    if (!button->WasMenuPressed()) {
        document->SetAutoKeyOn(!document->IsAutoKeyOn());
        UpdateButtons();
        return;
    }
    OUIPopupMenu* menu =
        OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_KeyFrameAutoRun"));
    if (!menu)
        return;
    const QPoint at = QCursor::pos();
    RunAutoRunMenuCommand(menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x(), at.y(), this));
}

void MivoPagePane::RunAutoRunMenuCommand(UINT command)
{
    CVantilDoc* document = GetDocument();
    // The mode number is the item's position in kAutoRunModeItems, so reordering that array
    // changes what each menu item sets. A command that is not in it leaves the mode alone.
    const auto* item = std::find(std::begin(kAutoRunModeItems), std::end(kAutoRunModeItems), command);
    if (document && item != std::end(kAutoRunModeItems))
        document->SetAutoKeyMode(int(item - std::begin(kAutoRunModeItems)));
    UpdateButtons();
}

void MivoPagePane::OnUpdateAutoRunMode(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    const auto* item = std::find(std::begin(kAutoRunModeItems), std::end(kAutoRunModeItems), ui->m_nID);
    const int mode = int(item - std::begin(kAutoRunModeItems));
    ui->Enable(isKeyframeDocument(document) ? TRUE : FALSE);
    // The check mark uses the same position rule as RunAutoRunMenuCommand, so the item marked is
    // the one that set the mode.
    ui->SetCheck(document && document->GetAutoKeyMode() == mode ? 1 : 0);
}

void MivoPagePane::OnUpdatePreviewItem(CCmdUI* ui)
{
    ui->Enable(isKeyframeDocument(GetDocument()) ? TRUE : FALSE);
}

void MivoPagePane::OnPreview()
{
    DockPaneButton* button = GetButton(kPreviewButton);
    if (!isKeyframeDocument(GetDocument()) || !button)
        return;
    // The arrow's menu picks where the preview runs and starts it at once. The choice stays in
    // m_previewCommand, so a later press on the face repeats it. Leaving the menu without a choice
    // returns before anything is posted and keeps the earlier choice.
    if (button->WasMenuPressed()) {
        OUIPopupMenu* menu =
            OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_KeyFramePreview"));
        const QPoint at = QCursor::pos();
        const UINT chosen = menu ? menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x(), at.y(), this) : 0;
        if (chosen == kPreviewInBrowserItem)
            m_previewCommand = 1309;
        else if (chosen == kPreviewInPlayerItem)
            m_previewCommand = 2512;
        else
            return;
    }
    // Posted, so that the menu has gone before the preview starts.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, MAKEWPARAM(WORD(m_previewCommand), 0), 0);
    UpdateButtons();
}

bool MivoPagePane::OnAddAsLayout()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    // Only a page alone on its spread makes a layout, as the button's state says.
    if (!pack || !model || !spread || spread->GetPageCount() != 1)
        return false;
    auto layout = MakePtr<CAssetLayout>();
    // The layout is filled before it goes into the pack, so the pack never holds one without its
    // spread and paper size.
    layout->SetSpread(spread, *model);
    layout->SetPaperSize(model->GetPaperSize().AsCSize());
    // If the pack refuses the layout, no hint is sent and the caller gets false.
    if (!pack->AddAsset(AssetType::Layout, layout))
        return false;
    // The Layouts tab comes forward with the new layout in sight.
    CAssetsChangedHint added(AssetType::Layout, true, true, true);
    // The hint lives on the stack and is gone when this method returns, so receivers must not keep
    // the pointer.
    document->BroadcastHint(Broadcast::AssetsChanged, &added);
    return true;
}
