#pragma once
// CUndoChangeConnection: the ends of some connectors (end object, connection point, location) as they were before
// an edit moved them; applying it attaches each end again as recorded, re-routes the connectors and returns the
// way forward. Automatic connectors are routed with their spread.
#include "document/UndoEvent.h"
#include "platform/win/Point.h"

#include <vector>

class CConnectorDo;

class CUndoChangeConnection : public CUndoEvent {
public:
    // One end as it was.
    struct EndRecord {
        CPtr<CConnectorDo> connector;
        int end = 0;
        CPtr<CBaseDo> object;
        int connectionId = -1;
        CPoint location;
    };

    CUndoChangeConnection(CVantilDoc* document, int spreadIndex);
    ~CUndoChangeConnection() override;

    // Keeps every end of the connector as it stands now; other objects are no connectors and are left out.
    void RecordObject(const CPtr<CBaseDo>& object) override;
    void RecordConnector(const CPtr<CConnectorDo>& connector);
    const std::vector<EndRecord>& GetRecords() const { return m_records; }
    bool IsEmpty() const { return m_records.empty(); }
    // Whether the connector had, when recorded, an end on the object at the connection point (no object and -1
    // never count).
    bool HadEndAt(const CConnectorDo* connector, const CBaseDo* object, int connectionId) const;
    // Puts the recorded ends back without a step, as a cancelled drag does.
    void Restore() const;

    std::unique_ptr<CUndoEvent> Apply() override;

private:
    std::vector<EndRecord> m_records;
};
