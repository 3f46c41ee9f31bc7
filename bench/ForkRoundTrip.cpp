// Saving and opening a large fork: 100,000 class-named objects with a few values each, written into a ZIP file
// and read back (tree, then the objects created by class name). Prints the peak memory of the run at the end.
#include "bench/BenchSupport.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObject.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"
#include "platform/kernel/Variant.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <vector>

namespace {

// BM_ReadFork and BM_RoundTrip compare the count from ReadFork with this number, so a read that
// loses objects is reported as an error.
constexpr int kObjects = 100000;

class BenchShape : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    qint32 id = 0;
    RECT bounds{};
    double gamma = 1.0;
    QString name;

    bool GetProperties(IClassProperty* node) override
    {
        node->PutValue("ID", CVariant(id));
        node->PutValue("Bounds", CVariant(bounds));
        node->PutValue("Gamma", CVariant(gamma));
        node->PutValue("Name", CVariant(name));
        return true;
    }

    // Reads back the four keys that GetProperties puts, so a key renamed or retyped in one must
    // change in the other too.
    bool SetProperties(IClassProperty* node) override
    {
        CVariant v;
        // One variant serves all four reads. The chain stops at the first value that is missing or
        // does not convert, and fields read before it keep their new values: without Gamma, id and
        // bounds are already overwritten when false is returned.
        if (!node->GetValue("ID", v) || !v.ToInt32(id) || !node->GetValue("Bounds", v) || !v.ToRect(bounds)
            || !node->GetValue("Gamma", v) || !v.ToDouble(gamma) || !node->GetValue("Name", v))
            return false;
        name = v.ToString();
        return true;
    }
};

OC_IMPLEMENT_DYNCREATE(BenchShape, "BenchShape")

struct Fixture {
    // Must stay above path: members are initialised in declaration order, and the initialiser of
    // path asks dir for its folder. The folder and the fork file in it are deleted with the
    // fixture.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("fork.mivo"));
    std::vector<BenchShape> shapes;

    Fixture() : shapes(kObjects)
    {
        // Each object gets its own values: i = 250 gives id 251, bounds (2500, 5000, 74500,
        // 41000), gamma 1.25 and the name "Shape 251".
        for (int i = 0; i < kObjects; ++i) {
            shapes[i].id = i + 1;
            shapes[i].bounds = RECT{i * 10, i * 20, i * 10 + 72000, i * 20 + 36000};
            shapes[i].gamma = 1.0 + i / 1000.0;
            shapes[i].name = QStringLiteral("Shape %1").arg(i + 1);
        }
    }
};

Fixture& TheFixture()
{
    // Built on the first call and shared by the three benchmarks. Each of them calls this before
    // its loop, so filling the shapes is not timed.
    static Fixture fixture;
    return fixture;
}

bool WriteFork(Fixture& fixture)
{
    // A new session for each call, so building the whole tree is part of the timed write.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* objects = session->GetFork("document", true)->PutChild("Objects");
    for (BenchShape& shape : fixture.shapes)
        objects->PutChild(IClassProperty::ITEM_TAG)->PutObject(&shape, shape.GetRuntimeClassName());
    OCCompressionArchive archive;
    // The steps run in this order and stop at the first failure: the archive is created, exactly
    // one fork must be saved, and only then is the archive closed.
    return archive.CreateArchive(fixture.path, true, true)
           && XMLSaveAllUsedForksToArchive(session, &archive, true, false) == 1 && archive.CloseArchive(false);
}

// Returns the number of objects created, or 0 as soon as a step fails, so callers need only one
// comparison.
size_t ReadFork(const Fixture& fixture)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(fixture.path, false, false, nullptr, nullptr, true))
        return 0;
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    if (XMLLoadAllForksFromArchive(session, &archive) != 1)
        return 0;
    session->SetPhase(2);
    std::vector<IClassProperty*> items;
    session->GetFork("document", false)->GetChild("Objects")->GetItems(IClassProperty::ITEM_TAG, items);
    std::vector<CPtr<BenchShape>> created;
    // The objects are collected until the function returns, so the peak memory includes the tree
    // and the created objects together.
    created.reserve(items.size());
    for (IClassProperty* item : items) {
        IPropHandler* handler = nullptr;
        int error = 0;
        if (!item->CreateObject(handler, error))
            return 0;
        created.emplace_back(dynamic_cast<BenchShape*>(handler));
    }
    return created.size();
}

void BM_WriteFork(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    for (auto _ : state) {
        if (!WriteFork(fixture))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFileInfo(fixture.path).size());
}
BENCHMARK(BM_WriteFork)->Unit(benchmark::kMillisecond);

void BM_ReadFork(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    // Writes its own file, so this benchmark also works when a filter runs it alone; the write is
    // outside the timed loop.
    if (!WriteFork(fixture))
        state.SkipWithError("write failed");
    for (auto _ : state) {
        if (ReadFork(fixture) != size_t(kObjects))
            state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadFork)->Unit(benchmark::kMillisecond);

void BM_RoundTrip(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    for (auto _ : state) {
        if (!WriteFork(fixture) || ReadFork(fixture) != size_t(kObjects))
            state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksAndReportPeak(argc, argv);
}
