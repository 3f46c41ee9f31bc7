// Cells whose pictures load on demand: the controller keeps only its newest requests, drops waiting ones when
// stopped, hands each cell its picture, and a cell deleted while its picture loads waits for the load to end.
#include "platform/ui/ManagedBitmapCell.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using OrvexUiGdi::CManagedBitmapCell;
using OrvexUiGdi::CManagedBitmapCellController;

namespace {

// A cell whose load can be held until the test lets it go, and which records the order of what happens to it.
struct ManagedCellLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    bool hold = false;

    void Add(const std::string& event)
    {
        {
            const std::lock_guard lock(mutex);
            events.push_back(event);
        }
        changed.notify_all();
    }
    void WaitFor(const std::string& event)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return std::find(events.begin(), events.end(), event) != events.end(); });
    }
    void Release()
    {
        {
            const std::lock_guard lock(mutex);
            hold = false;
        }
        changed.notify_all();
    }
};

class HeldCell : public CManagedBitmapCell {
public:
    HeldCell(CManagedBitmapCellController* controller, ManagedCellLog& log, QColor colour)
        : CManagedBitmapCell(controller), m_log(log), m_colour(colour)
    {
    }
    ~HeldCell() override
    {
        ForgetLoad();
        m_log.Add("destroyed");
    }
    QImage LoadBitmap() override
    {
        m_log.Add("loading");
        {
            std::unique_lock lock(m_log.mutex);
            m_log.changed.wait(lock, [this] { return !m_log.hold; });
        }
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(m_colour);
        m_log.Add("loaded");
        return picture;
    }
    // Draws the cell once, as the grid does when it shows it.
    void Show()
    {
        QImage canvas(40, 40, QImage::Format_RGB32);
        QPainter painter(&canvas);
        Draw(painter, canvas.rect(), 0);
    }

private:
    ManagedCellLog& m_log;
    QColor m_colour;
};

} // namespace

TEST(ManagedBitmapCellController, KeepsOnlyItsNewestRequestsAndDropsThemWhenStopped)
{
    ManagedCellLog log;
    CManagedBitmapCellController controller(3, 1);
    std::vector<std::unique_ptr<HeldCell>> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(std::make_unique<HeldCell>(&controller, log, Qt::red));
        cells.back()->Show();
    }
    EXPECT_EQ(controller.GetPendingCount(), 3);
    EXPECT_TRUE(controller.Request(cells[0].get())) << "the oldest request was dropped and may be made again";
    EXPECT_FALSE(controller.Request(cells[4].get())) << "the newest is still waiting";
    controller.StopProcessing();
    EXPECT_EQ(controller.GetPendingCount(), 0);
    EXPECT_TRUE(log.events.empty()) << "nothing loads before processing starts";
}

TEST(ManagedBitmapCellController, ACellGetsItsPictureAndADeletedCellWaitsForItsLoad)
{
    ManagedCellLog log;
    CManagedBitmapCellController controller(200, 1);
    controller.SetAlternateBitmap(QImage(2, 2, QImage::Format_RGB32));
    auto first = std::make_unique<HeldCell>(&controller, log, Qt::blue);
    first->Show();
    EXPECT_TRUE(first->IsPlaceholder());
    controller.StartProcessing();
    log.WaitFor("loaded");
    controller.StopProcessing();   // waits for the load under way
    first->Show();
    EXPECT_TRUE(first->HasLoadedBitmap());
    EXPECT_EQ(first->GetBitmap().pixelColor(0, 0), QColor(Qt::blue));

    log.events.clear();
    log.hold = true;
    auto second = std::make_unique<HeldCell>(&controller, log, Qt::green);
    second->Show();
    controller.StartProcessing();
    log.WaitFor("loading");
    std::thread deleter([&second] { second.reset(); });
    log.Release();
    deleter.join();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loading", "loaded", "destroyed"}));
}
