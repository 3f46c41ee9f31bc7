/*
 * Links request kinds to a transport in both directions. The constructor registers one handler per
 * kind, which unpacks files and placements, calls OnRequest and answers with its result; Send
 * packs the same fields and waits for the reply. Both sides have to agree on the kind's text form
 * and on the order of the six placement numbers.
 */
#include "platform/ui/OUIOPMsgWnd.h"

#include "platform/common/OCSingleInstance.h"

namespace {

// Holds addresses, not copies: the GUIDs are initialised further down in this file, so copies made
// here would be taken too early. A new kind has to be listed here, or no handler is registered for
// it.
const QUuid* const kOpMsgKinds[] = {&OUIOPMsgWnd::Add, &OUIOPMsgWnd::Mivora, &OUIOPMsgWnd::GreetingsCard,
                                    &OUIOPMsgWnd::Photobook, &OUIOPMsgWnd::Tavelle};

// A kind travels as its GUID's text, so the transport can tell known kinds from foreign ones.
QString OpMsgCommand(const QUuid& kind)
{
    return kind.toString(QUuid::WithBraces);
}

} // namespace

const QUuid OUIOPMsgWnd::Add(QStringLiteral("{912ccc96-0518-49d1-9127-5d5565cb937c}"));
const QUuid OUIOPMsgWnd::Mivora(QStringLiteral("{838abc76-370a-447b-92db-49598e5d97b6}"));
const QUuid OUIOPMsgWnd::GreetingsCard(QStringLiteral("{a7e80367-b423-4a3b-99ce-36382c19d871}"));
const QUuid OUIOPMsgWnd::Photobook(QStringLiteral("{2b407ec8-b5d1-42d9-8045-18906d7906cb}"));
const QUuid OUIOPMsgWnd::Tavelle(QStringLiteral("{b0b2d677-c744-4eeb-b33c-a43bad43744f}"));

OUIOPMsgWnd::OUIOPMsgWnd(const QUuid& product, OCSingleInstance* transport)
    : m_product(product), m_transport(transport ? transport : OCSingleInstance::Instance())
{
    for (const QUuid* kind : kOpMsgKinds) {
        const QUuid guid = *kind;
        m_transport->SetRequestHandler(OpMsgCommand(guid), [this, guid](const OCInstanceRequest& request,
                                                                        const OCInstanceResponder& responder) {
            std::vector<QString> files(request.files.cbegin(), request.files.cend());
            std::vector<O2DLtGeneral> placements;
            placements.reserve(request.placements.size());
            // The first row comes first, then the second, in the order in which Send writes them.
            for (const auto& m : request.placements)
                placements.emplace_back(m[0], m[1], m[2], m[3], m[4], m[5]);
            responder.Answer(OnRequest(guid, std::move(files), std::move(placements)));
        });
    }
}

OUIOPMsgWnd::~OUIOPMsgWnd()
{
    // The handlers captured this, so they must not outlive the object on a transport that lives
    // longer.
    for (const QUuid* kind : kOpMsgKinds)
        m_transport->RemoveRequestHandler(OpMsgCommand(*kind));
}

OCInstanceReply OUIOPMsgWnd::Send(const QUuid& request, const QStringList& files,
                                  const std::vector<O2DLtGeneral>& placements, int timeoutMs,
                                  const OCSingleInstance* transport)
{
    OCInstanceRequest message {OpMsgCommand(request), files, {}, {}};
    for (const O2DLtGeneral& t : placements)
        message.placements.push_back({t.GetM11(), t.GetM12(), t.GetM13(), t.GetM21(), t.GetM22(), t.GetM23()});
    return (transport ? transport : OCSingleInstance::Instance())->SendRequest(message, timeoutMs);
}
