#pragma once
// EditDecoupageCommand: changes decoupage settings on every selected sheet as one undo step. Callers build it
// empty, set the values to change and submit it. Each sheet records its own former values of exactly the
// fields edited, so undo gives each sheet back what it had. Objects of other kinds are skipped.
#include "commands/CmdSelection.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

class DecoupageDrawObject;

// One set of optional decoupage values; the pairs are (layer selector, value).
struct DecoupageEdit {
    using Pair = std::pair<qint32, float>;
    std::optional<quint16> Angle;
    std::optional<bool> CropShapeBase;
    std::optional<qint32> CropShapeType;
    std::optional<int> LayerCount;
    std::optional<Pair> LayerHeight;
    std::optional<Pair> LayerWidth;
    std::optional<Pair> LayerXOffset;
    std::optional<Pair> LayerYOffset;
    std::optional<bool> ScaleLayers;
    std::optional<quint16> ShadowAngle;
    std::optional<bool> ShowShadow;
    // A record's exact factors of both ends: undoing an edit of both ends through the setters would not give
    // back a top value that did not follow the first.
    std::optional<std::array<float, 8>> StoredFactors;

    // The sheet's current values of the fields present here.
    DecoupageEdit RecordOf(const DecoupageDrawObject& sheet) const;
    void ApplyTo(DecoupageDrawObject& sheet) const;
};

class EditDecoupageCommand : public CCmdSelection {
public:
    EditDecoupageCommand();
    EditDecoupageCommand(const EditDecoupageCommand& other);
    ~EditDecoupageCommand() override;

    DecoupageEdit Edit;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    CPtr<OCCmd> Clone() const override;
    bool Merge(OCCmd*) override { return false; }

    // ---- CCmdSelection ----
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void apply(CSelection& selection, bool live);

    std::vector<DecoupageEdit> m_pending;
    std::vector<DecoupageEdit> m_applied;
};

// The decoupage sheets of the selection, in selection order.
std::vector<DecoupageDrawObject*> SelectedDecoupages(const CSelection& selection);
