#pragma once
// CCmdDesignObjectFill: colours or fades a design guide, the first object of the selection. A divine-proportion
// guide takes the fill on one curve set, or with curve index -1 only its alpha on all three; the other guides
// take it as their pen fill. Without alpha given a new colour keeps the guide's opacity.
#include "commands/CmdSelection.h"
#include "platform/gdi/Fill.h"

class CDivineDo;

#include <array>
#include <memory>

class CCmdDesignObjectFill : public CCmdSelection {
public:
    CCmdDesignObjectFill(unsigned textId, const OrvexGDI::CFill& fill, bool alphaGiven, int curveIndex);
    CCmdDesignObjectFill(const CCmdDesignObjectFill& other);
    ~CCmdDesignObjectFill() override;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void restoreAlphas(CDivineDo& divine) const;

    unsigned m_textId;
    std::unique_ptr<OrvexGDI::CFill> m_newFill;
    std::unique_ptr<OrvexGDI::CFill> m_oldFill;   // between a do and the next undo
    // A fade of all three sets keeps each set's own alpha for its undo.
    std::array<int, 3> m_oldAlphas{-1, -1, -1};
    int m_curveIndex;
    bool m_alphaGiven;
};
