/*
 * Turns presses on a selection's handles into scale, rotate, shear and centre drags, and draws the
 * selection's frame, handles, labels and key-frame markers. HitTest records what lies under the
 * pointer in m_hitMode, m_dragKind, m_handleKind and m_hotKeyFrame; OnButtonDown and MakeDrag read
 * these, so a hit test has to come before a press. While a drag runs, other methods ask it through
 * runningDrag for live values, and the Finish methods hand its result on. Geometry passes through
 * three spaces: the selection's own frame, its spread and the tile; a live transform acts in the
 * frame.
 */
#include "tools/SelectMt.h"

#include "commands/CmdDuplicateSelection.h"
#include "commands/CmdRotate.h"
#include "commands/CmdScale.h"
#include "commands/CmdShear.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/GroupDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "units/Units.h"
#include "render/ObjectKinds.h"
#include "tools/CropMt.h"
#include "tools/HandleDrag.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"


#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using HandleGeometry::HandleList;

constexpr int kDefaultNodeSize = 8;
// Virtual keys a drag listens to.
constexpr UINT kSelectKeyShift = 0x10;
constexpr UINT kSelectKeyControl = 0x11;
constexpr UINT kSelectKeyEscape = 0x1B;
// Screen pixels from the top edge of the frame to the rotate handle; GetRotateHandles adds half
// the frame's height, because it measures from the rotation centre.
constexpr int kRotateArmPixels = 38;
constexpr int kAngleUnit = 8;
// Stands in for the layer colour when the selection is empty or its first object has no layer.
constexpr quint32 kNoLayerHighlight = 0xFF6000;
// The move icon: its picture and its size on screen.
constexpr int kMoveIconWidth = 16;
constexpr int kMoveIconHeight = 15;
// Key-frame markers and the motion path.
constexpr COLORREF kKeyFrameGreen = 0x00C800;
constexpr BYTE kKeyFrameOpacity = 128;
constexpr int kMotionPathDashPixels = 4;
// Above this many selected objects a handle drag's outlines are drawn the fast way.
constexpr int kManyDragOutlines = 100;

// Cursors of the select tool's hit modes and handles.
constexpr int kCursorNothing = 144;
constexpr int kCursorKeyFrame = 2270;
constexpr int kAngleLabelUnit = 8;
constexpr int kCursorCentre = 463;
// Indexed by quarter turn. Opposite sides slant along the same line, so sectors 0 and 2 share a
// cursor, as do 1 and 3.
constexpr int kShearCursors[4] = {142, 2526, 142, 2526};

// Texts of the string table.
constexpr unsigned kTextCentreDrag = 659;
constexpr unsigned kTextRotateUndo = 660;
constexpr unsigned kTextShearUndo = 661;
constexpr unsigned kTextShearStatus = 800;
constexpr unsigned kTextRotateStatus = 801;
constexpr unsigned kTextCentreStatus = 803;
constexpr unsigned kTextResize = 804;
constexpr unsigned kTextResizeCentre = 983;
constexpr unsigned kTextMove = 1264;
constexpr unsigned kTextSelectInGroup = 8051;
constexpr unsigned kTextCentreReset = 50069;
constexpr unsigned kTextResizeAspect = 50070;

// Context toolbar commands.
constexpr int kCmdResetCamera = 2404;
constexpr int kCmdLineColour = 1199;
constexpr int kCmdLineWidth = 183;
constexpr int kCmdLineStyle = 184;
constexpr int kCmdUngroup = 32805;
constexpr int kCmdStampMode = 2226;
constexpr int kCmdStampModeOn = 40052;
constexpr int kCmdBack = 33503;
constexpr int kCmdAddSentiment = 2202;

// The cursor table index for an angle in eighths (or quarters) of a turn, each sector centred on its direction.
int SelectCursorSector(int angle, int sectors)
{
    // Angles are hundredths of a degree, 36000 to a turn. Adding half a sector centres each one on
    // its direction: with 4 sectors, 4499 becomes 8999 and falls in sector 0, while 4500 becomes
    // 9000 and falls in sector 1. The sum is made in 64 bits so that it cannot overflow before it
    // is normalised.
    const int sector = 36000 / sectors;
    return (OCAngle::Normalise(static_cast<std::int64_t>(angle) + sector / 2) / sector) % sectors;
}

// Composes two transforms so that a point goes through first and then through next. The order
// matters: swapping the arguments gives another transform as soon as a rotation or scale meets a
// translation. first is taken by value, so the caller's transform is unchanged.
O2DLtGeneral SelectThen(O2DLtGeneral first, const O2DLtGeneral& next)
{
    first += next;
    return first;
}

bool SelectHasRotated3d(const CSelection& selection)
{
    // The walk goes up through the parents too, so an object that merely sits inside a 3D-rotated
    // container counts. GetScaleHandles passes the answer on to choose its set of handles.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        for (const CBaseDo* at = object.get(); at; at = at->GetParentLink()) {
            if (ObjectKind::Is(at, ObjectKind::Rotate3d))
                return true;
        }
    }
    return false;
}

} // namespace

CSelectMt::CSelectMt() = default;
CSelectMt::~CSelectMt() = default;

// ---- Where things are ----

CSelection* CSelectMt::selection() const { return GetSelection(); }

// The spread whose coordinates the selection uses. Without a selection, or with one that reports a
// negative index, it is the view's current spread, and 0 when there is no view either.
int CSelectMt::selectionSpread() const
{
    const CSelection* current = selection();
    const int index = current ? current->GetSpreadIndex() : -1;
    if (index >= 0)
        return index;
    CVantilView* view = GetView();
    return view ? view->GetCurrentSpreadIndex() : 0;
}

// From the selection's own frame to its spread. An empty selection gives a default transform, so
// callers can compose it without a check.
O2DLtGeneral CSelectMt::objectTransform() const
{
    const CSelection* current = selection();
    return current && !current->IsEmpty() ? current->GetObjectTransform() : O2DLtGeneral();
}

O2DLtGeneral CSelectMt::spreadToTile() const
{
    CVantilView* view = GetView();
    return view ? view->GetSpreadToTileTransform(selectionSpread(), true) : O2DLtGeneral();
}

O2DLtGeneral CSelectMt::tileToSpread() const
{
    CVantilView* view = GetView();
    return view ? view->GetTileToSpreadTransform(selectionSpread(), true) : O2DLtGeneral();
}

O2DLtGeneral CSelectMt::frameToTile() const { return SelectThen(objectTransform(), spreadToTile()); }

// A frame transform that has no inverse, such as one squashed flat, gives a default transform
// instead of an error; a caller can't tell this from a real result.
O2DLtGeneral CSelectMt::tileToFrame() const { return frameToTile().GetInverse().value_or(O2DLtGeneral()); }

int CSelectMt::pixelsToTile(int pixels) const
{
    CVantilView* view = GetView();
    if (!view)
        return pixels;
    // Both axes are converted and the larger magnitude wins, so the result is never negative even
    // where the view's mapping flips an axis. Without a view a pixel counts as one tile unit.
    const CSize size = view->ClientToPaper(CSize(pixels, pixels));
    return std::max(std::abs(size.cx), std::abs(size.cy));
}

SnappingManager* CSelectMt::snapping() const
{
    CVantilView* view = GetView();
    return view ? view->GetSnappingManager() : nullptr;
}

int CSelectMt::GetHalfHandleTile() const
{
    CVantilView* view = GetView();
    if (!view)
        return GetHandleSize() / 2;
    // A thousand pixels are converted rather than one, to keep the fraction that a single rounded
    // pixel would lose. If 1000 pixels give 1500 units, a pixel is 1.5, and a handle of 9 pixels
    // has a half size of 9 * 1.5 / 2 = 6.75, rounded to 7.
    const double perPixel = std::abs(view->ClientToPaper(CSize(1000, 0)).cx) / 1000.0;
    return static_cast<int>(std::lround(GetHandleSize() * perPixel / 2.0));
}

CSize CSelectMt::GetPixelTile() const
{
    CVantilView* view = GetView();
    return view ? view->ClientToPaper(CSize(1, 1)) : CSize(1, 1);
}

bool CSelectMt::hasLockedSelection() const
{
    const CSelection* current = selection();
    return current && current->HasLockedObject();
}

bool CSelectMt::canShear() const
{
    // Whatever can be turned can be slanted: both are changes of the object's own axes.
    const CSelection* current = selection();
    return current && current->CanRotate();
}

// ---- Handle lists ----

HandleList CSelectMt::GetScaleHandles() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return {};
    // The points returned are in the selection's frame, not in the tile. HitTestHandles and
    // renderHandles each move them on, and renderHandles adds the live transform first.
    const CRect frame = current->GetFrameRect();
    const unsigned set = HandleGeometry::HandleSetForFrame(frame, SelectHasRotated3d(*current));
    return HandleGeometry::AddHandlesOnRect(frame, set, false, pixelsToTile(GetHandleSize()));
}

