/*
 * Binds line edits to measurements held in text units, and moves three such positions between a
 * paragraph's attributes and their fields. ListPositionField wraps one edit, with a spinner cut
 * out of its right end, and reports each value taken unless it is being read. ListPositions holds
 * the plain numbers: LoadIndents then Show brings them to the screen, Take then SaveList brings
 * them back. The numbers can be used before Create, as the field loops skip fields that don't
 * exist yet.
 */
#include "dialogs/ListPositionField.h"

#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "platform/ui/CtrlId.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/ui/OUIUnitCtrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kListFieldSpinnerWidth = 16;
// A step is a tenth of the unit shown, and never less than a point.
constexpr double kListFieldStepShare = 0.1;
constexpr double kListFieldSmallestStep = 1000.0;

// The arrows take no focus, so clicking one doesn't make the edit lose it and commit its text;
// Step therefore commits for itself.
QToolButton* listFieldArrow(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

ListPositionField::ListPositionField(QLineEdit* edit, int spinId, std::function<void()> changed)
    : m_edit(edit), m_changed(std::move(changed))
{
    // Without an edit m_unit stays null, and the other methods test for that.
    if (!edit)
        return;
    m_unit = std::make_unique<OUIUnitCtrl>(edit);
    m_unit->Initialise(kTextUnit.factor, 0.0, kMaximum, 0.0, kTextUnit.type);
    m_unit->SetPrecision(0, 2);
    // GetValue sets m_quiet while it commits, so reading a field doesn't call back into the page.
    m_unit->SetNotifyHandler([this](int) {
        if (m_changed && !m_quiet)
            m_changed();
    });
    // Enter and the loss of focus reach the measurement through its own filter; a finished edit that comes
    // another way (a page's own Enter handling) is taken too.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] {
        if (m_unit)
            m_unit->Commit();
    });
    placeSpinner();
    if (m_spinner)
        ::SetDlgCtrlID(m_spinner.data(), spinId);
    SetShownUnit({OCUnit::kPoints, 1.0});
}

ListPositionField::~ListPositionField() = default;

OCUnit::UnitId ListPositionField::ShownUnitFor(const CVantilDoc* document)
{
    if (!document)
        return {OCUnit::kPoints, 1.0};
    // A scaled drawing's world unit takes precedence over the display unit.
    if (const CDrawingScale* scale = document->GetDrawingScale(); scale && scale->IsScaled()) {
        const CDrawingScale::Unit unit = scale->GetWorldUnit();
        return {unit.first, unit.second};
    }
    int unit = OCUnit::kPoints;
    double factor = 1.0;
    document->GetDisplayUnit(unit, factor);
    return {unit, factor};
}

void ListPositionField::SetShownUnit(const OCUnit::UnitId& unit)
{
    if (!m_unit)
        return;
    // A unit the control refuses falls back to points, so the step below is worked out from the
    // unit really in use.
    if (!m_unit->SetScale(unit))
        m_unit->SetScale({OCUnit::kPoints, 1.0});
    // For inches a tenth is 7.2 points, giving a step of 7200; for points it is 100 text units,
    // which is raised to 1000.
    OCUnit tenth(kListFieldStepShare, m_unit->GetShownUnit());
    tenth.Convert(kTextUnit);
    m_unit->SetStep(std::max(kListFieldSmallestStep, std::round(tenth.GetValue())));
}

void ListPositionField::SetValue(int textUnits)
{
    // A negative position is shown as 0, the field's lower limit.
    if (m_unit)
        m_unit->SetValue(OCUnit(double(std::max(textUnits, 0)), kTextUnit), false);
}

std::optional<int> ListPositionField::GetValue()
{
    if (!m_unit)
        return std::nullopt;
    // The commit brings in text still being typed; the flag is up only for this call, so later
    // edits are reported again.
    m_quiet = true;
    m_unit->Commit();
    m_quiet = false;
    OCUnit value;
    if (!m_unit->GetValue(value))
        return std::nullopt;
    value.Convert(kTextUnit);
    // Rounding comes before the clamp, and the upper limit is the largest 32-bit int, so the
    // conversion to int can't overflow.
    return int(std::clamp(std::lround(value.GetValue()), 0L, long(kMaximum)));
}

void ListPositionField::SetEnabled(bool enabled)
{
    if (m_edit)
        m_edit->setEnabled(enabled);
    if (m_spinner)
        m_spinner->setEnabled(enabled);
}

void ListPositionField::Step(int direction)
{
    // A disabled field ignores steps, including those asked for directly rather than through the
    // arrows.
    if (!m_unit || !m_edit || !m_edit->isEnabled())
        return;
    // Typed text not yet taken counts first, as a spinner click takes the focus's last word.
    m_unit->Commit();
    m_unit->Step(direction > 0 ? 1 : -1);
}

