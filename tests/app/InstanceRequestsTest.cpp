/*
 * Runs the hand-over between a second start of the program and the one already running, with both
 * ends in one test process. A sender blocks on a worker thread while the test thread turns the
 * event loop, because requests are received, and hooks and message boxes run, on that loop. The
 * first groups use counting hooks in place of a window; later ones cover how a command line
 * becomes a request, how other programs' requests are queued, and whole Application objects.
 * Message boxes go to an installed responder that records their texts and supplies the answers.
 * That responder is shared by the whole process, so tests that replace it put the earlier one back
 * or clear it at their end.
 */
#include "app/Application.h"
#include "app/InstanceRequests.h"
#include "app/IpcOperation.h"
#include "app/IpcWindow.h"
#include "app/MainFrame.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCSingleInstance.h"

#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "SavedProject.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <utility>
#include <vector>

namespace {

// Runs send on another thread while this one serves requests, as a second start would; its result.
template <class Send>
auto ServeWhile(Send send)
{
    // The async launch policy matters: a deferred task would never become ready, and the loop
    // below would not end.
    auto done = std::async(std::launch::async, send);
    // A zero wait only polls, so this thread keeps turning its event loop. Blocking on the future
    // here would leave the request unserved while the sender waits for its answer.
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Also rethrows here whatever send threw on its own thread, so a failure there is not lost.
    return done.get();
}

// Two instances share one run directory: first is created and plays the running program, while
// second is never created and only sends. Tests build their receiver on first in the test body, so
// it is destroyed before the fixture's members that its hooks capture.
class InstanceHandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An ASSERT that fails in SetUp keeps the test body from running, so every test can rely
        // on first holding the instance.
        ASSERT_TRUE(first.Create());
        project = dir.filePath(QStringLiteral("card.mivo"));
        // One byte is enough: the file has to exist, and the hooks of this fixture go by the path
        // and never look inside.
        WriteAll(project, QByteArray("x"));
    }

    // Hooks that only record. Opening succeeds for project alone, so any other file that exists
    // stands for one the program fails to open. The print and import hooks stay unset on purpose,
    // which the test of missing hooks relies on.
    InstanceRequests::Hooks CountingHooks()
    {
        InstanceRequests::Hooks hooks;
        hooks.raiseMainWindow = [this] { ++raised; };
        hooks.openFile = [this](const QString& path) {
            opened.append(path);
            return path == project;
        };
        return hooks;
    }

    // Sends through second and returns the receiver's answer. Kind and files are captured by value
    // because the lambda runs on another thread. It may be called again from inside a message box,
    // since it turns the event loop itself.
    OCInstanceReply HandOver(ShellRequest::Kind kind, const QStringList& files)
    {
        return ServeWhile([this, kind, files] { return HandOverToRunningInstance(second, {kind, files}, 5000); });
    }

    // Creates p0.mivo up to p(count-1).mivo and returns their paths. A later call in the same test
    // writes the same names again, so a run of 12 after one of 40 reuses the first twelve files.
    QStringList Projects(int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files << dir.filePath(QStringLiteral("p%1.mivo").arg(i));
            WriteAll(files.back(), QByteArray("x"));
        }
        return files;
    }

    // Every file handed over to be opened at once, each from a thread of its own as that many starts would, while
    // this thread serves one pass of its event loop at a time (counted in passes) until all are answered.
    std::vector<OCInstanceReply> OpenAtOnce(const QStringList& files, const std::function<void()>& whileServing = {})
    {
        std::vector<std::future<OCInstanceReply>> sent;
        for (const QString& file : files)
            sent.push_back(std::async(std::launch::async, [this, file] {
                return HandOverToRunningInstance(second, {ShellRequest::Kind::Open, {file}}, 60000);
            }));
        // With no files this is true at once, so an empty list gives an empty result without a
        // single pass.
        const auto answered = [&sent] {
            return std::all_of(sent.begin(), sent.end(), [](const std::future<OCInstanceReply>& reply) {
                return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            });
        };
        while (!answered()) {
            // Counted before the events are handled, so a hook that runs inside processEvents
            // reads the number of the pass it runs in. The count is not reset between calls; only
            // differences between passes mean anything.
            ++passes;
            QApplication::processEvents();
            if (whileServing)
                whileServing();
        }
        // Collected in the order of files, not in the order in which the answers came.
        std::vector<OCInstanceReply> replies;
        for (std::future<OCInstanceReply>& reply : sent)
            replies.push_back(reply.get());
        return replies;
    }

    // Declared ahead of the two instances because their initialisers take the run directory from
    // it. Members are destroyed in reverse order, so the directory is removed only after both
    // instances are gone.
    QTemporaryDir dir;
    OCSingleInstance first {dir.filePath(QStringLiteral("run"))};
    OCSingleInstance second {dir.filePath(QStringLiteral("run"))};
    QString project;
    int raised = 0;
    // Every path the open hook was called with, including those it turned down. Tests use its size
    // to tell a refusal by the hook from one made before the hook.
    QStringList opened;
    int passes = 0;
};

