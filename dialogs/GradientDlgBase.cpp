/*
 * Runs the stop-editing dialogs on one loop: a control changes the stops through the
 * GradientStopsModel and passes its own id as the source, the model reports back through Notify,
 * and Notify refreshes the other controls and the preview. ApplyEdits writes the stops and options
 * into a clone of the fill, for the preview and for GetResult alike, so both show the same edits.
 * Options outside the stops, such as the tint or the plasma numbers, are plain fields that are set
 * first and then followed by RebuildPreview. Derived classes extend OnInitDialog, Notify and
 * ApplyEdits, calling the base version first.
 */
#include "dialogs/GradientDlgBase.h"

#include "controls/FillPreviewWnd.h"
#include "controls/GradientBar.h"
#include "controls/GradientStopsWnd.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIControl.h"
#include "platform/ui/ProfileWnd.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// The position field shows percent; the stops keep 0..10000.
constexpr double kStopsPerPercent = 100.0;

// A picture that has never been recoloured starts from its own greys: black at its darkest, white at its
// lightest. A lone key recolours the whole picture in its colour, as two keys of it at the ends do.
ColourIntPairs RecolourKeysOf(const OrvexGDI::CFillBitmap& fill)
{
    const ColourIntPairs* keys = fill.GetGradientRecolour();
    // Whatever the picture holds, at least two keys come back, so there is a segment to edit; a
    // list that exists but is empty gets the greys, like a missing one.
    if (keys && keys->GetCount() >= 2)
        return *keys;
    ColourIntPairs greys;
    if (keys && keys->GetCount() == 1) {
        greys.Add((*keys)[0].GetColour(), 0);
        greys.Add((*keys)[0].GetColour(), OrvexGDI::CColourIntPair::kMaxPos);
        return greys;
    }
    greys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 0)), 0);
    greys.Add(OrvexGDI::CRGBColour(RGB(255, 255, 255)), OrvexGDI::CColourIntPair::kMaxPos);
    return greys;
}

void showPlasmaNumber(QWidget* widget, int value)
{
    if (auto* box = qobject_cast<QSpinBox*>(widget)) {
        // setValue would emit valueChanged as if a person had typed; blocking it keeps a refresh
        // from counting as an edit. A number outside the box's range is shown as the nearest one
        // inside it, while the caller's field keeps its own.
        const QSignalBlocker block(box);
        box->setValue(value);
    }
}

} // namespace

// ---- CStopsDlgBase ----

CStopsDlgBase::CStopsDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillGradient& fill,
                             QWidget* parent)
    : OCBaseDialog(templateId, parent),
      m_fill(fill),
      m_document(document),
      m_stops(fill.GetColourIntPairs()),
      m_model(m_stops),
      m_fillTint(fill.GetShade())
{
    m_model.AddReceiver(this);
}

// m_recolour records whether the picture came with keys, while m_stops is filled either way.
// Turning Recolour on for a picture without keys therefore starts from the black to white pair.
CStopsDlgBase::CStopsDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillBitmap& fill,
                             QWidget* parent)
    : OCBaseDialog(templateId, parent),
      m_fill(fill),
      m_document(document),
      m_stops(RecolourKeysOf(fill)),
      m_model(m_stops),
      m_fillTint(fill.GetShade()),
      m_isBitmap(true),
      m_invertedTiling(fill.WantInvertedTiling()),
      m_recolour(fill.GetGradientRecolour() != nullptr)
{
    m_model.AddReceiver(this);
}

CStopsDlgBase::~CStopsDlgBase()
{
    // The model holds this dialog as a receiver from the constructor on, so every constructor's
    // AddReceiver is paired with this call.
    m_model.RemoveReceiver(this);
}

void CStopsDlgBase::SetFillTint(int tint)
{
    // May be set before the dialog runs: the tint is kept and the preview picks it up later, since
    // RebuildPreview returns early until then.
    m_fillTint = tint;
    RebuildPreview();
}

