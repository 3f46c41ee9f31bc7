#pragma once
// The material pane's two slider commands, each folding a drag into one step:
// - CCmdSetMaterialDepth gives the selected objects a bevel of a depth (the pane's points; a negative depth is
//   0). The bevel's depth percentage is relative to its size, so the bevel keeps its proportions.
// - CCmdSetMaterialFeather gives them a feathered edge of a radius (the pane's points).
// Objects without the effect get one. Undo gives every object its own values back, or switches the effect off
// again on an object that had none showing.
#include "commands/CmdSelection.h"

#include <vector>

class CCmdSetMaterialDepth : public CCmdSelection {
public:
    explicit CCmdSetMaterialDepth(double depth);
    CCmdSetMaterialDepth(const CCmdSetMaterialDepth& other);

    // ---- OCCmd ----
    // "Material Depth".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    // Takes over the other's depth, so that redo sets the last one.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    double GetValue() const { return m_value; }

private:
    struct OldBevel {
        bool shown = false;
        double size = 0.0;   // the depth, document units
        int depth = 0;       // the surface's depth, per cent of the size
    };
    double m_value;
    std::vector<OldBevel> m_old;   // selection order
};

class CCmdSetMaterialFeather : public CCmdSelection {
public:
    explicit CCmdSetMaterialFeather(double radius);
    CCmdSetMaterialFeather(const CCmdSetMaterialFeather& other);

    // ---- OCCmd ----
    // "Feather Edge".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    double GetValue() const { return m_value; }

private:
    struct OldFeather {
        bool shown = false;
        double radius = 0.0;
    };
    double m_value;
    std::vector<OldFeather> m_old;   // selection order
};
