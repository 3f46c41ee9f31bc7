/*
 * Runs the paragraph pages of the Text Style dialog: alignment and spacing, justification, breaks,
 * tabs and drop caps. A page copies the paragraph's attributes into its own members in
 * LoadParaAtts, lets its control handlers edit that copy, and writes the copy out in SaveParaAtts.
 * The first three pages hold the copy in a paragraph delta, where a kind that is not contained
 * counts as unknown; the tab and drop cap pages use plain members. Lengths are whole thousandths
 * of a point. Controls are refilled from the copy after an edit, and m_showing is set meanwhile
 * where the refill could pass for user input.
 */
#include "dialogs/TextStyleParaPages.h"

#include "dialogs/TextStyleOptionsManager.h"
#include "platform/fonts/Font.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

using namespace TextStyleFields;

namespace {

// The longest length in points whose thousandths still fit an int: 2147483647 thousandths are
// 2147483.647 points.
constexpr double kTsMaxLengthPoints = 2147483647.0 / 1000.0;

void tsSetVisible(QWidget* control, bool visible)
{
    if (control)
        control->setVisible(visible);
}

// A length field's points into the delta (kept when the field is empty or refused).
template <class Delta>
void tsCommitLength(const QWidget* field, Delta& delta, Lettrix::ParaInt kind)
{
    int value = 0;
    if (GetUnitInt(field, 0.0, kTsMaxLengthPoints, value) == Read::Value)
        delta.Add(kind, value);
}

} // namespace

// ---- Alignment and Spacing ----

PFOptionsSpacing::PFOptionsSpacing(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager), m_delta(Lettrix::CParaAttsDelta::Make())
{
}

PFOptionsSpacing::~PFOptionsSpacing() = default;

BOOL PFOptionsSpacing::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    // The item order carries meaning. An alignment's index is the value stored in ParaIntAlign,
    // the special indent's index follows the sign of the first indent, and the line spacing items
    // must stand in the order of the constants Single to Exactly, because those constants are used
    // as indices of this box.
    const std::pair<int, QStringList> combos[] = {
        {kAlignComboId, {"Left", "Centre", "Right", "Justify", "Force-Justified"}},
        {kSpecialComboId, {"None", "1st Line", "Hanging"}},
        {kLineSpacingComboId, {"Single", "1.5 Lines", "Double", "Triple", "Multiple", "Pointsize %", "At Least", "Exactly"}},
    };
    for (const auto& [id, items] : combos) {
        auto* combo = Control<QComboBox>(id);
        if (!combo)
            continue;
        combo->addItems(items);
        // Qt selects the first item when items are added to an empty box; -1 leaves the box blank
        // until a value is known.
        combo->setCurrentIndex(-1);
        // The activated signal comes from the user's choice, not from setCurrentIndex. The id is
        // copied through an init-capture because C++17 lambdas cannot capture a structured binding
        // directly.
        QObject::connect(combo, &QComboBox::activated, combo, [this, id = id](int index) {
            if (m_showing)
                return;
            if (id == kAlignComboId)
                ChooseAlignment(index);
            else if (id == kSpecialComboId)
                ChooseSpecial(index);
            else
                ChooseLineForm(index);
        });
    }
    // Connects a field's commit to Enter or loss of focus. The field is the connection's context,
    // so the connection ends with the field.
    const auto onFinished = [this](int id, auto commit) {
        if (auto* edit = Control<QLineEdit>(id))
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, commit] {
                if (!m_showing)
                    commit();
            });
    };
    // Each row gives spin, field, step, minimum and maximum. The limits match those
    // CommitLineValue and the length commits accept, so stepping cannot reach a number the field
    // would then refuse; the factor moves by halves from 0.5 to 999.5.
    const std::tuple<int, int, double, double, double> spins[] = {
        {kLeftSpinId, kLeftEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kRightSpinId, kRightEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kSpecialSpinId, kSpecialEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kBeforeSpinId, kBeforeEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kAfterSpinId, kAfterEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kLengthSpinId, kLengthEditId, 1.0, 0.0, kTsMaxLengthPoints},
        {kPercentSpinId, kPercentEditId, 1.0, 0.0, 10000.0},
        {kFactorSpinId, kFactorEditId, 0.5, 0.5, 999.5},
    };
    for (const auto& [spin, field, step, minimum, maximum] : spins)
        AttachFieldSpin(GetDlgItem(spin), GetDlgItem(field), step, minimum, maximum);
    // The special indent and the left indent have commits of their own because a hanging
    // paragraph's start indent depends on both fields.
    onFinished(kSpecialEditId, [this] { CommitSpecial(); });
    onFinished(kLeftEditId, [this] { CommitLeft(); });
    for (const int id : {kRightEditId, kBeforeEditId, kAfterEditId})
        onFinished(id, [this, id] { CommitLength(id); });
    for (const int id : {kFactorEditId, kLengthEditId, kPercentEditId})
        onFinished(id, [this, id] { CommitLineValue(id); });
    for (const int id : {kBaselineId, kAdvancesId}) {
        if (auto* box = Control<QCheckBox>(id))
            QObject::connect(box, &QCheckBox::clicked, box, [this, id] { ClickBox(id); });
    }
    CreateParaPreview(kParaPreviewId);
    return TRUE;
}

// Starts from a new delta so that nothing of an earlier paragraph or of earlier edits stays
// behind.
void PFOptionsSpacing::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    using namespace Lettrix;
    m_delta = CParaAttsDelta::Make();
    for (const ParaInt kind : {ParaIntStartIndent, ParaIntRightIndent, ParaIntFirstIndent, ParaIntAlign,
                               ParaIntLeadingType})
        m_delta->Add(kind, flat.Get(kind));
    m_delta->Add(ParaBoolFirstBaselineAtTextHeight, flat.Get(ParaBoolFirstBaselineAtTextHeight));
    m_delta->Add(ParaBoolAllowForTextAdvances, flat.Get(ParaBoolAllowForTextAdvances));
    // Leading types 0 and 3 are worked out from the factor, types 1 and 2 from the length, as
    // EffectiveLineSpacing reads them. Only the one in force is copied.
    const int mode = flat.Get(ParaIntLeadingType);
    if (mode == 0 || mode == 3)
        m_delta->Add(ParaFloatLeadingFactor, flat.Get(ParaFloatLeadingFactor));
    else
        m_delta->Add(ParaIntLeading, flat.Get(ParaIntLeading));
    m_delta->Add(ParaIntSpaceBefore, flat.Get(ParaIntSpaceBefore));
    m_delta->Add(ParaIntSpaceAfter, flat.Get(ParaIntSpaceAfter));
    // Without a window there are no controls to fill; OnSetActive shows the values later.
    if (GetSafeHwnd())
        showValues();
}

