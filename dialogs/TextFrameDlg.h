#pragma once
// CTextFrameDlg: Text Flow for frame text and shapes with text: the vertical alignment, whether the text scales
// with the item, and how far the text keeps from the shape on each side. It edits a copy of the text's frame
// settings; after OK, ApplyTo hands the edited fields and their mask to the caller, who applies them.
#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "text/TextAttAtts.h"

#include <cstdint>

class QComboBox;

// What the two Text Flow dialogs share: the vertical alignment list ("Top", "Centre", "Bottom", "Justify").
namespace TextFlowFields {
void FillAlignmentList(QComboBox* list);
// The list's index to and from value (0..3).
void ExchangeAlignment(CDataExchange* dx, int id, int& value);
// Makes the dialog's edit id a unit field with a spin button beside it.
void AttachUnitField(CDialog& dialog, int id, CEditUnit& field, int unitId);
} // namespace TextFlowFields

class CTextFrameDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 3035;
    static constexpr int kAlignId = 2535;
    static constexpr int kScaleId = 3177;
    static constexpr int kLeftId = 3294;
    static constexpr int kRightId = 3296;
    static constexpr int kTopId = 3289;
    static constexpr int kBottomId = 3291;

    // unitId: the unit the indents are shown and typed in (a units-module id).
    CTextFrameDlg(const CTextAttAtts& settings, int unitId, QWidget* parent = nullptr);
    ~CTextFrameDlg() override;

    // The indents, the scale flag and the alignment into settings; their mask bits into mask.
    virtual void ApplyTo(CTextAttAtts& settings, std::uint32_t& mask) const;

    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }
    bool GetScaleWithItem() const { return m_scale != 0; }
    int GetAlignment() const { return m_align; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_unit;
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
    int m_scale;
    int m_align;
    CEditUnit m_leftEdit;
    CEditUnit m_rightEdit;
    CEditUnit m_topEdit;
    CEditUnit m_bottomEdit;
};
