// What commands, tools and views ask of the selection: its identity, its read-outs and its predicates.
// Every walk re-reads the count after each object and holds the object counted while it uses it.
#include "document/Selection.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "render/ObjectKinds.h"
#include "document/SelectionFeedback.h"

#include <algorithm>
#include <functional>

namespace {

using Test = std::function<bool(CBaseDo&)>;

bool AnyObject(const CSelection& selection, const Test& test)
{
    auto& walked = const_cast<CSelection&>(selection);
    for (int i = 0; i < walked.GetCount(); ++i) {
        const CPtr<CBaseDo> object = walked.GetChild(i);
        if (object && test(*object))
            return true;
    }
    return false;
}

bool EveryObject(const CSelection& selection, const Test& test)
{
    return !AnyObject(selection, [&test](CBaseDo& object) { return !test(object); });
}

bool IsKind(const char* className, const CBaseDo& object)
{
    return ObjectKind::Is(&object, className);
}

// Keyframed: the object's run holds more than the object itself.
bool IsInRun(const CBaseDo& object)
{
    const CPtr<CAnimationRun> run = object.GetAnimationRun();
    return run && run->GetObjects().size() > 1;
}

// An object that lies on no blend, or whose blend lets it be edited and turn it, may turn: a key object that a
// group turns with its path takes its angle from the path.
// The rule-of-thirds guide keeps its lines square to the page, the export overlay its area square to the export.
bool CanRotateObject(CBaseDo& object)
{
    if (object.GetRuntimeClassName() == QLatin1String("CThirdsDo") || IsKind(ObjectKind::ExportOverlay, object))
        return false;
    return !object.IsInBlend() || (object.IsEditable() && object.CanRotate());
}

// Guides, the export overlay, web objects, key cameras and calendars keep their size.
bool CanResizeObject(const CBaseDo& object)
{
    return !object.IsGuideOverlay() && !object.IsWebObject() && !IsKind(ObjectKind::KeyCamera, object)
        && !IsKind(ObjectKind::ExportOverlay, object) && !IsKind(ObjectKind::Calendar, object);
}

bool HasTextContent(CBaseDo& object)
{
    return object.IsTextObject() || object.IsCurveText();
}

} // namespace

// ---- Identity and read-outs ----

bool CSelection::IsSameAs(const CSelection& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_objects[static_cast<size_t>(i)].get() != other.m_objects[static_cast<size_t>(i)].get())
            return false;
    }
    return true;
}

unsigned CSelection::GetPromptStringId() const
{
    constexpr unsigned kNone = 32962;
    constexpr unsigned kMultiple = 32963;
    constexpr unsigned kDefault = 32967;
    if (m_objects.empty())
        return kNone;
    if (m_objects.size() > 1)
        return kMultiple;
    const unsigned own = m_objects.front() ? m_objects.front()->GetPromptStringId() : 0;
    return own ? own : kDefault;
}

QString CSelection::GetDescription()
{
    if (IsEmpty())
        return LoadResString(392);
    if (GetCount() == 1) {
        const CPtr<CBaseDo> object = GetChild(0);
        if (!object)
            return QString();
        if (!object->GetName().isEmpty())
            return object->GetName();
        return object->GetFullName(static_cast<int>(object->GetAnimationID()));
    }
    // The table's text is a printf pattern; only its count is filled in, never handed to a formatter.
    QString text = OCVersionString(663u);
    const qsizetype at = text.indexOf(QLatin1String("%d"));
    if (at >= 0)
        text.replace(at, 2, QString::number(GetCount()));
    return text;
}

int CSelection::GetRotationAngle() const
{
    return IsEmpty() || !m_objects.front() ? 0 : m_objects.front()->GetRotationAngle();
}

double CSelection::GetShearX() const
{
    return IsEmpty() || !m_objects.front() ? 0.0 : m_objects.front()->GetShearX();
}

bool CSelection::GetFrameInfo(SelectionFeedback& feedback, const O2DLtGeneral* transform)
{
    feedback.SetSpreadIndex(GetSpreadIndex());
    feedback.SetBounds(GetFrameRect(false), transform ? *transform : GetObjectTransform());
    feedback.SetAngle(GetRotationAngle());
    feedback.SetShear(GetShearX());

    bool allHorizontal = !IsEmpty();
    bool allVertical = !IsEmpty();
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CPolyCurveDo> curve = GetChild(i).Cast<CPolyCurveDo>();
        if (!curve) {
            allHorizontal = allVertical = false;
            break;
        }
        allHorizontal = allHorizontal && curve->IsHorizontalLine();
        allVertical = allVertical && curve->IsVerticalLine();
    }
    feedback.SetFlags(allHorizontal, allVertical);
    return true;
}