// The single line height of the text's font: its ascent, descent and line gap at the text's size.
void PFOptionsSpacing::LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat)
{
    m_fontSize = flat.Get(Lettrix::GlyphIntSize);
    const OCFont font(OCMakeLogFont(flat.Get(Lettrix::GlyphStringFace), flat.Get(Lettrix::GlyphIntWeight),
                                    flat.Get(Lettrix::GlyphBoolItalic)));
    // Font metrics are in design units and have to be scaled by the size over the em. A font that
    // reports no em is taken as 1000 units.
    const OCFaceMetrics metrics = font.GetMetrics();
    const double em = metrics.unitsPerEm > 0 ? metrics.unitsPerEm : 1000.0;
    // With ascent 900, descent 300, no line gap, an em of 1000 and a size of 12000, the single
    // line is 1200 * 12000 / 1000 = 14400, which is 14.4 points. Descent is added, so it counts as
    // a positive distance below the baseline.
    m_singleLine = int(std::lround((metrics.ascent + metrics.descent + metrics.lineGap) * m_fontSize / em));
    if (GetSafeHwnd())
        showResult();
}

void PFOptionsSpacing::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    m_delta->ApplyTo(flat);
}

BOOL PFOptionsSpacing::OnSetActive()
{
    showValues();
    return TRUE;
}

// Writes the delta into the controls. A number that the delta lacks is passed on as unknown, and
// the combo boxes then get index -1. The commits call this as well, so a refused entry is replaced
// by the value that was kept.
void PFOptionsSpacing::showValues()
{
    using namespace Lettrix;
    m_showing = true;
    if (auto* align = Control<QComboBox>(kAlignComboId)) {
        const int value = m_delta->Get(ParaIntAlign, -1);
        align->setCurrentIndex(m_delta->Contains(ParaIntAlign) && value >= 0 && value <= 4 ? value : -1);
    }
    const bool firstKnown = m_delta->Contains(ParaIntFirstIndent);
    const int first = m_delta->Get(ParaIntFirstIndent, 0);
    // One signed number stands for both the form and the amount: a first indent of -18000 shows as
    // Hanging with 18 points, 18000 as 1st Line with 18 points, and 0 as None.
    if (auto* special = Control<QComboBox>(kSpecialComboId))
        special->setCurrentIndex(!firstKnown ? -1 : first < 0 ? 2 : first > 0 ? 1 : 0);
    SetUnitInt(Control<QLineEdit>(kSpecialEditId), std::abs(first), firstKnown);
    EnableControl(Control<QLineEdit>(kSpecialEditId), firstKnown && first != 0);
    // A hanging paragraph shows where its first line starts.
    SetUnitInt(Control<QLineEdit>(kLeftEditId), m_delta->Get(ParaIntStartIndent, 0) + (first < 0 ? first : 0),
               m_delta->Contains(ParaIntStartIndent));
    SetUnitInt(Control<QLineEdit>(kRightEditId), m_delta->Get(ParaIntRightIndent, 0),
               m_delta->Contains(ParaIntRightIndent));
    SetUnitInt(Control<QLineEdit>(kBeforeEditId), m_delta->Get(ParaIntSpaceBefore, 0),
               m_delta->Contains(ParaIntSpaceBefore));
    SetUnitInt(Control<QLineEdit>(kAfterEditId), m_delta->Get(ParaIntSpaceAfter, 0),
               m_delta->Contains(ParaIntSpaceAfter));
    // These boxes have no third state: an unknown flag shows as unchecked.
    if (auto* box = Control<QCheckBox>(kBaselineId))
        box->setChecked(m_delta->Get(ParaBoolFirstBaselineAtTextHeight, false));
    if (auto* box = Control<QCheckBox>(kAdvancesId))
        box->setChecked(m_delta->Get(ParaBoolAllowForTextAdvances, false));
    // The flag is a plain bool and does not nest. showLineSpacing sets and clears it itself, so it
    // is called only after this part is finished.
    m_showing = false;
    showLineSpacing();
}

// Turns the stored leading type and value back into an item of the line spacing box and fills the
// field that belongs to it.
void PFOptionsSpacing::showLineSpacing()
{
    using namespace Lettrix;
    m_showing = true;
    auto* combo = Control<QComboBox>(kLineSpacingComboId);
    if (auto* factor = Control<QLineEdit>(kFactorEditId))
        factor->clear();
    // Stays -1, a blank box, when the type is unknown or when type 0 comes without its factor.
    int form = -1;
    const int mode = m_delta->Get(ParaIntLeadingType, -1);
    if (!m_delta->Contains(ParaIntLeadingType)) {
        SetUnitInt(Control<QLineEdit>(kLengthEditId), 0, false);
    } else if (mode == 0 && m_delta->Contains(ParaFloatLeadingFactor)) {
        const double f = m_delta->Get(ParaFloatLeadingFactor, 1.0);
        SetNumber(Control<QLineEdit>(kFactorEditId), f, true);
        // Exact comparison works here because 1.0, 1.5, 2.0 and 3.0 have exact binary values and
        // ChooseLineForm stores just these. Another factor, such as 1.15, shows as Multiple.
        form = f == 1.0 ? Single : f == 1.5 ? OneAndHalf : f == 2.0 ? Double : f == 3.0 ? Triple : Multiple;
    } else if (mode == 1 || mode == 2) {
        form = mode == 1 ? AtLeast : Exactly;
        SetUnitInt(Control<QLineEdit>(kLengthEditId), m_delta->Get(ParaIntLeading, 0), true);
    } else if (mode == 3) {
        form = PointsizePercent;
        // The percentage is stored as a ratio to the point size: 1.2 shows as 120.
        SetNumber(Control<QLineEdit>(kPercentEditId), m_delta->Get(ParaFloatLeadingFactor, 1.1) * 100.0, true);
    }
    if (combo)
        combo->setCurrentIndex(form);
    m_showing = false;
    // showLineInputs reads the form from the box, so the box has to be set before this call.
    showLineInputs();
    showResult();
}

