/*
 * Defines nothing but compile-time command numbers, grouped by the area they act on. As constexpr
 * values they have internal linkage and can serve as case labels, where two equal ids in one
 * switch would not compile. The numbers follow no order across the groups, so a new one must be
 * checked against the whole list. A Windows command message carries its id in 16 bits, and the
 * values here stay below 65536.
 */
#pragma once
// The numeric ids of the commands the view's command targets answer. Ids without a name in the menus are
// given here under a descriptive name; the numbers are fixed (menus, bars, keys and scripts use them).
#include "platform/win/WinTypes.h"

// ---- Shared by every target ----
constexpr UINT ID_SYNCDEFAULTS_SYNCHRONIZEDEFAULTS = 2004;
constexpr UINT ID_SYNCDEFAULTS_SYNCHRONIZATIONSETTINGS = 2005;
constexpr UINT ID_SYNCDEFAULTS_RESETOBJECTDEFAULTS = 2006;
constexpr UINT kCmdSynchronizeDefaultsBar = 33382;
constexpr UINT kCmdResetCurrentDefaults = 33383;
// 2920 to 2926 are consecutive, but the bar's id after them, 35016, is not, so a test for the run
// misses it.
constexpr UINT kCmdToggleSnapping = 2920;
constexpr UINT kCmdSnappingOptions = 2921;
constexpr UINT kCmdSnapToGuides = 2922;
constexpr UINT kCmdSnapToMargin = 2923;
constexpr UINT kCmdSnapToPageEdge = 2924;
constexpr UINT kCmdSnapToObjects = 2925;
constexpr UINT kCmdSnapToGrid = 2926;
constexpr UINT kCmdSnappingBar = 35016;
// 3003 to 3005 run without a gap, with kCmdDrawInside in the middle.
constexpr UINT ID_DRAW_IN_FRONT = 3003;
constexpr UINT kCmdDrawInside = 3004;
constexpr UINT ID_DRAW_BEHIND = 3005;
constexpr UINT kCmdPerspectivePlanes = 33529;
constexpr UINT kCmdOverlays = 33530;

// ---- Edit ----
constexpr UINT ID_EDIT_CLEAR = 57632;
// The ID_EDIT_ names in this group with numbers from 57632 to 57642 are MFC's standard commands
// with their standard values.
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_PASTE_SPECIAL = 57639;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT kCmdCurrentSelection = 32958;
constexpr UINT ID_SELECTALLONPLANE_NONE = 2275;
constexpr UINT ID_SELECTALLONPLANE_TOP = 2276;
constexpr UINT ID_SELECTALLONPLANE_FRONT = 2277;
constexpr UINT ID_SELECTALLONPLANE_SIDE = 2278;
constexpr UINT ID_INVERT_SELECTION = 2211;
// With the next id this bounds a run of sixteen, 57872 to 57887, the range MFC keeps for the verbs
// of an OLE object. The ids between have no names here, so a new command must not take one of
// them.
constexpr UINT kCmdPrimaryVerb = 57872;
constexpr UINT kCmdLastVerb = 57887;
constexpr UINT kCmdGroupDoubleClick = 33097;
constexpr UINT kCmdEditGroupContents = 32949;

// ---- Group ----
constexpr UINT ID_ARRANGE_GROUP = 32804;
constexpr UINT ID_ARRANGE_UNGROUP = 32805;
constexpr UINT ID_ARRANGE_UNGROUPALL = 2484;
constexpr UINT ID_ARRANGE_COMBINE = 32806;
constexpr UINT kCmdBreakApart = 32807;
constexpr UINT ID_ARRANGE_JOIN_ADD = 33170;
constexpr UINT ID_ARRANGE_JOIN_SUBTRACT = 33171;
constexpr UINT ID_ARRANGE_JOIN_INTERSECT = 33172;
constexpr UINT kCmdKnockoutGroup = 35149;
constexpr UINT kCmdIsolatedBlending = 35150;
constexpr UINT ID_START_SOLO = 33480;
constexpr UINT kCmdBeginSolo = 1779;
constexpr UINT kCmdExitSolo = 33515;
constexpr UINT kCmdClippedMode = 33493;
constexpr UINT kCmdCrop = 1519;
constexpr UINT ID_ARRANGE_PORTHOLE_CROP_TOP = 1989;
constexpr UINT ID_ARRANGE_PORTHOLE_CROP_BOTTOM = 1990;
constexpr UINT ID_ARRANGE_PORTHOLE_CLIP_TOP = 1991;
constexpr UINT ID_ARRANGE_PORTHOLE_CLIP_BOTTOM = 1992;
constexpr UINT kCmdUncrop = 1520;
constexpr UINT ID_ARRANGE_PORTHOLE_TOGGLE = 1540;
// A number of its own beside ID_ARRANGE_PORTHOLE_TOGGLE: 1540 and 40051 have to be answered
// separately.
constexpr UINT kCmdCropToggleAlt = 40051;
constexpr UINT kCmdRemoveRoughen = 1550;
constexpr UINT kCmdInstructionRecording = 40045;
// Lock and unlock are not neighbours: 33008 and 33011, so neither follows from the other by adding
// one.
constexpr UINT ID_ARRANGE_LOCK = 33008;
constexpr UINT ID_ARRANGE_UNLOCK = 33011;

