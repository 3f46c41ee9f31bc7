/*
 * Edits a private clone of a line style through a dialog whose controls change with the kind of
 * line. Most handlers build a source style that carries the new setting and give it to Merge with
 * a mask; Merge replaces m_style and calls UpdateControls, which reloads the controls from it.
 * Width changes write to m_style directly and refresh the controls themselves. m_style is
 * therefore the state to trust, not the check marks or list selections. BuildControlSets must run
 * before the first UpdateControls, because ShowControlSet reads the sets it fills.
 */
#include "dialogs/LineStyleDlg.h"

#include "controls/BrushPreviewWnd.h"
#include "controls/LineStyleKinds.h"
#include "controls/LineStylesDashCombo.h"
#include "controls/LineStylesMultiCombo.h"
#include "controls/VantilDashEdit.h"
#include "controls/VantilSizeSlider.h"
#include "document/ActiveVantilDoc.h"
#include "document/ImageManager.h"
#include "document/ObjectDefaults.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/LineStylePreviewer.h"
#include "platform/ui/OUIControl.h"
#include "platform/ui/OUIUnitCombo.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "platform/win/WinMessages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace LocalLineStyleDlg {

using Dlg = CLineStyleDlg;
constexpr double kPoint = 1000.0;
// The sample line is drawn at this fixed width, so it shows the kind of line and does not follow
// the width being edited.
constexpr double kSampleWidth = 200.0;
// The joins-and-caps strip: pictures of each button and the join or cap it sets.
struct PictureButton {
    int id;
    int picture;
    int value;
    unsigned tooltip;
};
// A row holds the button's id, its picture's index in the strip, the value for SetJoin or SetCap,
// and the tooltip's string id. Joins and caps share one strip: joins use pictures 3 to 5, caps 0
// to 2 and 6.
constexpr PictureButton kJoins[] = {{Dlg::kJoinBevel, 3, 2, 1700}, {Dlg::kJoinSharp, 4, 0, 1624},
                                    {Dlg::kJoinRounded, 5, 1, 1840}};
constexpr PictureButton kCaps[] = {{Dlg::kCapRound, 2, 2, 1844}, {Dlg::kCapExtend, 0, 1, 1863},
                                   {Dlg::kCapFlat, 1, 0, 1873}, {Dlg::kCapProjecting, 6, 3, 2868}};

// Takes the part after the last line break: "Rounds the corners\nRounded" gives "Rounded". A
// string without a break is returned whole.
QString ShortText(unsigned id) { return LoadResString(id).section(QLatin1Char('\n'), -1); }

// Half away from zero, to a whole number.
double RoundWhole(double value) { return std::round(value); }

} // namespace LocalLineStyleDlg

namespace LSD = LocalLineStyleDlg;

