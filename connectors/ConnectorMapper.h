#pragma once
// CConnectorMapper: connectors read from a file or the clipboard name their end objects by "ID". The mapper keeps
// each such connector with its ends until every object has been read, then attaches the ends.
#include "objects/Connector.h"

#include <functional>
#include <vector>

class CConnectorMapper : public IConnectorMapper {
public:
    // The object of an "ID" on the connector's spread, or null when there is none.
    using FindObject = std::function<CBaseDo*(const CBaseDo& connector, quint32 id)>;

    CConnectorMapper() = default;
    CConnectorMapper(const CConnectorMapper&) = delete;
    CConnectorMapper& operator=(const CConnectorMapper&) = delete;
    ~CConnectorMapper();

    // A null connector is a failed check and nothing is kept.
    void AddPendingConnector(const CPtr<CBaseDo>& connector, const std::vector<CConnectionData>& ends) override;
    bool HasPending() const { return !m_pending.empty(); }
    // An end whose "DestID" named no object of the read: the connection id is the one to attach it with, should
    // the object be found elsewhere.
    struct UnjoinedEnd {
        CPtr<CBaseDo> connector;
        int end = 0;
        quint32 destId = 0xFFFFFFFFu;
        int connectionId = -1;
    };
    // While one is alive, the resolutions on its thread add to it the ends they could not join: a paste reads its
    // copies as a project of their own, and looks for the objects those ends name in the project it goes into.
    class UnjoinedEndsCollector {
    public:
        UnjoinedEndsCollector();
        ~UnjoinedEndsCollector();
        UnjoinedEndsCollector(const UnjoinedEndsCollector&) = delete;
        UnjoinedEndsCollector& operator=(const UnjoinedEndsCollector&) = delete;
        const std::vector<UnjoinedEnd>& GetEnds() const { return m_ends; }

    private:
        friend class CConnectorMapper;
        std::vector<UnjoinedEnd> m_ends;
        UnjoinedEndsCollector* m_outer;
    };

    // Gives every waiting connector its ends, in order: the object find gives for a "DestID" (none, or an id of
    // no object, leaves the end free at its location); ends the router keeps beyond those read stay free. The
    // list is emptied; the connectors that got their ends are returned, to be routed by the caller.
    std::vector<CPtr<CBaseDo>> ResolvePendingConnectors(const FindObject& find);

private:
    struct Pending {
        CPtr<CBaseDo> connector;
        std::vector<CConnectionData> ends;
    };
    std::vector<Pending> m_pending;
};
