/*
 * Edits the 3D effect of the selected objects, through context bar controls and through drags on
 * the page. Control handlers end in applyEdit, which changes a copy of the first object's
 * parameters and passes it to ApplyParameters, which runs one document command on the whole
 * selection. A drag works on clones instead: HitTest picks a mode, OnButtonDown begins it, and
 * ParameterDrag updates its clones under the tool lock until the release applies the result.
 * m_selectedLight and m_parameterSet are shared by the bar, the hit tests and the drawing. The
 * update handlers refresh controls from the selection.
 */
#include "tools/Instant3dMt.h"

#include "commands/CmdInstant3d.h"
#include "controls/Instant3dValues.h"
#include "controls/XtpColourPopupButton.h"
#include "controls/XtpPopupProfileButton.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/ui/XTPUnitEdit.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>

namespace {

// Radians in one degree: multiply by it to get radians, divide by it to get degrees. Rotations
// come out of the matrix in radians, while SetRotation, the lights and the status texts work in
// degrees.
constexpr double kInstant3dDegree = std::numbers::pi / 180.0;
constexpr double kInstant3dMaxTilt = 85.0;
constexpr UINT kInstant3dSelectTool = 32786;
constexpr unsigned kInstant3dDragText = 8122;
constexpr unsigned kInstant3dRotateText = 8123;
constexpr unsigned kInstant3dLightText = 8125;
constexpr int kInstant3dHitBody = 3;
constexpr UINT kInstant3dTurnCursor = 477;

// Rounds halves away from zero, since the cast alone would cut towards zero: 2.5 becomes 3 and
// -2.5 becomes -3.
int Instant3dRound(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

QString Instant3dRotationText(const O3dApplet::Parameters& p)
{
    const Orvex3D::Vector r = p.GetRotation();
    // The turn about z is shown as 0 to 360, so -30 reads as 330. The two tilts keep their sign.
    double z = r.z / kInstant3dDegree;
    if (z < 0)
        z += 360;
    return QString::asprintf(LoadResString(kInstant3dRotateText).toUtf8().constData(), r.x / kInstant3dDegree, r.y / kInstant3dDegree, z);
}

QString Instant3dLightText(const O3dApplet::Parameters& p, int light)
{
    // The index can be -1 when no light is chosen; the text is then empty and the array is not
    // touched.
    if (light < 0 || light >= O3dApplet::Parameters::kLightCount)
        return QString();
    const O3dApplet::Light& l = p.lights[light];
    return QString::asprintf(LoadResString(kInstant3dLightText).toUtf8().constData(), light + 1, l.angle, l.elevation);
}

// Copies the curve's points in order and gives an empty profile for a null curve. onUpdateProfile
// compares the result with the stored profile, so the points must come over unchanged.
O3dApplet::Profile Instant3dProfileOf(const O2DDblCurve* curve)
{
    O3dApplet::Profile out;
    if (curve)
        for (const O2DDblPoint& point : curve->GetPoints())
            out.push_back({point.x, point.y});
    return out;
}

std::unique_ptr<O2DDblCurve> Instant3dCurveOf(const O3dApplet::Profile& profile)
{
    auto curve = std::make_unique<O2DDblCurve>();
    // An empty profile gives an empty curve and not a null pointer, so callers can pass the result
    // on without a test. front() below needs at least one point.
    if (profile.empty())
        return curve;
    curve->StartCurve(O2DDblPoint{profile.front().x, profile.front().y});
    for (std::size_t i = 1; i < profile.size(); ++i)
        curve->AddLine(O2DDblPoint{profile[i].x, profile[i].y});
    curve->EndCurve();
    return curve;
}

// The position in this table is the set number, which is also the index in the chooser and in the
// table of Instant3dSetControls. All three orders have to match.
constexpr unsigned kInstant3dSetTexts[] = {8096, 8098, 8097, 8099, 8068, 8244};
constexpr unsigned kInstant3dFirstLightText = 2107;
constexpr unsigned kInstant3dProjectionTexts[] = {2115, 2116, 2117};
constexpr unsigned kInstant3dOrientationTexts[] = {2118, 2119, 2120};
constexpr int kInstant3dHowTo = 18;

// The controls of each set, after the chooser.
const std::vector<UINT>& Instant3dSetControls(int set)
{
    static const std::vector<UINT> sets[] = {
        {CInstant3dMt::kBevelProfile, 2135, CInstant3dMt::kDepth, 2137, CInstant3dMt::kInner, 2262, CInstant3dMt::kOuter},
        {2138, CInstant3dMt::kLightList, CInstant3dMt::kLightActive, CInstant3dMt::kLightColour, CInstant3dMt::kLightInvert, 2485, CInstant3dMt::kLightAngle, 2487, CInstant3dMt::kLightElevation},
        {CInstant3dMt::kLatheProfile, 2258, CInstant3dMt::kExtrude, 2262, CInstant3dMt::kOuter},
        {2266, CInstant3dMt::kProjection, 2268, CInstant3dMt::kOrientation, CInstant3dMt::kTile, CInstant3dMt::kAxial, CInstant3dMt::kRadial},
        {2488, CInstant3dMt::kLens, 2489, 2468, 2490, 2469, 2491, 2470},
        {2492, 2471, 2493, 2472, 2494, 2473, 2495, 2474},
    };
    static const std::vector<UINT> none;
    // The static tables are built once and handed out by reference. A set number out of range gets
    // the empty list, so the caller's loop adds no controls.
    return set >= 0 && set < CInstant3dMt::SetCount ? sets[set] : none;
}

} // namespace

// A turn or a light drag: the working parameters go to copies of the selection drawn as feedback; the release
// gives the selection the last of them in one step.
class CInstant3dMt::ParameterDrag : public CToolDrag {
public:
    ParameterDrag(CInstant3dMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        // Moves start from m_start each time and not from the last result, so rounding and
        // clamping do not build up during a drag. With m_working equal to it, a release without a
        // move changes nothing.
        m_start = m_working = m_tool.FirstParameters();
        // Without a selected spread the index may be negative, and the first spread is used.
        m_spread = std::max(m_tool.GetSelectionSpreadIndex(), 0);
        // The square is measured once, so the whole drag places the light against the same half
        // sphere.
        m_square = m_tool.GetLightSquare();
        if (const CSelection* selection = m_tool.GetSelection())
            for (const CPtr<CBaseDo>& object : selection->GetObjects())
                if (object)
                    m_previews.push_back(object->Clone());
    }

