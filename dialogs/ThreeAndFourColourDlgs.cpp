/*
 * Edits the corner colours of a gradient fill and hands the outcome back as a new fill. The base
 * class samples the given fill into m_stops once, at construction; later edits change only m_stops
 * or the fill tint. RebuildPreview and GetResult both clone m_fill and run the virtual ApplyEdits
 * on the clone, so preview and result come from the same edits. Derived classes set up their
 * controls after the base OnInitDialog and finish with RebuildPreview, which does nothing until
 * the base has set m_initialised.
 */
#include "dialogs/ThreeAndFourColourDlgs.h"

#include "controls/FillPreviewWnd.h"
#include "dialogs/ColourFlyoutChoice.h"
#include "dialogs/FillDlgHelper.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/MonoColour.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUIColourButton.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

// ---- CCornerDlgBase ----

namespace {

// The corners of a three- or four-colour fill are the colours its keys give at these positions.
std::vector<int> cornerPositions(const OrvexGDI::CFillGradient& fill)
{
    // A gradient that is not a CFillFourColour counts as three-cornered, with its middle corner
    // halfway.
    if (dynamic_cast<const OrvexGDI::CFillFourColour*>(&fill))
        return {0, 3333, 6667, CColourIntPair::kMaxPos};
    return {0, 5000, CColourIntPair::kMaxPos};
}

ColourIntPairs cornerStops(const OrvexGDI::CFillGradient& fill)
{
    ColourIntPairs corners;
    const ColourIntPairs& keys = fill.GetColourIntPairs();
    // Corners are numbered in the order of these positions. Where no key stands at a position and
    // MakeColourForValue gives nothing, no stop is added and GetCornerCount comes out lower.
    for (const int position : cornerPositions(fill)) {
        // A key standing at the corner's place keeps its own colour (with its tint and kind).
        const auto exact = std::find_if(keys.begin(), keys.end(),
                                        [position](const CColourIntPair& key) { return key.GetPos() == position; });
        if (exact != keys.end())
            corners.Add(exact->GetColour(), position);
        else if (const std::unique_ptr<OrvexGDI::CColour> colour = keys.MakeColourForValue(position))
            corners.Add(*colour, position);
    }
    return corners;
}

} // namespace

CCornerDlgBase::CCornerDlgBase(UINT templateId, const OrvexGDI::CFillGradient& fill, QWidget* parent)
    : OCBaseDialog(templateId, parent), m_fill(fill), m_stops(cornerStops(fill))
{
}

CCornerDlgBase::~CCornerDlgBase() = default;

// A corner without a stop is ignored. Since RebuildPreview waits for OnInitDialog, colours can
// also be set before the dialog is shown.
void CCornerDlgBase::SetCornerColour(int corner, const OrvexGDI::CColour& colour)
{
    if (!isCorner(corner))
        return;
    m_stops.SetColour(corner, colour);
    RebuildPreview();
}

// ApplyEdits is virtual, so the result also carries what a derived class adds, such as the fill
// tint.
std::unique_ptr<OrvexGDI::CFill> CCornerDlgBase::GetResult() const
{
    std::unique_ptr<OrvexGDI::CFill> result = m_fill.Clone();
    if (auto* gradient = dynamic_cast<OrvexGDI::CFillGradient*>(result.get()))
        ApplyEdits(*gradient);
    return result;
}

void CCornerDlgBase::ApplyEdits(OrvexGDI::CFillGradient& fill) const
{
    fill.SetColourIntPairs(m_stops);
}

BOOL CCornerDlgBase::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    m_preview = new CFillPreviewWnd(GetDialogWindow());
    m_preview->CreateFromPlaceholder(GetDialogWindow(), kPreviewId);
    // These fills keep no tiling of their own.
    if (QWidget* tile = GetDlgItem(kTileId))
        tile->hide();
    if (QWidget* name = GetDlgItem(kNameId))
        name->setEnabled(!m_name.isEmpty());
    // From here on edits redraw the preview. The base draws none itself, so a derived OnInitDialog
    // must call RebuildPreview once its fields are ready.
    m_initialised = true;
    return TRUE;
}

void CCornerDlgBase::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kNameId, m_name);
}

