#pragma once
// CCmdShadow: gives the selected objects a drop shadow (kind 0: angle, distance, placement, opacity and blur
// of a shadow, each object keeping its own colour) or colours the shadows they have (kind 1). The shadow tool
// sends one per drag or slider step; each object's own shadow before the step is kept for undo.
#include "commands/CmdSelection.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CDropShadowEffect;
class CShadowEffect;

class CCmdShadow : public CCmdSelection {
public:
    enum Kind { WholeShadow = 0, ShadowColour = 1 };

    // Kind 0: the shadow's values, with the undo text of what the tool changed.
    CCmdShadow(unsigned descriptionId, const CShadowEffect& shadow);
    // Kind 1: "Shadow Colour".
    explicit CCmdShadow(COLORREF colour);
    CCmdShadow(const CCmdShadow& other);
    ~CCmdShadow() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Takes over the other's colour (kind 1) or shadow (kind 0).
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    int GetKind() const { return m_kind; }

private:
    qint32 m_kind;
    quint32 m_descriptionId;
    COLORREF m_colour = 0;
    std::unique_ptr<CShadowEffect> m_shadow;
    std::vector<std::unique_ptr<CDropShadowEffect>> m_oldShadows;   // selection order; null: none
};
