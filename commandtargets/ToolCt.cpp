/*
 * Builds the mouse tools of a view and turns tool commands into the view's current tool.
 * InitTarget fills two owning sets, the ordinary tools and the node tools; until it has run,
 * lookups find nothing and commands have no tool to switch to. A command enters at OnCmdMsg,
 * passes the message map and in most cases ends in OnToolCommand, which reads a table row, records
 * the revert, next and flyout tools, prepares the selection and switches the view. The remembered
 * tools are plain pointers into the two sets, so RemoveTool and ReplaceTool have to redirect them.
 * The update handlers compare the view's tool with a command's tool to set check marks.
 */
#include "commandtargets/ToolCt.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "blends/Rotate3dDo.h"
#include "document/CmdGroupScope.h"
#include "platform/common/OCResString.h"
#include "tools/EnvelopeMt.h"
#include "tools/PerspectiveMt.h"

#include "commandtargets/DecoupageCommandTarget.h"
#include "controls/QuickShapeCommands.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XtpSplitButtons.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ArcSpiralMt.h"
#include "tools/ArtTextMt.h"
#include "tools/AugmentToolMt.h"
#include "tools/CloneToolMt.h"
#include "tools/EraseToolMt.h"
#include "tools/FrameTextMt.h"
#include "tools/BlendMt.h"
#include "tools/BitmapSelectMt.h"
#include "tools/CalendarMouseTool.h"
#include "connectors/ConnectorRouter.h"
#include "tools/ConnectorMt.h"
#include "tools/ConnectorNodeMt.h"
#include "tools/ConnectorPointMt.h"
#include "tools/CropMt.h"
#include "tools/DecoupageMouseTool.h"
#include "tools/StencilSelectMouseTool.h"
#include "tools/DefNodeMt.h"
#include "tools/DivineMt.h"
#include "tools/DivineSelectMt.h"
#include "tools/ExportOverlayMt.h"
#include "tools/ImageMapCircleMt.h"
#include "tools/ImageMapPolygonMt.h"
#include "tools/ImageMapRectMt.h"
#include "tools/ImageSliceMt.h"
#include "tools/ExportOverlaySelectMt.h"
#include "tools/PortholeSelectMt.h"
#include "tools/DimensionLineMt.h"
#include "tools/PanMt.h"
#include "tools/PlaceMt.h"
#include "tools/MovieClipMt.h"
#include "tools/CurveNodeMt.h"
#include "dialogs/PressureStudioDlg.h"
#include "tools/Instant3dMt.h"
#include "tools/PlaceholderMt.h"
#include "tools/CurvedTextMt.h"
#include "tools/TextNodeMt.h"
#include "tools/TextSelectMt.h"
#include "tools/ThirdsMt.h"
#include "tools/FreehandKnifeToolMt.h"
#include "tools/KnifeShapeToolMt.h"
#include "tools/RoughenMt.h"
#include "tools/ThirdsSelectMt.h"
#include "tools/StampMouseTool.h"
#include "tools/StraightLineMt.h"
#include "tools/PaintbrushMt.h"
#include "tools/PencilMt.h"
#include "tools/PenMt.h"
#include "tools/LineSelectMt.h"
#include "tools/QShapeMt.h"
#include "tools/QsNodeMt.h"
#include "tools/QuickShapeSelectMt.h"
#include "tools/RotateCanvasMt.h"
#include "tools/FillTransMt.h"
#include "tools/RotateMt.h"
#include "tools/RulerMt.h"
#include "tools/SelectMt.h"
#include "tools/ColourPickerMt.h"
#include "tools/FormatMt.h"
#include "tools/VectorFillMt.h"
#include "tools/ShadowMt.h"
#include "tools/ShapeBuilderMt.h"
#include "tools/ZoomMt.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// ---- The tool commands of the common pattern

enum class ToolSetOf { Tools, NodeTools, Kind };
// Names the split button whose remembered tool a command replaces: OnToolCommand stores the chosen
// tool in the matching flyout member, and a click on the button's main part then runs that tool
// again. The text and scissor buttons keep their own members too, but those are set outside the
// table, in SelectTextTool and OnScissorCommand.
enum class FlyoutOf { None, Pen, Connector, Vector, Envelope };
// What a command sets the revert and next tools to.
enum class RememberAs { Unchanged, Select, Before, DefaultNode };

// One command of the common pattern, read by OnToolCommand to switch tools, by toolPickedBy to
// find the tool without switching, and by several update handlers for the check mark. Commands
// that need a parameter, such as a connector kind or a shape type, have handlers of their own.
struct ToolCommandRow {
    UINT id;
    // Class name looked up in the set named by the next field. A name that is in neither the right
    // set nor its kinds makes the command do nothing, since OnToolCommand returns when the lookup
    // gives null.
    const char* tool;
    ToolSetOf set;
    FlyoutOf flyout;
    // Tool that OnRevert goes back to after this command.
    RememberAs revert;
    // Tool that OnNext goes on to. Drawing rows such as 1362 use kNode, so the default node tool
    // follows a drawn line, while their revert tool is the select tool.
    RememberAs next;
    // True lets a held Shift key replace the next tool with the tool just chosen, through
    // applyShift. With false the key is ignored and the next tool stays as the row set it.
    bool shift;
};

// The toast after a conversion into decoupage sheets.
constexpr UINT kDecoupageToastTitle = 12325;
constexpr UINT kDecoupageToastText = 12326;
// These three ids are also rows of the table. They are named because OnToolCommand does extra work
// for them: the envelope and perspective commands change the selection before the tool becomes
// current, the mesh fill command after.
constexpr UINT kEnvelopeToolCommand = 1867;
constexpr UINT kPerspectiveToolCommand = 1866;
constexpr UINT kMeshFillToolCommand = 2621;
constexpr unsigned kPerspectiveToolStepText = 1128;
// The preset the perspective tool starts a new perspective with: turned 60 degrees.
constexpr int kFirstPerspectivePreset = 2;
constexpr unsigned kEnvelopeToolStepText = 724;

// Short aliases that keep a table row on one line.
constexpr ToolSetOf kT = ToolSetOf::Tools;
constexpr ToolSetOf kN = ToolSetOf::NodeTools;
constexpr ToolSetOf kK = ToolSetOf::Kind;
constexpr RememberAs kSel = RememberAs::Select;
constexpr RememberAs kBef = RememberAs::Before;
constexpr RememberAs kNode = RememberAs::DefaultNode;
constexpr RememberAs kKeep = RememberAs::Unchanged;