// Shows one of the three value fields, depending on the form in the box.
void PFOptionsSpacing::showLineInputs()
{
    const auto* combo = Control<QComboBox>(kLineSpacingComboId);
    const int form = combo ? combo->currentIndex() : -1;
    // This includes -1, so with no form chosen the factor field is the one on view, but disabled.
    // It accepts input only for Multiple, since the named forms fix the factor.
    const bool number = form <= Multiple;
    tsSetVisible(Control<QLineEdit>(kFactorEditId), number);
    EnableControl(Control<QLineEdit>(kFactorEditId), form == Multiple);
    tsSetVisible(Control<QLineEdit>(kPercentEditId), form == PointsizePercent);
    tsSetVisible(Control<QLineEdit>(kLengthEditId), form == AtLeast || form == Exactly);
    if (auto* box = Control<QCheckBox>(kAdvancesId))
        box->setChecked(m_delta->Get(Lettrix::ParaBoolAllowForTextAdvances, false));
}

// Gives the line spacing in thousandths of a point. A missing value falls back to -1, which makes
// the result negative, and callers take a result that is not positive as unknown. The flag decides
// whether type 1 respects the font's own height: with a length of 12000 and a single line of 14400
// the result is 14400 when it is set and 12000 when it is not.
double PFOptionsSpacing::EffectiveLineSpacing(bool atLeast) const
{
    using namespace Lettrix;
    switch (m_delta->Get(ParaIntLeadingType, -1)) {
    case 0:
        return m_delta->Get(ParaFloatLeadingFactor, -1.0) * m_singleLine;
    case 1:
        return atLeast ? std::max<double>(m_singleLine, m_delta->Get(ParaIntLeading, -1))
                       : m_delta->Get(ParaIntLeading, -1);
    case 2:
        return m_delta->Get(ParaIntLeading, -1);
    case 3:
        return m_delta->Get(ParaFloatLeadingFactor, -1.0) * m_fontSize;
    default:
        return -1.0;
    }
}

void PFOptionsSpacing::showResult()
{
    auto* label = Control<QLabel>(kResultLabelId);
    if (!label)
        return;
    const double spacing = EffectiveLineSpacing(true);
    // Always three decimals: 14400 reads "14.400 pt". An unknown spacing empties the label.
    label->setText(spacing > 0 ? QStringLiteral("%1 pt").arg(spacing / 1000.0, 0, 'f', 3) : QString());
}

void PFOptionsSpacing::ChooseAlignment(int index)
{
    if (index >= 0 && index <= 4)
        m_delta->Add(Lettrix::ParaIntAlign, index);
}

