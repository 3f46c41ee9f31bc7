/*
 * Runs the floating bar of solo mode, with a strip of thumbnails, one per level, and buttons to
 * enter and leave. The solo manager owns the stack of levels; m_items mirrors it here, and the
 * strip mirrors m_items when there is a window. Changes go to the manager first, and the mirror is
 * then brought in line. Previews may arrive later through callbacks, which check the shared
 * m_alive flag before they touch the dialog.
 */
#include "dialogs/SoloModeDialog.h"

#include "commands/SoloModeManager.h"
#include "dialogs/InsertPictureListDialog.h"
#include "dialogs/WindowFade.h"
#include "document/BroadcastCodes.h"
#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/PreviewCacheManager.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/OUIStripCtrl.h"
#include "platform/win/WinMessages.h"

#include <QDialog>
#include <QWidget>

#include <algorithm>

namespace {

// "description\nname" as a tooltip: the name over the description.
QString SoloBarTooltip(UINT id)
{
    // The name is the last line and the description the first. A string of one line gives the same
    // text for both and is shown once. Both are escaped because the result is rich text.
    const QString text = LoadResString(id);
    const QString name = text.section(QLatin1Char('\n'), -1).toHtmlEscaped();
    const QString description = text.section(QLatin1Char('\n'), 0, 0).toHtmlEscaped();
    if (name == description)
        return name;
    return QStringLiteral("<b>%1</b><br>%2").arg(name, description);
}

CInsertPictureListInfo* LevelItem(OUIStripCtrl* strip, int index)
{
    return strip ? dynamic_cast<CInsertPictureListInfo*>(strip->GetItem(index, false)) : nullptr;
}

} // namespace

// m_alive is handed to callbacks as a weak pointer, so they can tell whether the dialog still
// exists without reading the dialog itself.
CSoloModeDialog::CSoloModeDialog(QWidget* parent) : OCBaseDialog(IDD, parent), m_alive(std::make_shared<bool>(true))
{
}

CSoloModeDialog::~CSoloModeDialog()
{
    *m_alive = false;
    // The flag is cleared before this, so a callback that runs during the destruction does
    // nothing.
    if (GetSafeHwnd())
        DestroyWindow();
}

// ---- The window ----

bool CSoloModeDialog::ensureWindow()
{
    if (GetSafeHwnd())
        return true;
    // A view without a window of its own (a document worked on by a script) keeps the bar's state only.
    if (!m_viewWindow)
        return false;
    return Create(IDD, m_view) == TRUE;
}

void CSoloModeDialog::SetViewWindow(CWnd* view)
{
    m_view = view;
    m_viewWindow = view ? view->GetWidget() : nullptr;
}

BOOL CSoloModeDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QWidget* window = GetWidget();
    if (!window)
        return TRUE;
    // A floating bar beside the view that does not take the keyboard from it.
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    // Made hidden: it shows when solo mode begins.
    window->setWindowOpacity(0.0);
    // The template's control just marks the place: the strip takes over its geometry and the
    // control is hidden.
    if (QWidget* placeholder = GetDlgItem(kStrip)) {
        m_strip = new OUIStripCtrl(window);
        m_strip->setGeometry(placeholder->geometry());
        m_strip->setObjectName(QStringLiteral("soloStrip"));
        m_strip->SetItemGap(4);
        placeholder->hide();
        std::weak_ptr<bool> alive = m_alive;
        m_strip->SetNotifyHandler([this, alive](const OUIStripNotify& notice) {
            const auto live = alive.lock();
            if (live && *live && notice.code == OUIStripCtrl::kNotifyClick) {
                OnThumbnailClicked(notice.index);
                giveFocusBack();
            }
            return 0;
        });
    }
    ImageManager* images = ImageManager::Instance();
    const struct {
        int id;
        const char* picture;
        UINT tooltip;
        QPointer<FlexiDlgButton>* button;
    } buttons[] = {{kSoloButton, "Buttons/Solo.png", kSoloTooltip, &m_soloButton},
                   {kUnsoloButton, "Buttons/Unsolo.png", kUnsoloTooltip, &m_unsoloButton}};
    for (const auto& row : buttons) {
        auto* button = new FlexiDlgButton(FlexiDlgButton::kImage);
        // On failure the member pointer stays null, which is why updateButtons tests both buttons
        // before using them.
        if (!button->CreateFromStatic(window, row.id)) {
            delete button;
            continue;
        }
        button->setText(QString());
        if (images)
            button->SetBitmap(images->GetImage(QString::fromLatin1(row.picture)), 0);
        button->SetTooltips(SoloBarTooltip(row.tooltip));
        // Keeps a click on the button from taking the keyboard from the view.
        button->setFocusPolicy(Qt::NoFocus);
        *row.button = button;
    }
    return TRUE;
}