// A new tool command needs a row here and an entry in the message map, plus an update entry if its
// button is to show a check mark. Several ids may share one tool: 1080, 33441 and 2621 all pick
// CFillMt, and 2621 then adds a mesh fill. Example: 1364 finds CPenMt among the ordinary tools,
// makes it the pen button's tool, and sets revert to the select tool and next to CDefNodeMt.
const ToolCommandRow kToolCommandRows[] = {
    {32786, "CSelectMt", kT, FlyoutOf::None, kBef, kBef, true},
    {33405, "CSelectMt", kT, FlyoutOf::None, kBef, kBef, true},
    {32799, "CRotateMt", kT, FlyoutOf::None, kSel, kSel, true},
    {32787, "CZoomMt", kT, FlyoutOf::None, kBef, kBef, true},
    {2360, "CRotateCanvasMt", kT, FlyoutOf::None, kBef, kBef, true},
    {1313, "CPanMt", kT, FlyoutOf::None, kBef, kBef, true},
    {32888, "CRulerMt", kT, FlyoutOf::None, kBef, kBef, false},
    {32801, "CQShapeMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1362, "CPencilMt", kT, FlyoutOf::None, kSel, kNode, true},
    {1749, "CPaintbrushMt", kT, FlyoutOf::None, kSel, kNode, true},
    {1364, "CPenMt", kT, FlyoutOf::Pen, kSel, kNode, true},
    {1363, "CStraightLineMt", kT, FlyoutOf::Pen, kSel, kNode, true},
    {1856, "CConnectorMt", kT, FlyoutOf::Connector, kSel, kNode, true},
    {1315, "CDistanceDimensionLineMt", kT, FlyoutOf::Connector, kSel, kNode, true},
    {1372, "CConnectorPointMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2402, "CEraseToolMt", kT, FlyoutOf::Vector, kSel, kSel, true},
    {2403, "CAugmentToolMt", kT, FlyoutOf::Vector, kSel, kSel, true},
    {2829, "CFreehandKnifeToolMt", kT, FlyoutOf::Vector, kSel, kSel, true},
    {CCloneToolMt::kCloneToolCommand, "CCloneToolMt", kT, FlyoutOf::Vector, kSel, kSel, true},
    {2364, "CVectorFillMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1082, "CBlendMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2058, "CShapeBuilderMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1548, "CRoughenMt", kT, FlyoutOf::Envelope, kSel, kSel, true},
    {1867, "CEnvelopeMt", kN, FlyoutOf::Envelope, kSel, kSel, true},
    {1866, "CPerspectiveMt", kN, FlyoutOf::Envelope, kSel, kSel, true},
    {33148, "CFormatMt", kT, FlyoutOf::None, kSel, kSel, false},
    {1080, "CFillMt", kT, FlyoutOf::None, kSel, kSel, true},
    {33441, "CFillMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2621, "CFillMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1081, "CTransMt", kT, FlyoutOf::None, kSel, kSel, true},
    {33464, "CCropMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1318, "CImageSliceMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1860, "CImageMapRectMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1862, "CImageMapCircleMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1864, "CImageMapPolygonMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1485, "CShadowMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1557, "CInstant3dMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2243, "DecoupageMouseTool", kT, FlyoutOf::None, kSel, kSel, false},
    {33535, "CColourPickerMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1084, "CThirdsMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1090, "CDivineMt", kT, FlyoutOf::None, kSel, kSel, true},
    {1092, "CExportOverlayMt", kT, FlyoutOf::None, kSel, kSel, true},
    {32792, "CPlaceMt", kT, FlyoutOf::None, kSel, kSel, false},
    {32405, "CMovieClipMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2802, "CArtTextMt", kT, FlyoutOf::None, kSel, kSel, true},
    {2799, "CSelectMt", kT, FlyoutOf::None, kKeep, kKeep, false},
    {1735, "CalendarMouseTool", kK, FlyoutOf::None, kBef, kBef, false},
    {3035, "ArcMouseTool", kK, FlyoutOf::None, kBef, kBef, false},
    {3037, "SpiralMouseTool", kK, FlyoutOf::None, kBef, kBef, false},
};

// Linear search that returns the first row with the id, or null for a command outside the table.
// Callers test for null, because update handlers are also bound to ids without a row, such as
// 2537.
const ToolCommandRow* FindToolCommandRow(UINT id)
{
    for (const ToolCommandRow& row : kToolCommandRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// ---- The tool sets, in creation order (lookups return the first match)

const char* const kSelectKind = "CSelectMt";

struct ToolSetRow {
    const char* className;
    const char* kind;   // a class it derives from, or null
};

// The order matters for FindByKind, which returns the first match: CSelectMt comes before its
// variants, so asking for the kind CSelectMt gives the plain select tool and not, say, the stamp
// tool.
const ToolSetRow kToolSetRows[] = {
    {"CSelectMt", nullptr}, {"CRotateMt", nullptr}, {"CZoomMt", nullptr}, {"CRotateCanvasMt", nullptr},
    {"CEraseToolMt", nullptr}, {"CAugmentToolMt", nullptr}, {"CCloneToolMt", nullptr},
    {"CFreehandKnifeToolMt", nullptr}, {"CStraightLineKnifeToolMt", nullptr}, {"CKnifeShapeToolMt", nullptr},
    {"CPencilMt", nullptr}, {"CPaintbrushMt", nullptr}, {"CStraightLineMt", nullptr}, {"CPenMt", nullptr},
    {"CPlaceMt", nullptr}, {"CMovieClipMt", nullptr}, {"CQShapeMt", nullptr}, {"CArtTextMt", nullptr},
    {"CFrameTextMt", nullptr}, {"CCurvedTextMt", nullptr}, {"CBlendMt", nullptr}, {"CFormatMt", nullptr},
    {"CRulerMt", nullptr}, {"CVectorFillMt", nullptr}, {"CFillMt", nullptr}, {"CTransMt", nullptr},
    {"CConnectorMt", nullptr}, {"CDistanceDimensionLineMt", nullptr}, {"CConnectorPointMt", nullptr},
    {"CImageSliceMt", nullptr}, {"CImageMapRectMt", nullptr}, {"CImageMapCircleMt", "CImageMapRectMt"},
    {"CImageMapPolygonMt", nullptr}, {"CShadowMt", nullptr}, {"CRoughenMt", nullptr}, {"CPanMt", nullptr},
    {"CThirdsMt", nullptr}, {"CDivineMt", nullptr}, {"CExportOverlayMt", nullptr}, {"CCropMt", nullptr},
    {"CColourPickerMt", nullptr}, {"CShapeBuilderMt", nullptr}, {"StampMouseTool", kSelectKind},
    {"CalendarMouseTool", kSelectKind}, {"DecoupageMouseTool", nullptr}, {"DecoupageSelectMouseTool", kSelectKind},
    {"CBitmapSelectMt", kSelectKind}, {"CTextSelectMt", kSelectKind}, {"CLineSelectMt", kSelectKind},
    {"CQuickShapeSelectMt", kSelectKind}, {"CInstant3dMt", nullptr}, {"CThirdsSelectMt", kSelectKind},
    {"CDivineSelectMt", kSelectKind}, {"CExportOverlaySelectMt", kSelectKind}, {"CPortholeSelectMt", kSelectKind},
    {"CConnectorSelectMt", kSelectKind}, {"StencilSelectMouseTool", kSelectKind}, {"ArcMouseTool", nullptr},
    {"SpiralMouseTool", nullptr},
};

// The order is the order of preference in GetNodeToolForSelection, which takes the first tool that
// accepts the selection. CDefNodeMt stands last so that the specialised tools are asked before the
// general one.
const char* const kNodeToolClasses[] = {
    "CQsNodeMt", "CTextNodeMt", "CConnectorNodeMt", "CEnvelopeMt", "CPerspectiveMt", "CRotate3dMt", "CCurveNodeMt",
    "CDefNodeMt",
};

// Has to be one of the names in kNodeToolClasses: it is the fallback of GetNodeToolForSelection
// and the next tool after drawing, and both look it up in the node tool set.
const char* const kDefaultNodeTool = "CDefNodeMt";

// Maps a class name to a newly built tool, compared in full. A name without a branch, such as
// CConnectorSelectMt, becomes a CPlaceholderMt that carries the name and kind, so lookups still
// find an entry and OnCmdMsg can disable the commands that pick it. The result is never null.
std::unique_ptr<CBaseMt> MakeToolOfClass(const ToolSetRow& row)
{
    const QString name = QString::fromLatin1(row.className);
    if (name == QLatin1String("CSelectMt"))
        return std::make_unique<CSelectMt>();
    if (name == QLatin1String("CPanMt"))
        return std::make_unique<CPanMt>();
    if (name == QLatin1String("CZoomMt"))
        return std::make_unique<CZoomMt>();
    if (name == QLatin1String("CRotateMt"))
        return std::make_unique<CRotateMt>();
    if (name == QLatin1String("CFillMt"))
        return std::make_unique<CFillMt>();
    if (name == QLatin1String("CTransMt"))
        return std::make_unique<CTransMt>();
    if (name == QLatin1String("CRotateCanvasMt"))
        return std::make_unique<CRotateCanvasMt>();
    if (name == QLatin1String("CRulerMt"))
        return std::make_unique<CRulerMt>();
    if (name == QLatin1String("CQShapeMt"))
        return std::make_unique<CQShapeMt>(name);
    if (name == QLatin1String("CKnifeShapeToolMt"))
        return std::make_unique<CKnifeShapeToolMt>();
    if (name == QLatin1String("CLineSelectMt"))
        return std::make_unique<CLineSelectMt>();
    if (name == QLatin1String("CTextSelectMt"))
        return std::make_unique<CTextSelectMt>();
    if (name == QLatin1String("CQuickShapeSelectMt"))
        return std::make_unique<CQuickShapeSelectMt>();
    if (name == QLatin1String("CArtTextMt"))
        return std::make_unique<CArtTextMt>();
    if (name == QLatin1String("CCurvedTextMt"))
        return std::make_unique<CCurvedTextMt>();
    if (name == QLatin1String("CFrameTextMt"))
        return std::make_unique<CFrameTextMt>();
    if (name == QLatin1String("CConnectorMt"))
        return std::make_unique<CConnectorMt>();
    if (name == QLatin1String("CDistanceDimensionLineMt"))
        return std::make_unique<CDistanceDimensionLineMt>();
    if (name == QLatin1String("CBlendMt"))
        return std::make_unique<CBlendMt>();
    if (name == QLatin1String("CCropMt"))
        return std::make_unique<CCropMt>();
    if (name == QLatin1String("CPortholeSelectMt"))
        return std::make_unique<CPortholeSelectMt>();
    if (name == QLatin1String("CBitmapSelectMt"))
        return std::make_unique<CBitmapSelectMt>();
    if (name == QLatin1String("CPlaceMt"))
        return std::make_unique<CPlaceMt>();
    if (name == QLatin1String("CalendarMouseTool"))
        return std::make_unique<CalendarMouseTool>();
    if (name == QLatin1String("CStraightLineMt"))
        return std::make_unique<CStraightLineMt>();
    if (name == QLatin1String("StampMouseTool"))
        return std::make_unique<StampMouseTool>();
    if (name == QLatin1String("ArcMouseTool"))
        return std::make_unique<ArcMouseTool>();
    if (name == QLatin1String("SpiralMouseTool"))
        return std::make_unique<SpiralMouseTool>();
    if (name == QLatin1String("DecoupageMouseTool"))
        return std::make_unique<DecoupageMouseTool>();
    if (name == QLatin1String("DecoupageSelectMouseTool"))
        return std::make_unique<DecoupageSelectMouseTool>();
    if (name == QLatin1String("StencilSelectMouseTool"))
        return std::make_unique<StencilSelectMouseTool>();
    if (name == QLatin1String("CPencilMt"))
        return std::make_unique<CPencilMt>();
    if (name == QLatin1String("CPenMt"))
        return std::make_unique<CPenMt>();
    if (name == QLatin1String("CPaintbrushMt"))
        return std::make_unique<CPaintbrushMt>();
    if (name == QLatin1String("CDivineMt"))
        return std::make_unique<CDivineMt>();
    if (name == QLatin1String("CThirdsMt"))
        return std::make_unique<CThirdsMt>();
    if (name == QLatin1String("CDivineSelectMt"))
        return std::make_unique<CDivineSelectMt>();
    if (name == QLatin1String("CThirdsSelectMt"))
        return std::make_unique<CThirdsSelectMt>();
    if (name == QLatin1String("CExportOverlayMt"))
        return std::make_unique<CExportOverlayMt>();
    if (name == QLatin1String("CExportOverlaySelectMt"))
        return std::make_unique<CExportOverlaySelectMt>();
    if (name == QLatin1String("CImageSliceMt"))
        return std::make_unique<CImageSliceMt>();
    if (name == QLatin1String("CImageMapRectMt"))
        return std::make_unique<CImageMapRectMt>();
    if (name == QLatin1String("CImageMapCircleMt"))
        return std::make_unique<CImageMapCircleMt>();
    if (name == QLatin1String("CImageMapPolygonMt"))
        return std::make_unique<CImageMapPolygonMt>();
    if (name == QLatin1String("CRoughenMt"))
        return std::make_unique<CRoughenMt>();
    if (name == QLatin1String("CEraseToolMt"))
        return std::make_unique<CEraseToolMt>();
    if (name == QLatin1String("CAugmentToolMt"))
        return std::make_unique<CAugmentToolMt>();
    if (name == QLatin1String("CCloneToolMt"))
        return std::make_unique<CCloneToolMt>();
    if (name == QLatin1String("CFreehandKnifeToolMt"))
        return std::make_unique<CFreehandKnifeToolMt>();
    if (name == QLatin1String("CShapeBuilderMt"))
        return std::make_unique<CShapeBuilderMt>();
    if (name == QLatin1String("CConnectorPointMt"))
        return std::make_unique<CConnectorPointMt>();
    if (name == QLatin1String("CFormatMt"))
        return std::make_unique<CFormatMt>();
    if (name == QLatin1String("CColourPickerMt"))
        return std::make_unique<CColourPickerMt>();
    if (name == QLatin1String("CShadowMt"))
        return std::make_unique<CShadowMt>();
    if (name == QLatin1String("CStraightLineKnifeToolMt"))
        return std::make_unique<CStraightLineKnifeToolMt>();
    if (name == QLatin1String("CInstant3dMt"))
        return std::make_unique<CInstant3dMt>();
    if (name == QLatin1String("CVectorFillMt"))
        return std::make_unique<CVectorFillMt>();
    if (name == QLatin1String("CMovieClipMt"))
        return std::make_unique<CMovieClipMt>();
    QStringList kinds;
    if (row.kind)
        kinds << QString::fromLatin1(row.kind);
    return std::make_unique<CPlaceholderMt>(name, kinds);
}

std::unique_ptr<CBaseMt> MakeNodeTool(const char* className)
{
    const QString name = QString::fromLatin1(className);
    if (name == QLatin1String("CQsNodeMt"))
        return std::make_unique<CQsNodeMt>();
    if (name == QLatin1String("CDefNodeMt"))
        return std::make_unique<CDefNodeMt>();
    if (name == QLatin1String("CCurveNodeMt"))
        return std::make_unique<CCurveNodeMt>();
    if (name == QLatin1String("CTextNodeMt"))
        return std::make_unique<CTextNodeMt>();
    if (name == QLatin1String("CEnvelopeMt"))
        return std::make_unique<CEnvelopeMt>();
    if (name == QLatin1String("CPerspectiveMt"))
        return std::make_unique<CPerspectiveMt>();
    if (name == QLatin1String("CConnectorNodeMt"))
        return std::make_unique<CConnectorNodeMt>();
    auto tool = std::make_unique<CPlaceholderMt>(name);
    // A node tool takes only the selections it can edit; the stand-ins can edit none yet.
    tool->SetAcceptsSelection(false);
    return tool;
}

// Holds the replacement for the keyboard query, shared by all targets. As a static inside a
// function it is constructed on first use, so it can be set during start-up regardless of the
// order in which other statics are initialised. Empty until SetShiftSource is called.
std::function<bool()>& ShiftSource()
{
    static std::function<bool()> source;
    return source;
}

// Holds the function that opens the pack manager, shared by all targets. Its int is the mode:
// OnPackManager passes 0, OnPackCreator passes kPackCreatorMode. While it is empty, both commands
// are disabled and do nothing.
std::function<void(CVantilDoc&, int)>& PackManagerRunner()
{
    static std::function<void(CVantilDoc&, int)> runner;
    return runner;
}

QString ClassName(const char* name)
{
    return QString::fromLatin1(name);
}

// Whether a tool is of a kind: a built tool by its class (every select variant counts as the select tool), a
// stand-in by the class and kinds it stands in for, as the tool set names them.
bool ToolCtIsOfKind(const CBaseMt* tool, const QString& kind)
{
    if (!tool)
        return false;
    if (const auto* standIn = dynamic_cast<const CPlaceholderMt*>(tool))
        return standIn->StandsInFor(kind);
    // The dynamic_cast is what lets a derived select tool match, since its own class name differs
    // from CSelectMt. Other kinds of built tools fall through to the exact name comparison, so a
    // derived class does not match its base there.
    if (kind == QLatin1String("CSelectMt"))
        return dynamic_cast<const CSelectMt*>(tool) != nullptr;
    return tool->GetToolClassName() == kind;
}

} // namespace

// ---- CToolManager

CToolManager::~CToolManager()
{
    DeleteAll();
}

// Takes ownership and returns a plain pointer that stays valid until the tool is removed, replaced
// or deleted. The tools are held by pointer, so growth of the vector does not move them. Null is
// refused, which is why the searches below can use an entry without testing it.
CBaseMt* CToolManager::Add(std::unique_ptr<CBaseMt> tool)
{
    if (!tool)
        return nullptr;
    m_tools.push_back(std::move(tool));
    return m_tools.back().get();
}

// Exact class name only. With two tools of the same class the one added first is found.
CBaseMt* CToolManager::FindByClass(const QString& className) const
{
    for (const auto& tool : m_tools) {
        if (tool->GetToolClassName() == className)
            return tool.get();
    }
    return nullptr;
}

CBaseMt* CToolManager::FindByKind(const QString& className) const
{
    for (const auto& tool : m_tools) {
        if (ToolCtIsOfKind(tool.get(), className))
            return tool.get();
    }
    return nullptr;
}

// Hands the tool to the caller and closes the gap, so later tools move down one index. Returns
// null and changes nothing when no tool has the class. Pointers kept elsewhere are not touched
// here; CToolCt::RemoveTool sees to its own.
std::unique_ptr<CBaseMt> CToolManager::RemoveByClass(const QString& className)
{
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        if ((*it)->GetToolClassName() == className) {
            std::unique_ptr<CBaseMt> tool = std::move(*it);
            // The pointer was moved out first, so erasing the slot destroys nothing.
            m_tools.erase(it);
            return tool;
        }
    }
    return nullptr;
}

// Null for a negative index or one at or past GetSize.
CBaseMt* CToolManager::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_tools[size_t(index)].get() : nullptr;
}

// Swaps the new tool into the slot of the held tool with the same class name, so its place in the
// search order is kept, and returns the old one to the caller. Without a match it returns null and
// the tool passed in is destroyed with the parameter.
std::unique_ptr<CBaseMt> CToolManager::Replace(std::unique_ptr<CBaseMt> tool)
{
    if (!tool)
        return nullptr;
    for (auto& held : m_tools) {
        if (held->GetToolClassName() == tool->GetToolClassName()) {
            std::swap(held, tool);
            return tool;
        }
    }
    return nullptr;
}

// Resets the tools one by one so that they are destroyed from first to last, an order that
// clearing the vector alone does not promise. Meanwhile the vector holds empty slots, so a tool's
// destructor must not search this set.
void CToolManager::DeleteAll()
{
    for (auto& tool : m_tools)
        tool.reset();
    m_tools.clear();
}

// ---- CToolCt

#define MIVORA_TOOL_COMMAND(id) ON_COMMAND_EX(id, &CToolCt::OnToolCommand)
// Binds both the command and its update handler, so a quick shape cannot be added with one and
// without the other. The id also has to be known to IsQuickShapeCommand, or OnQuickShapeCommand
// rejects it.
#define MIVORA_QUICK_SHAPE(id) \
    ON_COMMAND_EX(id, &CToolCt::OnQuickShapeCommand) ON_UPDATE_COMMAND_UI(id, &CToolCt::OnUpdateQuickShapeCommand)
// The same pairing for the scissor shapes. The ids 2639 to 2669 are bound by range entries in the
// map instead.
#define MIVORA_KNIFE_SHAPE(id) \
    ON_COMMAND_EX(id, &CToolCt::OnScissorCommand) ON_UPDATE_COMMAND_UI(id, &CToolCt::OnUpdateScissorCommand)
// Binds only the plain check-mark rule. Commands with their own conditions, such as 1082 or 1866,
// have an update entry of their own in the map.
#define MIVORA_TOOL_CHECK(id) ON_UPDATE_COMMAND_UI(id, &CToolCt::OnUpdateToolCommand)

// The EX entries take handlers that return BOOL: TRUE ends the routing, FALSE would pass the
// command on to other targets. The handlers bound that way here return TRUE on all their paths,
// also when they do nothing.
BEGIN_MESSAGE_MAP(CToolCt, CBaseCt)
    // Tools of the common pattern
    MIVORA_TOOL_COMMAND(32786) MIVORA_TOOL_COMMAND(33405) MIVORA_TOOL_COMMAND(32799) MIVORA_TOOL_COMMAND(32787)
    MIVORA_TOOL_COMMAND(2360) MIVORA_TOOL_COMMAND(1313) MIVORA_TOOL_COMMAND(32888) MIVORA_TOOL_COMMAND(32801)
    MIVORA_TOOL_COMMAND(1362) MIVORA_TOOL_COMMAND(1749) MIVORA_TOOL_COMMAND(1364) MIVORA_TOOL_COMMAND(1363)
    MIVORA_TOOL_COMMAND(1856) MIVORA_TOOL_COMMAND(1315) MIVORA_TOOL_COMMAND(1372) MIVORA_TOOL_COMMAND(2402)
    MIVORA_TOOL_COMMAND(2403) MIVORA_TOOL_COMMAND(2829) MIVORA_TOOL_COMMAND(2364) MIVORA_TOOL_COMMAND(1082)
    MIVORA_TOOL_COMMAND(2058) MIVORA_TOOL_COMMAND(1548) MIVORA_TOOL_COMMAND(1867) MIVORA_TOOL_COMMAND(1866)
    MIVORA_TOOL_COMMAND(33148) MIVORA_TOOL_COMMAND(1080) MIVORA_TOOL_COMMAND(33441) MIVORA_TOOL_COMMAND(2621)
    MIVORA_TOOL_COMMAND(1081) MIVORA_TOOL_COMMAND(33464) MIVORA_TOOL_COMMAND(1318) MIVORA_TOOL_COMMAND(1860)
    MIVORA_TOOL_COMMAND(1862) MIVORA_TOOL_COMMAND(1864) MIVORA_TOOL_COMMAND(1485) MIVORA_TOOL_COMMAND(1557)
    MIVORA_TOOL_COMMAND(2243) MIVORA_TOOL_COMMAND(33535) MIVORA_TOOL_COMMAND(1084) MIVORA_TOOL_COMMAND(1090)
    MIVORA_TOOL_COMMAND(1092) MIVORA_TOOL_COMMAND(32792) MIVORA_TOOL_COMMAND(32405) MIVORA_TOOL_COMMAND(2802)
    MIVORA_TOOL_COMMAND(2799) MIVORA_TOOL_COMMAND(1735) MIVORA_TOOL_COMMAND(3035) MIVORA_TOOL_COMMAND(3037)
    MIVORA_TOOL_COMMAND(CCloneToolMt::kCloneToolCommand)
    // Next, Revert, Toggle, text and node tools
    ON_COMMAND(CToolCt::kNext, &CToolCt::OnNext)
    ON_COMMAND(CToolCt::kRevert, &CToolCt::OnRevert)
    ON_COMMAND(CToolCt::kToggleTool, &CToolCt::OnToggleTool)
    ON_COMMAND(2537, &CToolCt::OnTextTool)
    ON_COMMAND(2538, &CToolCt::OnFrameTextTool)
    ON_COMMAND(CToolCt::kNodeEdit, &CToolCt::OnNodeEdit)
    ON_COMMAND(2804, &CToolCt::OnNodeEdit)
    // Split buttons
    ON_COMMAND(33563, &CToolCt::OnPenFlyout)
    ON_COMMAND(32977, &CToolCt::OnConnectorFlyout)
    ON_COMMAND(33518, &CToolCt::OnVectorFlyout)
    ON_COMMAND(33571, &CToolCt::OnEnvelopeFlyout)
    ON_UPDATE_COMMAND_UI(33571, &CToolCt::OnUpdateEnvelopeFlyout)
    ON_UPDATE_COMMAND_UI(1548, &CToolCt::OnUpdateRoughenTool)
    ON_UPDATE_COMMAND_UI(1485, &CToolCt::OnUpdateShadowTool)
    ON_UPDATE_COMMAND_UI(33148, &CToolCt::OnUpdateFormatPainter)
    ON_COMMAND(33699, &CToolCt::OnFormatPainterStay)
    ON_UPDATE_COMMAND_UI(1082, &CToolCt::OnUpdateBlendTool)
    ON_COMMAND(CToolCt::kFitBlendToCurve, &CToolCt::OnFitBlendToCurve)
    ON_UPDATE_COMMAND_UI(CToolCt::kFitBlendToCurve, &CToolCt::OnUpdateFitBlendToCurve)
    ON_COMMAND(CToolCt::kConvertBlendToGroup, &CToolCt::OnConvertBlendToGroup)
    ON_UPDATE_COMMAND_UI(CToolCt::kConvertBlendToGroup, &CToolCt::OnUpdateConvertBlendToGroup)
    ON_UPDATE_COMMAND_UI(1866, &CToolCt::OnUpdatePerspectiveTool)
    ON_UPDATE_COMMAND_UI(CInstant3dMt::kCommand, &CToolCt::OnUpdateInstant3dTool)
    ON_COMMAND(CPressureStudioDlg::kCommand, &CToolCt::OnPressureStudio)
    ON_UPDATE_COMMAND_UI(CPressureStudioDlg::kCommand, &CToolCt::OnUpdatePressureStudio)
    ON_COMMAND(32875, &CToolCt::OnTextFlyout)
    ON_COMMAND(CToolCt::kScissorSplitButton, &CToolCt::OnScissorFlyout)
    // Connector kinds, dimension types and stamp mode
    ON_COMMAND_RANGE(1369, 1371, &CToolCt::OnConnectorKind)
    ON_COMMAND_RANGE(1365, 1368, &CToolCt::OnDimensionType)
    ON_COMMAND_RANGE(1409, 1409, &CToolCt::OnDimensionType)
    ON_COMMAND(2226, &CToolCt::OnStampMode)
    ON_COMMAND(40052, &CToolCt::OnStampMode)
    // QuickShape and scissor-shape flyouts
    MIVORA_QUICK_SHAPE(1415) MIVORA_QUICK_SHAPE(1377) MIVORA_QUICK_SHAPE(1378) MIVORA_QUICK_SHAPE(1379)
    MIVORA_QUICK_SHAPE(1380) MIVORA_QUICK_SHAPE(1382) MIVORA_QUICK_SHAPE(1388) MIVORA_QUICK_SHAPE(1390)
    MIVORA_QUICK_SHAPE(1391) MIVORA_QUICK_SHAPE(1393) MIVORA_QUICK_SHAPE(1383) MIVORA_QUICK_SHAPE(1394)
    MIVORA_QUICK_SHAPE(1395) MIVORA_QUICK_SHAPE(1386) MIVORA_QUICK_SHAPE(1392) MIVORA_QUICK_SHAPE(1399)
    MIVORA_QUICK_SHAPE(1398) MIVORA_QUICK_SHAPE(1403) MIVORA_QUICK_SHAPE(1404) MIVORA_QUICK_SHAPE(1405)
    MIVORA_QUICK_SHAPE(1400) MIVORA_QUICK_SHAPE(1401) MIVORA_QUICK_SHAPE(1397) MIVORA_QUICK_SHAPE(1406)
    MIVORA_QUICK_SHAPE(1396) MIVORA_QUICK_SHAPE(2813) MIVORA_QUICK_SHAPE(1408) MIVORA_QUICK_SHAPE(1407)
    MIVORA_QUICK_SHAPE(2064) MIVORA_QUICK_SHAPE(1384) MIVORA_QUICK_SHAPE(1385) MIVORA_QUICK_SHAPE(1389)
    MIVORA_QUICK_SHAPE(2811) MIVORA_QUICK_SHAPE(40042)
    MIVORA_KNIFE_SHAPE(2636) MIVORA_KNIFE_SHAPE(2637) MIVORA_KNIFE_SHAPE(2812) MIVORA_KNIFE_SHAPE(2818)
    ON_COMMAND_EX_RANGE(2639, 2669, &CToolCt::OnScissorCommand)
    ON_UPDATE_COMMAND_UI_RANGE(2639, 2669, &CToolCt::OnUpdateScissorCommand)
    // Update rules
    ON_UPDATE_COMMAND_UI(CToolCt::kSelectTool, &CToolCt::OnUpdateSelectTool)
    ON_UPDATE_COMMAND_UI(33405, &CToolCt::OnUpdateSelectFlyout)
    ON_UPDATE_COMMAND_UI(32799, &CToolCt::OnUpdateToolCommand)
    MIVORA_TOOL_CHECK(32787) MIVORA_TOOL_CHECK(2360) MIVORA_TOOL_CHECK(1313) MIVORA_TOOL_CHECK(1362)
    MIVORA_TOOL_CHECK(1749) MIVORA_TOOL_CHECK(1364) MIVORA_TOOL_CHECK(1363) MIVORA_TOOL_CHECK(1315)
    MIVORA_TOOL_CHECK(2403) MIVORA_TOOL_CHECK(33535) MIVORA_TOOL_CHECK(1092) MIVORA_TOOL_CHECK(2364)
    MIVORA_TOOL_CHECK(2058) MIVORA_TOOL_CHECK(2402) MIVORA_TOOL_CHECK(33441)
    ON_UPDATE_COMMAND_UI(1080, &CToolCt::OnUpdateFillTool) ON_UPDATE_COMMAND_UI(2621, &CToolCt::OnUpdateFillTool)
    MIVORA_TOOL_CHECK(1081) MIVORA_TOOL_CHECK(2802)
    ON_UPDATE_COMMAND_UI(CMovieClipMt::kCommand, &CToolCt::OnUpdateMovieClip)
    MIVORA_TOOL_CHECK(CCloneToolMt::kCloneToolCommand)
    ON_UPDATE_COMMAND_UI(2537, &CToolCt::OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI(2538, &CToolCt::OnUpdateToolCommand)
    ON_UPDATE_COMMAND_UI(CToolCt::kQuickShapes, &CToolCt::OnUpdateQuickShapes)
    ON_UPDATE_COMMAND_UI(33563, &CToolCt::OnUpdatePenFlyout)
    ON_UPDATE_COMMAND_UI(32977, &CToolCt::OnUpdateConnectorFlyout)
    ON_UPDATE_COMMAND_UI(1856, &CToolCt::OnUpdateConnectorTool)
    ON_UPDATE_COMMAND_UI_RANGE(1369, 1371, &CToolCt::OnUpdateConnectorKind)
    ON_UPDATE_COMMAND_UI_RANGE(1365, 1368, &CToolCt::OnUpdateDimensionType)
    ON_UPDATE_COMMAND_UI_RANGE(1409, 1409, &CToolCt::OnUpdateDimensionType)
    ON_UPDATE_COMMAND_UI(1372, &CToolCt::OnUpdateConnectionPointTool)
    ON_UPDATE_COMMAND_UI(CToolCt::kNodeEdit, &CToolCt::OnUpdateNodeEdit)
    ON_UPDATE_COMMAND_UI(32875, &CToolCt::OnUpdateTextFlyout)
    ON_UPDATE_COMMAND_UI(33518, &CToolCt::OnUpdateVectorFlyout)
    ON_UPDATE_COMMAND_UI(2829, &CToolCt::OnUpdateScissorCommand)
    ON_UPDATE_COMMAND_UI(CToolCt::kScissorSplitButton, &CToolCt::OnUpdateScissorFlyout)
    ON_UPDATE_COMMAND_UI(CPlaceMt::kCommand, &CToolCt::OnUpdatePlaceTool)
    ON_UPDATE_COMMAND_UI_RANGE(33018, 33020, &CToolCt::OnUpdatePlaceTool)
    ON_UPDATE_COMMAND_UI(1318, &CToolCt::OnUpdateWebTool)
    ON_UPDATE_COMMAND_UI(1860, &CToolCt::OnUpdateWebTool)
    ON_UPDATE_COMMAND_UI(1862, &CToolCt::OnUpdateWebTool)
    ON_UPDATE_COMMAND_UI(1864, &CToolCt::OnUpdateWebTool)
    ON_UPDATE_COMMAND_UI(2226, &CToolCt::OnUpdateStampMode)
    ON_UPDATE_COMMAND_UI(40052, &CToolCt::OnUpdateStampMode)
    ON_UPDATE_COMMAND_UI(1735, &CToolCt::OnUpdateKindTool)
    ON_UPDATE_COMMAND_UI(3035, &CToolCt::OnUpdateKindTool)
    ON_UPDATE_COMMAND_UI(3037, &CToolCt::OnUpdateKindTool)
    ON_UPDATE_COMMAND_UI(2799, &CToolCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(CToolCt::kPackManager, &CToolCt::OnPackManager)
    ON_UPDATE_COMMAND_UI(CToolCt::kPackManager, &CToolCt::OnUpdatePackManager)
    ON_COMMAND(CToolCt::kPackCreator, &CToolCt::OnPackCreator)
    ON_UPDATE_COMMAND_UI(CToolCt::kPackCreator, &CToolCt::OnUpdatePackCreator)
    ON_COMMAND(CToolCt::kAddSentiment, &CToolCt::OnAddSentiment)
    ON_UPDATE_COMMAND_UI(CToolCt::kAddSentiment, &CToolCt::OnUpdateAddSentiment)
    ON_COMMAND(CToolCt::kInsertSentiment, &CToolCt::OnInsertSentiment)
    ON_UPDATE_COMMAND_UI(CToolCt::kInsertSentiment, &CToolCt::OnUpdateInsertSentiment)
END_MESSAGE_MAP()

#undef MIVORA_TOOL_COMMAND
#undef MIVORA_QUICK_SHAPE
#undef MIVORA_KNIFE_SHAPE
#undef MIVORA_TOOL_CHECK

CToolCt::CToolCt() = default;

CToolCt::~CToolCt()
{
    // The node tools go first, then the tools, each set from its first to its last.
    m_nodeTools.DeleteAll();
    // The explicit calls fix the order, which would otherwise follow from the order in which the
    // members are declared in the class.
    m_tools.DeleteAll();
}

// Replaces the keyboard query for all targets at once; an empty function restores it, because
// IsShiftHeld tests for one.
void CToolCt::SetShiftSource(std::function<bool()> source)
{
    ShiftSource() = std::move(source);
}

void CToolCt::SetPackManagerRunner(std::function<void(CVantilDoc&, int)> runner)
{
    PackManagerRunner() = std::move(runner);
}

void CToolCt::OnPackManager()
{
    CVantilDoc* document = GetDocument();
    if (document && PackManagerRunner())
        PackManagerRunner()(*document, 0);
}

void CToolCt::OnUpdatePackManager(CCmdUI* ui)
{
    // The same two conditions as in OnPackManager, so the button is enabled exactly when the
    // command would act.
    ui->Enable(GetDocument() && PackManagerRunner());
}

// The pack manager in Creator mode, on the project's own pack.
void CToolCt::OnPackCreator()
{
    CVantilDoc* document = GetDocument();
    if (document && PackManagerRunner())
        PackManagerRunner()(*document, kPackCreatorMode);
}

void CToolCt::OnUpdatePackCreator(CCmdUI* ui)
{
    ui->Enable(GetDocument() && PackManagerRunner());
}

// Asks the installed source first. Otherwise queryKeyboardModifiers reads the state of the keys at
// this moment, whereas keyboardModifiers would give the state as of the last event Qt delivered.
bool CToolCt::IsShiftHeld()
{
    if (const std::function<bool()>& source = ShiftSource())
        return source();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

// Runs once, from InitTarget. Both sets have to be filled before any pointer into them is looked
// up.
void CToolCt::makeTools()
{
    for (const ToolSetRow& row : kToolSetRows)
        m_tools.Add(MakeToolOfClass(row));
    for (const char* name : kNodeToolClasses)
        m_nodeTools.Add(MakeNodeTool(name));
}

// Creates the tools, gives them the view and sets the starting state: the select tool is current
// and is both the revert and the next tool. The flyout members get the tools their buttons run
// before the user has chosen one, for example CPenMt for the pen button.
void CToolCt::InitTarget()
{
    if (m_initialised)
        return;
    // Set before the work begins, so a call that comes back here while the tools are being made
    // returns at once and does not build a second set.
    m_initialised = true;
    CVantilView* view = GetView();
    makeTools();
    for (int i = 0; i < m_tools.GetSize(); ++i)
        m_tools.GetAt(i)->SetView(view);
    for (int i = 0; i < m_nodeTools.GetSize(); ++i)
        m_nodeTools.GetAt(i)->SetView(view);
    m_rulerTool = m_tools.FindByClass(ClassName("CRulerMt"));
    m_pencilTool = m_tools.FindByClass(ClassName("CPencilMt"));
    CBaseMt* select = GetSelectTool();
    m_nextTool = m_revertTool = select;
    if (view)
        view->SetMouseTool(select, true);
    m_connectorFlyoutTool = m_tools.FindByClass(ClassName("CConnectorMt"));
    m_penFlyoutTool = m_tools.FindByClass(ClassName("CPenMt"));
    m_envelopeFlyoutTool = m_nodeTools.FindByClass(ClassName("CEnvelopeMt"));
    m_knifeFlyoutTool = m_tools.FindByClass(ClassName("CKnifeShapeToolMt"));
    m_vectorFlyoutTool = m_tools.FindByClass(ClassName("CAugmentToolMt"));
    m_textFlyoutTool = m_tools.FindByClass(ClassName("CArtTextMt"));
    // Kept as CQShapeMt because OnQuickShapeCommand has to set its shape type. It becomes null if
    // the class is not found or is not that type, and the quick shape commands then do nothing.
    m_quickShapeTool = dynamic_cast<CQShapeMt*>(m_tools.FindByClass(ClassName("CQShapeMt")));
    // 8 is the automatic dimension, the value OnDimensionType uses for command 1409.
    if (auto* dimension = dynamic_cast<CDistanceDimensionLineMt*>(m_tools.FindByClass(ClassName("CDistanceDimensionLineMt"))))
        dimension->SetKind(8);
}

BOOL CToolCt::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // A command whose tool is still a stand-in is disabled and does nothing, from the toolbar, a menu or a key:
    // the stand-in would only act as the select tool under another tool's button.
    if (!handlerInfo && awaitsItsTool(id)) {
        // For an update the extra pointer is the CCmdUI. It is disabled and unchecked here, and
        // TRUE keeps the ordinary update handlers from enabling it again.
        if (code == CN_UPDATE_COMMAND_UI && extra) {
            auto* ui = static_cast<CCmdUI*>(extra);
            ui->Enable(FALSE);
            ui->SetCheck(0);
            return TRUE;
        }
        // TRUE marks the command as handled, so neither this target's map nor a later one acts on
        // it.
        if (code == CN_COMMAND)
            return TRUE;
    }
    // The pencil and ruler tools are offered the message even while another tool is in use, and
    // ahead of this target's own map. The one that is the view's tool is skipped here, and so is a
    // missing one.
    const CBaseMt* current = currentTool();
    for (CBaseMt* tool : {m_pencilTool, m_rulerTool}) {
        if (tool && tool != current && tool->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    return CBaseCt::OnCmdMsg(id, code, extra, handlerInfo);
}

// Searches the ordinary tools first, then the node tools, so a class present in both sets would be
// found in the ordinary one.
CBaseMt* CToolCt::FindTool(const QString& className) const
{
    if (CBaseMt* tool = m_tools.FindByClass(className))
        return tool;
    return m_nodeTools.FindByClass(className);
}

// Looks among the ordinary tools only; node tools are not searched by kind.
CBaseMt* CToolCt::FindToolOfKind(const QString& className) const
{
    return m_tools.FindByKind(className);
}

CBaseMt* CToolCt::GetSelectTool() const
{
    return m_tools.FindByClass(ClassName("CSelectMt"));
}

// Null when the view has no tool target or one of another class.
CToolCt* CToolCt::FromView(const CVantilView& view)
{
    return dynamic_cast<CToolCt*>(view.GetToolTarget());
}

IViewMouseTool* CToolCt::FindViewTool(const QString& className) const
{
    return FindTool(className);
}

IViewMouseTool* CToolCt::GetViewSelectTool() const
{
    return GetSelectTool();
}

// Takes a tool out of whichever set has it and gives it to the caller. The remembered pointers are
// redirected first, while the tool they point at is still in its set and can be asked for its
// class name.
std::unique_ptr<CBaseMt> CToolCt::RemoveTool(const QString& className)
{
    for (CBaseMt** member : {&m_revertTool, &m_nextTool, &m_connectorFlyoutTool, &m_penFlyoutTool,
                             &m_vectorFlyoutTool, &m_knifeFlyoutTool, &m_textFlyoutTool, &m_envelopeFlyoutTool}) {
        // A remembered tool of this class falls back to the select tool. If the select tool itself
        // is being removed, or there is none, the member becomes null, which the code that uses
        // these members tests for.
        if (*member && (*member)->GetToolClassName() == className)
            *member = GetSelectTool() && GetSelectTool()->GetToolClassName() != className ? GetSelectTool() : nullptr;
    }
    std::unique_ptr<CBaseMt> tool = m_tools.RemoveByClass(className);
    if (!tool)
        tool = m_nodeTools.RemoveByClass(className);
    if (tool.get() == m_rulerTool)
        m_rulerTool = nullptr;
    if (tool.get() == m_pencilTool)
        m_pencilTool = nullptr;
    return tool;
}

// Puts a new tool in place of the one of the same class and returns the old one. Null means
// nothing was replaced: no tool was given, the old one is in use, or the class is in neither set.
// In these cases the tool passed in is destroyed.
std::unique_ptr<CBaseMt> CToolCt::ReplaceTool(std::unique_ptr<CBaseMt> tool)
{
    CBaseMt* added = tool.get();
    // The view holds a pointer to its current tool, and this method does not update it, so a tool
    // in use is refused.
    if (!added || !OC_VERIFY(!isCurrent(FindTool(added->GetToolClassName()))))
        return nullptr;
    // A class in neither set ends up with the node tools, where Replace finds no match and returns
    // null.
    CToolManager& set = m_tools.FindByClass(added->GetToolClassName()) ? m_tools : m_nodeTools;
    std::unique_ptr<CBaseMt> old = set.Replace(std::move(tool));
    if (!old)
        return nullptr;
    if (GetView())
        added->SetView(GetView());
    // Compares addresses and not class names, so only members that really pointed at the old tool
    // move to the new one. A null member never matches, because old is not null at this point.
    for (CBaseMt** member : {&m_revertTool, &m_nextTool, &m_connectorFlyoutTool, &m_penFlyoutTool,
                             &m_vectorFlyoutTool, &m_knifeFlyoutTool, &m_textFlyoutTool, &m_envelopeFlyoutTool,
                             &m_rulerTool, &m_pencilTool}) {
        if (*member == old.get())
            *member = added;
    }
    if (m_quickShapeTool == old.get())
        m_quickShapeTool = dynamic_cast<CQShapeMt*>(added);
    return old;
}

// Appends to the ordinary tools, so a tool whose class is already there is hidden from FindByClass
// by the earlier one; ReplaceTool is the way to exchange it.
CBaseMt* CToolCt::AddTool(std::unique_ptr<CBaseMt> tool)
{
    CBaseMt* added = m_tools.Add(std::move(tool));
    if (added && GetView())
        added->SetView(GetView());
    // A ruler or pencil tool taken in where the set had none answers through this target as well.
    if (added && !m_rulerTool && added->GetToolClassName() == QLatin1String("CRulerMt"))
        m_rulerTool = added;
    if (added && !m_pencilTool && added->GetToolClassName() == QLatin1String("CPencilMt"))
        m_pencilTool = added;
    return added;
}

// Asks the node tools in creation order and returns the first that accepts the selection, which
// may be null when there is no document. If none accepts, the condition is reported and the
// default node tool is returned, so the caller still gets a tool as long as that one is in the
// set.
CBaseMt* CToolCt::GetNodeToolForSelection() const
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    for (int i = 0; i < m_nodeTools.GetSize(); ++i) {
        CBaseMt* tool = m_nodeTools.GetAt(i);
        if (tool->AcceptsSelection(selection))
            return tool;
    }
    OC_VERIFY(!"no node tool takes the selection");
    return m_nodeTools.FindByClass(ClassName(kDefaultNodeTool));
}

// The view is the one place that knows the tool in use; this target keeps no copy that could go
// stale. Null without a view or when the view has no tool.
CBaseMt* CToolCt::currentTool() const
{
    return GetView() ? AsBaseMt(GetView()->GetMouseTool()) : nullptr;
}

// A null tool is never current, even while the view has no tool either.
bool CToolCt::isCurrent(const CBaseMt* tool) const
{
    return tool && currentTool() == tool;
}

bool CToolCt::isCurrentClass(const char* className) const
{
    const CBaseMt* tool = currentTool();
    return tool && tool->GetToolClassName() == QLatin1String(className);
}

// Does nothing for a null tool or without a view, so callers can pass a remembered member or the
// result of a search directly.
void CToolCt::makeCurrent(CBaseMt* tool)
{
    if (GetView() && tool)
        GetView()->SetMouseTool(tool, true);
}

// With Shift held the tool in use becomes its own successor, so it stays active after Next. It has
// to run after the switch, because it reads the current tool. Example: 1362 sets next to
// CDefNodeMt; with Shift held next becomes the pencil, and OnNext keeps it.
void CToolCt::applyShift()
{
    if (IsShiftHeld() && currentTool())
        m_nextTool = currentTool();
}

void CToolCt::runCommand(UINT id)
{
    OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

// Finds the tool a command would use, without switching to it. It has to agree with the handlers:
// if a handler is changed to pick another tool, this must follow, or OnCmdMsg disables the wrong
// commands. For a split button the answer is its remembered tool and so changes over time. Null
// means that the command picks no tool known here.
const CBaseMt* CToolCt::toolPickedBy(UINT id) const
{
    const auto named = [this](const char* name) -> const CBaseMt* { return m_tools.FindByClass(ClassName(name)); };
    switch (id) {
    case 2537:
        return named("CArtTextMt");
    case 2538:
        return named("CFrameTextMt");
    case 32875:
        return m_textFlyoutTool;
    case 33563:
        return m_penFlyoutTool;
    case 32977:
        return m_connectorFlyoutTool;
    case 33518:
        return m_vectorFlyoutTool;
    case 33571:
        return m_envelopeFlyoutTool;
    case kScissorSplitButton:
        return m_knifeFlyoutTool;
    case 2226:
    case 40052:
        return FindToolOfKind(QStringLiteral("StampMouseTool"));
    case 2636:
        return named("CFreehandKnifeToolMt");
    case 2637:
        return named("CStraightLineKnifeToolMt");
    default:
        break;
    }
    // The connector kinds all use one tool and differ only in the value set on it; the same holds
    // for the dimension types below.
    if (id >= 1369 && id <= 1371)
        return named("CConnectorMt");
    if ((id >= 1365 && id <= 1368) || id == 1409)
        return named("CDistanceDimensionLineMt");
    // The scissor ids 2636 and 2637 have been answered by the switch, so what gets here uses the
    // shape-cutting tool.
    if (IsKnifeShapeCommand(id) || (id >= 2639 && id <= 2669))
        return named("CKnifeShapeToolMt");
    if (IsQuickShapeCommand(id))
        return m_quickShapeTool;
    const ToolCommandRow* row = FindToolCommandRow(id);
    if (!row)
        return nullptr;
    if (row->set == ToolSetOf::Kind)
        return FindToolOfKind(ClassName(row->tool));
    return (row->set == ToolSetOf::NodeTools ? m_nodeTools : m_tools).FindByClass(ClassName(row->tool));
}

// False when the command picks no tool, so it goes through the normal routing.
bool CToolCt::awaitsItsTool(UINT id) const
{
    const CBaseMt* tool = toolPickedBy(id);
    return tool && tool->IsStandIn();
}

// The shared path of the table commands. The steps are ordered: find the tool, remember it for its
// flyout, set revert and next, prepare the selection, make the tool current, then do what needs it
// to be current. The early returns before the flyout step leave all remembered tools unchanged.
BOOL CToolCt::OnToolCommand(UINT id)
{
    const ToolCommandRow* row = FindToolCommandRow(id);
    CVantilView* view = GetView();
    if (!row || !OC_VERIFY(view))
        return TRUE;
    // A key or a script reaches the command while its button is greyed: nothing to blend, nothing happens.
    if (id == 1082 && !CanUseBlendTool())
        return TRUE;
    if (id == 1485 && !CanUseShadowTool())
        return TRUE;
    if (id == 33148 && (!GetSelection() || GetSelection()->IsEmpty()))
        return TRUE;
    CBaseMt* tool = nullptr;
    // Uses the same object that OnQuickShapeCommand has just given its shape type.
    if (id == kQuickShapes)
        tool = m_quickShapeTool;
    else if (row->set == ToolSetOf::Kind)
        tool = FindToolOfKind(ClassName(row->tool));
    else
        tool = (row->set == ToolSetOf::NodeTools ? m_nodeTools : m_tools).FindByClass(ClassName(row->tool));
    if (!tool)
        return TRUE;

    switch (row->flyout) {
    case FlyoutOf::Pen:
        m_penFlyoutTool = tool;
        break;
    case FlyoutOf::Connector:
        m_connectorFlyoutTool = tool;
        break;
    case FlyoutOf::Vector:
        m_vectorFlyoutTool = tool;
        break;
    case FlyoutOf::Envelope:
        m_envelopeFlyoutTool = tool;
        break;
    case FlyoutOf::None:
        break;
    }
    // Read before the switch, because RememberAs::Before means the tool that is about to be left.
    // Example: with the pen in use, 32787 makes CZoomMt current and sets revert and next to the
    // pen.
    CBaseMt* before = currentTool();
    // Turns a row's choice into a tool. The second argument is the member's present value,
    // returned for Unchanged, so row 2799 leaves both members as they were.
    const auto remembered = [&](RememberAs as, CBaseMt* keep) -> CBaseMt* {
        switch (as) {
        case RememberAs::Select:
            return GetSelectTool();
        case RememberAs::Before:
            return before ? before : GetSelectTool();
        case RememberAs::DefaultNode:
            return m_nodeTools.FindByClass(ClassName(kDefaultNodeTool));
        case RememberAs::Unchanged:
            break;
        }
        return keep;
    };
    m_revertTool = remembered(row->revert, m_revertTool);
    m_nextTool = remembered(row->next, m_nextTool);

    // Set on each choice of the blend tool, so a mode left from an earlier choice with Shift held
    // does not carry over.
    if (auto* blend = dynamic_cast<CBlendMt*>(tool))
        blend->SetShiftMode(IsShiftHeld());
    if (id == DecoupageMouseTool::kToolCommand)
        convertForDecoupage();
    if (id == kEnvelopeToolCommand)
        prepareEnvelope();
    if (id == kPerspectiveToolCommand)
        preparePerspective();
    // A false result ends the command with the tool in use unchanged; the movie clip command below
    // works the same way.
    if (id == CInstant3dMt::kCommand && !prepareInstant3d())
        return TRUE;
    if (id == CMovieClipMt::kCommand && !prepareMovieClip(tool))
        return TRUE;
    makeCurrent(tool);
    // Comes after the switch because prepareMeshFill works on the view's current tool and expects
    // it to be the fill tool.
    if (id == kMeshFillToolCommand)
        prepareMeshFill();
    if (row->shift)
        applyShift();
    // Commands 2802 and 2537 both lead to CArtTextMt, but only 2802 comes through here and shows
    // the back button; 2537 goes to SelectTextTool.
    if (id == 2802) {
        if (auto* text = dynamic_cast<CArtTextMt*>(tool))
            text->ShowBackButton(true);
    }
    return TRUE;
}

// Gives the envelope tool something to edit: unless the selection already is a single envelope, an
// envelope is applied with preset 0 as one undo step. An existing envelope is left alone so that
// choosing the tool again does not wrap it in another. With nothing selected the tool is simply
// made current.
void CToolCt::prepareEnvelope()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty() || CCmdEnvelope::GetSingleEnvelope(selection))
        return;
    CCmdGroupScope group(document, LoadResString(kEnvelopeToolStepText));
    group.DoCommand(MakePtr<CCmdEnvelope>(document, CCmdEnvelope::Apply, 0));
}

// The same preparation for the perspective tool, with GetSingleRotate3d as the test for an object
// that already has a perspective.
void CToolCt::preparePerspective()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || selection->IsEmpty() || CCmdPerspective::GetSingleRotate3d(selection))
        return;
    CCmdGroupScope group(document, LoadResString(kPerspectiveToolStepText));
    group.DoCommand(MakePtr<CCmdPerspective>(document, CCmdEnvelope::Apply, kFirstPerspectivePreset));
}

// Applies a default mesh fill only to a single selected object that is not a web object. In other
// cases the fill tool stays current and the fills stay as they are.
void CToolCt::prepareMeshFill()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1 || selection->HasWebObject(true, true))
        return;
    if (auto* fill = dynamic_cast<CFillMt*>(currentTool()))
        fill->ApplyDefaultMeshFill();
}

void CToolCt::convertForDecoupage()
{
    // The toast appears only if the conversion reports that it changed something.
    if (!DecoupageCommandTarget::ConvertSelectionToDecoupage(GetDocument()))
        return;
    if (CVantilView* view = GetView())
        view->ShowToast(kDecoupageToastText, kDecoupageToastTitle, QStringLiteral("Toasts/Information.png"));
}

// Moves on to the next tool and lets the select tool follow it. Example: after the pencil, the
// first Next goes to CDefNodeMt and the second to the select tool.
void CToolCt::OnNext()
{
    CBaseMt* next = m_nextTool;
    if (!next)
        return;
    // If the next tool is already in use, as after a choice with Shift held, the member is kept,
    // so further calls stay on that tool.
    if (!isCurrent(next))
        m_nextTool = GetSelectTool();
    makeCurrent(next);
}

void CToolCt::OnRevert()
{
    makeCurrent(m_revertTool);
}

// Acts only while the format painter is the tool in use; otherwise there is no painter to keep
// active.
void CToolCt::OnFormatPainterStay()
{
    if (auto* painter = dynamic_cast<CFormatMt*>(currentTool()))
        painter->SetStayActive(true);
}

void CToolCt::OnToggleTool()
{
    CVantilView* view = GetView();
    // Nothing is switched in the middle of a drag, which would take the tool away from an
    // unfinished action.
    if (!view || (currentTool() && currentTool()->IsDragging()))
        return;
    view->ReturnToPreviousTool();
}

// Switches to a text tool, with one substitution: if the single selected object is a CCurveTextDo,
// CCurvedTextMt is used. The flyout still remembers the tool that was asked for, so its button
// runs that one next time.
void CToolCt::SelectTextTool(const QString& textToolClass)
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view && !textToolClass.isEmpty()))
        return;
    QString use = textToolClass;
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (selection && selection->GetCount() == 1) {
        const CPtr<CBaseDo>& only = selection->GetObjects().front();
        if (only && only->GetRuntimeClassName() == QLatin1String("CCurveTextDo"))
            use = QStringLiteral("CCurvedTextMt");
    }
    // A click beside the path goes back to the tool chosen.
    if (auto* curved = dynamic_cast<CCurvedTextMt*>(m_tools.FindByClass(QStringLiteral("CCurvedTextMt"))))
        curved->SetHandBackTool(textToolClass);
    m_textFlyoutTool = m_tools.FindByClass(textToolClass);
    // Returns before the next and revert tools are set, so choosing the text tool already in use
    // does not disturb them. The hand-back tool and the flyout have been updated by then.
    if (currentTool() && currentTool()->GetToolClassName() == use)
        return;
    m_nextTool = m_nodeTools.FindByClass(ClassName(kDefaultNodeTool));
    m_revertTool = GetSelectTool();
    // When the switch is part of a double-click, the new tool is put into keep-caret mode. This
    // has to happen before it becomes current.
    if (currentTool() && currentTool()->IsInDoubleClickAction()) {
        if (auto* text = dynamic_cast<CTextMt*>(m_tools.FindByClass(use)))
            text->SetKeepCaretMode(true);
    }
    view->SetMouseToolByClass(use, true);
    applyShift();
}