// Three refusal paths are kept apart by opened: project is opened (size 1), other.mivo reaches the
// hook and fails (size 2), and gone.mivo is refused earlier (still 2).
TEST_F(InstanceHandOver, OpenRaisesTheWindowAndAnswersWithTheOpenResult)
{
    InstanceRequests requests(first, CountingHooks());
    EXPECT_TRUE(HandOver(ShellRequest::Kind::Open, {project}).ok);
    EXPECT_EQ(opened, QStringList {project});
    EXPECT_EQ(raised, 1);

    // The hook fails for any other file: so does the request.
    const QString other = dir.filePath(QStringLiteral("other.mivo"));
    // The file must exist, otherwise the request would be refused before the hook and the hook's
    // own failure would go untested.
    WriteAll(other, QByteArray("x"));
    EXPECT_FALSE(HandOver(ShellRequest::Kind::Open, {other}).ok);
    EXPECT_EQ(opened.size(), 2);

    // A missing file never reaches the hook.
    EXPECT_FALSE(HandOver(ShellRequest::Kind::Open, {dir.filePath(QStringLiteral("gone.mivo"))}).ok);
    EXPECT_EQ(opened.size(), 2);
}

// Shows every box as the user's screen would, one at a time; the first box, while up, lets more requests in.
class RefusalBoxes final : public OCMessageResponder {
public:
    // Counts how many boxes are open inside each other. A box shown while another is still in this
    // function raises depth to 2, and deepest keeps that peak after both have closed; boxes shown
    // one after the other leave it at 1.
    int Respond(const OCModalRequest& request) override
    {
        ++depth;
        deepest = std::max(deepest, depth);
        texts.append(request.text);
        // The callback is taken out of the member before it runs. A box shown from within it, or
        // any later box, therefore finds the member empty and does not start the requests again.
        if (whileFirstIsUp)
            std::exchange(whileFirstIsUp, {})();
        --depth;
        return IDOK;
    }

    std::function<void()> whileFirstIsUp;
    QStringList texts;
    int depth = 0;
    int deepest = 0;
};

// Four refusals must lead to two boxes: the first request's own, and one for the three that arrive
// while it is up. Each sender still gets its own message, and gets it without waiting for the user
// to close a box.
TEST_F(InstanceHandOver, RefusalsAreAnsweredAtOnceAndShownInOneBoxForEveryRun)
{
    InstanceRequests::Hooks hooks = CountingHooks();
    hooks.openFile = [](const QString& path) {
        OCMessageBox(QStringLiteral("\"%1\" is not a project.").arg(path));
        return false;
    };
    InstanceRequests requests(first, std::move(hooks));
    auto owned = std::make_unique<RefusalBoxes>();
    // Taken before ownership moves to the responder slot; the object itself stays where it is, so
    // the reference remains usable as long as the responder lives.
    RefusalBoxes& boxes = *owned;
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(owned));
    std::vector<OCInstanceReply> whileUp;
    // Runs inside the first box, so each of these hand-overs turns a nested event loop. That they
    // return at all shows that a request is answered while a box is open.
    boxes.whileFirstIsUp = [&] {
        for (int i = 0; i < 3; ++i)
            whileUp.push_back(HandOver(ShellRequest::Kind::Open, {project}));
    };

    const OCInstanceReply reply = HandOver(ShellRequest::Kind::Open, {project});
    // Keeps the boxes' record alive for the checks below.
    const std::unique_ptr<OCMessageResponder> answered = OCSetResponder(std::move(previous));

    const QString told = QStringLiteral("\"%1\" is not a project.").arg(project);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.message, told) << "the sender hears what the user is told";
    // Must hold before the loop below, which would check nothing if the callback had never run.
    ASSERT_EQ(whileUp.size(), 3u);
    for (const OCInstanceReply& later : whileUp) {
        EXPECT_FALSE(later.ok);
        EXPECT_EQ(later.message, told) << "answered while the box was still up";
    }
    EXPECT_EQ(boxes.deepest, 1) << "no box inside another";
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[0], told);
    // Three copies joined by blank lines: the refusals that waited are gathered, also when their
    // texts are the same.
    EXPECT_EQ(boxes.texts[1], QStringList(3, told).join(QStringLiteral("\n\n"))) << "one box for the run";
}

