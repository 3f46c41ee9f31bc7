/*
 * Moves settings between the options dialog's pages and the places that keep them: the
 * preferences, the document's snap grid and the working scale shared through the dialog. Most
 * pages load into members, exchange those members with the controls and store them on request;
 * Appearance and Auto Update read on start-up and write for themselves. Storing also reports,
 * through OptionsStoreResult, changes that need more than a new setting, such as a changed
 * resolution. The working scale links pages: the Display page changes its unit, and the grid page
 * shows its figures in it.
 */
#include "dialogs/PreferencesPages.h"

#include "connectors/ConnectorMan.h"
#include "dialogs/ColourFlyoutChoice.h"
#include "dialogs/OptionsManager.h"
#include "document/DrawingScale.h"
#include "document/Misc.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/DataExchange.h"
#include "platform/kernel/System.h"
#include "render/SnapGrid.h"
#include "units/Units.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int kFallbackResolution = 96;
constexpr int kWholeNumberUnit = 12;
constexpr int kRealNumberUnit = 13;
constexpr int kRulerUnitCount = 14;
// Internal lengths are 1/72000 inch: five inches of nudge, one inch of standoff and radius, two of gap.
constexpr int kMaxNudge = 360000;
constexpr int kMaxStandoffOrRadius = 72000;
constexpr int kMaxBridgeGap = 144000;
constexpr int kMaxUndoLevels = 10000;
constexpr int kMaxAutoSaveMinutes = 600;

// Both lists must contain kFallbackResolution: it is what fillDpiCombo selects for a number it
// cannot find.
constexpr std::array<int, 8> kOleResolutions{40, 75, 96, 150, 200, 300, 450, 600};
constexpr std::array<int, 10> kViewResolutions{40, 50, 75, 96, 100, 120, 150, 200, 250, 300};

// Pairs the unit number kept in the preferences with the name shown. The number travels as the
// combo entry's data, so the table may be reordered without changing saved settings.
struct SnapUnitName {
    int type;
    const char* name;
};
constexpr std::array<SnapUnitName, 13> kSnapUnits{{{1, "Inches"},
                                                    {2, "Millimetres"},
                                                    {0, "Centimetres"},
                                                    {18, "Metres"},
                                                    {19, "Kilometres"},
                                                    {3, "Points"},
                                                    {4, "Pixels"},
                                                    {11, "Picas"},
                                                    {13, "Didots"},
                                                    {14, "Ciceros"},
                                                    {15, "Feet"},
                                                    {16, "Yards"},
                                                    {17, "Miles"}}};

// Here the position is the value stored, unlike the units above: inserting or moving a name would
// change what a saved choice means. The same holds for the tab animations and grid styles.
const char* const kSchemeNames[] = {"Grey", "Silver", "Blue", "Aqua", "Silver-Blue", "Classic"};
// Serves both size combos; the position is turned into a size when stored, by a different formula
// for nodes and for feedback.
const char* const kEaseSizeNames[] = {"Small", "Medium", "Large", "Extra Large"};
const char* const kTabAnimationNames[] = {"Instant", "Roll", "Slide", "Fade"};
const char* const kGridStyleNames[] = {"Dots", "Lines", "Dashes"};

// A combo of "%d DPI" entries: fills it and selects the wanted number, else 96.
template <std::size_t N>
void fillDpiCombo(QComboBox* combo, const std::array<int, N>& values, int wanted)
{
    if (!combo)
        return;
    combo->clear();
    for (const int value : values)
        combo->addItem(QStringLiteral("%1 DPI").arg(value), value);
    // The search goes by the entry's data, not its text. A wanted 110, which is in neither list,
    // selects 96, and that is the number OK then stores.
    int index = combo->findData(wanted);
    if (index < 0)
        index = combo->findData(kFallbackResolution);
    combo->setCurrentIndex(index);
}

// The number of the selected "%d DPI" entry; 96 when none is selected.
int selectedDpi(const QComboBox* combo)
{
    // A missing combo, no selection and an entry without a number all come out as 0 and so as the
    // fallback.
    const int value = combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
    return value > 0 ? value : kFallbackResolution;
}

// DDX_Check works on an int, so the bool goes through one. When loading, the int is unchanged and
// the value written back is the same.
void exchangeBool(CDataExchange* dx, int id, bool& value)
{
    int check = value ? 1 : 0;
    DDX_Check(dx, id, check);
    value = check != 0;
}

// When saving, a combo without a selection gives -1, so users of the index must allow for it.
void exchangeComboIndex(CDataExchange* dx, int id, int& index)
{
    auto* combo = qobject_cast<QComboBox*>(dx->PrepareCtrl(id));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        combo->setCurrentIndex(index);
}

// The exchange comes first because the range check looks at the value it has just read.
void exchangeRangedInt(CEditUnit& edit, CDataExchange* dx, int id, int& value, int unit, int minimum, int maximum)
{
    DDX_EditUnit(edit, dx, id, value, unit);
    DDV_EditUnit(edit, dx, value, minimum, maximum);
}