void CToolCt::OnTextTool()
{
    SelectTextTool(QStringLiteral("CArtTextMt"));
}

void CToolCt::OnFrameTextTool()
{
    SelectTextTool(QStringLiteral("CFrameTextMt"));
}

void CToolCt::OnNodeEdit()
{
    // A crop the crop tool has set up but not made is made first, so that the node tool edits its result.
    if (auto* crop = dynamic_cast<CCropMt*>(currentTool()); crop && crop->GetPendingObject())
        crop->CropPendingObject();
    // Asked after the crop, because making the crop can change what is selected.
    CBaseMt* node = GetNodeToolForSelection();
    // After node editing both Next and Revert lead to the select tool, unless Shift is held, when
    // applyShift keeps the node tool as the next one.
    m_revertTool = m_nextTool = GetSelectTool();
    if (node && !isCurrent(node))
        makeCurrent(node);
    applyShift();
}

// Runs the command that belongs to the remembered tool instead of switching directly, so the
// revert tool, the next tool and Shift are handled as for a direct choice. The other flyout
// handlers built on runCommand work the same way; a new member of a flyout needs a branch here as
// well as its row.
void CToolCt::OnPenFlyout()
{
    if (!OC_VERIFY(GetView()) || !m_penFlyoutTool)
        return;
    const QString name = m_penFlyoutTool->GetToolClassName();
    if (name == QLatin1String("CPenMt"))
        runCommand(1364);
    else if (name == QLatin1String("CStraightLineMt"))
        runCommand(1363);
}

