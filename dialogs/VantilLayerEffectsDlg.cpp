/*
 * Edits the layer effects of a document's selection, first live and then as one undoable step. The
 * constructor snapshots the selected objects' effects; OnInitDialog copies the first object's into
 * m_working, from which the pages and the preview are filled. UpdateEffects writes the pages'
 * effects straight to the objects without an undo event, RestoreSelection puts the snapshots back,
 * and ApplyToSelection restores, writes within DoEdit and takes new snapshots. Snapshots are
 * matched to objects by position, so the selection must keep its order while the dialog is open.
 */
#include "dialogs/VantilLayerEffectsDlg.h"

#include "controls/EffectsPreview.h"
#include "dialogs/FillSwatchFlyout.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"
#include "platform/raster/LayerEffects.h"
#include "render/ViewRedrawHint.h"
#include "view/UndoEdit.h"

#include <QVBoxLayout>

namespace {

constexpr unsigned kLayerEffectsTitle = 398;      // "Filter Effects"
constexpr unsigned kLayerEffectsUndoText = 8010;  // "Filter effect"
constexpr int kNoFirstEffect = 11;

} // namespace

CVantilLayerEffectsDlg::CVantilLayerEffectsDlg(CVantilDoc& document, QWidget* parent)
    : CLayerEffectsDlg(parent), m_document(document)
{
    takeSnapshots();
}

CVantilLayerEffectsDlg::~CVantilLayerEffectsDlg() = default;

void CVantilLayerEffectsDlg::takeSnapshots()
{
    m_snapshots.clear();
    const CSelection* selection = m_document.GetSelection();
    if (!selection)
        return;
    // A null object still gets a null entry, so that index i means the same object in both lists.
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        m_snapshots.push_back(object ? std::make_unique<CDoFX>(object->GetEffects(), nullptr) : nullptr);
}

CEffectsPreview* CVantilLayerEffectsDlg::GetPreview() const { return m_preview.data(); }

QString CVantilLayerEffectsDlg::GetTitle() const { return LoadResString(kLayerEffectsTitle); }

void CVantilLayerEffectsDlg::SetScaleWithObject(bool on)
{
    m_scaleWithObject = on;
    // The separate flag tells a chosen "off" from no choice. Without a choice GetScaleWithObject
    // reports the target's own setting and ApplyToSelection leaves the objects' settings alone.
    m_scaleWithObjectSet = true;
}

bool CVantilLayerEffectsDlg::GetScaleWithObject() const
{
    if (m_scaleWithObjectSet)
        return m_scaleWithObject;
    return m_target && m_target->GetEffects().GetScaleWithObject();
}

BOOL CVantilLayerEffectsDlg::OnInitDialog()
{
    const CSelection* selection = m_document.GetSelection();
    m_target = selection && !selection->IsEmpty() ? selection->GetObjects().front() : CPtr<CBaseDo>();
    // Read without making a set: an object without effects keeps none until a page changes.
    const CBaseDo* target = m_target.get();
    const CLayerEffects* effects = target ? target->GetLayerEffects() : nullptr;
    // Filled before the base class initialises, since CreateEffectPages makes no page while
    // m_working is null.
    m_working = effects ? std::make_unique<CLayerEffects>(*effects) : NewLayerEffects();
    const BOOL focus = CLayerEffectsDlg::OnInitDialog();

    // The preview draws a copy of the target, so that its effects change nowhere else.
    if (QWidget* host = GetPreviewWindow(); host && m_target) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* preview = new CEffectsPreview(host);
        layout->addWidget(preview);
        m_preview = preview;
        preview->SetObject(m_target->Clone());
        preview->SetEffects(*m_working);
        preview->Init();
        preview->UpdatePreview();
    }
    return focus;
}

void CVantilLayerEffectsDlg::CreateEffectPages()
{
    if (!m_working)
        return;
    int firstEnabled = -1;
    int first = -1;
    for (int i = 0; i < kEffectPositions; ++i) {
        const LayerEffectKind kind = IndexToEffect(i);
        const CLayerEffect* effect = m_working->GetEffect(int(kind));
        if (!effect || !WantsPage(kind))
            continue;
        // Pages go by the position AddDialog returns, which can differ from i once a kind has been
        // skipped.
        const int position = AddDialog(NewEffectDialog(*effect));
        if (position < 0)
            continue;
        if (firstEnabled < 0 && effect->IsEnabled())
            firstEnabled = position;
        if (m_firstEffect != kNoFirstEffect && int(kind) == m_firstEffect)
            first = position;
    }
    // A requested kind wins, then the first enabled effect, then page 0. With no request and pages
    // 2 and 3 of four enabled, page 2 opens.
    SelectPage(first >= 0 ? first : (firstEnabled >= 1 ? firstEnabled : 0));
}