// A control the page does not have is passed over, so callers need no test of their own.
void enableControl(const CWnd& page, int id, bool enable)
{
    if (QWidget* control = page.GetDlgItem(id))
        control->setEnabled(enable);
}

CPreferences& prefs() { return *CPreferences::Instance(); }

} // namespace

// ---- General ----

CGeneralPg::CGeneralPg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CGeneralPg::LoadValues()
{
    // A stored value the page would refuse shows as the nearest one it takes.
    m_undoLevels = std::clamp(prefs().GetUndoOrderingLevel(), 0, kMaxUndoLevels);
    // The lower limit is 1, not 0: saving is turned off by its own check box, not by an interval
    // of zero.
    m_autoSaveMinutes = std::clamp(prefs().GetAutosaveInterval(), 1, kMaxAutoSaveMinutes);
    m_autoSave = prefs().GetAutosaveEnabled();
    m_preserveBackups = prefs().GetSavePreservesBackups();
    m_cleanCurves = prefs().GetSmoothCurves();
}

void CGeneralPg::StoreValues(OptionsStoreResult&)
{
    prefs().SetUndoOrderingLevel(m_undoLevels);
    prefs().SetAutosaveInterval(m_autoSaveMinutes);
    prefs().SetAutosaveEnabled(m_autoSave);
    prefs().SetSavePreservesBackups(m_preserveBackups);
    prefs().SetSmoothCurves(m_cleanCurves);
    // Called once the preferences above hold the new values, so the open document can take them
    // up.
    if (CVantilDoc* document = GetDocument())
        document->ApplyAutoSavePreferences();
}

BOOL CGeneralPg::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    // The resolution is no part of DoDataExchange: it is read straight from the preferences here
    // and written back in OnOK.
    fillDpiCombo(Control<QComboBox>(kOleResolutionId), kOleResolutions, prefs().GetOleResolution());
    if (auto* autoSave = Control<QAbstractButton>(kAutoSaveId))
        QObject::connect(autoSave, &QAbstractButton::clicked, autoSave, [this] { enableMinutes(); });
    enableMinutes();
    return TRUE;
}

void CGeneralPg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kAutoSaveId, m_autoSave);
    exchangeBool(dx, kPreserveBackupsId, m_preserveBackups);
    exchangeBool(dx, kCleanCurvesId, m_cleanCurves);
    exchangeRangedInt(m_undoEdit, dx, kUndoLevelsId, m_undoLevels, kWholeNumberUnit, 0, kMaxUndoLevels);
    exchangeRangedInt(m_minutesEdit, dx, kAutoSaveMinutesId, m_autoSaveMinutes, kWholeNumberUnit, 1, kMaxAutoSaveMinutes);
    // Loading sets the check box from code, which sends no clicked signal, so the minutes field
    // has to be brought into line here.
    if (!dx->m_bSaveAndValidate)
        enableMinutes();
}

void CGeneralPg::enableMinutes()
{
    // Reads the check box and not m_autoSave, which still holds the old state when a click
    // arrives.
    enableControl(*this, kAutoSaveMinutesId, IsDlgButtonChecked(kAutoSaveId) != 0);
}

void CGeneralPg::OnOK()
{
    prefs().SetOleResolution(selectedDpi(Control<QComboBox>(kOleResolutionId)));
    OptionsManagerPage::OnOK();
}

// ---- View Quality ----

CViewQualityPg::CViewQualityPg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CViewQualityPg::LoadValues()
{
    m_tileRenderer = prefs().GetTiledRenderer();
    m_filterEffects = prefs().GetDrawFilterEffects();
    m_resolution = prefs().GetViewResolution();
}

void CViewQualityPg::StoreValues(OptionsStoreResult& result)
{
    // Compared before the setter below runs; afterwards both sides would be equal and no change
    // would ever be reported.
    result.resolutionChanged = prefs().GetViewResolution() != m_resolution;
    prefs().SetTiledRenderer(m_tileRenderer);
    // Written only when it differs, so an unchanged setting does not reach the setter.
    if (prefs().GetDrawFilterEffects() != m_filterEffects)
        prefs().SetDrawFilterEffects(m_filterEffects);
    prefs().SetViewResolution(m_resolution);
}

BOOL CViewQualityPg::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    fillDpiCombo(Control<QComboBox>(kResolutionId), kViewResolutions, m_resolution);
    // With a single processor the tiled renderer cannot be switched here, but its check box keeps
    // showing the stored state, which is stored again unchanged.
    if (Kernel::GetNumberOfCPUsWithAffinity() < 2)
        enableControl(*this, kTileRendererId, false);
    return TRUE;
}

void CViewQualityPg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kFilterEffectsId, m_filterEffects);
    exchangeBool(dx, kTileRendererId, m_tileRenderer);
}

void CViewQualityPg::OnOK()
{
    // The combo is not in DoDataExchange, so its number has to be in m_resolution before
    // StoreValues uses it.
    m_resolution = selectedDpi(Control<QComboBox>(kResolutionId));
    OptionsManagerPage::OnOK();
}

// ---- Display ----