std::unique_ptr<OrvexGDI::CFill> CStopsDlgBase::GetResult() const
{
    std::unique_ptr<OrvexGDI::CFill> result = m_fill.Clone();
    // Virtual call, so a derived editor's own values reach the result too; m_fill itself stays as
    // it was given.
    ApplyEdits(*result);
    return result;
}

void CStopsDlgBase::ApplyEdits(OrvexGDI::CFill& fill) const
{
    fill.SetShade(m_fillTint);
    // The casts pick what applies to the fill's real kind; any other kind takes just the tint.
    if (auto* gradient = dynamic_cast<OrvexGDI::CFillGradient*>(&fill))
        gradient->SetColourIntPairs(m_stops);
    if (auto* picture = dynamic_cast<OrvexGDI::CFillBitmap*>(&fill)) {
        picture->SetInvertedTiling(m_invertedTiling);
        // Null takes the recolouring off the copy, yet m_stops keeps the keys, so switching
        // Recolour off and on again brings the edited keys back.
        picture->SetGradientRecolour(m_recolour ? &m_stops : nullptr);
    }
}

void CStopsDlgBase::ShowBitmapOptions()
{
    QDialog* window = GetDialogWindow();
    const struct {
        int id;
        bool* flag;
    } options[] = {{kTileInvertedId, &m_invertedTiling}, {kRecolourId, &m_recolour}};
    for (const auto& option : options) {
        auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(option.id));
        if (!box)
            continue;
        if (!m_isBitmap) {
            box->hide();
            continue;
        }
        CheckDlgButton(option.id, *option.flag ? 1 : 0);
        // The handler outlives this loop and its local table, so it captures a copy of the
        // pointer, which leads to a member of the dialog, and not the table's entry.
        bool* flag = option.flag;
        QObject::connect(box, &QAbstractButton::clicked, window, [this, flag](bool checked) {
            *flag = checked;
            RebuildPreview();
        });
    }
}

BOOL CStopsDlgBase::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_stopBar = new CGradientStopsWnd(m_model, false, window);
    m_stopBar->CreateFromPlaceholder(window, kStopBarId);
    m_preview = new CFillPreviewWnd(window);
    m_preview->CreateFromPlaceholder(window, kPreviewId);
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kDeleteId)))
        QObject::connect(remove, &QAbstractButton::clicked, window, [this] { m_model.RemoveCurrentStop(kDeleteId); });
    if (auto* position = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kPositionId)))
        QObject::connect(position, &QDoubleSpinBox::editingFinished, window, [this] { onPositionCommitted(); });
    if (QWidget* name = GetDlgItem(kNameId))
        name->setEnabled(!m_name.isEmpty());
    // From here on RebuildPreview does its work; notifications that arrive while the controls
    // above are being created skip it. A derived OnInitDialog runs the rest of its set-up with the
    // flag already on.
    m_initialised = true;
    return TRUE;
}

void CStopsDlgBase::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kNameId, m_name);
}

void CStopsDlgBase::Notify(int code, int source)
{
    switch (code) {
    case kCurrentChanged:
    case kStopMoved: updateStopControls(source); break;
    case kGradientChanged:
        // Editing a picture's stops is asking for it to be recoloured by them.
        if (m_isBitmap && source != 0 && !m_recolour) {
            m_recolour = true;
            CheckDlgButton(kRecolourId, 1);
        }
        RebuildPreview();
        break;
    case kColourChanged: RebuildPreview(); break;
    default: break;
    }
}

void CStopsDlgBase::SetTransparencyMode(bool transparency)
{
    // Without a stop bar, as before OnInitDialog, the request is dropped and not remembered, so
    // the mode has to be set once the controls exist.
    if (m_stopBar)
        m_stopBar->SetTransparency(transparency);
}