void PFOptionsSpacing::ChooseSpecial(int index)
{
    if (index < 0)
        return;
    auto* edit = Control<QLineEdit>(kSpecialEditId);
    EnableControl(edit, index != 0);
    // Choosing a form before typing an amount still takes effect: "None" needs none.
    if (index == 0 && edit && edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
    CommitSpecial();
}

// Stores the first indent and the start indent together, because the Left field shows where the
// first line of a hanging paragraph starts. While the amount is empty or refused nothing is
// stored.
void PFOptionsSpacing::CommitSpecial()
{
    using namespace Lettrix;
    int amount = 0;
    if (GetUnitInt(Control<QLineEdit>(kSpecialEditId), 0.0, kTsMaxLengthPoints, amount) != Read::Value)
        return;
    auto* leftEdit = Control<QLineEdit>(kLeftEditId);
    int left = 0;
    // An empty left field counts as zero, and the field is made to say so.
    if (GetUnitInt(leftEdit, 0.0, kTsMaxLengthPoints, left) == Read::Empty && leftEdit)
        leftEdit->setText(QStringLiteral("0"));
    const auto* special = Control<QComboBox>(kSpecialComboId);
    switch (special ? special->currentIndex() : -1) {
    case 0:
        m_delta->Add(ParaIntFirstIndent, 0);
        break;
    case 1:
        m_delta->Add(ParaIntFirstIndent, amount);
        break;
    case 2:
        m_delta->Add(ParaIntFirstIndent, -amount);
        // With Left 18 and a hanging amount of 18, the first indent becomes -18000 and the start
        // indent 36000. showValues then subtracts the amount again and Left still reads 18. If the
        // user switches to 1st Line, both indents become 18000 and Left does not move either.
        left += amount;
        break;
    default:
        break;
    }
    m_delta->Add(ParaIntStartIndent, left);
    showValues();
}

// The reverse of what showValues does for the Left field: a typed 20 with a hanging amount of 18
// is stored as a start indent of 38000. A field that is empty or refused gets its kept value back.
void PFOptionsSpacing::CommitLeft()
{
    using namespace Lettrix;
    int left = 0;
    if (GetUnitInt(Control<QLineEdit>(kLeftEditId), 0.0, kTsMaxLengthPoints, left) != Read::Value) {
        showValues();
        return;
    }
    const auto* special = Control<QComboBox>(kSpecialComboId);
    if (special && special->currentIndex() == 2 && m_delta->Contains(ParaIntFirstIndent))
        left += std::abs(m_delta->Get(ParaIntFirstIndent, 0));
    m_delta->Add(ParaIntStartIndent, left);
    showValues();
}

void PFOptionsSpacing::CommitLength(int editId)
{
    using namespace Lettrix;
    // Ids other than those of the right and before fields are taken as the space after, so call
    // this only for the three fields connected to it.
    const ParaInt kind = editId == kRightEditId ? ParaIntRightIndent
                         : editId == kBeforeEditId ? ParaIntSpaceBefore
                                                   : ParaIntSpaceAfter;
    tsCommitLength(Control<QLineEdit>(editId), *m_delta, kind);
    showValues();
}

// Switches the leading type. For the percentage and length forms the spacing in force is converted
// into the new form, so the lines keep about the height they had.
void PFOptionsSpacing::ChooseLineForm(int index)
{
    using namespace Lettrix;
    if (index < 0)
        return;
    if (index <= Multiple) {
        // Indexed by form, from Single to Multiple. Multiple starts at 3.5, which is none of the
        // named factors; a value such as 2.0 would make showLineSpacing turn the box to Double at
        // once.
        static constexpr double kFactors[] = {1.0, 1.5, 2.0, 3.0, 3.5};
        m_delta->Add(ParaIntLeadingType, 0);
        m_delta->Add(ParaFloatLeadingFactor, kFactors[index]);
    } else if (index == PointsizePercent) {
        // This must be read before the type changes below, since it is computed from the delta. A
        // spacing of 14400 at size 12000 gives 1.2, shown as 120 per cent; the rounding keeps
        // hundredths of a per cent. With the spacing or the size unknown, 1.1 is used.
        const double spacing = EffectiveLineSpacing(true);
        const double ratio = spacing > 0 && m_fontSize > 0 ? spacing / m_fontSize : 1.1;
        m_delta->Add(ParaIntLeadingType, 3);
        m_delta->Add(ParaFloatLeadingFactor, std::round(ratio * 10000.0) / 10000.0);
    } else {
        // The typed length is asked for, without the font's height as a floor. Going from At Least
        // 12 points to Exactly therefore keeps 12 points, even where the single line is 14.4.
        double spacing = EffectiveLineSpacing(false);
        if (spacing <= 0)
            spacing = m_singleLine;
        m_delta->Add(ParaIntLeadingType, index == AtLeast ? 1 : 2);
        m_delta->Add(ParaIntLeading, int(spacing));
    }
    showLineSpacing();
}

// Stores the value of the field just left. The percentage and factor fields imply their leading
// type, while the length field serves two forms and has to take the type from the box.
void PFOptionsSpacing::CommitLineValue(int editId)
{
    using namespace Lettrix;
    const auto* combo = Control<QComboBox>(kLineSpacingComboId);
    const int form = combo ? combo->currentIndex() : -1;
    double value = 0.0;
    if (editId == kLengthEditId) {
        int length = 0;
        if ((form == AtLeast || form == Exactly)
            && GetUnitInt(Control<QLineEdit>(editId), 0.0, kTsMaxLengthPoints, length) == Read::Value) {
            m_delta->Add(ParaIntLeadingType, form == AtLeast ? 1 : 2);
            m_delta->Add(ParaIntLeading, length);
        }
    } else if (editId == kPercentEditId) {
        if (GetNumber(Control<QLineEdit>(editId), 0.0, 10000.0, value) == Read::Value) {
            m_delta->Add(ParaIntLeadingType, 3);
            m_delta->Add(ParaFloatLeadingFactor, value / 100.0);
        }
    } else if (GetNumber(Control<QLineEdit>(editId), 0.5, 999.5, value) == Read::Value) {
        // A typed 2 is stored as factor 2.0, and showLineSpacing then moves the box from Multiple
        // to Double.
        m_delta->Add(ParaIntLeadingType, 0);
        m_delta->Add(ParaFloatLeadingFactor, value);
    }
    // Runs after a refused entry too, and so puts the kept value back into the field.
    showLineSpacing();
}

void PFOptionsSpacing::ClickBox(int id)
{
    const auto* box = Control<QCheckBox>(id);
    const bool on = box && box->isChecked();
    m_delta->Add(id == kBaselineId ? Lettrix::ParaBoolFirstBaselineAtTextHeight : Lettrix::ParaBoolAllowForTextAdvances,
                 on);
}

// ---- Justification ----

namespace {

// The order is shared: entry i here, row i of kTsJustifyRanges and entry i of the page's field and
// spin ids all describe one field. In the ranges the minimum letter spacing ends at 100 and the
// maximum starts at 100, so the two cannot cross.
constexpr Lettrix::ParaFloat kTsJustifyKinds[6] = {Lettrix::ParaFloatMinWordSpacing, Lettrix::ParaFloatMaxWordSpacing,
                                                 Lettrix::ParaFloatOptWordSpacing, Lettrix::ParaFloatLastLineWordSpacing,
                                                 Lettrix::ParaFloatMinLetterSpacing, Lettrix::ParaFloatMaxLetterSpacing};
// Percent ranges of the six fields.
constexpr double kTsJustifyRanges[6][2] = {{0, 10000}, {0, 10000}, {0, 10000}, {0, 10000}, {0, 100}, {100, 1000}};

// Gives the field's place in the shared order, or -1 for an id that is no field of this page.
int tsJustifyIndex(int id)
{
    const auto* found = std::find(std::begin(PFOptionsJustify::kFieldIds), std::end(PFOptionsJustify::kFieldIds), id);
    return found == std::end(PFOptionsJustify::kFieldIds) ? -1 : int(found - std::begin(PFOptionsJustify::kFieldIds));
}

} // namespace

PFOptionsJustify::PFOptionsJustify(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager), m_delta(Lettrix::CParaAttsDelta::Make())
{
}

PFOptionsJustify::~PFOptionsJustify() = default;

BOOL PFOptionsJustify::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    for (int i = 0; i < 6; ++i) {
        const int id = kFieldIds[i];
        if (auto* edit = Control<QLineEdit>(id))
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, id] { CommitField(id); });
        attachSpin(i);
    }
    CreateParaPreview(kParaPreviewId);
    return TRUE;
}

// The arrows go to StepField, which steps the value in the delta and not the text in the field.
// Without the field, or with a spin control of another kind, nothing is connected.
void PFOptionsJustify::attachSpin(int field)
{
    auto* edit = Control<QLineEdit>(kFieldIds[field]);
    auto* spin = dynamic_cast<OUISpinButtonBuddy*>(GetDlgItem(kSpinIds[field]));
    if (!edit || !spin)
        return;
    spin->AttachTo(edit);
    const int id = kFieldIds[field];
    spin->SetScrollHandler([this, id](int code) {
        if (code == OUISpinButtonBuddy::kLineUp || code == OUISpinButtonBuddy::kLineDown)
            StepField(id, code == OUISpinButtonBuddy::kLineUp);
    });
}

void PFOptionsJustify::StepField(int id, bool up)
{
    const int i = tsJustifyIndex(id);
    if (i < 0)
        return;
    // A field still unknown steps from the normal spacing, 100 per cent.
    const double shown = m_delta->Get(kTsJustifyKinds[i], 1.0) * 100.0;
    // Steps land on whole per cents: 87.5 rounds to 88, so up gives 89 and down gives 87. The
    // clamp keeps the result in the range that CommitField accepts.
    const double percent = std::clamp(std::round(shown) + (up ? 1.0 : -1.0), kTsJustifyRanges[i][0],
                                      kTsJustifyRanges[i][1]);
    m_delta->Add(kTsJustifyKinds[i], percent / 100.0);
    SetNumber(Control<QLineEdit>(id), percent, true);
    UpdateParaPreview();
}