BOOL CSoloModeDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kSoloButton:
        OnSolo();
        giveFocusBack();
        return TRUE;
    case kUnsoloButton:
        OnUnsolo();
        giveFocusBack();
        return TRUE;
    default:
        return OCBaseDialog::OnCommand(wParam, lParam);
    }
}

void CSoloModeDialog::OnCancel()
{
    // Closing the bar while solo is active leaves all levels; PopLevels hides the bar once the
    // stack is empty. Without active solo there is nothing to leave, so the bar is hidden
    // directly.
    if (m_solo && m_solo->IsActive())
        PopLevels(m_solo->GetLevelCount());
    else
        Hide();
    giveFocusBack();
}

OUIStripCtrl* CSoloModeDialog::GetStrip() const { return m_strip; }
FlexiDlgButton* CSoloModeDialog::GetSoloButton() const { return m_soloButton; }
FlexiDlgButton* CSoloModeDialog::GetUnsoloButton() const { return m_unsoloButton; }

bool CSoloModeDialog::IsBarVisible() const
{
    const QWidget* window = GetWidget();
    // m_shown goes false as soon as Hide begins, so a bar still fading out does not count as
    // visible.
    return m_shown && window && window->isVisible();
}

void CSoloModeDialog::fadeTo(double opacity, bool hideAfter)
{
    // Shown again while fading out: it stays.
    std::weak_ptr<bool> alive = m_alive;
    FadeWindow(GetWidget(), opacity, kFadeMs, hideAfter, [this, alive] {
        const auto live = alive.lock();
        // The dead cases come first, so that m_shown is not read from a destroyed dialog.
        return !live || !*live || m_shown;
    });
}

void CSoloModeDialog::giveFocusBack()
{
    if (m_viewWindow)
        m_viewWindow->setFocus();
}

// ---- Showing and hiding ----

void CSoloModeDialog::Show()
{
    const bool hasWindow = ensureWindow();
    QWidget* window = GetWidget();
    // Placed on the first showing only, so a bar the user has moved stays where it was put. With
    // the view's corner at (1000, 800), a frame of 200 x 100 and an inset of 10, the bar lands at
    // (790, 690).
    if (hasWindow && window && m_viewWindow && !m_positioned) {
        // The lower right corner of the bar sits inside the view's, at its present size.
        const QPoint corner = m_viewWindow->mapToGlobal(QPoint(m_viewWindow->width(), m_viewWindow->height()));
        const QSize frame = window->frameGeometry().size();
        window->move(corner.x() - frame.width() - kViewInset, corner.y() - frame.height() - kViewInset);
        m_positioned = true;
    }
    // Set before the fade, whose callback reads it: a fade-out still running then finds that the
    // bar is wanted again.
    m_shown = true;
    fadeTo(1.0, false);
    updateButtons();
    addMissingLevelItems();
}

void CSoloModeDialog::Hide()
{
    removeAllItems();
    // A second Hide finds the bar already marked hidden and starts no new fade.
    const bool wasShown = m_shown;
    m_shown = false;
    if (wasShown)
        fadeTo(0.0, true);
}

void CSoloModeDialog::OnViewActivated(bool active)
{
    QWidget* window = GetWidget();
    if (!m_shown || !window)
        return;
    // m_shown stays true while the view is inactive, so the bar returns with the view. It returns
    // at full opacity, since a fade may have been cut short.
    if (!active) {
        window->hide();
        return;
    }
    window->setWindowOpacity(1.0);
    window->show();
}

// ---- The view's notices ----

