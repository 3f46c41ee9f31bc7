/*
 * Edits a wrap style, a side and four distances held in internal units. OnInitDialog makes the
 * button groups and distance fields, DoDataExchange carries values between them and the members,
 * and UpdateControls enables what the checked style can use. While the dialog is open, spinner
 * steps and commits also write the distances back through ReadDistances. Groups or fields that
 * could not be made are skipped, and their members keep the caller's values.
 */
#include "dialogs/WrapSettingsDialog.h"

#include "dialogs/ButtonPicture.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "platform/win/WinMessages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace LocalWrapSettingsDialog {

struct PictureButton {
    int id;
    const char* picture;
};
// The position in this array is the style number, because makeGroup uses it as the button's id in
// the group; reordering the entries would change the stored styles.
constexpr PictureButton kStyleButtons[] = {
    {5319, "Dialogs/Text Wrap/Style None.png"},   {5320, "Dialogs/Text Wrap/Style Top & Bottom.png"},
    {5321, "Dialogs/Text Wrap/Style Square.png"}, {5322, "Dialogs/Text Wrap/Style Tight.png"},
    {5323, "Dialogs/Text Wrap/Style Inside.png"}, {5324, "Dialogs/Text Wrap/Style Edge.png"}};
// Position is the side number here too, which is why 5329 stands first: it is side 0, and 5325 to
// 5328 are sides 1 to 4.
constexpr PictureButton kSideButtons[] = {
    {5329, "Dialogs/Text Wrap/To All.png"},   {5325, "Dialogs/Text Wrap/To Both.png"},
    {5326, "Dialogs/Text Wrap/To Left.png"},  {5327, "Dialogs/Text Wrap/To Right.png"},
    {5328, "Dialogs/Text Wrap/To Largest.png"}};
using D = WrapSettingsDialog;
// Left, top, right, bottom: the order of m_edits.
constexpr int kEditIds[] = {D::kLeftEdit, D::kTopEdit, D::kRightEdit, D::kBottomEdit};
constexpr int kLabelIds[] = {D::kLeftLabel, D::kTopLabel, D::kRightLabel, D::kBottomLabel};
constexpr int kStyleNone = 0;
constexpr int kStyleTopAndBottom = 1;

// An arrow click moves a distance by one of the shown unit, or by a tenth where that unit is large (inches,
// centimetres), so that the field's own value changes by a step a person can see.
double SpinStep(const OCUnit::UnitId& shown)
{
    const double one = OCUnit(1.0, shown).GetValue(OCUnit::kInternal);
    constexpr double kLargestStep = 9000.0; // an eighth of an inch
    // Written as a negated test so that NaN also takes the fallback; the step is always above 0.
    if (!(one > 0.0))
        return 1000.0;
    // With 9000 as an eighth of an inch, an inch is 72000: over the limit, so it steps by 7200. A
    // unit of 1000 steps by its whole self.
    return one > kLargestStep ? one / 10.0 : one;
}

// An index without a button, such as the initial -1, finds null and leaves the group as it is.
void CheckIndex(QButtonGroup* group, int index)
{
    if (QAbstractButton* button = group ? group->button(index) : nullptr)
        button->setChecked(true);
}

} // namespace LocalWrapSettingsDialog

namespace LWS = LocalWrapSettingsDialog;

WrapSettingsDialog::WrapSettingsDialog(const OCUnit::UnitId& unit, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_unit(unit), m_borders(0, 0, 0, 0)
{
}

// Defined here because destroying the fields needs the full type of OUIUnitSpinningEdit, which the
// header only declares.
WrapSettingsDialog::~WrapSettingsDialog() = default;

void WrapSettingsDialog::SetOutline(const WrapOutline& outline)
{
    m_style = outline.GetStyle();
    m_side = outline.GetWrapToSide();
    SetBorders(outline.GetBorders());
}

void WrapSettingsDialog::SetBorders(const CRect& borders)
{
    m_borders = CRect(std::max(0, int(borders.left)), std::max(0, int(borders.top)), std::max(0, int(borders.right)),
                      std::max(0, int(borders.bottom)));
}

WrapOutline WrapSettingsDialog::GetOutline() const
{
    WrapOutline outline;
    // A style or side still at -1, neither set nor chosen, goes out as 0.
    outline.Set(m_borders, std::max(0, m_style), std::max(0, m_side));
    return outline;
}

OUIUnitSpinningEdit* WrapSettingsDialog::GetDistanceEdit(int editId) const
{
    for (size_t i = 0; i < m_edits.size(); ++i)
        if (LWS::kEditIds[i] == editId)
            return m_edits[i].get();
    return nullptr;
}

BOOL WrapSettingsDialog::OnInitDialog()
{
    // Both steps come before the first loading of values, since DoDataExchange passes over groups
    // and fields that do not exist yet.
    CreatePictureButtons();
    CreateDistanceEdits();
    OCBaseDialog::OnInitDialog();
    UpdateControls();
    return TRUE;
}

void WrapSettingsDialog::CreatePictureButtons()
{
    QWidget* window = GetDialogWindow();
    const auto makeGroup = [&](const auto& buttons) {
        auto* group = new QButtonGroup(window);
        group->setExclusive(true);
        int index = 0;
        for (const LWS::PictureButton& made : buttons) {
            auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(made.id));
            if (!button) {
                // A missing button still uses up its number, so the later ones keep theirs:
                // without 5321, button 5322 is still style 3.
                ++index;
                continue;
            }
            ShowButtonPicture(*button, QString::fromUtf8(made.picture));
            group->addButton(button, index++);
        }
        return group;
    };
    m_styles = makeGroup(LWS::kStyleButtons);
    m_sides = makeGroup(LWS::kSideButtons);
    // Only clicks raise idClicked, not setChecked, so OnInitDialog has to call UpdateControls
    // itself once the values are loaded.
    QObject::connect(m_styles, &QButtonGroup::idClicked, window, [this](int) { UpdateControls(); });
}