CLayoutPg::CLayoutPg(CVantilDoc* document, OptionsManager* dialog) : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CLayoutPg::LoadValues()
{
    m_showRulers = prefs().GetShowRulers();
    m_showScrollbars = prefs().GetShowScrollbars();
    m_textFrames = prefs().GetTextFrames();
    m_lockRulers = prefs().GetLockRulers();
    // This value lives in the dialog's working copy of the drawing scale, not in the preferences,
    // and StoreValues puts it back there.
    m_lineWidthPoints = GetOptionsDialog()->GetWorkingScale().GetLineWidthPoints();
    m_nudge = prefs().GetNudgeDistance();
    // Connector distances belong to the document; with none open the members keep the values they
    // had.
    if (CVantilDoc* document = GetDocument()) {
        const CConnectorMan& connectors = document->GetConnectorManager();
        m_standoff = connectors.GetStandoff();
        m_bridgeGap = connectors.GetBridgeGap();
        m_bridgeRadius = connectors.GetBridgeRadius();
    }
    readRulerUnit();
}

void CLayoutPg::StoreValues(OptionsStoreResult&)
{
    GetOptionsDialog()->GetWorkingScale().SetLineWidthPoints(m_lineWidthPoints);
    // The rulers, scrollbars and text frames are set only when changed, while the nudge distance
    // and the ruler lock are written each time.
    if (prefs().GetShowRulers() != m_showRulers)
        prefs().SetShowRulers(m_showRulers);
    if (prefs().GetShowScrollbars() != m_showScrollbars)
        prefs().SetShowScrollbars(m_showScrollbars);
    if (prefs().GetTextFrames() != m_textFrames)
        prefs().SetTextFrames(m_textFrames);
    prefs().SetNudgeDistance(m_nudge);
    prefs().SetLockRulers(m_lockRulers);
}

void CLayoutPg::readRulerUnit()
{
    const int unitId = DrawingScaleUnitId(GetOptionsDialog()->GetWorkingScale().GetPageUnitType());
    // A unit that has no place in the list, a negative index, is shown as the first entry.
    m_rulerUnitIndex = std::max(0, ListIndexFromUnit(unitId));
}

BOOL CLayoutPg::OnInitDialog()
{
    if (auto* units = Control<QComboBox>(kRulerUnitId)) {
        // The entries are made in list-index order, so a row number can go straight back through
        // UnitFromListIndex.
        for (int i = 0; i < kRulerUnitCount; ++i)
            units->addItem(GetUnitName(UnitFromListIndex(i)));
    }
    // The index is refreshed before the base class starts the page, with the combo already filled:
    // selecting a row in an empty combo has no effect.
    readRulerUnit();
    OptionsManagerPage::OnInitDialog();
    return TRUE;
}

BOOL CLayoutPg::OnSetActive()
{
    m_activated = true;
    // The working scale is shared with the dialog's other pages, so its unit is read again
    // whenever this page comes to the front. The flag lets the next OnKillActive apply the unit.
    readRulerUnit();
    UpdateData(FALSE);
    return TRUE;
}

void CLayoutPg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kLineWidthPointsId, m_lineWidthPoints);
    exchangeComboIndex(dx, kRulerUnitId, m_rulerUnitIndex);
    exchangeBool(dx, kLockRulersId, m_lockRulers);
    exchangeBool(dx, kShowScrollbarsId, m_showScrollbars);
    exchangeBool(dx, kShowRulersId, m_showRulers);
    exchangeBool(dx, kTextFramesId, m_textFrames);
    // Taken after the combo's exchange because the four lengths below are shown and read in the
    // unit it selects. The limit covers a combo without a selection, whose index is -1.
    const int unit = UnitFromListIndex(std::clamp(m_rulerUnitIndex, 0, kRulerUnitCount - 1));
    exchangeRangedInt(m_nudgeEdit, dx, kNudgeId, m_nudge, unit, 0, kMaxNudge);
    exchangeRangedInt(m_radiusEdit, dx, kBridgeRadiusId, m_bridgeRadius, unit, 0, kMaxStandoffOrRadius);
    exchangeRangedInt(m_gapEdit, dx, kBridgeGapId, m_bridgeGap, unit, 0, kMaxBridgeGap);
    exchangeRangedInt(m_standoffEdit, dx, kStandoffId, m_standoff, unit, 0, kMaxStandoffOrRadius);
}

BOOL CLayoutPg::OnKillActive()
{
    // A refused value keeps this page in front, and the working scale is left alone.
    if (!UpdateData(TRUE))
        return FALSE;
    // The flag is cleared first, so the unit is applied once for each time the page was shown,
    // even if this is called again.
    if (m_activated) {
        m_activated = false;
        applyRulerUnit();
    }
    return TRUE;
}