// Many starts handing their projects over at once (here while the program was starting, so that all of them are in
// line before the first turn): the user is asked once before more than a handful open, every start hears whether
// its project opened, and the window's loop turns between any two projects.
TEST_F(InstanceHandOver, ManyFilesAtOnceWaitInLineAndAskOnceBeforeOpening)
{
    // An answer of 0 means that no question is expected, so none is prepared for the responder.
    struct Case {
        int files;
        int answer;
        int expectedOpened;
    };
    // 40 files with No open nothing, 12 with Yes open all 12, and the largest number allowed
    // without a question opens outright. The 5 is written out, so changing kOpensWithoutAsking
    // makes this row fail until it is changed too.
    const Case cases[] = {{40, IDNO, 0}, {12, IDYES, 12}, {InstanceRequests::kOpensWithoutAsking, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        std::vector<int> openedInPass;
        InstanceRequests::Hooks hooks = CountingHooks();
        // Replaces the fixture's hook with one that accepts every file and notes the loop pass in
        // which each was opened.
        hooks.openFile = [&](const QString& path) {
            opened.append(path);
            openedInPass.push_back(passes);
            return true;
        };
        InstanceRequests requests(first, std::move(hooks));
        // The fixture, and with it this list, is shared by all three cases.
        opened.clear();
        const QStringList files = Projects(c.files);
        // A new responder for each case, so the count of questions starts at zero.
        OCScopedResponder question;
        if (c.answer)
            question->AddAnswer(c.answer);
        // Holding lets every request line up before the first is dealt with. Without it some files
        // could open before the rest arrive, and the number in the question would depend on thread
        // timing.
        requests.SetHeld(true);
        bool lined = false;
        const std::vector<OCInstanceReply> replies = OpenAtOnce(files, [&] {
            // Released once, in the first pass that sees the full number waiting. The flag is
            // needed because the waiting count falls afterwards and this callback goes on running
            // in every pass.
            if (!lined && requests.GetWaitingFileCount() == c.files) {
                EXPECT_TRUE(opened.isEmpty()) << "held, nothing opens";
                lined = true;
                requests.SetHeld(false);
            }
        });
        EXPECT_TRUE(lined);
        if (c.answer) {
            // Stops here on a wrong count, because the next line reads the first question.
            ASSERT_EQ(question->Asked().size(), 1u) << "asked once";
            EXPECT_EQ(question->Asked()[0].text, QStringLiteral("Open %1 projects?").arg(c.files));
        } else {
            EXPECT_TRUE(question->Asked().empty()) << "a handful opens without a question";
        }
        EXPECT_EQ(opened.size(), c.expectedOpened);
        for (const QString& file : opened)
            EXPECT_TRUE(files.contains(file));
        // Each sender hears about its own project, so the number of good answers must match the
        // number opened: 0 of 40 after a No, 12 of 12 after a Yes.
        const auto ok = std::count_if(replies.begin(), replies.end(), [](const OCInstanceReply& r) { return r.ok; });
        EXPECT_EQ(ok, c.expectedOpened);
        // Pass numbers never decrease, so two projects opened in the same pass would be equal
        // neighbours: 7, 8, 10 is accepted, 7, 7, 8 is not. With nothing opened the range is empty
        // and the check holds.
        EXPECT_EQ(std::adjacent_find(openedInPass.begin(), openedInPass.end()), openedInPass.end())
            << "one project a turn of the loop";
        EXPECT_EQ(requests.GetWaitingFileCount(), 0);
    }
}

TEST_F(InstanceHandOver, AStartWithoutAFileRaisesTheWindow)
{
    InstanceRequests requests(first, CountingHooks());
    EXPECT_TRUE(HandOver(ShellRequest::Kind::New, {}).ok);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(opened.isEmpty());

    // The window side installs its own way of coming forward.
    int viaWindow = 0;
    requests.SetRaiseMainWindow([&viaWindow] { ++viaWindow; });
    EXPECT_TRUE(HandOver(ShellRequest::Kind::New, {}).ok);
    EXPECT_EQ(viaWindow, 1);
    // Still 1: the new way of coming forward replaces the old hook and is not called in addition
    // to it.
    EXPECT_EQ(raised, 1);
}

// A second start whose command line named a file or folder it could not open: the running program tells its user.
TEST_F(InstanceHandOver, WhatASecondStartLeftOutIsToldInTheRunningProgram)
{
    InstanceRequests requests(first, CountingHooks());
    OCScopedResponder boxes {IDOK};
    const QString gone = dir.filePath(QStringLiteral("gone.mivo"));
    ApplicationCommandLineParser commandLine;
    ParseCommandLine({QStringLiteral("mivora"), gone}, commandLine);
    const ShellRequest request = ShellRequestFromCommandLine(commandLine);
    // Without a text there would be no box, and the wait further down would have nothing to end
    // it.
    ASSERT_FALSE(request.leftOut.isEmpty());

    const OCInstanceReply reply =
        ServeWhile([&] { return HandOverToRunningInstance(second, request, 5000); });
    // The answer is good although the file is missing, since it says that the notice was taken and
    // not that a file was opened.
    EXPECT_TRUE(reply.ok) << reply.message.toStdString();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(opened.isEmpty());
    // The box comes once the current event has been handled.
    while (boxes->Asked().empty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(boxes->Asked().size(), 1u);
    EXPECT_EQ(boxes->Asked()[0].text, QStringLiteral("The file \"%1\" does not exist.").arg(gone));

    // A notice without text, or with files, is no notice.
    EXPECT_FALSE(ServeWhile([&] { return second.SendRequest({QStringLiteral("notice"), {}, {}, {}}, 5000); }).ok);
    EXPECT_FALSE(ServeWhile([&] {
        return second.SendRequest({QStringLiteral("notice"), {project}, {}, QStringLiteral("x")}, 5000);
    }).ok);
    // The two refused notices did not bring the window forward; the 1 is from the accepted one
    // above.
    EXPECT_EQ(raised, 1);
}

// Both files exist and suit their request, so the missing hook is the only thing left to refuse
// them for, and the message says which feature is absent. The upper-case ending still counts as a
// content pack.
TEST_F(InstanceHandOver, PrintAndImportFailWithAReasonUntilTheirHooksExist)
{
    InstanceRequests requests(first, CountingHooks());
    const QString pack = dir.filePath(QStringLiteral("Flowers.PACK"));
    WriteAll(pack, QByteArray("x"));

    const OCInstanceReply print = HandOver(ShellRequest::Kind::Print, {project});
    EXPECT_FALSE(print.ok);
    EXPECT_EQ(print.message, QStringLiteral("Printing is not available."));
    const OCInstanceReply import = HandOver(ShellRequest::Kind::ImportPacks, {pack});
    EXPECT_FALSE(import.ok);
    EXPECT_EQ(import.message, QStringLiteral("Importing content packs is not available."));
}

TEST_F(InstanceHandOver, ImportTakesContentPacksOnly)
{
    InstanceRequests::Hooks hooks = CountingHooks();
    QStringList imported;
    hooks.importPacks = [&imported](const QStringList& packs) {
        imported += packs;
        return true;
    };
    InstanceRequests requests(first, std::move(hooks));
    const QString pack = dir.filePath(QStringLiteral("Flowers.PACK"));
    WriteAll(pack, QByteArray("x"));

    // The project exists, so it is turned down for not being a pack. The hook must not see it.
    EXPECT_FALSE(HandOver(ShellRequest::Kind::ImportPacks, {project}).ok);
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_TRUE(HandOver(ShellRequest::Kind::ImportPacks, {pack}).ok);
    // The good answer only says that the packs were taken. The hook runs in a later turn of the
    // loop, so its result has to be waited for.
    while (imported.isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(imported, QStringList {pack});
}

// The first pack's question is held open while three more requests arrive. They are answered at
// once, gathered, and passed to the hook in one call after the first question has closed.
TEST_F(InstanceHandOver, PackImportsAreAnsweredAtOnceAndAskOneQuestionAtATime)
{
    auto owned = std::make_unique<RefusalBoxes>();
    RefusalBoxes& boxes = *owned;
    std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(owned));
    std::vector<QStringList> runs;
    InstanceRequests::Hooks hooks = CountingHooks();
    hooks.importPacks = [&runs](const QStringList& packs) {
        // Recorded before the question is shown, so runs already has its first entry while that
        // box is up.
        runs.push_back(packs);
        OCMessageBox(QStringLiteral("Move the packs?"), MB_YESNOCANCEL);
        return true;
    };
    InstanceRequests requests(first, std::move(hooks));
    QStringList packs;
    for (const char* name : {"a.pack", "b.pack", "c.pack"}) {
        packs << dir.filePath(QString::fromLatin1(name));
        WriteAll(packs.back(), QByteArray("x"));
    }
    // While the first question is up, more starts hand packs over (one of them twice): each is answered at once.
    std::vector<OCInstanceReply> whileUp;
    // Sends b, c and b again. The second b is accepted like the others but appears only once in
    // the gathered run.
    boxes.whileFirstIsUp = [&] {
        for (const QString& pack : {packs[1], packs[2], packs[1]})
            whileUp.push_back(HandOver(ShellRequest::Kind::ImportPacks, {pack}));
    };

    EXPECT_TRUE(HandOver(ShellRequest::Kind::ImportPacks, {packs[0]}).ok);
    // The second call puts its question before it returns to this loop, so both boxes are recorded
    // by the time the responder is exchanged.
    while (runs.size() < 2)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::unique_ptr<OCMessageResponder> answered = OCSetResponder(std::move(previous));

    ASSERT_EQ(whileUp.size(), 3u);
    for (const OCInstanceReply& reply : whileUp)
        EXPECT_TRUE(reply.ok) << "taken while the question was still up";
    EXPECT_EQ(boxes.deepest, 1) << "no question inside another";
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], QStringList {packs[0]});
    // Order of first arrival, with the repeated b dropped: b, c.
    EXPECT_EQ(runs[1], (QStringList {packs[1], packs[2]})) << "one question for every pack that waited";
    EXPECT_EQ(boxes.texts.size(), 2);
}

