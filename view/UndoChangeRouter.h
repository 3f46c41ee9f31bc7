#pragma once
// CUndoChangeRouter: the routers some connectors had before they were given others; applying it gives each
// connector its recorded router back (re-routing it) and returns the way forward.
#include "document/UndoEvent.h"

#include <vector>

class CConnectorDo;
class CConnectorRouter;

class CUndoChangeRouter : public CUndoEvent {
public:
    CUndoChangeRouter(CVantilDoc* document, int spreadIndex);
    ~CUndoChangeRouter() override;

    // Keeps a copy of router as the one to give the connector back.
    void AddRouter(const CPtr<CConnectorDo>& connector, const CConnectorRouter& router);
    bool IsEmpty() const { return m_entries.empty(); }

    std::unique_ptr<CUndoEvent> Apply() override;

private:
    struct Entry {
        CPtr<CConnectorDo> connector;
        std::unique_ptr<CConnectorRouter> router;
    };
    std::vector<Entry> m_entries;
};