void CCornerDlgBase::PlaceThirdCorner(const std::array<int, 2>& thirdIds, const std::array<int, 2>& fourthIds)
{
    if (GetCornerCount() >= kCorners)
        return;
    for (size_t i = 0; i < thirdIds.size(); ++i) {
        QWidget* third = GetDlgItem(thirdIds[i]);
        QWidget* fourth = GetDlgItem(fourthIds[i]);
        // A pair is left as it is unless both of its controls exist.
        if (!third || !fourth)
            continue;
        third->move(fourth->pos());
        fourth->hide();
    }
}

void CCornerDlgBase::RebuildPreview()
{
    if (!m_initialised)
        return;
    std::unique_ptr<OrvexGDI::CFill> copy = m_fill.Clone();
    if (auto* gradient = dynamic_cast<OrvexGDI::CFillGradient*>(copy.get()))
        ApplyEdits(*gradient);
    // The control rectangle is drawn in by a fifth on each side: an area 1000 wide gives dx 200
    // and leaves 600. Only the preview's copy is changed, so GetResult is not affected.
    const CRect area = OrvexGDI::CFill::GetDefaultControlRect();
    const int dx = area.Width() / 5;
    const int dy = area.Height() / 5;
    copy->SetDefaultControls(CRect(area.left + dx, area.top + dy, area.right - dx, area.bottom - dy));
    ShowPreview(*copy);
}

// ---- CThreeAndFourColourFillDlg ----

CThreeAndFourColourFillDlg::CThreeAndFourColourFillDlg(const OrvexGDI::CFillGradient& fill, QWidget* parent,
                                                       const CVantilDoc* document)
    : CCornerDlgBase(IDD, fill, parent), m_document(document), m_fillTint(fill.GetShade())
{
}

CThreeAndFourColourFillDlg::~CThreeAndFourColourFillDlg() = default;

OUIColourButton* CThreeAndFourColourFillDlg::GetColourButton(int corner) const
{
    return isCorner(corner) ? m_buttons[size_t(corner)].data() : nullptr;
}

void CThreeAndFourColourFillDlg::SetCornerTint(int corner, int tint)
{
    if (!isCorner(corner))
        return;
    // GetCornerColour gives a const reference into m_stops, so the tint is set on a clone that
    // goes back through SetCornerColour, which also redraws the preview.
    std::unique_ptr<OrvexGDI::CColour> tinted = GetCornerColour(corner).Clone();
    tinted->SetTint(tint);
    SetCornerColour(corner, *tinted);
}

void CThreeAndFourColourFillDlg::SetFillTint(int tint)
{
    m_fillTint = tint;
    RebuildPreview();
}

// Indexes both arrays unchecked, so the caller must pass a corner for which isCorner holds.
void CThreeAndFourColourFillDlg::showCorner(int corner)
{
    const OrvexGDI::CColour& colour = GetCornerColour(corner);
    if (OUIColourButton* button = m_buttons[size_t(corner)])
        button->SetColour(colour.GetRGB());
    m_tints[size_t(corner)].SetTint(colour.GetTint());
}

void CThreeAndFourColourFillDlg::ChooseCornerColour(int corner)
{
    OUIColourButton* button = GetColourButton(corner);
    if (!button)
        return;
    // A clone, because take can replace the stop that a reference into m_stops would point to
    // while the flyout still uses it.
    const std::unique_ptr<OrvexGDI::CColour> current = GetCornerColour(corner).Clone();
    // Serves as the flyout's callback and for its final result. The stop is changed first, since
    // showCorner reads the button colour and tint back from it.
    const auto take = [this, corner](const OrvexGDI::CColour& colour) {
        SetCornerColour(corner, colour);
        showCorner(corner);
    };
    if (const auto chosen = ChooseColourInFlyout(*button, *current, m_document, this, take))
        take(*chosen);
}

