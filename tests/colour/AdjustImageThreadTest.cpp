// Image-adjustment workers: at most two run, later jobs wait and start as running ones end, results reach their
// clients on this thread, and withdrawn or destroyed clients get nothing.
#include "colour/AdjustImageThread.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/raster/FilterParams.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OrvexGDI;

namespace {

class CAdjustTestClient : public AdjustImageThreadClient {
public:
    void OnAdjustedBitmap(const CPtr<CBitmap>& bitmap) override
    {
        ++received;
        last = bitmap;
    }
    int received = 0;
    CPtr<CBitmap> last;
};

CPtr<CBitmap> AdjustTestPicture(int side, quint8 red)
{
    CPtr<CLtBitmap> bitmap = CLtBitmap::Create(CSize(side, side), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < side; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < side; ++x)
            row[4 * x] = 0, row[4 * x + 1] = 0, row[4 * x + 2] = red, row[4 * x + 3] = 255;
    }
    return CPtr<CBitmap>(bitmap.get());
}

// Serves posted results until done() or five seconds passed.
bool ServeAdjustResultsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(AdjustImageThread, TheThirdJobWaitsAndStartsWhenOneEnds)
{
    AdjustImageThreadManager& manager = AdjustImageThreadManager::Instance();
    CAdjustTestClient a, b, c;
    const CHSLParams hueTurn(120, 0, 0);
    EXPECT_TRUE(manager.StartJob(&a, AdjustTestPicture(300, 255), hueTurn));
    EXPECT_TRUE(manager.StartJob(&b, AdjustTestPicture(300, 255), hueTurn));
    // Nothing has been collected yet: both still count as running however fast they were.
    EXPECT_FALSE(manager.StartJob(&c, AdjustTestPicture(300, 255), hueTurn));
    EXPECT_EQ(manager.GetRunningCount(), 2);
    EXPECT_EQ(manager.GetWaitingCount(), 1);

    ASSERT_TRUE(ServeAdjustResultsUntil([&] { return a.received && b.received && c.received; }));
    EXPECT_EQ(a.received + b.received + c.received, 3);
    EXPECT_EQ(manager.GetRunningCount(), 0);
    EXPECT_EQ(manager.GetWaitingCount(), 0);
    // The picture came back adjusted: red turned green.
    const auto* result = dynamic_cast<const CLtBitmap*>(c.last.get());
    ASSERT_TRUE(result);
    EXPECT_EQ((result->GetPixelARGB(5, 5) >> 8) & 0xFF, 255u);
}

TEST(AdjustImageThread, WithdrawnAndDestroyedClientsGetNothing)
{
    AdjustImageThreadManager& manager = AdjustImageThreadManager::Instance();
    CAdjustTestClient kept, withdrawn;
    const CBrightnessContrastParams brighter(40, 0);
    ASSERT_TRUE(manager.StartJob(&withdrawn, AdjustTestPicture(400, 10), brighter));
    {
        auto doomed = std::make_unique<CAdjustTestClient>();
        ASSERT_TRUE(manager.StartJob(doomed.get(), AdjustTestPicture(400, 10), brighter));
        // Destroying a client withdraws it from its running job.
    }
    manager.CancelClientJob(&withdrawn);
    // A waiting job of a withdrawn client never starts.
    EXPECT_FALSE(manager.StartJob(&withdrawn, AdjustTestPicture(8, 10), brighter));
    manager.CancelClientJob(&withdrawn);
    EXPECT_EQ(manager.GetWaitingCount(), 0);

    ASSERT_TRUE(ServeAdjustResultsUntil([&] { return manager.GetRunningCount() == 0; }));
    EXPECT_EQ(withdrawn.received, 0);
    // The manager is free again for the next picture.
    ASSERT_TRUE(manager.StartJob(&kept, AdjustTestPicture(8, 10), brighter));
    ASSERT_TRUE(ServeAdjustResultsUntil([&] { return kept.received == 1; }));
}