// Refills only the delta; the fields follow in OnSetActive.
void PFOptionsJustify::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    m_delta = Lettrix::CParaAttsDelta::Make();
    for (const Lettrix::ParaFloat kind : kTsJustifyKinds)
        m_delta->Add(kind, flat.Get(kind));
    // No field here shows this flag. It is loaded with the six factors and stays in the delta as
    // it came.
    m_delta->Add(Lettrix::ParaBool(11), flat.Get(Lettrix::ParaBool(11)));
}

void PFOptionsJustify::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    m_delta->ApplyTo(flat);
}

BOOL PFOptionsJustify::OnSetActive()
{
    // The fallback of 1.0 only gives the arithmetic a number; for a kind that is not contained the
    // last argument says that the value is unknown.
    for (int i = 0; i < 6; ++i)
        SetNumber(Control<QLineEdit>(kFieldIds[i]), m_delta->Get(kTsJustifyKinds[i], 1.0) * 100.0,
                  m_delta->Contains(kTsJustifyKinds[i]));
    return TRUE;
}

// The fields hold per cents and the delta holds ratios, so 120 is stored as 1.2. Each field has
// its own range, and an entry outside it changes nothing.
void PFOptionsJustify::CommitField(int id)
{
    const int i = tsJustifyIndex(id);
    if (i < 0)
        return;
    double percent = 0.0;
    if (GetNumber(Control<QLineEdit>(id), kTsJustifyRanges[i][0], kTsJustifyRanges[i][1], percent) == Read::Value)
        m_delta->Add(kTsJustifyKinds[i], percent / 100.0);
    // An emptied or refused field shows the value it keeps.
    SetNumber(Control<QLineEdit>(id), m_delta->Get(kTsJustifyKinds[i], 1.0) * 100.0, m_delta->Contains(kTsJustifyKinds[i]));
}

// ---- Breaks ----

namespace {

// The default stands for the column break box, the fourth id in kTsBreakIds. An id that is not in
// that list would also end up there.
Lettrix::ParaBool tsBreakKindOf(int id)
{
    switch (id) {
    case PFOptionsBreaks::kKeepTogetherId:
        return Lettrix::ParaBoolKeepTogether;
    case PFOptionsBreaks::kKeepWithNextId:
        return Lettrix::ParaBoolKeepWithNext;
    case PFOptionsBreaks::kWidowControlId:
        return Lettrix::ParaBoolWidowControl;
    default:
        return Lettrix::ParaBoolColumnBreakBefore;
    }
}

constexpr int kTsBreakIds[] = {PFOptionsBreaks::kKeepTogetherId, PFOptionsBreaks::kKeepWithNextId,
                             PFOptionsBreaks::kWidowControlId, PFOptionsBreaks::kBreakBeforeId};

} // namespace

PFOptionsBreaks::PFOptionsBreaks(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager), m_delta(Lettrix::CParaAttsDelta::Make())
{
}

PFOptionsBreaks::~PFOptionsBreaks() = default;

BOOL PFOptionsBreaks::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    for (const int id : kTsBreakIds) {
        if (auto* box = Control<QCheckBox>(id)) {
            // The third state is needed to show a flag that is unknown.
            box->setTristate(true);
            QObject::connect(box, &QCheckBox::clicked, box, [this, id] { ClickBox(id); });
        }
    }
    CreateParaPreview(kParaPreviewId);
    return TRUE;
}

// As on the justification page, the boxes are not touched here; OnSetActive shows them.
void PFOptionsBreaks::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    m_delta = Lettrix::CParaAttsDelta::Make();
    for (const int id : kTsBreakIds)
        m_delta->Add(tsBreakKindOf(id), flat.Get(tsBreakKindOf(id)));
}

void PFOptionsBreaks::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    m_delta->ApplyTo(flat);
}

BOOL PFOptionsBreaks::OnSetActive()
{
    showBoxes();
    return TRUE;
}

void PFOptionsBreaks::showBoxes()
{
    for (const int id : kTsBreakIds) {
        if (auto* box = Control<QCheckBox>(id))
            box->setCheckState(CheckStateOf(m_delta->Contains(tsBreakKindOf(id)), m_delta->Get(tsBreakKindOf(id), false)));
    }
}

// The new value comes from the delta and not from the box, because a click on a tristate box takes
// Qt through the partial state as well. An unknown flag counts as off, so the first click turns it
// on, and showBoxes then replaces the state Qt had set.
void PFOptionsBreaks::ClickBox(int id)
{
    const Lettrix::ParaBool kind = tsBreakKindOf(id);
    m_delta->Add(kind, !m_delta->Get(kind, false));
    showBoxes();
}

// ---- Tabs ----

namespace {

// Rounds to hundredths of a point: 36126 gives "36.13 pt" and 36000 gives "36 pt". Ten significant
// digits hold the longest length, 2147483.65, without an exponent. matchTyped also compares stops
// by this text, so a change of format changes which positions count as equal.
QString tsPositionText(int position)
{
    return QStringLiteral("%1 pt").arg(QString::number(std::round(position / 10.0) / 100.0, 'g', 10));
}

// A typed position in text units; none when it is no measurement.
std::optional<int> tsParsePosition(const QString& text)
{
    // GetUnitInt reads from a field, so the text is put into a temporary one that is never shown.
    // Text in another field can be parsed this way with the same rules.
    QLineEdit probe(text);
    int value = 0;
    if (GetUnitInt(&probe, 0.0, kTsMaxLengthPoints, value) != Read::Value)
        return std::nullopt;
    return value;
}

} // namespace

TextStyleTabOptions::TextStyleTabOptions(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager)
{
}

TextStyleTabOptions::~TextStyleTabOptions() = default;