HandleList CSelectMt::GetRotateHandles() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty() || !current->CanRotate())
        return {};
    // The reference point is kept in spread coordinates, while handle lists are in the frame, so
    // it goes back through the inverse of the object transform. If there is no inverse it stays as
    // it is.
    CPoint centre = current->PeekReferencePoint();
    if (const auto out = objectTransform().GetInverse())
        out->ApplyTo(centre);
    // A single object's frame already turns with it through objectTransform, so the arm must not
    // be turned a second time here. With several objects the arm takes the selection's angle
    // itself.
    const int angle = current->GetCount() > 1 ? current->GetRotationAngle() : 0;
    // A quarter turn is added so that angle 0 points up: 9000 gives cosine 0 and sine 1, which
    // puts the handle straight above the centre. The sine is subtracted below because y grows
    // downwards.
    const double radians = OCAngle::Normalise(static_cast<std::int64_t>(angle) + 9000) * std::numbers::pi / 18000.0;
    const double distance = pixelsToTile(kRotateArmPixels) + current->GetFrameRect(true).Height() / 2.0;
    HandleList list;
    list.points.emplace_back(static_cast<int>(std::lround(centre.x + std::cos(radians) * distance)),
                             static_cast<int>(std::lround(centre.y - std::sin(radians) * distance)));
    list.kinds.push_back(HandleGeometry::kTop);
    return list;
}

HandleList CSelectMt::GetShearHandles() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty() || !canShear())
        return {};
    const CRect frame = current->GetFrameRect();
    return HandleGeometry::AddHandlesOnRect(frame, HandleGeometry::ShearHandleSet(frame), true,
                                            pixelsToTile(GetHandleSize()));
}

HandleList CSelectMt::GetCentreHandles() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return {};
    const CRect frame = current->GetFrameRect();
    // An empty list here has wider effects: the centre can't be hit, renderCentreHandle draws
    // neither the centre nor the rotate arm, and renderRotateReadOut shows nothing.
    if (!HandleGeometry::FrameShowsRotationCentre(frame, pixelsToTile(GetHandleSize())) || !ShowsRotationCentre())
        return {};
    CPoint centre = current->PeekReferencePoint();
    if (const auto out = objectTransform().GetInverse())
        out->ApplyTo(centre);
    HandleList list;
    list.points.push_back(centre);
    list.kinds.push_back(HandleGeometry::kRotationCentre);
    return list;
}

// ---- Hit testing ----