void WrapSettingsDialog::CreateDistanceEdits()
{
    for (size_t i = 0; i < m_edits.size(); ++i) {
        const int id = LWS::kEditIds[i];
        QWidget* placeholder = GetDlgItem(id);
        if (!placeholder)
            continue;
        const QRect place = placeholder->geometry();
        const QString name = placeholder->objectName();
        // Deleted at once, after its place and name were read, because the new field is created
        // with the same id.
        delete placeholder;
        auto edit = std::make_unique<OUIUnitSpinningEdit>(-1);
        // QRect's right and bottom are the last pixel inside, CRect's the first outside: a box at
        // 10 that is 50 wide has right() 59, and 59 + 1 keeps the width at 50.
        edit->Create(WS_CHILD | WS_VISIBLE, CRect(place.left(), place.top(), place.right() + 1, place.bottom() + 1),
                     this, UINT(id));
        edit->SetUnit({OCUnit::kInternal, 1.0});
        edit->SetDisplayUnit(m_unit);
        edit->SetRange(OCUnit(0, OCUnit::kInternal), OCUnit(INT_MAX, OCUnit::kInternal));
        edit->GetUnitCtrl().SetStep(LWS::SpinStep(m_unit));
        if (QLineEdit* line = edit->GetEdit())
            line->setObjectName(name);
        // The label stands beside the field without naming it, so the field carries the label's text.
        if (QWidget* label = GetDlgItem(LWS::kLabelIds[i]))
            edit->SetAccessibleName(label->property("text").toString().remove(QLatin1Char(':')));
        m_edits[i] = std::move(edit);
    }
}

int WrapSettingsDialog::CheckedStyle() const { return m_styles ? m_styles->checkedId() : m_style; }

void WrapSettingsDialog::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        LWS::CheckIndex(m_styles, m_style);
        LWS::CheckIndex(m_sides, m_side);
        const int values[] = {int(m_borders.left), int(m_borders.top), int(m_borders.right), int(m_borders.bottom)};
        for (size_t i = 0; i < m_edits.size(); ++i)
            if (m_edits[i])
                m_edits[i]->SetValue(OCUnit(values[i], OCUnit::kInternal));
        return;
    }
    // Text typed but not yet committed (OK pressed with Enter from a field) counts as well.
    for (const std::unique_ptr<OUIUnitSpinningEdit>& edit : m_edits)
        if (edit)
            edit->GetUnitCtrl().Commit();
    // checkedId is -1 while no button is checked; the member then keeps its value.
    if (m_styles && m_styles->checkedId() >= 0)
        m_style = m_styles->checkedId();
    if (m_sides && m_sides->checkedId() >= 0)
        m_side = m_sides->checkedId();
    ReadDistances();
}

// Starts from the stored distances, so a field that is missing or gives no value keeps its old
// one. Values are clamped before they are rounded by adding 0.5 and cutting: 2834.6 becomes 2835,
// and INT_MAX + 0.5 is cut back to INT_MAX, so the cast cannot overflow.
void WrapSettingsDialog::ReadDistances()
{
    int values[] = {int(m_borders.left), int(m_borders.top), int(m_borders.right), int(m_borders.bottom)};
    for (size_t i = 0; i < m_edits.size(); ++i) {
        OCUnit value;
        if (m_edits[i] && m_edits[i]->GetValue(value))
            values[i] = int(std::clamp(m_edits[i]->GetValue(OCUnit::kInternal), 0.0, double(INT_MAX)) + 0.5);
    }
    SetBorders(CRect(values[0], values[1], values[2], values[3]));
}

BOOL WrapSettingsDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A step of a spinner keeps the values in step with the fields, as a typed and committed value does.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && (header->code == OUIUnitSpinningEdit::kNotifySliding ||
                   header->code == OUIUnitSpinningEdit::kNotifyCommitted))
        ReadDistances();
    return OCBaseDialog::OnNotify(wParam, lParam, result);
}

void WrapSettingsDialog::UpdateControls()
{
    const int style = CheckedStyle();
    // Top-and-bottom wrap puts no text beside the object, so it leaves only the vertical distances
    // enabled; style none disables all. With no style checked (-1) both tests pass and everything
    // is enabled.
    const bool sides = style != LWS::kStyleNone && style != LWS::kStyleTopAndBottom;
    const bool vertical = style != LWS::kStyleNone;
    const auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    for (const LWS::PictureButton& button : LWS::kSideButtons)
        enable(button.id, sides);
    for (int id : {kLeftLabel, kLeftEdit, kRightLabel, kRightEdit})
        enable(id, sides);
    for (int id : {kTopLabel, kTopEdit, kBottomLabel, kBottomEdit})
        enable(id, vertical);
}
