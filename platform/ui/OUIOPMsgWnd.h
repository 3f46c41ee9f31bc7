#pragma once
// The receiving end of the requests that other programs of the product family send to the running instance. A
// request names its kind by a GUID and carries file names and their placements; it travels over the instance's
// per-user socket, and its sender gets back what the handler answered.
#include "platform/geom/O2DLtGeneral.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

class OCSingleInstance;
struct OCInstanceReply;

class OUIOPMsgWnd {
public:
    // Request kinds
    static const QUuid Add;
    static const QUuid Mivora;
    static const QUuid GreetingsCard;
    static const QUuid Photobook;
    static const QUuid Tavelle;

    // Takes the requests of every kind above that reach transport (the program's instance when null) until
    // destroyed. product names the program these requests are for.
    explicit OUIOPMsgWnd(const QUuid& product, OCSingleInstance* transport = nullptr);
    virtual ~OUIOPMsgWnd();
    OUIOPMsgWnd(const OUIOPMsgWnd&) = delete;
    OUIOPMsgWnd& operator=(const OUIOPMsgWnd&) = delete;

    const QUuid& GetProduct() const { return m_product; }

    // Handles one request on the user-interface thread; true when it was taken. The sender is told the result.
    virtual bool OnRequest(const QUuid& request, std::vector<QString> files, std::vector<O2DLtGeneral> placements) = 0;

    // Sender side: hands a request to the running instance and waits for its answer.
    static OCInstanceReply Send(const QUuid& request, const QStringList& files,
                                const std::vector<O2DLtGeneral>& placements, int timeoutMs,
                                const OCSingleInstance* transport = nullptr);

private:
    QUuid m_product;
    OCSingleInstance* m_transport = nullptr;
};