int CSelectMt::FindHandleNear(const HandleList& handles, const CPoint& tile, int tolerance)
{
    // An empty list counts as a caller's mistake, so callers drop empty lists first, as
    // HitTestHandles does.
    if (handles.points.empty() || handles.points.size() != handles.kinds.size()) {
        OC_VERIFY(!"handle lists empty or mismatched");
        return -1;
    }
    for (std::size_t i = 0; i < handles.points.size(); ++i) {
        // Coordinates are widened to double before subtracting, so far-apart points can't overflow
        // an int.
        const double dx = double(handles.points[i].x) - tile.x;
        const double dy = double(handles.points[i].y) - tile.y;
        // The distance is rounded before it is compared: with a tolerance of 5, a distance of 5.4
        // hits and 5.5 misses. The first handle within tolerance wins, not the nearest, so the
        // order of the list decides where handles overlap.
        if (std::lround(std::hypot(dx, dy)) <= tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

std::pair<unsigned, DragKind> CSelectMt::HitTestHandles(const CPoint& tile) const
{
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return {0, DragKind::None};
    const int size = GetHandleSize();
    const O2DLtGeneral toTile = frameToTile();
    struct Search {
        HandleList list;
        int tolerancePixels;
        DragKind drag;
    };
    // The order is the priority where handles overlap: centre, scale, rotate, then shear.
    // Tolerances are in pixels and depend on the handle size; a size of 8 gives 4, 6, 10 and 6, so
    // the rotate handle is the easiest to catch.
    const Search searches[] = {
        {GetCentreHandles(), size / 2, DragKind::MoveCentre},
        {GetScaleHandles(), size / 2 + 2, DragKind::Scale},
        {GetRotateHandles(), size + 2, DragKind::Rotate},
        {GetShearHandles(), size / 2 + 2, DragKind::Shear},
    };
    // Each search is copied because its points are moved from the frame to the tile in place, and
    // the array is const.
    for (Search search : searches) {
        if (search.list.IsEmpty())
            continue;
        for (CPoint& point : search.list.points)
            toTile.ApplyTo(point);
        const int found = FindHandleNear(search.list, tile, pixelsToTile(search.tolerancePixels));
        if (found < 0)
            continue;
        const unsigned kind = search.list.kinds[found];
        // The centre can be found on a selection that may not be rotated. It is passed over then,
        // and the lists after it still get their chance at the point.
        if (kind == HandleGeometry::kRotationCentre && !current->CanRotate())
            continue;
        return {kind, search.drag};
    }
    return {0, DragKind::None};
}

void CSelectMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // A locked selection offers no handles. The recorded kinds are cleared so that a later press,
    // cursor or double click doesn't act on a handle found earlier, and the base tool decides what
    // the point means.
    if (hasLockedSelection()) {
        m_handleKind = 0;
        m_dragKind = DragKind::None;
        CBaseMt::HitTest(flags, point, feedback);
        return;
    }
    feedback = MouseFeedback::None;
    const auto [kind, drag] = HitTestHandles(point);
    m_handleKind = kind;
    m_dragKind = drag;
    // A handle beats a key-frame marker under the same point, so the markers are searched only
    // when no handle was found. The tests below then run in a fixed order: move icon, handle,
    // marker, base tool.
    m_hotKeyFrame = kind != 0 ? -1 : FindKeyFrameMarker(point);
    if (m_moveIconEnabled && IsOnMoveIcon(point)) {
        // The icon is a handle on the selection as a whole: the base moves it from here.
        SetHitMode(HitMode::Border);
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    if (kind != 0) {
        SetHitMode(HitMode::Handle);
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    if (m_hotKeyFrame >= 0) {
        SetHitMode(HitMode::KeyFrame);
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
        return;
    }
    CBaseMt::HitTest(flags, point, feedback);
}

void CSelectMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // The handle was only hovered until now. Transform is the mode for which MakeDrag builds a
    // handle drag from the recorded kinds, and on which RenderToolFeedback and GetDragGeometry
    // depend.
    if (m_hitMode == HitMode::Handle) {
        BeginDragInMode(HitMode::Transform, flags, point);
        return;
    }
    // The index dates from the last hit test, and UpdateKeyFrameMarkers may have rebuilt a shorter
    // list since then, so it is checked against the present size before use.
    if (m_hitMode == HitMode::KeyFrame && m_hotKeyFrame >= 0 && m_hotKeyFrame < int(m_keyFrameMarkers.size())) {
        // To that frame's spread; a plain click there is swallowed, a drag moves the selection.
        if (CVantilView* view = GetView())
            view->GoToSpread(m_keyFrameMarkers[size_t(m_hotKeyFrame)].spread);
        m_swallowNextClick = true;
        m_hotKeyFrame = -1;
        // With the mode changed from KeyFrame to MoveArea, the base handler below takes the press
        // as one on the selection, which is what lets a drag from a marker move it.
        setHitMode(HitMode::MoveArea);
    }
    CBaseMt::OnButtonDown(flags, point);
}

// ---- Key-frame markers ----

void CSelectMt::UpdateDragRects()
{
    CBaseMt::UpdateDragRects();
    UpdateKeyFrameMarkers();
}

void CSelectMt::UpdateKeyFrameMarkers()
{
    // The list is cleared before the checks, so that leaving early shows no markers instead of the
    // previous selection's.
    m_keyFrameMarkers.clear();
    CSelection* current = selection();
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!current || !view || !document || !document->IsKeyframeAnimation() || current->GetCount() != 1
        || current->HasContainedObject())
        return;
    const CPtr<CBaseDo> selected = current->GetObjects().front();
    const CPtr<CAnimationRun> run = selected ? selected->GetAnimationRun() : nullptr;
    if (!run)
        return;
    // Half the side of a marker: a handle size of 8 gives 8 / 2 + 1 = 5 pixels, a square about 10
    // pixels wide.
    const int half = pixelsToTile(GetHandleSize() / 2 + 1);
    bool betweenKeys = false;
    const std::vector<CBaseDo*>& members = run->GetObjects();
    for (size_t i = 0; i < members.size(); ++i) {
        CBaseDo* member = members[i];
        const CPtr<CLayer> layer = member ? member->GetLayer() : nullptr;
        // Members without a layer or a spread get no marker. The marker list can therefore be
        // shorter than the run, and its indices don't match those of members.
        const int spread = layer && layer->GetSpread() ? document->GetSpreadIndex(layer->GetSpread()) : -1;
        if (spread < 0)
            continue;
        KeyFrameMarker marker;
        marker.ghost = member->IsGhost();
        // A key ends the highlighted stretch that follows the selected object, and is not
        // highlighted itself. Take a run of key A, ghosts b, c and d, and key E, with c selected:
        // A and b are highlighted by the walk back below, d because betweenKeys is still set, and
        // E is left plain.
        if (!marker.ghost)
            betweenKeys = false;
        marker.highlight = betweenKeys;
        marker.centre = member->GetBounds().CenterPoint();
        marker.square = CRect(marker.centre.x - half, marker.centre.y - half, marker.centre.x + half,
                              marker.centre.y + half);
        marker.spread = spread;
        m_keyFrameMarkers.push_back(marker);
        if (member != selected.get())
            continue;
        // The frames back to the key before the selected object are between its keys.
        for (int k = int(std::min(i, m_keyFrameMarkers.size() - 1)); k >= 0; --k) {
            // The walk starts at the marker just added for the selected object and stops at the
            // first key, which it highlights as well. If the selected object is itself a key, it
            // stops there at once and no earlier frame is touched.
            KeyFrameMarker& earlier = m_keyFrameMarkers[size_t(k)];
            earlier.highlight = true;
            if (!earlier.ghost)
                break;
        }
        // From here on the ghosts up to the next key are highlighted as they are added.
        betweenKeys = true;
        // No marker under the object itself.
        if (m_keyFrameMarkers.back().centre == selected->GetBounds().CenterPoint())
            m_keyFrameMarkers.pop_back();
    }
    // Nor the markers of frames where the object stands just where it stands here (a key frame copied by an
    // insertion, a run that waits): they would take the press meant for the object and carry the drag, and
    // every edit after it, to that other frame.
    const CPoint here = selected->GetBounds().CenterPoint();
    std::erase_if(m_keyFrameMarkers, [&here](const KeyFrameMarker& marker) { return marker.centre == here; });
}

int CSelectMt::FindKeyFrameMarker(const CPoint& tile) const
{
    CVantilView* view = GetView();
    if (!view || m_keyFrameMarkers.empty() || !TakesKeyFrameMarkerPresses())
        return -1;
    // The point is brought into the coordinates of the spread on show, even for markers that stand
    // for other spreads, because renderKeyFrameMarkers draws them there. The two must use the same
    // transform or presses would miss what is seen. Where markers overlap, the earliest in the run
    // wins.
    CPoint inSpread = tile;
    GetTileToSpreadTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(inSpread);
    for (size_t i = 0; i < m_keyFrameMarkers.size(); ++i) {
        if (m_keyFrameMarkers[i].square.PtInRect(inSpread))
            return int(i);
    }
    return -1;
}

void CSelectMt::renderKeyFrameMarkers(CRenderContextStack& context) const
{
    if (m_keyFrameMarkers.empty())
        return;
    CVantilView* view = GetView();
    if (!view)
        return;
    // Markers are drawn in the coordinates of the spread on show, where the press finds them.
    CTransformSession toTile(context, GetSpreadToTileTransform(view->GetCurrentSpreadIndex(), true));
    // About half a pixel wide, but at least 1 unit: the division is between integers and would
    // give 0 when a pixel is a single unit.
    const double line = std::max(1, pixelsToTile(1) / 2);
    for (const KeyFrameMarker& marker : m_keyFrameMarkers) {
        // The outline tells whether a frame is near the selected one in the run, green if
        // highlighted and black if not. The fill tells its kind: white for a ghost, black for a
        // key.
        CPenSession pen(context, MakePtr<CGDIPen>(marker.highlight ? kKeyFrameGreen : COLORREF(0), kKeyFrameOpacity,
                                                  line));
        CBrushSession brush(context, MakePtr<CGDIBrush>(marker.ghost ? COLORREF(0xFFFFFF) : COLORREF(0),
                                                        kKeyFrameOpacity));
        context.Rectangle(marker.square);
    }
}

void CSelectMt::RenderAnimationPath(CRenderContextStack& context, const CBaseDo& object) const
{
    CVantilView* view = GetView();
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    if (!view || !run)
        return;
    O2DCurve path;
    std::vector<int> indices;
    run->GetMotionPath(path, indices);
    const CRect extent = path.GetBBox();
    // A run that stands still has no path to show, nor markers along it.
    if (path.GetPointCount() < 2 || (extent.Width() <= 1 && extent.Height() < 2))
        return;
    {
        // The block ends this transform before the markers are drawn. renderKeyFrameMarkers opens
        // the same one itself, and nested inside this one it would be applied twice.
        CTransformSession toTile(context, GetSpreadToTileTransform(view->GetCurrentSpreadIndex(), true));
        // Each channel is averaged with 255 in whole numbers: a channel of 100 becomes (100 + 255)
        // / 2 = 177.
        const COLORREF highlight = GetLayerHighlightColour();
        // Half-way between the highlight colour and white, per channel.
        const COLORREF pale = RGB((GetRValue(highlight) + 255) / 2, (GetGValue(highlight) + 255) / 2,
                                  (GetBValue(highlight) + 255) / 2);
        const double px = pixelsToTile(1);
        auto pen = MakePtr<CGDIPen>(pale, BYTE(255), std::max(1.0, px / 2));
        pen->SetDashes({kMotionPathDashPixels * px, kMotionPathDashPixels * px});
        CPenSession penSession(context, pen);
        CBrushSession brush(context, CGDIBrush::GetNull());
        std::vector<POINT> points(path.GetPoints().begin(), path.GetPoints().end());
        context.PolyLine(points.data(), int(points.size()));
    }
    renderKeyFrameMarkers(context);
}

bool CSelectMt::HasHandleFrame() const
{
    const CSelection* current = selection();
    return current && !current->IsEmpty();
}

// ---- Handing over ----

bool CSelectMt::AdaptToSelection()
{
    CVantilView* view = GetView();
    const CSelection* current = selection();
    // Only the view's current tool may hand over, and not while a hand-over is running: changing
    // the tool can lead back here, and m_handingOver stops that recursion.
    if (!view || m_handingOver || view->GetMouseTool() != this)
        return true;
    // The destructor clears the flag, so each of the returns below ends the hand-over without
    // having to remember it.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_handingOver);

    if (!current || current->IsEmpty()) {
        if (GetToolClassName() != QLatin1String("CSelectMt"))
            view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
        return true;
    }
    // Looks for one tool class that the selected objects agree on. Two objects asking for the same
    // class give that class; two asking for different ones give this tool's own class, which the
    // check below takes as a reason to stay.
    QString wanted;
    for (const CPtr<CBaseDo>& object : current->GetObjects()) {
        const QString asked = object ? object->GetSelectToolClass() : QString();
        if (wanted.isEmpty())
            wanted = asked;
        else if (asked != wanted) {
            wanted = GetToolClassName();
            break;
        }
    }
    if (wanted.isEmpty() || wanted == GetToolClassName())
        return true;
    // Only a tool that carries the select tool's handles takes the selection over; kinds whose own tool has not
    // come yet stay with this one.
    if (!dynamic_cast<CSelectMt*>(view->FindTool(wanted)))
        return true;
    view->SetMouseToolByClass(wanted, false);
    return true;
}

// ---- Drags ----

void CSelectMt::OnDragStart()
{
    // Snapping learns of the selection before the base tool starts the drag, so it is in place for
    // the first move. OnDragFinished takes it away again, after the base has finished.
    if (SnappingManager* snap = snapping())
        snap->UpdateSelection(selection());
    CBaseMt::OnDragStart();
}

std::unique_ptr<CToolDrag> CSelectMt::MakeDrag(int hitMode)
{
    // The two kinds come from the last HitTest, so Transform may only be entered from a handle
    // found there. Other modes get the base tool's drags.
    if (hitMode == HitMode::Transform)
        return CHandleDrag::Make(*this, m_dragKind, m_handleKind);
    return CBaseMt::MakeDrag(hitMode);
}

void CSelectMt::OnDragMove(UINT flags)
{
    // The base goes first because it advances the drag; read before that, the live transform would
    // leave the veil one move behind.
    CBaseMt::OnDragMove(flags);
    moveExportOverlayVeil(GetExtraTransform());
}

void CSelectMt::moveExportOverlayVeil(const O2DLtGeneral& live)
{
    CVantilView* view = GetView();
    const CSelection* current = selection();
    if (!view || !current || !current->IsExportOverlay())
        return;
    // Only the first object is moved. A selection that calls itself an export overlay but starts
    // with another kind of object is left alone.
    auto* overlay = dynamic_cast<CExportOverlayDo*>(current->GetObjects().front().get());
    if (!overlay)
        return;
    // The live transform works in the selection's frame; the veil is drawn in document units.
    O2DLtGeneral moved;
    // The live transform is wrapped: back into the frame, live, and out again. If the frame is a
    // shift by 100 and the drag doubles about the frame's origin, 110 goes to 10, then 20, then
    // 120. An identity live transform, or a frame without an inverse, leaves moved at its default.
    const O2DLtGeneral frame = objectTransform();
    if (!live.IsIdentity()) {
        if (const std::optional<O2DLtGeneral> back = frame.GetInverse())
            moved = SelectThen(SelectThen(*back, live), frame);
    }
    // A false result ends the method without a repaint, which matters as this runs on each mouse
    // move.
    if (!overlay->SetFeedbackTransform(moved))
        return;
    view->InvalidateOverlay();
    view->RedrawIfNeeded();
}

void CSelectMt::OnDragFinished(UINT flags)
{
    CBaseMt::OnDragFinished(flags);
    if (SnappingManager* snap = snapping())
        snap->UpdateSelection(nullptr);
}

void CSelectMt::ResetDragState()
{
    // A default transform puts the veil back where the document has it. Without this a cancelled
    // drag would leave it at its last live position.
    moveExportOverlayVeil(O2DLtGeneral());
    m_showCentreMark = false;
    m_dragPlaced = O2DPolyPolygon();
    CBaseMt::ResetDragState();
    // Transform has a meaning only while a handle drag exists. Left set, it would make
    // RenderToolFeedback and GetDragGeometry go on answering for a drag that is over.
    if (m_hitMode == HitMode::Transform)
        SetHitMode(HitMode::None);
}

const CHandleDrag* CSelectMt::GetHandleDrag() const
{
    return runningDrag<CHandleDrag>();
}

// A running scale drag answers for itself. Afterwards the answer is the cell that FinishScaleDrag
// copied into m_anchorCell, so it outlives the drag.
int CSelectMt::GetAnchorCell() const
{
    const auto* scale = runningDrag<CScaleHandleDrag>();
    return scale ? scale->GetAnchorCell() : m_anchorCell;
}

int CSelectMt::GetRotationDelta() const
{
    const auto* rotate = runningDrag<CRotateHandleDrag>();
    return rotate ? rotate->GetRotationDelta() : 0;
}

double CSelectMt::GetShearFactor() const
{
    const auto* shear = runningDrag<CShearHandleDrag>();
    return shear ? shear->GetShearFactor() : 1.0;
}

int CSelectMt::GetShearMode() const
{
    const auto* shear = runningDrag<CShearHandleDrag>();
    return shear ? shear->GetShearMode() : 0;
}

O2DLtGeneral CSelectMt::GetLiveScale() const
{
    const auto* scale = runningDrag<CScaleHandleDrag>();
    return scale ? scale->GetLiveScale() : O2DLtGeneral();
}

void CSelectMt::BeginScaleDrag()
{
    if (auto* scale = runningDrag<CScaleHandleDrag>())
        scale->Begin();
}

void CSelectMt::BeginRotateDrag()
{
    if (auto* rotate = runningDrag<CRotateHandleDrag>())
        rotate->Begin();
}

void CSelectMt::BeginCentreDrag()
{
    if (auto* centre = runningDrag<CCentreHandleDrag>())
        centre->Begin();
}

void CSelectMt::ClearScaleOutline()
{
    if (auto* scale = runningDrag<CScaleHandleDrag>())
        scale->ClearLiveScale();
}

void CSelectMt::ScaleDragStep(UINT flags)
{
    if (auto* scale = runningDrag<CScaleHandleDrag>())
        scale->Step(flags);
}

void CSelectMt::RotateDragStep(UINT flags)
{
    if (auto* rotate = runningDrag<CRotateHandleDrag>())
        rotate->Step(flags);
}

void CSelectMt::ShearDragStep(UINT flags)
{
    if (auto* shear = runningDrag<CShearHandleDrag>())
        shear->Step(flags);
}

void CSelectMt::CentreDragStep(UINT flags)
{
    if (auto* centre = runningDrag<CCentreHandleDrag>())
        centre->Step(flags);
}

void CSelectMt::FinishScaleDrag(UINT)
{
    auto* scale = runningDrag<CScaleHandleDrag>();
    if (!scale)
        return;
    CVantilView* view = GetView();
    CVantilDoc* document = view ? view->GetDocument() : nullptr;
    // The flag tells the drag whether it belongs to the crop tool, which shares this method by
    // deriving from the select tool. Unlike rotating and shearing, scaling does not go through
    // submitTransform, so holding Control makes no copy here.
    const CPtr<OCCmd> command = scale->TakeCommand(dynamic_cast<const CCropMt*>(this) != nullptr);
    m_anchorCell = scale->GetAnchorCell();
    if (document)
        document->DoCommand(command);
}

void CSelectMt::FinishRotateDrag(UINT flags)
{
    if (auto* rotate = runningDrag<CRotateHandleDrag>())
        submitTransform(rotate->TakeCommand(), flags, kTextRotateUndo);
}

void CSelectMt::FinishShearDrag(UINT flags)
{
    if (const auto* shear = runningDrag<CShearHandleDrag>())
        submitTransform(shear->TakeCommand(), flags, kTextShearUndo);
}

void CSelectMt::FinishCentreDrag(UINT)
{
    if (const auto* centre = runningDrag<CCentreHandleDrag>())
        centre->Place();
}

void CSelectMt::submitTransform(const CPtr<OCCmd>& command, UINT flags, unsigned copyTextId)
{
    CVantilView* view = GetView();
    CVantilDoc* document = view ? view->GetDocument() : nullptr;
    const CSelection* current = selection();
    if (!document || !current)
        return;
    // The group makes the copy and the transform a single undo step. The copy is requested first,
    // while the selection still stands at its old place.
    CCmdGroupScope step(document);
    // Control is read from the flags at the end of the drag, not at its start. If any selected
    // object can't be copied, the transform still goes ahead, without a copy.
    if ((flags & MK_CONTROL) && !current->HasUncopyableObject())
        DuplicateSelection(LoadResString(copyTextId));
    step.DoCommand(command);
}

void CSelectMt::DuplicateSelection(const QString& undoText)
{
    CVantilView* view = GetView();
    CVantilDoc* document = view ? view->GetDocument() : nullptr;
    const CSelection* current = selection();
    if (!document || !current || current->IsEmpty())
        return;
    // The copy goes onto the selection's own spread, which need not be the one the view shows.
    document->DoCommand(MakePtr<CCmdDuplicateSelection>(document, selectionSpread(), undoText));
}

void CSelectMt::DoubleClickAction(const CPoint& point)
{
    CVantilView* view = GetView();
    CVantilDoc* document = view ? view->GetDocument() : nullptr;
    CSelection* current = selection();
    if (!document || !current)
        return;
    // Tested before the hit mode: a double click on the rotation centre puts the reference point
    // back to its default and opens nothing.
    if (m_dragKind == DragKind::MoveCentre && m_handleKind == HandleGeometry::kRotationCentre) {
        current->ResetReferencePoint();
        return;
    }
    // Away from the handles, the selection's own double click (its properties, the text tool).
    if (m_hitMode != HitMode::Handle || current->IsEmpty()) {
        CBaseMt::DoubleClickAction(point);
        return;
    }
    if (m_dragKind == DragKind::Rotate) {
        // A double click on the rotate handle undoes the rotation by turning the selection back by
        // its own angle: 3000 (30 degrees) gives a turn of -3000. An unturned selection returns
        // early and so leaves no empty undo step.
        const int angle = current->GetRotationAngle();
        if (angle == 0)
            return;
        const CCmdGroupScope group(document);
        document->DoCommand(MakePtr<CCmdRotate>(OCAngle(OCAngle::SafeSubtract(0, angle)), 0));
        return;
    }
    // Only the top and bottom handles straighten a slant, because only the horizontal shear is
    // read back here. A double click on a side shear handle or on a scale handle does nothing.
    if (m_dragKind == DragKind::Shear
        && (m_handleKind == HandleGeometry::kTop || m_handleKind == HandleGeometry::kBottom)) {
        const double shear = -current->GetShearX();
        if (shear == 0.0)
            return;
        const CCmdGroupScope group(document);
        document->DoCommand(
            MakePtr<CCmdShear>(CCmdShear::Factor{shear}, m_handleKind == HandleGeometry::kTop ? 0 : 3));
    }
}

// ---- Feedback ----

O2DLtGeneral CSelectMt::GetExtraTransform() const
{
    // Without a running handle drag this is a default transform. Drawing code can therefore put it
    // first in its chain at rest and during a drag alike.
    CSelection* current = selection();
    const auto* drag = runningDrag<CHandleDrag>();
    if (!current || current->IsEmpty() || !m_dragging || !drag)
        return O2DLtGeneral();
    return drag->GetLiveTransform(*current);
}

int CSelectMt::GetHandleAngle(unsigned kind)
{
    const auto angle = HandleGeometry::HandleAngle(kind);
    if (!angle) {
        OC_VERIFY(!"handle kind out of range");
        return 0;
    }
    return *angle;
}

int CSelectMt::GetCursorId() const
{
    switch (m_hitMode) {
    case HitMode::None: return kCursorNothing;
    case HitMode::KeyFrame: return kCursorKeyFrame;
    case HitMode::Handle:
    case HitMode::Transform: break;
    // 0 means that this tool has no cursor of its own; GetCursor then asks the base tool.
    default: return 0;
    }
    if (m_dragKind == DragKind::None || m_handleKind == 0) {
        OC_VERIFY(!"handle cursor without a handle");
        return 0;
    }
    // The frame turns with the selection, so the arrows do too.
    const CSelection* current = selection();
    // Used for the shear arrows. A handle at angle 0 on an object turned by 9000 falls in sector
    // 1, so it gets the second cursor. Several objects count as unturned.
    const int turn = current && current->GetCount() == 1 ? current->GetRotationAngle() : 0;
    switch (m_dragKind) {
    case DragKind::Scale:
        return GetDirectionCursorId(GetHandleAngle(m_handleKind));
    case DragKind::Rotate: {
        // The arrows turn with the angle of a running rotation.
        const int offset = m_dragging ? GetRotationDelta() : 0;
        return GetRotationCursorId(GetHandleAngle(m_handleKind) + offset);
    }
    case DragKind::Shear: return kShearCursors[SelectCursorSector(GetHandleAngle(m_handleKind) + turn, 4)];
    case DragKind::MoveCentre:
        if (m_handleKind != HandleGeometry::kRotationCentre) {
            OC_VERIFY(!"centre cursor off the centre");
            return 0;
        }
        return kCursorCentre;
    case DragKind::None: break;
    }
    OC_VERIFY(!"drag kind out of range");
    return 0;
}

bool CSelectMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    switch (m_hitMode) {
    case HitMode::MoveArea:
    case HitMode::Handle:
    case HitMode::Transform: out = statusText(); return true;
    default: return CBaseMt::GetStatusText(out, frame);
    }
}

bool CSelectMt::GetCursor(HCURSOR& out) const
{
    const int id = GetCursorId();
    if (id == 0)
        return CBaseMt::GetCursor(out);
    out = LoadCursor(UINT(id));
    return true;
}

QString CSelectMt::statusText() const
{
    CSelection* current = selection();
    const QString description = current ? current->GetDescription() : QString();
    switch (m_hitMode) {
    case HitMode::MoveArea: {
        QString text = description + QStringLiteral(". ") + LoadResString(kTextMove);
        if (current && !current->IsEmpty() && current->GetObjects().front().Cast<CGroupDo>())
            text += QStringLiteral(" ") + LoadResString(kTextSelectInGroup);
        return text;
    }
    case HitMode::Handle:
    case HitMode::Transform: break;
    default: return QString();
    }
    QString text;
    switch (m_dragKind) {
    case DragKind::Scale:
        return LoadResString(kTextResize) + QStringLiteral(". ") + LoadResString(kTextResizeCentre)
               + QStringLiteral(" ") + LoadResString(kTextResizeAspect);
    case DragKind::Rotate: {
        // During a drag the text shows the angle the selection will have: a start of 3000 and a
        // delta of 1500 show 4500, or 45 degrees. At rest it shows the present angle.
        const CRotateHandleDrag* rotate = m_dragging ? runningDrag<CRotateHandleDrag>() : nullptr;
        const int shown = rotate ? OCAngle::SafeAdd(rotate->GetStartRotation(), rotate->GetRotationDelta())
                                 : (m_dragging ? 0 : current ? current->GetRotationAngle() : 0);
        FormatUnitString(text, LoadResString(kTextRotateStatus), {kAngleUnit, shown});
        return text;
    }
    case DragKind::Shear: {
        // The drag's factor adds to the slant the object already has. A shear is the tangent of
        // its angle, so a sum of 1.0 gives atan(1), which is 4500 in hundredths of a degree.
        const double shear = (current ? current->GetShearX() : 0.0) + (m_dragging ? GetShearFactor() : 0.0);
        const int angle = static_cast<int>(std::lround(std::atan(shear) * 18000.0 / std::numbers::pi));
        FormatUnitString(text, LoadResString(kTextShearStatus), {kAngleUnit, angle});
        return text;
    }
    case DragKind::MoveCentre:
        if (m_dragging) {
            const CCentreHandleDrag* drag = runningDrag<CCentreHandleDrag>();
            CPoint centre = drag ? drag->GetLiveCentre() : CPoint();
            // The live centre is in spread coordinates. The ruler-zero transform makes the numbers
            // agree with the rulers when the user has moved their origin.
            if (CVantilView* view = GetView())
                view->GetRulerZeroTransform().ApplyTo(centre);
            FormatUnitString(text, LoadResString(kTextCentreStatus), {POINT{centre.x, centre.y}});
            return text;
        }
        return description + QStringLiteral(". ") + LoadResString(kTextCentreDrag) + QStringLiteral(" ")
               + LoadResString(kTextCentreReset);
    case DragKind::None: break;
    }
    return QString();
}

bool CSelectMt::GetDragGeometry(SelectionFeedback& feedback) const
{
    CSelection* current = selection();
    if (m_hitMode != HitMode::Transform || !current)
        return CBaseMt::GetDragGeometry(feedback);
    // The resting values are filled in first, so that the drag can overwrite the read-out,
    // rectangle and transform. The bounds are set last, from whatever the drag left in them.
    current->GetFrameInfo(feedback);
    CRect rect = current->GetFrameRect();
    O2DLtGeneral transform = objectTransform();
    if (const auto* drag = runningDrag<CHandleDrag>(); m_dragging && drag)
        drag->AdjustReadOut(*current, feedback, rect, transform);
    rect.NormalizeRect();
    feedback.SetBounds(rect, transform);
    return true;
}

// ---- Context bar and canvas buttons ----

void CSelectMt::GetCanvasButtons(std::vector<int>& captions, std::vector<int>& icons) const
{
    (void)icons;
    const CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // Objects that all sit directly in one picture frame get a way back out of it.
    const CBaseDo* frame = nullptr;
    // One object outside a picture frame, or in another frame than the first, settles the matter.
    // Objects with parents P and P get the button; P and Q don't. While the crop tool is current
    // the button is left out as well.
    bool oneFrame = true;
    for (const CPtr<CBaseDo>& object : current->GetObjects()) {
        const CBaseDo* parent = object ? object->GetParentLink() : nullptr;
        if (!ObjectKind::Is(parent, ObjectKind::Porthole) || (frame && parent != frame)) {
            oneFrame = false;
            break;
        }
        frame = parent;
    }
    CVantilView* view = GetView();
    const bool cropCurrent = view && view->IsCurrentToolOfClass(QStringLiteral("CCropMt"));
    if (oneFrame && frame && !cropCurrent)
        captions.push_back(kCmdBack);
    if (current->HasTextObject())
        captions.push_back(kCmdAddSentiment);
}

std::vector<int> CSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    const CSelection* current = selection();
    const int count = current ? current->GetCount() : 0;
    std::vector<int> commands;
    int topic = count == 0 ? 0 : count > 1 ? 47 : 1;
    // A count of 1 also proves that current isn't null, since a missing selection counts as 0; the
    // branches below rely on it.
    if (count == 1 && current->HasKeyCamera()) {
        commands = {kCmdResetCamera};
        topic = 46;
    } else if (count == 1) {
        commands = {kCmdLineColour, kCmdLineWidth, 0, kCmdLineStyle};
        if (current->GetObjects().front().Cast<CGroupDo>()) {
            CVantilView* view = GetView();
            const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
            commands.insert(commands.end(), {0, kCmdUngroup, 0, stamping ? kCmdStampModeOn : kCmdStampMode});
        }
        if (current->HasMovieClip())
            topic = 19;
    }
    // The topic is optional: BuildContextBar wants only the commands and passes null.
    if (helpTopic)
        *helpTopic = topic;
    return commands;
}