TEST_F(InstanceHandOver, RequestsGoUnansweredOnceTheReceiverIsGone)
{
    {
        // Lives only to the end of this block. The instance first is still held afterwards, so the
        // sender finds a running program that has nobody to take the request.
        InstanceRequests requests(first, CountingHooks());
    }
    const OCInstanceReply reply = HandOver(ShellRequest::Kind::Open, {project});
    EXPECT_FALSE(reply.ok);
    EXPECT_TRUE(opened.isEmpty());
}

// The command line: the platform's switches, the program's own, files that exist or not, and content packs.
TEST(ShellRequest, ReadsTheFileAndWhatToDoWithItFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    const QString pack = dir.filePath(QStringLiteral("Flowers.PACK"));
    const QString other = dir.filePath(QStringLiteral("b.mivo"));
    const QString spaced = dir.filePath(QStringLiteral("my card #2.mivo"));
    for (const QString& path : {card, pack, other, spaced})
        WriteAll(path, QByteArray("x"));
    // File managers hand over addresses as well as paths.
    const QString address = QUrl::fromLocalFile(card).toString();
    // Full encoding turns the space into %20 and the # into %23. A bare # would start the fragment
    // of the address and cut the file name short.
    const QString spacedAddress = QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded);
    const QString missing = dir.filePath(QStringLiteral("gone.mivo"));
    // The expected result is the absolute path, because the receiving program may run in another
    // directory.
    const QString relative = QDir::current().relativeFilePath(card);
    using Kind = ShellRequest::Kind;
    // The three flags default to false, so rows that leave them out also check that no switch was
    // set by accident.
    struct Case {
        QStringList arguments;
        Kind kind;
        QStringList files;
        bool regression = false, wizard = false, ipc = false;
    };
    // Rules the rows fix: switches take - or / in any letter case, and the print switch may stand
    // before or after the file. A pack is imported even with a print switch. Of two files the
    // first counts, and unknown switches are skipped. A missing file, a folder, an empty word or a
    // web address leaves a New request without files, also when printing was asked for.
    const Case cases[] = {
        {{"mivora"}, Kind::New, {}},
        {{"mivora", "-wizard"}, Kind::New, {}, false, true, false},
        {{"mivora", "-REGRESSION", "/wizard", "-ipc"}, Kind::New, {}, true, true, true},
        // Without a switch mark the word is a file, and here no such file exists.
        {{"mivora", "regression"}, Kind::New, {}},
        {{"mivora", card}, Kind::Open, {card}},
        {{"mivora", relative}, Kind::Open, {card}},
        {{"mivora", "-P", card}, Kind::Print, {card}},
        {{"mivora", card, "-p"}, Kind::Print, {card}},
        {{"mivora", "/pt", card, "Printer", "Driver", "Port"}, Kind::Print, {card}},
        {{"mivora", address}, Kind::Open, {card}},
        {{"mivora", spacedAddress}, Kind::Open, {spaced}},
        {{"mivora", "-p", address}, Kind::Print, {card}},
        {{"mivora", QUrl::fromLocalFile(missing).toString()}, Kind::New, {}},
        {{"mivora", "https://example.org/card.mivo"}, Kind::New, {}},
        {{"mivora", pack}, Kind::ImportPacks, {pack}},
        {{"mivora", "-p", pack}, Kind::ImportPacks, {pack}},
        {{"mivora", card, other}, Kind::Open, {card}},
        {{"mivora", "--frobnicate", "-x", "/nosuchswitch", card}, Kind::Open, {card}},
        // A missing absolute path is a file that is left out, not a switch.
        {{"mivora", "/gone.mivo", "-p"}, Kind::New, {}},
        {{"mivora", missing}, Kind::New, {}},
        {{"mivora", "-p", missing}, Kind::New, {}},
        {{"mivora", dir.path()}, Kind::New, {}},
        {{"mivora", ""}, Kind::New, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // A new parser for each row, as its fields would otherwise carry over from the row before.
        ApplicationCommandLineParser commandLine;
        ParseCommandLine(c.arguments, commandLine);
        const ShellRequest request = ShellRequestFromCommandLine(commandLine);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.files, c.files);
        EXPECT_EQ(commandLine.m_bRegression, c.regression);
        EXPECT_EQ(commandLine.m_bWizard, c.wizard);
        EXPECT_EQ(commandLine.m_bIpc, c.ipc);
    }
}