// The chosen ruler unit becomes the working scale's world unit, and its page unit too when the scale is 1:1.
void CLayoutPg::applyRulerUnit()
{
    CDrawingScale& working = GetOptionsDialog()->GetWorkingScale();
    const int unitId = UnitFromListIndex(m_rulerUnitIndex);
    // No selection gives no unit; the scale then stays as it is.
    if (unitId < 0)
        return;
    const int type = DrawingScaleUnitType(unitId);
    // The unit is changed and normalised on a copy, so the shared scale passes from one complete
    // state to the next.
    CDrawingScale copy(working);
    // For a scaled drawing only the world unit follows the ruler and the page unit stays;
    // otherwise SetUnit changes both together.
    if (copy.IsScaled())
        copy.SetWorldUnit(type);
    else
        copy.SetUnit(type);
    copy.Normalise();
    working.Assign(copy);
}

// ---- Snapping ----

CSnappingPg::CSnappingPg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CSnappingPg::LoadValues()
{
    m_snapping = prefs().GetSnapping();
    m_grid = prefs().GetSnapGrid();
    m_guides = prefs().GetSnapGuides();
    m_pageEdges = prefs().GetSnapEdges();
    m_pageCentre = prefs().GetSnapCentre();
    m_margins = prefs().GetSnapMargins();
    m_marginCentres = prefs().GetSnapMarginCenter();
    m_units = prefs().GetSnapUnits();
    m_unitType = prefs().GetSnapUnitType();
    // Brought into range on loading, since the exchange would otherwise refuse a stored distance
    // the person never touched.
    m_distance = std::clamp(prefs().GetSnapDistance(), kMinimumDistance, kMaximumDistance);
    m_vertex = prefs().GetSnapObjectVertex();
    m_dynamicGuides = prefs().GetSnapObject();
}

void CSnappingPg::StoreValues(OptionsStoreResult&)
{
    CPreferences& p = prefs();
    // Calls the setter only for a changed value. Each setter is wrapped in a lambda so that one
    // helper can serve all the switches; the unit type and the distance are no bools and are
    // compared by hand.
    const auto store = [](bool now, bool value, auto setter) {
        if (now != value)
            setter(value);
    };
    store(p.GetSnapping(), m_snapping, [&p](bool v) { p.SetSnapping(v); });
    store(p.GetSnapGrid(), m_grid, [&p](bool v) { p.SetSnapGrid(v); });
    store(p.GetSnapGuides(), m_guides, [&p](bool v) { p.SetSnapGuides(v); });
    store(p.GetSnapEdges(), m_pageEdges, [&p](bool v) { p.SetSnapEdges(v); });
    store(p.GetSnapCentre(), m_pageCentre, [&p](bool v) { p.SetSnapCentre(v); });
    store(p.GetSnapMargins(), m_margins, [&p](bool v) { p.SetSnapMargins(v); });
    store(p.GetSnapMarginCenter(), m_marginCentres, [&p](bool v) { p.SetSnapMarginCenter(v); });
    store(p.GetSnapUnits(), m_units, [&p](bool v) { p.SetSnapUnits(v); });
    if (p.GetSnapUnitType() != m_unitType)
        p.SetSnapUnitType(m_unitType);
    if (p.GetSnapDistance() != m_distance)
        p.SetSnapDistance(m_distance);
    store(p.GetSnapObjectVertex(), m_vertex, [&p](bool v) { p.SetSnapObjectVertex(v); });
    store(p.GetSnapObject(), m_dynamicGuides, [&p](bool v) { p.SetSnapObject(v); });
}

BOOL CSnappingPg::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    if (auto* units = Control<QComboBox>(kUnitTypeId)) {
        for (const SnapUnitName& unit : kSnapUnits)
            units->addItem(QString::fromLatin1(unit.name), unit.type);
        // Found by the unit's number, not its row. A number missing from the table gives -1 and
        // leaves the combo empty, and OnOK then keeps the stored type.
        units->setCurrentIndex(units->findData(m_unitType));
    }
    // These are the three switches that other controls depend on; the remaining check boxes affect
    // nothing else on the page.
    for (const int id : {kSnappingId, kUnitsId, kDynamicGuidesId}) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, button, [this] { snappingSwitched(); });
    }
    enableDependents();
    return TRUE;
}

void CSnappingPg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kSnappingId, m_snapping);
    exchangeBool(dx, kGridId, m_grid);
    exchangeBool(dx, kGuidesId, m_guides);
    exchangeBool(dx, kMarginsId, m_margins);
    exchangeBool(dx, kPageEdgesId, m_pageEdges);
    exchangeBool(dx, kPageCentreId, m_pageCentre);
    exchangeBool(dx, kMarginCentresId, m_marginCentres);
    exchangeBool(dx, kUnitsId, m_units);
    exchangeBool(dx, kDynamicGuidesId, m_dynamicGuides);
    exchangeBool(dx, kVertexId, m_vertex);
    DDX_EditUnit(m_distanceEdit, dx, kDistanceId, m_distance, kRealNumberUnit);
    DDV_EditUnit(m_distanceEdit, dx, m_distance, kMinimumDistance, kMaximumDistance);
}