// ---- Overlay ----

void CSelectMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!OC_VERIFY(context))
        return;
    if (m_hitMode == HitMode::Transform)
        RenderSelectionFeedback(*context);
}

void CSelectMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!OC_VERIFY(context))
        return;
    RenderSelectionFeedback(*context);
    // The rest belongs to a selection at rest. During a scale or rotate drag the cropping frame's
    // outline comes from that drag's feedback instead, so drawing it here as well would double it.
    if (m_dragging)
        return;
    renderCroppingFrameOutline(*context);
    CSelection* current = selection();
    CVantilDoc* document = GetDocument();
    if (current && document && document->IsKeyframeAnimation() && current->GetCount() == 1
        && !current->HasContainedObject() && current->GetObjects().front())
        RenderAnimationPath(*context, *current->GetObjects().front());
    if (m_moveIconEnabled)
        renderMoveIcon(*context);
    RenderSelectionBounds(context);
}

// ---- Move icon ----

CSize CSelectMt::moveIconSize() const
{
    CVantilView* view = GetView();
    if (!view)
        return CSize(pixelsToTile(kMoveIconWidth), pixelsToTile(kMoveIconHeight));
    const CSize size = view->ClientToPaper(CSize(kMoveIconWidth, kMoveIconHeight));
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

bool CSelectMt::offersMoveIcon() const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return false;
    const CRect frame = current->GetFrameRect();
    // A line or a point has no useful corner to hang the icon on.
    if (frame.Width() <= 1 || frame.Height() <= 1)
        return false;
    CVantilView* view = GetView();
    // The view's current tool is asked rather than this object, so the icon also disappears when
    // another tool object does the cropping.
    const IViewMouseTool* tool = view ? view->GetMouseTool() : nullptr;
    return !dynamic_cast<const CCropMt*>(tool);
}

