/*
 * Turns the painted lines of the selected objects into filled objects of their own.
 * BuildLineObjects converts the selection to curve copies, flattens their paths and lets each line
 * style generate its shapes into a visitor, which collects them as pieces. OnLineAsObject builds
 * that result first, then takes the lines off the originals, deletes the objects collected for
 * their chain line, and adds and selects the result, all within one group scope. The order
 * matters: once the lines are gone there is nothing left to trace.
 */
#include "commandtargets/LineAsObjectCt.h"

#include "document/BroadcastCodes.h"
#include "commands/CmdDelete.h"
#include "commands/SoloModeManager.h"
#include "document/CmdGroupScope.h"
#include "document/DisplayList.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/MetaFileLineEnds.h"
#include "platform/gdi/ObjectsLineVisitor.h"
#include "platform/geom/O2DArrayDblPoint.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"
#include "view/UndoAdd.h"
#include "view/UndoEdit.h"

#include <functional>

namespace {

constexpr unsigned kLineAsObjectText = 1130;   // "Line as new %=ObjectName%"
// Curves are flattened this finely (document units) before their lines are traced; the lines whose styles
// lay their own pieces (brush strokes, chains) follow the path far more closely.
constexpr int kFlattenTolerance = 250;
constexpr int kOwnPiecesTolerance = 1;

// The kinds whose painted shape the conversion traces band by band.
bool isSimpleLineStyle(const CLineStyle* style)
{
    // A line of kind none counts as simple here; callers that need a painted line test hasLine as
    // well.
    return style
        && (style->IsNone() || dynamic_cast<const CLineStyleSolid*>(style) || dynamic_cast<const CLineStyleDashed*>(style)
            || dynamic_cast<const CLineStyleCalligraphic*>(style));
}

bool hasLine(const CLineStyle* style) { return style && !style->IsNone(); }

bool isChainLine(const CLineStyle* style) { return dynamic_cast<const CLineStyleChain*>(style) != nullptr; }

// What the command is offered for: the first filled object's line is a plain one the conversion traces.
bool isConvertibleLine(const CLineStyle* style)
{
    // Stricter than the conversion itself: BuildLineObjects also handles chains and other styles,
    // but the command is offered only if the first filled object passes this test.
    return hasLine(style) && !style->HasValidPressureProfile() && style->GetWidth() > 0.0 && isSimpleLineStyle(style);
}

// Calls visit on every filled object under object, depth first, until it returns false.
bool visitFilled(const CPtr<CBaseDo>& object, const std::function<bool(CFilledDo&)>& visit)
{
    if (!object)
        return true;
    // A container is not visited itself, only what it holds. A false from any depth is passed up
    // at once and ends the whole walk.
    if (const CPtr<CContainerDo> container = object->AsContainer()) {
        for (int i = 0; i < container->GetCount(); ++i) {
            if (!visitFilled(container->GetChild(i), visit))
                return false;
        }
        return true;
    }
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    // Objects that are not filled objects count as visited, so the walk goes on past them.
    return !filled || visit(*filled);
}

// Each piece of the line becomes a curve object filled with the line's colour and without a line.
class CGetObjectsLineVisitor : public CObjectsLineVisitor {
public:
    // Both references are kept, so the list and the source curve must outlive the visitor;
    // convertLineToObjects uses it only within its own call.
    CGetObjectsLineVisitor(DrawObjectList& pieces, CPolyCurveDo& source) : m_pieces(pieces), m_source(source) {}

    void OnPolygon(const O2DPolyPolygon& polygon) override
    {
        if (polygon.GetPolyCount() == 0)
            return;
        const CPtr<CPolyCurveDo> piece = MakePtr<CPolyCurveDo>(polygon, true);
        // The order matters: copying the attributes brings the source's line and fill along, and
        // the next two calls replace them. Done the other way round, the piece would get the
        // source's line back and be painted in its fill instead of the line's colour.
        piece->CopyAttributesFrom(&m_source, true);
        piece->ApplyLineStyle(CLineStyle::GetNull());
        piece->SetBrushFill(m_source.GetPenFill(), false, false);
        m_pieces.push_back(CPtr<CBaseDo>(piece));
    }

