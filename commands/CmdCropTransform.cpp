/*
 * Applies one stored transform to the pictures inside a crop, and its inverse to take it back.
 * Both directions work out the objects to move afresh from the selection and keep no list of them,
 * so undo needs the same single object selected under the same frame. The pan, zoom and turn
 * classes add only their text and their clone; the matrix comes from whoever builds the command.
 */
#include "commands/CmdCropTransform.h"

#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kCropPanText = 50065;
constexpr unsigned kCropZoomText = 50066;
constexpr unsigned kCropRotateText = 50067;

} // namespace

CCmdCropTransformBase::CCmdCropTransformBase(const O2DLtGeneral& transform) : m_transform(transform) {}

// The count base is default-constructed rather than copied, so a clone does not inherit the
// references held on its original.
CCmdCropTransformBase::CCmdCropTransformBase(const CCmdCropTransformBase& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_transform(other.m_transform)
{
}

CCmdCropTransformBase::~CCmdCropTransformBase() = default;

std::vector<CPtr<CBaseDo>> CCmdCropTransformBase::CroppedChildrenOf(CBaseDo& frame)
{
    std::vector<CPtr<CBaseDo>> out;
    auto* porthole = dynamic_cast<CPortholeDo*>(&frame);
    if (!porthole)
        return out;
    const bool clipFrame = dynamic_cast<CClipFrameDo*>(porthole) != nullptr;
    // Left null for a clip frame, whose leading children are passed over by index instead; the
    // comparison in the loop then excludes nothing further.
    const CPtr<CBaseDo> content = clipFrame ? CPtr<CBaseDo>() : porthole->GetContent();
    const int count = porthole->GetCount();
    // A clip frame with five children yields those at 2, 3 and 4; with two or fewer the loop never
    // runs and the list stays empty.
    for (int i = clipFrame ? 2 : 0; i < count; ++i) {
        CPtr<CBaseDo> child = porthole->GetChild(i);
        if (child && child != content)
            out.push_back(std::move(child));
    }
    return out;
}

std::vector<CPtr<CBaseDo>> CCmdCropTransformBase::CollectCropContents(const CSelection& selection)
{
    if (selection.GetCount() != 1)
        return {};
    const CPtr<CBaseDo>& object = selection.GetObjects().front();
    const CPtr<CBaseDo> parent = object ? object->GetParent() : CPtr<CBaseDo>();
    return parent ? CroppedChildrenOf(*parent) : std::vector<CPtr<CBaseDo>>();
}

void CCmdCropTransformBase::transformContents(CSelection& selection, const O2DLtGeneral& t)
{
    const std::vector<CPtr<CBaseDo>> contents = CollectCropContents(selection);
    for (const CPtr<CBaseDo>& object : contents)
        object->Transform(t);
    // Keeps front() off an empty list. One walk up from the first object serves them all, since
    // they are children of the same frame.
    if (contents.empty())
        return;
    // The frame's bounds follow its content.
    for (CPtr<CBaseDo> parent = contents.front()->GetParent(); parent; parent = parent->GetParent())
        parent->InvalidateCachedGeometry();
}

void CCmdCropTransformBase::InnerDo(CSelection& selection) { transformContents(selection, m_transform); }

void CCmdCropTransformBase::InnerUndo(CSelection& selection)
{
    // Worked out at each undo from the matrix, which itself never changes, so do and undo can
    // alternate.
    if (const std::optional<O2DLtGeneral> inverse = m_transform.GetInverse())
        transformContents(selection, *inverse);
}

QString CCmdCropPan::GetDescription(int) const { return LoadResString(kCropPanText); }
CPtr<OCCmd> CCmdCropPan::Clone() const { return MakePtr<CCmdCropPan>(*this); }

QString CCmdCropZoom::GetDescription(int) const { return LoadResString(kCropZoomText); }
CPtr<OCCmd> CCmdCropZoom::Clone() const { return MakePtr<CCmdCropZoom>(*this); }

QString CCmdCropRotate::GetDescription(int) const { return LoadResString(kCropRotateText); }
CPtr<OCCmd> CCmdCropRotate::Clone() const { return MakePtr<CCmdCropRotate>(*this); }
