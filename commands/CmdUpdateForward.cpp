#include "commands/CmdUpdateForward.h"

#include "commands/RunFrames.h"
#include "document/KeyFrameHelper.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Verify.h"
#include "view/DocChangeScope.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kCmdUpdateForwardDescription = 202;   // "Update Forward"

} // namespace

CCmdUpdateForward::CCmdUpdateForward(int variant, int frameCount) : m_variant(variant), m_frameCount(frameCount) {}

CCmdUpdateForward::CCmdUpdateForward(int variant, int frameCount, int step)
    : m_variant(variant), m_frameCount(frameCount), m_step(step)
{
}

// A clone starts without replacements of its own.
CCmdUpdateForward::CCmdUpdateForward(const CCmdUpdateForward& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_variant(other.m_variant), m_frameCount(other.m_frameCount),
      m_step(other.m_step)
{
}

CCmdUpdateForward::~CCmdUpdateForward() = default;

QString CCmdUpdateForward::GetDescription(int) const { return LoadResString(kCmdUpdateForwardDescription); }
CPtr<OCCmd> CCmdUpdateForward::Clone() const { return MakePtr<CCmdUpdateForward>(*this); }
bool CCmdUpdateForward::WantsGhost() const { return false; }

void CCmdUpdateForward::InnerDo(CSelection& selection)
{
    m_replaced.clear();
    m_replacements.clear();
    if (!selection.GetDocument())
        return;
    const CSelection::ObjectList objects = selection.GetObjects();
    for (const CPtr<CBaseDo>& object : objects) {
        if (OC_VERIFY(object))
            updateObject(object, selection);
    }
}

void CCmdUpdateForward::updateObject(const CPtr<CBaseDo>& object, const CSelection& selection)
{
    CVantilDoc& document = *selection.GetDocument();
    const CPoint centre = RunFrames::CentreOf(*object);
    const auto span = KeyFrameHelper::GetObjectFrameSpan(document, *object);
    if (!OC_VERIFY(span))
        return;
    const int frame = selection.GetSpreadIndex();
    const int farthest = farthestFrame(frame, span->first, span->second);
    for (int j = frame + m_step; m_step * (farthest - j) >= 0; j += m_step) {
        const CPtr<CSpread> spread = document.GetSpread(j);
        if (!OC_VERIFY(spread) || !object->GetAnimationRun())
            continue;
        const CPtr<CBaseDo> member = KeyFrameHelper::GetRunMemberOnSpread(*object, spread.get());
        if (!member)
            continue;
        // Ghosts between key objects follow their keys; only a ghost that ends the run stands for one, and only
        // going forward.
        if (member->IsGhost() && (m_step < 0 || member != KeyFrameHelper::GetLastKeyObject(document, *object)))
            continue;
        const bool attributes = m_variant == Attributes;
        const CPtr<CBaseDo> copy = attributes ? object->Clone() : member->Clone();
        if (!OC_VERIFY(copy) || !OC_VERIFY(member->GetLayer()))
            continue;
        const CPoint memberCentre = RunFrames::CentreOf(*member);
        const int dx = attributes ? memberCentre.x - centre.x : centre.x - memberCentre.x;
        const int dy = attributes ? memberCentre.y - centre.y : centre.y - memberCentre.y;
        copy->SetID(member->GetID());
        copy->SetAnimationID(member->GetAnimationID());
        if (dx != 0 || dy != 0)
            copy->Transform(O2DLtTranslate(dx, dy));
        replaceMember(member, copy);
        m_replaced.push_back(member);
        m_replacements.push_back(copy);
    }
}

int CCmdUpdateForward::farthestFrame(int frame, int first, int last) const
{
    if (m_step > 0)
        return m_frameCount < 1 || frame + m_frameCount > last ? last : frame + m_frameCount;
    // Backward, 0 frames updates nothing.
    return m_frameCount < 0 || frame - m_frameCount < first ? first : frame - m_frameCount;
}

// The copy takes the member's place in its run and at its stacking position in its layer.
void CCmdUpdateForward::replaceMember(const CPtr<CBaseDo>& member, const CPtr<CBaseDo>& copy)
{
    const CPtr<CAnimationRun> run = member->GetAnimationRun();
    const CPtr<CLayer> layer = member->GetLayer();
    member->SetAnimationRun(nullptr);
    copy->SetAnimationRun(run);
    layer->ReplaceObject(member, copy);
    copy->SetOwners(layer.get(), nullptr);
    // The copy joined the run before it lay on a frame: frame order again.
    if (run)
        run->SortKeyObjects();
}

void CCmdUpdateForward::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document)
        return;
    const CDocChangeScope scope(document);
    // The originals go back whether or not the document has a current selection; only the swap in it needs one.
    CSelection* current = document->GetSelection();
    for (size_t i = m_replaced.size(); i-- > 0;) {
        const CPtr<CBaseDo>& member = m_replaced[i];
        const CPtr<CBaseDo>& copy = m_replacements[i];
        if (!copy->GetLayer())
            continue;
        replaceMember(copy, member);
        const int selected = current ? current->IndexOf(copy.get()) : -1;
        if (selected >= 0) {
            current->RemoveAt(selected);
            current->Add(member);
        }
    }
}