CRect CSelectMt::GetMoveIconRect() const
{
    if (!offersMoveIcon())
        return CRect();
    const CSize size = moveIconSize();
    const CPoint corner = selection()->GetFrameRect(true).TopLeft();
    const int d = GetHalfHandleTile();
    return CRect(corner.x - d - size.cx, corner.y - d - size.cy, corner.x - d, corner.y - d);
}

CRect CSelectMt::GetMoveIconTileRect() const
{
    if (!offersMoveIcon())
        return CRect();
    const CSize size = moveIconSize();
    const int d = GetHalfHandleTile();
    CRect bounds;
    GetSelectionBounds(bounds, true);
    // Only the icon's centre goes through the transform, and the rectangle is rebuilt around it,
    // so the icon stays upright and keeps its size on a turned selection. With a left edge at 100,
    // a width of 16 and d = 4 the centre is 88: the icon spans 80 to 96, with a gap of 4.
    CPoint centre(bounds.left - (size.cx / 2 + d), bounds.top - (size.cy / 2 + d));
    frameToTile().ApplyTo(centre);
    CRect rect(centre.x - size.cx / 2, centre.y - size.cy / 2, centre.x + size.cx / 2, centre.y + size.cy / 2);
    rect.NormalizeRect();
    return rect;
}

