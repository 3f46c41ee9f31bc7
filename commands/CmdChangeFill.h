#pragma once
// CCmdChangeFill: gives every filled object of the selection a new brush fill, pen fill or both; undo gives each
// object back the fills the first performance replaced, redo sets the same new fill again. Objects that are not
// filled objects (groups among them) are left alone.
#include "commands/CmdSelection.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class CFill;
}

class CCmdChangeFill : public CCmdSelection {
public:
    // Parts bits.
    static constexpr unsigned kBrushPart = 0x1;
    static constexpr unsigned kPenPart = 0x2;

    // A copy of fill is kept (null is kept as null and set as such).
    CCmdChangeFill(unsigned parts, const OrvexGDI::CFill* fill, bool toText);
    CCmdChangeFill(const CCmdChangeFill& other);
    ~CCmdChangeFill() override;

    // ---- OCCmd ----
    // "Fill", followed by the colour's name in parentheses for a solid fill.
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    // Copies the new fill and the captured old fills.
    CPtr<OCCmd> Clone() const override;

    // The Lua text that replays the command in a recorded script: for no fill and plain colours only.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct OldFills {
        std::unique_ptr<OrvexGDI::CFill> brush;   // null when the brush is not changed
        std::unique_ptr<OrvexGDI::CFill> pen;     // null when the pen is not changed
    };

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    qint32 m_toText = 0;
    quint32 m_parts = 0;
    std::vector<OldFills> m_oldFills;   // one pair per filled object, in selection order, between do and undo
};
