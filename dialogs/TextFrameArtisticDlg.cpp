/*
 * Edits its own copies of a text's width, wrapping and alignment, taken in the constructor and
 * written back only by ApplyTo. The data exchange moves the copies to and from the controls, using
 * the list and unit field helpers shared with CTextFrameDlg.
 */
#include "dialogs/TextFrameArtisticDlg.h"

#include "dialogs/TextFrameDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QComboBox>
#include <QWidget>

#include <limits>

CTextFrameArtisticDlg::CTextFrameArtisticDlg(const CTextAttAtts& settings, bool wrappingAllowed, int unitId,
                                             QWidget* parent)
    : OCBaseDialog(IDD, parent),
      m_unit(unitId),
      m_measure(settings.measure),
      m_align(settings.align),
      m_wrap(settings.IsWrapping() ? 1 : 0),
      m_wrappingAllowed(wrappingAllowed)
{
}

CTextFrameArtisticDlg::~CTextFrameArtisticDlg() = default;

BOOL CTextFrameArtisticDlg::OnInitDialog()
{
    // An index can be selected only in a filled list, so the entries go in before values are first
    // shown.
    TextFlowFields::FillAlignmentList(qobject_cast<QComboBox*>(GetDlgItem(kAlignId)));
    TextFlowFields::AttachUnitField(*this, kMeasureId, m_measureEdit, m_unit);
    return OCBaseDialog::OnInitDialog();
}

void CTextFrameArtisticDlg::DoDataExchange(CDataExchange* dx)
{
    TextFlowFields::ExchangeAlignment(dx, kAlignId, m_align);
    DDX_Check(dx, kWrapId, m_wrap);
    DDX_EditUnit(m_measureEdit, dx, kMeasureId, m_measure, m_unit);
    DDV_EditUnit(m_measureEdit, dx, m_measure, 0.0, double(std::numeric_limits<int>::max()));
    // Needed only when values go to the controls. The spin button is reached through the unit
    // field, so the loop over ids does not cover it.
    if (!dx->m_bSaveAndValidate && !m_wrappingAllowed) {
        for (const int id : {kWrapId, kMeasureId}) {
            if (QWidget* control = GetDlgItem(id))
                control->setEnabled(false);
        }
        if (OUISpinButtonBuddy* spin = m_measureEdit.GetSpin())
            spin->setEnabled(false);
    }
}

void CTextFrameArtisticDlg::ApplyTo(CTextAttAtts& settings, std::uint32_t& mask) const
{
    settings.measure = m_measure;
    settings.SetWrapping(m_wrap != 0);
    settings.align = m_align;
    mask |= CTextAttAtts::ChangeAlign | CTextAttAtts::ChangeWrapping | CTextAttAtts::ChangeMeasure;
}