bool CSelectMt::IsOnMoveIcon(const CPoint& tile) const
{
    const CRect rect = GetMoveIconTileRect();
    return !rect.IsRectEmpty() && rect.PtInRect(tile);
}

void CSelectMt::renderMoveIcon(CRenderContextStack& context) const
{
    const CRect rect = GetMoveIconTileRect();
    if (rect.IsRectEmpty())
        return;
    if (!m_moveIconLoaded) {
        // Set before the attempt, so a picture that can't be loaded is asked for once and not on
        // each repaint; the square below then takes its place.
        m_moveIconLoaded = true;
        const CPtr<OrvexGDI::CLtBitmapDisposable> icon = ImageManager::Instance()->GetBitmap(QStringLiteral("Move.png"));
        m_moveIcon = CPtr<OrvexGDI::CLtBitmap>(icon.get());
    }
    if (m_moveIcon) {
        context.DrawBitmap(m_moveIcon.get(), rect);
        return;
    }
    // Without the picture a plain square still shows where to press.
    CPenSession pen(context, MakePtr<CGDIPen>(COLORREF(GetHighlightColour()), BYTE(192), double(pixelsToTile(1))));
    CBrushSession brush(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(192)));
    context.Rectangle(rect);
}

void CSelectMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    // The hook has a before and an after pass. Answering in both would add the buttons twice.
    if (after)
        GetCanvasButtons(captions, icons);
}

void CSelectMt::BuildContextBar()
{
    const CSelection* current = selection();
    if (!current || current->GetCount() != 1) {
        CBaseMt::BuildContextBar();
        return;
    }
    for (const int command : BuildContextBarCommands(nullptr))
        AddContextBarControl(command);
}

namespace {

quint32 SelectHighlightColour(const CSelection* selection)
{
    if (!selection || selection->IsEmpty() || !selection->GetObjects().front())
        return kNoLayerHighlight;
    const CLayer* layer = selection->GetObjects().front()->GetLayerLink();
    return layer ? layer->GetColour() : kNoLayerHighlight;
}

void SelectDrawPolygon(CRenderContextStack& context, std::vector<CPoint> points, bool closed)
{
    if (points.empty())
        return;
    // The points are a copy, so the first can be repeated at the end to close the shape: four
    // corners become five points.
    if (closed)
        points.push_back(points.front());
    std::vector<POINT> raw(points.begin(), points.end());
    context.PolyLine(raw.data(), static_cast<int>(raw.size()));
}

} // namespace

void CSelectMt::renderHandles(CRenderContextStack& context) const
{
    const HandleList handles = GetScaleHandles();
    if (handles.IsEmpty())
        return;
    // The order is live transform, object, spread. The live transform acts in the frame and has to
    // come first, or a scale would work along the page's axes instead of the object's.
    const O2DLtGeneral place = SelectThen(SelectThen(GetExtraTransform(), objectTransform()), spreadToTile());
    const int half = std::max(1, pixelsToTile(GetHandleSize()) / 2);
    for (std::size_t i = 0; i < handles.points.size(); ++i) {
        // Only the handle's position is transformed; its square is built in the tile afterwards.
        // Handles therefore keep their size and stay upright however the selection is scaled or
        // turned.
        CPoint point = handles.points[i];
        place.ApplyTo(point);
        const unsigned kind = i < handles.kinds.size() ? handles.kinds[i] : 0;
        RenderHandle(context, kind, CRect(point.x - half, point.y - half, point.x + half, point.y + half));
    }
}

void CSelectMt::RenderHandle(CRenderContextStack& context, unsigned, const CRect& tileRect) const
{
    // The pen and brush are those that RenderSelectionFeedback has open: the highlight colour
    // outside, white inside.
    context.Rectangle(tileRect);
}

void CSelectMt::renderCentreHandle(CRenderContextStack& context) const
{
    const HandleList centres = GetCentreHandles();
    const auto centre = centres.Find(HandleGeometry::kRotationCentre);
    if (!centre)
        return;
    CPoint at = *centre;
    // The two cases use different spaces. The drag's live centre is already in spread coordinates
    // and needs only spreadToTile; the resting centre is in the frame and needs the whole chain.
    if (const CCentreHandleDrag* drag = m_dragging ? runningDrag<CCentreHandleDrag>() : nullptr) {
        at = drag->GetLiveCentre();
        spreadToTile().ApplyTo(at);
    } else {
        frameToTile().ApplyTo(at);
    }
    const int r = GetHalfHandleTile();
    context.Ellipse(CRect(at.x - r, at.y - r, at.x + r, at.y + r));
    if (m_dragging)
        return;
    const HandleList rotate = GetRotateHandles();
    if (rotate.IsEmpty())
        return;
    CPoint arm = rotate.points.front();
    frameToTile().ApplyTo(arm);
    SelectDrawPolygon(context, {at, arm}, false);
    context.Ellipse(CRect(arm.x - r, arm.y - r, arm.x + r, arm.y + r));
}

namespace {

// One label: a dimension line offset from the edge a-b towards side, ticks across its ends, and the text in a
// white box at its middle, running along the edge (turned over when flip is set so that it reads upwards).
void SelectDrawDimension(CRenderContextStack& context, CPoint a, CPoint b, int side, bool flip, const QString& text,
                         int margin, COLORREF colour)
{
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double length = std::hypot(ex, ey);
    // Also keeps the divisions below from dividing by zero when both ends coincide.
    if (length < 1.0)
        return;
    const double ux = ex / length;
    const double uy = ey / length;
    // The side's perpendicular: +1 turns the edge's direction a quarter clockwise on screen.
    const double vx = -uy * side;
    const double vy = ux * side;
    // Measured centred on the origin, so the same box fits without change once the origin is moved
    // to the middle of the line. The context must already hold the label font.
    const CRect measured = context.TextOutBBox(POINT{0, 0}, text, CRenderContextStack::TextHCentre | CRenderContextStack::TextVCentre);
    const int t = int(std::ceil(double(measured.Height())));
    const int q = int(std::ceil(t * 0.25));
    const CPoint o(int(std::lround(vx * t)), int(std::lround(vy * t)));
    const CPoint tick(int(std::lround(vx * q)), int(std::lround(vy * q)));
    a.Offset(o.x, o.y);
    b.Offset(o.x, o.y);
    {
        CPenSession pen(context, MakePtr<CGDIPen>(colour, BYTE(224), double(std::max(1, margin / 4))));
        SelectDrawPolygon(context, {a, b}, false);
        for (const CPoint& end : {a, b})
            SelectDrawPolygon(context, {CPoint(end.x + tick.x, end.y + tick.y), CPoint(end.x - tick.x, end.y - tick.y)},
                              false);
    }
    const CPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
    const double sign = flip ? -1.0 : 1.0;
    // Moves the origin to the middle of the line and turns the x axis along the edge. flip negates
    // both directions, which is half a turn: text on an edge that runs down the screen then reads
    // upwards.
    const O2DLtGeneral along(ux * sign, -uy * sign, double(middle.x), uy * sign, ux * sign, double(middle.y));
    CTransformSession turned(context, along);
    CRect box = measured;
    box.InflateRect(margin, margin);
    {
        CPenSession pen(context, CGDIPen::GetNull());
        CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(224)));
        context.Rectangle(box);
    }
    CPenSession pen(context, CGDIPen::GetNull());
    CBrushSession brush(context, MakePtr<CGDIBrush>(colour, BYTE(224)));
    context.TextOutBBox(POINT{0, 0}, text, CRenderContextStack::TextHCentre | CRenderContextStack::TextVCentre, true);
}

} // namespace

