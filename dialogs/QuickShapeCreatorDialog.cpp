/*
 * Lets the user choose a shape's type, size and parameters, with one CQShapeDo, m_shape, as the
 * model behind all controls. An accepted edit or slider move changes m_shape and then calls
 * shapeChanged to refresh the preview. Choosing a type also rebuilds the form through fillGrid,
 * because the parameter rows depend on the type. While code fills controls, m_filling is set and
 * the edit and slider handlers ignore their signals. OnOK stores the result in a record shared by
 * all instances, from which the next dialog takes its starting size.
 */
#include "dialogs/QuickShapeCreatorDialog.h"

#include "document/ObjectDefaults.h"

#include "attributes/QuickShapeInfo.h"
#include "controls/ObjectPreviewCtrl.h"
#include "controls/ShapeFlyouts.h"
#include "document/ObjectDefaults.h"
#include "document/VantilDoc.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr unsigned kTextProperties = 2141;
constexpr unsigned kTextParameters = 2142;
constexpr unsigned kTextType = 1542;
constexpr unsigned kTextWidth = 12043;
constexpr unsigned kTextHeight = 12044;
constexpr int kSizeDecimals = 3;
constexpr int kParameterDecimals = 2;

CQuickShapeCreatorDialog::Remembered& remembered()
{
    // One record lives until the program ends, made on first use; it is not written to disk here.
    static CQuickShapeCreatorDialog::Remembered values;
    return values;
}

QLabel* CategoryLabel(unsigned textId)
{
    auto* label = new QLabel(LoadResString(textId));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The types of the shapes flyout in its order; every type without the frame's bars.
std::vector<int> ListedShapeTypes()
{
    std::vector<int> types;
    const IShapeFlyouts* flyouts = ShapeFlyouts::Get();
    const int count = flyouts ? flyouts->GetFlyoutEntryCount(CQuickShapeCreatorDialog::kShapesFlyout) : -1;
    // A count of zero is not the same as none: it gives an empty list, while a negative count
    // falls back to all types.
    if (count < 0) {
        for (int type = 0; type < CQuickShapeInfo::kTypeCount; ++type)
            types.push_back(type);
        return types;
    }
    for (int i = 0; i < count; ++i) {
        // Entries that name no shape are skipped, so the list can be shorter than count.
        if (const std::optional<int> type = flyouts->GetFlyoutShape(CQuickShapeCreatorDialog::kShapesFlyout, i))
            types.push_back(*type);
    }
    return types;
}

// The names the type list shows, as the shapes flyout names its shapes; the shape types' own names without the
// frame's bars.
QStringList ListedShapeNames(const std::vector<int>& types)
{
    QStringList names;
    if (const IShapeFlyouts* flyouts = ShapeFlyouts::Get())
        flyouts->GetFlyoutShapeNames(CQuickShapeCreatorDialog::kShapesFlyout, names);
    // A combo index is used directly as an index into the types, so the flyout's names serve only
    // when there is exactly one for each type. With 12 types and 11 names, all names come from
    // CQuickShapeInfo instead.
    if (names.size() == qsizetype(types.size()))
        return names;
    names.clear();
    for (const int type : types)
        names.append(CQuickShapeInfo::GetTypeName(type));
    return names;
}

int RoundUnits(double value)
{
    return int(std::lround(value));
}

} // namespace

