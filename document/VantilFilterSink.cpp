/*
 * Builds a tree of draw objects from the calls of an import filter. BeginImport prepares the root
 * or the first layer, the Begin and End calls move the current container up and down, and each Add
 * call makes an object, paints it, applies the accumulated transform and passes it to addObject.
 * The current group and the stack of parents must stay in step, because closing a group relies on
 * the stack to find its way back. Transforms act when an object is added, so a later push or pop
 * does not move earlier objects. EndImport then delivers the result according to the mode, which
 * has to be set before BeginImport.
 */
#include "document/VantilFilterSink.h"

#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ArtTextDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "objects/QsGroupDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Kinds.h"
#include "objects/StoryVisitors.h"
#include "text/TextAtt.h"

#include <cmath>
#include <cstdlib>

namespace {

// A local static is built on first use, so a hook can be installed even from another file's static
// initialiser. The sinks share this one hook, and no lock guards it.
VantilFilterSink::PlacementHook& filterSinkPlacementHook()
{
    static VantilFilterSink::PlacementHook hook;
    return hook;
}

// Picture frames made by the sink show their content cropped to the first child.
CPtr<CPortholeDo> makeImportClipFrame()
{
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    frame->SetOrder(1);
    frame->SetStyle(CPortholeDo::Cropped);
    return frame;
}

// A quick shape of the type (0 rectangle, 1 ellipse) built in rect.
CPtr<CQsGroup1Do> makeImportQuickShape(int type, const CRect& rect)
{
    CPtr<CQsGroup1Do> shape = MakePtr<CQsGroup1Do>(type);
    shape->SetShapeType(type);
    shape->FitShapeToRect(rect, O2DLtGeneral());
    return shape;
}

// These are the roots that take in further top-level objects. With another kind of root, addObject
// puts a new group around the old root and the newcomer.
bool isCollectingContainer(const CBaseDo& object)
{
    return dynamic_cast<const CGroupDo*>(&object) || dynamic_cast<const CPortholeDo*>(&object);
}

// A flat transparency's level, when the transparency is one.
const OrvexGDI::CTransparencyFlat* flatTransparency(const OrvexGDI::CFill* transparency)
{
    return dynamic_cast<const OrvexGDI::CTransparencyFlat*>(transparency);
}

// Pixels at dpi (96 when the picture says nothing) in document units, rounded half away from zero.
LONG filterSinkPixelsToUnits(LONG pixels, int dpi)
{
    // A zero or negative resolution counts as 96. Examples: 150 pixels at 300 dpi give 150 * 72000
    // / 300 = 36000 units, and 96 pixels at 0 dpi give 72000.
    const double resolution = dpi > 0 ? dpi : 96.0;
    return static_cast<LONG>(std::round(double(pixels) * 72000.0 / resolution));
}

} // namespace

void VantilFilterSink::SetPlacementHook(PlacementHook hook) { filterSinkPlacementHook() = std::move(hook); }

// Only the address of the target rectangle is kept, and it is read in GetTargetRect, so the
// caller's rectangle must live at least until then.
VantilFilterSink::VantilFilterSink(PictureImportList* receiver, const CRect* target)
    : m_targetRect(target), m_receiver(receiver)
{
}

VantilFilterSink::~VantilFilterSink() = default;

void VantilFilterSink::SetTarget(CVantilDoc* document, CVantilView* view)
{
    m_document = document;
    m_view = view;
}

CSize VantilFilterSink::GetNaturalSize() const { return CSize(m_contentBounds.Width(), m_contentBounds.Height()); }

// ---- Area and start ----