// The style is cloned, so the caller's object stays as it was whatever the user does here. Without
// an image manager the two strips keep their default state.
CLineStyleDlg::CLineStyleDlg(const OrvexGDI::CLineStyle& style, CVantilDoc* document, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_style(style.Clone()), m_document(document)
{
    if (ImageManager* images = ImageManager::Instance()) {
        m_stylesStrip = images->GetImage(QStringLiteral("Buttons/Panes/Line/Styles.png"));
        m_joinsAndCapsStrip = images->GetImage(QStringLiteral("Buttons/Panes/Line/Joins & Caps.png"));
    }
}

CLineStyleDlg::~CLineStyleDlg() = default;

CLineStylesDashCombo* CLineStyleDlg::GetDashCombo() const { return m_dashCombo; }
CLineStylesMultiCombo* CLineStyleDlg::GetMultiCombo() const { return m_multiCombo; }
CVantilDashEdit* CLineStyleDlg::GetDashEditor() const { return m_dashEdit; }
CVantilSizeSlider* CLineStyleDlg::GetWidthSlider() const { return m_slider; }
OUIUnitCombo* CLineStyleDlg::GetWidthCombo() const { return m_widthCombo; }
CBrushPreviewWnd* CLineStyleDlg::GetBrushPreview() const { return m_brushPreview; }
OrvexUiGdi::CLineStylesCombo* CLineStyleDlg::GetLineEndCombo(bool start) const { return start ? m_startCombo : m_endCombo; }

// The controls that ShowControlSet shows or hides. A control added to a set in BuildControlSets
// must be listed here too, or its visibility will not follow the kind. The kind buttons are left
// out because they stay available for every kind.
const std::vector<int>& CLineStyleDlg::ManagedIds()
{
    static const std::vector<int> ids = {
        kLineStart, kLineEnd, kJoinBevel, kJoinSharp, kJoinRounded, kJoinLabel, kCapRound, kCapExtend, kCapFlat,
        kCapLabel, kMitreLabel, kMitreEdit, kScale, kBehind, kWidthCombo, kWidthSlider, kDashEditor, kDashCombo,
        kMultiCombo, kDashStyleLabel, kAngleLabel, kAngleEdit, kBrushPreview, kFlowLabel, kFlowEdit, kInnerEdge,
        kCapProjecting};
    return ids;
}

// Sets are cleared first, so a kind that gets no entry below, such as no line, shows none of the
// managed controls. In graphic style mode that holds for every kind but dash and double. The mode
// is read here, so a later change to it needs the sets built again.
void CLineStyleDlg::BuildControlSets()
{
    for (std::set<int>& set : m_sets)
        set.clear();
    const std::set<int> dash = {kDashEditor, kDashCombo, kDashStyleLabel};
    if (m_bGraphicStyleMode) {
        // The style editor has rows of its own for everything else.
        m_sets[kLineKindDash] = dash;
        m_sets[kLineKindDouble] = {kMultiCombo};
        return;
    }
    const std::set<int> ends = {kLineStart, kLineEnd};
    const std::set<int> joins = {kJoinBevel, kJoinSharp, kJoinRounded, kJoinLabel};
    const std::set<int> caps = {kCapRound, kCapExtend, kCapFlat, kCapProjecting, kCapLabel};
    const std::set<int> common = {kMitreLabel, kMitreEdit, kScale, kBehind, kWidthCombo, kWidthSlider};
    const auto join = [](std::initializer_list<std::set<int>> parts) {
        std::set<int> all;
        for (const std::set<int>& part : parts)
            all.insert(part.begin(), part.end());
        return all;
    };
    // The solid set has to be filled before the dash and double sets, which are copies of it with
    // their own pickers added.
    m_sets[kLineKindSolid] = join({ends, joins, caps, common});
    m_sets[kLineKindDash] = join({m_sets[kLineKindSolid], dash});
    m_sets[kLineKindDouble] = join({m_sets[kLineKindSolid], {kMultiCombo}});
    // The nib angle stands in for joins, caps and mitre here, and UpdateControls skips those
    // controls for this kind to match.
    m_sets[kLineKindCalligraphy] = join({ends, {kAngleLabel, kAngleEdit, kScale, kBehind, kWidthCombo, kWidthSlider}});
    m_sets[kLineKindBrush] = join({{kBrushPreview, kFlowLabel, kFlowEdit}, joins, caps, common});
    m_sets[kLineKindEdge] = join({{kBrushPreview, kInnerEdge}, joins, common});
}

// The document given to the constructor wins; the active one is a fallback and may itself be null,
// which OnKindButton allows for.
CVantilDoc* CLineStyleDlg::Document() const { return m_document ? m_document : GetActiveVantilDoc(); }

QAbstractButton* CLineStyleDlg::Button(int id) const { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); }

// Takes over the widget: one that cannot be placed is deleted here. The id is set after placement,
// and it is what lets GetDlgItem, and so ShowControlSet, find the widget.
void CLineStyleDlg::PlaceWidget(QWidget* widget, int staticId, int id)
{
    if (!OUIPlaceInsteadOfStatic(*widget, GetDialogWindow(), staticId)) {
        delete widget;
        return;
    }
    ::SetDlgCtrlID(widget, id);
}

std::unique_ptr<OUIUnitSpinningEdit> CLineStyleDlg::MakeSpinEdit(int staticId, int id)
{
    QWidget* placeholder = GetDlgItem(staticId);
    auto edit = id == kFlowEdit ? std::make_unique<OUIUnitSlidingSpinningEdit>(-1)
                                : std::make_unique<OUIUnitSpinningEdit>(-1);
    // QRect's right and bottom are the last pixel inside, while CRect's lie one beyond, hence the
    // + 1: left 10 and width 50 give right() 59 and a CRect edge of 60. Without a placeholder the
    // empty QRect ends at -1, so the edit gets an empty rectangle at the origin.
    const QRect place = placeholder ? placeholder->geometry() : QRect();
    edit->Create(WS_CHILD | WS_VISIBLE, CRect(place.left(), place.top(), place.right() + 1, place.bottom() + 1), this,
                 UINT(id));
    delete placeholder;
    return edit;
}