void CSoloModeDialog::OnViewUpdate(int hint)
{
    if (!m_shown)
        return;
    if (hint == Broadcast::SelectionChanged) {
        updateButtons();
    } else if (hint == Broadcast::GroupClosed) {
        // A closed group may have changed the pictures and the parents of the levels, so the
        // previews are asked for afresh.
        refreshPreviews();
        updateButtons();
    }
}

// ---- Levels ----

void CSoloModeDialog::PopLevels(int count)
{
    CSoloModeManager* solo = m_solo;
    if (!solo || count <= 0)
        return;
    // The manager goes first, because the second removal compares with what is left of its stack.
    // With 4 items and a count of 1, a stack that ends at 2 levels loses one item here and one
    // more below. A difference of zero or less removes nothing.
    solo->LeaveLevels(count);
    removeLastItems(count);
    // Levels whose group went meanwhile are gone from the stack too.
    removeLastItems(GetItemCount() - solo->GetLevelCount());
    updateButtons();
    if (!solo->IsActive())
        Hide();
}

void CSoloModeDialog::OnSolo()
{
    CSoloModeManager* solo = m_solo;
    CSelection* selection = this->selection();
    if (!solo || !selection)
        return;
    solo->EnterSolo(*selection, false);
    updateButtons();
    addMissingLevelItems();
}

void CSoloModeDialog::OnThumbnailClicked(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // Item k pictures what contains level k, so a click goes back to that: of 3 items, a click on
    // index 1 pops 2 levels and leaves 1, and a click on index 0 leaves solo mode.
    PopLevels(GetItemCount() - index);
}

void CSoloModeDialog::updateButtons()
{
    CSoloModeManager* solo = m_solo;
    const CSelection* selection = this->selection();
    if (!solo || !selection)
        return;
    // Exactly one object, and not a null entry, can be entered.
    bool solo1 = selection->GetCount() == 1 && selection->GetObjects().front();
    if (solo1) {
        // The only child of its container cannot be a level of its own.
        const auto* parent = dynamic_cast<const CContainerDo*>(selection->GetObjects().front()->GetParent().get());
        // An object whose parent is no container passes this test.
        solo1 = !parent || parent->GetCount() != 1;
    }
    // Kept apart from the buttons, so the state is right even when the bar has no window.
    m_soloEnabled = solo1;
    m_unsoloEnabled = solo->IsActive();
    if (m_soloButton)
        m_soloButton->setEnabled(m_soloEnabled);
    if (m_unsoloButton)
        m_unsoloButton->setEnabled(m_unsoloEnabled);
}

void CSoloModeDialog::addMissingLevelItems()
{
    if (!m_solo)
        return;
    const std::vector<CPtr<CContainerDo>>& levels = m_solo->GetLevels();
    // The strip follows the stack: an item whose level is no longer there at its place goes, with those after it.
    size_t kept = 0;
    // Finds the common start of both lists. Items A, B, C against levels A, D keep A, drop B and
    // C, and then add D.
    while (kept < m_items.size() && kept < levels.size() && m_items[kept] == levels[kept])
        ++kept;
    removeLastItems(int(m_items.size() - kept));
    for (size_t k = m_items.size(); k < levels.size(); ++k) {
        const CPtr<CContainerDo>& level = levels[k];
        // Recorded even without a strip, so that GetItemCount and PopLevels work for a view
        // without a window.
        m_items.push_back(level);
        if (!m_strip)
            continue;
        auto item = std::make_unique<CInsertPictureListInfo>();
        CPreviewCacheInfo* source = level ? GetPreviewSource(*level) : nullptr;
        item->SetReference(source);
        CInsertPictureListInfo* added = item.get();
        // Ownership leaves the unique_ptr here, so the raw pointer taken above is what the preview
        // request uses. The request follows the insertion because it may invalidate the item in
        // the strip.
        m_strip->AddItem(item.release(), -1, true);
        requestPreview(source, added);
    }
    if (m_strip) {
        m_strip->UpdateScrollbar();
        m_strip->update();
    }
}