int VantilFilterSink::GetTargetRect(CRect& rect)
{
    // The result is 0 when rect was filled with a sheet size. It is 1 when the caller's own area
    // was filled in, and also when no document or model is found, in which case rect is left
    // untouched.
    if (!m_document)
        return 1;
    if (m_targetRect) {
        rect = *m_targetRect;
        return 1;
    }
    // Here the sheet comes from the default model, not from the document, whose own model
    // BeginImport is about to change to the size of the drawing.
    if (m_mode == ModeNewDocument) {
        const CVnDocModel* model = CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal);
        if (!model)
            return 1;
        const CSize sheet = model->GetSheetSize();
        rect = CRect(0, 0, sheet.cx, sheet.cy);
        return 0;
    }
    const CVnDocModel* model = m_document->GetDocModel();
    if (!model)
        return 1;
    const CSize sheet = model->GetSheetSize();
    rect = CRect(0, 0, sheet.cx, sheet.cy);
    return 0;
}

// Returns 0 when the sink is ready for objects. In the new-document mode it returns 1 without a
// document or spread, and 2 when the first spread has no current layer. The other modes need no
// document and cannot fail here.
int VantilFilterSink::BeginImport(const CRect& source, const CRect& contentBounds, int clip, int lineMode)
{
    m_sourceRect = source;
    m_contentBounds = contentBounds;
    m_lineMode = lineMode;
    if (m_mode != ModeNewDocument) {
        // Only the low byte of clip counts: 1 makes a frame, 0x100 makes a plain group.
        if (clip & 0xFF) {
            CPtr<CPortholeDo> frame = makeImportClipFrame();
            // The rectangle has to be the frame's first child, since a cropped frame shows its
            // content through that one. dropEmptyRoot also counts on it being there when it
            // decides whether anything was imported.
            CPtr<CQsGroup1Do> shape = makeImportQuickShape(0, source);
            frame->Add(CPtr<CBaseDo>(shape.get()));
            m_root = CPtr<CBaseDo>(frame.get());
        } else {
            m_root = CPtr<CBaseDo>(MakePtr<CGroupDo>(2).get());
        }
        m_currentGroup = nullptr;
        m_parents.clear();
        m_finished = false;
        return 0;
    }
    if (!m_document)
        return 1;
    // The new document's pages take the size of the drawing.
    const CVnDocModel* current = m_document->GetDocModel();
    // The changes are made on a copy, and reach the document only through InitFromDocModel or
    // ApplyDocModel below.
    CVnDocModel model = current ? CVnDocModel(*current) : CVnDocModel(CVnDocModel::TypeNormal);
    if (!current)
        model.ResetToDefaults();
    model.SetDocumentType(CVnDocModel::TypeNormal);
    // A drawing without width or height, such as a single horizontal line, still gets a sheet of
    // at least 1 unit each way.
    model.SetSheetSize(CSize(std::max<LONG>(source.Width(), 1), std::max<LONG>(source.Height(), 1)));
    model.SetMargins(CRect());
    model.SetFacingPages(false);
    // A document without spreads is set up from the model and needs at least one page for that;
    // one that has spreads already is adapted to the model.
    if (m_document->GetSpreadCount() == 0) {
        model.SetPageCount(std::max(model.GetPageCount(), 1));
        m_document->InitFromDocModel(model, true);
    } else {
        m_document->ApplyDocModel(model);
    }
    if (m_document->GetSpreadCount() == 0)
        return 1;
    m_firstSpread = m_document->GetSpread(0);
    CLayer* layer = m_firstSpread ? m_firstSpread->GetCurrentLayer() : nullptr;
    if (!layer)
        return 2;
    // This layer receives the objects until the filter begins a second layer. It is listed in
    // m_layers as well, so that EndImport finishes it along with the later ones.
    m_currentLayer = CPtr<CLayer>(layer);
    m_layers.push_back(m_currentLayer);
    // The root stays null in this mode: top-level objects go to the current layer, and GetRoot has
    // nothing to give.
    m_root = nullptr;
    m_currentGroup = nullptr;
    m_parents.clear();
    m_firstLayerPending = true;
    m_finished = false;
    return 0;
}

// ---- Transforms ----

void VantilFilterSink::recomputeTransform()
{
    // The product is rebuilt from the list, so that popping never leaves rounding behind.
    m_transform.SetToIdentity();
    // The transforms are joined in the order they were pushed, each on the right of those before
    // it. An empty list leaves the identity.
    for (const O2DLtGeneral& t : m_transforms)
        m_transform.AddRight(t);
}