BOOL CLineStyleDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    BuildControlSets();
    QWidget* window = GetDialogWindow();

    // The kind buttons' ids run on from kKindNone in the order of the kinds, so one number picks
    // the id, the picture and the name. OnCommand reverses the same sum to get the kind back.
    for (int kind = 0; kind < kLineKindCount; ++kind) {
        auto* button = new FlexiDlgButton(FlexiDlgButton::kImage);
        if (!button->CreateFromStatic(window, kKindNone + kind)) {
            delete button;
            continue;
        }
        button->setCheckable(true);
        button->setText(QString());
        button->SetBitmap(m_stylesStrip, kind);
        button->SetTooltips(GetLineStyleKindName(kind));
    }

    // The mask tells the two lists apart: 16 makes the handler report the start of the line, and
    // the 32 list reports its finish.
    const auto lineEnds = [this](int id, int mask) {
        auto* combo = new OrvexUiGdi::CLineStylesCombo(mask, 100);
                combo->AddLineEnds();
        combo->SetPickedHandler([this, start = mask == 16](int) { OnLineEndChange(start); });
        PlaceWidget(combo, id, id);
        return combo;
    };
    m_startCombo = lineEnds(kLineStart, 16);
    m_endCombo = lineEnds(kLineEnd, 32);

    // The line choices' place: the dash and double-line lists, or a sample of a solid or calligraphic line.
    QWidget* choices = GetDlgItem(kLineChoices);
    // Both lists get the same rectangle, which works because the dash list is in the dash set and
    // the multi list in the double set, so they are not shown together.
    const QRect place = choices ? choices->geometry() : QRect();
    auto* dashCombo = new CLineStylesDashCombo(5, 120, window);
    dashCombo->AddStyles();
    dashCombo->SetPickedHandler([this](int) { OnDashComboChange(); });
    auto* multiCombo = new CLineStylesMultiCombo(5, 120, window);
    multiCombo->AddStyles();
    multiCombo->SetPickedHandler([this](int) { OnMultiComboChange(); });
    m_dashCombo = dashCombo;
    m_multiCombo = multiCombo;
    for (QWidget* combo : {static_cast<QWidget*>(dashCombo), static_cast<QWidget*>(multiCombo)})
        combo->setGeometry(place);
    ::SetDlgCtrlID(dashCombo, kDashCombo);
    ::SetDlgCtrlID(multiCombo, kMultiCombo);
    // This placeholder is kept instead of replaced: UpdateControls paints the sample into it when
    // neither list is showing. Its text is cleared so that it does not appear in place of the
    // picture.
    if (choices) {
        m_sample = choices;
        if (auto* label = qobject_cast<QLabel*>(choices))
            label->setText(QString());
        if (m_startCombo)
            choices->resize(choices->width(), m_startCombo->height());
    }

    auto* preview = new CBrushPreviewWnd;
    m_brushPreview = preview;
    PlaceWidget(preview, kStrokePreview, kBrushPreview);

    m_flow = MakeSpinEdit(kFlowStatic, kFlowEdit);
    m_flow->SetUnit({OCUnit::kPercent, 1.0});
    m_flow->SetRange(OCUnit(0, OCUnit::kPercent), OCUnit(100, OCUnit::kPercent));

    for (const auto& buttons : {std::vector<LSD::PictureButton>(std::begin(LSD::kJoins), std::end(LSD::kJoins)),
                                std::vector<LSD::PictureButton>(std::begin(LSD::kCaps), std::end(LSD::kCaps))}) {
        for (const LSD::PictureButton& made : buttons) {
            auto* button = new FlexiDlgButton(FlexiDlgButton::kImage);
            if (!button->CreateFromStatic(window, made.id)) {
                delete button;
                continue;
            }
            button->setCheckable(true);
            button->setText(QString());
            button->SetBitmap(m_joinsAndCapsStrip, made.picture);
            button->SetTooltips(LSD::ShortText(made.tooltip));
        }
    }

    m_angle = MakeSpinEdit(kAngleStatic, kAngleEdit);
    m_angle->SetUnit({OCUnit::kDegrees, 1.0});
    m_angle->SetRange(OCUnit(0, OCUnit::kDegrees), OCUnit(179, OCUnit::kDegrees));
    m_angle->SetPrecision(0, 2);
    m_mitre = MakeSpinEdit(kMitreStatic, kMitreEdit);
    m_mitre->SetUnit({OCUnit::kDecimal, 1.0});
    m_mitre->SetRange(OCUnit(0, OCUnit::kDecimal), OCUnit(OrvexGDI::CLineStyle::kMaxMitre, OCUnit::kDecimal));
    m_mitre->SetPrecision(0, 0);

    auto* dashEdit = new CVantilDashEdit(120, 12);
    m_dashEdit = dashEdit;
    dashEdit->SetNotifyHandler([this](int code) { OnDashEditNotify(code); });
    PlaceWidget(dashEdit, kDashEditorStatic, kDashEditor);

    auto* slider = new CVantilSizeSlider;
    m_slider = slider;
    const double kept = slider->GetValue();
    slider->SetFocusFrame(false);
    // A range is a start, a number of steps and a step size, and one ends where the next begins:
    // 25 steps of 100 reach 2500, 35 of 500 reach 20000, 12 of 1000 reach 32000, and 16 of 2000
    // end at 64000. Thin lines thus get the finer steps. Changing one range means moving the
    // starts after it.
    slider->AddRange(0, 25, 100);
    slider->AddRange(2500, 35, 500);
    slider->AddRange(20000, 12, 1000);
    slider->AddRange(32000, 16, 2000);
    // The value from before the ranges were added is restored ahead of attaching the handler, so
    // this does not reach OnWidthSlider and alter the style.
    slider->SetValue(kept);
    slider->SetMovedHandler([this](double value, bool ended) { OnWidthSlider(value, ended); });
    PlaceWidget(slider, kWidthSlider, kWidthSlider);

    auto* widthCombo = new OUIUnitCombo;
    m_widthCombo = widthCombo;
    SetupLineWidthCombo(*widthCombo, {OCUnit::kPoints, 1.0});
    widthCombo->SetChangedHandler([this] { OnWidthComboChange(); });
    PlaceWidget(widthCombo, kWidthCombo, kWidthCombo);

    // These handlers flip the setting held in m_style and do not read the box; the refresh after
    // the merge then sets the check mark to match. A box absent from the template is skipped.
    for (const auto& [id, handler] : {std::pair{int(kScale), &CLineStyleDlg::OnScale},
                                      std::pair{int(kBehind), &CLineStyleDlg::OnBehind},
                                      std::pair{int(kInnerEdge), &CLineStyleDlg::OnInnerEdge}}) {
        if (QAbstractButton* box = Button(id))
            QObject::connect(box, &QAbstractButton::clicked, box, [this, handler = handler] { (this->*handler)(); });
    }
    // Comes last because it loads values into the controls created above.
    UpdateControls();
    return TRUE;
}