BOOL CThreeAndFourColourFillDlg::OnInitDialog()
{
    CCornerDlgBase::OnInitDialog();
    QDialog* window = GetDialogWindow();
    for (int corner = 0; corner < kCorners; ++corner) {
        const size_t at = size_t(corner);
        // With three corners only index 3 comes here. Hiding a widget keeps its position, which
        // PlaceThirdCorner reads afterwards.
        if (!isCorner(corner)) {
            for (const int id : {kColourIds[at], kTintIds[at]})
                if (QWidget* control = GetDlgItem(id))
                    control->hide();
            continue;
        }
        m_buttons[at] = new OUIColourButton(window);
        if (m_buttons[at]->CreateFromButton(window, kColourIds[at])) {
            m_buttons[at]->m_bOption = 1;
            QObject::connect(m_buttons[at].data(), &QPushButton::clicked, window,
                             [this, corner] { ChooseCornerColour(corner); });
        }
        m_tints[at].Attach(qobject_cast<QLineEdit*>(GetDlgItem(kTintIds[at])));
        m_tints[at].SetNotifyHandler([this, corner](int code) {
            if (code == CTintEditSpinCtrl::kNotifyChanging)
                SetCornerTint(corner, m_tints[size_t(corner)].GetTint());
        });
        showCorner(corner);
    }
    PlaceThirdCorner({kColourIds[2], kTintIds[2]}, {kColourIds[3], kTintIds[3]});
    // PlaceThirdCorner moves the tint field but not its spin. The spin is placed from the field's
    // new geometry, so this has to follow that call.
    if (GetCornerCount() < kCorners && m_tints[2].GetSpin() && GetDlgItem(kTintIds[2]))
        m_tints[2].GetSpin()->move(GetDlgItem(kTintIds[2])->geometry().topRight() + QPoint(2, 0));
    m_fillTintField.Attach(qobject_cast<QLineEdit*>(GetDlgItem(kFillTintId)));
    // Set before the handler is installed, so loading the value does not count as an edit.
    m_fillTintField.SetTint(m_fillTint);
    m_fillTintField.SetNotifyHandler([this](int code) {
        if (code == CTintEditSpinCtrl::kNotifyChanging)
            SetFillTint(m_fillTintField.GetTint());
    });
    RebuildPreview();
    return TRUE;
}

void CThreeAndFourColourFillDlg::ApplyEdits(OrvexGDI::CFillGradient& fill) const
{
    CCornerDlgBase::ApplyEdits(fill);
    fill.SetShade(m_fillTint);
}

void CThreeAndFourColourFillDlg::ShowPreview(const OrvexGDI::CFill& fill)
{
    if (m_preview)
        m_preview->SetFill(fill);
}

// ---- CThreeAndFourColourTranspDlg ----

CThreeAndFourColourTranspDlg::CThreeAndFourColourTranspDlg(const OrvexGDI::CFillGradient& fill, QWidget* parent)
    : CCornerDlgBase(IDD, fill, parent)
{
}

void CThreeAndFourColourTranspDlg::SetCornerPercent(int corner, int percent)
{
    // Percentages outside the range are cut off, so 130 is stored as 100.
    SetCornerColour(corner, OrvexGDI::CMonoColour(PercentToLevel(std::clamp(percent, 0, 100))));
}

BOOL CThreeAndFourColourTranspDlg::OnInitDialog()
{
    CCornerDlgBase::OnInitDialog();
    for (int corner = 0; corner < kCorners; ++corner) {
        auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kLevelIds[size_t(corner)]));
        if (!field)
            continue;
        if (!isCorner(corner)) {
            field->hide();
            continue;
        }
        // The range comes before the value: a QSpinBox ends at 99 by default and would cut a level
        // of 100.
        field->setRange(0, 100);
        {
            const QSignalBlocker block(field);
            field->setValue(LevelToPercent(TransparencyStopLevel(GetCornerColour(corner))));
        }
        // Connected only after the field is filled, so an untouched corner keeps its stop as read,
        // not one converted back from percent.
        QObject::connect(field, &QSpinBox::valueChanged, GetDialogWindow(),
                         [this, corner](int percent) { SetCornerPercent(corner, percent); });
    }
    if (GetCornerCount() < kCorners)
        if (QWidget* third = GetDlgItem(kLevelIds[2]); third && GetDlgItem(kLevelIds[3]))
            third->move(GetDlgItem(kLevelIds[3])->pos());
    RebuildPreview();
    return TRUE;
}

void CThreeAndFourColourTranspDlg::ShowPreview(const OrvexGDI::CFill& fill)
{
    if (m_preview)
        m_preview->SetTransparency(fill);
}