CQuickShapeCreatorDialog::CQuickShapeCreatorDialog(int shapeType, const CVantilDoc* document, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_shape(MakePtr<CQShapeDo>()), m_types(ListedShapeTypes())
{
    m_shape->SetShapeType(shapeType);
    // The remembered size applies whatever the type; the remembered parameters are restored later,
    // and only for the same type.
    m_shape->FitShapeToRect(CRect(0, 0, remembered().width, remembered().height), O2DLtGeneral());
    if (document) {
        int unit = OCUnit::kInches;
        double factor = 1.0;
        document->GetDisplayUnit(unit, factor);
        m_displayUnit = OCUnit::UnitId{unit, 1.0};
        // The preview shows the shape in the project's own look.
        CObjectDefaults::Of(document).ApplyTo(m_shape.get(), true);
    }
}

CQuickShapeCreatorDialog::~CQuickShapeCreatorDialog() = default;

const CQuickShapeCreatorDialog::Remembered& CQuickShapeCreatorDialog::GetRemembered()
{
    return remembered();
}

void CQuickShapeCreatorDialog::ResetRemembered()
{
    remembered() = Remembered();
}

BOOL CQuickShapeCreatorDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The parameters of the last shape of this type come back.
    if (m_shape->GetShapeType() == remembered().type) {
        for (int i = 0; i < kKeptParameters && i < m_shape->GetHandleCount(); ++i) {
            // Reading the handle first gives value the handle's own unit. A parameter with nothing
            // remembered is then set to zero in that unit.
            OCUnit value;
            m_shape->GetHandleAsUnit(i, value);
            value.SetValue(0.0);
            m_shape->SetHandleFromUnit(i, remembered().parameters[size_t(i)].value_or(value));
        }
    }
    if (QWidget* placeholder = GetDlgItem(kPreviewId)) {
        auto* layout = new QVBoxLayout(placeholder);
        layout->setContentsMargins(2, 2, 2, 2);
        m_preview = new CObjectPreviewCtrl(placeholder);
        layout->addWidget(m_preview);
    }
    if (QWidget* placeholder = GetDlgItem(kGridId)) {
        m_form = new QFormLayout(placeholder);
        m_form->setContentsMargins(0, 0, 0, 0);
    }
    // The form is filled after the parameters are restored, so its rows show the restored values.
    fillGrid();
    shapeChanged();
    return TRUE;
}

void CQuickShapeCreatorDialog::fillGrid()
{
    // The pointers are dropped first because removeRow below deletes the widgets they point to.
    m_typeCombo = nullptr;
    m_widthEdit = m_heightEdit = nullptr;
    m_parameterEdits.clear();
    m_parameterSliders.clear();
    if (!m_form)
        return;
    // Set before the rows go, so that a signal sent while controls are removed or filled is not
    // taken for user input.
    m_filling = true;
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);

    m_form->addRow(CategoryLabel(kTextProperties));
    m_typeCombo = new QComboBox();
    m_typeCombo->addItems(ListedShapeNames(m_types));
    const auto shown = std::find(m_types.begin(), m_types.end(), m_shape->GetShapeType());
    // A shape type missing from the list leaves the combo without a selection.
    m_typeCombo->setCurrentIndex(shown == m_types.end() ? -1 : int(shown - m_types.begin()));
    // Qt sends activated only for a choice by the user, so setting the index above does not call
    // ChooseType.
    QObject::connect(m_typeCombo, &QComboBox::activated, m_typeCombo, [this](int index) { ChooseType(index); });
    m_form->addRow(LoadResString(kTextType), m_typeCombo);

    const CRect bounds = m_shape->GetBounds();
    auto sizeEdit = [this](int length) {
        auto* edit = new QLineEdit(OCUnit(length, OCUnit::kInternal).Format(m_displayUnit, 0, kSizeDecimals));
        // Either edit sends both texts, since the shape is fitted to a whole rectangle. The null
        // tests cover a form that is being rebuilt.
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] {
            if (!m_filling && m_widthEdit && m_heightEdit)
                EnterSize(m_widthEdit->text(), m_heightEdit->text());
        });
        return edit;
    };
    m_widthEdit = sizeEdit(bounds.Width());
    m_heightEdit = sizeEdit(bounds.Height());
    m_form->addRow(LoadResString(kTextWidth), m_widthEdit);
    m_form->addRow(LoadResString(kTextHeight), m_heightEdit);

    m_form->addRow(CategoryLabel(kTextParameters));
    const CQuickShapeInfo& info = m_shape->GetShapeInfo();
    for (int i = 0; i < m_shape->GetHandleCount(); ++i) {
        QString name;
        info.GetHandleName(name, i);
        OCUnit value;
        m_shape->GetHandleAsUnit(i, value);
        OCUnit low;
        OCUnit high;
        info.GetHandleRange(i, low, high);
        auto* edit = new QLineEdit(value.Format(value.GetUnitId(), 0, kParameterDecimals));
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, i, edit] {
            if (!m_filling)
                EnterParameter(i, edit->text());
        });
        auto* slider = new QSlider(Qt::Horizontal);
        // A slider holds whole numbers only, so the range is widened outwards: 0.5 to 7.2 becomes
        // 0 to 8. A value of 3.6 puts the slider at 4 while the edit still shows the decimals.
        slider->setRange(int(std::floor(low.GetValue())), int(std::ceil(high.GetValue())));
        slider->setValue(int(std::lround(value.GetValue())));
        QObject::connect(slider, &QSlider::valueChanged, slider, [this, i](int at) {
            if (!m_filling)
                MoveParameterSlider(i, at);
        });
        auto* row = new QWidget();
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(edit, 1);
        rowLayout->addWidget(slider, 2);
        m_form->addRow(name, row);
        // The position in both vectors equals the handle's index, which MoveParameterSlider uses
        // to find the edit.
        m_parameterEdits.push_back(edit);
        m_parameterSliders.push_back(slider);
    }
    m_filling = false;
}

