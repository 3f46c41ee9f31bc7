#pragma once
// CCmdChangeFill: gives every filled object of the selection a new brush fill, pen fill or both; undo gives each
// object back the fills the first performance replaced (its look under the parts changed), redo sets the same
// new fill again. Objects that are not filled objects (groups among them) are left alone, and so is the brush of
// a text object unless the fill goes to text.
#include "attributes/LookParts.h"
#include "commands/CmdSelection.h"

#include <memory>
#include <vector>

class CBaseDo;
class CObjectLook;
namespace OrvexGDI {
class CColour;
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

    // "Fill", followed by the colour's name in parentheses when it has one (never empty parentheses).
    static QString UndoText(const OrvexGDI::CColour* colour);

    // ---- OCCmd ----
    // "Fill", followed by the colour's name in parentheses for a solid fill.
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    // Copies the new fill and shares the captured old looks.
    CPtr<OCCmd> Clone() const override;

    // The Lua text that replays the command in a recorded script: for no fill and plain colours only.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    LookMask changedParts(const CBaseDo& object) const;
    LookFlags lookFlags() const;

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    qint32 m_toText = 0;
    quint32 m_parts = 0;
    std::vector<CObjectLook> m_oldLooks;   // one per filled object, in selection order, between do and undo
};
