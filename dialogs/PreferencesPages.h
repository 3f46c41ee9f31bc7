/*
 * Declares the pages of an options dialog, each a class over OptionsManagerPage with its own
 * template id, control ids and value members. Six pages override LoadValues and StoreValues; the
 * appearance and auto-update pages do not, and work through their public members and OnOK. Every
 * page overrides OnInitDialog, which runs once its window exists, and DoDataExchange, which
 * carries values between controls and members in either direction. The layout and snapping pages
 * also hook activation and deactivation. The classes share no state, so a setting that appears on
 * two pages is held twice.
 */
#pragma once
// The preference pages of the Options dialog: General, View Quality, Display, Snapping and Appearance. Each page
// holds the values it edits as public members, which the dialog fills before the page has a window and reads
// back after OK; the page moves them between its controls and members and checks their ranges.
#include "controls/EditUnit.h"
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/OUIColourButton.h"

#include <QtGlobal>

// Overrides OnOK as well as the LoadValues and StoreValues pair, so a new setting here may need
// handling in more than one of them. The member initialisers are what a page holds until something
// fills it: auto-save on, at 15 minutes.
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
    // The edit objects are held by value and live as long as the page, but they have a control to
    // work on only while the page window exists. Before that, m_undoLevels and m_autoSaveMinutes
    // are the place to read or set the numbers.
    CEditUnit m_undoEdit;
    CEditUnit m_minutesEdit;
};

// Has no edit wrappers or private state: its three settings pass straight between the controls and
// the public members in DoDataExchange.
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

// Has no OnOK override, unlike the general and snapping pages; its own hooks are OnSetActive and
// OnKillActive, with the base class handling OK.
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

    // An index into the list of ruler units, not a unit code, so reordering that list changes what
    // a given number means.
    int m_rulerUnitIndex = 0;
    int m_nudge = 0;
    bool m_lineWidthPoints = false;
    bool m_showRulers = false;
    bool m_lockRulers = false;
    bool m_showScrollbars = false;
    bool m_textFrames = false;
    // These three lengths are whole numbers, each with an edit of its own below. A typed value
    // that falls between two steps of the member's unit cannot be held exactly.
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
    // False for every new page object, so it describes this dialog session and is not a stored
    // setting. The snapping page keeps a separate flag of the same name.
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
    // Limits for m_distance, whose default of 5.0 lies inside them. An entry of 1.5 or 60 is out
    // of range and makes OnKillActive refuse to leave the page.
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
    // CEaseOfUsePg has a member of the same name with its own control id and the opposite default,
    // true. Nothing here links the two, so whoever fills the pages has to give both the same
    // value.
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

// Takes no part in LoadValues or StoreValues. It is the one page that overrides OnCancel, so both
// ways of closing the dialog reach its code.
class CUIAppearancePg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2752;
    static constexpr int kSchemeId = 4991;
    // The three icon size ids are consecutive: an id minus kIconAutoId gives 0, 1 or 2, which
    // matches kIconSizeCount. Renumbering one of them breaks that relation.
    static constexpr int kIconAutoId = 4992;
    static constexpr int kIconSmallId = 4993;
    static constexpr int kIconLargeId = 4994;
    static constexpr int kSchemeCount = 6;
    static constexpr int kIconSizeCount = 3;

    CUIAppearancePg(CVantilDoc* document, OptionsManager* dialog);
    void OnOK() override;
    void OnCancel() override;

    // -1 means nothing is chosen yet, as it lies outside the valid indexes 0 to 5 for the scheme
    // and 0 to 2 for the icon size. Check for it before using either as an index.
    int m_scheme = -1;
    int m_iconSize = -1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void schemeChanged();
    void iconSizeClicked();
};