BOOL TextStyleTabOptions::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    // currentRowChanged also fires when the code fills the list or moves the row, hence the check
    // of m_showing.
    if (auto* list = Control<QListWidget>(kListId))
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
            if (!m_showing)
                Select(row);
        });
    // textEdited reports the user's typing but not setText, so refresh can write the position
    // without coming back to TypePosition.
    if (auto* edit = Control<QLineEdit>(kPositionId))
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { TypePosition(text); });
    if (auto* edit = Control<QLineEdit>(kIntervalId))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { CommitInterval(); });
    if (auto* edit = Control<QLineEdit>(kOtherCharId)) {
        edit->setMaxLength(1);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { TypeOtherChar(text); });
        if (auto* spin = dynamic_cast<OUISpinButtonBuddy*>(GetDlgItem(kOtherCharSpinId))) {
            spin->AttachTo(edit);
            spin->SetScrollHandler([this](int code) {
                if (code == OUISpinButtonBuddy::kLineUp || code == OUISpinButtonBuddy::kLineDown)
                    StepOtherChar(code == OUISpinButtonBuddy::kLineUp ? 1 : -1);
            });
        }
    }
    AttachFieldSpin(GetDlgItem(kIntervalSpinId), GetDlgItem(kIntervalId), 1.0, 0.0, kTsMaxLengthPoints);
    const std::pair<int, void (TextStyleTabOptions::*)()> buttons[] = {
        {kAddId, &TextStyleTabOptions::Add}, {kClearId, &TextStyleTabOptions::Clear},
        {kClearAllId, &TextStyleTabOptions::ClearAll}};
    for (const auto& [id, action] : buttons) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, action = action] { (this->*action)(); });
    }
    for (int i = 0; i < 4; ++i) {
        if (auto* radio = Control<QAbstractButton>(kAlignIds[i]))
            QObject::connect(radio, &QAbstractButton::clicked, radio, [this, i] { ChooseAlignment(i); });
    }
    for (int i = 0; i < 6; ++i) {
        if (auto* radio = Control<QAbstractButton>(kLeaderIds[i]))
            QObject::connect(radio, &QAbstractButton::clicked, radio, [this, i] { ChooseLeader(i); });
    }
    return TRUE;
}

// Takes the listed stops out of the attribute. Stops of type 4 are left out here and picked up
// again by SaveParaAtts. A paragraph without a tab stop attribute gives an empty list.
void TextStyleTabOptions::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    m_interval = flat.Get(Lettrix::ParaIntTabInterval);
    m_stops.clear();
    if (const auto* stops = dynamic_cast<const Lettrix::CTabStops*>(flat.Get(Lettrix::ParaAttTabStops))) {
        for (const Lettrix::CTabStop& stop : stops->Stops()) {
            if (stop.GetType() != 4)
                m_stops.push_back(stop);
        }
    }
    m_selected = m_stops.empty() ? -1 : 0;
    // With no stop to copy from, the settings for the next new stop go back to alignment 0 without
    // a leader. Otherwise refresh takes them from the selected stop.
    if (m_stops.empty()) {
        m_newAlignment = 0;
        m_newLeader = 0;
        m_newLeaderChar = U' ';
    }
    if (GetSafeHwnd())
        fillList();
}

// Stops of the kind the page does not list (4) are kept as the paragraph had them.
void TextStyleTabOptions::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    flat.Set(Lettrix::ParaIntTabInterval, m_interval);
    auto stops = MakePtr<Lettrix::CTabStops>();
    // The old stops have to be read before the attribute is replaced at the end.
    if (const auto* old = dynamic_cast<const Lettrix::CTabStops*>(flat.Get(Lettrix::ParaAttTabStops))) {
        for (const Lettrix::CTabStop& stop : old->Stops()) {
            if (stop.GetType() == 4)
                stops->Set(stop);
        }
    }
    for (const Lettrix::CTabStop& stop : m_stops)
        stops->Set(stop);
    flat.Set(Lettrix::ParaAttTabStops, stops.get());
}

BOOL TextStyleTabOptions::OnSetActive()
{
    fillList();
    SetUnitInt(Control<QLineEdit>(kIntervalId), m_interval, true);
    if (auto* edit = Control<QLineEdit>(kOtherCharId))
        edit->setText(QString(QChar(m_otherChar)));
    // Comes after the character field is filled, because refresh puts the selected stop's own
    // leader character there when that stop uses one.
    refresh();
    return TRUE;
}

// Takes the typed interval on leaving the page, so that it does not depend on the field having
// reported the end of editing.
BOOL TextStyleTabOptions::OnKillActive()
{
    CommitInterval();
    return TRUE;
}

void TextStyleTabOptions::CommitInterval()
{
    int interval = 0;
    if (GetUnitInt(Control<QLineEdit>(kIntervalId), 0.0, kTsMaxLengthPoints, interval) == Read::Value)
        m_interval = interval;
    SetUnitInt(Control<QLineEdit>(kIntervalId), m_interval, true);
}

// Rebuilds the rows so that row i is m_stops[i]. Clearing and adding move the current row, and
// without m_showing those signals would reach Select and overwrite m_selected before it is used
// below.
void TextStyleTabOptions::fillList()
{
    auto* list = Control<QListWidget>(kListId);
    if (!list)
        return;
    m_showing = true;
    list->clear();
    for (const Lettrix::CTabStop& stop : m_stops)
        list->addItem(tsPositionText(stop.GetPosition()));
    list->setCurrentRow(m_selected);
    m_showing = false;
}

// State 0 means nothing was cleared, 1 that all stops were, and 2 that the stops in m_cleared
// were.
QString TextStyleTabOptions::GetClearedText() const
{
    if (m_clearedState == 1)
        return QStringLiteral("All");
    if (m_clearedState == 2)
        return m_cleared.join(QStringLiteral(", "));
    return QStringLiteral("None");
}

// Finds the stop whose displayed text equals that of the typed position, or -1. The comparison is
// by text because the display is rounded: a stop at 36126 shows as 36.13, and typing 36.13 gives
// 36130, which would not be equal as a number.
int TextStyleTabOptions::matchTyped() const
{
    const auto* edit = Control<QLineEdit>(kPositionId);
    const std::optional<int> typed = edit ? tsParsePosition(edit->text()) : std::nullopt;
    if (!typed)
        return -1;
    const QString text = tsPositionText(*typed);
    for (int i = 0; i < int(m_stops.size()); ++i) {
        if (tsPositionText(m_stops[i].GetPosition()) == text)
            return i;
    }
    return -1;
}

