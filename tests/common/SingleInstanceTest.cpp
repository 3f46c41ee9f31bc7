/*
 * Tests how a second start of the program finds the first and hands it a request over a local
 * socket, with both instances living in one process and sharing one run folder. The first takes
 * the lock and listens; the second, or a raw socket, sends from another thread while the test's
 * thread runs the event loop that serves it. Tests then look at both ends, the reply the sender
 * got and the requests the handler recorded. A crash of the lock holder is staged by starting this
 * same test program as a child that kills itself.
 */
#include "platform/common/OCSingleInstance.h"

#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Carries the run folder to the child process. In an ordinary run it is not set, and the holder
// test skips itself.
const char kHolderFolderVariable[] = "MIVORA_TEST_INSTANCE_HOLDER";

// Runs send on another thread while this one serves requests, as a second process would; its result.
template <class Send>
auto WhileServing(Send send)
{
    // Sending blocks until a reply comes, and the listening instance handles its socket in this
    // thread's event loop. Sent from this thread, a request would wait for itself.
    auto done = std::async(std::launch::async, send);
    // A wait of zero only asks whether the sender is done, so the thread goes straight back to
    // serving events.
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done.get();
}

// Writes raw bytes to the server and returns all it sends back before closing the connection.
QByteArray RawExchange(const QString& serverName, const QByteArray& bytes)
{
    return WhileServing([serverName, bytes] {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        // The text is not empty, so a test expecting silence from the server fails if it was never
        // reached.
        if (!socket.waitForConnected(5000))
            return QByteArray("<no connection>");
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        QByteArray received;
        // Ends when the server closes the connection or after eight seconds without data.
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(8000))
            received += socket.readAll();
        // Picks up bytes that arrived together with the close, after the loop's last read.
        return received + socket.readAll();
    });
}

QByteArray FramedBody(const QByteArray& body)
{
    // The header is the body's length in four bytes, most significant first, not counting itself:
    // a body of 29 bytes gets 00 00 00 1d.
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("project.mivo"));
        // The file has to exist, because a request naming a missing one is refused before the
        // handler runs.
        WriteAll(file, QByteArray("x"));
        first.SetRequestHandler(QStringLiteral("open"), [this](const OCInstanceRequest& request,
                                                               const OCInstanceResponder& responder) {
            received.push_back(request);
            responder.Answer(true, QStringLiteral("opened"));
        });
    }

    OCInstanceReply Send(const OCInstanceRequest& request)
    {
        // The second instance sends without having called Create, so a sender does not need the
        // lock.
        return WhileServing([this, request] { return second.SendRequest(request, 5000); });
    }

    // Declared before the instances because their initialisers use it; being destroyed after them,
    // it also keeps the folder in place while they shut down.
    QTemporaryDir dir;
    QString file;
    OCSingleInstance first {dir.filePath(QStringLiteral("run"))};
    OCSingleInstance second {dir.filePath(QStringLiteral("run"))};
    std::vector<OCInstanceRequest> received;
};

TEST_F(SingleInstance, TheLockIsTakenOnceAndFreedWithTheInstance)
{
    // The name stays empty until the lock is held, and the loser of the race below has none
    // either.
    EXPECT_TRUE(first.GetClassName().isEmpty());
    ASSERT_TRUE(first.Create());
    EXPECT_TRUE(first.IsListening());
    EXPECT_FALSE(first.GetClassName().isEmpty());
    EXPECT_FALSE(second.Create());
    EXPECT_TRUE(second.GetClassName().isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("run"))).constData(), &st), 0);
    // Group and others must have no rights at all in the run folder, where the lock is kept.
    EXPECT_EQ(st.st_mode & 077, 0u);

    first.Release();
    EXPECT_TRUE(second.Create());
    // The released instance has no claim left: once the second holds the lock, the first is turned
    // away like any other.
    EXPECT_FALSE(first.Create());
}

TEST_F(SingleInstance, ARequestReachesTheFirstInstanceAndItsSenderGetsTheResult)
{
    ASSERT_TRUE(first.Create());
    // The fields are the command, the files, the placements of six numbers each, and a message.
    const OCInstanceReply reply = Send({QStringLiteral("open"), {file}, {{1, 0, 5, 0, 1, 7}}, {}});
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.message, QStringLiteral("opened"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].files, QStringList {file});
    ASSERT_EQ(received[0].placements.size(), 1u);
    // Checking the third and sixth numbers, 5 and 7, shows that the order survives the journey.
    EXPECT_EQ(received[0].placements[0][2], 5.0);
    EXPECT_EQ(received[0].placements[0][5], 7.0);
    EXPECT_TRUE(received[0].message.isEmpty());

    // A text to tell travels with the request.
    const QString told = QStringLiteral("The file \"/gone \u00e9.mivo\" does not exist.");
    // A request may come without files. The quotes and the accented letter in the text must come
    // through its encoding unchanged.
    EXPECT_TRUE(Send({QStringLiteral("open"), {}, {}, told}).ok);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].message, told);
}

