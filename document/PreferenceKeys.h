#pragma once
// The stored preferences, in the order they are read and written (section "Preferences" of the user's
// settings). One row per value:
//   X(type, Name, "registry value", default, initial value, accessors)
// The default is what a missing value reads as; the initial value is what the object holds before its first
// load. Accessors: Get (GetName), GetSet (GetName and SetName), Notify (GetName and a SetName that tells the
// open documents), SetOnly (SetName; read through its own accessor), ReadOnly (GetName; read, never written).
#define MIVORA_PREFERENCE_KEYS(X) \
    X(bool, ShowGuides, "Show Guides", true, false, Notify) \
    X(bool, PageHints, "Page Hints", true, false, Notify) \
    X(bool, TextFrames, "Text Frames", false, false, Notify) \
    X(bool, LockRulers, "Lock Rulers", false, false, GetSet) \
    X(bool, LockGuides, "Lock Guides", false, false, GetSet) \
    X(bool, ToolTips, "ToolTips", true, false, Get) \
    X(bool, EditAllLayers, "Edit All Layers", false, false, SetOnly) \
    X(bool, ViewAllLayers, "View All Layers", true, false, GetSet) \
    X(bool, AutoSelectLayer, "Auto Select Layer", false, false, GetSet) \
    X(bool, ShowStartupWizard, "Startup Wizard", true, false, GetSet) \
    X(bool, EnvelopeWizard, "Envelope Wizard", true, false, GetSet) \
    X(bool, ReplicateWizard, "Replicate Wizard", false, false, GetSet) \
    X(bool, TransformWizard, "Transform Wizard", false, false, GetSet) \
    X(int, BlendSteps, "Blend Steps", 6, 0, GetSet) \
    X(int, PrintZoom, "Print Zoom", 100, 0, Get) \
    X(int, PrintTileOverlap, "Print Tile Overlap", 72000, 0, Get) \
    X(bool, PrintToFit, "Print to Fit", true, false, Get) \
    X(bool, PrintTile, "Print Tile", false, false, Get) \
    X(bool, PrintFileInfo, "Print File Info", false, false, Get) \
    X(bool, PrintCropMarks, "Print Crop Marks", false, false, Get) \
    X(bool, SmoothCurves, "Smooth Curves", false, false, GetSet) \
    X(bool, AutoAddPalette, "Auto Add Palette", true, true, GetSet) \
    X(int, CurveSmoothness, "Curve Smoothness", 25, 0, GetSet) \
    X(int, FreehandSmoothness, "Freehand Smoothness", 25, 0, GetSet) \
    X(int, PaintbrushSmoothness, "Paintbrush Smoothness", 60, 0, GetSet) \
    X(bool, TiledRenderer, "Tiled Renderer", true, false, GetSet) \
    X(bool, DrawFilterEffects, "Draw filter effects", true, false, Notify) \
    X(bool, PrintAntialiased, "Print Antialiased", true, false, Get) \
    X(bool, PrintCustom, "Print Custom", false, false, Get) \
    X(bool, OnionSkinning, "Onion Skinning", false, false, GetSet) \
    X(bool, ViewWebLayer, "View Web Layer", true, false, GetSet) \
    X(bool, ViewDesignLayer, "View Design Layer", true, false, Get) \
    X(bool, AutoSpell, "AutoSpell", true, false, GetSet) \
    X(int, PrintQualityPos, "Print Quality Pos", 0, 0, Get) \
    X(int, CustomPrintResolution, "Custom Print Resolution", 150, 0, Get) \
    X(int, SliderPrintResolution, "Slider Print Resolution", 150, 0, Get) \
    X(int, OleResolution, "OleResolution", 96, 96, GetSet) \
    X(int, ViewResolution, "View Resolution", 96, 96, GetSet) \
    X(int, FreezeDPI, "FreezeDPI", 96, 96, Get) \
    X(int, NumSkins, "NumSkins", 1, 0, Get) \
    X(int, FileOpenFilter, "FileOpenFilter", 0, 0, Get) \
    X(int, GuidesColour, "GuidesColour", 255, 255, Notify) \
    X(int, RecentFilesOnMenu, "Recent Files On Menu", 5, 0, GetSet) \
    X(QString, Screen, "Screen", "", "", Get) \
    X(bool, AutosaveEnabled, "Autosave Enabled", true, false, GetSet) \
    X(int, AutosaveInterval, "Autosave Interval", 15, 0, GetSet) \
    X(bool, SavePreservesBackups, "Save Preserves Backups", false, false, GetSet) \
    X(bool, IsPrintDialogExpanded, "IsPrintDialogExpanded", false, false, GetSet) \
    X(int, PrintDialogCurrent, "PrintDialogCurrent", 0, 0, GetSet) \
    X(bool, Snapping, "Snapping", false, false, Notify) \
    X(bool, SnapGrid, "SnapGrid", false, false, Notify) \
    X(bool, SnapGuides, "SnapGuides", true, false, Notify) \
    X(bool, SnapMargins, "SnapMargins", true, false, Notify) \
    X(bool, SnapMarginCenter, "SnapMarginCenter", false, false, Notify) \
    X(bool, SnapEdges, "SnapEdges", false, false, Notify) \
    X(bool, SnapCentre, "SnapCentre", false, false, Notify) \
    X(bool, SnapUnits, "SnapUnits", false, false, Notify) \
    X(bool, SnapObject, "SnapObject", true, false, Notify) \
    X(bool, SnapObjectVertex, "SnapObjectVertex", true, false, Notify) \
    X(int, SnapUnitType, "SnapUnitType", 4, 0, Notify) \
    X(double, SnapDistance, "SnapDistance", 5.0, 0.0, Notify) \
    X(bool, GridEnabled, "Grid Enabled", false, false, Notify) \
    X(bool, GridBehind, "Grid Behind", true, false, Notify) \
    X(bool, ShowRulers, "Show Rulers", true, false, Notify) \
    X(bool, ShowScrollbars, "Show Scrollbars", true, true, Notify) \
    X(int, UndoOrderingLevel, "Undo Ordering Level", 100, 1, Notify) \
    X(bool, PortfolioConfirmCategoryDelete, "Portfolio Confirm Category Delete", true, false, Get) \
    X(bool, PortfolioConfirmDesignDelete, "Portfolio Confirm Design Delete", true, false, Get) \
    X(bool, PortfolioPromptForNames, "Portfolio Prompt For Names", true, false, Get) \
    X(bool, PortfolioShowNames, "Portfolio Show Names", true, false, Get) \
    X(QString, PortfolioPath, "Portfolio Path", "", "", Get) \
    X(QString, GallerySelLocation, "GallerySelLocation", "", "", Get) \
    X(int, CurveCreateMode, "Curve Create Mode", 2, 0, Get) \
    X(int, NudgeDistance, "Nudge Distance", 750, 0, GetSet) \
    X(QString, AutocadExtns, "AutocadExtns", "dwg dxf", "", Get) \
    X(int, BrowserDimLeft, "BrowserDimLeft", 0, 0, Get) \
    X(int, BrowserDimTop, "BrowserDimTop", 0, 0, Get) \
    X(int, BrowserDimRight, "BrowserDimRight", 0, 0, Get) \
    X(int, BrowserDimBottom, "BrowserDimBottom", 0, 0, Get) \
    X(int, BrowserItemDimCx, "BrowserItemDimCx", 0, 0, Get) \
    X(int, BrowserItemDimCy, "BrowserItemDimCy", 0, 0, Get) \
    X(bool, BrowserSortAsc, "BrowserSortAsc", true, false, Get) \
    X(int, BrowserSort, "BrowserSort", 1, 0, Get) \
    X(int, BrowserSortLoD, "BrowserSortLoD", 0, 0, Get) \
    X(int, BrowserItemDataDim, "BrowserItemDataDim", 0, 0, Get) \
    X(QString, FillPanePalette, "FillPanePalette", "", "", Get) \
    X(QString, LinePanePalette, "LinePanePalette", "", "", Get) \
    X(QString, FillPaneGradient, "FillPaneGradient", "", "", Get) \
    X(QString, FillPaneBitmap, "FillPaneBitmap", "", "", Get) \
    X(QString, GraphicStyleDefault, "GraphicStyleDefault", "Presets - Default", "Presets - Default", GetSet) \
    X(int, FillPaneListViewBitmap, "FillPaneListViewBitmap", 28, -1, Get) \
    X(int, FillPaneListViewGradient, "FillPaneListViewGradient", 16, -1, Get) \
    X(int, FillPaneListViewPalette, "FillPaneListViewPalette", 16, -1, Get) \
    X(int, FillPaneListViewDocument, "FillPaneListViewDocument", 16, -1, Get) \
    X(int, GalleryPaneView, "GalleryPaneView", 64, -1, Get) \
    X(int, MediaPaneView, "MediaPaneView", 64, -1, Get) \
    X(int, OpacityPaneViewBitmap, "OpacityPaneViewBitmap", 28, -1, Get) \
    X(int, OpacityPaneViewGradient, "OpacityPaneViewGradient", 19, -1, Get) \
    X(int, OpacityPaneViewPalette, "OpacityPaneViewPalette", 19, -1, Get) \
    X(int, GraphicStyleCellSize, "GraphicStyleCellSize", 68, -1, GetSet) \
    X(int, RenderDocumentInitialUpdateInterval, "Render Document Initial Update Interval", 200, 0, Get) \
    X(int, RenderDocumentUpdateInterval, "Render Document Update Interval", 500, 0, Get) \
    X(int, RenderDocumentAbortInterval, "Render Document Abort Interval", 50, 0, Get) \
    X(int, MaxOutlineDrawFull, "Max Outline Draw Full", 2147483647, 0, Get) \
    X(int, MaxOutlineDrawPartial, "Max Outline Draw Partial", 10, 0, Get) \
    X(int, MaxFXKernel, "Max FX Kernel", 400, 0, ReadOnly) \
    X(int, MaxFXDimension, "Max FX Dimension", 2000, 0, ReadOnly) \
    X(bool, DebugRenderer, "Debug Renderer", false, false, Get) \
    X(int, ScreenQuality, "Screen Quality", 4, 0, GetSet) \
    X(int, PrintQuality, "Print Quality", 4, 0, GetSet) \
    X(bool, Use32BitTwainSource, "Use32BitTwainSource", false, false, GetSet) \
    X(bool, TwainDefaultSource, "TwainDefaultSource", true, false, GetSet) \
    X(bool, FirstTimeScanning64, "FirstTimeScanning64", true, false, GetSet) \
    X(bool, SpacebarUsedForPan, "Spacebar Used For Pan", false, false, GetSet) \
    X(bool, DisplayToolReadout, "Display Tool Readout", true, false, GetSet) \
    X(int, NodeSize, "Node Size", 8, 0, GetSet) \
    X(int, FeedbackSize, "Feedback Size", 11, 0, GetSet) \
    X(bool, SmoothWireframe, "Smooth Wireframe", true, false, GetSet) \
    X(bool, DynamicSnappingGuides, "Dynamic Snapping Guides", true, false, Notify) \
    X(bool, CleanCurves, "Clean Curves", true, false, GetSet) \
    X(int, CleanSmoothness, "Clean Smoothness", 50, 0, GetSet) \
    X(int, PenMode, "Pen Mode", 1, 0, GetSet) \
    X(bool, ShadowToolAdvanced, "Shadow Tool Advanced", true, false, GetSet) \
    X(bool, AutoExpandFull, "Auto Expand Full", false, false, GetSet) \
    X(int, AutoExpandStyle, "Auto Expand Style", 2, 0, SetOnly) \
    X(bool, ShowNotificationWindows, "Show Notification Windows", true, true, GetSet) \
    X(int, NotificationWindowDelay, "Notification Window Delay", 10000, 10000, Get) \
    X(int, UploadQuality, "Upload Quality", 1, 1, Get) \
    X(int, InternetConnection, "Internet Connection", 1, 1, Get) \
    X(bool, HoverHighlights, "Hover Highlights", true, false, GetSet) \
    X(bool, SchoolMode, "SchoolMode", false, false, ReadOnly) \
    X(bool, CleanMode, "CleanMode", true, false, ReadOnly) \
    X(bool, PressureInput, "Pressure Input", true, true, GetSet) \
    X(bool, SynchronizeDefaults, "Synchronize Defaults", true, true, GetSet) \
    X(bool, WYSIWYG, "WYSIWYG", true, true, GetSet) \
    X(int, WorkspaceToolBarVisibility, "WorkspaceToolBarVisibility", 1, 1, GetSet) \
    X(int, IconSize, "IconSize", 0, 0, GetSet) \
    X(int, Theme, "Theme", 0, 0, GetSet) \
    X(int, CurveError, "CurveError", 100, 100, ReadOnly)
