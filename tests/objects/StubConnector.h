#pragma once
// A connector for the tests: two ends that hold their objects and ids, and a log of every event the objects at
// its ends send it. The replace-end event attaches the named end as a real connector does.
#include "BaseDoTestObjects.h"

#include "objects/Connector.h"

#include <vector>

class CStubConnector : public CTestRectDo, public IConnector {
    OC_DECLARE_DYNCREATE()
public:
    struct Event {
        const CBaseDo* sender;
        int code;
        void* data;
    };

    CStubConnector();
    // Joins a to b: end 0 on a, end 1 on b.
    static CPtr<CStubConnector> Join(CBaseDo* a, CBaseDo* b, int idA = 0, int idB = 0);

    // IConnector
    int GetConnectionCount() const override { return static_cast<int>(m_ends.size()); }
    void SetConnectionCount(int count) override;
    CPtr<CBaseDo> GetEndObject(int end) const override;
    int GetConnectionId(int end) const override;
    void SetConnection(int end, CBaseDo* object, int connectionId) override;
    int GetEndLinkNumber(int end) const override;
    void SetEndLinkNumber(int end, int number) override;
    void ClearRouter() override { m_routerCleared = true; }

    // CBaseDo
    bool IsAttachedTo(const CBaseDo* object) const override;
    void OnConnectedObjectChanged(CBaseDo* object, int code, void* data) override;
    void NotifyConnectors(int code, void* data) override;
    bool AcceptsConnectors() const override { return false; }
    void CopyFrom(CBaseDo* other) override;

    const std::vector<Event>& GetEvents() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    bool IsRouterCleared() const { return m_routerCleared; }

private:
    struct End {
        CPtr<CBaseDo> object;
        int connectionId = 0;
        int linkNumber = -1;
    };
    bool ValidEnd(int end) const { return end >= 0 && end < GetConnectionCount(); }

    std::vector<End> m_ends;
    std::vector<Event> m_events;
    bool m_routerCleared = false;
};