// A file that can be opened leaves no text, while a missing file and a folder each get a wording
// of their own. The text is made on the starting side, so the running program can show it as it
// is.
TEST(ShellRequest, AFileOrFolderThatCannotBeOpenedIsToldAbout)
{
    QTemporaryDir dir;
    const QString card = dir.filePath(QStringLiteral("card.mivo"));
    WriteAll(card, QByteArray("x"));
    struct Case { QString argument; QString told; };
    const Case cases[] = {
        {card, QString()},
        {dir.filePath(QStringLiteral("gone.mivo")),
         QStringLiteral("The file \"%1\" does not exist.").arg(dir.filePath(QStringLiteral("gone.mivo")))},
        {dir.path(), QStringLiteral("\"%1\" is a folder, not a file: it was not opened.").arg(dir.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        ApplicationCommandLineParser commandLine;
        ParseCommandLine({QStringLiteral("mivora"), c.argument}, commandLine);
        EXPECT_EQ(ShellRequestFromCommandLine(commandLine).leftOut, c.told);
    }
}

// Looks at the parser alone, before a request is made of it, so the file need not exist. The three
// words after the file are taken by position, and the surplus fourth changes none of them.
TEST(ShellRequest, PrintToTakesThePrinterDriverAndPortAfterTheFile)
{
    ApplicationCommandLineParser commandLine;
    ParseCommandLine({"mivora", "-pt", "/tmp/a.mivo", "Printer", "Driver", "Port", "extra"}, commandLine);
    EXPECT_EQ(commandLine.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(commandLine.m_strFileName, QStringLiteral("/tmp/a.mivo"));
    EXPECT_EQ(commandLine.m_strPrinterName, QStringLiteral("Printer"));
    EXPECT_EQ(commandLine.m_strDriverName, QStringLiteral("Driver"));
    EXPECT_EQ(commandLine.m_strPortName, QStringLiteral("Port"));
    // The program's own switches leave the platform's command alone, also as the last argument.
    ApplicationCommandLineParser opened;
    ParseCommandLine({"mivora", "/tmp/a.mivo", "-Wizard"}, opened);
    EXPECT_EQ(opened.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(opened.m_bWizard);
}

// Other programs' requests.
class IpcRequests : public InstanceHandOver {
protected:
    // Sends as another program would, but through the fixture's second instance, so the request
    // reaches the window listening on first and not a program that is really running.
    OCInstanceReply Request(const QUuid& kind, const QStringList& files, const std::vector<O2DLtGeneral>& placements)
    {
        return ServeWhile([&] { return OUIOPMsgWnd::Send(kind, files, placements, 5000, &second); });
    }

    QString File(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteAll(path, QByteArray("x"));
        return path;
    }

    IpcOperationQueue queue;
};

// Pairs go by position and stop at the shorter list: three files with two placements give two
// items, and c.jpg is dropped without failing the request.
TEST_F(IpcRequests, FilesArePairedWithPlacementsAndQueued)
{
    IpcWindow window(queue, [this] { ++raised; }, &first);
    const QStringList files {File("a.jpg"), File("b.jpg"), File("c.jpg")};
    // Six numbers, row by row: the third and sixth are the shifts read back as M13 and M23 (10 and
    // 20), the fifth is M22 (2 in the second placement).
    const std::vector<O2DLtGeneral> placements {{1, 0, 10, 0, 1, 20}, {2, 0, 0, 0, 2, 0}};
    EXPECT_TRUE(Request(OUIOPMsgWnd::Add, files, placements).ok);
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(queue.GetCount(), 1);
    const std::shared_ptr<IpcOperation> operation = queue.TakeNext();
    EXPECT_EQ(operation->kind, 0);
    ASSERT_EQ(operation->items.size(), 2u);
    EXPECT_EQ(operation->items[0].fileName, files[0]);
    EXPECT_EQ(operation->items[0].placement.GetM13(), 10.0);
    EXPECT_EQ(operation->items[0].placement.GetM23(), 20.0);
    EXPECT_EQ(operation->items[1].fileName, files[1]);
    EXPECT_EQ(operation->items[1].placement.GetM22(), 2.0);
}

// An empty request fails and yet brings the window forward, unlike a request with a foreign file
// or an unknown kind, which leaves the window alone.
TEST_F(IpcRequests, ARequestWithoutFilesRaisesTheWindowAndQueuesNothing)
{
    IpcWindow window(queue, [this] { ++raised; }, &first);
    EXPECT_FALSE(Request(OUIOPMsgWnd::Photobook, {}, {}).ok);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(IpcRequests, RequestsAreQueuedInArrivalOrderWithTheirKinds)
{
    // An empty raise callback is allowed; the requests are queued all the same.
    IpcWindow window(queue, {}, &first);
    const QString picture = File("a.jpg");
    const std::vector<O2DLtGeneral> one {O2DLtGeneral()};
    // Deliberately not in the order of their numbers. The expected 4, 0, 1, 2, 3 can only come
    // from arrival order, as sorting by kind would give 0 to 4.
    const QUuid kinds[] = {OUIOPMsgWnd::Tavelle, OUIOPMsgWnd::Add, OUIOPMsgWnd::Mivora, OUIOPMsgWnd::GreetingsCard,
                           OUIOPMsgWnd::Photobook};
    for (const QUuid& kind : kinds)
        EXPECT_TRUE(Request(kind, {picture}, one).ok);
    std::vector<int> order;
    // TakeNext returns null once the queue is empty, which ends the loop; asking again gives null
    // again.
    while (auto operation = queue.TakeNext())
        order.push_back(operation->kind);
    EXPECT_EQ(order, (std::vector<int> {4, 0, 1, 2, 3}));
    EXPECT_EQ(queue.TakeNext(), nullptr);
}

TEST_F(IpcRequests, ForeignFilesAndUnknownKindsAreRefused)
{
    IpcWindow window(queue, [this] { ++raised; }, &first);
    const std::vector<O2DLtGeneral> two {O2DLtGeneral(), O2DLtGeneral()};
    // One folder among the files refuses the whole request: a.jpg is not queued on its own, and
    // the window is not raised.
    EXPECT_FALSE(Request(OUIOPMsgWnd::Add, {File("a.jpg"), dir.path()}, two).ok);
    EXPECT_FALSE(Request(QUuid::createUuid(), {File("a.jpg")}, two).ok);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(queue.IsEmpty());

    // Called directly, an unknown kind is a failed check and changes nothing.
    VerifyRecorder verify;
    EXPECT_FALSE(window.OnRequest(QUuid::createUuid(), {File("a.jpg")}, {O2DLtGeneral()}));
    ASSERT_EQ(verify.Count(), 1);
    EXPECT_NE(verify.failures[0].find("Unknown IPC message!"), std::string::npos);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(queue.IsEmpty());
}

// TakeNext uses null to say that the queue is empty, so a stored null would end a reader's loop
// early.
TEST(IpcOperationQueue, RefusesNull)
{
    IpcOperationQueue queue;
    EXPECT_FALSE(queue.Push(nullptr));
    EXPECT_TRUE(queue.IsEmpty());
}

// The program itself: a second start hands its project to the running one and ends.
TEST(ApplicationInstance, ASecondStartHandsItsProjectToTheRunningProgram)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("card.mivo"));
    // A real project file is needed here, because the program's own open code reads it, not a
    // counting hook.
    ASSERT_TRUE(SaveEmptyProject(project));
    Application app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.GetInstanceRequests(), nullptr);
    OCSingleInstance second;
    // The application already holds the instance, so this one can only send.
    EXPECT_FALSE(second.Create());

    // A start without a file brings the minimised window back.
    app.GetMainFrame()->GetWidget()->showMinimized();
    ASSERT_TRUE(app.GetMainFrame()->GetWidget()->isMinimized());
    EXPECT_TRUE(ServeWhile([&] { return HandOverToRunningInstance(second, {}, 10000); }).ok);
    EXPECT_FALSE(app.GetMainFrame()->GetWidget()->isMinimized());
    EXPECT_TRUE(app.GetMainFrame()->GetWidget()->isVisible());
    // The running program tells its user about a file it cannot open.
    auto responder = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDOK});

    const OCInstanceReply opened = ServeWhile([&] {
        return HandOverToRunningInstance(second, {ShellRequest::Kind::Open, {project}}, 10000);
    });
    EXPECT_TRUE(opened.ok) << opened.message.toStdString();
    // It takes the place of the untouched new project the start made.
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments()[0]->GetPathName(), project);
    // Handed over again, the open project is not opened twice.
    EXPECT_TRUE(ServeWhile([&] {
        return HandOverToRunningInstance(second, {ShellRequest::Kind::Open, {project}}, 10000);
    }).ok);
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);

    const QString notAProject = dir.filePath(QStringLiteral("notes.mivo"));
    // The ending is right and the content is not, so the refusal comes from reading the file.
    WriteAll(notAProject, QByteArray("not a project"));
    const OCInstanceReply refused = ServeWhile([&] {
        return HandOverToRunningInstance(second, {ShellRequest::Kind::Open, {notAProject}}, 10000);
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    // One box in total: the three successful requests before this one asked nothing.
    EXPECT_EQ((*responder)->Asked().size(), 1u);

    // A second start naming a file that is not there: the running program says so in its window.
    const QString gone = dir.filePath(QStringLiteral("gone.mivo"));
    (*responder)->AddAnswer(IDOK);
    EXPECT_TRUE(ServeWhile([&] {
        return HandOverToRunningInstance(second, {ShellRequest::Kind::New, {}, QStringLiteral("The file \"%1\" does not exist.").arg(gone)}, 10000);
    }).ok);
    // The reply arrives before the box is shown, so the loop is turned until the second text is
    // recorded.
    while ((*responder)->Asked().size() < 2)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ((*responder)->Asked()[1].text, QStringLiteral("The file \"%1\" does not exist.").arg(gone));
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);

    responder.reset();
    app.ExitInstance();
    // Leaves no responder installed for the tests that follow.
    OCSetResponder(nullptr);
    // Leaving gives the instance up.
    EXPECT_TRUE(second.Create());
}