TEST_F(SingleInstance, TheReplyWaitsForTheHandlingAndCarriesItsOutcome)
{
    ASSERT_TRUE(first.Create());
    bool handled = false;
    first.SetRequestHandler(QStringLiteral("print"), [&handled](const OCInstanceRequest&,
                                                                const OCInstanceResponder& responder) {
        // The handler returns at once and the timer keeps a copy of the responder, so the reply
        // can be sent only 50 ms later. A server answering when the handler returns would give the
        // wrong result.
        QTimer::singleShot(50, [&handled, responder] {
            handled = true;
            responder.Answer(false, QStringLiteral("the printer is out of paper"));
        });
    });
    const OCInstanceReply reply = Send({QStringLiteral("print"), {file}, {}, {}});
    EXPECT_TRUE(handled);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.message, QStringLiteral("the printer is out of paper"));

    // A handler that lets its request go unanswered still gives its sender an answer.
    first.SetRequestHandler(QStringLiteral("print"), [](const OCInstanceRequest&, const OCInstanceResponder&) {});
    EXPECT_FALSE(Send({QStringLiteral("print"), {file}, {}, {}}).ok);
}

TEST_F(SingleInstance, ShowReachesTheShowHandler)
{
    ASSERT_TRUE(first.Create());
    int shown = 0;
    first.SetShowHandler([&shown] { ++shown; });
    EXPECT_TRUE(WhileServing([this] { return second.ShowInstance(5000); }));
    EXPECT_EQ(shown, 1);
}

TEST_F(SingleInstance, UnknownCommandsAreRefused)
{
    ASSERT_TRUE(first.Create());
    // "show" is refused although showing works through its own call and handler: it is no request
    // command. "OPEN" shows that case matters.
    for (const char* command : {"delete", "show", "OPEN"}) {
        SCOPED_TRACE(command);
        const OCInstanceReply reply = Send({QString::fromLatin1(command), {file}, {}, {}});
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.message, QStringLiteral("Unknown request."));
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstance, APeerOfAnotherUserIsRefused)
{
    ASSERT_TRUE(first.Create());
    int asked = 0;
    const unsigned me = static_cast<unsigned>(::geteuid());
    // Stands in for the lookup of the connecting user and names one that is not ours, so the
    // request must fail before the handler.
    first.SetPeerUidSource([&asked, me](qintptr descriptor) -> std::optional<unsigned> {
        ++asked;
        EXPECT_GE(descriptor, 0);
        return me + 1;
    });
    EXPECT_FALSE(Send({QStringLiteral("open"), {file}, {}, {}}).ok);
    // A user that cannot be determined is refused just like a foreign one.
    first.SetPeerUidSource([](qintptr) -> std::optional<unsigned> { return std::nullopt; });
    EXPECT_FALSE(Send({QStringLiteral("open"), {file}, {}, {}}).ok);
    // One lookup was made for the first request; the second used the replacement, which does not
    // count.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(received.empty());

    // The real lookup finds this very user.
    first.SetPeerUidSource({});
    EXPECT_TRUE(Send({QStringLiteral("open"), {file}, {}, {}}).ok);
}

TEST_F(SingleInstance, OversizedAndMalformedMessagesAreDroppedAndTheServerGoesOn)
{
    ASSERT_TRUE(first.Create());
    const QByteArray valid = R"({"command":"open","files":[]})";
    QByteArray oversized(4, '\0');
    // One more than the largest length allowed. The body after it is valid, so the header alone
    // must cause the refusal.
    qToBigEndian<quint32>(OCSingleInstance::kMaxMessageBytes + 1, oversized.data());
    // Here the header tells the true length of a body that is itself too long: the file name alone
    // fills the bound.
    const QByteArray huge = FramedBody(QByteArray("{\"command\":\"open\",\"files\":[\"") +
                                       QByteArray(OCSingleInstance::kMaxMessageBytes, 'a') + "\"]}");
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"length over the bound", oversized + valid},
        {"a body over the bound", huge},
        {"zero length", QByteArray(4, '\0')},
        {"not JSON", FramedBody("open please")},
        {"a JSON array", FramedBody(R"(["open"])")},
        {"no command", FramedBody(R"({"files":[]})")},
        {"an empty command", FramedBody(R"({"command":""})")},
        {"a command that is a number", FramedBody(R"({"command":7})")},
        {"files that are not text", FramedBody(R"({"command":"open","files":[1]})")},
        {"files not a list", FramedBody(R"({"command":"open","files":"/etc/passwd"})")},
        {"a placement of five numbers", FramedBody(R"({"command":"open","placements":[[1,0,0,1,0]]})")},
        {"a placement with text", FramedBody(R"({"command":"open","placements":[[1,0,0,1,0,"x"]]})")},
        {"a message that is not text", FramedBody(R"({"command":"open","message":["x"]})")},
        {"two requests at once", FramedBody(valid) + FramedBody(valid)},
        {"a truncated header", QByteArray(2, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Malformed input gets no reply at all, whereas a well-formed request with an unknown
        // command gets a refusal text. Two requests in one connection are dropped together, since
        // neither reaches the handler.
        EXPECT_TRUE(RawExchange(first.GetClassName(), c.bytes).isEmpty());
    }
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Send({QStringLiteral("open"), {file}, {}, {}}).ok);
}

