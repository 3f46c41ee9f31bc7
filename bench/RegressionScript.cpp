// Regression scripts against the same work done in C++: a script makes 1,000 objects from a resource, inserts
// them and runs 1,000 commands with undo and redo of all of them; the same work is done directly on a document in
// this process. Both are timed in processor time (clock()), the script by its own timer around the work. The
// script runs once plainly and once while recording, each doing the work five times, and the fastest pass of
// each counts (as the fastest of five direct passes does); a second script runs 10,000 DoCmd calls under a memory
// watcher. Prints the times, the ratio script / direct (goal: within 1.5), the cost of recording (goal: under 10 %)
// and the resident growth (goal: under 10 MB).
#include "bench/BenchSupport.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdTranslate.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/geom/O2DLtTranslate.h"
#include "document/Selection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

const int kObjects = int(BenchSize(1000));
const int kCommands = int(BenchSize(1000));
const int kMemoryCommands = int(BenchSize(10000));

const char kSquareXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Object _class="CPolyCurveDo">
	<BrushFill _class="CFillNone"/>
	<PenFill _class="CFillNone"/>
	<Curves>
		<_item Points="0,0;72000,0;72000,72000;0,72000;0,0" Types="17,17,17,17,17" Closed="1"/>
	</Curves>
</Object>
)";

// The work, five times on a project opened afresh (so that a recording records it), each pass under a timer of
// its own ("work1" .. "work5").
const char kWorkScript[] = R"(
local base = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(base:SaveAs("base.mivo"))
base:Close()
for pass = 1, 5 do
    local doc = app:OpenDocument("base.mivo")
    doc:SetCmdStackMaxSize(1000)
    local timer = StartTimer("work" .. pass)
    local objects = doc:CreateDrawObjectArray()
    for i = 1, 1000 do assert(doc:CreateDrawObject(objects, "square.xml")) end
    assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, objects)))
    local sel = doc:CreateSelectionWithObject(objects[1]:GetUID())
    for i = 1, 999 do assert(doc:DoCmd(CreateCmdTranslate(_O2DLtTranslate(10, 10)), sel)) end
    assert(doc:Undo(1000))
    assert(doc:Redo(1000))
    doc:StopTimer(timer)
    doc:Close()
end
)";
const int kPasses = BenchShortRun() ? 1 : 5;

const char kMemoryScript[] = R"(
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
local objects = doc:CreateDrawObjectArray()
assert(doc:CreateDrawObject(objects, "square.xml"))
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, objects)))
local sel = doc:CreateSelectionWithObject(objects[1]:GetUID())
for i = 1, 1000 do doc:DoCmd(CreateCmdTranslate(_O2DLtTranslate(1, 1)), sel) end
collectgarbage()
local watcher = CreateMemoryWatcher("DoCmd")
for i = 1, 10000 do doc:DoCmd(CreateCmdTranslate(_O2DLtTranslate(1, 1)), sel) end
collectgarbage()
doc:CheckMemory(watcher)
)";

// A short run goes once through each script with a hundredth of its objects and commands.
QByteArray ShortenedScript(const char* script)
{
    QByteArray text(script);
    if (!BenchShortRun())
        return text;
    return text.replace("for pass = 1, 5", "for pass = 1, 1")
        .replace("10000", "100")
        .replace("1000", "10")
        .replace("999", "9");
}

bool WriteBenchFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs the script through the program in a fresh home; the smallest value of the check lines that start with
// prefix (the passes of the work script differ only by the noise of a shared machine).
std::optional<double> RunScript(const QString& folder, const QString& script, const QStringList& extra,
                                const QByteArray& prefix)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = QDir(folder).filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString output = QDir(folder).filePath(QStringLiteral("out"));
    QDir(output).removeRecursively();
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QByteArray chosen = qgetenv("MIVORA_PROGRAM");
    const QString program = chosen.isEmpty()
                                ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/mivora"))
                                : QString::fromLocal8Bit(chosen);
    child.start(program, QStringList{QStringLiteral("--regression"), script, QStringLiteral("--output"), output} + extra);
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return std::nullopt;
    QFile checks(QDir(output).filePath(QStringLiteral("checks.txt")));
    if (!checks.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<double> smallest;
    for (const QByteArray& line : checks.readAll().split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const double value = line.mid(line.lastIndexOf(' ') + 1).toDouble();
        smallest = smallest ? std::min(*smallest, value) : value;
    }
    return smallest;
}

