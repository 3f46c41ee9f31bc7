/*
 * Keeps an object, a connection id and a link number for each end, and tells the objects when the
 * connector arrives or leaves. Joining, shrinking and the replace-end event all go through
 * SetConnection, the one place that attaches and detaches, so the end records and the objects' own
 * view stay in step. Incoming events are only logged, for the tests to read back.
 */
#include "StubConnector.h"

#include "connectors/ObserverReplaceHint.h"
#include "platform/common/OCObjectFactory.h"

#include <algorithm>

OC_IMPLEMENT_DYNCREATE(CStubConnector, "CStubConnector")

CStubConnector::CStubConnector() : CTestRectDo(CRect(0, 0, 100, 100))
{
    SetConnectionCount(2);
}

CPtr<CStubConnector> CStubConnector::Join(CBaseDo* a, CBaseDo* b, int idA, int idB)
{
    CPtr<CStubConnector> connector = MakePtr<CStubConnector>();
    connector->SetConnection(0, a, idA);
    connector->SetConnection(1, b, idB);
    return connector;
}

void CStubConnector::SetConnectionCount(int count)
{
    // Dropped ends are emptied while their records still exist, so their objects get detached.
    // Going from 2 to 1 clears end 1; growing skips the loop. A negative count ends as zero, since
    // SetConnection ignores end numbers below 0.
    for (int end = count; end < GetConnectionCount(); ++end)
        SetConnection(end, nullptr, 0);
    m_ends.resize(static_cast<size_t>(std::max(count, 0)));
}

CPtr<CBaseDo> CStubConnector::GetEndObject(int end) const
{
    return ValidEnd(end) ? m_ends[static_cast<size_t>(end)].object : nullptr;
}

int CStubConnector::GetConnectionId(int end) const
{
    return ValidEnd(end) ? m_ends[static_cast<size_t>(end)].connectionId : -1;
}

void CStubConnector::SetConnection(int end, CBaseDo* object, int connectionId)
{
    if (!ValidEnd(end))
        return;
    End& record = m_ends[static_cast<size_t>(end)];
    // A second pointer is needed because the record is overwritten before the former object is
    // told to detach.
    const CPtr<CBaseDo> old = record.object;
    record.object = object;
    record.connectionId = object ? connectionId : -1;
    // The record already holds the new object here, so IsAttachedTo finds the old one only through
    // another end. With both ends on one object, moving end 0 away leaves it attached for end 1.
    if (old && old.get() != object && !IsAttachedTo(old.get()))
        old->DetachConnector(this);
    if (object)
        object->AttachConnector(this);
}

int CStubConnector::GetEndLinkNumber(int end) const
{
    return ValidEnd(end) ? m_ends[static_cast<size_t>(end)].linkNumber : -1;
}

void CStubConnector::SetEndLinkNumber(int end, int number)
{
    if (ValidEnd(end))
        m_ends[static_cast<size_t>(end)].linkNumber = number;
}

bool CStubConnector::IsAttachedTo(const CBaseDo* object) const
{
    for (const End& record : m_ends) {
        if (record.object.get() == object)
            return true;
    }
    return false;
}

void CStubConnector::OnConnectedObjectChanged(CBaseDo* object, int code, void* data)
{
    m_events.push_back({object, code, data});
}

void CStubConnector::NotifyConnectors(int code, void* data)
{
    CBaseDo::NotifyConnectors(code, data);
    if (code != ConnectorEvent::ReplaceEnd || !data)
        return;
    const auto* hint = static_cast<const CObserverReplaceHint*>(data);
    // The end keeps its connection id when its object is replaced, unless the new object is null,
    // which sets the id to -1.
    SetConnection(hint->end, hint->object, GetConnectionId(hint->end));
}

void CStubConnector::CopyFrom(CBaseDo* other)
{
    CTestRectDo::CopyFrom(other);
    // A copy remembers where the source's ends were, without being listed by those objects.
    if (const auto* source = dynamic_cast<const CStubConnector*>(other))
        m_ends = source->m_ends;
}