    void Move(UINT flags) override
    {
        O3dApplet::Parameters next = m_start;
        if (m_mode == kHitRotateDrag) {
            CPoint from = m_tool.GetDragStart(), to = m_tool.GetDragCurrent();
            // The points are taken to screen space so that the turn depends on the distance the
            // mouse covers on screen and not on the zoom.
            const O2DLtGeneral toScreen = m_tool.GetTileToScreenTransform();
            toScreen.ApplyTo(from);
            toScreen.ApplyTo(to);
            next = RotateByDrag(m_start, from.x - to.x, from.y - to.y, flags);
        } else if (m_mode == kHitGizmo) {
            CMtRotation& gizmo = m_tool.m_gizmo;
            // The gizmo keeps the state of the grab itself, set up by gizmoAt at the press.
            // UpdateDrag has to come first, since the three angles read next are its result.
            gizmo.UpdateDrag(m_tool.GetDragCurrent());
            next = RotateByGizmo(m_start, gizmo.GetAngleX(), gizmo.GetAngleY(), gizmo.GetAngleZ(), flags);
        } else {
            const int light = m_tool.GetSelectedLight();
            // Without a chosen light, next remains equal to m_start and the release applies
            // nothing.
            if (light >= 0)
                PlaceLight(m_square, m_tool.GetDragCurrent(), next.lights[light]);
        }
        {
            // The drawing and status methods read the previews and the working parameters under
            // this same lock, so both change together and a reader does not meet half an update.
            std::lock_guard lock(m_tool.GetToolLock());
            m_working = next;
            for (const CPtr<CBaseDo>& preview : m_previews) {
                if (CDo3dBaseEffects* effect = preview->Get3dEffects()) {
                    effect->SetParameterSet(next);
                    // Geometry cached for the previous parameters must be dropped, or the preview
                    // could draw its old shape.
                    preview->InvalidateCachedGeometry();
                }
            }
        }
        // The redraw is asked for after the lock is released, because the feedback methods take
        // that lock themselves.
        m_tool.RedrawOverlay();
        m_tool.UpdateFeedback(MouseFeedback::StatusText);
    }

    void Finish(UINT) override
    {
        // The clones go first, so they are no longer drawn over the objects the command is about
        // to change. m_working is not touched by clear and still holds the last result.
        clear();
        // A drag that returns to its start makes no command and so leaves no undo step.
        if (!(m_working == m_start))
            m_tool.ApplyParameters(m_mode == kHitLightDrag ? kLightKind : kRotationKind, m_working);
    }

    // Nothing needs restoring here, as the moves changed clones alone.
    void Cancel() override { clear(); }

    // Under the tool lock.
    const std::vector<CPtr<CBaseDo>>& Previews() const { return m_previews; }
    const O3dApplet::Parameters& Working() const { return m_working; }
    int Spread() const { return m_spread; }
    int Mode() const { return m_mode; }

private:
    void clear()
    {
        {
            std::lock_guard lock(m_tool.GetToolLock());
            m_previews.clear();
        }
        m_tool.RedrawOverlay();
    }