// Affects the objects added from now on. Those added before have already been transformed and keep
// their place.
void VantilFilterSink::PushTransform(const O2DLtGeneral& transform)
{
    m_transforms.push_back(transform);
    recomputeTransform();
}

// A pop without a matching push changes nothing and leaves the identity.
void VantilFilterSink::PopTransform()
{
    if (!m_transforms.empty())
        m_transforms.pop_back();
    recomputeTransform();
}

// ---- Structure ----

CPtr<CBaseDo> VantilFilterSink::addObject(const CPtr<CBaseDo>& object, const QString& name)
{
    // The places are tried in order: the open group, the current layer, then the root. The
    // returned container is what BeginGroup and BeginClip put on m_parents, and null there means
    // that closing the group leads back to the top level.
    if (!object)
        return nullptr;
    if (!name.isEmpty())
        object->SetNameWithType(name);
    if (m_currentGroup) {
        if (CPtr<CContainerDo> container = m_currentGroup->AsContainer())
            container->Add(object);
        return m_currentGroup;
    }
    if (m_mode == ModeNewDocument && m_currentLayer) {
        m_currentLayer->AddObject(object);
        return nullptr;
    }
    // A lone object becomes the root as it is, without a group around it.
    if (!m_root) {
        m_root = object;
        return nullptr;
    }
    if (isCollectingContainer(*m_root)) {
        if (CPtr<CContainerDo> container = m_root->AsContainer()) {
            container->Add(object);
            return m_root;
        }
    }
    // Two top-level objects need a common container. With a curve A as root, adding B gives a new
    // group holding A and then B, which becomes both the root and the open group.
    CPtr<CGroupDo> group = MakePtr<CGroupDo>(2);
    group->Add(m_root);
    group->Add(object);
    m_root = CPtr<CBaseDo>(group.get());
    m_currentGroup = m_root;
    // The new group is open now, so it needs its own entry on the stack; null says that nothing
    // lies above it. Without the entry, the next closing would take the parent of another group.
    m_parents.push_back(nullptr);
    return m_root;
}

// The group goes into its parent while still empty, which fixes its place in the stacking order
// ahead of later siblings. addObject has to run before m_currentGroup changes, or the group would
// be added to itself.
void VantilFilterSink::BeginGroup(const QString& name)
{
    CPtr<CBaseDo> group(MakePtr<CGroupDo>(2).get());
    const CPtr<CBaseDo> parent = addObject(group, name);
    m_parents.push_back(parent);
    m_currentGroup = group;
}

void VantilFilterSink::BeginIsolatedGroup(const QString& name)
{
    BeginGroup(name);
    // BeginGroup has just made the new group current, so the flag lands on it and not on its
    // parent.
    if (CGroupDo* group = dynamic_cast<CGroupDo*>(m_currentGroup.get()))
        group->SetIsolatedBlending(true);
}

// The limit of 1 lets a group dissolve when it is the only child of its parent. Inside a clip
// frame it stays, because the frame's shape brings the count to 2.
void VantilFilterSink::EndGroup() { closeCurrentGroup(1); }

void VantilFilterSink::BeginClip(const O2DPolyCurve& curve)
{
    CPtr<CPortholeDo> frame = makeImportClipFrame();
    const CPtr<CBaseDo> parent = addObject(CPtr<CBaseDo>(frame.get()), QString());
    m_parents.push_back(parent);
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curve);
    shape->SetWinding(true);
    frame->Add(CPtr<CBaseDo>(shape.get()));
    // The frame is transformed while it holds nothing but its clip shape. Content added later
    // brings its own transform, so doing this at the end would transform that content twice.
    frame->Transform(m_transform);
    m_currentGroup = CPtr<CBaseDo>(frame.get());
}