void CVantilLayerEffectsDlg::storePages()
{
    // Effects without a page keep their value in m_working, which the callers have checked for
    // null.
    for (int i = 0; i < GetPageCount(); ++i)
        m_working->SetEffect(GetPage(i)->GetEffect());
}

// Each page's own effect goes to every selected object: the page just changed is not the only one shown.
void CVantilLayerEffectsDlg::UpdateEffects(bool updatePreview, bool updateDocument)
{
    if ((!updatePreview && !updateDocument) || !m_working)
        return;
    storePages();
    if (updatePreview && m_preview) {
        m_preview->SetEffects(*m_working);
        m_preview->UpdatePreview();
    }
    CSelection* selection = m_document.GetSelection();
    if (!updateDocument || !selection)
        return;
    m_document.BroadcastHint(Broadcast::ObjectsEditing, selection);
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        for (int i = 0; i < GetPageCount(); ++i)
            object->SetLayerEffect(GetPage(i)->GetEffect());
    }
    m_document.BroadcastHint(Broadcast::ObjectsEdited, selection);
    redrawSelection(false);
}

void CVantilLayerEffectsDlg::RestoreSelection()
{
    CSelection* selection = m_document.GetSelection();
    if (!selection)
        return;
    m_document.BroadcastHint(Broadcast::ObjectsEditing, selection);
    const CSelection::ObjectList& objects = selection->GetObjects();
    // Both lengths bound the loop, in case the selection has grown or shrunk since the snapshots
    // were taken.
    for (std::size_t i = 0; i < objects.size() && i < m_snapshots.size(); ++i) {
        if (!objects[i] || !m_snapshots[i])
            continue;
        objects[i]->GetEffects().Assign(*m_snapshots[i]);
        // Results cached from the live effects, and geometry that depends on them, would otherwise
        // outlast the restored values.
        objects[i]->GetEffects().InvalidateCache();
        objects[i]->InvalidateCachedGeometry();
    }
    m_document.BroadcastHint(Broadcast::ObjectsEdited, selection);
    redrawSelection(true);
}

void CVantilLayerEffectsDlg::ApplyToSelection()
{
    // Live updates may already have changed the objects. Putting the snapshots back first makes
    // the undo step start from the effects before those updates, not from the last live value.
    RestoreSelection();
    CSelection* selection = m_document.GetSelection();
    if (!selection || selection->IsEmpty() || !m_working)
        return;
    storePages();
    // Cloned once, so that the edit writes the same values to each object.
    std::vector<std::unique_ptr<CLayerEffect>> effects;
    for (int i = 0; i < GetPageCount(); ++i)
        effects.push_back(GetPage(i)->GetEffect().Clone());
    const bool scaleChosen = m_scaleWithObjectSet;
    const bool scale = m_scaleWithObject;
    m_document.DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            m_document.BroadcastHint(Broadcast::ObjectsEditing, selection);
            // The event is made from the selection before the objects change; made later, it would
            // meet the new effects.
            auto event = std::make_unique<CUndoEdit>(*selection);
            for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
                if (!object)
                    continue;
                for (const auto& effect : effects)
                    object->SetLayerEffect(*effect);
                if (scaleChosen)
                    object->SetEffectsScaleWithObject(scale);
            }
            m_document.BroadcastHint(Broadcast::ObjectsEdited, selection);
            return event;
        },
        LoadResString(kLayerEffectsUndoText));
    // From here on RestoreSelection goes back to the applied effects, not to the earlier ones.
    takeSnapshots();
    redrawSelection(true);
}

void CVantilLayerEffectsDlg::redrawSelection(bool whole)
{
    CSelection* selection = m_document.GetSelection();
    if (!selection)
        return;
    selection->MarkChanged(true);
    // A restore or an apply adds kInvalidateAll; the live updates from UpdateEffects go without
    // it.
    CViewRedrawHint hint(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea
                         | (whole ? CViewRedrawHint::kInvalidateAll : 0));
    m_document.BroadcastHint(Broadcast::Redraw, &hint);
}

bool CVantilLayerEffectsDlg::ChooseColour(COLORREF& colour, const QPoint& at)
{
    FillSwatchFlyout flyout(true, false);
    flyout.SetDocument(&m_document);
    flyout.SetOwner(this, std::make_unique<OrvexGDI::CRGBColour>(colour, QString(), 0, 255));
    flyout.TrackFlyout(CPoint(at.x(), at.y()), this);
    // The caller's colour is left untouched unless one was chosen.
    if (flyout.GetLBPressed() || !flyout.GetColour())
        return false;
    colour = flyout.GetColour()->GetRGB();
    return true;
}