void CToolCt::OnConnectorFlyout()
{
    if (!OC_VERIFY(GetView()) || !m_connectorFlyoutTool)
        return;
    const QString name = m_connectorFlyoutTool->GetToolClassName();
    if (name == QLatin1String("CConnectorMt"))
        runCommand(1856);
    else if (name == QLatin1String("CDistanceDimensionLineMt"))
        runCommand(1315);
}

void CToolCt::OnVectorFlyout()
{
    if (!OC_VERIFY(GetView()) || !m_vectorFlyoutTool)
        return;
    const QString name = m_vectorFlyoutTool->GetToolClassName();
    if (name == QLatin1String("CAugmentToolMt"))
        runCommand(2403);
    else if (name == QLatin1String("CEraseToolMt"))
        runCommand(2402);
    else if (name == QLatin1String("CFreehandKnifeToolMt"))
        runCommand(2829);
    else if (name == QLatin1String("CCloneToolMt"))
        runCommand(CCloneToolMt::kCloneToolCommand);
}

// The remembered tool may come from either set: CEnvelopeMt and CPerspectiveMt are node tools,
// CRoughenMt is an ordinary one.
void CToolCt::OnEnvelopeFlyout()
{
    if (!OC_VERIFY(GetView() && m_envelopeFlyoutTool))
        return;
    const QString name = m_envelopeFlyoutTool->GetToolClassName();
    if (name == QLatin1String("CEnvelopeMt"))
        runCommand(1867);
    else if (name == QLatin1String("CPerspectiveMt"))
        runCommand(1866);
    else if (name == QLatin1String("CRoughenMt"))
        runCommand(1548);
}