// ---- Arrange and layers ----
constexpr UINT ID_ARRANGE_SENDTOBACK = 32794;
// The four stacking ids fill 32793 to 32796 but are not listed in numeric order: front is 32793,
// back 32794, forward one 32795 and back one 32796.
constexpr UINT ID_ARRANGE_BRINGTOFRONT = 32793;
constexpr UINT ID_ARRANGE_BACKONE = 32796;
constexpr UINT ID_ARRANGE_FORWARDONE = 32795;
constexpr UINT ID_ARRANGE_MOVETOLAYER = 33081;
constexpr UINT ID_ARRANGE_MOVETOACTIVELAYER = 1932;
constexpr UINT ID_ARRANGE_MOVEBACKONELAYER = 33083;
constexpr UINT ID_ARRANGE_MOVEFORWARDONELAYER = 33082;
constexpr UINT ID_ARRANGE_ADDLAYER = 33086;
constexpr UINT kCmdLayerProperties = 33088;
constexpr UINT ID_ARRANGE_LAYERVISIBLE = 33089;
constexpr UINT kCmdLayerPrintable = 33090;
constexpr UINT ID_ARRANGE_LAYERLOCK = 33091;
constexpr UINT ID_ARRANGE_LAYERFREEZE = 2300;
constexpr UINT ID_ARRANGE_FREEZEOBJECT = 2286;
constexpr UINT ID_STUDIOLAYER_TOGGLEALLLAYERSVISIBILITY = 2601;
// Not 2602, as its neighbours 2601 and 2603 might suggest, so the three toggles cannot be handled
// as one range.
constexpr UINT kCmdToggleAllLayersPrintable = 40044;
constexpr UINT ID_STUDIOLAYER_TOGGLEALLLAYERSLOCKED = 2603;
constexpr UINT kCmdApplyPaperTexture = 1855;
constexpr UINT ID_ARRANGE_EDITALLLAYERS = 33092;
constexpr UINT ID_ARRANGE_VIEWALLLAYERS = 33142;
constexpr UINT ID_ARRANGE_AUTOSELECTLAYER = 1934;

// The control id of the notifications that panes and tools send to the command targets.
constexpr UINT kCmdTargetNotifyId = 153;

// ---- File ----
constexpr UINT ID_FILE_REVERT = 32809;
constexpr UINT kCmdSaveSettings = 32824;
// 57603 and 57604 are MFC's standard ids as well, unlike the others in this group.
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_EXPORTASPICTURE = 32825;
constexpr UINT kCmdExport = 33442;
constexpr UINT kCmdExportAnimation = 33208;
constexpr UINT ID_FILE_EXPORTASVIDEO = 2316;
constexpr UINT kCmdExportForCadCam = 1985;
constexpr UINT ID_FILE_PUBLISH_AS_PDF = 1621;
constexpr UINT ID_FILE_SWFDUMP = 2309;
constexpr UINT ID_FILE_SWFDUMPLITE = 2545;
constexpr UINT ID_FILE_SWF_SCR_DUMP = 2422;
constexpr UINT kCmdPreviewInBrowser = 1309;
constexpr UINT kCmdPreviewInFlashPlayer = 2512;
constexpr UINT ID_FILE_CREATE_STOPFRAMEANIMATION = 33395;

// ---- Tools ----
// The place tool, which the view switches to when an import hands it something to place.
constexpr UINT kCmdPlaceTool = 32792;