void CSnappingPg::snappingSwitched()
{
    // The states come from the controls, because on a click the members have not been exchanged
    // yet.
    const bool snapping = IsDlgButtonChecked(kSnappingId) != 0;
    const bool units = IsDlgButtonChecked(kUnitsId) != 0;
    const bool dynamic = IsDlgButtonChecked(kDynamicGuidesId) != 0;
    for (const int id : {kGuidesId, kGridId, kMarginsId, kPageEdgesId, kPageCentreId, kMarginCentresId, kUnitsId,
                         kDistanceLabelId, kDistanceId, kDynamicGuidesId})
        enableControl(*this, id, snapping);
    // These two need a second switch besides snapping itself: the unit type needs the units box,
    // the vertex option the dynamic guides. A box that is greyed keeps its tick, so turning
    // snapping back on restores the same arrangement.
    enableControl(*this, kUnitTypeId, snapping && units);
    enableControl(*this, kVertexId, snapping && dynamic);
}

void CSnappingPg::enableDependents()
{
    snappingSwitched();
}

BOOL CSnappingPg::OnSetActive()
{
    // The page may be activated without a window; there is then nothing to exchange.
    if (GetSafeHwnd())
        UpdateData(FALSE);
    enableDependents();
    m_activated = true;
    return TRUE;
}

BOOL CSnappingPg::OnKillActive()
{
    // Without a window the page can always be left; with one, an out-of-range distance holds it in
    // front.
    if (GetSafeHwnd() && !UpdateData(TRUE))
        return FALSE;
    m_activated = false;
    return TRUE;
}

void CSnappingPg::OnOK()
{
    // The unit type is not in the exchange, so it is picked up here, before the base class handles
    // OK. Without a selection the loaded type stands.
    if (const auto* units = Control<QComboBox>(kUnitTypeId); units && units->currentIndex() >= 0)
        m_unitType = units->currentData().toInt();
    OptionsManagerPage::OnOK();
}

// ---- Appearance ----

CUIAppearancePg::CUIAppearancePg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

BOOL CUIAppearancePg::OnInitDialog()
{
    // This page reads its settings itself, before the base class starts it, so the members are
    // ready for the first exchange.
    m_scheme = prefs().GetTheme();
    m_iconSize = prefs().GetIconSize();
    if (auto* schemes = Control<QComboBox>(kSchemeId)) {
        for (const char* name : kSchemeNames)
            schemes->addItem(QString::fromLatin1(name));
    }
    OptionsManagerPage::OnInitDialog();
    // The activated signal comes only from the person's choice, so filling the combo or setting
    // its index does not apply a scheme.
    if (auto* schemes = Control<QComboBox>(kSchemeId))
        QObject::connect(schemes, &QComboBox::activated, schemes, [this] { schemeChanged(); });
    for (const int id : {kIconAutoId, kIconSmallId, kIconLargeId}) {
        if (auto* radio = Control<QAbstractButton>(id))
            QObject::connect(radio, &QAbstractButton::clicked, radio, [this] { iconSizeClicked(); });
    }
    return TRUE;
}

void CUIAppearancePg::DoDataExchange(CDataExchange* dx)
{
    exchangeComboIndex(dx, kSchemeId, m_scheme);
    // The position in this array is the icon size stored: 0 automatic, 1 small, 2 large. It has to
    // hold kIconSizeCount entries, as both loops run that far.
    const int radios[] = {kIconAutoId, kIconSmallId, kIconLargeId};
    if (dx->m_bSaveAndValidate) {
        // If no button is checked, the size keeps its former value.
        for (int i = 0; i < kIconSizeCount; ++i) {
            if (IsDlgButtonChecked(radios[i]))
                m_iconSize = i;
        }
        return;
    }
    for (int i = 0; i < kIconSizeCount; ++i)
        CheckDlgButton(radios[i], i == m_iconSize ? 1 : 0);
}

// The scheme applies to every frame at once and stays, whatever the dialog ends with.
void CUIAppearancePg::schemeChanged()
{
    UpdateData(TRUE);
    // An unselected combo gives -1, which must not be stored as a theme.
    if (m_scheme < 0 || m_scheme >= kSchemeCount)
        return;
    prefs().SetTheme(m_scheme);
    // The theme is stored first and the hook takes no argument, so it has to find the new value in
    // the preferences. A hook that was not set is skipped.
    if (const auto& apply = OptionsManager::GetFrameHooks().applyTheme)
        apply();
}

// An icon size is only tried until OK.
void CUIAppearancePg::iconSizeClicked()
{
    UpdateData(TRUE);
    if (m_iconSize < 0 || m_iconSize >= kIconSizeCount)
        return;
    // The size goes to the hook alone; the preference is left for OnOK, so Cancel has nothing to
    // undo there.
    if (const auto& apply = OptionsManager::GetFrameHooks().applyIconSize)
        apply(m_iconSize);
}

void CUIAppearancePg::OnOK()
{
    OptionsManagerPage::OnOK();
    // Stored after the base class has handled OK, and only when it is one of the sizes offered.
    if (m_iconSize >= 0 && m_iconSize < kIconSizeCount)
        prefs().SetIconSize(m_iconSize);
}

void CUIAppearancePg::OnCancel()
{
    OptionsManagerPage::OnCancel();
    // Passing no size, rather than a number, tells the frame that the trial is over.
    if (const auto& apply = OptionsManager::GetFrameHooks().applyIconSize)
        apply(std::nullopt);
}