void CToolCt::OnTextFlyout()
{
    if (!OC_VERIFY(GetView()) || !m_textFlyoutTool)
        return;
    // These two names are accepted because SelectTextTool handles them; with any other remembered
    // tool the click does nothing.
    const QString name = m_textFlyoutTool->GetToolClassName();
    if (name == QLatin1String("CArtTextMt") || name == QLatin1String("CFrameTextMt"))
        SelectTextTool(name);
}

// Makes the remembered tool current directly, with no table row involved. OnScissorCommand ends
// here after it has set that tool, so this is the one place where the scissor tools become
// current. Next and Revert both go to the select tool.
void CToolCt::OnScissorFlyout()
{
    if (!OC_VERIFY(GetView()) || !m_knifeFlyoutTool)
        return;
    m_revertTool = GetSelectTool();
    makeCurrent(m_knifeFlyoutTool);
    m_nextTool = GetSelectTool();
}

// Gives the shared quick shape tool its type and then runs the general quick shape command. The
// type is set first so that the tool already has the right shape when it becomes current.
BOOL CToolCt::OnQuickShapeCommand(UINT id)
{
    const std::optional<int> type = IsQuickShapeCommand(id) ? QuickShapeTypeFromCommand(id) : std::nullopt;
    if (!type || !m_quickShapeTool) {
        OC_VERIFY(!"An invalid command was found in the quick shape flyout!");
        return TRUE;
    }
    m_quickShapeTool->SetShapeType(*type);
    runCommand(kQuickShapes);
    return TRUE;
}

