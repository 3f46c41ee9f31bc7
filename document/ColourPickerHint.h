#pragma once
// CColourPickerHint: the payload of notification 36, which the colour picker tool sends to the colour pane: the
// tool became current (kind 0) or stopped being current (1), a colour was picked (2) or a gradient (3). The colour
// and the fill are borrowed for the one broadcast. Built on the stack.
#include "platform/common/OCObject.h"
#include "platform/kernel/Verify.h"

namespace OrvexGDI {
class CColour;
class CFill;
}

class CColourPickerHint : public OCObject {
public:
    enum Kind : int { kToolOn = 0, kToolOff = 1, kColour = 2, kGradient = 3 };

    explicit CColourPickerHint(int kind) : m_kind(kind) {}
    QString GetRuntimeClassName() const override { return QStringLiteral("CColourPickerHint"); }

    int GetKind() const { return m_kind; }
    // A colour only on a colour hint, a fill only on a gradient hint; anything else is a failed check.
    void SetColour(const OrvexGDI::CColour* colour)
    {
        if (OC_VERIFY(m_kind == kColour && colour))
            m_colour = colour;
    }
    void SetFill(const OrvexGDI::CFill* fill)
    {
        if (OC_VERIFY(m_kind == kGradient && fill))
            m_fill = fill;
    }
    // Null (a failed check) when the hint carries none.
    const OrvexGDI::CColour* GetColour() const
    {
        OC_VERIFY(m_colour);
        return m_colour;
    }
    const OrvexGDI::CFill* GetFill() const
    {
        OC_VERIFY(m_fill);
        return m_fill;
    }

private:
    int m_kind;
    const OrvexGDI::CColour* m_colour = nullptr;
    const OrvexGDI::CFill* m_fill = nullptr;
};