void CStopsDlgBase::updateStopControls(int source)
{
    const bool removable = m_model.CanRemoveCurrentStop();
    if (QWidget* remove = GetDlgItem(kDeleteId))
        remove->setEnabled(removable);
    auto* position = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kPositionId));
    // A move that came from the position field leaves that field alone, so the number just entered
    // is not rewritten under the person's hands.
    if (!position || source == kPositionId)
        return;
    const QSignalBlocker block(position);
    // The model gives the position as a fraction: a stop kept at 2500 is 0.25 there and shows as
    // 25 percent. A stop that cannot be removed cannot be moved from this field either.
    position->setValue(m_model.GetStopPosition(m_model.GetCurrentStop()) * 100.0);
    position->setEnabled(removable);
}

void CStopsDlgBase::onPositionCommitted()
{
    auto* position = qobject_cast<QDoubleSpinBox*>(GetDlgItem(kPositionId));
    if (!position || !position->isEnabled())
        return;
    // 12.34 percent becomes 1234. Rounding matters because the product can land just below the
    // whole number, and truncating would then lose a step.
    const int stop = int(std::lround(position->value() * kStopsPerPercent));
    // editingFinished also comes when the field merely loses the focus, so an unchanged position
    // must not count as a move.
    if (stop != m_model.GetStop(m_model.GetCurrentStop()).GetPos())
        m_model.MoveCurrentStop(kPositionId, stop);
}

void CStopsDlgBase::RebuildPreview()
{
    if (!m_initialised)
        return;
    std::unique_ptr<OrvexGDI::CFill> copy = m_fill.Clone();
    ApplyEdits(*copy);
    CRect area = OrvexGDI::CFill::GetDefaultControlRect();
    // The divisor is kept at 1 or more to avoid dividing by zero. With 8, an area from 0 to 800
    // shrinks to 100..700; with 5, to 160..640.
    const int divisor = std::max(1, GetPreviewInsetDivisor());
    const int dx = area.Width() / divisor;
    const int dy = area.Height() / divisor;
    area = CRect(area.left + dx, area.top + dy, area.right - dx, area.bottom - dy);
    copy->SetDefaultControls(area);
    ShowPreview(*copy);
}

// ---- CGradientDlgBase ----

BOOL CGradientDlgBase::OnInitDialog()
{
    CStopsDlgBase::OnInitDialog();
    ShowBitmapOptions();
    QDialog* window = GetDialogWindow();
    // Each bar depends on the template having its placeholder; the pointers stay null otherwise,
    // and the code that uses the bars checks for that.
    if (GetDlgItem(kColourBarXId)) {
        m_barX = new CGradientBar(window);
        m_barX->CreateFromPlaceholder(window, kColourBarXId);
    }
    if (GetDlgItem(kColourBarYId)) {
        m_barY = new CGradientBar(window);
        m_barY->CreateFromPlaceholder(window, kColourBarYId);
        m_barY->SetVertical(true);
    }
    updateColourBars(false);
    createCurveControls();
    return TRUE;
}

void CGradientDlgBase::createCurveControls()
{
    QDialog* window = GetDialogWindow();
    // The unique_ptr keeps the graph until it has been placed; if that fails the graph is deleted
    // here, m_graph stays null and updateGraph does nothing.
    if (auto graph = std::make_unique<OrvexUiGdi::CProfileWnd>(); OUIPlaceInsteadOfStatic(*graph, window, kGraphId)) {
        m_graph = graph.release(); // the dialog, its Qt parent now, owns it
        m_graph->SetChangeHandler([this](OrvexUiGdi::CProfileWnd::Change) {
            const O2DDblCurve curve = m_graph->GetCurveOrDiagonal();
            GetModel().SetSegmentCurve(kGraphId, curve);
        });
        m_graph->Init();
    }
    if (auto* straight = qobject_cast<QAbstractButton*>(GetDlgItem(kStraightId)))
        QObject::connect(straight, &QAbstractButton::clicked, window,
                         [this](bool checked) { GetModel().SetCurrentStopStraight(kStraightId, checked); });
    if (auto* presets = qobject_cast<QComboBox*>(GetDlgItem(kPresetsId))) {
        const QSize picture(56, 20);
        presets->setIconSize(picture);
        for (int i = 0; i < kPresetCount; ++i) {
            QPixmap pixmap(picture);
            pixmap.fill(Qt::white);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            OrvexUiGdi::CProfileWnd::DrawCurve(painter, PresetCurve(i), QRectF(2, 2, picture.width() - 4, picture.height() - 4),
                                               Qt::black);
            // The painter must let go of the pixmap before the icon takes a copy of it.
            painter.end();
            presets->addItem(QIcon(pixmap), QString());
        }
        presets->setCurrentIndex(0);
        // activated comes from the person's choice and not from setCurrentIndex, so preselecting
        // entry 0 above leaves the segment's curve alone. It also comes when the same entry is
        // chosen again, which lets a preset be reapplied to another segment.
        QObject::connect(presets, &QComboBox::activated, window, [this](int index) { ChoosePreset(index); });
    }
    updateGraph();
    updateStraight();
}

