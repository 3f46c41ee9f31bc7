// Addresses of the web services and what the socket tells of an answer: request headers reach the server, and a
// caller that accepts any status reads the status, the headers and the body of answers outside 2xx.
#include "platform/net/OCAsyncHttpSocket.h"
#include "platform/net/WebUrl.h"

#include "support/LocalHttpResponder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <optional>

namespace webrequest_test {

TEST(BuildWebUrl, AllowsHttpsAndLoopbackHttpAndEncodesTheQuery)
{
    struct Case {
        const char* base;
        const char* path;
        const char* expected;   // "" for an invalid address
    };
    // The query value holds a space, an ampersand, an equals sign and a plus. Left raw, the
    // ampersand would begin a second parameter and many servers would read the plus as a space. A
    // slash at the end of the base must not double the one that starts the path. Also refused are
    // a base with its own query or a user name, a path without a leading slash and one with a ..
    // step.
    const Case kCases[] = {
        {"https://shop.example.org", "/ws/packs.sha", "https://shop.example.org/ws/packs.sha?locale=en%20GB%26x%3D1%2B"},
        {"https://shop.example.org/", "/ws/packs.sha", "https://shop.example.org/ws/packs.sha?locale=en%20GB%26x%3D1%2B"},
        {"http://127.0.0.1:8080", "/a", "http://127.0.0.1:8080/a?locale=en%20GB%26x%3D1%2B"},
        {"http://localhost", "/a", "http://localhost/a?locale=en%20GB%26x%3D1%2B"},
        {"http://shop.example.org", "/a", ""},
        {"ftp://shop.example.org", "/a", ""},
        {"https://user:pw@shop.example.org", "/a", ""},
        {"https://shop.example.org?x=1", "/a", ""},
        {"", "/a", ""},
        {"https://shop.example.org", "a", ""},
        {"https://shop.example.org", "/packs/../secret", ""},
    };
    const OCWebQuery query{{QStringLiteral("locale"), QStringLiteral("en GB&x=1+")}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.base) + c.path);
        const QUrl url = BuildWebUrl(QString::fromUtf8(c.base), QString::fromUtf8(c.path), query);
        // An empty URL and an invalid one both count as a refusal.
        if (*c.expected == '\0') {
            EXPECT_FALSE(url.isValid() && !url.isEmpty()) << url.toString().toStdString();
            continue;
        }
        // Compared in encoded form, since the default text form of a URL may show characters
        // decoded and hide a missing escape.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.expected));
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("locale"), QUrl::FullyDecoded),
                  QStringLiteral("en GB&x=1+"));
    }
}

TEST(BuildWebUrl, AnAccountTravelsInItsHeaderEncoded)
{
    // No account gives an empty value. In a filled one, the ampersand and equals sign inside the
    // values are escaped, so only the separators stay raw: ann&bob becomes ann%26bob.
    EXPECT_TRUE(AccountHeaderValue({}).isEmpty());
    EXPECT_EQ(AccountHeaderValue({QStringLiteral("ann&bob"), QStringLiteral("a=b")}),
              QByteArray("username=ann%26bob&passwordHash=a%3Db"));
}

// Tests create their sockets as locals, so each socket is destroyed before the network manager it
// was given. The manager is declared last and is thus destroyed before the server.
class AsyncHttpSocket : public ::testing::Test {
protected:
    struct Finished {
        bool ok = false;
        QByteArray body;
    };
    // Starts a GET and pumps events until the callback has run. The result is empty when the
    // socket refused the request or five seconds passed without an answer.
    std::optional<Finished> Get(OCAsyncHttpSocket& socket, const QString& path)
    {
        std::optional<Finished> finished;
        if (!socket.BeginRequest(QStringLiteral("GET"), server.UrlOf(path), -1,
                                 [&](bool ok, const QByteArray& body) { finished = Finished{ok, body}; }))
            return std::nullopt;
        QDeadlineTimer deadline(5000);
        while (!finished && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return finished;
    }

    LocalHttpResponder server;
    QNetworkAccessManager network;
};

TEST_F(AsyncHttpSocket, SendsItsRequestHeadersAndKeepsTheAnswersStatusAndHeaders)
{
    server.Serve(QStringLiteral("/list"), "<list/>");
    OCAsyncHttpSocket socket(network, 1024);
    socket.SetRequestHeader("If-Modified-Since", "Wed, 01 Dec 2010 10:00:00 GMT");
    // Setting an empty value removes the header, and names match without regard to case, so x-gone
    // takes X-Gone out again.
    socket.SetRequestHeader("X-Gone", "1");
    socket.SetRequestHeader("x-gone", QByteArray());
    EXPECT_EQ(socket.GetRequestHeader("if-modified-since"), QByteArray("Wed, 01 Dec 2010 10:00:00 GMT"));
    const std::optional<Finished> finished = Get(socket, QStringLiteral("/list"));
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->ok);
    EXPECT_EQ(finished->body, QByteArray("<list/>"));
    EXPECT_EQ(server.LastHeader("If-Modified-Since"), QByteArray("Wed, 01 Dec 2010 10:00:00 GMT"));
    EXPECT_FALSE(server.LastHeader("X-Gone"));
    EXPECT_EQ(socket.GetStatusCode(), 200);
    // The served body is seven bytes long.
    EXPECT_EQ(socket.GetResponseHeader("content-length"), QByteArray("7"));
}