// ---- Ease of Use ----

CEaseOfUsePg::CEaseOfUsePg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CEaseOfUsePg::LoadValues()
{
    const CPreferences& p = prefs();
    m_startupWizard = p.GetShowStartupWizard();
    m_envelopeWizard = p.GetEnvelopeWizard();
    m_replicateWizard = p.GetReplicateWizard();
    m_transformWizard = p.GetTransformWizard();
    m_toolFeedback = p.GetDisplayToolReadout();
    m_smartHints = p.GetShowNotificationWindows();
    m_hoverHighlights = p.GetHoverHighlights();
    m_pageHints = p.GetPageHints();
    // The combos work with positions while the preferences hold sizes; StoreValues does the
    // reverse calculation.
    m_nodeSizeIndex = NodeSizeIndex(p.GetNodeSize());
    m_feedbackSizeIndex = FeedbackSizeIndex(p.GetFeedbackSize());
    m_smoothWireframes = p.GetSmoothWireframe();
    m_dynamicGuides = p.GetDynamicSnappingGuides();
    m_recentFiles = std::clamp(p.GetRecentFilesOnMenu(), 0, kMaxRecentFiles);
    m_autoExpandFull = p.GetAutoExpandFull();
    m_tabAnimation = p.GetAutoExpandStyleIndex();
    m_wysiwyg = p.GetWYSIWYG();
}

void CEaseOfUsePg::StoreValues(OptionsStoreResult& result)
{
    CPreferences& p = prefs();
    p.SetShowStartupWizard(m_startupWizard);
    p.SetEnvelopeWizard(m_envelopeWizard);
    p.SetReplicateWizard(m_replicateWizard);
    p.SetTransformWizard(m_transformWizard);
    p.SetDisplayToolReadout(m_toolFeedback);
    p.SetShowNotificationWindows(m_smartHints);
    p.SetHoverHighlights(m_hoverHighlights);
    if (p.GetPageHints() != m_pageHints)
        p.SetPageHints(m_pageHints);
    // Positions 0 to 3 give node sizes 6, 8, 10 and 12, and in the next line feedback sizes 9, 11,
    // 13 and 15. A change here has to be matched in NodeSizeIndex and FeedbackSizeIndex.
    p.SetNodeSize(m_nodeSizeIndex * 2 + 6);
    p.SetFeedbackSize(m_feedbackSizeIndex * 2 + 9);
    p.SetSmoothWireframe(m_smoothWireframes);
    if (p.GetDynamicSnappingGuides() != m_dynamicGuides)
        p.SetDynamicSnappingGuides(m_dynamicGuides);
    // Has to come before the setter, or the old number would be gone and no change would be seen.
    result.recentFilesChanged = p.GetRecentFilesOnMenu() != m_recentFiles;
    p.SetRecentFilesOnMenu(m_recentFiles);
    p.SetAutoExpandFull(m_autoExpandFull);
    p.SetAutoExpandStyle(m_tabAnimation);
    p.SetWYSIWYG(m_wysiwyg);
}

BOOL CEaseOfUsePg::OnInitDialog()
{
    // A stored size outside the list shows as its nearest entry.
    m_nodeSizeIndex = std::clamp(m_nodeSizeIndex, 0, kSizeCount - 1);
    // Limited before the combos are filled and exchanged: an index beyond the last row would
    // select nothing and come back as -1.
    m_feedbackSizeIndex = std::clamp(m_feedbackSizeIndex, 0, kSizeCount - 1);
    m_tabAnimation = std::clamp(m_tabAnimation, 0, int(std::size(kTabAnimationNames)) - 1);
    for (const int id : {kNodeSizeId, kFeedbackSizeId}) {
        if (auto* combo = Control<QComboBox>(id))
            for (const char* name : kEaseSizeNames)
                combo->addItem(QString::fromLatin1(name));
    }
    if (auto* combo = Control<QComboBox>(kTabAnimationId))
        for (const char* name : kTabAnimationNames)
            combo->addItem(QString::fromLatin1(name));
    OptionsManagerPage::OnInitDialog();
    // The box is hidden but still exchanged, so its loaded value passes through and is stored
    // unchanged.
    if (QWidget* pageHints = GetDlgItem(kPageHintsId))
        pageHints->hide();
    return TRUE;
}

void CEaseOfUsePg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kToolFeedbackId, m_toolFeedback);
    exchangeBool(dx, kSmartHintsId, m_smartHints);
    exchangeBool(dx, kHoverHighlightsId, m_hoverHighlights);
    exchangeBool(dx, kPageHintsId, m_pageHints);
    exchangeBool(dx, kStartupWizardId, m_startupWizard);
    exchangeComboIndex(dx, kNodeSizeId, m_nodeSizeIndex);
    exchangeComboIndex(dx, kFeedbackSizeId, m_feedbackSizeIndex);
    exchangeBool(dx, kSmoothWireframesId, m_smoothWireframes);
    exchangeBool(dx, kAutoExpandId, m_autoExpandFull);
    exchangeBool(dx, kDynamicGuidesId, m_dynamicGuides);
    exchangeComboIndex(dx, kTabAnimationId, m_tabAnimation);
    exchangeBool(dx, kWysiwygId, m_wysiwyg);
    exchangeRangedInt(m_recentEdit, dx, kRecentFilesId, m_recentFiles, kWholeNumberUnit, 0, kMaxRecentFiles);
}