O2DDblCurve CGradientDlgBase::PresetCurve(int index)
{
    static const std::vector<O2DDblPoint> kKnots[kPresetCount] = {
        {{0, 0}, {1, 1}},
        {{0, 0}, {0.4, 0.25}, {0.6, 0.75}, {1, 1}},
        {{0, 0}, {0.25, 0.4}, {0.75, 0.6}, {1, 1}},
        {{0, 0}, {0.25, 0.5}, {1, 1}},
        {{0, 0}, {0.5, 0.25}, {1, 1}},
    };
    // An index outside the list is clamped, so 7 gives the last curve, whereas ChoosePreset
    // ignores such an index. The knots' order is the order of the list's entries, and entry 0 has
    // to stay the diagonal because ChoosePreset marks it as straight.
    return OrvexUiGdi::CProfileWnd::CurveThrough(kKnots[std::clamp(index, 0, kPresetCount - 1)]);
}

void CGradientDlgBase::ChoosePreset(int index)
{
    if (index < 0 || index >= kPresetCount)
        return;
    // The straight mark has to be cleared for presets 1 to 4, since a straight segment ignores its
    // curve. The source kPresetsId matches neither the graph nor the mark, so Notify refreshes
    // both.
    GetModel().SetCurrentStopStraight(kPresetsId, index == 0);
    GetModel().SetSegmentCurve(kPresetsId, PresetCurve(index));
}

void CGradientDlgBase::updateGraph()
{
    if (!m_graph)
        return;
    const O2DDblCurve curve = GetModel().GetSegmentCurve();
    m_graph->SetPressure(&curve);
    // A straight segment ignores its curve, so the curve is kept but not edited.
    m_graph->setEnabled(!GetModel().IsCurrentStopStraight());
    m_graph->UpdatePreview();
}

void CGradientDlgBase::updateStraight()
{
    CheckDlgButton(kStraightId, GetModel().IsCurrentStopStraight() ? 1 : 0);
}

void CGradientDlgBase::Notify(int code, int source)
{
    // The base goes first, so the stop fields and the Recolour state are up to date before the
    // curve controls follow.
    CStopsDlgBase::Notify(code, source);
    switch (code) {
    case kCurrentChanged:
        updateGraph();
        updateStraight();
        [[fallthrough]];
    case kStopMoved:
    case kColourChanged: updateColourBars(false); break;
    case kCurveChanged:
        // The control that caused the change is not written back to. For the graph just the
        // enabled state is renewed, because reloading the curve would replace the one being edited
        // there.
        if (source != kStraightId)
            updateStraight();
        if (source != kGraphId)
            updateGraph();
        else if (m_graph)
            m_graph->setEnabled(!GetModel().IsCurrentStopStraight());
        // A curve changes the blend between the two stops and not their colours, so bar Y can stay
        // as it is.
        updateColourBars(true);
        break;
    default: break;
    }
}

void CGradientDlgBase::SetTransparencyMode(bool transparency)
{
    CStopsDlgBase::SetTransparencyMode(transparency);
    for (CGradientBar* bar : {m_barX.data(), m_barY.data()})
        if (bar)
            bar->SetTransparency(transparency);
}

