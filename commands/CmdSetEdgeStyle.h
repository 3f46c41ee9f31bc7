#pragma once
// CCmdSetEdgeStyle: merges the attributes of a line style named by a mask into the edge line of every filled
// object of the selection (containers pass it on to their children). Each object's edge, or its lack of one, is
// recorded first and given back by undo. Folds like the line-style command.
#include "commands/CmdSelection.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class CLineStyle;
}

class CCmdSetEdgeStyle : public CCmdSelection {
public:
    // extra is kept and copied, for the callers that pass it; the command does not use it.
    CCmdSetEdgeStyle(const OrvexGDI::CLineStyle& style, int extra, unsigned mask);
    CCmdSetEdgeStyle(const CCmdSetEdgeStyle& other);
    ~CCmdSetEdgeStyle() override;

    // ---- OCCmd ----
    // "Line Weight" for a weight change, else "Line Style".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    // The new style becomes a copy of the other's; a failed check without one.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
    qint32 m_extra;
    quint32 m_mask;
    std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> m_oldEdges;   // walking order; null: no edge
};