// ---- Grid and Guides ----

CGridPage::CGridPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CGridPage::LoadValues()
{
    // The spacing, subdivisions, style and colour belong to the document's grid; with no document
    // or no grid the members keep what they had. The switches below are preferences and are loaded
    // in either case.
    if (const CSnapGrid* grid = GetDocument() ? GetDocument()->GetSnapGrid() : nullptr) {
        m_horizontalSpacing = grid->GetHorizontalSlice().GetGap();
        m_verticalSpacing = grid->GetVerticalSlice().GetGap();
        m_horizontalSubdivisions = grid->GetHorizontalSlice().GetSubdivisions();
        m_verticalSubdivisions = grid->GetVerticalSlice().GetSubdivisions();
        m_gridStyle = grid->GetStyle();
        m_gridColour = grid->GetColour();
    }
    m_drawBehind = prefs().GetGridBehind();
    m_displayGrid = prefs().GetGridEnabled();
    m_displayGuides = prefs().GetShowGuides();
    m_lockGuides = prefs().GetLockGuides();
    // Keeps the low 24 bits, red, green and blue, and drops anything in the top byte, since the
    // colour button deals in plain colours.
    m_guideColour = COLORREF(prefs().GetGuidesColour()) & 0xFFFFFF;
}

void CGridPage::StoreValues(OptionsStoreResult& result)
{
    // Written without comparing; the other settings below are mostly set only when changed.
    if (CSnapGrid* grid = GetDocument() ? GetDocument()->GetSnapGrid() : nullptr) {
        grid->GetHorizontalSlice().SetGap(m_horizontalSpacing);
        grid->GetVerticalSlice().SetGap(m_verticalSpacing);
        grid->GetHorizontalSlice().SetSubdivisions(m_horizontalSubdivisions);
        grid->GetVerticalSlice().SetSubdivisions(m_verticalSubdivisions);
        grid->SetStyle(m_gridStyle);
        grid->SetColour(m_gridColour);
    }
    CPreferences& p = prefs();
    if (p.GetGridEnabled() != m_displayGrid)
        p.SetGridEnabled(m_displayGrid);
    if (p.GetShowGuides() != m_displayGuides)
        p.SetShowGuides(m_displayGuides);
    p.SetLockGuides(m_lockGuides);
    if (COLORREF(p.GetGuidesColour()) != m_guideColour)
        p.SetGuidesColour(int(m_guideColour));
    if (p.GetGridBehind() != m_drawBehind)
        p.SetGridBehind(m_drawBehind);
    // The grid's look changed in place: the view shows it at once.
    result.redrawView = result.redrawView || m_displayGrid;
}

// Turns a spacing in internal units into lines per page unit. In inches, 72000 units, at ratio 1 a
// spacing of 18000 gives 4 lines; at ratio 2 it gives 2.
double CGridPage::LinesPerUnit(double spacing) const
{
    const double ratio = GetOptionsDialog()->GetWorkingScale().GetRatio();
    const double unitLength = OCUnit(1.0, m_pageUnit).GetValue(OCUnit::kInternal);
    // Written as negations so that a NaN is caught along with zero and negative values; each gives
    // the densest grid instead of a division by zero.
    if (!(spacing > 0) || !(ratio > 0))
        return kMaximumLines;
    return std::clamp(unitLength / (ratio * spacing), kMinimumLines, kMaximumLines);
}

// The inverse of LinesPerUnit: 4 lines to the inch at ratio 1 give 72000 / 4 = 18000. The lines
// must not be zero, which the exchange's lower limit is there for.
double CGridPage::SpacingFor(double lines) const
{
    const double ratio = GetOptionsDialog()->GetWorkingScale().GetRatio();
    const double unitLength = OCUnit(1.0, m_pageUnit).GetValue(OCUnit::kInternal);
    return unitLength / (ratio * lines);
}

BOOL CGridPage::OnInitDialog()
{
    QWidget* window = GetWidget();
    m_guideButton = new OUIColourButton;
    m_gridButton = new OUIColourButton;
    for (const auto& [button, id] : {std::pair{m_guideButton, kGuideColourId}, std::pair{m_gridButton, kGridColourId}}) {
        if (!button->CreateFromButton(window, id)) {
            delete button;
            continue;
        }
        button->SetFlat(true);
        // The copy id = id is needed because a structured binding cannot be captured by name in
        // C++17. With the button as context, the connection ends when the button is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, button, [this, id = id] { PickColour(id); });
    }
    if (auto* styles = Control<QComboBox>(kGridStyleId))
        for (const char* name : kGridStyleNames)
            styles->addItem(QString::fromLatin1(name));
    OptionsManagerPage::OnInitDialog();
    return TRUE;
}