    CInstant3dMt& m_tool;
    const int m_mode;
    O3dApplet::Parameters m_start;
    O3dApplet::Parameters m_working;
    std::vector<CPtr<CBaseDo>> m_previews;
    CRect m_square;
    int m_spread = 0;
};

// Reads the two limits from the user settings, falling back to 6 and 3 inches when the settings or
// the entries are absent. They are converted to document units, cut to whole numbers, and set
// through a static call, so they hold for the solids at large and not just for this tool.
CInstant3dMt::CInstant3dMt()
{
    // The deepest extrusion and widest bevel, in inches in the settings; solids are clamped to them.
    const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const QString section = QStringLiteral("Orvex3DApplet");
    const int extrusion = settings ? settings->GetInt(section, QStringLiteral("MaxExtrusion"), 6) : 6;
    const int bevel = settings ? settings->GetInt(section, QStringLiteral("MaxBevel"), 3) : 3;
    const double unitsPerInch = GetUnitsPerInch();
    O3dApplet::Limits::Set(static_cast<int>(extrusion * unitsPerInch), static_cast<int>(bevel * unitsPerInch));
}

// Controls are routed here by ID. Several ON_NOTIFY_RANGE entries span a single ID: the range form
// passes the ID to the handler, which lets one handler serve several controls, while plain
// ON_NOTIFY does not. The ID ranges rely on the numeric order of the enum, so a control added
// between two ends is routed too.
BEGIN_MESSAGE_MAP(CInstant3dMt, CBaseMt)
    ON_COMMAND(CInstant3dMt::kRemoveInstant3d, &CInstant3dMt::OnRemoveInstant3d)
    ON_COMMAND(CInstant3dMt::kResetDefaults, &CInstant3dMt::OnResetDefaults)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kParameterSet, &CInstant3dMt::onUpdateParameterSet)
    ON_NOTIFY(CBN_XTP_EXECUTE, CInstant3dMt::kParameterSet, &CInstant3dMt::onParameterSetChanged)
    ON_UPDATE_COMMAND_UI_RANGE(CInstant3dMt::kDepth, CInstant3dMt::kInner, &CInstant3dMt::onUpdateField)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kExtrude, &CInstant3dMt::onUpdateField)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kOuter, &CInstant3dMt::onUpdateField)
    ON_UPDATE_COMMAND_UI_RANGE(CInstant3dMt::kLightAngle, CInstant3dMt::kAmbient, &CInstant3dMt::onUpdateField)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CInstant3dMt::kDepth, CInstant3dMt::kInner, &CInstant3dMt::onFieldChanged)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CInstant3dMt::kExtrude, CInstant3dMt::kExtrude, &CInstant3dMt::onFieldChanged)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CInstant3dMt::kOuter, CInstant3dMt::kOuter, &CInstant3dMt::onFieldChanged)
    ON_NOTIFY_RANGE(CXTPUnitEdit::kNotifyExecute, CInstant3dMt::kLightAngle, CInstant3dMt::kAmbient, &CInstant3dMt::onFieldChanged)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kLightList, &CInstant3dMt::onUpdateList)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kProjection, &CInstant3dMt::onUpdateList)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kOrientation, &CInstant3dMt::onUpdateList)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, CInstant3dMt::kLightList, CInstant3dMt::kLightList, &CInstant3dMt::onListChanged)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, CInstant3dMt::kProjection, CInstant3dMt::kProjection, &CInstant3dMt::onListChanged)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, CInstant3dMt::kOrientation, CInstant3dMt::kOrientation, &CInstant3dMt::onListChanged)
    ON_COMMAND_RANGE(CInstant3dMt::kLightActive, CInstant3dMt::kLightActive, &CInstant3dMt::onToggle)
    ON_COMMAND_RANGE(CInstant3dMt::kLightInvert, CInstant3dMt::kLightInvert, &CInstant3dMt::onToggle)
    ON_COMMAND_RANGE(CInstant3dMt::kTile, CInstant3dMt::kRadial, &CInstant3dMt::onToggle)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kLightActive, &CInstant3dMt::onUpdateToggle)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kLightInvert, &CInstant3dMt::onUpdateToggle)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CInstant3dMt::kLightColour, &CInstant3dMt::onLightColourChanged)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kLightColour, &CInstant3dMt::onUpdateLightColour)
    ON_UPDATE_COMMAND_UI_RANGE(CInstant3dMt::kTile, CInstant3dMt::kRadial, &CInstant3dMt::onUpdateToggle)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kBevelProfile, &CInstant3dMt::onUpdateProfile)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kLatheProfile, &CInstant3dMt::onUpdateProfile)
    ON_NOTIFY_RANGE(XtpPopupProfileButton::kAccepted, CInstant3dMt::kBevelProfile, CInstant3dMt::kBevelProfile, &CInstant3dMt::onProfileAccepted)
    ON_NOTIFY_RANGE(XtpPopupProfileButton::kAccepted, CInstant3dMt::kLatheProfile, CInstant3dMt::kLatheProfile, &CInstant3dMt::onProfileAccepted)
    ON_UPDATE_COMMAND_UI_RANGE(2135, 2138, &CInstant3dMt::onUpdateEnabled)
END_MESSAGE_MAP()

void CInstant3dMt::BuildContextBar()
{
    // The fixed part of the bar comes first and ends with the set chooser; the controls of the
    // current set follow it. SetParameterSet rebuilds the bar to change that second part.
    for (const int command : {int(kCommand), 0, int(kRemoveInstant3d), 0, int(kResetDefaults), 0, int(kParameterSet)})
        AddContextBarControl(command);
    for (const UINT id : Instant3dSetControls(m_parameterSet))
        AddContextBarControl(int(id));
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kInstant3dHowTo);
}

void CInstant3dMt::SetParameterSet(int set)
{
    // The range test also refuses the -1 of a combo box without a selection. An unchanged set
    // returns early, so the bar is not rebuilt for nothing.
    if (set < 0 || set >= SetCount || set == m_parameterSet)
        return;
    m_parameterSet = set;
    // When the tool is not current just the number is kept, and the next BuildContextBar uses it.
    if (IsCurrentTool())
        RebuildContextBar();
}

void CInstant3dMt::InitContextBarControl(CXTPControl* control)
{
    CBaseMt::InitContextBarControl(control);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(control);
    if (!combo)
        return;
    // The list is emptied first, so initialising the same control again does not double its
    // entries. kOrientation has no case below because its entries depend on the projection:
    // onUpdateList finds the wrong count and fills it.
    combo->ResetContent();
    switch (control->GetID()) {
    case kParameterSet:
        for (const unsigned text : kInstant3dSetTexts)
            combo->AddString(LoadResString(text));
        combo->SetCurSel(m_parameterSet);
        break;
    case kLightList:
        for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i)
            combo->AddString(LoadResString(kInstant3dFirstLightText + unsigned(i)));
        // With no light chosen (-1) the list rests on its first entry, while the light controls
        // are disabled by their own update handlers.
        combo->SetCurSel(std::max(m_selectedLight, 0));
        break;
    case kProjection:
        for (const unsigned text : kInstant3dProjectionTexts)
            combo->AddString(LoadResString(text));
        break;
    default:
        break;
    }
}

void CInstant3dMt::onUpdateEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CInstant3dMt::onUpdateParameterSet(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    // An open list is left alone so that the user's browsing is not reset, and an equal selection
    // is not set again.
    if (combo && !combo->GetDroppedState() && combo->GetCurSel() != m_parameterSet)
        combo->SetCurSel(m_parameterSet);
}