// Brings the controls into line with m_selected and, when a stop is selected, loads its alignment
// and leader into the settings for new stops. A stop added next therefore starts out like the one
// last selected.
void TextStyleTabOptions::refresh()
{
    m_showing = true;
    if (auto* cleared = Control<QLabel>(kClearedTextId))
        cleared->setText(GetClearedText());
    EnableControl(Control<QAbstractButton>(kClearAllId), !m_stops.empty());
    EnableControl(Control<QAbstractButton>(kClearId), m_selected >= 0);
    auto* position = Control<QLineEdit>(kPositionId);
    if (m_selected >= 0 && position)
        position->setText(tsPositionText(m_stops[m_selected].GetPosition()));
    if (auto* list = Control<QListWidget>(kListId))
        list->setCurrentRow(m_selected);
    if (m_selected >= 0) {
        m_newAlignment = m_stops[m_selected].GetType();
        m_newLeader = m_stops[m_selected].GetLeaderType();
        m_newLeaderChar = m_stops[m_selected].GetLeaderChar();
    }
    for (int i = 0; i < 4; ++i) {
        if (auto* radio = Control<QRadioButton>(kAlignIds[i])) {
            // Qt does not let the checked button of an exclusive group be unchecked. Switching
            // that off for the moment lets each button be set by itself, and lets none be checked
            // when the alignment is none of the four.
            radio->setAutoExclusive(false);
            radio->setChecked(i == m_newAlignment);
            radio->setAutoExclusive(true);
        }
    }
    const bool leaders = m_newAlignment >= 0 && m_newAlignment <= 3;
    // The reverse of the tables in ChooseLeader. Leader type 1 covers three buttons, told apart by
    // the character: a full stop is button 1, a hyphen button 2, and another character, such as an
    // asterisk, button 5.
    int leader = 0;
    if (m_newLeader == 1)
        leader = m_newLeaderChar == U'-' ? 2 : m_newLeaderChar == U'.' ? 1 : 5;
    else if (m_newLeader == 2)
        leader = 3;
    else if (m_newLeader == 3)
        leader = 4;
    for (int i = 0; i < 6; ++i) {
        if (auto* radio = Control<QRadioButton>(kLeaderIds[i])) {
            radio->setEnabled(leaders);
            radio->setAutoExclusive(false);
            radio->setChecked(i == leader);
            radio->setAutoExclusive(true);
        }
    }
    if (auto* other = Control<QLineEdit>(kOtherCharId)) {
        other->setEnabled(leaders && leader == 5);
        if (leader == 5)
            other->setText(QString(QChar(char16_t(m_newLeaderChar))));
    }
    // Selects the position so that the next typing replaces it.
    if (position)
        position->selectAll();
    // Has to follow the change of the position text above, since the button depends on what the
    // field now holds.
    EnableControl(Control<QAbstractButton>(kAddId), position && tsParsePosition(position->text()).has_value());
    m_showing = false;
}

void TextStyleTabOptions::Select(int index)
{
    // A row outside the list, including Qt's -1 for no row, means no selection.
    m_selected = index >= 0 && index < int(m_stops.size()) ? index : -1;
    refresh();
}

// Selects the stop whose position is being typed, if there is one, so that its settings show and
// Clear applies to it.
void TextStyleTabOptions::TypePosition(const QString& text)
{
    const int match = matchTyped();
    if (match != m_selected) {
        m_selected = match;
        if (match >= 0)
            refresh();
        else if (auto* list = Control<QListWidget>(kListId)) {
            // Only the row is cleared here. refresh would also select the text in the position
            // field, and the next key would then replace what has been typed so far.
            m_showing = true;
            list->setCurrentRow(-1);
            m_showing = false;
        }
    }
    EnableControl(Control<QAbstractButton>(kAddId), tsParsePosition(text).has_value());
    EnableControl(Control<QAbstractButton>(kClearId), m_selected >= 0);
}

// Adds a stop with the current settings at the typed position. A position that already shows in
// the list is selected instead, so the page adds no second stop with the same text.
void TextStyleTabOptions::Add()
{
    auto* edit = Control<QLineEdit>(kPositionId);
    const std::optional<int> typed = edit ? tsParsePosition(edit->text()) : std::nullopt;
    if (!typed) {
        if (edit)
            edit->setFocus();
        return;
    }
    if (const int match = matchTyped(); match >= 0) {
        m_selected = match;
    } else {
        Lettrix::CTabStop stop(*typed, m_newAlignment);
        stop.SetLeader(m_newLeader, m_newLeaderChar);
        m_stops.push_back(stop);
        // The new stop is at the end of the vector. The index is set before fillList, which takes
        // the current row from it.
        m_selected = int(m_stops.size()) - 1;
        fillList();
    }
    edit->setFocus();
    refresh();
}

