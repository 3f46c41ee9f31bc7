#pragma once
// CThirdsSelectMt: the select tool of the rule-of-thirds guide. Its bar colours and fades the guide's lines,
// resets and deletes it.
#include "tools/GuideSelectMt.h"

class CThirdsDo;

class CThirdsSelectMt : public CGuideSelectMt {
public:
    static constexpr int kColourButton = 33462;

    QString GetToolClassName() const override { return QStringLiteral("CThirdsSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;

    // One undo step colouring the lines, keeping their opacity; nothing for the colour they have.
    void SetColour(const OrvexGDI::CFill& fill);

protected:
    CFilledDo* SelectedGuide() const override;
    const OrvexGDI::CFill* OpacityFill(CFilledDo& guide) const override;
    void ApplyOpacity(CFilledDo& guide, const OrvexGDI::CFill& fill) override;
    unsigned OpacityText() const override { return 50060; }
    QString GuideToolClass() const override { return QStringLiteral("CThirdsMt"); }

private:
    void OnColourChanged(NMHDR* header, LRESULT*);
    void OnUpdateColour(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};