void CInstant3dMt::onParameterSetChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = record ? dynamic_cast<const CXTPControlComboBox*>(record->pControl) : nullptr;
    if (OC_VERIFY(combo))
        SetParameterSet(combo->GetCurSel());
}

// The tests run from left to right: the index is checked before it is used, and SelectionFits
// before FirstParameters, which expects an object with an effect.
bool CInstant3dMt::selectedLightActive() const
{
    return m_selectedLight >= 0 && m_selectedLight < O3dApplet::Parameters::kLightCount && SelectionFits()
           && FirstParameters().lights[m_selectedLight].active;
}

bool CInstant3dMt::FieldRange(UINT id, double& minimum, double& maximum) const
{
    return CInstant3dValues::FieldRange(id, minimum, maximum);
}

double CInstant3dMt::FieldValue(UINT id) const
{
    // With an unsuitable selection the fields show the values of default parameters.
    return CInstant3dValues::FieldValue(SelectionFits() ? FirstParameters() : O3dApplet::Parameters(), id, m_selectedLight);
}

// The common path of the control edits. The edit changes a copy and returns the kind of change for
// the command, or a negative number to call it off, in which case no command is made. The copy
// comes from the first object, so with several objects selected its values are the starting point
// for them all. Returns whether the command was carried out.
bool CInstant3dMt::applyEdit(const std::function<int(O3dApplet::Parameters&)>& edit)
{
    if (!SelectionFits())
        return false;
    O3dApplet::Parameters p = FirstParameters();
    const int kind = edit(p);
    return kind >= 0 && ApplyParameters(kind, p);
}

bool CInstant3dMt::SetFieldValue(UINT id, double value)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetFieldValue(p, id, value, m_selectedLight); });
}

void CInstant3dMt::onUpdateField(CCmdUI* ui)
{
    const UINT id = UINT(ui->m_nID);
    const bool light = id == kLightAngle || id == kLightElevation;
    // Angle and elevation belong to one light and need an active one; the other fields are enabled
    // at any time.
    ui->Enable(!light || selectedLightActive() ? TRUE : FALSE);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(ui));
    double minimum = 0, maximum = 0;
    // A field with the focus is being typed in, and writing the stored value into it would wipe
    // out the entry.
    if (!edit || edit->HasFocus() || !FieldRange(id, minimum, maximum))
        return;
    // Limits and value come in the field's own unit and are converted to the unit the control
    // shows. onFieldChanged converts the other way, so the stored parameters do not depend on the
    // display unit.
    const int fieldUnit = CInstant3dValues::FieldUnit(id);
    if (OUIUnitCtrl* unit = edit->GetUnitCtrl())
        unit->SetRange(OCUnit(minimum, fieldUnit).GetValue(edit->GetOutputUnit().type),
                       OCUnit(maximum, fieldUnit).GetValue(edit->GetOutputUnit().type));
    OCUnit value(FieldValue(id), fieldUnit);
    value.Convert(edit->GetOutputUnit());
    edit->SetValue(value, true);
}

void CInstant3dMt::onFieldChanged(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    auto* edit = record ? dynamic_cast<CXTPUnitEdit*>(record->pControl) : nullptr;
    double minimum = 0, maximum = 0;
    OCUnit value;
    // A text that does not parse to a value ends here and leaves the parameters as they were.
    if (!OC_VERIFY(edit && FieldRange(id, minimum, maximum)) || !edit->GetUnitCtrl() || !edit->GetUnitCtrl()->GetValue(value))
        return;
    SetFieldValue(id, value.GetValue(CInstant3dValues::FieldUnit(id)));
    // Giving the focus back to the view also lets onUpdateField write to the field again, so it
    // shows the value really stored.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

bool CInstant3dMt::SetProjection(int projection)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetProjection(p, projection); });
}

bool CInstant3dMt::SetOrientation(int orientation)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetOrientation(p, orientation); });
}

void CInstant3dMt::onUpdateList(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(ui));
    if (!combo || combo->GetDroppedState())
        return;
    const O3dApplet::Parameters p = SelectionFits() ? FirstParameters() : O3dApplet::Parameters();
    // The light list is the default case; projection and orientation replace this value below.
    int current = std::max(m_selectedLight, 0);
    if (ui->m_nID == kProjection) {
        current = p.projection;
    } else if (ui->m_nID == kOrientation) {
        // The list follows the projection: no "Both" while wrapping.
        const int count = p.projection == O3dApplet::Parameters::Wrap ? 2 : 3;
        if (combo->GetCount() != count) {
            combo->ResetContent();
            for (int i = 0; i < count; ++i)
                combo->AddString(LoadResString(kInstant3dOrientationTexts[i]));
        }
        current = p.orientation;
    }
    if (combo->GetCurSel() != current)
        combo->SetCurSel(current);
}

void CInstant3dMt::onListChanged(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = record ? dynamic_cast<const CXTPControlComboBox*>(record->pControl) : nullptr;
    // No entry chosen gives -1, which must not reach m_selectedLight or the setters as an index.
    if (!OC_VERIFY(combo) || combo->GetCurSel() < 0)
        return;
    if (id == kLightList) {
        // Choosing a light is state of the tool and not of the document, so it needs a redraw but
        // no command.
        m_selectedLight = combo->GetCurSel();
        RedrawOverlay();
    } else if (id == kProjection) {
        SetProjection(combo->GetCurSel());
    } else {
        SetOrientation(combo->GetCurSel());
    }
}

bool CInstant3dMt::ToggleFlag(UINT id)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::ToggleFlag(p, id, m_selectedLight); });
}