CRect CSelection::GetVisualBounds()
{
    // An overlay's area is its rectangle, without the crop marks drawn around it: what an export takes.
    if (IsExportOverlay()) {
        if (const auto* overlay = dynamic_cast<const CExportOverlayDo*>(m_objects.front().get()))
            return overlay->GetRectRenderBounds();
    }
    UpdateBounds();
    return m_visualBounds;
}

// ---- Predicates ----

bool CSelection::HasLockedObject() const
{
    return AnyChildHasFlag(CBaseDo::kFlagLockedPosition);
}

bool CSelection::HasFrozenObject() const
{
    return AnyObject(*this, [](CBaseDo& o) { return o.IsFrozen(); });
}

bool CSelection::HasGuideOverlay() const
{
    return AnyObject(*this, [](CBaseDo& o) { return o.IsGuideOverlay(); });
}

bool CSelection::HasDeviceOutlineObject() const
{
    // The objects that outline themselves in device pixels are exactly the guide overlays.
    return HasGuideOverlay();
}

bool CSelection::HasAspectLockedObject() const
{
    return AnyObject(*this, [](CBaseDo& o) {
        return IsKind(ObjectKind::DivineGuide, o) || IsKind(ObjectKind::Calendar, o);
    });
}

bool CSelection::HasUncopyableObject() const
{
    // Guide overlays are the objects a Ctrl-drag cannot copy.
    return HasGuideOverlay();
}

bool CSelection::HasTextObject() const
{
    return AnyObject(*this, HasTextContent);
}

bool CSelection::HasStateObject() const
{
    return AnyObject(*this, [](CBaseDo& o) { return IsKind(ObjectKind::State, o); });
}

bool CSelection::HasMovieClip() const
{
    return AnyObject(*this, [](CBaseDo& o) { return IsKind(ObjectKind::MovieClip, o); });
}

bool CSelection::HasStencil() const
{
    return AnyObject(*this, [](CBaseDo& o) { return IsKind(ObjectKind::Stencil, o); });
}

bool CSelection::HasKeyCamera() const
{
    if (m_document && !m_document->IsKeyframeAnimation())
        return false;
    return AnyObject(*this, [](CBaseDo& o) { return IsKind(ObjectKind::KeyCamera, o); });
}

bool CSelection::HasKeyframedObject() const
{
    if (!m_document || !m_document->IsKeyframeAnimation())
        return false;
    return AnyObject(*this, IsInRun);
}

bool CSelection::HasObjectInContainer() const
{
    return AnyObject(*this, [](CBaseDo& o) { return static_cast<bool>(o.GetParent()); });
}

bool CSelection::HasContainedObject() const
{
    return HasObjectInContainer();
}

bool CSelection::HasPictureFrame() const
{
    return AnyObject(*this, [](CBaseDo& o) {
        const CPtr<CBaseDo> parent = o.GetParent();
        return IsKind(ObjectKind::Porthole, o) || (parent && IsKind(ObjectKind::Porthole, *parent));
    });
}

bool CSelection::HasAutoCropObject() const
{
    return AnyObject(*this, [](CBaseDo& o) { return o.IsAutogeneratedCropWindow(); });
}

void CSelection::LookKinds::Count(const CBaseDo* object, int by)
{
    if (!object)
        return;
    int* kind = nullptr;
    if (ObjectKind::Is(object, ObjectKind::KeyCamera))
        kind = &keyCameras;
    else if (object->IsGuideOverlay() || ObjectKind::Is(object, ObjectKind::Stencil) || object->IsAutogeneratedCropWindow())
        kind = &withholders;
    if (kind)
        *kind = std::max(0, *kind + by);
}

void CSelection::LookKinds::Recount(const ObjectList& objects)
{
    *this = LookKinds();
    for (const CPtr<CBaseDo>& object : objects)
        Count(object.get(), 1);
}

bool CSelection::WithholdsLookFromDefaults() const
{
    if (m_lookKinds.withholders > 0)
        return true;
    // The animation mode can change under an unchanged selection, so it is asked every time.
    return m_lookKinds.keyCameras > 0 && (!m_document || m_document->IsKeyframeAnimation());
}

