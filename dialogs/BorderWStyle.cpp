/*
 * Builds a border from clones of the selected objects and lets the person try styles and widths on
 * it. Activating the page makes the corner and side pieces, then sets style, frame and width on
 * the border held in the shared wizard data. A style button or a finished width edit later changes
 * that same border, recalculates its bounds and hands it to the preview again. Finish therefore
 * has little left to do beyond a last check and storing the width.
 */
#include "dialogs/BorderWStyle.h"

#include "dialogs/BorderWPage.h"
#include "dialogs/BorderWizardData.h"
#include "dialogs/UnitFieldSpin.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>

#include <vector>

namespace {
constexpr int kStyleUnit = -2;
constexpr int kPieceSide = 72000;   // the pieces are made one inch square
} // namespace

CBorderWStyle::CBorderWStyle(BorderWizardData& data) : OUIWizardPropPage(IDD), m_data(data)
{
    m_preview.SetKeepAspectRatio(true);
    // A starting value in 1/72000 inch (a quarter inch, or half an inch for a whole page).
    // OnSetActive replaces it when there is a border.
    m_width = data.placement != 0 ? 18000 : 36000;
}

CBorderWStyle::~CBorderWStyle() = default;

BOOL CBorderWStyle::OnInitDialog()
{
    AttachUnitFieldSpin(*this, m_widthEdit, kWidth, kStyleUnit);
    OUIWizardPropPage::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHint));
    m_preview.SubclassDlgItem(kPreview, this);
    for (int i = 0; i < int(kStyles.size()); ++i) {
        // The six buttons have consecutive ids, 5227 to 5232, in the order of kStyles. The button
        // is also the connection's context, so the connection ends with it.
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kFirstStyle + i)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, i] { SetStyleIndex(i); });
    }
    m_widthEdit.SetNotifyHandler([this](int code) {
        // Other notifications are ignored, so the range check in widthChanged does not run on
        // them.
        if (code == CEditUnit::kNotifyFinal)
            widthChanged();
    });
    return TRUE;
}

void CBorderWStyle::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, kFirstStyle, m_styleIndex);
    DDX_EditUnit(m_widthEdit, dx, kWidth, m_width, kStyleUnit);
    // The check follows the exchange because it tests the value just read: 50 to 216000.
    DDV_EditUnit(m_widthEdit, dx, m_width, BorderWizardData::kMinimumWidth, BorderWizardData::kMaximumWidth);
}

// Copies of the selected objects, in selection order, as one group fitted into a one-inch square: the corner
// piece, and a copy of it the side piece.
void CBorderWStyle::piecesFromSelection()
{
    CSelection* selection = m_data.document ? m_data.document->GetSelection() : nullptr;
    if (!selection || !m_data.border)
        return;
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // Null entries and objects that give no clone are left out. If nothing remains, the border
        // keeps the pieces it has.
        if (CPtr<CBaseDo> copy = object ? object->Clone() : CPtr<CBaseDo>())
            copies.push_back(copy);
    }
    if (copies.empty())
        return;
    CPtr<CGroupDo> group = MakePtr<CGroupDo>(copies, CContainerDo::TypePlain);
    group->ChildrenChanged();
    group->UpdateCachedGeometry();
    const CRect bounds = group->GetBounds();
    // Empty bounds give no size to scale from, so such a group is used unscaled.
    if (!bounds.IsRectEmpty())
        group->Transform(O2DLtGeneral(CRect(0, 0, kPieceSide, kPieceSide), bounds));
    m_data.border->SetCorner(CPtr<CBaseDo>(group), 0);
    // The side gets a clone of its own, so that corner and side are not the same object.
    m_data.border->SetSide(group->Clone(), 0);
}

BOOL CBorderWStyle::OnSetActive()
{
    SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // Runs on each activation, so pieces follow the selection as it is when the page is entered
    // again.
    piecesFromSelection();
    if (m_data.border) {
        CBorderDo& border = *m_data.border;
        border.SetStyle(kStyles[size_t(m_styleIndex)]);
        border.SetTouching(true);
        border.SetFrame(CRect(0, 0, BorderWizardData::kPreviewSide, BorderWizardData::kPreviewSide));
        // Unless an existing border is being edited, this returns to the default. A width of 9000
        // typed for a whole page becomes 36000 again after Back and a return, while the chosen
        // style index is kept.
        m_width = m_data.DefaultWidth(border.GetWidth());
        border.SetWidth(m_width);
        border.RecalcBounds();
        m_preview.SetObject(CPtr<CBaseDo>(m_data.border));
    }
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CBorderWStyle::OnWizardBack()
{
    // A page id as the result sends the wizard to that page instead of the one before this in the
    // sheet.
    return LRESULT(CBorderWPage::IDD);
}

BOOL CBorderWStyle::OnWizardFinish()
{
    // FALSE keeps the wizard open when the width cannot be read, is out of range, or there is no
    // border to finish.
    if (!UpdateData(TRUE) || m_width < BorderWizardData::kMinimumWidth || !m_data.border)
        return FALSE;
    m_data.border->SetWidth(m_width);
    m_data.border->SetName(QString());
    return TRUE;
}

void CBorderWStyle::SetStyleIndex(int index)
{
    if (index < 0 || index >= int(kStyles.size()))
        return;
    // Stored even without a border, since OnSetActive reads the index when it applies the style.
    // Index 2, for example, selects style 8.
    m_styleIndex = index;
    if (!m_data.border)
        return;
    m_data.border->SetStyle(kStyles[size_t(index)]);
    m_data.border->RecalcBounds();
    m_preview.SetObject(CPtr<CBaseDo>(m_data.border));
}

void CBorderWStyle::widthChanged()
{
    // On a refused width the border and the preview stay at the last accepted one.
    if (!UpdateData(TRUE) || !m_data.border)
        return;
    m_data.border->SetWidth(m_width);
    m_data.border->RecalcBounds();
    m_preview.SetObject(CPtr<CBaseDo>(m_data.border));
}
