/*
 * Passes each OCMessageBox question as a request to one replaceable responder, which at first is
 * one that logs the question and answers at once. The mutex guards the slot only while the
 * responder is fetched or exchanged, not while it answers, so a responder may itself ask another
 * question without blocking on it.
 */
#include "platform/common/OCMessageResponder.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <mutex>

namespace {

class LoggingResponder final : public OCMessageResponder {
public:
    int Respond(const OCModalRequest& request) override
    {
        const int answer = OCDefaultAnswer(request.type);
        qWarning("%s: %s [answered %d]", qUtf8Printable(request.caption), qUtf8Printable(request.text), answer);
        return answer;
    }
};

std::mutex g_mutex;
std::unique_ptr<OCMessageResponder>& installed()
{
    static std::unique_ptr<OCMessageResponder> responder = std::make_unique<LoggingResponder>();
    return responder;
}

} // namespace

OCMessageResponder& OCGetResponder()
{
    std::lock_guard lock(g_mutex);
    return *installed();
}

bool OCIsResponderInstalled()
{
    std::lock_guard lock(g_mutex);
    return dynamic_cast<const LoggingResponder*>(installed().get()) == nullptr;
}

// The slot is never left null: a null argument puts the logging responder back. References fetched
// earlier still point at the returned responder, so it must outlive their use.
std::unique_ptr<OCMessageResponder> OCSetResponder(std::unique_ptr<OCMessageResponder> responder)
{
    std::lock_guard lock(g_mutex);
    if (!responder)
        responder = std::make_unique<LoggingResponder>();
    installed().swap(responder);
    return responder;
}

int OCDefaultAnswer(unsigned type)
{
    static const int kFirst[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
    static const int kSecond[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
    // The low four bits index both tables. For example 0x124 gives set 4 with MB_DEFBUTTON2, hence
    // IDNO.
    const unsigned set = type & 0xF;
    if (set > 5)
        return IDOK;
    return (type & MB_DEFBUTTON2) ? kSecond[set] : kFirst[set];
}

int OCMessageBox(const QString& text, unsigned type, const QString& caption)
{
    OCModalRequest request;
    request.kind = QStringLiteral("message");
    request.text = text;
    request.caption = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    request.type = type;
    return OCGetResponder().Respond(request);
}
