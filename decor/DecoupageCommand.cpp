/*
 * Two undoable commands: one puts selected objects into new decoupage sheets, the other takes the
 * base out of selected sheets. The first run builds records holding the sheet, the object and the
 * replace command that swapped them; redo and undo replay those records instead of making new
 * objects. A base is detached from its sheet before it returns to the document and attached after
 * it has left, so the swap and attach steps may not be reordered. Both commands end by selecting
 * what now stands in the document.
 */
#include "decor/DecoupageCommand.h"

#include "commands/CmdReplaceObject.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/RemoveLayerEffectsCommand.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffects.h"

namespace {

constexpr unsigned kDecoupageText = 2245;         // "3D Decoupage"
constexpr unsigned kRemoveDecoupageText = 2285;   // "Remove Decoupage"

// Gives -1 without a document or for an object that has no layer or spread.
int DecoupageSpreadOf(CVantilDoc* document, const CPtr<CBaseDo>& object)
{
    const CPtr<CLayer> layer = object ? object->GetLayer() : CPtr<CLayer>();
    CSpread* spread = layer ? layer->GetSpread() : nullptr;
    return document && spread ? document->GetSpreadIndex(spread) : -1;
}

// Makes objects the document's selection, when the command runs on it.
void SelectDecoupageObjects(CVantilDoc* document, const std::vector<CPtr<CBaseDo>>& objects)
{
    CSelection* current = document ? document->GetSelection() : nullptr;
    if (!current)
        return;
    // The two hints enclose the change, and an empty list of objects leaves the selection empty.
    document->BroadcastHint(Broadcast::SelectionChanging);
    current->RemoveAll();
    for (const CPtr<CBaseDo>& object : objects)
        current->AddObjectOnSpread(object, DecoupageSpreadOf(document, object));
    document->BroadcastHint(Broadcast::SelectionChanged);
}

// Puts child into sheet as its base and lets it take the sheet's layer.
void AttachDecoupageBase(DecoupageDrawObject& sheet, const CPtr<CBaseDo>& base)
{
    // Callers swap first, so the layer and parent read here are those of the sheet's place after
    // the swap. The base is inserted before SetOwners so that the call finds it among the
    // children.
    sheet.InsertChildAt(base, 0);
    sheet.SetOwners(sheet.GetLayer().get(), sheet.GetParent().get());
    sheet.InvalidateCachedGeometry();
}

// Objects the command makes sheets of: anything but a sheet, and no picture whose pixels cannot be read (the
// layers of a picture the filter manager refused would show nothing).
bool BecomesDecoupageBase(const CBaseDo& object)
{
    // Sheets are refused so that running the command again does not nest one in another.
    if (dynamic_cast<const DecoupageDrawObject*>(&object))
        return false;
    const auto* picture = dynamic_cast<const CNewBitmapDo*>(&object);
    if (!picture)
        return true;
    const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource();
    return resource && resource->DelayLoad();
}

void DetachDecoupageBase(DecoupageDrawObject& sheet)
{
    // Index 0 is where AttachDecoupageBase puts the base; a sheet without children is tolerated.
    if (sheet.GetCount() > 0)
        sheet.RemoveChildAt(0);
    sheet.InvalidateCachedGeometry();
}

} // namespace

// ---- DecoupageCommand ----

DecoupageCommand::DecoupageCommand() = default;

// The clone copies pointers, so it shares sheets and swap commands with the original, while its
// reference count starts anew.
DecoupageCommand::DecoupageCommand(const DecoupageCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_doneOnce(other.m_doneOnce), m_effects(other.m_effects),
      m_records(other.m_records)
{
}

DecoupageCommand::~DecoupageCommand() = default;

QString DecoupageCommand::GetDescription(int) const
{
    // The text is loaded on the first call and kept for later ones.
    static const QString text = LoadResString(kDecoupageText);
    return text;
}

CPtr<OCCmd> DecoupageCommand::Clone() const { return MakePtr<DecoupageCommand>(*this); }

bool DecoupageCommand::CanApplyTo(const CSelection* selection) const
{
    if (!selection)
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // One suitable object is enough, as firstDo passes over the others.
        if (object && BecomesDecoupageBase(*object))
            return true;
    }
    return false;
}

std::vector<CPtr<DecoupageDrawObject>> DecoupageCommand::GetSheets() const
{
    std::vector<CPtr<DecoupageDrawObject>> sheets;
    for (const Record& record : m_records)
        sheets.push_back(record.sheet);
    return sheets;
}