// With no other program running, the start itself reports the missing file and still succeeds.
TEST(ApplicationInstance, AStartWithAMissingFileTellsTheUserAndStartsWithANewProject)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.mivo"));
    Application app;
    app.PrepareStart({QStringLiteral("mivora"), missing});
    // Installed before InitInstance, because the message is shown during the start.
    auto responder = std::make_unique<OCScopedResponder>(std::initializer_list<int> {IDOK});
    ASSERT_TRUE(app.InitInstance());
    // A copy, since the responder is removed before the checks. The checks come after the
    // clean-up, so a failing ASSERT cannot skip ExitInstance.
    const std::vector<OCModalRequest> asked = (*responder)->Asked();
    responder.reset();
    app.ExitInstance();
    OCSetResponder(nullptr);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("The file \"%1\" does not exist.").arg(missing));
}

TEST(ApplicationInstance, AStartThatFindsAnotherRunningEndsAfterHandingOver)
{
    // The running program serves on a thread of its own, as another process would.
    std::atomic<int> shown {0};
    std::promise<QEventLoop*> serving;
    QThread* other = QThread::create([&shown, &serving] {
        QEventLoop loop;
        OCSingleInstance running;
        // Set before Create, so that no start can reach the instance before it has a handler.
        running.SetShowHandler([&shown] { ++shown; });
        // Hands out the address of a loop on this thread's stack, valid until exec returns. Null
        // reports that the instance could not be taken, and the test then stops at its ASSERT.
        serving.set_value(running.Create() ? &loop : nullptr);
        loop.exec();
    });
    other->start();
    // Blocks until the other thread holds the instance. Starting the application earlier could
    // make it the running one.
    QEventLoop* loop = serving.get_future().get();
    ASSERT_NE(loop, nullptr);

    Application app;
    // False here does not mean a failed start: HandedOver tells the two apart, no main frame was
    // made, and the exit code is 0.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(app.HandedOver());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(shown.load(), 1);
    EXPECT_EQ(app.ExitInstance(), 0);
    // Queued so that the quit is carried out by the loop's own thread. If that thread has not
    // entered exec yet, the event waits for it, while a direct quit would be lost.
    QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The thread uses variables of this function by reference, so it must have ended before they
    // go, and before it is deleted.
    other->wait();
    delete other;
    OCSetResponder(nullptr);
}