// With a limit of 0 the merge never applies, since the parent holds at least the frame itself. The
// frame must survive, or its content would lose the clipping.
void VantilFilterSink::EndClip() { closeCurrentGroup(0); }

// A group merges into its parent unless it blends its content apart (an isolated group) and the parent is not a
// plain group that can take that over.
bool VantilFilterSink::canMerge(const CBaseDo& group, const CBaseDo& parent)
{
    // Anything but a group passes, and so does a group with default transparency. Any other group
    // passes only if its parent has default transparency and its own opacity is 255, its blend
    // mode 0 and knockout off, which leaves the isolation flag for closeCurrentGroup to carry
    // over.
    const auto* own = dynamic_cast<const CGroupDo*>(&group);
    if (!own || own->HasDefaultTransparency())
        return true;
    const auto* target = dynamic_cast<const CGroupDo*>(&parent);
    return target && target->HasDefaultTransparency() && own->GetOpacity() == 255 && own->GetBlendMode() == 0 &&
           !own->GetKnockout();
}

// Closes the open group or clip and makes its parent current again, dissolving the group where
// that loses nothing. Example: group A holds only group B, and B holds two curves; at the end of B
// the curves move into A, B is removed, and A is current.
void VantilFilterSink::closeCurrentGroup(int limit)
{
    // An end call with nothing open is ignored and leaves the stack alone.
    if (!m_currentGroup)
        return;
    const CPtr<CBaseDo> group = m_currentGroup;
    // Objects outside a document have no parent links, so the sink keeps the container each group went into.
    CPtr<CBaseDo> parent;
    if (!m_parents.empty()) {
        parent = m_parents.back();
        m_parents.pop_back();
    }
    // The group went onto a layer or is the root, so there is no container to merge into. It stays
    // even when empty, and the next object goes to the top level.
    if (!parent) {
        m_currentGroup = nullptr;
        return;
    }
    CPtr<CContainerDo> parentContainer = parent->AsContainer();
    CPtr<CContainerDo> groupContainer = group->AsContainer();
    // The two cases differ: an empty group is removed whatever its siblings, while a filled one
    // must be within the limit and pass canMerge.
    if (parentContainer && groupContainer &&
        (groupContainer->GetCount() == 0 || (parentContainer->GetCount() <= limit && canMerge(*group, *parent)))) {
        // An empty group goes; a group that is its parent's only child gives its children to the parent.
        if (auto* target = dynamic_cast<CGroupDo*>(parent.get()))
            if (const auto* source = dynamic_cast<const CGroupDo*>(group.get()); source && source->GetIsolatedBlending())
                target->SetIsolatedBlending(true);
        // The children are held in a list of their own because RemoveAll empties the container
        // they are read from. They leave the old group before they enter the parent, so no child
        // is in two containers at once.
        std::vector<CPtr<CBaseDo>> children;
        for (int i = 0; i < groupContainer->GetCount(); ++i)
            children.push_back(groupContainer->GetChild(i));
        groupContainer->RemoveAll();
        // Adding the children at the end keeps the stacking order: a filled group is merged only
        // when it was the parent's sole child, so no sibling can end up on the wrong side of them.
        parentContainer->Remove(group);
        for (const CPtr<CBaseDo>& child : children)
            parentContainer->Add(child);
    }
    m_currentGroup = parent;
}

// In the new-document mode this switches to a real layer; in the other modes a layer is just a
// named group, closed again by EndLayer.
void VantilFilterSink::BeginLayer(const QString& name, int, int)
{
    if (m_mode != ModeNewDocument) {
        BeginGroup(name);
        return;
    }
    if (!m_firstSpread)
        return;
    // The first layer of the file takes over the layer that BeginImport found, and renames it if
    // the file gives a name. Making a new one here would leave an empty layer below the drawing.
    if (m_firstLayerPending) {
        m_firstLayerPending = false;
        if (!name.isEmpty() && m_currentLayer)
            m_currentLayer->SetName(name);
        return;
    }
    CPtr<CLayer> layer = MakePtr<CLayer>(name);
    m_firstSpread->AddLayer(layer, false);
    m_currentLayer = layer;
    // Groups left open on the former layer are forgotten. Otherwise addObject would prefer the
    // open group and put the new layer's objects into it.
    m_currentGroup = nullptr;
    m_parents.clear();
    m_layers.push_back(layer);
}