TEST_F(SingleInstance, OnlyExistingRegularLocalFilesAreAccepted)
{
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading can block until a writer comes, so it must be refused by its kind
    // and not by trying to open it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.mivo"));
    ASSERT_TRUE(QFile::link(file, link));
    struct Case {
        QString path;
        bool accepted;
    };
    // A bare name is refused because it would depend on the working directory of whichever process
    // resolves it. The path with an embedded null would be cut there by system calls and pass as
    // the existing file.
    const Case cases[] = {
        {file, true},
        {link, true},
        {dir.filePath(QStringLiteral("missing.mivo")), false},
        {folder, false},
        {fifo, false},
        {QStringLiteral("/dev/null"), false},
        {QStringLiteral("project.mivo"), false},
        {QStringLiteral("http://example.com/project.mivo"), false},
        {QStringLiteral("file://") + file, false},
        {QStringLiteral("smb://server/share/project.mivo"), false},
        {QString(), false},
        {file + QChar(0) + QStringLiteral("x"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // An empty result means the file is accepted; otherwise the text is the reason for
        // refusing it.
        EXPECT_EQ(OCSingleInstance::CheckRequestFile(c.path).isEmpty(), c.accepted);
    }

    // Over the socket, one bad file refuses the whole request before any handler sees it.
    ASSERT_TRUE(first.Create());
    const OCInstanceReply reply = Send({QStringLiteral("open"), {file, folder}, {}, {}});
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(reply.message.contains(QStringLiteral("not a regular file")));
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstance, NobodyAnswersWhenNoInstanceRuns)
{
    // Sent directly from this thread, as there is no listening instance whose events need serving.
    const OCInstanceReply reply = second.SendRequest({QStringLiteral("open"), {file}, {}, {}}, 2000);
    EXPECT_FALSE(reply.ok);
    EXPECT_FALSE(reply.message.isEmpty());
}

// Run as a child process by the test below: takes the lock in the given folder and dies without giving it back.
TEST(SingleInstanceHolder, TakesTheLockAndDies)
{
    const QString folder = qEnvironmentVariable(kHolderFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run as a child process";
    OCSingleInstance holder(folder);
    // Exit status 3 is a normal end, so the parent's check for a crash fails if the lock was not
    // really taken.
    if (!holder.Create() || !holder.IsListening())
        std::_Exit(3);
    // Dying by SIGKILL skips the destructor of the holder, so the lock file stays behind.
    std::raise(SIGKILL);
}

TEST_F(SingleInstance, ALockLeftByACrashedInstanceIsTakenOver)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The same folder as the two instances use, so the child's leftover lock is the one they meet.
    environment.insert(QString::fromLatin1(kHolderFolderVariable), dir.filePath(QStringLiteral("run")));
    // The child's private home would outlive its crash; inside ours it goes with the test.
    environment.insert(QStringLiteral("TMPDIR"), dir.path());
    // Run as one shard of several, the child would run only its share of the filter: maybe nothing.
    for (const char* sharding : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(sharding));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SingleInstanceHolder.TakesTheLockAndDies")});
    ASSERT_TRUE(child.waitForFinished(30000));
    // Confirms that the child died by its signal, and so got as far as holding the lock.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(first.GetLockFileName()));

    // A lock file whose holder is dead must not block a start, yet the check on the second
    // instance below shows that the lock taken over excludes others again.
    ASSERT_TRUE(first.Create());
    EXPECT_TRUE(first.IsListening());
    EXPECT_FALSE(second.Create());
    EXPECT_TRUE(Send({QStringLiteral("open"), {file}, {}, {}}).ok);
}

} // namespace