void CSelectMt::RenderLabel(CRenderContextStack& context, const CRect& spreadRect, bool width, bool height) const
{
    CRect r = spreadRect;
    r.NormalizeRect();
    CVantilView* view = GetView();
    const CPreferences* preferences = CPreferences::Instance();
    if (!view || r.Width() <= 1 || r.Height() <= 1 || (!width && !height))
        return;
    if (preferences && !preferences->GetDisplayToolReadout())
        return;
    const O2DLtGeneral toTile = spreadToTile();
    CPoint topLeft(r.left, r.top), topRight(r.right, r.top), bottomLeft(r.left, r.bottom), bottomRight(r.right, r.bottom);
    for (CPoint* corner : {&topLeft, &topRight, &bottomLeft, &bottomRight})
        toTile.ApplyTo(*corner);
    const int f = GetNodeHandleSize();
    // The margin grows with the node handle size: a size of 14 gives (14 - 10) / 2 + 2 = 4 pixels.
    const int margin = pixelsToTile((f - 10) / 2 + 2);
    const COLORREF colour = SelectHighlightColour(selection());
    // Has to be open before the dimensions are drawn, since they measure their text with it to
    // find their offset and box.
    CFontSession font(context, MakeFeedbackFont());
    // The width along the bottom edge, below it; the height along the right edge, outside it, read upwards, or
    // along the left edge, read downwards, when the rectangle is turned so that its left edge faces the right.
    if (width) {
        QString text;
        FormatUnitString(text, u"%h", {r.Width()});
        SelectDrawDimension(context, bottomLeft, bottomRight, 1, false, text, margin, colour);
    }
    if (height) {
        QString text;
        FormatUnitString(text, u"%v", {r.Height()});
        if (HandleGeometry::IsDiagonalQuadrant(LabelTurnAngle()))
            SelectDrawDimension(context, topLeft, bottomLeft, 1, false, text, margin, colour);
        else
            SelectDrawDimension(context, topRight, bottomRight, -1, true, text, margin, colour);
    }
}

void CSelectMt::renderCroppingFrameOutline(CRenderContextStack& context) const
{
    // Objects inside a picture frame: the frame's shape, dotted, so that the user sees where the crop lies.
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    // The first object's parent stands for the whole selection. Objects without a picture frame
    // around them end here, with nothing drawn.
    auto* frame = dynamic_cast<CPortholeDo*>(current->GetObjects().front()->GetParentLink());
    const CPtr<CBaseDo> shape = frame ? frame->GetContent() : nullptr;
    if (!shape)
        return;
    O2DPolyPolyCurve outline;
    shape->GetOutline(outline, false);
    if (outline.GetSize() == 0)
        return;
    // Only the first curve of the outline is drawn. It goes through spreadToTile alone, without
    // the live transform: the frame stays put while its content is dragged.
    O2DPolyPolyCurve first;
    first.Add(outline.GetAt(0));
    spreadToTile().ApplyTo(first);
    const double px = std::max(1, pixelsToTile(1));
    auto pen = MakePtr<CGDIPen>(static_cast<COLORREF>(SelectHighlightColour(current)), BYTE(255), px);
    pen->SetDashes({px, px});
    CPenSession dotted(context, pen);
    CBrushSession hollow(context, CGDIBrush::GetNull());
    context.DrawOutline(first);
}

void CSelectMt::renderScaleLabel(CRenderContextStack& context) const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    CRect bounds = current->GetFrameRect();
    // The live scale works in the frame, so it goes before the object transform. The result is in
    // spread coordinates, which RenderLabel expects, as it adds the step to the tile itself.
    GetLiveScale().ApplyTo(bounds);
    const O2DLtGeneral object = objectTransform();
    object.ApplyToMaxRect(bounds);
    bounds.NormalizeRect();
    // A handle on an edge changes one dimension, and only that one gets a label: top and bottom
    // show the height, left and right the width, corners both.
    const bool width = m_handleKind != HandleGeometry::kTop && m_handleKind != HandleGeometry::kBottom;
    const bool height = m_handleKind != HandleGeometry::kRight && m_handleKind != HandleGeometry::kLeft;
    RenderLabel(context, bounds, width, height);
}

void CSelectMt::renderRotateReadOut(CRenderContextStack& context) const
{
    CSelection* current = selection();
    const HandleList centres = GetCentreHandles();
    const auto centre = centres.Find(HandleGeometry::kRotationCentre);
    const CPreferences* preferences = CPreferences::Instance();
    if (!current || current->IsEmpty() || !centre || (preferences && !preferences->GetDisplayToolReadout()))
        return;
    CPoint c = *centre;
    frameToTile().ApplyTo(c);
    const int r = GetHalfHandleTile();
    context.Ellipse(CRect(c.x - r, c.y - r, c.x + r, c.y + r));
    renderAngleLabel(context, c);
    const HandleList rotate = GetRotateHandles();
    if (rotate.IsEmpty())
        return;
    // The arm to where the handle is now, and half an arm towards where it would be unturned.
    CPoint arm = rotate.points.front();
    CPoint rest = arm;
    const O2DLtGeneral toTile = frameToTile();
    // The arm takes the live transform and the rest line doesn't, which is how the angle between
    // them opens during the drag.
    SelectThen(GetExtraTransform(), toTile).ApplyTo(arm);
    toTile.ApplyTo(rest);
    // Turns the resting handle back about the centre by the selection's present angle, so the half
    // arm marks angle 0. An object that started at 3000 and has been dragged by 1500 shows 45
    // degrees between the two lines.
    O2DLtGeneral(c, O2DLtRotate(-current->GetRotationAngle())).ApplyTo(rest);
    SelectDrawPolygon(context, {c, arm}, false);
    context.Ellipse(CRect(arm.x - r, arm.y - r, arm.x + r, arm.y + r));
    SelectDrawPolygon(context, {c, CPoint((c.x + rest.x) / 2, (c.y + rest.y) / 2)}, false);
}

void CSelectMt::RenderScaleFeedback(CRenderContextStack& context) const
{
    renderScaleLabel(context);
    renderCroppingFrameOutline(context);
}

void CSelectMt::RenderRotateFeedback(CRenderContextStack& context) const
{
    renderRotateReadOut(context);
    renderCroppingFrameOutline(context);
}

void CSelectMt::RenderShearFeedback(CRenderContextStack&) const {}

void CSelectMt::RenderCentreFeedback(CRenderContextStack& context) const
{
    renderCentreHandle(context);
}

// ---- Overlay areas ----

CRect CSelectMt::GetFeedbackBounds() const
{
    CSelection* current = selection();
    CVantilView* view = GetView();
    if (!current || current->IsEmpty() || !view)
        return CBaseMt::GetFeedbackBounds();
    if (!m_dragging) {
        // At rest the handles, labels and buttons may lie anywhere around the selection: the whole window.
        CRect client(CPoint(0, 0), view->GetClientSize());
        GetScreenToTileTransform().ApplyToMaxRect(client);
        client.NormalizeRect();
        return client;
    }
    // While dragging only what the drag can have touched: the handle frame where the drag takes it, its labels
    // and the rotation centre.
    CRect frame;
    // The handle frame takes the same chain as the drawing in RenderSelectionFeedback. If the two
    // differed, parts of the moving frame would lie outside the area and leave traces.
    GetHandleFrame(frame);
    frame.NormalizeRect();
    const O2DLtGeneral place = SelectThen(SelectThen(GetExtraTransform(), objectTransform()), spreadToTile());
    place.ApplyToMaxRect(frame);
    frame.NormalizeRect();
    CRect bounds = GrowForHandleLabels(frame);
    const int d = GetHalfHandleTile();
    const CPoint centre = shownCentreTile();
    bounds = UnionOf(bounds, CRect(centre.x - d, centre.y - d, centre.x + d, centre.y + d));
    return UnionOf(bounds, CBaseMt::GetFeedbackBounds());
}