void DecoupageCommand::firstDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    CSelection sources(document);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object || !BecomesDecoupageBase(*object))
            continue;
        // An object in neither a layer nor a parent has no place where a sheet could be swapped
        // in.
        if (!object->GetLayer() && !object->GetParent())
            continue;
        auto sheet = MakePtr<DecoupageDrawObject>();
        // Effects that draw only outside the object belong to the whole sheet.
        if (const CLayerEffects* effects = object->GetEffects().GetLayerEffects()) {
            for (int i = 0; i < CLayerEffects::kCount; ++i) {
                const CLayerEffect* effect = effects->GetEffect(i);
                // An effect with both an outer and an inner part is not copied to the sheet. The
                // copying has to come before the removal command below, which works on the
                // sources' own effects.
                if (effect && effect->IsEnabled() && effect->HasOuter() && !effect->HasInner())
                    sheet->SetLayerEffect(*effect);
            }
        }
        sources.AddObjectOnSpread(object, DecoupageSpreadOf(document, object));
        m_records.push_back({sheet, object, nullptr});
    }
    // The effects are handled before any swap, while the sources still stand in their places.
    // InnerUndo mirrors this by undoing the swaps first and the effects last.
    m_effects = MakePtr<RemoveLayerEffectsCommand>(RemoveLayerEffectsCommand::kKeepInner);
    m_effects->BaseDo(&sources);
    for (Record& record : m_records) {
        record.swap = MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(record.sheet), record.source, QString());
        // The swap gets a selection of just this source, with the spread index read before the
        // source leaves its layer.
        CSelection one(document);
        one.AddObjectOnSpread(record.source, DecoupageSpreadOf(document, record.source));
        record.swap->BaseDo(&one);
        AttachDecoupageBase(*record.sheet, record.source);
    }
    m_doneOnce = true;
}

void DecoupageCommand::InnerDo(CSelection& selection)
{
    if (!m_doneOnce) {
        firstDo(selection);
    } else {
        if (m_effects)
            m_effects->Redo();
        // The stored sheets are put back rather than new ones made, so a sheet stays the same
        // object through undo and redo.
        for (Record& record : m_records) {
            record.swap->Redo();
            AttachDecoupageBase(*record.sheet, record.source);
        }
    }
    std::vector<CPtr<CBaseDo>> sheets;
    for (const Record& record : m_records)
        sheets.emplace_back(record.sheet);
    SelectDecoupageObjects(selection.GetDocument(), sheets);
}

void DecoupageCommand::InnerUndo(CSelection& selection)
{
    std::vector<CPtr<CBaseDo>> sources;
    // Going backwards undoes the last swap first. Inserting at the front restores the order:
    // records A, B are visited as B, A and give the list A, B.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        DetachDecoupageBase(*it->sheet);
        it->swap->Undo();
        sources.insert(sources.begin(), it->source);
    }
    if (m_effects)
        m_effects->Undo();
    SelectDecoupageObjects(selection.GetDocument(), sources);
}

// ---- RemoveDecoupageCommand ----

RemoveDecoupageCommand::RemoveDecoupageCommand() = default;

RemoveDecoupageCommand::RemoveDecoupageCommand(const RemoveDecoupageCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_doneOnce(other.m_doneOnce), m_records(other.m_records)
{
}

RemoveDecoupageCommand::~RemoveDecoupageCommand() = default;

QString RemoveDecoupageCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kRemoveDecoupageText);
    return text;
}

CPtr<OCCmd> RemoveDecoupageCommand::Clone() const { return MakePtr<RemoveDecoupageCommand>(*this); }

bool RemoveDecoupageCommand::CanApplyTo(const CSelection* selection) const
{
    if (!selection)
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (dynamic_cast<const DecoupageDrawObject*>(object.get()))
            return true;
    }
    return false;
}

void RemoveDecoupageCommand::firstDo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        CPtr<DecoupageDrawObject> sheet(dynamic_cast<DecoupageDrawObject*>(object.get()));
        const CPtr<CBaseDo> base = sheet ? sheet->GetBase() : CPtr<CBaseDo>();
        // A sheet without a base, or one outside any layer and parent, gets no record and stays as
        // it is.
        if (!base || (!sheet->GetLayer() && !sheet->GetParent()))
            continue;
        // The base lies in the sheet's own coordinates, so the sheet's transform is recorded
        // before the swap and applied to the base afterwards, which keeps it where the sheet
        // showed it.
        Record record{sheet, base, nullptr, sheet->GetLocalTransform()};
        DetachDecoupageBase(*sheet);
        record.swap = MakePtr<CCmdReplaceObject>(base, CPtr<CBaseDo>(sheet), QString());
        CSelection one(document);
        one.AddObjectOnSpread(object, DecoupageSpreadOf(document, object));
        record.swap->BaseDo(&one);
        base->Transform(record.placement);
        m_records.push_back(record);
    }
    m_doneOnce = true;
}

void RemoveDecoupageCommand::InnerDo(CSelection& selection)
{
    if (!m_doneOnce) {
        firstDo(selection);
    } else {
        // The steps follow firstDo; the placement is applied again because InnerUndo took it off.
        for (Record& record : m_records) {
            DetachDecoupageBase(*record.sheet);
            record.swap->Redo();
            record.base->Transform(record.placement);
        }
    }
    std::vector<CPtr<CBaseDo>> bases;
    for (const Record& record : m_records)
        bases.push_back(record.base);
    SelectDecoupageObjects(selection.GetDocument(), bases);
}

void RemoveDecoupageCommand::InnerUndo(CSelection& selection)
{
    std::vector<CPtr<CBaseDo>> sheets;
    // The do steps run in reverse: the placement comes off, the swap is undone, and the base is
    // attached once it has left the document. A placement without an inverse leaves the base's
    // coordinates unchanged.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        // The base goes back into the sheet's own coordinates.
        if (const std::optional<O2DLtGeneral> back = it->placement.GetInverse())
            it->base->Transform(*back);
        it->swap->Undo();
        AttachDecoupageBase(*it->sheet, it->base);
        sheets.insert(sheets.begin(), CPtr<CBaseDo>(it->sheet));
    }
    SelectDecoupageObjects(selection.GetDocument(), sheets);
}