void VantilFilterSink::EndLayer(int, int, int)
{
    if (m_mode != ModeNewDocument) {
        EndGroup();
    } else {
        // Open groups end with the layer, but the layer stays current: objects that come before
        // the next BeginLayer still go onto it.
        m_currentGroup = nullptr;
        m_parents.clear();
    }
}

// ---- Paint ----

void VantilFilterSink::applyPaint(CFilledDo& object, const OrvexGDI::CGDIBrush* brush,
                                  const OrvexGDI::CGDIPen* pen) const
{
    // Copies brush and pen to an object that has not been transformed yet; the callers apply the
    // transform afterwards. Where a flat transparency goes depends on the fill: into a gradient's
    // stops, into the fill's alpha when there is also a line, or onto the object.
    const bool text = object.IsTextObject();
    const OrvexGDI::CFill* fill = brush ? brush->GetFill() : nullptr;
    const OrvexGDI::CFill* transparency = brush ? brush->GetTransparency() : nullptr;
    // Without a brush or fill the null fill is set explicitly, so the object does not show
    // whatever fill it was created with.
    object.SetBrushFill(fill ? fill : OrvexGDI::CFill::GetNull(), text, false);
    if (const OrvexGDI::CTransparencyFlat* flat = flatTransparency(transparency)) {
        const int level = flat->GetLevel();
        if (const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(fill)) {
            // A gradient carries its opacity in its stops, so the flat level goes into them.
            std::unique_ptr<OrvexGDI::CFill> clone = gradient->Clone();
            auto* faded = static_cast<OrvexGDI::CFillGradient*>(clone.get());
            OrvexGDI::ColourIntPairs keys = faded->GetColourIntPairs();
            for (int i = 0; i < keys.GetCount(); ++i) {
                OrvexGDI::CColour& colour = keys[i].GetColour();
                // Integer form of alpha * level / 255, rounded. With alpha 128 and level 128:
                // 16384 * 257 + 256 = 4210944, shifted right by 16 gives 64. With 255 and 255 the
                // result is 255, so full opacity is not worn down.
                colour.SetAlpha(static_cast<BYTE>((int(colour.GetAlpha()) * level * 257 + 256) >> 16));
            }
            faded->SetColourIntPairs(keys);
            object.SetBrushFill(faded, text, false);
        } else if (fill && !text && pen && pen->GetLineStyle()) {
            // With a line, the fill's own alpha: the object's transparency would fade the line too, and a
            // reopened project would read it into the line's alpha as well.
            std::unique_ptr<OrvexGDI::CFill> faded = fill->Clone();
            // The same scaling as for the gradient stops, applied to the one alpha of a clone; the
            // brush belongs to the caller and stays unchanged.
            faded->SetAlpha(static_cast<BYTE>((int(fill->GetAlpha()) * level * 257 + 256) >> 16));
            object.SetBrushFill(faded.get(), text, false);
        } else {
            object.SetTransparency(transparency);
        }
    } else if (transparency) {
        object.SetTransparency(transparency);
    }
    // Unlike a missing brush, a missing pen leaves the object's line settings as they are.
    if (!pen)
        return;
    const OrvexGDI::CFill* penFill = pen->GetPaint().GetFill();
    object.SetPenFill(penFill ? penFill : OrvexGDI::CFill::GetNull());
    if (const OrvexGDI::CTransparencyFlat* flat = flatTransparency(pen->GetPaint().GetTransparency()))
        object.SetPenAlpha(flat->GetLevel());
    const OrvexGDI::CLineStyle* style = pen->GetLineStyle();
    // Without a line style the pen's fill and alpha have been set, but the object keeps its own
    // line style.
    if (!style)
        return;
    // Works on a clone, as the pen is the caller's. In line mode 1 the style stays marked to scale
    // with the object, so the caller's later Transform reaches the width. In the other modes that
    // mark is off by then, and the width set here stands.
    std::unique_ptr<OrvexGDI::CLineStyle> line = style->Clone();
    line->SetScaleWithObject(true);
    if (m_lineMode != 1) {
        // Widths follow the import's transform once, and then stay as they are.
        line->SetWidth(m_transform.ApplyTo(line->GetWidth()));
        line->Transform(m_transform);
        line->SetScaleWithObject(false);
    }
    object.SetLineStyle(line.get(), OrvexGDI::CLineStyle::MaskAll);
}