bool CInstant3dMt::SetLightColour(COLORREF colour)
{
    // An unchanged colour makes no command. This also ends the round trip from
    // onUpdateLightColour, whose SetFill can raise the notice that leads back here. The mask
    // leaves just the three colour bytes to be compared.
    if (!selectedLightActive() || COLORREF(FirstParameters().lights[m_selectedLight].colour) == (colour & 0xFFFFFF))
        return false;
    return applyEdit(
        [&](O3dApplet::Parameters& p) { return CInstant3dValues::SetLightColour(p, m_selectedLight, colour); });
}

// Only a plain colour lights: a gradient or a pattern chosen in the popup changes nothing.
void CInstant3dMt::onLightColourChanged(NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* button = record ? dynamic_cast<const XtpColourPopupButton*>(record->pControl) : nullptr;
    if (const auto* solid = button ? dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill()) : nullptr)
        SetLightColour(solid->GetColour().GetRGB());
}

void CInstant3dMt::onUpdateLightColour(CCmdUI* ui)
{
    const bool active = SelectionFits() && selectedLightActive();
    ui->Enable(active ? TRUE : FALSE);
    auto* button = dynamic_cast<XtpColourPopupButton*>(CXTPControl::FromUI(ui));
    if (!button)
        return;
    const auto* shown = dynamic_cast<const OrvexGDI::CFillSolid*>(button->GetFill());
    // Without an active light the button shows no fill. It is cleared only if it has one, so
    // repeated updates do not set it again and again.
    if (!active) {
        if (button->GetFill())
            button->SetFill(nullptr);
    } else {
        const COLORREF colour = COLORREF(FirstParameters().lights[m_selectedLight].colour) & 0xFFFFFF;
        // A button holding no solid fill counts as different and is given the light's colour.
        if (!shown || shown->GetColour().GetRGB() != colour) {
            const OrvexGDI::CFillSolid fill(colour, QString());
            // Showing the light's colour is no choice of one: the notice it raises finds the colour unchanged.
            button->SetFill(&fill);
        }
    }
    SyncPopupPalette(ui);
}

void CInstant3dMt::onToggle(UINT id)
{
    ToggleFlag(id);
}

void CInstant3dMt::onUpdateToggle(CCmdUI* ui)
{
    const O3dApplet::Parameters p = SelectionFits() ? FirstParameters() : O3dApplet::Parameters();
    // The index is checked once here, and the two light cases below test it before they touch the
    // array.
    const bool light = m_selectedLight >= 0 && m_selectedLight < O3dApplet::Parameters::kLightCount;
    const bool front = p.projection == O3dApplet::Parameters::Front;
    switch (ui->m_nID) {
    case kLightActive:
        ui->Enable(light ? TRUE : FALSE);
        ui->SetCheck(light && p.lights[m_selectedLight].active ? 1 : 0);
        break;
    case kLightInvert:
        ui->Enable(selectedLightActive() ? TRUE : FALSE);
        ui->SetCheck(light && p.lights[m_selectedLight].inverted ? 1 : 0);
        break;
    case kTile:
        // Tiling and the axial flag are offered for the projections other than Front, the radial
        // flag in the default case for Wrap alone.
        ui->Enable(front ? FALSE : TRUE);
        // The parameter is stored the other way round from the button: noTile false shows as
        // checked.
        ui->SetCheck(p.noTile ? 0 : 1);
        break;
    case kAxial:
        ui->Enable(front ? FALSE : TRUE);
        ui->SetCheck(p.axial ? 1 : 0);
        break;
    default:
        ui->Enable(p.projection == O3dApplet::Parameters::Wrap ? TRUE : FALSE);
        ui->SetCheck(p.radial ? 1 : 0);
        break;
    }
}

bool CInstant3dMt::SetBevelProfile(const O3dApplet::Profile& profile)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetBevelProfile(p, profile); });
}

bool CInstant3dMt::SetLatheProfile(const O3dApplet::Profile& profile)
{
    return applyEdit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetLatheProfile(p, profile); });
}

void CInstant3dMt::onUpdateProfile(CCmdUI* ui)
{
    const bool fits = SelectionFits();
    ui->Enable(fits ? TRUE : FALSE);
    auto* button = dynamic_cast<XtpPopupProfileButton*>(CXTPControl::FromUI(ui));
    // While the popup is open the curve belongs to the user's editing and is not overwritten.
    if (!button || !fits || button->GetPopup())
        return;
    const O3dApplet::Parameters p = FirstParameters();
    const bool bevel = ui->m_nID == kBevelProfile;
    const O3dApplet::Profile shown = bevel ? p.BevelProfile() : p.latheCurve;
    // Comparing the points first avoids setting the curve again on each update.
    if (Instant3dProfileOf(button->GetCurve()) == shown)
        return;
    if (bevel) {
        button->ClearPresets();
        for (int i = 0; i < O3dApplet::Parameters::kCustomBevel; ++i)
            button->AddPreset(Instant3dCurveOf(O3dApplet::Parameters::PresetProfile(i)).get());
    }
    button->SetCurve(Instant3dCurveOf(shown).get());
}

void CInstant3dMt::onProfileAccepted(UINT id, NMHDR* header, LRESULT*)
{
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* button = record ? dynamic_cast<const XtpPopupProfileButton*>(record->pControl) : nullptr;
    if (!OC_VERIFY(button))
        return;
    // The button's curve is turned back into a plain list of points, the form that onUpdateProfile
    // compares with later.
    const O3dApplet::Profile profile = Instant3dProfileOf(button->GetCurve());
    if (id == kBevelProfile)
        SetBevelProfile(profile);
    else
        SetLatheProfile(profile);
}

