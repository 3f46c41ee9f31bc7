#pragma once
// FillCommand: the base of the newer fill commands. It works on one kind of fill of the objects of its private
// selection: the brush fill, the brush fill of the text, the pen fill or the transparency.
#include "commands/SelectionCommand.h"

#include <memory>

namespace OrvexGDI {
class CFill;
}

class FillCommand : public SelectionCommand {
public:
    // Fill kinds.
    enum Kind { BrushFill = 0, TextBrushFill = 1, PenFill = 2, Transparency = 3 };

    FillCommand(const CSelection& selection, int kind);
    FillCommand(const FillCommand& other);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;

    int GetKind() const { return m_kind; }
    // The object's fill of the command's kind; null for an object that is not a filled object or a kind
    // outside 0..3.
    const OrvexGDI::CFill* GetFill(CBaseDo& object) const;
    // Gives the object a copy of fill as its fill of the command's kind; nothing for an object that is not a
    // filled object or a kind outside 0..3.
    void SetFill(CBaseDo& object, const OrvexGDI::CFill* fill) const;
    // The fill of the first filled object of the selection, depth first into containers: when it has one of
    // the kind, fill becomes a copy of it and the answer is true; otherwise fill is left alone.
    bool GetCurrentFill(std::unique_ptr<OrvexGDI::CFill>& fill) const;

private:
    qint32 m_kind;
};