// ---- Elements ----

void VantilFilterSink::AddRectangle(const QString& name, const CRect& rect, int, int,
                                    const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen)
{
    // The order is shape, paint, transform, then insertion, as in the other Add methods:
    // applyPaint settles whether the line follows the object's transform, so it has to come before
    // that transform.
    CPtr<CQsGroup1Do> shape = makeImportQuickShape(0, rect);
    applyPaint(*shape, brush, pen);
    shape->Transform(m_transform);
    addObject(CPtr<CBaseDo>(shape.get()), name);
}

void VantilFilterSink::AddEllipse(const QString& name, const CPoint& centre, int radiusX, int radiusY,
                                  const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen)
{
    // The quick shape is built from the box around the ellipse: centre (100, 50) with radii 30 and
    // 20 gives the box 70, 30, 130, 70.
    CPtr<CQsGroup1Do> shape =
        makeImportQuickShape(1, CRect(centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY));
    applyPaint(*shape, brush, pen);
    shape->Transform(m_transform);
    addObject(CPtr<CBaseDo>(shape.get()), name);
}

// The common end of the curve, polycurve and polygon calls. The curves stay in one object, so the
// fill rule can decide about holes between them; any rule other than kFillWinding leaves winding
// off.
void VantilFilterSink::addCurveObject(const QString& name, const O2DPolyCurve& curves,
                                      const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen, int fillRule)
{
    CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(curves);
    object->SetWinding(fillRule == kFillWinding);
    applyPaint(*object, brush, pen);
    object->Transform(m_transform);
    addObject(CPtr<CBaseDo>(object.get()), name);
}

void VantilFilterSink::AddCurve(const QString& name, const O2DCurve& curve, const OrvexGDI::CGDIBrush* brush,
                                const OrvexGDI::CGDIPen* pen, int fillRule)
{
    O2DPolyCurve curves;
    curves.Add(curve);
    addCurveObject(name, curves, brush, pen, fillRule);
}

void VantilFilterSink::AddPolyCurve(const QString& name, const O2DPolyCurve& curves,
                                    const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen, int fillRule)
{
    addCurveObject(name, curves, brush, pen, fillRule);
}

void VantilFilterSink::AddPolyPolygon(const QString& name, const O2DPolyPolygon& polygons,
                                      const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen, int fillRule)
{
    O2DPolyCurve curves;
    curves.AddCurves(polygons);
    addCurveObject(name, curves, brush, pen, fillRule);
}

void VantilFilterSink::AddBitmap(const QString& name, const CPtr<OrvexGDI::CLtBitmap>& bitmap, const CRect& rect,
                                 const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen)
{
    // A null picture adds nothing, not even an empty frame.
    if (!bitmap)
        return;
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(CPtr<OrvexGDI::DocResource>(resource.get()));
    CRect box = rect;
    if (m_bitmapResolution) {
        // Clipboard pictures often say nothing of their resolution: they are taken at 96 dpi then.
        const CSize dpi = bitmap->GetResolution();
        // In this mode only the size of rect counts: the picture starts at 0, 0. Each direction
        // uses its own resolution, so 192 by 96 pixels at 96 dpi become 144000 by 72000 units.
        box = CRect(0, 0, filterSinkPixelsToUnits(rect.Width(), dpi.cx),
                    filterSinkPixelsToUnits(rect.Height(), dpi.cy));
    }
    picture->FitToRect(box);
    applyPaint(*picture, brush, pen);
    picture->Transform(m_transform);
    addObject(CPtr<CBaseDo>(picture.get()), name);
}

