/*
 * Applies one DecoupageEdit to the selected sheets and puts their old settings back on undo. At
 * the first InnerDo, RecordOf reads from each sheet the settings that the edit touches, and each
 * sheet gets its own copy of the edit. apply writes the pending list by position and then swaps it
 * with the applied one, so undo and redo run the same code. The selection has to give the same
 * sheets in the same order each time.
 */
#include "decor/EditDecoupageCommand.h"

#include "decor/DecoupageDrawObject.h"
#include "document/Selection.h"
#include "platform/common/OCResString.h"

#include <algorithm>

namespace {

constexpr unsigned kEditDecoupageText = 2248;   // "Edit 3D Decoupage"

} // namespace

std::vector<DecoupageDrawObject*> SelectedDecoupages(const CSelection& selection)
{
    std::vector<DecoupageDrawObject*> sheets;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (auto* sheet = dynamic_cast<DecoupageDrawObject*>(object.get()))
            sheets.push_back(sheet);
    }
    return sheets;
}

DecoupageEdit DecoupageEdit::RecordOf(const DecoupageDrawObject& sheet) const
{
    DecoupageEdit record;
    if (Angle)
        record.Angle = sheet.GetAngle();
    if (CropShapeBase)
        record.CropShapeBase = sheet.GetCropShapeBase();
    if (CropShapeType)
        record.CropShapeType = sheet.GetCropShapeType();
    if (LayerCount)
        record.LayerCount = sheet.GetLayerCount();
    // The selector is kept with the value. For selector 2, which addresses both ends, only the
    // first layer's factor is read here.
    if (LayerHeight)
        record.LayerHeight = Pair(LayerHeight->first, sheet.GetStoredLayerHeight(LayerHeight->first));
    if (LayerWidth)
        record.LayerWidth = Pair(LayerWidth->first, sheet.GetStoredLayerWidth(LayerWidth->first));
    if (LayerXOffset)
        record.LayerXOffset = Pair(LayerXOffset->first, sheet.GetLayerXOffset(LayerXOffset->first));
    if (LayerYOffset)
        record.LayerYOffset = Pair(LayerYOffset->first, sheet.GetLayerYOffset(LayerYOffset->first));
    // A pair alone cannot take back an edit of both ends: with 0.6 and 0.3 stored, selector 2
    // records 0.6 and would write it to both. The eight stored factors bring the 0.3 back.
    if (LayerHeight || LayerWidth || LayerXOffset || LayerYOffset)
        record.StoredFactors = sheet.GetStoredFactors();
    if (ScaleLayers)
        record.ScaleLayers = sheet.GetScaleLayers();
    if (ShadowAngle)
        record.ShadowAngle = sheet.GetShadowAngle();
    if (ShowShadow)
        record.ShowShadow = sheet.GetShowShadow();
    return record;
}

void DecoupageEdit::ApplyTo(DecoupageDrawObject& sheet) const
{
    if (Angle)
        sheet.SetAngle(*Angle);
    if (CropShapeBase)
        sheet.SetCropShapeBase(*CropShapeBase);
    if (CropShapeType)
        sheet.SetCropShapeType(*CropShapeType);
    if (LayerCount)
        sheet.SetLayerCount(*LayerCount);
    if (LayerHeight)
        sheet.SetLayerHeight(LayerHeight->first, LayerHeight->second);
    if (LayerWidth)
        sheet.SetLayerWidth(LayerWidth->first, LayerWidth->second);
    if (LayerXOffset)
        sheet.SetLayerXOffset(LayerXOffset->first, LayerXOffset->second);
    if (LayerYOffset)
        sheet.SetLayerYOffset(LayerYOffset->first, LayerYOffset->second);
    // Has to follow the single setters, so that in a record the stored factors have the last word
    // over the pairs.
    if (StoredFactors)
        sheet.SetStoredFactors(*StoredFactors);
    if (ShadowAngle)
        sheet.SetShadowAngle(*ShadowAngle);
    if (ShowShadow)
        sheet.SetShowShadow(*ShowShadow);
    if (ScaleLayers)
        sheet.SetScaleLayers(*ScaleLayers);
    // Comes after the last setter, so that nothing cached from a half-applied edit remains.
    sheet.InvalidateCachedGeometry();
}

EditDecoupageCommand::EditDecoupageCommand() = default;

EditDecoupageCommand::EditDecoupageCommand(const EditDecoupageCommand& other)
    : Kernel::CRefCount(), CCmdSelection(other), Edit(other.Edit), m_pending(other.m_pending),
      m_applied(other.m_applied)
{
}

EditDecoupageCommand::~EditDecoupageCommand() = default;

QString EditDecoupageCommand::GetDescription(int) const
{
    static const QString text = LoadResString(kEditDecoupageText);
    return text;
}

CPtr<OCCmd> EditDecoupageCommand::Clone() const { return MakePtr<EditDecoupageCommand>(*this); }

bool EditDecoupageCommand::CanApplyTo(const CSelection* selection) const
{
    return selection && !SelectedDecoupages(*selection).empty();
}

void EditDecoupageCommand::InnerDo(CSelection& selection)
{
    // An empty list means that nothing has been recorded yet. With no sheet selected it stays
    // empty, and the next call records afresh.
    if (m_pending.empty()) {
        m_applied.clear();
        for (const DecoupageDrawObject* sheet : SelectedDecoupages(selection))
            m_applied.push_back(Edit.RecordOf(*sheet));
        // For sheets with 5 and 7 layers and an edit to 9, this gives 9, 9 pending and 5, 7
        // applied; after the swap in apply, 5, 7 waits for undo.
        m_pending.assign(m_applied.size(), Edit);
    }
    // The steps of a drag show their shadows from the last ones drawn; what stays is drawn in full.
    apply(selection, IsTemporary());
}

// Undo is no step of a drag, so it clears the live state and the shadows are made for the restored
// sizes.
void EditDecoupageCommand::InnerUndo(CSelection& selection) { apply(selection, false); }

void EditDecoupageCommand::apply(CSelection& selection, bool live)
{
    const std::vector<DecoupageDrawObject*> sheets = SelectedDecoupages(selection);
    const size_t count = std::min(sheets.size(), m_pending.size());
    for (size_t i = 0; i < count; ++i) {
        // Set before the settings change, so that pieces made from the new settings already follow
        // the right shadow mode.
        sheets[i]->SetLiveEdit(live);
        m_pending[i].ApplyTo(*sheets[i]);
    }
    std::swap(m_pending, m_applied);
}