void CQuickShapeCreatorDialog::shapeChanged()
{
    if (m_preview) {
        m_preview->SetObject(CPtr<CBaseDo>(m_shape.get()));
        m_preview->update();
    }
}

void CQuickShapeCreatorDialog::ChooseType(int listIndex)
{
    if (listIndex < 0 || listIndex >= int(m_types.size()))
        return;
    // The size is read before the type changes, so the new shape takes over the old one's width
    // and height, placed at the origin.
    const CRect bounds = m_shape->GetBounds();
    m_shape->SetShapeType(m_types[size_t(listIndex)]);
    m_shape->FitShapeToRect(CRect(0, 0, bounds.Width(), bounds.Height()), O2DLtGeneral());
    fillGrid();
    shapeChanged();
}

void CQuickShapeCreatorDialog::EnterSize(const QString& width, const QString& height)
{
    OCUnit w(0.0, m_displayUnit);
    OCUnit h(0.0, m_displayUnit);
    // If either text cannot be parsed, the shape and both edits stay as they are.
    if (!w.ParseUnits(width, m_displayUnit) || !h.ParseUnits(height, m_displayUnit))
        return;
    const int internalWidth = RoundUnits(w.GetValue(OCUnit::kInternal));
    const int internalHeight = RoundUnits(h.GetValue(OCUnit::kInternal));
    // Tested after rounding, so a positive size such as 0.4 internal units, which rounds to 0, is
    // refused as well.
    if (internalWidth <= 0 || internalHeight <= 0)
        return;
    m_shape->FitShapeToRect(CRect(0, 0, internalWidth, internalHeight), O2DLtGeneral());
    if (m_widthEdit && m_heightEdit) {
        // Both edits are rewritten from the rounded internal size, so they show the size asked of
        // the shape, in the display unit.
        m_filling = true;
        m_widthEdit->setText(OCUnit(internalWidth, OCUnit::kInternal).Format(m_displayUnit, 0, kSizeDecimals));
        m_heightEdit->setText(OCUnit(internalHeight, OCUnit::kInternal).Format(m_displayUnit, 0, kSizeDecimals));
        m_filling = false;
    }
    shapeChanged();
}

void CQuickShapeCreatorDialog::EnterParameter(int index, const QString& text)
{
    OCUnit value;
    // The first call also supplies the unit in which the text is read; it fails for an index
    // without a handle.
    if (!m_shape->GetHandleAsUnit(index, value) || !value.ParseUnits(text, value.GetUnitId()))
        return;
    m_shape->SetHandleFromUnit(index, value);
    shapeChanged();
}

void CQuickShapeCreatorDialog::MoveParameterSlider(int index, int value)
{
    OCUnit unit;
    if (!m_shape->GetHandleAsUnit(index, unit))
        return;
    unit.SetValue(value);
    m_shape->SetHandleFromUnit(index, unit);
    // Without a form there are no edits, yet the shape still changes.
    if (index < int(m_parameterEdits.size())) {
        m_filling = true;
        OCUnit shown;
        // The value is read back from the shape, so the edit shows what the shape holds and not
        // the raw slider position.
        m_shape->GetHandleAsUnit(index, shown);
        m_parameterEdits[size_t(index)]->setText(shown.Format(shown.GetUnitId(), 0, kParameterDecimals));
        m_filling = false;
    }
    shapeChanged();
}

void CQuickShapeCreatorDialog::OnOK()
{
    // What is typed but not yet confirmed counts.
    if (m_widthEdit && m_heightEdit)
        EnterSize(m_widthEdit->text(), m_heightEdit->text());
    Remembered& kept = remembered();
    const CRect bounds = m_shape->GetBounds();
    kept.width = bounds.right - bounds.left;
    kept.height = bounds.bottom - bounds.top;
    kept.type = m_shape->GetShapeType();
    // All slots are written, and those past the shape's handles are emptied, so no parameters of
    // an earlier type remain under the new one.
    for (int i = 0; i < kKeptParameters; ++i) {
        OCUnit value;
        kept.parameters[size_t(i)] =
            m_shape->GetHandleAsUnit(i, value) ? std::optional<OCUnit>(value) : std::nullopt;
    }
    OCBaseDialog::OnOK();
}