namespace {

// The freehand and straight scissors, which cut the current layer when nothing is selected.
bool cutsWithoutSelection(UINT id)
{
    return id == 2636 || id == 2637;
}

} // namespace

// Chooses the scissor member, then runs the split button's command, which makes it current. The
// cutter shapes share one CKnifeShapeToolMt and differ in the shape type set on it, while 2636 and
// 2637 each have a tool of their own.
BOOL CToolCt::OnScissorCommand(UINT id)
{
    // The cutter shapes are offered only with a selection (OnUpdateScissorCommand): one run while it is off does
    // nothing. The freehand and straight scissors cut the current layer without one.
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!cutsWithoutSelection(id) && (!selection || selection->IsEmpty()))
        return TRUE;
    if (id == 2636) {
        m_knifeFlyoutTool = m_tools.FindByClass(ClassName("CFreehandKnifeToolMt"));
    } else if (id == 2637) {
        m_knifeFlyoutTool = m_tools.FindByClass(ClassName("CStraightLineKnifeToolMt"));
    } else {
        auto* knife = dynamic_cast<CQShapeMt*>(m_tools.FindByClass(ClassName("CKnifeShapeToolMt")));
        m_knifeFlyoutTool = knife;
        const std::optional<int> type = IsKnifeShapeCommand(id) ? QuickShapeTypeFromCommand(id) : std::nullopt;
        if (knife && type)
            knife->SetShapeType(*type);
        else
            OC_VERIFY(!"An invalid command was found in the knife shape flyout!");
    }
    runCommand(kScissorSplitButton);
    return TRUE;
}