void CInstant3dMt::OnRemoveInstant3d()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // Off needs no parameters, so the property block is empty.
    if (document && selection && !selection->IsEmpty())
        document->DoCommand(MakePtr<CCmdInstant3d>(CCmdInstant3d::Off, CPropertySubtree(), false), selection);
}

void CInstant3dMt::OnResetDefaults()
{
    // Sends a default set as an ordinary parameter change, so the effect stays on the objects,
    // unlike with OnRemoveInstant3d.
    ApplyParameters(CCmdInstant3d::Parameters, O3dApplet::Parameters());
}

// The first selected object stands for the whole selection: its parameters fill the controls and
// are the starting point of edits and drags. Without an object or an effect the result is a
// default set. Handlers that may run with such a selection test SelectionFits first, so that the
// verify is not reached.
O3dApplet::Parameters CInstant3dMt::FirstParameters() const
{
    const CSelection* selection = GetSelection();
    const CBaseDo* first = selection && !selection->IsEmpty() ? selection->GetObjects().front().get() : nullptr;
    const CDo3dBaseEffects* effect = first ? first->Get3dEffects() : nullptr;
    if (!OC_VERIFY(effect))
        return O3dApplet::Parameters();
    return effect->GetParameterSet();
}

// True when there is at least one object and each one has 3D effects. A single null or unsuitable
// object fails the whole selection.
bool CInstant3dMt::SelectionFits() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        if (!object || !object->Has3dEffects())
            return false;
    return true;
}

bool CInstant3dMt::ApplyParameters(int kind, const O3dApplet::Parameters& parameters)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty())
        return false;
    // The set travels as a property block, and kind tells the command which sort of change it is.
    // Controls, reset and drags all come through here, so each makes one command.
    return document->DoCommand(MakePtr<CCmdInstant3d>(kind, CDo3dBaseEffects::ToBlock(parameters), false), selection);
}

double CInstant3dMt::SnapAngle(double degrees)
{
    // The fraction is cut off before the remainder is taken. For positive angles 44.9 becomes 44,
    // with remainder 14, and gives 30; 45 has remainder 15 and gives 60.
    const int n = static_cast<int>(degrees);
    const int g = n % 30;
    return g < 15 ? n - g : n - g + 30;
}

// Turns a screen distance into a rotation at half a degree per pixel. dx and dy run from the mouse
// back to the press, so a drag 40 pixels to the right has dx = -40 and gives y = 20 degrees. With
// Ctrl the vertical distance turns about z instead. Shift snaps the change and not the final
// angle, so an object that starts at 10 degrees keeps that offset.
O3dApplet::Parameters CInstant3dMt::RotateByDrag(const O3dApplet::Parameters& start, double dx, double dy, UINT flags)
{
    double x = 0, y = 0, z = 0;
    if (flags & MK_CONTROL) {
        z = 0.5 * dy;
    } else {
        x = -0.5 * dy;
        y = -0.5 * dx;
    }
    if (flags & MK_SHIFT) {
        x = SnapAngle(x);
        y = SnapAngle(y);
        z = SnapAngle(z);
    }
    Orvex3D::Matrix delta;
    // Rotations do not commute, so the order Y, X, Z is part of the result. RotateByGizmo builds
    // its matrix in the same order.
    delta.RotateY(y * kInstant3dDegree);
    delta.RotateX(x * kInstant3dDegree);
    delta.RotateZ(z * kInstant3dDegree);
    Orvex3D::Matrix turned = start.rotation;
    turned.PostMult(delta);
    const Orvex3D::Vector e = turned.GetEulerRotation();
    O3dApplet::Parameters out = start;
    // Both tilts are held within 85 degrees either way, while z may turn freely. The other
    // parameters are kept from the copy of start.
    out.SetRotation({std::clamp(e.x / kInstant3dDegree, -kInstant3dMaxTilt, kInstant3dMaxTilt), std::clamp(e.y / kInstant3dDegree, -kInstant3dMaxTilt, kInstant3dMaxTilt),
                     e.z / kInstant3dDegree},
                    false);
    return out;
}

O3dApplet::Parameters CInstant3dMt::RotateByGizmo(const O3dApplet::Parameters& start, double ax, double ay, double az,
                                                  UINT flags)
{
    constexpr double tilt = kInstant3dMaxTilt * kInstant3dDegree;
    Orvex3D::Vector e;
    // With Ctrl the gizmo's angles are added straight to the stored Euler angles. Otherwise they
    // form a rotation that is multiplied in from the other side than in RotateByDrag, so the two
    // are not interchangeable.
    if (flags & MK_CONTROL) {
        e = start.rotation.GetEulerRotation();
        e = {e.x + ax, e.y + ay, e.z + az};
    } else {
        Orvex3D::Matrix delta;
        delta.RotateY(ay);
        delta.RotateX(ax);
        delta.RotateZ(az);
        Orvex3D::Matrix turned = start.rotation;
        turned.PreMult(delta);
        e = turned.GetEulerRotation();
    }
    O3dApplet::Parameters out = start;
    // The clamp is done in radians and the division follows, since SetRotation takes degrees. A
    // start of 70 with 30 added under Ctrl would be 100 and ends at 85.
    out.SetRotation({std::clamp(e.x, -tilt, tilt) / kInstant3dDegree, std::clamp(e.y, -tilt, tilt) / kInstant3dDegree,
                     e.z / kInstant3dDegree},
                    false);
    return out;
}

