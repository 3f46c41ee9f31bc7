#pragma once
// CGuideSelectMt: what the select tools of the divine-proportion and rule-of-thirds guides share. They draw no
// frame and show handles only while a handle drag runs, count as an edit in progress (a tool that is neither a
// select nor a guide tool empties the selection), fade the guide from the bar's opacity field (live while the
// value moves, one undo step when it is set) and reset it.
#include "tools/SelectMt.h"

#include <memory>

class CCmdUI;
class CFilledDo;
namespace OrvexGDI {
class CFill;
}

class CGuideSelectMt : public CSelectMt {
public:
    static constexpr int kOpacityField = 1848;
    static constexpr int kResetCommand = 33466;

    CGuideSelectMt();
    ~CGuideSelectMt() override;

    bool HasPendingEdit() const override { return true; }
    void RenderSelectionOutlines(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge) override;
    void RenderSelectionFrame(OrvexGDI::CAlphaBitmapRC*) override {}

    // A step of the opacity field in percent: tracking steps show the opacity at once, a final one records it
    // as one undo step. Nothing without exactly one selected guide of the kind.
    void ChangeOpacity(double percent, bool tracking);
    // The opacity the field shows, 0 to 255: the guide's pen alpha, 255 without one.
    int GetShownAlpha() const;
    // Resets the selected guide through its tool.
    void ResetGuide();

protected:
    // The one selected guide of the kind, else null.
    virtual CFilledDo* SelectedGuide() const = 0;
    // The fill whose alpha is the guide's opacity.
    virtual const OrvexGDI::CFill* OpacityFill(CFilledDo& guide) const = 0;
    // Shows an opacity without a command.
    virtual void ApplyOpacity(CFilledDo& guide, const OrvexGDI::CFill& fill) = 0;
    virtual unsigned OpacityText() const = 0;
    virtual QString GuideToolClass() const = 0;
    // Fills the colour button with fill; no fill shows no colour. Only a change is given to the button, which
    // tells its handlers of every fill it is given.
    static void ShowColour(CCmdUI* cmdUI, const OrvexGDI::CFill* fill);
    // The solid fill a colour button's notice carries, else null.
    static const OrvexGDI::CFill* NotifiedFill(NMHDR* header);

    void OnOpacityNotify(NMHDR* header, LRESULT* result);
    void OnUpdateOpacity(CCmdUI* cmdUI);

private:
    std::unique_ptr<OrvexGDI::CFill> m_savedFill;   // from the first tracking step to the final one

    DECLARE_MESSAGE_MAP()
};
