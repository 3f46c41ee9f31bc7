#pragma once
// The preference pages of the Options dialog: General, View Quality, Display, Snapping and Appearance. Each page
// holds the values it edits as public members, which the dialog fills before the page has a window and reads
// back after OK; the page moves them between its controls and members and checks their ranges.
#include "controls/EditUnit.h"
#include "dialogs/OptionsManagerPage.h"

#include <QtGlobal>

class CGeneralPg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2559;
    static constexpr int kUndoLevelsId = 3088;
    static constexpr int kAutoSaveId = 3110;
    static constexpr int kAutoSaveMinutesId = 3087;
    static constexpr int kPreserveBackupsId = 4813;
    static constexpr int kCleanCurvesId = 3348;
    static constexpr int kOleResolutionId = 4152;

    CGeneralPg(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;
    void OnOK() override;

    int m_undoLevels = 4;
    int m_autoSaveMinutes = 15;
    bool m_autoSave = true;
    bool m_preserveBackups = false;
    bool m_cleanCurves = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void enableMinutes();
    CEditUnit m_undoEdit;
    CEditUnit m_minutesEdit;
};

class CViewQualityPg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2697;
    static constexpr int kResolutionId = 4413;
    static constexpr int kFilterEffectsId = 3357;
    static constexpr int kTileRendererId = 3349;

    CViewQualityPg(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;
    void OnOK() override;

    int m_resolution = 96;
    bool m_filterEffects = true;
    bool m_tileRenderer = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CLayoutPg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2557;
    static constexpr int kRulerUnitId = 3074;
    static constexpr int kNudgeId = 4228;
    static constexpr int kLineWidthPointsId = 3077;
    static constexpr int kShowRulersId = 3076;
    static constexpr int kLockRulersId = 3079;
    static constexpr int kShowScrollbarsId = 3078;
    static constexpr int kTextFramesId = 3080;
    static constexpr int kBridgeRadiusId = 4223;
    static constexpr int kBridgeGapId = 4220;
    static constexpr int kStandoffId = 4221;

    CLayoutPg(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    int m_rulerUnitIndex = 0;
    int m_nudge = 0;
    bool m_lineWidthPoints = false;
    bool m_showRulers = false;
    bool m_lockRulers = false;
    bool m_showScrollbars = false;
    bool m_textFrames = false;
    qint32 m_bridgeRadius = 0;
    qint32 m_bridgeGap = 0;
    qint32 m_standoff = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void readRulerUnit();
    void applyRulerUnit();
    CEditUnit m_nudgeEdit;
    CEditUnit m_radiusEdit;
    CEditUnit m_gapEdit;
    CEditUnit m_standoffEdit;
    bool m_activated = false;
};

class CSnappingPg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2566;
    static constexpr int kSnappingId = 3115;
    static constexpr int kGuidesId = 4455;
    static constexpr int kGridId = 4456;
    static constexpr int kMarginsId = 4876;
    static constexpr int kPageEdgesId = 4877;
    static constexpr int kPageCentreId = 4878;
    static constexpr int kMarginCentresId = 4879;
    static constexpr int kUnitsId = 4880;
    static constexpr int kUnitTypeId = 4881;
    static constexpr int kDynamicGuidesId = 4887;
    static constexpr int kVertexId = 4885;
    static constexpr int kDistanceLabelId = 4884;
    static constexpr int kDistanceId = 4883;
    static constexpr double kMinimumDistance = 2.0;
    static constexpr double kMaximumDistance = 50.0;

    CSnappingPg(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;
    BOOL OnSetActive() override;
    // Leaving the page checks the distance: a distance out of range keeps the page.
    BOOL OnKillActive() override;
    void OnOK() override;

    bool m_snapping = false;
    bool m_grid = false;
    bool m_guides = false;
    bool m_pageEdges = false;
    bool m_pageCentre = false;
    bool m_margins = false;
    bool m_marginCentres = false;
    bool m_units = false;
    int m_unitType = 4;
    double m_distance = 5.0;
    bool m_vertex = false;
    bool m_dynamicGuides = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void snappingSwitched();
    void enableDependents();
    CEditUnit m_distanceEdit;
    bool m_activated = false;
};

class CUIAppearancePg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2752;
    static constexpr int kSchemeId = 4991;
    static constexpr int kIconAutoId = 4992;
    static constexpr int kIconSmallId = 4993;
    static constexpr int kIconLargeId = 4994;
    static constexpr int kSchemeCount = 6;
    static constexpr int kIconSizeCount = 3;

    CUIAppearancePg(CVantilDoc* document, OptionsManager* dialog);
    void OnOK() override;
    void OnCancel() override;

    int m_scheme = -1;
    int m_iconSize = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void schemeChanged();
    void iconSizeClicked();
};