// Turns button ids into kinds, joins and caps. Other ids, OK and Cancel among them, go on to the
// base class.
BOOL CLineStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= kKindNone && id <= kKindEdge) {
        OnKindButton(id - kKindNone);
        return TRUE;
    }
    for (const LSD::PictureButton& join : LSD::kJoins)
        if (id == join.id) {
            OnJoinButton(id);
            return TRUE;
        }
    for (const LSD::PictureButton& cap : LSD::kCaps)
        if (id == cap.id) {
            OnCapButton(id);
            return TRUE;
        }
    return OCBaseDialog::OnCommand(wParam, lParam);
}

BOOL CLineStyleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only a committed value is acted on, so the style does not change with each keystroke in a
    // spin field.
    if (header && header->code == OUIUnitSpinningEdit::kNotifyCommitted) {
        switch (int(header->idFrom)) {
        case kMitreEdit:
            OnMitreCommitted();
            return TRUE;
        case kAngleEdit:
            OnAngleCommitted();
            return TRUE;
        case kFlowEdit:
            // The cast is checked because the field can outlive the brush kind it was filled for.
            // With another kind the commit is still reported as handled but changes nothing.
            if (m_flow && dynamic_cast<const OrvexGDI::CLineStyleStroke*>(m_style.get())) {
                // The flow belongs to the brush line alone; it is merged as the brush's own.
                std::unique_ptr<OrvexGDI::CLineStyle> source = m_style->Clone();
                // The field holds a percentage and the style a fraction: 75 becomes 0.75.
                // UpdateControls multiplies by 100 on the way back.
                static_cast<OrvexGDI::CLineStyleStroke&>(*source).SetFlow(m_flow->GetValue(OCUnit::kPercent) / 100.0);
                Merge(*source, OrvexGDI::CLineStyle::MaskFlow);
            }
            return TRUE;
        default:
            break;
        }
    }
    return OCBaseDialog::OnNotify(wParam, lParam, result);
}

