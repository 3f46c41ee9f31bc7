/*
 * Collects how objects are to be aligned or spaced: a vertical and a horizontal choice, two gaps
 * and the page option. Data exchange keeps the choices as radio indexes, and the two code getters
 * translate them through tables. OnInitDialog puts picture panes in place of the placeholders,
 * then disables what a single object cannot use and ties each gap field to its end-to-end radio.
 */
#include "dialogs/AlignDlg.h"

#include "dialogs/AlphaPane.h"
#include "dialogs/UnitFieldSpin.h"
#include "document/ImageManager.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "units/Units.h"

#include <QAbstractButton>
#include <QDialog>

#include <array>

namespace {

constexpr unsigned kAlignCaption = 2619;
constexpr int kAlignCellWidth = 18;
const QString kAlignStrip = QStringLiteral("Buttons/Panes/Align.png");

// Indexed by the radio's place in its group, so the order must follow the buttons: vertical choice
// 3 gives code 10, horizontal choice 3 gives 9.
constexpr std::array<int, 5> kAlignVerticalCodes{2, 6, 4, 10, 7};
constexpr std::array<int, 5> kAlignHorizontalCodes{1, 5, 3, 9, 8};

struct AlignPaneCell {
    int id;
    int cell;
};
// Beside Top, Centre, Bottom, Space Evenly, Top to Bottom, then Left, Centre, Right, Space Evenly, Left to Right.
constexpr std::array<AlignPaneCell, 10> kAlignPanes{{{4464, 0}, {4465, 5}, {4466, 1}, {4467, 6}, {4468, 8},
                                           {4469, 2}, {4470, 4}, {4471, 3}, {4472, 7}, {4490, 9}}};
// What a single object cannot use: aligning to the others, spacing and end-to-end choices.
constexpr std::array<int, 9> kAlignNotForOneObject{CAlignDlg::kIncludePage, 3293, 3298, 3292, 3297, 4467, 4468, 4472, 4490};

int alignCodeOf(const std::array<int, 5>& codes, int choice)
{
    // A choice outside the table, such as -1, gives 0, a value neither table contains.
    return choice >= 0 && choice < int(codes.size()) ? codes[std::size_t(choice)] : 0;
}

} // namespace

CAlignDlg::CAlignDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
    m_strip = ImageManager::Instance()->GetImage(kAlignStrip);
}

CAlignDlg::~CAlignDlg() = default;

int CAlignDlg::GetHorizontalCode() const
{
    return alignCodeOf(kAlignHorizontalCodes, m_horizontalChoice);
}

int CAlignDlg::GetVerticalCode() const
{
    return alignCodeOf(kAlignVerticalCodes, m_verticalChoice);
}

void CAlignDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, kFirstVertical, m_verticalChoice);
    DDX_Radio(dx, kFirstHorizontal, m_horizontalChoice);
    DDX_Check(dx, kIncludePage, m_includePage);
    DDX_EditUnit(m_horizontalGapEdit, dx, kHorizontalGap, m_gapX, kCurrentHorizontalUnit);
    // Gaps may be negative, down to -kMaxGap.
    DDV_EditUnit(m_horizontalGapEdit, dx, m_gapX, -kMaxGap, kMaxGap);
    DDX_EditUnit(m_verticalGapEdit, dx, kVerticalGap, m_gapY, kCurrentVerticalUnit);
    DDV_EditUnit(m_verticalGapEdit, dx, m_gapY, -kMaxGap, kMaxGap);
}

BOOL CAlignDlg::OnInitDialog()
{
    AttachUnitFieldSpin(*this, m_horizontalGapEdit, kHorizontalGap, kCurrentHorizontalUnit);
    AttachUnitFieldSpin(*this, m_verticalGapEdit, kVerticalGap, kCurrentVerticalUnit);
    OCBaseDialog::OnInitDialog();
    // Must run before the single-object step, which disables some panes by id: a placeholder
    // disabled first would be replaced by a new, enabled pane.
    makePanes();
    if (m_singleObject) {
        for (const int id : kAlignNotForOneObject)
            if (QWidget* control = GetDlgItem(id))
                control->setEnabled(false);
    }
    // Sets the starting state by hand, as the toggled signals are connected only afterwards.
    enableGaps();
    // Walks the whole id range; an id with no button behind it is skipped. Each radio signals when
    // it goes off as well as on, so leaving an end-to-end choice disables its gap again.
    for (int id = kFirstVertical; id <= kLeftToRight; ++id) {
        if (auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(radio, &QAbstractButton::toggled, radio, [this] { enableGaps(); });
    }
    if (QDialog* window = GetDialogWindow())
        window->setWindowTitle(LoadResString(kAlignCaption));
    return TRUE;
}

void CAlignDlg::makePanes()
{
    for (const AlignPaneCell& pane : kAlignPanes) {
        QWidget* placeholder = GetDlgItem(pane.id);
        if (!placeholder || !placeholder->parentWidget())
            continue;
        auto* alpha = new CAlphaPane(placeholder->parentWidget());
        // Geometry and parent are taken from the placeholder before it is deleted, and the pane
        // takes over its id so that GetDlgItem can find it later.
        alpha->setGeometry(placeholder->geometry());
        ::SetDlgCtrlID(alpha, pane.id);
        delete placeholder;
        alpha->SetStrip(m_strip, kAlignCellWidth, pane.cell);
        alpha->show();
    }
}

void CAlignDlg::enableGaps()
{
    const auto checked = [this](int id) {
        const auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id));
        // A missing radio counts as unchecked, which leaves its gap disabled.
        return radio && radio->isChecked();
    };
    const bool across = checked(kLeftToRight);
    const bool down = checked(kTopToBottom);
    // The label follows its field, and each direction depends on its own radio alone, so both gaps
    // can be enabled at once.
    for (const int id : {kHorizontalGap, kHorizontalGapLabel})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(across);
    for (const int id : {kVerticalGap, kVerticalGapLabel})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(down);
}