CPoint CSelectMt::shownCentreTile() const
{
    if (const CCentreHandleDrag* drag = m_dragging ? runningDrag<CCentreHandleDrag>() : nullptr) {
        CPoint at = drag->GetLiveCentre();
        spreadToTile().ApplyTo(at);
        return at;
    }
    const HandleList centres = GetCentreHandles();
    CSelection* current = selection();
    const CPoint middle = current ? current->GetFrameRect().CenterPoint() : CPoint();
    // With the centre hidden, as on a frame too small for it, the middle of the frame is used, so
    // the callers get a point in either case.
    CPoint at = centres.Find(HandleGeometry::kRotationCentre).value_or(middle);
    frameToTile().ApplyTo(at);
    return at;
}

CRect CSelectMt::GrowForHandleLabels(const CRect& tileRect) const
{
    if (tileRect.IsRectEmpty() || tileRect.Width() < 2 || tileRect.Height() < 2)
        return tileRect;
    CRect out = tileRect;
    const int d = GetHalfHandleTile();
    const O2DLtGeneral toTile = frameToTile();
    if (!m_dragging) {
        const HandleList centres = GetCentreHandles();
        for (CPoint point : centres.points) {
            toTile.ApplyTo(point);
            out = UnionOf(out, CRect(point.x - d, point.y - d, point.x + d, point.y + d));
        }
        return out;
    }
    const CPoint centre = shownCentreTile();
    if (runningDrag<CCentreHandleDrag>())
        return UnionOf(out, CRect(centre.x - d, centre.y - d, centre.x + d, centre.y + d));
    if (runningDrag<CRotateHandleDrag>()) {
        // The widest angle label, "359.99°", in the feedback font, placed as it is drawn.
        const int f = GetNodeHandleSize();
        const int half = pixelsToTile(f * 4);
        out = UnionOf(out, CRect(centre.x - half, centre.y - d, centre.x + half,
                                 centre.y + d + pixelsToTile(2 * f + 4)));
    }
    return out;
}

void CSelectMt::GrowForDragLabel(CRect& rect) const
{
    // A scale drag's size labels stand outside the frame: room for the dimension lines and their text.
    if (!m_dragging || !runningDrag<CScaleHandleDrag>() || rect.IsRectEmpty() || rect.Width() <= 1 || rect.Height() <= 1)
        return;
    const int f = GetNodeHandleSize();
    // With a size of 14, m is 3 * 2 + 14 + 7 = 27 pixels. The rectangle then grows by about 27 +
    // 112 = 139 pixels at each side, and by 27 + 28 = 55 at top and bottom.
    const int m = 3 * ((f - 10) / 2) + f + 7;
    const int grow = pixelsToTile(m);
    // The height label turns its text along the right edge: as wide as a width label is long.
    rect.InflateRect(grow + pixelsToTile(8 * f), grow + pixelsToTile(2 * f));
}

QString CSelectMt::GetAngleLabelText() const
{
    QString text;
    const CRotateHandleDrag* rotate = runningDrag<CRotateHandleDrag>();
    const int angle = rotate ? OCAngle::SafeAdd(rotate->GetRotationDelta(), rotate->GetStartRotation()) : 0;
    FormatUnitString(text, u"%u", {kAngleLabelUnit, angle});
    return text;
}

CRect CSelectMt::GetAngleLabelBox(OrvexGDI::CRenderContextStack& context, const CPoint& centre,
                                  const QString& text) const
{
    const POINT at{centre.x, centre.y + GetHalfHandleTile()};
    // Measures with the font the context holds at the time, so the caller opens the feedback font
    // first, as renderAngleLabel does.
    CRect box = context.TextOutBBox(at, text, CRenderContextStack::TextHCentre);
    // The box clears the centre marker by a little more than half a handle.
    box.OffsetRect(0, pixelsToTile(2));
    return box;
}

void CSelectMt::renderAngleLabel(CRenderContextStack& context, const CPoint& centre) const
{
    // The angle the selection will have, upright under the rotation centre.
    const QString text = GetAngleLabelText();
    const COLORREF colour = SelectHighlightColour(selection());
    CFontSession font(context, MakeFeedbackFont());
    const CRect box = GetAngleLabelBox(context, centre, text);
    {
        CPenSession pen(context, CGDIPen::GetNull());
        CBrushSession white(context, MakePtr<CGDIBrush>(COLORREF(0xFFFFFF), BYTE(224)));
        context.Rectangle(box);
    }
    CPenSession pen(context, CGDIPen::GetNull());
    CBrushSession brush(context, MakePtr<CGDIBrush>(colour, BYTE(192)));
    // Drawn from the corner of the finished box without the centring flag: the box already
    // includes the centring and the gap under the marker, and applying them again would push the
    // text out of it.
    context.TextOutBBox(POINT{box.left, box.top}, text, 0, true);
}

void CSelectMt::RenderSelectionFeedback(CRenderContextStack& context) const
{
    CSelection* current = selection();
    if (!current || current->IsEmpty())
        return;
    const quint32 highlight = SelectHighlightColour(current);
    const double line = std::max(1, pixelsToTile(1));
    // The brush session is given a pointer to this fill, so the fill is declared before it and
    // thus destroyed after it.
    const CFillSolid white(0xFFFFFF, QString());
    CBrushSession brush(context, &white, nullptr);
    CPenSession pen(context, MakePtr<CGDIPen>(static_cast<COLORREF>(highlight), BYTE(192), line));

    // The frame under the live transform.
    const CRect frame = current->GetFrameRect();
    const O2DLtGeneral place = SelectThen(SelectThen(GetExtraTransform(), objectTransform()), spreadToTile());
    std::vector<CPoint> corners = {CPoint(frame.left, frame.top), CPoint(frame.right, frame.top),
                                   CPoint(frame.right, frame.bottom), CPoint(frame.left, frame.bottom)};
    for (CPoint& corner : corners)
        place.ApplyTo(corner);
    SelectDrawPolygon(context, corners, true);
    const CHandleDrag* handleDrag = GetHandleDrag();
    if (m_dragging && handleDrag && handleDrag->MovesOutlines()) {
        const bool many = current->GetCount() > kManyDragOutlines;
        // The hairline drawer may decline by returning false; the ordinary path below then draws
        // the outlines. When it succeeds, the handles and the drag's own feedback still have to
        // follow, hence the call before the return.
        if (many && m_hairlines.Draw(context, place, highlight, 192,
                                     {&handleDrag->GetClosedOutlines(), &handleDrag->GetOpenOutlines()})) {
            finishSelectionFeedback(context);
            return;
        }
        // This brush and the thin pen end with the block. The handles drawn afterwards need the
        // white fill and the normal line again.
        CBrushSession hollow(context, CGDIBrush::GetNull());
        // Above 100 objects the pen gets width 0, bevelled joins and flat ends, and the lowest
        // drawing quality, trading looks for a drag that keeps up with the mouse. Exactly 100
        // still gets the full line.
        auto thin = MakePtr<CGDIPen>(static_cast<COLORREF>(highlight), BYTE(192), many ? 0.0 : line);
        if (many) {
            thin->SetJoin(CGDIPen::JoinBevel);
            thin->SetCap(CGDIPen::CapButt);
        }
        CPenSession thinPen(context, thin);
        const int quality = context.GetDrawQuality();
        if (many)
            context.SetDrawQuality(OrvexGDI::DrawQualityFastest);
        for (const O2DPolyPolygon* contours : {&handleDrag->GetClosedOutlines(), &handleDrag->GetOpenOutlines()}) {
            if (contours->IsEmpty())
                continue;
            // The contours are placed in a copy, because the drag keeps its outlines in the frame
            // and the next repaint applies a new live transform to them from the start.
            m_dragPlaced = *contours;
            place.ApplyTo(static_cast<O2DArrayPoint&>(m_dragPlaced));
            context.PolyPolygon(m_dragPlaced);
        }
        // The context belongs to the caller, so its quality is put back before the handles and
        // labels are drawn.
        context.SetDrawQuality(quality);
    }
    finishSelectionFeedback(context);
}

void CSelectMt::finishSelectionFeedback(CRenderContextStack& context) const
{
    // Handles go on after the frame and outlines, so they lie on top. At rest the rotation centre
    // follows; during a drag the drag draws its own feedback instead.
    renderHandles(context);
    if (!m_dragging) {
        renderCentreHandle(context);
        return;
    }
    if (const CHandleDrag* handleDrag = GetHandleDrag())
        handleDrag->RenderFeedback(context);
}
