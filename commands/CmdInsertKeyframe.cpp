#include "commands/CmdInsertKeyframe.h"

#include "animation/KeyFrameUpdate.h"
#include "animation/KeyframeManager.h"
#include "commands/CmdBreakTimeline.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"
#include "render/ViewRedrawHint.h"

namespace {

constexpr unsigned kInsertKeyframeText = 446;   // "Insert Keyframe"

std::vector<CPtr<CBaseDo>> TopLevelObjects(const CSpread& spread)
{
    std::vector<CPtr<CBaseDo>> objects;
    for (const CPtr<CLayer>& layer : spread.GetLayers()) {
        for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
            if (object)
                objects.push_back(object);
        }
    }
    return objects;
}

} // namespace

CCmdInsertKeyframe::CCmdInsertKeyframe(CVantilDoc* document, int frame, int count, bool before, bool blank,
                                       double seconds)
    : m_document(document), m_frame(frame), m_count(count), m_before(before), m_blank(blank), m_seconds(seconds)
{
}

CCmdInsertKeyframe::~CCmdInsertKeyframe() = default;

QString CCmdInsertKeyframe::GetDescription(int) const { return LoadResString(kInsertKeyframeText); }

bool CCmdInsertKeyframe::BaseDo(IOCCmdTarget*)
{
    if (!m_document || m_frame < 0 || m_frame >= m_document->GetSpreadCount() || m_count < 1 || m_count > kMaxCount
        || !(m_seconds >= kMinSeconds && m_seconds <= kMaxSeconds))
        return false;
    const CPtr<CSpread> source = m_document->GetSpread(m_frame);
    m_unanimated.clear();
    m_unanimatedIds.clear();
    for (const CPtr<CBaseDo>& object : TopLevelObjects(*source)) {
        if (!object->GetAnimationRun()) {
            m_unanimated.push_back(object);
            m_unanimatedIds.push_back(object->GetAnimationID());
        }
    }
    CKeyframeManager frames(*m_document);
    if (m_blank) {
        m_break.reset();
        const int last = m_document->GetSpreadCount() - 1;
        if (m_before && m_frame > 0)
            m_break = MakePtr<CCmdBreakTimeline>(m_document, m_frame - 1);
        else if (!m_before && m_frame != 0 && m_frame != last)
            m_break = MakePtr<CCmdBreakTimeline>(m_document, m_frame);
        if (m_break)
            m_break->BaseDo(nullptr);
        frames.InsertBlankFrames(m_frame, m_count, m_before, m_seconds);
        return true;
    }
    frames.InsertFrames(source, m_count, m_before, m_seconds);
    tweenAround();
    return true;
}

void CCmdInsertKeyframe::tweenAround()
{
    const CPtr<CSpread> first = m_document->GetSpread(firstInserted());
    if (first)
        KeyFrameHelper::UpdateFrame(*m_document, firstInserted());
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    CPagesEditHint pages(CPagesEditHint::SpreadChanged);
    m_document->BroadcastHint(Broadcast::PagesEdited, &pages);
}

bool CCmdInsertKeyframe::Undo()
{
    if (!m_document)
        return true;
    m_frames.clear();
    m_runs.clear();
    m_givenRuns.clear();
    const int first = firstInserted();
    for (int f = first; f < first + m_count; ++f) {
        const CPtr<CSpread> frame = m_document->GetSpread(f);
        if (!frame)
            continue;
        m_frames.push_back(frame);
        for (const CPtr<CBaseDo>& object : TopLevelObjects(*frame)) {
            m_runs.emplace_back(object, object->GetAnimationRun());
            object->LeaveAnimationRun();
        }
    }
    for (size_t i = 0; i < m_unanimated.size(); ++i) {
        const CPtr<CBaseDo>& object = m_unanimated[i];
        const CPtr<CAnimationRun> run = object->GetAnimationRun();
        m_givenRuns.push_back(run);
        if (run && run->GetObjects().size() == 1) {
            object->LeaveAnimationRun();
            object->SetAnimationID(m_unanimatedIds[i]);
        }
    }
    CKeyframeManager(*m_document).DeleteFrames(first, int(m_frames.size()));
    if (!m_blank)
        tweenAround();
    else if (m_break)
        m_break->Undo();
    return true;
}

bool CCmdInsertKeyframe::Redo()
{
    if (!m_document)
        return true;
    if (m_blank && m_break)
        m_break->Redo();
    CKeyframeManager frames(*m_document);
    const int first = firstInserted();
    for (size_t k = 0; k < m_frames.size(); ++k)
        frames.RestoreFrame(first + int(k), m_frames[k]);
    for (size_t i = 0; i < m_unanimated.size() && i < m_givenRuns.size(); ++i) {
        if (m_givenRuns[i] && !m_unanimated[i]->GetAnimationRun()) {
            m_unanimated[i]->SetAnimationID(m_givenRuns[i]->GetAnimationID());
            m_givenRuns[i]->AddKeyObject(m_unanimated[i].get(), true);
        }
    }
    for (const auto& [object, run] : m_runs) {
        if (run) {
            run->AddKeyObject(object.get(), true);
            run->SortKeyObjects();
        }
    }
    if (!m_blank)
        tweenAround();
    return true;
}
