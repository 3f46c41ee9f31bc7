// What a pack save reports while it writes: the range it announces is the number of steps it then takes, the
// preview comes before any table is written, and the last table written is the layouts.
#include "AssetPackSupport.h"

#include "assets/AssetPack.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecordedSaveProgress : public AssetPackSaveProgress {
public:
    void SetRange(int steps) override { events.push_back(QStringLiteral("range %1").arg(steps)); range = steps; }
    void SetStatus(QString text) override { events.push_back(text); }
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview) override
    {
        events.push_back(QStringLiteral("preview"));
        previewShown = preview != nullptr;
    }
    void Step() override
    {
        ++steps;
        events.push_back(QStringLiteral("step"));
    }

    std::vector<QString> events;
    int range = -1;
    int steps = 0;
    bool previewShown = false;
};

} // namespace

TEST(AssetPackSaveProgress, TheRangeCountsTheStepsAndThePreviewComesFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AssetPack pack;
    FillSamplePack(pack, QStringLiteral("Progress"), 2);
    RecordedSaveProgress progress;
    pack.SetSaveProgress(&progress);
    ASSERT_TRUE(pack.SaveAs(QDir(dir.path()).filePath(QStringLiteral("Progress.pack"))));
    pack.SetSaveProgress(nullptr);

    EXPECT_EQ(progress.range, progress.steps);
    ASSERT_FALSE(progress.events.empty());
    EXPECT_EQ(progress.events.front(), QStringLiteral("range %1").arg(progress.steps));
    const auto preview = std::find(progress.events.begin(), progress.events.end(), QStringLiteral("preview"));
    const auto firstTable = std::find(progress.events.begin(), progress.events.end(), LoadResString(1231));
    ASSERT_NE(preview, progress.events.end());
    EXPECT_LT(preview, firstTable);
    EXPECT_TRUE(progress.previewShown);
    // The layouts' text, its step, and the closing step.
    ASSERT_GE(progress.events.size(), 3u);
    EXPECT_EQ(progress.events[progress.events.size() - 3], LoadResString(1250));
    EXPECT_EQ(progress.events.back(), QStringLiteral("step"));
}