// Looks down on a half sphere that fills the square: elevation 90 is its centre, elevation 0 its
// rim, and the angle runs clockwise from the top. In a square 200 wide, angle 90 with elevation 60
// lies 100 * cos 60 = 50 to the right of the centre.
CPoint CInstant3dMt::LightPosition(const CRect& square, const O3dApplet::Light& light)
{
    const double r = square.Width() / 2.0;
    const CPoint c = square.CenterPoint();
    const double a = light.angle * kInstant3dDegree, e = light.elevation * kInstant3dDegree;
    return {c.x + Instant3dRound(r * std::cos(e) * std::sin(a)), c.y - Instant3dRound(r * std::cos(e) * std::cos(a))};
}

void CInstant3dMt::PlaceLight(const CRect& square, const CPoint& point, O3dApplet::Light& light)
{
    // The radius is at least 1, so an empty square cannot cause a division by zero.
    const int r = std::max(1, std::min(square.Width() / 2, square.Height() / 2));
    double u = double(point.y - (square.top + square.bottom) / 2) / r;
    double v = double(point.x - (square.left + square.right) / 2) / r;
    const double m = std::sqrt(u * u + v * v);
    // A point outside the circle is pulled back to the rim, which gives elevation 0 in the
    // direction of the mouse.
    if (m > 1) {
        u /= m;
        v /= m;
    }
    // The inverse of LightPosition. A point 50 right of the centre with radius 100 has u = 0 and v
    // = 0.5, which gives angle 90 and elevation acos 0.5 = 60. The min keeps acos within its
    // domain.
    double angle = std::atan2(v, -u) / kInstant3dDegree;
    if (angle < 0)
        angle += 360;
    light.elevation = Instant3dRound(std::acos(std::min(m, 1.0)) / kInstant3dDegree);
    // An angle such as 359.7 rounds to 360, and the remainder brings it back to 0.
    light.angle = Instant3dRound(angle) % 360;
}

CRect CInstant3dMt::GetLightSquare() const
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty())
        return CRect();
    // The bounds are brought up to date before they are read, as the lights and the gizmo are laid
    // out from them.
    selection->UpdateBounds();
    CRect r = selection->GetBounds();
    // The shorter side grows on both ends to match the longer: 100 by 60 has grow = 20 and becomes
    // 100 by 100 around the same centre.
    const int grow = std::abs(r.Width() - r.Height()) / 2;
    if (r.Width() < r.Height())
        r.InflateRect(grow, 0);
    else
        r.InflateRect(0, grow);
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(r);
    return r;
}

int CInstant3dMt::lightAt(const CPoint& point, const O3dApplet::Parameters& parameters) const
{
    const CRect square = GetLightSquare();
    // The reach is given in pixels and converted, so a light is as easy to hit at any zoom.
    const int tolerance = PixelsToTile(GetHandleSize() + 3);
    for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i) {
        if (!parameters.lights[i].active)
            continue;
        const CPoint at = LightPosition(square, parameters.lights[i]);
        // Where active lights overlap, the one with the lowest index wins.
        if (std::abs(at.x - point.x) <= tolerance && std::abs(at.y - point.y) <= tolerance)
            return i;
    }
    return -1;
}

bool CInstant3dMt::gizmoAt(const CPoint& p)
{
    // The gizmo is set up afresh from the current selection before each test, since the bounds or
    // the zoom may have changed. The test leaves its result in m_gizmo, which GetCursor and
    // ParameterDrag::Move then use.
    m_gizmo.Setup(GetLightSquare());
    m_gizmo.SetColour(GetLayerHighlightColour());
    return m_gizmo.HitTest(p, PixelsToTile(GetHandleSize() + 3), std::max(1, PixelsToTile(1)));
}

void CInstant3dMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CSelection* selection = GetSelection();
    if (!SelectionFits()) {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    const int before = GetHitMode();
    // The order of the tests decides what wins where things overlap: a light, then the gizmo, then
    // the body, and last the base's own handles. With a locked object in the selection the lights
    // cannot be picked.
    const int light = selection->HasLockedObject() ? -1 : lightAt(point, FirstParameters());
    if (light >= 0) {
        // Hovering already chooses the light, so the bar, the status text and the filled square
        // follow the mouse before a press.
        m_selectedLight = light;
        SetHitMode(kHitLight);
    } else if (gizmoAt(point)) {
        SetHitMode(kHitGizmo);
    } else if (GetLightSquare().PtInRect(point)) {
        SetHitMode(kInstant3dHitBody);
    } else {
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    // A new cursor is asked for only when the mode changes, the status text each time.
    feedback = before != GetHitMode() ? MouseFeedback::Cursor | MouseFeedback::StatusText : MouseFeedback::StatusText;
}

void CInstant3dMt::OnButtonDown(UINT flags, const CPoint& point)
{
    const int mode = GetHitMode();
    // The border, which the base's hit test finds, starts the same rotation as the body.
    if (mode == kInstant3dHitBody || mode == HitMode::Border) {
        if (SelectionFits())
            BeginDragInMode(kHitRotateDrag, flags, point);
        return;
    }
    if (mode == kHitLight) {
        const int light = lightAt(point, FirstParameters());
        // A press off every light square leaves no light chosen: the light controls go off.
        m_selectedLight = light;
        if (light >= 0) {
            // Grabbing a light brings up the set with its controls, before the drag begins.
            SetParameterSet(LightsSet);
            BeginDragInMode(kHitLightDrag, flags, point);
        }
        return;
    }
    if (mode == kHitGizmo) {
        // The press must still grab the handle or ring the hover found.
        if (SelectionFits() && gizmoAt(point))
            BeginDragInMode(kHitGizmo, flags, point);
        return;
    }
    CBaseMt::OnButtonDown(flags, point);
}

std::unique_ptr<CToolDrag> CInstant3dMt::MakeDrag(int hitMode)
{
    // kHitGizmo names both the hover and the drag, while the light and the body have separate
    // modes for dragging.
    if (hitMode == kHitRotateDrag || hitMode == kHitLightDrag || hitMode == kHitGizmo)
        return std::make_unique<ParameterDrag>(*this, hitMode);
    return CBaseMt::MakeDrag(hitMode);
}

void CInstant3dMt::OnUpdate(void* sender, int hint, void* object)
{
    CBaseMt::OnUpdate(sender, hint, object);
    // The tool needs a selection with 3D effects and otherwise hands over to another tool. A
    // running drag is not interrupted, since it works on its own clones.
    if (IsCurrentTool() && !GetDrag() && (hint == 0 || hint == 2) && !SelectionFits())
        SendMainFrameCommand(kInstant3dSelectTool);
}

bool CInstant3dMt::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const bool handled = CBaseMt::OnKeyDown(key, repeat, flags);
    const CSelection* selection = GetSelection();
    // Tested after the base has handled the key, because that may have emptied the selection.
    if (IsCurrentTool() && (!selection || selection->IsEmpty()))
        SendMainFrameCommand(kInstant3dSelectTool);
    return handled;
}