bool CLineStyleDlg::IsControlShown(int id) const
{
    const QWidget* control = GetDlgItem(id);
    // isHidden tells whether the control itself was hidden, whereas isVisible would also be false
    // while the dialog's window is not yet on screen.
    return control && !control->isHidden();
}

int CLineStyleDlg::GetPressedKind() const
{
    for (int kind = 0; kind < kLineKindCount; ++kind)
        if (const QAbstractButton* button = Button(kKindNone + kind); button && button->isChecked())
            return kind;
    return -1;
}

// Kind must be a valid index into m_sets, as it is not checked here. This releases the kind
// buttons without pressing one; UpdateControls presses the right one afterwards.
void CLineStyleDlg::ShowControlSet(int kind)
{
    for (int k = 0; k < kLineKindCount; ++k)
        if (QAbstractButton* button = Button(kKindNone + k))
            button->setChecked(false);
    const std::set<int>& shown = m_sets[size_t(kind)];
    for (int id : ManagedIds()) {
        QWidget* control = GetDlgItem(id);
        if (!control)
            continue;
        // A control that is already showing is left alone when it belongs to the new set too.
        const bool show = shown.count(id) != 0;
        if (!show)
            control->hide();
        else if (control->isHidden())
            control->show();
    }
}

// Presses the button whose id matches and releases the others. An id of 0 matches none of them,
// which is how UpdateControls shows a join or cap value missing from the tables.
void CLineStyleDlg::PressButtons(const std::vector<int>& ids, int pressed)
{
    for (int id : ids)
        if (QAbstractButton* button = Button(id))
            button->setChecked(id == pressed);
}