// Removes the stop that matches the typed position, which need not be read from m_selected.
// Without a match the text is only selected for retyping.
void TextStyleTabOptions::Clear()
{
    const int match = matchTyped();
    auto* edit = Control<QLineEdit>(kPositionId);
    if (match < 0) {
        if (edit) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    const QString text = tsPositionText(m_stops[match].GetPosition());
    if (!m_cleared.contains(text))
        m_cleared << text;
    // Only the first clearing changes the state; after ClearAll it stays at 1 and the label goes
    // on reading "All".
    if (m_clearedState == 0)
        m_clearedState = 2;
    m_stops.erase(m_stops.begin() + match);
    // The next stop moves into the gap and is selected. Clearing index 2 of three stops selects
    // index 1, and clearing the only stop gives -1.
    m_selected = std::min(match, int(m_stops.size()) - 1);
    fillList();
    // refresh leaves the position text alone when nothing is selected, so the text of the removed
    // stop is emptied here.
    if (m_selected < 0 && edit)
        edit->clear();
    refresh();
}

void TextStyleTabOptions::ClearAll()
{
    m_stops.clear();
    m_selected = -1;
    m_clearedState = 1;
    fillList();
    if (auto* edit = Control<QLineEdit>(kPositionId))
        edit->clear();
    refresh();
}

// Changes the selected stop at once, or only the settings for the next one when none is selected.
// The stop must be changed before refresh, which copies its alignment back into m_newAlignment.
void TextStyleTabOptions::ChooseAlignment(int alignment)
{
    m_newAlignment = alignment;
    if (m_selected >= 0)
        m_stops[m_selected].SetType(alignment);
    refresh();
}

void TextStyleTabOptions::ChooseLeader(int index)
{
    static constexpr int kTypes[6] = {0, 1, 1, 2, 3, 1};
    // Buttons 3 and 4 share a character and differ only in leader type. Button 5 brings back the
    // character last used in the field beside it.
    const char32_t chars[6] = {U' ', U'.', U'-', U'_', U'_', char32_t(m_otherChar)};
    m_newLeader = kTypes[index];
    m_newLeaderChar = chars[index];
    if (m_selected >= 0)
        m_stops[m_selected].SetLeader(m_newLeader, m_newLeaderChar);
    refresh();
}

// Makes a character the leader of the selected stop and of new stops, and keeps it in m_otherChar
// for the next time button 5 is chosen.
void TextStyleTabOptions::setOtherChar(char16_t ch)
{
    m_otherChar = ch;
    m_newLeader = 1;
    m_newLeaderChar = ch;
    if (m_selected >= 0)
        m_stops[m_selected].SetLeader(1, ch);
    if (auto* edit = Control<QLineEdit>(kOtherCharId))
        edit->setText(QString(QChar(ch)));
    refresh();
}

void TextStyleTabOptions::TypeOtherChar(const QString& text)
{
    // A hyphen and a full stop are refused because refresh would show them as buttons 2 and 1. The
    // lower limit of 33 leaves out the space, and an emptied field is refused as well.
    const bool usable = text.size() == 1 && text != QLatin1String("-") && text != QLatin1String(".")
                        && text.at(0).unicode() >= 33 && text.at(0).unicode() <= 255;
    if (usable) {
        setOtherChar(text.at(0).unicode());
        return;
    }
    // Puts back the leader character in use. setText does not raise textEdited, so this does not
    // call the handler again.
    if (auto* edit = Control<QLineEdit>(kOtherCharId))
        edit->setText(QString(QChar(char16_t(m_newLeaderChar))));
}

void TextStyleTabOptions::StepOtherChar(int direction)
{
    int next = m_otherChar + (direction > 0 ? 1 : -1);
    // Steps over both characters that have their own buttons: up from the comma, 44, passes 45 and
    // 46 and stops at 47, the slash. At the ends, 33 and 255, the clamp holds the character where
    // it is.
    while (next == '-' || next == '.')
        next += direction > 0 ? 1 : -1;
    setOtherChar(char16_t(std::clamp(next, 33, 255)));
}

// ---- Drop Cap ----

TextStyleDropCap::TextStyleDropCap(CVantilDoc* owner, TextStyleOptionsManager* manager)
    : TextStylesOptionsManagerPage(owner, kTemplateId, manager)
{
}

TextStyleDropCap::~TextStyleDropCap() = default;

BOOL TextStyleDropCap::OnInitDialog()
{
    TextStylesOptionsManagerPage::OnInitDialog();
    if (auto* lines = Control<QSpinBox>(kLinesId)) {
        lines->setRange(1, 10);
        // valueChanged also fires for setValue, so it needs the check of m_showing; the clicked
        // signals below come only from clicks.
        QObject::connect(lines, &QSpinBox::valueChanged, lines, [this] {
            if (!m_showing)
                TakeValues();
        });
    }
    for (const int id : {kTypeIds[0], kTypeIds[1], kTypeIds[2], kInMarginId}) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, button, [this] { TakeValues(); });
    }
    if (auto* edit = Control<QLineEdit>(kDistanceId))
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { TakeValues(); });
    AttachFieldSpin(GetDlgItem(kDistanceSpinId), GetDlgItem(kDistanceId), 1.0, 0.0, kTsMaxLengthPoints);
    CreateParaPreview(kParaPreviewId);
    return TRUE;
}

void TextStyleDropCap::LoadParaAtts(const Lettrix::CParaAttsFlat& flat)
{
    m_inMargin = flat.Get(Lettrix::ParaBoolDropCapInMargin);
    // The type picks one of three buttons and the lines have to fit the spin box's 1 to 10, so
    // values outside are brought to the nearest end.
    m_type = std::clamp(flat.Get(Lettrix::ParaIntDropCap), 0, 2);
    m_distance = flat.Get(Lettrix::ParaIntDropCapDistance);
    m_lines = std::clamp(flat.Get(Lettrix::ParaIntDropCapLines), 1, 10);
    // Done on loading as well as in refresh, so the tree shows whether there is a cap before this
    // page is opened.
    if (TextStyleOptionsManager* manager = GetManager())
        manager->SetItemsEnabledLook(GetTreeItem(), m_type != 0);
}

// Writes all four values even when the type is 0, so the distance, lines and margin setting stay
// with a paragraph that has no cap.
void TextStyleDropCap::SaveParaAtts(Lettrix::CParaAttsFlat& flat)
{
    flat.Set(Lettrix::ParaBoolDropCapInMargin, m_inMargin);
    flat.Set(Lettrix::ParaIntDropCap, m_type);
    flat.Set(Lettrix::ParaIntDropCapDistance, m_distance);
    flat.Set(Lettrix::ParaIntDropCapLines, m_lines);
}

BOOL TextStyleDropCap::OnSetActive()
{
    showValues();
    refresh();
    return TRUE;
}

// Without m_showing, setting the lines would raise valueChanged halfway through, and TakeValues
// would read the old text still in the distance field over m_distance.
void TextStyleDropCap::showValues()
{
    m_showing = true;
    for (int i = 0; i < 3; ++i) {
        if (auto* radio = Control<QRadioButton>(kTypeIds[i]))
            radio->setChecked(i == m_type);
    }
    if (auto* lines = Control<QSpinBox>(kLinesId))
        lines->setValue(m_lines);
    SetUnitInt(Control<QLineEdit>(kDistanceId), m_distance, true);
    if (auto* box = Control<QCheckBox>(kInMarginId))
        box->setChecked(m_inMargin);
    m_showing = false;
}

// Reads every control, whichever one changed. A refused distance or a missing control keeps the
// earlier value, and showValues then writes the result back.
void TextStyleDropCap::TakeValues()
{
    for (int i = 0; i < 3; ++i) {
        if (const auto* radio = Control<QRadioButton>(kTypeIds[i]); radio && radio->isChecked())
            m_type = i;
    }
    if (const auto* lines = Control<QSpinBox>(kLinesId))
        m_lines = lines->value();
    int distance = 0;
    if (GetUnitInt(Control<QLineEdit>(kDistanceId), 0.0, kTsMaxLengthPoints, distance) == Read::Value)
        m_distance = distance;
    if (const auto* box = Control<QCheckBox>(kInMarginId))
        m_inMargin = box->isChecked();
    showValues();
    refresh();
}

// The cap's own pages and options only apply while there is a cap.
void TextStyleDropCap::refresh()
{
    if (TextStyleOptionsManager* manager = GetManager())
        manager->SetItemsEnabledLook(GetTreeItem(), m_type != 0);
    // Type 0 means no cap. The type buttons are not in this list, so the user can still choose
    // one.
    for (const int id : {kInMarginId, kLinesId, kDistanceId})
        EnableControl(GetDlgItem(id), m_type != 0);
}