CRect CInstant3dMt::GetFeedbackBounds() const
{
    // The base is asked before the lock is taken, so its code does not run under it.
    CRect all = CBaseMt::GetFeedbackBounds();
    std::lock_guard lock(GetToolLock());
    // The cast gives null both without a drag and for a drag of the base, and the base's bounds
    // are then enough.
    const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag());
    if (!drag)
        return all;
    for (const CPtr<CBaseDo>& preview : drag->Previews()) {
        // Clones report their bounds in spread coordinates, and these can change with each move,
        // so they are converted and joined on every call.
        CRect r = preview->GetRenderBounds();
        GetSpreadToTileTransform(drag->Spread(), true).ApplyToMaxRect(r);
        all.UnionRect(all, r);
    }
    return all;
}

void CInstant3dMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context)
        return;
    {
        std::lock_guard lock(GetToolLock());
        if (const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag())) {
            // Clones draw in spread coordinates, so the transform to tile space is put on the
            // context for the loop and must be taken off again before the return.
            context->PushWorldTransform(GetSpreadToTileTransform(drag->Spread(), true));
            for (const CPtr<CBaseDo>& preview : drag->Previews())
                preview->Draw(context);
            context->PopWorldTransform();
            // During a parameter drag just the clones are drawn; lights and gizmo return with the
            // first redraw after it.
            return;
        }
    }
    if (!SelectionFits())
        return;
    // The square standing for the half sphere, and a square at each light that is on.
    const CRect square = GetLightSquare();
    const O3dApplet::Parameters p = FirstParameters();
    // At least 1, so that a light square does not vanish at a high handle-to-tile reduction.
    const int half = std::max(1, PixelsToTile(GetHandleSize()) / 2);
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255), double(PixelsToTile(1))));
    for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i) {
        if (!p.lights[i].active)
            continue;
        const CPoint at = LightPosition(square, p.lights[i]);
        // The last argument is true for the chosen light and sets it apart from the others.
        context->DeviceRectangle(CRect(at.x - half, at.y - half, at.x + half, at.y + half), i == m_selectedLight);
    }
    // The gizmo over it all; a copy, so that drawing never meets a hover setting the tool's own up.
    CMtRotation gizmo;
    gizmo.Setup(square);
    gizmo.SetColour(GetLayerHighlightColour());
    gizmo.Draw(*context);
}

bool CInstant3dMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (GetHitMode()) {
    case kInstant3dHitBody:
    case HitMode::Border:
        out = OCVersionString::Expand(LoadResString(kInstant3dDragText));
        return true;
    case kHitLight:
        out = Instant3dLightText(FirstParameters(), m_selectedLight);
        return true;
    case kHitRotateDrag:
    case kHitGizmo:
    case kHitLightDrag: {
        O3dApplet::Parameters p;
        {
            // The lock is held just for the copy of the parameters; the text is made from the copy
            // afterwards. Hovering over the gizmo has no ParameterDrag, so the first object's
            // parameters are shown.
            std::lock_guard lock(GetToolLock());
            const auto* drag = dynamic_cast<const ParameterDrag*>(GetDrag());
            p = drag ? drag->Working() : FirstParameters();
        }
        out = GetHitMode() == kHitLightDrag ? Instant3dLightText(p, m_selectedLight) : Instant3dRotationText(p);
        return true;
    }
    default:
        return CBaseMt::GetStatusText(out, frame);
    }
}

QString CInstant3dMt::GetReadoutText() const
{
    const int mode = GetHitMode();
    if (mode != kHitLight && mode != kHitRotateDrag && mode != kHitLightDrag && mode != kHitGizmo)
        return QString();
    QString text;
    SelectionFeedback frame;
    GetStatusText(text, frame);
    // The readout reuses the status text and keeps what follows its first hyphen; a text without
    // one is used whole. Modes that show neither an angle nor a light returned an empty string
    // above.
    const int dash = text.indexOf(QLatin1Char('-'));
    return dash >= 0 ? text.mid(dash + 1) : text;
}

bool CInstant3dMt::GetCursor(HCURSOR& out) const
{
    switch (GetHitMode()) {
    case kInstant3dHitBody:
    case HitMode::Border:
    case kHitRotateDrag:
        out = LoadCursor(kInstant3dTurnCursor);
        return true;
    case kHitLight:
        out = LoadCursor(IDC_CROSS);
        return true;
    case kHitGizmo:
        // The cursor depends on the part of the gizmo found by the last gizmoAt.
        out = m_gizmo.GetCursor();
        return true;
    default:
        return CBaseMt::GetCursor(out);
    }
}