void CGradientDlgBase::updateColourBars(bool onlyX)
{
    const GradientStopsModel& model = GetModel();
    const int first = model.GetCurrentSegment();
    // A segment needs a stop at both ends: with three stops, 0 and 1 are valid and 2 is turned
    // away.
    if (first < 0 || first + 1 >= model.GetStopCount())
        return;
    if (m_barX) {
        // The bar gets its own copy of all the stops and a window onto them, so later edits show
        // after the next call. With stops at 0, 2500 and 10000, segment 1 is the window 0.25 to
        // 1.0.
        m_barX->SetGradient(std::make_shared<OrvexGDI::ColourIntPairs>(model.GetStops()),
                            model.GetStopPosition(first), model.GetStopPosition(first + 1));
    }
    if (onlyX || !m_barY)
        return;
    // The two end colours are spread over the full range, whatever the positions of their stops,
    // and carry no curve over from the segment.
    auto ends = std::make_shared<OrvexGDI::ColourIntPairs>();
    ends->Add(OrvexGDI::CRGBColour(model.GetStop(first).GetColour().GetRGB()), 0);
    ends->Add(OrvexGDI::CRGBColour(model.GetStop(first + 1).GetColour().GetRGB()), OrvexGDI::CColourIntPair::kMaxPos);
    m_barY->SetGradient(std::move(ends), 0.0, 1.0);
}

// ---- CPlasmaDlgBase ----

CPlasmaDlgBase::CPlasmaDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillGradient& fill,
                               QWidget* parent)
    : CStopsDlgBase(templateId, document, fill, parent)
{
    // A gradient that is not a CFillFractal leaves the four fields at the defaults given in the
    // class.
    if (const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(&fill)) {
        m_grain = plasma->GetGrain();
        m_seed = plasma->GetSeed();
        m_size = plasma->GetResolution();
        m_tileInverted = plasma->GetTileInverted();
    }
}

BOOL CPlasmaDlgBase::OnInitDialog()
{
    CStopsDlgBase::OnInitDialog();
    QDialog* window = GetDialogWindow();
    const struct {
        int id;
        int* value;
    } fields[] = {{kGrainId, &m_grain}, {kSeedId, &m_seed}, {kSizeId, &m_size}};
    for (const auto& field : fields) {
        auto* box = qobject_cast<QSpinBox*>(GetDlgItem(field.id));
        if (!box)
            continue;
        // The value is shown before the handler is connected, so filling the boxes does not
        // rebuild the preview.
        showPlasmaNumber(box, *field.value);
        // The box refuses numbers outside its range, so only valid values arrive.
        int* value = field.value;
        QObject::connect(box, &QSpinBox::valueChanged, window, [this, value](int typed) {
            *value = typed;
            RebuildPreview();
        });
    }
    // This box has the same id as the picture option in ShowBitmapOptions, which would hide it for
    // a fill that is not a picture; this editor therefore connects it itself and does not call
    // that method.
    CheckDlgButton(kTileInvertedId, m_tileInverted ? 1 : 0);
    if (auto* tile = qobject_cast<QAbstractButton*>(GetDlgItem(kTileInvertedId)))
        QObject::connect(tile, &QAbstractButton::clicked, window, [this](bool checked) {
            m_tileInverted = checked;
            RebuildPreview();
        });
    return TRUE;
}

void CPlasmaDlgBase::ApplyEdits(OrvexGDI::CFill& fill) const
{
    // The base sets the tint and the stops; the plasma's own numbers are added when the copy
    // really is a CFillFractal.
    CStopsDlgBase::ApplyEdits(fill);
    auto* plasma = dynamic_cast<OrvexGDI::CFillFractal*>(&fill);
    if (!plasma)
        return;
    plasma->SetGrain(m_grain);
    plasma->SetSeed(m_seed);
    plasma->SetResolution(m_size);
    plasma->SetTileInverted(m_tileInverted);
}
