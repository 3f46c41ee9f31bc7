/*
 * Edits a chain's layout options through a copy held in the page's members. The constructor reads
 * the chain into the members, converting to the units the edit fields use; DoDataExchange moves
 * values between members and controls and checks their ranges; OnOK converts them back into the
 * chain. The chain is thus untouched until OK has passed the checks.
 */
#include "dialogs/DisplayListDlg.h"

#include "dialogs/UnitFieldSpin.h"
#include "document/DisplayList.h"
#include "platform/ui/DataExchange.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kChainDocumentUnit = -2;
constexpr int kChainDegreesUnit = 8;
constexpr int kChainPercentUnit = 11;
constexpr int kChainNumberUnit = 12;
// The degrees unit's fields hold hundredths of a degree, the percent unit's a factor.
constexpr double kChainHundredths = 100.0;
constexpr double kChainPercent = 100.0;
// The largest 32-bit signed integer, used as the upper limit because distance, count and angles
// end up as int.
constexpr double kChainLargest = 2147483647.0;

// The index of a list the template fills, kept when the list is missing.
void ExchangeChainList(CDataExchange* dx, CDialog& page, int id, int& index)
{
    auto* list = qobject_cast<QComboBox*>(page.GetDlgItem(id));
    if (!list)
        return;
    // On saving, a list with nothing selected reports -1, which is stored as 0.
    if (dx->m_bSaveAndValidate)
        index = std::max(0, list->currentIndex());
    else
        list->setCurrentIndex(index);
}
} // namespace

CDisplayListDlg::CDisplayListDlg(CDisplayList& chain) : OCBasePropertyPage(IDD), m_chain(chain) { readChain(); }

CDisplayListDlg::~CDisplayListDlg() = default;

// Scales are divided by 100 and angles multiplied by 100 here, and writeChain does the reverse, so
// the two must change together. A scale of 150 becomes 1.5 and a turn of 45 degrees becomes 4500.
void CDisplayListDlg::readChain()
{
    m_spacing = m_chain.GetSpacing();
    m_dabs = m_chain.GetDabs();
    m_offset = m_chain.GetOffset();
    m_offsetType = m_chain.GetOffsetType();
    m_orderType = m_chain.GetOrderType();
    m_scale = m_chain.GetScale() / kChainPercent;
    m_scaleIncrement = m_chain.GetScaleIncrement() / kChainPercent;
    m_rotation = m_chain.GetRotation() * kChainHundredths;
    m_rotationIncrement = m_chain.GetRotationIncrement() * kChainHundredths;
    m_followPath = m_chain.IsFollowPath() ? 1 : 0;
}

void CDisplayListDlg::writeChain() const
{
    m_chain.SetSpacing(m_spacing);
    m_chain.SetDabs(m_dabs);
    m_chain.SetOffset(m_offset);
    m_chain.SetOffsetType(m_offsetType);
    m_chain.SetOrderType(m_orderType);
    m_chain.SetScale(m_scale * kChainPercent);
    m_chain.SetScaleIncrement(m_scaleIncrement * kChainPercent);
    // The chain takes whole degrees, so hundredths are rounded: 4549 gives 45 and 4550 gives 46.
    // Capping before the rounding keeps the result within an int.
    m_chain.SetRotation(int(std::lround(std::min(m_rotation / kChainHundredths, kChainLargest))));
    m_chain.SetRotationIncrement(int(std::lround(std::min(m_rotationIncrement / kChainHundredths, kChainLargest))));
    m_chain.SetIsFollowPath(m_followPath != 0);
}

void CDisplayListDlg::DoDataExchange(CDataExchange* dx)
{
    // Each exchange comes before its check, since the check is given the member that the exchange
    // has just filled.
    DDX_EditUnit(m_gapEdit, dx, kGap, m_spacing, kChainDocumentUnit);
    DDV_EditUnit(m_gapEdit, dx, m_spacing, CDisplayList::kMinSpacing, kChainLargest);
    DDX_EditUnit(m_dabsEdit, dx, kDabs, m_dabs, kChainNumberUnit);
    DDV_EditUnit(m_dabsEdit, dx, m_dabs, 1.0, kChainLargest);
    DDX_EditUnit(m_distanceEdit, dx, kDistance, m_offset, kChainDocumentUnit);
    DDV_EditUnit(m_distanceEdit, dx, m_offset, 0.0, kChainLargest);
    ExchangeChainList(dx, *this, kOffsetType, m_offsetType);
    ExchangeChainList(dx, *this, kOrder, m_orderType);
    DDX_EditUnit(m_scaleEdit, dx, kScale, m_scale, kChainPercentUnit);
    // The chain's limits are percentages while the field holds a factor, so they are divided by
    // 100 as well.
    DDV_EditUnit(m_scaleEdit, dx, m_scale, CDisplayList::kMinScale / kChainPercent, CDisplayList::kMaxScale / kChainPercent);
    DDX_EditUnit(m_scaleIncrementEdit, dx, kScaleIncrement, m_scaleIncrement, kChainPercentUnit);
    DDV_EditUnit(m_scaleIncrementEdit, dx, m_scaleIncrement, CDisplayList::kMinScale / kChainPercent,
                 CDisplayList::kMaxScale / kChainPercent);
    DDX_EditUnit(m_angleEdit, dx, kAngle, m_rotation, kChainDegreesUnit);
    DDV_EditUnit(m_angleEdit, dx, m_rotation, 0.0, kChainLargest * kChainHundredths);
    DDX_EditUnit(m_angleIncrementEdit, dx, kAngleIncrement, m_rotationIncrement, kChainDegreesUnit);
    DDV_EditUnit(m_angleIncrementEdit, dx, m_rotationIncrement, 0.0, kChainLargest * kChainHundredths);
    DDX_Check(dx, kFollowPath, m_followPath);
}

BOOL CDisplayListDlg::OnInitDialog()
{
    // The unit given for each spin must be the one DoDataExchange uses for the same field.
    AttachUnitFieldSpin(*this, m_gapEdit, kGap, kChainDocumentUnit);
    AttachUnitFieldSpin(*this, m_dabsEdit, kDabs, kChainNumberUnit);
    AttachUnitFieldSpin(*this, m_distanceEdit, kDistance, kChainDocumentUnit);
    AttachUnitFieldSpin(*this, m_scaleEdit, kScale, kChainPercentUnit);
    AttachUnitFieldSpin(*this, m_scaleIncrementEdit, kScaleIncrement, kChainPercentUnit);
    AttachUnitFieldSpin(*this, m_angleEdit, kAngle, kChainDegreesUnit);
    AttachUnitFieldSpin(*this, m_angleIncrementEdit, kAngleIncrement, kChainDegreesUnit);
    return OCBasePropertyPage::OnInitDialog();
}

// A page that has no window skips the exchange and writes back the values its members hold. If a
// check fails, the chain is left alone.
void CDisplayListDlg::OnOK()
{
    // The sheet has checked the page shown; a page left earlier was checked on leaving.
    if (GetDialogWindow() && !UpdateData(TRUE))
        return;
    writeChain();
}