void CLineStyleDlg::UpdateControls()
{
    // Before the window exists there is nothing to load, so changes made to the style until then
    // appear when OnInitDialog calls this.
    if (!GetDialogWindow())
        return;
    const OrvexGDI::CLineStyle& style = *m_style;
    const int kind = GetLineStyleKind(style);
    ShowControlSet(kind);
    if (QAbstractButton* button = Button(kKindNone + kind))
        button->setChecked(true);
    switch (kind) {
    case kLineKindDouble:
        if (m_multiCombo)
            m_multiCombo->SetCurSel(m_multiCombo->FindMultiLine(style.GetDoubleLine()));
        break;
    case kLineKindDash:
        if (m_dashEdit)
            m_dashEdit->UpdateFromLine(style);
        if (m_dashCombo) {
            // The list is left alone if its current entry already draws this pattern. Otherwise a
            // matching entry is looked for, and a negative result selects the last entry, which
            // stands for a custom pattern.
            const OrvexGDI::CLineStyle* current = m_dashCombo->GetCurStyle();
            if (!current || !current->IsStyleEqual(style)) {
                // A pattern of no entry is the person's own.
                if (m_dashCombo->SetCurStyle(&style) < 0)
                    m_dashCombo->SetCurSel(m_dashCombo->GetCount() - 1);
            }
        }
        break;
    case kLineKindCalligraphy:
        // The style keeps the nib angle in hundredths of a degree: 4500 shows as 45. The cast
        // relies on kind having been worked out from this same style.
        if (m_angle)
            m_angle->SetValue(OCUnit(static_cast<const OrvexGDI::CLineStyleCalligraphic&>(style).GetNibAngle() / 100.0,
                                     OCUnit::kDegrees));
        break;
    case kLineKindBrush:
        if (m_brushPreview)
            m_brushPreview->SetLineStyle(&style);
        if (m_flow)
            m_flow->SetValue(OCUnit(static_cast<const OrvexGDI::CLineStyleStroke&>(style).GetFlow() * 100.0,
                                    OCUnit::kPercent));
        break;
    case kLineKindEdge:
        if (m_brushPreview)
            m_brushPreview->SetLineStyle(&style);
        CheckDlgButton(kInnerEdge, style.IsAlignInner() ? 1 : 0);
        break;
    default:
        break;
    }
    // The brush set has no line-end lists, so there is nothing to load for it.
    if (kind != kLineKindBrush) {
        if (m_startCombo)
            m_startCombo->SetCurStyle(&style);
        if (m_endCombo)
            m_endCombo->SetCurStyle(&style);
    }
    if (kind != kLineKindCalligraphy) {
        int join = 0;
        for (const LSD::PictureButton& b : LSD::kJoins)
            if (b.value == style.GetJoin())
                join = b.id;
        PressButtons({kJoinBevel, kJoinSharp, kJoinRounded}, join);
        // Edge lines have joins and a mitre but no caps in their set, so the cap buttons keep
        // their old state unseen.
        if (kind != kLineKindEdge) {
            int cap = 0;
            for (const LSD::PictureButton& b : LSD::kCaps)
                if (b.value == style.GetCap())
                    cap = b.id;
            PressButtons({kCapRound, kCapExtend, kCapFlat, kCapProjecting}, cap);
        }
        if (m_mitre)
            m_mitre->SetValue(OCUnit(style.GetMitre(), OCUnit::kDecimal));
    }
    CheckDlgButton(kScale, style.IsScaleWithObject() ? 1 : 0);
    CheckDlgButton(kBehind, style.IsBehindFill() ? 1 : 0);
    if (m_slider)
        m_slider->SetValue(style.GetWidth());
    if (m_widthCombo)
        m_widthCombo->SetValue(OCUnit(style.GetWidth(), OCUnit::kInternal));

    // The sample of a solid or calligraphic line in the line choices' place.
    if (auto* sample = qobject_cast<QLabel*>(m_sample.data())) {
        // For dash and double lines the label is hidden, leaving its place to the list. The size
        // check below keeps the painter from opening on an empty pixmap.
        const bool drawn = kind == kLineKindSolid || kind == kLineKindCalligraphy;
        sample->setVisible(drawn);
        if (drawn && sample->width() > 0 && sample->height() > 0) {
            QPixmap picture(sample->size());
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            std::unique_ptr<OrvexGDI::CLineStyle> line;
            if (kind == kLineKindSolid)
                line = std::make_unique<OrvexGDI::CLineStyleSolid>(LSD::kSampleWidth);
            else
                line = std::make_unique<OrvexGDI::CLineStyleCalligraphic>(LSD::kSampleWidth);
            OrvexUiGdi::CLineStylePreviewer(*line, 0).Draw(painter, QRect(QPoint(0, 0), picture.size()),
                                                            sample->palette().color(QPalette::WindowText));
            // Painting has to end before the pixmap is handed to the label, since a pixmap should
            // not be copied while a painter is active on it.
            painter.end();
            sample->setPixmap(picture);
        }
    }
}

// Settings named in the mask come from src, the rest from the current style. The result may be of
// another class, because a change of kind goes through here as well, so a pointer or cast to the
// old *m_style must not be used after this call.
void CLineStyleDlg::Merge(const OrvexGDI::CLineStyle& src, int mask)
{
    m_style = OrvexGDI::CLineStyle::SetMasked(*m_style, src, mask);
    UpdateControls();
    if (m_sample)
        m_sample->update();
}