void ListPositionField::placeSpinner()
{
    QWidget* parent = m_edit ? m_edit->parentWidget() : nullptr;
    if (!parent)
        return;
    // The spinner takes the right end of the edit's place, so the page's layout stays as drawn.
    QRect place = m_edit->geometry();
    // QRect::right() is left + width - 1, hence the + 1. An edit at left 10, 100 wide, ends at
    // 109: the spinner covers 94 to 109 and the edit keeps 10 to 93.
    const QRect spin(place.right() - kListFieldSpinnerWidth + 1, place.top(), kListFieldSpinnerWidth, place.height());
    place.setRight(spin.left() - 1);
    m_edit->setGeometry(place);
    m_spinner = new QWidget(parent);
    m_spinner->setGeometry(spin);
    auto* column = new QVBoxLayout(m_spinner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QToolButton* up = listFieldArrow(m_spinner, Qt::UpArrow);
    QToolButton* down = listFieldArrow(m_spinner, Qt::DownArrow);
    column->addWidget(up);
    column->addWidget(down);
    QObject::connect(up, &QToolButton::clicked, m_spinner, [this] { Step(1); });
    QObject::connect(down, &QToolButton::clicked, m_spinner, [this] { Step(-1); });
    // Qt leaves a child added to an already visible parent hidden until it is shown.
    m_spinner->show();
}

// ---- ListPositions ----

namespace {

// Text units: half an inch, where text starts at the least when a paragraph gets its first list.
constexpr int kListTextStartsAtLeast = 36000;

} // namespace

ListPositions::ListPositions(int labelId, int tabId, int textId) : m_ids{labelId, tabId, textId} {}

ListPositions::~ListPositions() = default;

void ListPositions::Create(const std::function<QLineEdit*(int id)>& editOf, const std::array<int, 3>& spinIds,
                           const OCUnit::UnitId& shown, const std::function<void()>& changed)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // m_ids, spinIds, m_values and m_fields share one order: label, tab, text.
        m_fields[i] = std::make_unique<ListPositionField>(editOf(m_ids[i]), spinIds[i], changed);
        m_fields[i]->SetShownUnit(shown);
    }
}

ListPositionField* ListPositions::GetField(int id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == id)
            return m_fields[i].get();
    }
    return nullptr;
}

void ListPositions::Show()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i])
            m_fields[i]->SetValue(m_values[i]);
    }
}

void ListPositions::Take()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // A field that is missing or yields no value leaves the stored position as it was.
        if (const std::optional<int> read = m_fields[i] ? m_fields[i]->GetValue() : std::nullopt)
            m_values[i] = *read;
    }
}

void ListPositions::SetEnabled(bool enabled)
{
    for (const auto& field : m_fields) {
        if (field)
            field->SetEnabled(enabled);
    }
}

void ListPositions::LoadIndents(const Lettrix::CParaAttsFlat& flat, bool listed)
{
    int& label = m_values[0];
    int& text = m_values[2];
    text = flat.Get(Lettrix::ParaIntStartIndent);
    // The first-line indent is relative to the start indent, so a start of 18000 with a first
    // indent of -18000 puts the label at 0. This is computed before the minimum is applied, so
    // raising the text to 36000 doesn't move the label. The tab position is not loaded here.
    label = text + flat.Get(Lettrix::ParaIntFirstIndent);
    if (!listed)
        text = std::max(text, kListTextStartsAtLeast);
    label = std::max(label, 0);
}

void ListPositions::SaveList(Lettrix::CParaAttsFlat& flat, Lettrix::CListAtt* level) const
{
    // Removing the list leaves the paragraph's indents as they are.
    if (!level) {
        flat.Set(Lettrix::ParaAttList, nullptr);
        flat.Set(Lettrix::ParaIntListLevel, 0);
        return;
    }
    // First indent and tab stop are stored as distances from the text, the reverse of LoadIndents.
    // Label 0, tab 36000 and text 36000 give a first indent of -36000, a tab stop of 0 and a start
    // indent of 36000.
    level->SetFirstIndent(GetLabel() - GetText());
    level->SetTabStopPosition(GetTab() - GetText());
    level->SetStartIndent(GetText());
    auto list = MakePtr<Lettrix::CListAtts>();
    list->SetAt(0, level);
    flat.Set(Lettrix::ParaAttList, list.get());
    // The paragraph repeats the level's indents because LoadIndents reads them from here, not from
    // the list.
    flat.Set(Lettrix::ParaIntFirstIndent, GetLabel() - GetText());
    flat.Set(Lettrix::ParaIntStartIndent, GetText());
    flat.Set(Lettrix::ParaIntListLevel, 0);
}
