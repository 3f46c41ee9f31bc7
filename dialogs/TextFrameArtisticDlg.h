#pragma once
// CTextFrameArtisticDlg: Text Flow for artistic and curved text: the vertical alignment and whether the text
// wraps to a width. Wrapping is offered only to artistic text objects; for others its fields are disabled but
// still returned. It edits a copy of the text's frame settings; after OK, ApplyTo hands the edited fields and
// their mask to the caller, who applies them.
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "text/TextAttAtts.h"

#include <cstdint>

class CTextFrameArtisticDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 3034;
    static constexpr int kAlignId = 2535;
    static constexpr int kWrapId = 2537;
    static constexpr int kMeasureId = 2538;

    // wrappingAllowed: the text is an artistic text object. unitId: the unit the width is shown and typed in.
    CTextFrameArtisticDlg(const CTextAttAtts& settings, bool wrappingAllowed, int unitId, QWidget* parent = nullptr);
    ~CTextFrameArtisticDlg() override;

    // The width, the wrapping and the alignment into settings; their mask bits into mask.
    virtual void ApplyTo(CTextAttAtts& settings, std::uint32_t& mask) const;

    int GetMeasure() const { return m_measure; }
    bool GetWrap() const { return m_wrap != 0; }
    int GetAlignment() const { return m_align; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_unit;
    int m_measure;
    int m_align;
    int m_wrap;
    bool m_wrappingAllowed;
    CEditUnit m_measureEdit;
};
