/*
 * Holds the field helpers that both Text Flow dialogs use, and the dialog that edits four indents,
 * a scale flag and an alignment. The dialog works on copies taken in its constructor:
 * initialisation fills the list and attaches the unit fields, the data exchange moves the copies
 * to and from the controls, and ApplyTo writes them out.
 */
#include "dialogs/TextFrameDlg.h"

#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include "platform/ui/OUISpinButtonBuddy.h"

#include <QComboBox>
#include <QLineEdit>


namespace {

// "Top", "Centre", "Bottom", "Justify".
constexpr unsigned kTextFlowAlignTexts[] = {1603, 1597, 1604, 1598};
// Must equal the length of the table above, as it bounds the index that ExchangeAlignment selects.
constexpr int kTextFlowAlignCount = 4;

} // namespace

namespace TextFlowFields {

void FillAlignmentList(QComboBox* list)
{
    if (!list)
        return;
    list->clear();
    for (const unsigned id : kTextFlowAlignTexts)
        list->addItem(LoadResString(id));
}

void ExchangeAlignment(CDataExchange* dx, int id, int& value)
{
    auto* list = qobject_cast<QComboBox*>(dx->PrepareCtrl(id));
    if (!list)
        return;
    // An alignment outside the list shows no selection: 4 becomes -1. Reading back with nothing
    // selected gives -1 as well.
    if (dx->m_bSaveAndValidate)
        value = list->currentIndex();
    else
        list->setCurrentIndex(value >= 0 && value < kTextFlowAlignCount ? value : -1);
}

void AttachUnitField(CDialog& dialog, int id, CEditUnit& field, int unitId)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    // A field that already has its edit is left alone, so a second call adds no second spin
    // button.
    if (!edit || field.GetEdit() || !field.Attach(edit))
        return;
    field.SetUnit(unitId);
    auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
    // Both widgets share a parent, so the edit's coordinates apply: an edit at x 100, 60 wide,
    // puts the button at x 160.
    spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
    field.AttachSpin(spin);
}

} // namespace TextFlowFields

CTextFrameDlg::CTextFrameDlg(const CTextAttAtts& settings, int unitId, QWidget* parent)
    : OCBaseDialog(IDD, parent),
      m_unit(unitId),
      m_left(settings.wrapLeft),
      m_right(settings.wrapRight),
      m_top(settings.wrapTop),
      m_bottom(settings.wrapBottom),
      m_scale(settings.scaleWithObject ? 1 : 0),
      m_align(settings.align)
{
}

CTextFrameDlg::~CTextFrameDlg() = default;

BOOL CTextFrameDlg::OnInitDialog()
{
    TextFlowFields::FillAlignmentList(qobject_cast<QComboBox*>(GetDlgItem(kAlignId)));
    TextFlowFields::AttachUnitField(*this, kLeftId, m_leftEdit, m_unit);
    TextFlowFields::AttachUnitField(*this, kRightId, m_rightEdit, m_unit);
    TextFlowFields::AttachUnitField(*this, kTopId, m_topEdit, m_unit);
    TextFlowFields::AttachUnitField(*this, kBottomId, m_bottomEdit, m_unit);
    return OCBaseDialog::OnInitDialog();
}

void CTextFrameDlg::DoDataExchange(CDataExchange* dx)
{
    TextFlowFields::ExchangeAlignment(dx, kAlignId, m_align);
    DDX_Check(dx, kScaleId, m_scale);
    // Each row refers to the members themselves, so the exchange writes straight into them.
    const struct {
        CEditUnit& edit;
        int id;
        double& value;
    } indents[] = {{m_leftEdit, kLeftId, m_left},
                   {m_rightEdit, kRightId, m_right},
                   {m_topEdit, kTopId, m_top},
                   {m_bottomEdit, kBottomId, m_bottom}};
    for (const auto& indent : indents)
        DDX_EditUnit(indent.edit, dx, indent.id, indent.value, m_unit);
}

void CTextFrameDlg::ApplyTo(CTextAttAtts& settings, std::uint32_t& mask) const
{
    settings.wrapLeft = m_left;
    settings.wrapRight = m_right;
    settings.wrapTop = m_top;
    settings.wrapBottom = m_bottom;
    settings.scaleWithObject = m_scale != 0;
    settings.align = m_align;
    // The bits are set whether or not a value changed, and bits already in mask are kept.
    mask |= CTextAttAtts::ChangeAlign | CTextAttAtts::ChangeScaleWithObject | CTextAttAtts::ChangeWrapMargins;
}
