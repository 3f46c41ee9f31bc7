#pragma once
// IConnector: what the draw-object core and the document ask of a connector object: its end objects with their
// connection ids, the link numbers that carry its ends across a copy, and the release of its records and router
// when its layer lets go of it. The connector draw object implements it; ordinary objects do not.
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;

// Events an object sends to the connectors attached to it (CBaseDo::NotifyConnectors).
namespace ConnectorEvent {
inline constexpr int AnnounceReplacement = 1;
inline constexpr int HandOverEnds = 2;
inline constexpr int LeftLayer = 3;
inline constexpr int EnteredLayer = 4;
inline constexpr int SelectionEdited = 6;   // the data is the view
inline constexpr int ReplaceEnd = 7;        // the data is a CObserverReplaceHint
}

class IConnector {
public:
    virtual ~IConnector() = default;

    // Ends: 0 the start, 1 the finish; the number of connection records (0 drops them all).
    virtual int GetConnectionCount() const = 0;
    virtual void SetConnectionCount(int count) = 0;
    // The object an end is attached to, or null for a free end.
    virtual CPtr<CBaseDo> GetEndObject(int end) const = 0;
    virtual int GetConnectionId(int end) const = 0;
    // Attaches an end to an object (null frees it) at a connection id; the object lists the connector.
    virtual void SetConnection(int end, CBaseDo* object, int connectionId) = 0;

    // Link numbers of ends 0 and 1 (-1: none); a copy of the connector keeps them.
    virtual int GetEndLinkNumber(int end) const = 0;
    virtual void SetEndLinkNumber(int end, int number) = 0;

    virtual void ClearRouter() = 0;
};

// The connector part of an object, or null when it is no connector.
IConnector* AsConnector(CBaseDo* object);
const IConnector* AsConnector(const CBaseDo* object);

// One end of a connector as a file keeps it: the end object by its "ID" (none: 0xFFFFFFFF), the connection id
// and the location.
struct CConnectionData {
    quint32 destId = 0xFFFFFFFFu;
    quint32 connectionId = 0xFFFFFFFFu;
    CPoint location;
};

// Collects connectors read from a file or the clipboard until every object exists, then attaches their ends.
class IConnectorMapper {
public:
    virtual void AddPendingConnector(const CPtr<CBaseDo>& connector, const std::vector<CConnectionData>& ends) = 0;

protected:
    ~IConnectorMapper() = default;
};