bool CSelection::HasBackdropDependentObject() const
{
    return AnyObject(*this, [](CBaseDo& o) { return o.HasSpecialBlend(); });
}

bool CSelection::HasNonQuickShape() const
{
    return AnyObject(*this, [](CBaseDo& o) { return dynamic_cast<CQShapeDo*>(&o) == nullptr; });
}

bool CSelection::HasWebObject(bool imageSlices, bool imageMaps)
{
    if (!imageSlices && !imageMaps)
        return false;
    bool found = false;
    CObjectVisitor visitor([&](const CPtr<CBaseDo>& object, CObjectVisitor& self) {
        if (!object)
            return;
        const bool hit = imageSlices && imageMaps ? object->IsWebObject()
            : imageSlices                         ? IsKind(ObjectKind::ImageSlice, *object)
                                                  : IsKind(ObjectKind::ImageMap, *object);
        if (hit) {
            found = true;
            self.Stop();
        }
    });
    visitor.VisitSelection(this);
    return found;
}

bool CSelection::IsAllOverlay() const
{
    return !IsEmpty() && EveryObject(*this, [](CBaseDo& o) { return o.IsOverlayObject(); });
}

bool CSelection::IsMixedOverlay() const
{
    return AnyObject(*this, [](CBaseDo& o) { return o.IsOverlayObject(); })
        && AnyObject(*this, [](CBaseDo& o) { return !o.IsOverlayObject(); });
}

bool CSelection::IsAllLines() const
{
    return !IsEmpty() && EveryObject(*this, [](CBaseDo& o) { return o.IsLineOnly(); });
}

bool CSelection::AreAllConnectors() const
{
    return !IsEmpty() && EveryObject(*this, [](CBaseDo& o) { return IsKind(ObjectKind::Connector, o); });
}

bool CSelection::CanRotate() const
{
    return EveryObject(*this, CanRotateObject);
}

bool CSelection::CanResize() const
{
    return EveryObject(*this, [](CBaseDo& o) { return CanResizeObject(o); });
}

bool CSelection::IsExportOverlay() const
{
    return GetCount() == 1 && ObjectKind::Is(m_objects.front().get(), ObjectKind::ExportOverlay);
}

bool CSelection::IsSingleEmptyText() const
{
    // Without a text engine there is no glyph count to ask: a text object is never known to be empty.
    return false;
}

bool CSelection::IsSinglePortholeContent() const
{
    if (IsEmpty())
        return false;
    const CPtr<CBaseDo> frame = m_objects.front() ? m_objects.front()->GetParent() : CPtr<CBaseDo>();
    if (!frame || !IsKind(ObjectKind::Porthole, *frame))
        return false;
    return EveryObject(*this, [&frame](CBaseDo& o) { return o.GetParent() == frame; });
}

bool CSelection::AreAllInRuns() const
{
    return !IsEmpty() && EveryObject(*this, IsInRun);
}

bool CSelection::HaveCommonParent() const
{
    CPtr<CBaseDo> common;
    for (int i = 0; i < GetCount(); ++i) {
        const CPtr<CBaseDo> object = m_objects[static_cast<size_t>(i)];
        const CPtr<CBaseDo> parent = object ? object->GetParent() : CPtr<CBaseDo>();
        if (!common) {
            common = parent;
            continue;
        }
        // After the first contained object, every object must share its container; a top-level one fails.
        if (parent != common)
            return false;
    }
    return true;
}

bool CSelection::CanGroupObjects() const
{
    if (IsEmpty() || !m_objects.front())
        return false;
    const CPtr<CBaseDo> parent = m_objects.front()->GetParent();
    if (!parent)
        return true;
    const CPtr<CContainerDo> container = parent->GetChildContainer();
    return !container || container->GetCount() != GetCount();
}

bool CSelection::IsOverWireBoxLimit() const
{
    int remaining = CBaseDo::GetWireBoxLimit();
    for (size_t i = 0; i < m_objects.size() && remaining > 0; ++i) {
        const CPtr<CBaseDo>& object = m_objects[i];
        if (!object)
            continue;
        const CPtr<CContainerDo> container = object->GetChildContainer();
        remaining -= container ? container->GetCount() : 1;
    }
    return remaining < 1;
}