void VantilFilterSink::AddText(const QString& name, const CPoint& point, const QString& text,
                               const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen,
                               const OrvexGDI::CGDIFont* font, unsigned flags)
{
    // Without characters or a font no object is made.
    if (text.isEmpty() || !font)
        return;
    const LOGFONTW& logFont = font->GetLogFont();
    CPtr<CArtTextDo> object = MakePtr<CArtTextDo>();
    object->SetText(text);
    // The range ends one position past the last character: for a text of 5 characters it runs from
    // 0 to 6.
    const int end = int(text.size()) + 1;
    auto applyToAll = [&](const Lettrix::CGlyphAttsDelta& delta) {
        if (CTextAtt* att = object->GetTextAtts())
            att->GetStory().ApplyGlyphDelta(0, end, delta);
    };
    // A negative height in a LOGFONT means character height and a positive one cell height; here
    // only the amount is used, so -12000 and 12000 both give 12000. Zero asks for a default and
    // takes kDefaultEm.
    const int size = logFont.lfHeight ? std::abs(int(logFont.lfHeight)) : int(OrvexGDI::CGDIFont::kDefaultEm);
    applyToAll(*Lettrix::Delta(Lettrix::GlyphIntSize, size));
    if (logFont.lfItalic)
        applyToAll(*Lettrix::Delta(Lettrix::GlyphBoolItalic, true));
    if (logFont.lfUnderline)
        applyToAll(*Lettrix::Delta(Lettrix::GlyphIntUnderline, 1));
    // Zero means that the font does not care about its weight, so the text keeps the one it has.
    if (logFont.lfWeight)
        applyToAll(*Lettrix::Delta(Lettrix::GlyphIntWeight, int(logFont.lfWeight)));
    // Escapement is the angle of the baseline, orientation that of the glyphs. With 900 and 900
    // only the object turns; with escapement 0 and orientation 450 only the glyphs do, by 450;
    // with escapement 900 and orientation 450 the object turns by 900 and the glyphs by -450.
    const int orientation = int(logFont.lfOrientation);
    const int escapement = int(logFont.lfEscapement);
    // The text engine turns glyphs but not baselines: a baseline at an angle turns the object instead, and the
    // glyphs carry what is left of their own angle.
    if (orientation != escapement && orientation - escapement != 0)
        applyToAll(*Lettrix::Delta(Lettrix::GlyphIntRotation, orientation - escapement));
    const QString face = font->GetFaceName();
    if (!face.isEmpty())
        applyToAll(*Lettrix::Delta(Lettrix::GlyphStringFace, face));

    // The box of the text about its origin decides where the alignment puts the origin.
    object->MoveArtisticOriginTo(CPoint(0, 0));
    // The bounds have to be measured after the last change of glyph attributes, because size,
    // weight and face decide how large the box is.
    object->RecalcBounds();
    const CRect box = object->GetBounds();
    // Each flag shifts the origin so that the matching part of the box meets the point. For a box
    // from 0 to 5000 and a point at x = 20000, right alignment puts the origin at 15000 and
    // centring at 17500.
    CPoint anchor = point;
    if (flags & kTextAlignRight)
        anchor.x -= box.right;
    if (flags & kTextAlignCentre)
        anchor.x -= box.Width() / 2;
    if (flags & kTextAlignTop)
        anchor.y -= box.top;
    if (flags & kTextAlignBottom)
        anchor.y -= box.bottom;
    // Puts the middle of the box on the point. With top -800 and bottom 200 the origin moves by
    // 500 - 200 = 300, and the box then reaches from 500 above the point to 500 below it.
    if (flags & kTextAlignMiddle)
        anchor.y = anchor.y + (box.bottom - box.top) / 2 - box.bottom;
    object->MoveArtisticOriginTo(anchor);
    applyPaint(*object, brush, pen);

    const int turn = orientation == escapement ? orientation : escapement;
    if (turn != 0) {
        // The measured box is shifted along with the origin, which gives the centre to turn about
        // without measuring again.
        CRect placed = box;
        placed.OffsetRect(anchor.x, anchor.y);
        // Escapement counts tenths of a degree anticlockwise; angles here are hundredths.
        const CPoint centre((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);
        // The turn is pushed like a transform of the filter, so it combines with those already in
        // force, and is popped at once so that later objects do not turn too. An escapement of 900
        // becomes 9000, a right angle.
        PushTransform(O2DLtGeneral(centre, O2DLtRotate(turn * 10)));
        object->Transform(m_transform);
        PopTransform();
    } else {
        object->Transform(m_transform);
    }
    addObject(CPtr<CBaseDo>(object.get()), name);
}

void VantilFilterSink::AddTextEx(const QString& name, const CPoint& point, const QString& text, int, int,
                                 const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen,
                                 const OrvexGDI::CGDIFont* font, unsigned flags)
{
    AddText(name, point, text, brush, pen, font, flags);
}

// ---- End ----

void VantilFilterSink::dropEmptyRoot()
{
    // BeginImport's group or frame with nothing (beyond the frame's own shape) in it is no result.
    if (!m_root)
        return;
    CPtr<CContainerDo> container = isCollectingContainer(*m_root) ? m_root->AsContainer() : nullptr;
    if (!container)
        return;
    // A frame holds its own shape from the start, so one child means empty there, while a group is
    // empty at 0. A root that collects nothing is itself an imported object and is kept.
    const int own = dynamic_cast<CPortholeDo*>(m_root.get()) ? 1 : 0;
    if (container->GetCount() <= own)
        m_root = nullptr;
}

// Delivers the result and returns 0, or 1 when the place or return mode has no object to deliver.
// The finished flag is set before that test, so an empty import also counts as finished; the
// returned 1 and a null root tell it apart.
int VantilFilterSink::EndImport()
{
    m_finished = true;
    switch (m_mode) {
    case ModePlace: {
        dropEmptyRoot();
        if (!m_root)
            return 1;
        auto placeable = std::make_unique<CPlaceableBaseDo>(m_root);
        // A receiver takes precedence over the hook. With neither, nothing is handed on and the
        // result is still 0; the object can be had from GetRoot.
        if (m_receiver) {
            m_receiver->AddPlacement(m_root, GetNaturalSize());
        } else if (const PlacementHook& hook = filterSinkPlacementHook()) {
            // The hook becomes the owner of the placeable, while the sink keeps its own reference
            // to the root.
            hook(m_view, std::move(placeable), GetNaturalSize());
        }
        return 0;
    }
    case ModeReturn: {
        dropEmptyRoot();
        if (!m_root)
            return 1;
        // A group around a single object is taken off, so the caller gets the object itself. It is
        // held in a pointer of its own before RemoveAll, which could otherwise release it. A clip
        // frame is not unwrapped, as that would lose its cropping.
        if (dynamic_cast<CGroupDo*>(m_root.get())) {
            CPtr<CContainerDo> group = m_root->AsContainer();
            if (group && group->GetCount() == 1) {
                CPtr<CBaseDo> only = group->GetChild(0);
                group->RemoveAll();
                m_root = only;
            }
        }
        return 0;
    }
    case ModeNewDocument:
        // The list holds the layer taken in BeginImport and those that BeginLayer added, so other
        // layers of the document are not touched.
        for (const CPtr<CLayer>& layer : m_layers) {
            layer->ReattachObjects();
            // Texts read straight onto a layer join the document's stories, as inserted ones do.
            if (m_document && m_document->GetTextRoot())
                CRegisterStoriesVisitor(m_document->GetTextRoot()).VisitRange(layer->GetObjects());
        }
        return 0;
    default:
        return 0;
    }
}