// A kind is changed by merging a sample style of that kind under a kind mask, which lets settings
// outside the mask carry over from the current line.
void CLineStyleDlg::OnKindButton(int kind)
{
    switch (kind) {
    case kLineKindNone:
        Merge(OrvexGDI::CLineStyleNone(), kKindMask);
        break;
    case kLineKindSolid: {
        OrvexGDI::CLineStyleSolid solid;
        if (solid.GetWidth() == 0)
            solid.SetWidth(LSD::kPoint);
        // A line made from no line has no width of its own to keep: it takes the solid's.
        Merge(solid, kKindMask | (m_style->GetWidth() == 0 ? OrvexGDI::CLineStyle::MaskWidth : 0));
        break;
    }
    case kLineKindDash: {
        // With 8 entries, a selection of 3 is used as it stands, while -1 or 7, the custom entry,
        // becomes 0. Without the list there is no pattern to take and the style stays as it is.
        const int sel = m_dashCombo ? m_dashCombo->GetCurSel() : -1;
        // Nothing chosen or the custom entry: the first pattern.
        const int entry = sel < 0 || (m_dashCombo && sel == m_dashCombo->GetCount() - 1) ? 0 : sel;
        if (const OrvexGDI::CLineStyle* pattern = m_dashCombo ? m_dashCombo->GetStyle(entry) : nullptr)
            Merge(*pattern, kKindMask);
        break;
    }
    case kLineKindDouble: {
        // The merged value is matched by UpdateControls against the multi list, so the
        // corresponding entry becomes selected.
        OrvexGDI::CLineStyleSolid multiple;
        multiple.SetDoubleLine(3);
        Merge(multiple, kKindMask);
        break;
    }
    case kLineKindCalligraphy:
        Merge(OrvexGDI::CLineStyleCalligraphic(0), kKindMask);
        break;
    case kLineKindBrush:
    case kLineKindEdge: {
        // Brush and edge lines start from the document's default strokes, as they need more than a
        // bare style object offers here.
        const CVantilDoc* document = Document();
        const CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
        const OrvexGDI::CLineStyle* stroke = !defaults ? nullptr
                                             : kind == kLineKindBrush ? static_cast<const OrvexGDI::CLineStyle*>(defaults->GetLineStyleStroke())
                                                                      : defaults->GetLineStyleEdge();
        // Without a default stroke the style keeps its kind, but the click has already toggled the
        // checkable button. The refresh puts the press back on the current kind.
        if (stroke)
            Merge(*stroke, kStrokeKindMask);
        else
            UpdateControls();
        break;
    }
    default:
        break;
    }
}

// The solid line is just a carrier for the join: MaskJoin lets nothing else through, so the kind
// and width of the edited line survive. An id outside the table changes nothing. OnCapButton works
// the same way.
void CLineStyleDlg::OnJoinButton(int id)
{
    for (const LSD::PictureButton& join : LSD::kJoins) {
        if (join.id != id)
            continue;
        OrvexGDI::CLineStyleSolid source;
        source.SetJoin(join.value);
        Merge(source, OrvexGDI::CLineStyle::MaskJoin);
    }
}

void CLineStyleDlg::OnCapButton(int id)
{
    for (const LSD::PictureButton& cap : LSD::kCaps) {
        if (cap.id != id)
            continue;
        OrvexGDI::CLineStyleSolid source;
        source.SetCap(cap.value);
        Merge(source, OrvexGDI::CLineStyle::MaskCap);
    }
}

void CLineStyleDlg::OnDashComboChange()
{
    if (const OrvexGDI::CLineStyle* entry = m_dashCombo ? m_dashCombo->GetCurStyle() : nullptr)
        Merge(*entry, kKindMask);
}

void CLineStyleDlg::OnMultiComboChange()
{
    if (const OrvexGDI::CLineStyle* entry = m_multiCombo ? m_multiCombo->GetCurStyle() : nullptr)
        Merge(*entry, kKindMask);
}

// An edited pattern is merged if the editor can write it to a dashed line; otherwise the style is
// kept. Removing the pattern acts like pressing the solid button. Merging also loads the pattern
// back into this editor through UpdateControls, so the editor must accept being updated from
// within its own handler.
void CLineStyleDlg::OnDashEditNotify(int code)
{
    if (!m_dashEdit)
        return;
    if (code == OrvexUiGdi::CDashEdit::kNotifyPatternEdited) {
        OrvexGDI::CLineStyleDashed dashed;
        if (m_dashEdit->UpdateToLine(dashed))
            Merge(dashed, kKindMask);
    } else if (code == OrvexUiGdi::CDashEdit::kNotifyNoPattern) {
        OnKindButton(kLineKindSolid);
    }
}

