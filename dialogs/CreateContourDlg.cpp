/*
 * Turns a choice of contour size and side into a percentage. A static record seeds the members in
 * the constructor, DoDataExchange moves them to and from the controls, and OnOK alone writes them
 * back, so a cancelled dialog leaves the record as it was. GetPercent works on the members and
 * therefore reflects the last exchange, not what is being typed.
 */
#include "dialogs/CreateContourDlg.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

constexpr unsigned kContourEnterAnInteger = 61712;
constexpr unsigned kContourIntegerRange = 61714;
constexpr int kContourMaxPercent = 100;
// Percent of the object's diagonal by size: outside, then inside.
constexpr int kContourOutsidePercent[] = {2, 5, 10};
constexpr int kContourInsidePercent[] = {2, 4, 6};

// The choices of the last OK, kept while the program runs.
struct RememberedContourChoices {
    int size = CCreateContourDlg::Small;
    int side = CCreateContourDlg::Outside;
    int customPercent = 0;
};
RememberedContourChoices& rememberedContourChoices()
{
    static RememberedContourChoices choices;
    return choices;
}

// Text such as "12.5", or a number too large for int, gets the integer message; 101 with limits 0
// to 100 gets the range message. No return follows either Fail, so keeping the old value depends
// on Fail leaving the function, as MFC's does by exception.
void exchangeContourInteger(CDataExchange* dx, int id, int& value, int minimum, int maximum)
{
    if (!dx->PrepareEditCtrl(id))
        return;
    if (!dx->m_bSaveAndValidate) {
        dx->m_pDlgWnd->SetDlgItemText(id, QString::number(value));
        return;
    }
    bool ok = false;
    const int typed = dx->m_pDlgWnd->GetDlgItemText(id).trimmed().toInt(&ok);
    if (!ok) {
        OCMessageBox(LoadResString(kContourEnterAnInteger), MB_OK | MB_ICONWARNING);
        dx->Fail();
    }
    if (typed < minimum || typed > maximum) {
        OCMessageBox(LoadResString(kContourIntegerRange).arg(minimum).arg(maximum), MB_OK | MB_ICONWARNING);
        dx->Fail();
    }
    value = typed;
}

} // namespace

CCreateContourDlg::CCreateContourDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
    m_size = rememberedContourChoices().size;
    m_side = rememberedContourChoices().side;
    m_customPercent = rememberedContourChoices().customPercent;
}

int CCreateContourDlg::GetPercent() const
{
    if (m_size == Custom)
        return m_customPercent;
    // The clamp keeps the table index within 0 to 2 even if no radio was checked. Medium is index
    // 1: 4 percent inside, 5 outside.
    const int size = std::clamp(m_size, int(Small), int(Large));
    return m_side == Inside ? kContourInsidePercent[size] : kContourOutsidePercent[size];
}

void CCreateContourDlg::DoDataExchange(CDataExchange* dx)
{
    // The radio's place in its group becomes the value, so the Size and Side enumerators must
    // follow the order of the buttons.
    DDX_Radio(dx, kSmall, m_size);
    DDX_Radio(dx, kOutside, m_side);
    exchangeContourInteger(dx, kCustomPercent, m_customPercent, 0, kContourMaxPercent);
}

BOOL CCreateContourDlg::OnInitDialog()
{
    if (QWidget* custom = GetDlgItem(kCustomPercent))
        custom->setEnabled(m_size == Custom);
    OCBaseDialog::OnInitDialog();
    for (const int id : {kSmall, kMedium, kLarge, kCustom}) {
        if (auto* radio = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(radio, &QAbstractButton::toggled, radio, [this] { enableCustom(); });
    }
    return TRUE;
}

void CCreateContourDlg::enableCustom()
{
    // Toggled also fires for the radio being switched off, so the state is read from the custom
    // radio itself.
    const auto* custom = qobject_cast<QAbstractButton*>(GetDlgItem(kCustom));
    if (QWidget* field = GetDlgItem(kCustomPercent))
        field->setEnabled(custom && custom->isChecked());
}

void CCreateContourDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    rememberedContourChoices() = {m_size, m_side, m_customPercent};
    EndDialog(IDOK);
}