void CGridPage::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kDisplayGridId, m_displayGrid);
    exchangeBool(dx, kDisplayGuidesId, m_displayGuides);
    exchangeBool(dx, kLockGuidesId, m_lockGuides);
    exchangeBool(dx, kDrawBehindId, m_drawBehind);
    // The page unit may have been changed on the Display page, so it is read again at each
    // loading. Saving leaves m_pageUnit alone and so converts in the unit the person saw.
    if (!dx->m_bSaveAndValidate) {
        m_pageUnit = GetOptionsDialog()->GetWorkingScale().GetPageUnitType();
        const QString unitName = GetUnitName(DrawingScaleUnitId(m_pageUnit));
        for (const int id : {kHorizontalUnitId, kVerticalUnitId}) {
            if (auto* label = Control<QLabel>(id))
                label->setText(unitName);
        }
        m_horizontalLines = LinesPerUnit(m_horizontalSpacing);
        m_verticalLines = LinesPerUnit(m_verticalSpacing);
    }
    DDX_EditUnit(m_horizontalEdit, dx, kHorizontalLinesId, m_horizontalLines, kRealNumberUnit);
    DDV_EditUnit(m_horizontalEdit, dx, m_horizontalLines, kMinimumLines, kMaximumLines);
    // The spin buttons move by half a line, as the line counts need not be whole.
    DDX_EditUnitStep(m_horizontalEdit, dx, 0.5);
    DDX_EditUnit(m_verticalEdit, dx, kVerticalLinesId, m_verticalLines, kRealNumberUnit);
    DDV_EditUnit(m_verticalEdit, dx, m_verticalLines, kMinimumLines, kMaximumLines);
    DDX_EditUnitStep(m_verticalEdit, dx, 0.5);
    exchangeRangedInt(m_horizontalSubdivisionsEdit, dx, kHorizontalSubdivisionsId, m_horizontalSubdivisions,
                      kWholeNumberUnit, 1, 100);
    exchangeRangedInt(m_verticalSubdivisionsEdit, dx, kVerticalSubdivisionsId, m_verticalSubdivisions,
                      kWholeNumberUnit, 1, 100);
    // Converted only after both line counts have been read and checked; the spacings, not the line
    // counts, are what StoreValues writes.
    if (dx->m_bSaveAndValidate) {
        m_horizontalSpacing = SpacingFor(m_horizontalLines);
        m_verticalSpacing = SpacingFor(m_verticalLines);
    }
    DDX_ColourButton(dx, kGridColourId, m_gridColour);
    DDX_ColourButton(dx, kGuideColourId, m_guideColour);
    exchangeComboIndex(dx, kGridStyleId, m_gridStyle);
}

// The chosen colour goes to the button alone, both while the flyout reports colours and at the
// end; m_gridColour and m_guideColour follow when a saving exchange reads the buttons.
void CGridPage::PickColour(int buttonId)
{
    auto* button = dynamic_cast<OUIColourButton*>(GetDlgItem(buttonId));
    if (!button)
        return;
    const std::unique_ptr<CColour> chosen =
        ChooseColourInFlyout(*button, CRGBColour(button->GetColour()), GetDocument(), this,
                             [button](const CColour& colour) { button->SetColour(colour.GetRGB()); });
    // Null means nothing was chosen, so the button is not set here.
    if (chosen)
        button->SetColour(chosen->GetRGB());
}

// ---- Auto Update ----

COptionsAutoUpdatePg::COptionsAutoUpdatePg(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

BOOL COptionsAutoUpdatePg::OnInitDialog()
{
    // These two settings are kept in CMisc, not in the preferences, so the page reads and writes
    // them itself. The interval is limited to what the exchange below accepts.
    m_enabled = CMisc::Instance()->GetAutoUpdateEnabled();
    m_interval = std::clamp(CMisc::Instance()->GetAutoUpdateInterval(), 1, kMaxInterval);
    OptionsManagerPage::OnInitDialog();
    if (auto* check = Control<QAbstractButton>(kEnabledId))
        QObject::connect(check, &QAbstractButton::clicked, check, [this] { enableInterval(); });
    // Needed once at the start, since the clicked signal comes only from a click.
    enableInterval();
    return TRUE;
}

void COptionsAutoUpdatePg::DoDataExchange(CDataExchange* dx)
{
    exchangeBool(dx, kEnabledId, m_enabled);
    exchangeRangedInt(m_intervalEdit, dx, kIntervalId, m_interval, kWholeNumberUnit, 1, kMaxInterval);
}

void COptionsAutoUpdatePg::enableInterval()
{
    enableControl(*this, kIntervalId, IsDlgButtonChecked(kEnabledId) != 0);
}

void COptionsAutoUpdatePg::OnOK()
{
    // The base class handles OK first; the members are written to CMisc after it returns.
    OptionsManagerPage::OnOK();
    CMisc::Instance()->SetAutoUpdateEnabled(m_enabled);
    CMisc::Instance()->SetAutoUpdateInterval(m_interval);
}