// The same work in this process: each object read from the resource's XML, one insert, the commands, then undo
// and redo of every step.
double DirectWorkMs()
{
    CVantilDoc doc;
    doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    CPtr<CSpread> spread = MakePtr<CSpread>();
    doc.InsertSpread(0, spread);
    spread->AddLayer(CPtr<CLayer>(MakePtr<CLayer>(QStringLiteral("Layer 1"))), false);
    spread->AttachLayers();
    spread->SetCurrentLayer(0, false);
    const QByteArray xml(kSquareXml);
    const clock_t start = clock();
    std::vector<CPtr<CBaseDo>> objects;
    for (int i = 0; i < kObjects; ++i) {
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        OCClassPropertyNode root(session.get(), nullptr, nullptr);
        OCXmlErrorInfo error;
        QString rootName;
        if (OCPropertyXml::Read(xml.constData(), xml.size(), root, &rootName, error) < 0)
            return -1;
        IPropHandler* handler = nullptr;
        int code = 0;
        root.CreateObject(handler, code);
        if (auto* object = dynamic_cast<CBaseDo*>(handler))
            objects.emplace_back(object);
    }
    auto insert = MakePtr<CCmdObjectInsert>(&doc, spread.get(), spread->GetLayer(0).get(), nullptr, -1, 0,
                                            QStringLiteral("Insert objects"));
    for (const CPtr<CBaseDo>& object : objects)
        insert->AddObject(object);
    doc.DoCommand(CPtr<OCCmd>(insert));
    CSelection selection(&doc);
    selection.AddObject(objects.front(), spread.get());
    for (int i = 1; i < kCommands; ++i)
        doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(10, 10))), &selection);
    for (int i = 0; i < kCommands; ++i)
        doc.GetCmdStack()->Undo();
    for (int i = 0; i < kCommands; ++i)
        doc.GetCmdStack()->Redo();
    return double(clock() - start) * 1000.0 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !WriteBenchFile(dir.filePath(QStringLiteral("square.xml")), kSquareXml) ||
        !WriteBenchFile(dir.filePath(QStringLiteral("work.lua")), ShortenedScript(kWorkScript)) ||
        !WriteBenchFile(dir.filePath(QStringLiteral("memory.lua")), ShortenedScript(kMemoryScript))) {
        std::fprintf(stderr, "bench: cannot write the scripts\n");
        return 1;
    }
    double direct = DirectWorkMs();
    for (int pass = 1; pass < kPasses; ++pass)
        direct = std::min(direct, DirectWorkMs());
    const std::optional<double> script = RunScript(dir.path(), QStringLiteral("work.lua"), {}, "timer work");
    const std::optional<double> recorded =
        RunScript(dir.path(), QStringLiteral("work.lua"),
                  {QStringLiteral("--record"), dir.filePath(QStringLiteral("recorded.lua"))}, "timer work");
    const std::optional<double> memory = RunScript(dir.path(), QStringLiteral("memory.lua"), {}, "DoCmd memory kB");
    if (!script || !recorded || !memory || direct < 0) {
        std::fprintf(stderr, "bench: a run failed\n");
        return 1;
    }
    std::printf("%d objects from a resource and %d commands with undo and redo of each:\n", kObjects, kCommands);
    std::printf("  direct C++:          %8.1f ms\n", direct);
    std::printf("  script:              %8.1f ms  (script / direct %.2f, goal within 1.5)\n", *script,
                *script / direct);
    std::printf("  script, recording:   %8.1f ms  (recording adds %.1f %%, goal under 10 %%)\n", *recorded,
                (*recorded / *script - 1.0) * 100.0);
    std::printf("%d DoCmd calls: resident growth %.1f MB (goal under 10 MB)\n", kMemoryCommands, *memory / 1024.0);
    return 0;
}