void CToolCt::OnConnectorKind(UINT id)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The tool is made current first: the kind chosen is the kind drawn, whichever tool was current before.
    view->SetMouseToolByClass(QStringLiteral("CConnectorMt"), true);
    // The kind is the distance from the first id: 1369 gives 0, 1370 gives 1 and 1371 gives 2.
    // OnUpdateConnectorKind uses the same subtraction, so the ids have to stay consecutive.
    if (auto* connector = dynamic_cast<CConnectorMt*>(currentTool()))
        connector->SetConnectorKind(int(id) - 1369);
    applyShift();
}

void CToolCt::OnDimensionType(UINT id)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    view->SetMouseToolByClass(QStringLiteral("CDistanceDimensionLineMt"), true);
    if (auto* dimension = dynamic_cast<CDistanceDimensionLineMt*>(currentTool())) {
        // 1365 vertical, 1366 horizontal, 1367 slanted, 1368 angular, 1409 automatic.
        const int type = id == 1365 ? 5 : id == 1366 ? 4 : id == 1367 ? 6 : id == 1368 ? 7 : 8;
        dimension->SetKind(type);
    }
}

// Works as a switch: if the stamp tool is in use, it goes back to the tool that was current when
// stamping began, otherwise it starts stamping. Starting needs a selection, ending does not.
void CToolCt::OnStampMode()
{
    CBaseMt* current = currentTool();
    if (ToolCtIsOfKind(current, QStringLiteral("StampMouseTool"))) {
        makeCurrent(m_revertTool);
        return;
    }
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    // Both members take the tool being left, so Next as well as Revert returns to it.
    m_revertTool = m_nextTool = current;
    makeCurrent(FindToolOfKind(QStringLiteral("StampMouseTool")));
}

// ---- Update rules