    // A chain's element becomes a copy of itself where the line lays it.
    void OnDisplayListItem(const O2DLtGeneral& t, const CChain& chain, int index) override
    {
        const auto* list = dynamic_cast<const CDisplayList*>(&chain);
        // Chains that are not display lists, indices out of range and empty places are passed over
        // without a piece.
        if (!list || index < 0 || index >= list->GetCount() || !list->GetObjects()[std::size_t(index)])
            return;
        // The clone is transformed rather than the element, because the chain lays the same
        // element again at other places.
        const CPtr<CBaseDo> element = list->GetObjects()[std::size_t(index)]->Clone();
        if (!element)
            return;
        element->Transform(t);
        m_pieces.push_back(element);
    }

private:
    DrawObjectList& m_pieces;
    CPolyCurveDo& m_source;
};

O2DArrayDblPoint doublesOf(const O2DPolyPolygon& path)
{
    O2DArrayDblPoint points;
    for (const CPoint& p : path)
        points.Add(O2DDblPoint(p.x, p.y));
    return points;
}

// The end shapes of every open path; internal ends shorten their path under them.
void addLineEndShapes(O2DOutline& outline, const CLineStyle& style, CLineStyleVisitor& visitor)
{
    for (int i = 0; i < outline.GetSize(); ++i) {
        if (outline.IsClosed(i) || outline.GetAt(i).GetSize() < 2)
            continue;
        // The ends are worked out on double coordinates; a shortened path is turned back to
        // integer points below.
        O2DArrayDblPoint points = doublesOf(outline.GetAt(i));
        if (!style.IsInternalEnds()) {
            CMetaFileLineEnds::ProcessExternal(visitor, points, style);
            continue;
        }
        // Only a path that was really shortened is put back, marked open. The line's body is
        // generated from this outline afterwards, so it stops beneath its end shape instead of
        // showing past it.
        if (CMetaFileLineEnds::ProcessInternal(visitor, points, style))
            outline.GetAt(i) = O2DPolyPolygon(points.ToArrayPoint(), false);
    }
}

void convertLineToObjects(DrawObjectList& pieces, CPolyCurveDo& source, const CLineStyle& style)
{
    CGetObjectsLineVisitor visitor(pieces, source);
    // Styles that lay their own pieces get the finely flattened outline and generate everything
    // themselves; the separate handling of line ends further down is for the simple styles alone.
    if (!isSimpleLineStyle(&style)) {
        O2DOutline flat;
        source.GetFlatOutline(flat, kOwnPiecesTolerance);
        style.Generate(flat, visitor);
        return;
    }
    const CPtr<O2DPolyCurve> curves = source.GetTransformedCurves();
    if (!curves)
        return;
    O2DOutline outline;
    // Closedness is carried over for each curve, as it decides whether addLineEndShapes gives the
    // path ends.
    for (int i = 0; i < curves->GetSize(); ++i) {
        const O2DCurve& curve = curves->GetAt(i);
        O2DArrayPoint points;
        curve.ExpandAdaptive(points, kFlattenTolerance);
        outline.Add(O2DPolyPolygon(points, curve.IsClosed()), curve.IsClosed());
    }
    // Has to come before Generate, since internal ends change the outline that the line's body is
    // traced from. A style without ends goes straight to Generate.
    if (style.GetStartLineEnd() != 0 || style.GetFinishLineEnd() != 0)
        addLineEndShapes(outline, style, visitor);
    style.Generate(outline, visitor);
}

} // namespace

BEGIN_MESSAGE_MAP(CLineAsObjectCt, CBaseCt)
    ON_COMMAND(CLineAsObjectCt::kLineAsObject, &CLineAsObjectCt::OnLineAsObject)
    ON_UPDATE_COMMAND_UI(CLineAsObjectCt::kLineAsObject, &CLineAsObjectCt::OnUpdateLineAsObject)
END_MESSAGE_MAP()

bool CLineAsObjectCt::CanDetachLine(const CSelection* selection)
{
    if (!selection)
        return false;
    const CLineStyle* first = nullptr;
    bool found = false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        // The callback returns false at the first filled object, which ends the walk even if that
        // object has no line. A selection whose first object has only a fill and whose second has
        // a solid line is therefore not offered the command.
        visitFilled(object, [&](CFilledDo& filled) {
            first = filled.GetLineStyle();
            found = true;
            return false;
        });
        if (found)
            break;
    }
    return isConvertibleLine(first);
}