void CSoloModeDialog::removeLastItems(int count)
{
    // Stops at an empty list, so a count that is too large does no harm, and a negative one does
    // nothing.
    for (; count > 0 && !m_items.empty(); --count) {
        m_items.pop_back();
        if (OUIStripCtrl* strip = m_strip) {
            OUIStripCtrlInfo* last = strip->GetItem(strip->GetItemCount(false) - 1, false);
            // A detached item belongs to the caller; the unique_ptr deletes it at the end of the
            // block.
            if (last && strip->DetachItem(last)) {
                const std::unique_ptr<OUIStripCtrlInfo> gone(last);
            }
        }
    }
    if (m_strip) {
        m_strip->UpdateScrollbar();
        m_strip->update();
    }
}

void CSoloModeDialog::removeAllItems()
{
    m_items.clear();
    if (m_strip)
        m_strip->Clear();
}

// ---- Thumbnails ----

CPreviewCacheInfo* CSoloModeDialog::GetPreviewSource(const CContainerDo& level)
{
    // The thumbnail shows where leaving the level leads: the enclosing container if there is one,
    // otherwise the whole spread. Null when the level has no layer or the layer no spread.
    if (const CPtr<CBaseDo> parent = level.GetParent(); parent && dynamic_cast<const CContainerDo*>(parent.get()))
        return &parent->GetPreviewCacheInfo();
    const CLayer* layer = level.GetLayerLink();
    CSpread* spread = layer ? layer->GetSpread() : nullptr;
    return spread ? &spread->GetPreviewCacheInfo() : nullptr;
}

void CSoloModeDialog::requestPreview(CPreviewCacheInfo* source, CInsertPictureListInfo* item)
{
    CVantilDoc* document = m_host ? m_host->GetSoloDocument() : nullptr;
    if (!source || !document)
        return;
    std::weak_ptr<bool> alive = m_alive;
    // A picture returned at once goes straight into the item. A later one comes through the
    // callback, which does not hold the item, because the item may have been removed by then.
    const CPtr<OrvexGDI::CLtBitmap> now = RequestObjectPreview(
        document->GetPreviewCacheManager(), source,
        [this, alive](CPreviewCacheInfo* done) {
            if (const auto live = alive.lock(); live && *live)
                onPreviewArrived(done);
        },
        std::nullopt);
    if (now && item) {
        item->SetBitmap(*now);
        if (m_strip)
            m_strip->InvalidateItem(item);
    }
}

void CSoloModeDialog::onPreviewArrived(CPreviewCacheInfo* source)
{
    if (!m_solo || !m_host || !m_strip || !source)
        return;
    const CPtr<OrvexGDI::CLtBitmap> preview = source->GetPreview();
    if (!preview)
        return;
    for (int k = 0; k < m_strip->GetItemCount(false); ++k) {
        CInsertPictureListInfo* item = LevelItem(m_strip, k);
        // Items are matched by their source. The loop runs on after a match, so several items with
        // the same source are all updated.
        if (item && item->GetReference() == source) {
            item->SetBitmap(*preview);
            m_strip->InvalidateItem(item);
        }
    }
}

void CSoloModeDialog::refreshPreviews()
{
    const CSelection* selection = this->selection();
    if (!m_solo || !selection || selection->GetCount() == 0)
        return;
    // A copy, unlike in addMissingLevelItems: it keeps the levels alive and the loop steady even
    // if the stack changes meanwhile.
    const std::vector<CPtr<CContainerDo>> levels = m_solo->GetLevels();
    for (size_t k = 0; k < levels.size() && k < m_items.size(); ++k) {
        CPreviewCacheInfo* source = levels[k] ? GetPreviewSource(*levels[k]) : nullptr;
        CInsertPictureListInfo* item = LevelItem(m_strip, int(k));
        if (!source)
            continue;
        // The reference is renewed before the request, since onPreviewArrived finds the item by it
        // and the level's parent may have changed.
        if (item)
            item->SetReference(source);
        requestPreview(source, item);
    }
}

CSelection* CSoloModeDialog::selection() const
{
    // Looked up afresh at each call and not stored; null without a host or a document, which the
    // callers test for.
    const CVantilDoc* document = m_host ? m_host->GetSoloDocument() : nullptr;
    return document ? document->GetSelection() : nullptr;
}