void CToolCt::OnUpdateToolCommand(CCmdUI* ui)
{
    const ToolCommandRow* row = FindToolCommandRow(ui->m_nID);
    QString tool = row ? ClassName(row->tool) : QString();
    // The two text commands have no table row, so their tool names are given here.
    if (ui->m_nID == 2537)
        tool = QStringLiteral("CArtTextMt");
    else if (ui->m_nID == 2538)
        tool = QStringLiteral("CFrameTextMt");
    if (ui->m_nID == 2402) {
        // Erasing in a keyframe animation would break a key camera or several key-framed objects.
        CVantilDoc* document = GetDocument();
        const CSelection* selection = document ? document->GetSelection() : nullptr;
        if (document && document->IsKeyframeAnimation() && selection && selection->HasKeyCamera()) {
            ui->Enable(FALSE);
            ui->SetCheck(0);
            return;
        }
    }
    // The rotate command's enabled state is left as it is; only its check mark is set.
    if (ui->m_nID != 32799)
        ui->Enable(TRUE);
    ui->SetCheck(isCurrentClass(tool.toLatin1().constData()) ? 1 : 0);
}

void CToolCt::OnUpdateSelectTool(CCmdUI* ui)
{
    // IsSelectTool asks the tool itself, so select variants that report true also light the
    // button.
    ui->SetCheck(currentTool() && currentTool()->IsSelectTool() ? 1 : 0);
}

void CToolCt::OnUpdateSelectFlyout(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(currentTool() && (currentTool()->IsSelectTool() || isCurrentClass("CRotateMt")) ? 1 : 0);
}

void CToolCt::OnUpdateQuickShapes(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(isCurrent(m_quickShapeTool) ? 1 : 0);
}

void CToolCt::OnUpdateQuickShapeCommand(CCmdUI* ui)
{
    if (!OC_VERIFY(GetView()))
        return;
    const auto* shapes = dynamic_cast<const CQShapeMt*>(currentTool());
    // Marks the entry whose shape type the tool in use has now. A current tool that is not a
    // CQShapeMt leaves all entries unmarked.
    ui->SetCheck(shapes && QuickShapeCommandFromType(shapes->GetShapeType()) == ui->m_nID ? 1 : 0);
}

void CToolCt::OnUpdatePenFlyout(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(isCurrentClass("CPenMt") || isCurrentClass("CStraightLineMt") ? 1 : 0);
}

void CToolCt::OnUpdateConnectorFlyout(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(isCurrentClass("CConnectorMt") || isCurrentClass("CDistanceDimensionLineMt") ? 1 : 0);
}

void CToolCt::OnUpdateConnectorTool(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(isCurrentClass("CConnectorMt") || isCurrentClass("CConnectorPointMt") ? 1 : 0);
}

void CToolCt::OnUpdateConnectorKind(CCmdUI* ui)
{
    // A kind whose router is not built yet cannot be chosen.
    ui->Enable(IsConnectorRouterKindBuilt(int(ui->m_nID) - 1369) ? TRUE : FALSE);
    const auto* connector = dynamic_cast<const CConnectorMt*>(currentTool());
    ui->SetCheck(connector && connector->GetConnectorKind() == int(ui->m_nID) - 1369 ? 1 : 0);
}

void CToolCt::OnUpdateDimensionType(CCmdUI* ui)
{
    ui->Enable(TRUE);
    const UINT id = ui->m_nID;
    // The same mapping as in OnDimensionType; the two have to be changed together, or the mark
    // shows another type than the one drawn.
    const int type = id == 1365 ? 5 : id == 1366 ? 4 : id == 1367 ? 6 : id == 1368 ? 7 : 8;
    const auto* dimension = dynamic_cast<const CDistanceDimensionLineMt*>(currentTool());
    ui->SetCheck(dimension && dimension->GetKind() == type ? 1 : 0);
}

void CToolCt::OnUpdateConnectionPointTool(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // Connection points belong to one object, so exactly one has to be selected, and it has to
    // have snap points. The count is tested before front is read, which keeps that call off an
    // empty list.
    const bool one = selection && selection->GetCount() == 1 && selection->GetObjects().front()
                     && selection->GetObjects().front()->HasSnapPoints();
    ui->Enable(one);
    ui->SetCheck(isCurrentClass("CConnectorPointMt") ? 1 : 0);
}

void CToolCt::OnUpdateNodeEdit(CCmdUI* ui)
{
    bool node = false;
    // Any node tool marks the button, so it is also lit while the envelope or perspective tool is
    // in use.
    for (int i = 0; i < m_nodeTools.GetSize(); ++i)
        node = node || isCurrent(m_nodeTools.GetAt(i));
    ui->SetCheck(node ? 1 : 0);
}

void CToolCt::OnUpdateTextFlyout(CCmdUI* ui)
{
    ui->Enable(TRUE);
    const CBaseMt* tool = currentTool();
    // The curved text tool came in place of the text tool that was chosen, so the remembered one
    // is judged instead and the button stays marked.
    if (ToolCtIsOfKind(tool, QStringLiteral("CCurvedTextMt")))
        tool = m_textFlyoutTool;
    const QString name = tool ? tool->GetToolClassName() : QString();
    ui->SetCheck(name == QLatin1String("CArtTextMt") || name == QLatin1String("CFrameTextMt") ? 1 : 0);
}

void CToolCt::OnUpdateVectorFlyout(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // Follows the rule for command 2402: with a key camera selected in a keyframe animation the
    // whole button is disabled.
    ui->Enable(!(document && document->IsKeyframeAnimation() && selection && selection->HasKeyCamera()));
    ui->SetCheck(isCurrentClass("CAugmentToolMt") || isCurrentClass("CEraseToolMt")
                         || isCurrentClass("CFreehandKnifeToolMt") || isCurrentClass("CCloneToolMt")
                     ? 1
                     : 0);
}

void CToolCt::OnUpdateScissorFlyout(CCmdUI* ui)
{
    if (!OC_VERIFY(GetView()))
        return;
    ui->Enable(TRUE);
    if (m_knifeFlyoutTool) {
        const QString name = m_knifeFlyoutTool->GetToolClassName();
        // Zero means that no entry was found, and the popup's command is then left as it is. A
        // cutter shape is turned back into its command through the shape type the tool holds.
        UINT entry = 0;
        if (name == QLatin1String("CStraightLineKnifeToolMt"))
            entry = 2637;
        else if (name == QLatin1String("CFreehandKnifeToolMt"))
            entry = 2636;
        else if (const auto* knife = dynamic_cast<const CQShapeMt*>(m_knifeFlyoutTool))
            entry = KnifeShapeCommandFromType(knife->GetShapeType());
        if (entry)
            XtpSplitButtons::SetPopupCommand(ui, int(entry));
    }
    ui->SetCheck(isCurrent(m_knifeFlyoutTool) ? 1 : 0);
}

void CToolCt::OnUpdateScissorCommand(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // This command belongs to the vector button and has a rule of its own: it can be used without
    // a selection but not with a key camera selected.
    if (ui->m_nID == 2829) {
        ui->Enable(!(selection && selection->HasKeyCamera()));
        ui->SetCheck(isCurrent(m_knifeFlyoutTool) || ToolCtIsOfKind(currentTool(), QStringLiteral("CFreehandKnifeToolMt")) ? 1 : 0);
        return;
    }
    if (!OC_VERIFY(GetView() && selection))
        return;
    ui->Enable(cutsWithoutSelection(ui->m_nID) || !selection->IsEmpty());
    // The scissor flyout marks its remembered member whatever tool is in use; a menu marks the tool in use, so
    // there the member is marked only while it is the view's tool.
    const bool menuItem = CMenu::ActionOf(ui) != nullptr;
    UINT member = 0;
    // Example: the remembered tool is the straight scissor while the pen is in use. In the flyout
    // 2637 is marked; in a menu the condition fails, member stays 0 and no entry is marked.
    if (m_knifeFlyoutTool && (!menuItem || isCurrent(m_knifeFlyoutTool))) {
        const QString name = m_knifeFlyoutTool->GetToolClassName();
        if (name == QLatin1String("CFreehandKnifeToolMt"))
            member = 2636;
        else if (name == QLatin1String("CStraightLineKnifeToolMt"))
            member = 2637;
        else if (const auto* knife = dynamic_cast<const CQShapeMt*>(m_knifeFlyoutTool))
            member = KnifeShapeCommandFromType(knife->GetShapeType());
    }
    ui->SetCheck(member == ui->m_nID ? 1 : 0);
}

void CToolCt::OnUpdateWebTool(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    // Slices and image maps are off in any animation, a wider test than IsKeyframeAnimation in the
    // erase rule.
    ui->Enable(!(document && document->IsAnimation()));
    const ToolCommandRow* row = FindToolCommandRow(ui->m_nID);
    ui->SetCheck(row && isCurrentClass(row->tool) ? 1 : 0);
}

void CToolCt::OnUpdatePlaceTool(CCmdUI* ui)
{
    // The place tool's own command stands for plain placement (value 0); the others for what they queued.
    const auto* place = dynamic_cast<const CPlaceMt*>(currentTool());
    // Example: 33019 is marked while the place tool's current item value is 33019, and the tool's
    // own command while the value is 0.
    const int value = ui->m_nID == CPlaceMt::kCommand ? 0 : static_cast<int>(ui->m_nID);
    ui->SetCheck(place && place->GetCurrentItemValue() == value ? 1 : 0);
}

void CToolCt::OnUpdateStampMode(CCmdUI* ui)
{
    const bool stamping = ToolCtIsOfKind(currentTool(), QStringLiteral("StampMouseTool"));
    ui->SetCheck(stamping ? 1 : 0);
    // With nothing selected there is nothing to stamp: the button would switch the mode on and off again at once.
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // While stamping the command stays enabled even if the selection has become empty, because it
    // is also the way to leave the mode.
    ui->Enable(stamping || (selection && !selection->IsEmpty()));
}

void CToolCt::OnUpdateKindTool(CCmdUI* ui)
{
    const ToolCommandRow* row = FindToolCommandRow(ui->m_nID);
    // Compares by kind, matching the way OnToolCommand finds these tools.
    ui->SetCheck(row && ToolCtIsOfKind(currentTool(), ClassName(row->tool)) ? 1 : 0);
}

void CToolCt::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CToolCt::OnUpdatePressureStudio(CCmdUI* ui) { ui->Enable(TRUE); }

void CToolCt::OnPressureStudio()
{
    // The main window may be missing; the dialog then opens without a parent.
    CWnd* main = AfxGetMainWnd();
    CPressureStudioDlg studio(main ? main->GetWidget() : nullptr);
    studio.DoModal();
}