CPtr<CBaseDo> CLineAsObjectCt::BuildLineObjects(const CSelection& selection)
{
    DrawObjectList copies;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        // ConvertToCurves puts its curves into copies, and only these are worked on from here, so
        // the selection keeps its objects and lines.
        if (object)
            object->ConvertToCurves(copies);
    }
    DrawObjectList pieces;
    for (const CPtr<CBaseDo>& copy : copies) {
        const CPtr<CPolyCurveDo> curve = copy.Cast<CPolyCurveDo>();
        const CLineStyle* style = curve ? curve->GetLineStyle() : nullptr;
        // Copies that are not curves or have no line give nothing, so a mixed selection yields
        // pieces just for its visible lines.
        if (hasLine(style))
            convertLineToObjects(pieces, *curve, *style);
    }
    if (pieces.empty())
        return nullptr;
    if (pieces.size() == 1)
        return pieces.front();
    return CPtr<CBaseDo>(MakePtr<CGroupDo>(pieces, CContainerDo::TypePlain));
}

void CLineAsObjectCt::OnUpdateLineAsObject(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanDetachLine(GetSelection()) ? TRUE : FALSE);
}

void CLineAsObjectCt::OnLineAsObject()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!CanDetachLine(selection))
        return;
    // Built while the lines are still on the objects; an empty result ends the command before
    // anything has changed.
    const CPtr<CBaseDo> result = BuildLineObjects(*selection);
    if (!result)
        return;
    // Spread, layer and text are fetched before the edits, because the steps below change the
    // selection.
    const int spread = selection->GetSpreadIndex();
    CSpread* spreadObject = selection->GetSpread();
    const CPtr<CLayer> layer = spreadObject ? CPtr<CLayer>(spreadObject->GetCurrentLayer()) : CPtr<CLayer>();
    const QString text = LoadResString(kLineAsObjectText);
    // From the last selected to the first, as the removals then leave the earlier places as they were.
    std::vector<CPtr<CBaseDo>> chainLined;
    // Collected now, in reverse, because the deletions below take objects out of the selection
    // while they run.
    const auto& selected = selection->GetObjects();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (isChainLine((*it)->GetLineStyle()) && !(*it)->AsContainer())
            chainLined.push_back(*it);
    }
    CVantilView* view = GetView();
    CSoloModeManager* solo = view ? view->GetSoloMode() : nullptr;
    // While solo mode is active its container is handed to the delete command; otherwise the
    // command gets null.
    const CPtr<CBaseDo> soloScope = solo && solo->IsActive() ? CPtr<CBaseDo>(solo->GetSoloContainer().get()) : nullptr;
    CCmdGroupScope group(document, text);
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->BroadcastHint(Broadcast::ObjectsEditing, selection);
            // The undo event is made from the selection before any line is taken off, so it
            // records the objects with their lines. Made after the loop, it would have no lines to
            // bring back.
            auto event = std::make_unique<CUndoEdit>(*selection);
            for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
                visitFilled(object, [](CFilledDo& filled) {
                    // Chain lines are left on here: the objects collected in chainLined are
                    // deleted below, and undoing that must bring them back with their line.
                    if (hasLine(filled.GetLineStyle()) && !isChainLine(filled.GetLineStyle()))
                        filled.ApplyLineStyle(CLineStyle::GetNull());
                    return true;
                });
            }
            document->BroadcastHint(Broadcast::ObjectsEdited, selection);
            return event;
        },
        text);
    // A chain line's elements are now objects of their own, so the object that laid them goes.
    for (const CPtr<CBaseDo>& object : chainLined) {
        // The delete command works on a selection holding just this object, so the other selected
        // objects stay. The real selection then drops the object itself, if it is still listed
        // there.
        CSelection alone(document, object);
        group.DoCommandOn(CPtr<OCCmd>(MakePtr<CCmdDelete>(soloScope)), &alone);
        if (const int at = selection->IndexOf(object.get()); at >= 0)
            selection->RemoveAt(at);
    }
    document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            document->AddObject(result, spread, layer);
            // The result is selected before the undo event is made, because CUndoAdd takes the
            // added object from the selection.
            selection->SelectOnlyOnSpread(result, spread);
            document->BroadcastHint(Broadcast::ObjectsAdded, selection);
            return std::make_unique<CUndoAdd>(*selection);
        },
        text);
}