void CLineStyleDlg::OnLineEndChange(bool start)
{
    OrvexUiGdi::CLineStylesCombo* combo = GetLineEndCombo(start);
    const OrvexGDI::CLineStyle* end = combo ? combo->GetCurStyle() : nullptr;
    if (!end)
        return;
    // The shared end settings travel with the chosen end, while the bit for the opposite end is
    // left out so that its shape is kept.
    const int mask = OrvexGDI::CLineStyle::MaskLineEndSettings |
                     (start ? OrvexGDI::CLineStyle::MaskStartEnd : OrvexGDI::CLineStyle::MaskFinishEnd);
    Merge(*end, mask);
}

void CLineStyleDlg::OnMitreCommitted()
{
    if (!m_mitre)
        return;
    OrvexGDI::CLineStyleSolid source;
    // SetMitre is given a whole number, so the field's value is rounded first: 3.5 becomes 4.
    // UpdateControls then shows the stored value.
    source.SetMitre(int(LSD::RoundWhole(m_mitre->GetValue(OCUnit::kDecimal))));
    Merge(source, OrvexGDI::CLineStyle::MaskMitre);
    // Moves the focus out of the field once its value is taken.
    if (QDialog* window = GetDialogWindow())
        window->setFocus();
}

void CLineStyleDlg::OnAngleCommitted()
{
    if (!m_angle)
        return;
    OrvexGDI::CLineStyleCalligraphic source(1);
    // Degrees become whole hundredths: 22.5 is stored as 2250. Rounding matters because the
    // product can fall just short, as 0.29 * 100 does in a double, and a bare cast to int would
    // then give 28 instead of 29.
    source.SetNibAngle(int(LSD::RoundWhole(m_angle->GetValue(OCUnit::kDegrees) * 100.0)));
    Merge(source, OrvexGDI::CLineStyle::MaskOwnSettings);
    if (QDialog* window = GetDialogWindow())
        window->setFocus();
}

void CLineStyleDlg::OnScale()
{
    OrvexGDI::CLineStyleSolid source(m_style->GetWidth());
    source.SetScaleWithObject(!m_style->IsScaleWithObject());
    Merge(source, OrvexGDI::CLineStyle::MaskScaleWithObject);
}

void CLineStyleDlg::OnBehind()
{
    OrvexGDI::CLineStyleSolid source(m_style->GetWidth());
    source.SetBehindFill(!m_style->IsBehindFill());
    Merge(source, OrvexGDI::CLineStyle::MaskBehindFill);
}

void CLineStyleDlg::OnInnerEdge()
{
    // An edge lies on one side of the path: the check moves it to the other.
    std::unique_ptr<OrvexGDI::CLineStyle> source = m_style->Clone();
    // The check mark shows IsAlignInner, so an inner edge turns outer and an outer one inner.
    source->SetEdgeSide(m_style->IsAlignInner() ? OrvexGDI::CLineStyle::EdgeOuter : OrvexGDI::CLineStyle::EdgeInner);
    Merge(*source, OrvexGDI::CLineStyle::MaskEdgeSide);
}

// Rounds to whole internal units, so 1000.4 is stored as 1000. It bypasses Merge and refreshes
// nothing; the callers decide how much of the dialog to update.
void CLineStyleDlg::SetWidth(double width)
{
    m_style->SetWidth(LSD::RoundWhole(width));
}

void CLineStyleDlg::OnWidthComboChange()
{
    OCUnit value;
    // Text that yields no value leaves the width alone. After a good one, the refresh writes the
    // rounded width back to both the combo and the slider.
    if (!m_widthCombo || !m_widthCombo->GetValue(value))
        return;
    SetWidth(value.GetValue(OCUnit::kInternal));
    UpdateControls();
    if (m_sample)
        m_sample->update();
}

// During a drag just the width combo follows, which avoids reloading every control, the moving
// slider included, at each step. The full refresh waits for the end of the drag.
void CLineStyleDlg::OnWidthSlider(double value, bool dragEnded)
{
    SetWidth(value);
    if (dragEnded) {
        UpdateControls();
        if (m_sample)
            m_sample->update();
    } else if (m_widthCombo) {
        m_widthCombo->SetValue(OCUnit(m_style->GetWidth(), OCUnit::kInternal));
    }
}