// A running program that takes no notices (or does not answer): the second start tells its user itself.
TEST(ApplicationInstance, ASecondStartTellsAMissingFileItselfWhenTheRunningProgramDoesNotTakeIt)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    std::promise<QEventLoop*> serving;
    QThread* other = QThread::create([&serving] {
        QEventLoop loop;
        OCSingleInstance running;
        // Only showing is handled and no request handler is set, so the notice is not accepted and
        // the second start has to show the text itself.
        running.SetShowHandler([] {});
        serving.set_value(running.Create() ? &loop : nullptr);
        loop.exec();
    });
    other->start();
    QEventLoop* loop = serving.get_future().get();
    ASSERT_NE(loop, nullptr);

    struct Case { QString argument; QString told; };
    const Case cases[] = {
        {missing, QStringLiteral("The file \"%1\" does not exist.").arg(missing)},
        {folder, QStringLiteral("\"%1\" is a folder, not a file: it was not opened.").arg(folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        // Each case gets its own responder, declared before the application so that it is there
        // during the start and outlives it.
        OCScopedResponder boxes {IDOK};
        Application app;
        app.PrepareStart({QStringLiteral("mivora"), c.argument});
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.GetMainFrame(), nullptr);
        // Done before the checks, so that a failing ASSERT does not leave the application running.
        app.ExitInstance();
        ASSERT_EQ(boxes->Asked().size(), 1u);
        EXPECT_EQ(boxes->Asked()[0].text, c.told);
    }
    QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
    other->wait();
    delete other;
    OCSetResponder(nullptr);
}

} // namespace

// The leading slash would also fit a switch, as /Wizard shows in the same call. The parser keeps
// the path and the open command although the file is missing; it is the later step of making a
// request that turns this into a New without files.
TEST(ShellRequest, AMissingAbsolutePathIsReadAsAFileNotAsASwitch)
{
    ApplicationCommandLineParser commandLine;
    ParseCommandLine({"mivora", "/gone.mivo", "/Wizard"}, commandLine);
    EXPECT_EQ(commandLine.m_strFileName, QStringLiteral("/gone.mivo"));
    EXPECT_EQ(commandLine.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(commandLine.m_bWizard);
}