TEST_F(AsyncHttpSocket, AnswersOutsideSuccessCountOnlyForCallersThatAcceptAnyStatus)
{
    struct Case {
        int status;
        bool acceptAny;
        bool ok;
        const char* body;
    };
    // A 304 never has a body, so it is empty even though the server was given one. For the error
    // statuses acceptance decides: 500 gives ok and the page when any status is accepted, and a
    // failure without the body when not.
    const Case kCases[] = {
        {304, true, true, ""},       {304, false, false, ""},   {404, true, true, "page"},
        {500, true, true, "page"},   {500, false, false, ""},   {200, true, true, "page"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.status << " any " << c.acceptAny);
        server.Serve(QStringLiteral("/page"), "page", c.status);
        OCAsyncHttpSocket socket(network, 1024);
        socket.SetAcceptAnyStatus(c.acceptAny);
        const std::optional<Finished> finished = Get(socket, QStringLiteral("/page"));
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->ok, c.ok);
        EXPECT_EQ(finished->body, QByteArray(c.body));
        // Status and headers stay readable even when the callback reported failure.
        EXPECT_EQ(socket.GetStatusCode(), c.status);
        EXPECT_TRUE(socket.HasResponseHeader());
    }
}

TEST_F(AsyncHttpSocket, ARefusedConnectionFailsWithoutAStatus)
{
    quint16 port = 0;
    {
        // Port 0 lets the system pick a free port. The server closes at the end of the block,
        // which leaves a port that refuses connections.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        port = closed.serverPort();
    }
    OCAsyncHttpSocket socket(network, 1024);
    // Accepting any status must not turn a missing answer into a success; with no answer there is
    // only an error code to read.
    socket.SetAcceptAnyStatus(true);
    std::optional<Finished> finished;
    ASSERT_TRUE(socket.BeginRequest(QStringLiteral("GET"), QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), -1,
                                    [&](bool ok, const QByteArray& body) { finished = Finished{ok, body}; }));
    QDeadlineTimer deadline(5000);
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->ok);
    EXPECT_FALSE(socket.HasResponseHeader());
    EXPECT_NE(socket.GetErrorCode(), 0);
}

TEST_F(AsyncHttpSocket, AStalledServerFailsTheRequestAfterItsTimeout)
{
    // Takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    OCAsyncHttpSocket socket(network, 1024);
    socket.SetTimeout(50);
    std::optional<Finished> finished;
    ASSERT_TRUE(socket.BeginRequest(QStringLiteral("GET"),
                                    QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort())), -1,
                                    [&](bool ok, const QByteArray& body) { finished = Finished{ok, body}; }));
    // No deadline here: the timeout under test ends the wait, and WaitForMoreEvents sleeps until
    // something happens.
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(finished->ok);
    // The socket is free again once the callback has reported the timeout.
    EXPECT_FALSE(socket.IsBusy());
}

TEST_F(AsyncHttpSocket, ABodyOverTheBoundFailsWhetherOrNotItsLengthIsStated)
{
    // 600 KiB against a bound of 1024 bytes. Nothing of a part already received may reach the
    // caller.
    server.Serve(QStringLiteral("/big"), QByteArray(600 * 1024, 'x'));
    for (const bool stated : {true, false}) {
        SCOPED_TRACE(stated);
        server.SetSendLength(stated);
        OCAsyncHttpSocket socket(network, 1024);
        const std::optional<Finished> finished = Get(socket, QStringLiteral("/big"));
        ASSERT_TRUE(finished);
        EXPECT_FALSE(finished->ok);
        EXPECT_TRUE(finished->body.isEmpty());
    }
}

TEST_F(AsyncHttpSocket, RedirectsAreFollowedOnlyToAllowedAddressesAndTheAccountStaysWithItsHost)
{
    LocalHttpResponder elsewhere;   // another port: another origin
    elsewhere.Serve(QStringLiteral("/list"), "<list/>");
    server.Serve(QStringLiteral("/here"), "<here/>");
    // A relative target is resolved against the answering server, whereas /away gives a full
    // address on another port.
    server.Redirect(QStringLiteral("/same"), "/here");
    server.Redirect(QStringLiteral("/away"), elsewhere.UrlOf(QStringLiteral("/list")).toEncoded());
    server.Redirect(QStringLiteral("/outside"), "http://example.com/list");
    server.Redirect(QStringLiteral("/file"), "file:///etc/passwd");
    // Points at itself, so only the redirect limit can end it.
    server.Redirect(QStringLiteral("/loop"), "/loop");
    struct Case {
        const char* path;
        bool ok;
        const char* body;
        bool accountSent;   // to the server that gave the body
    };
    const Case kCases[] = {
        {"/same", true, "<here/>", true},
        {"/away", true, "<list/>", false},
        {"/outside", false, "", false},
        {"/file", false, "", false},
        {"/loop", false, "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        OCAsyncHttpSocket socket(network, 1024);
        // The account must not go to another origin, while the date header travels on with a
        // followed redirect.
        socket.SetRequestHeader(AccountHeaderName(), "username=ann");
        socket.SetRequestHeader("If-Modified-Since", "Wed, 01 Dec 2010 10:00:00 GMT");
        // Both servers live through the whole loop, so growth of the count, and not the count
        // itself, tells who answered.
        const int elsewhereBefore = elsewhere.Requests();
        const std::optional<Finished> finished = Get(socket, QString::fromLatin1(c.path));
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->ok, c.ok);
        EXPECT_EQ(finished->body, QByteArray(c.body));
        if (!c.ok)
            continue;
        const LocalHttpResponder& answered = elsewhere.Requests() > elsewhereBefore ? elsewhere : server;
        EXPECT_EQ(answered.LastHeader(AccountHeaderName()).has_value(), c.accountSent);
        EXPECT_TRUE(answered.LastHeader("If-Modified-Since").has_value());
    }
    // The first request is no redirect, hence the one added to the limit.
    EXPECT_LE(server.RequestsOf(QStringLiteral("/loop")), OCAsyncHttpSocket::kMaxRedirects + 1);
}

} // namespace webrequest_test