// Relies on the base class for OK and for activation; its own work is in the load, store and
// exchange overrides.
class CEaseOfUsePg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2558;
    static constexpr int kStartupWizardId = 3201;
    static constexpr int kRecentFilesId = 4675;
    static constexpr int kTabAnimationId = 4676;
    static constexpr int kAutoExpandId = 4677;
    static constexpr int kPageHintsId = 3083;
    static constexpr int kToolFeedbackId = 3084;
    static constexpr int kSmoothWireframesId = 3450;
    static constexpr int kNodeSizeId = 4663;
    static constexpr int kFeedbackSizeId = 4668;
    static constexpr int kDynamicGuidesId = 4891;
    static constexpr int kWysiwygId = 5323;
    static constexpr int kHoverHighlightsId = 4650;
    static constexpr int kSmartHintsId = 4651;
    static constexpr int kMaxRecentFiles = 16;
    static constexpr int kSizeCount = 4;

    CEaseOfUsePg(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;

    // The stored sizes as list indexes and back: node sizes 6, 8, 10, 12, feedback sizes 9, 11, 13, 15.
    static int NodeSizeIndex(int nodeSize) { return (nodeSize - 6) / 2; }
    // Both conversions expect a size from the list and do not clamp. Feedback size 11 gives (11 -
    // 9) / 2 = 1, while 17 gives 4, one past the last index for kSizeCount. Integer division also
    // drops a remainder, so 12 gives 1 just as 11 does.
    static int FeedbackSizeIndex(int feedbackSize) { return (feedbackSize - 9) / 2; }

    bool m_startupWizard = true;
    bool m_envelopeWizard = true;
    bool m_replicateWizard = false;
    bool m_transformWizard = false;
    bool m_toolFeedback = true;
    bool m_smartHints = true;
    bool m_hoverHighlights = true;
    bool m_pageHints = true;
    // Indexes, not sizes: the default 1 stands for node size 8, and for feedback size 11 in the
    // next member. Convert a stored size before assigning it here.
    int m_nodeSizeIndex = 1;
    int m_feedbackSizeIndex = 1;
    bool m_smoothWireframes = true;
    bool m_dynamicGuides = true;
    int m_recentFiles = 5;
    bool m_autoExpandFull = false;
    int m_tabAnimation = 2;
    bool m_wysiwyg = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CEditUnit m_recentEdit;
};

// Keeps each grid direction in two forms, a spacing and a number of lines per page unit, with
// LinesPerUnit and SpacingFor converting between them. When one form changes, the other is stale
// until converted again.
class CGridPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7033;
    static constexpr int kHorizontalLinesId = 3008;
    static constexpr int kHorizontalUnitId = 3137;
    static constexpr int kVerticalLinesId = 3128;
    static constexpr int kVerticalUnitId = 3136;
    static constexpr int kHorizontalSubdivisionsId = 4454;
    static constexpr int kVerticalSubdivisionsId = 4453;
    // This id and kLockGuidesId have the same numbers as two controls of CLayoutPg. That works
    // because a control id needs to be unique only within its own page window, so look controls up
    // through the right page.
    static constexpr int kDisplayGuidesId = 3077;
    static constexpr int kLockGuidesId = 3080;
    static constexpr int kDisplayGridId = 3129;
    static constexpr int kDrawBehindId = 4459;
    static constexpr int kGuideColourId = 4377;
    static constexpr int kGridColourId = 4373;
    static constexpr int kGridStyleId = 4423;
    // The limits mirror each other: at 0.001 lines are 1000 page units apart, at 1000 they are a
    // thousandth of a unit apart. Clamping loses information: a spacing that works out at 2500
    // lines is shown as 1000, and converting that back gives a wider spacing than the original.
    static constexpr double kMinimumLines = 0.001;
    static constexpr double kMaximumLines = 1000.0;

    CGridPage(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;

    // Lines per page unit for a spacing (internal units) at the working scale, clamped to the field's range;
    // and the spacing for a number of lines.
    double LinesPerUnit(double spacing) const;
    double SpacingFor(double lines) const;
    // Opens the colour flyout under one of the colour buttons; the button takes the colour chosen.
    void PickColour(int buttonId);

    double m_horizontalSpacing = 0;
    double m_verticalSpacing = 0;
    double m_horizontalLines = 1;
    double m_verticalLines = 1;
    int m_horizontalSubdivisions = 5;
    int m_verticalSubdivisions = 5;
    bool m_displayGuides = true;
    bool m_lockGuides = false;
    bool m_displayGrid = false;
    bool m_drawBehind = true;
    // COLORREF stores red in the lowest byte, so 255 is pure red.
    COLORREF m_guideColour = 255;
    // Read as blue, green, red: 0xBE is 190, 0xB4 is 180 and 0xB4 is 180, a light grey with a
    // slight blue tint.
    COLORREF m_gridColour = 0xBEB4B4;
    int m_gridStyle = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_pageUnit = 0;
    CEditUnit m_horizontalEdit;
    CEditUnit m_verticalEdit;
    CEditUnit m_horizontalSubdivisionsEdit;
    CEditUnit m_verticalSubdivisionsEdit;
    // Both pointers are null until the buttons exist, so code that can run before the page window
    // is set up must not dereference them.
    OUIColourButton* m_guideButton = nullptr;   // children of the page window
    OUIColourButton* m_gridButton = nullptr;
};

// Overrides OnOK but not LoadValues or StoreValues, so m_enabled and m_interval are its link to
// the caller.
class COptionsAutoUpdatePg : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2710;
    static constexpr int kEnabledId = 4461;
    static constexpr int kIntervalId = 4462;
    // Upper limit for m_interval, whose default is 7.
    static constexpr int kMaxInterval = 365;

    COptionsAutoUpdatePg(CVantilDoc* document, OptionsManager* dialog);
    void OnOK() override;

    bool m_enabled = true;
    int m_interval = 7;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void enableInterval();
    CEditUnit m_intervalEdit;
};
