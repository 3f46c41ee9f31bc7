/*
 * Checks how a pad's reported layout is combined with the tablet database. Find looks a model up
 * by USB ids or by name, and Resolve lays that model over the report, or hands the report's values
 * back when nothing matches. The tests on known models need the system database installed; the
 * last one builds layouts without any.
 */
#include "platform/ui/TabletLayouts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Wacom's vendor id and two models of the system's tablet database: one ring of four modes, and two strips.
constexpr int kWacom = 0x056a;
constexpr int kIntuosProM = 0x0357;
constexpr int kCintiq24HdTouch = 0x00f8;

// Makes a report whose figures differ from the database on purpose: 3 buttons against 9, and a
// ring with 1 mode against 4. A result therefore shows which source it came from. The ring's 35 is
// its axis maximum.
OUIPadLayout reportedPad(int vendor, int product, const QString& name)
{
    OUIPadLayout pad;
    pad.tablet = 2;
    pad.name = name;
    pad.vendorId = vendor;
    pad.productId = product;
    pad.buttons = 3;
    pad.rings = {{1, 35, {}}};
    return pad;
}

TEST(TabletLayoutsTest, KnownUsbIdsGiveTheModelsControlsAndModes)
{
    const OUITabletLayouts& layouts = OUITabletLayouts::System();
    ASSERT_TRUE(layouts.HasDatabase()) << "the tablet database is installed with its library";
    // The name is left empty, so the ids alone must find the model.
    const std::optional<OUITabletModel> model = layouts.Find(kWacom, kIntuosProM, QString());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name, QStringLiteral("Wacom Intuos Pro M"));
    EXPECT_EQ(model->buttons, 9);
    ASSERT_EQ(model->rings.size(), 1u);
    EXPECT_EQ(model->rings[0].modes, 4);
    // Buttons count from 0, so the ninth, I, is 8.
    EXPECT_EQ(model->rings[0].modeSwitches, std::vector<int>{8}) << "button I switches the ring's modes";
    EXPECT_TRUE(model->strips.empty());

    const std::optional<OUITabletModel> twoRings = layouts.Find(kWacom, kCintiq24HdTouch, QString());
    ASSERT_TRUE(twoRings);
    EXPECT_EQ(twoRings->buttons, 16);
    ASSERT_EQ(twoRings->rings.size(), 2u);
    // Each ring has its own switches, three apiece here, and the two sets do not overlap.
    EXPECT_EQ(twoRings->rings[0].modeSwitches, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(twoRings->rings[1].modeSwitches, (std::vector<int>{8, 9, 10}));
}

TEST(TabletLayoutsTest, ResolveTakesTheModelAndKeepsTheReportedRange)
{
    // The reported name matches no model in this test, so the new name below can only come from
    // the ids.
    const OUIPadLayout reported = reportedPad(kWacom, kIntuosProM, QStringLiteral("Some Pad"));
    const OUIPadLayout pad = OUITabletLayouts::System().Resolve(reported);
    EXPECT_EQ(pad.tablet, 2u);
    EXPECT_EQ(pad.name, QStringLiteral("Wacom Intuos Pro M"));
    EXPECT_EQ(pad.buttons, 9);
    ASSERT_EQ(pad.rings.size(), 1u);
    EXPECT_EQ(pad.rings[0].modes, 4);
    EXPECT_EQ(pad.rings[0].maximum, 35u) << "the device's own axis range stays";

    // A control the device did not report gets the common range.
    OUIPadLayout bare = reported;
    // The report now has no ring, yet the model's ring must still appear, with the default maximum
    // since there is no reported range to keep.
    bare.rings.clear();
    EXPECT_EQ(OUITabletLayouts::System().Resolve(bare).rings.at(0).maximum, OUITabletLayouts::kRingMaximum);
}

TEST(TabletLayoutsTest, NamesMatchWithAndWithoutTheDevicesEnding)
{
    const OUITabletLayouts& layouts = OUITabletLayouts::System();
    for (const char* name : {"Wacom Intuos Pro M", "Wacom Intuos Pro M Pad pad", "Wacom Intuos Pro M Pen stylus"}) {
        // Zero ids leave only the name to match by.
        const std::optional<OUITabletModel> model = layouts.Find(0, 0, QString::fromLatin1(name));
        ASSERT_TRUE(model) << name;
        EXPECT_EQ(model->buttons, 9) << name;
    }
    EXPECT_FALSE(layouts.Find(0, 0, QString()));
    // A name that is nothing but an ending must not match some arbitrary model.
    EXPECT_FALSE(layouts.Find(0, 0, QStringLiteral(" Pad")));
}

TEST(TabletLayoutsTest, UnknownTabletKeepsWhatItsDeviceReports)
{
    const OUIPadLayout reported = reportedPad(0x1234, 0x5678, QStringLiteral("Nobody's Drawing Pad"));
    EXPECT_FALSE(OUITabletLayouts::System().Find(reported.vendorId, reported.productId, reported.name));
    const OUIPadLayout pad = OUITabletLayouts::System().Resolve(reported);
    EXPECT_EQ(pad.name, reported.name);
    EXPECT_EQ(pad.buttons, 3);
    ASSERT_EQ(pad.rings.size(), 1u);
    // Without a model the ring keeps its single reported mode.
    EXPECT_EQ(pad.rings[0].modes, 1);
    EXPECT_EQ(pad.rings[0].maximum, 35u);
}

TEST(TabletLayoutsTest, WithoutADatabaseEveryTabletKeepsItsReport)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Three ways to have no database: an empty folder, a folder that does not exist, and no folder
    // at all.
    for (const QString& folder : {empty.path(), empty.filePath(QStringLiteral("missing")), QString()}) {
        const OUITabletLayouts none(folder);
        EXPECT_FALSE(none.Find(kWacom, kIntuosProM, QString())) << folder.toStdString();
        // Both the ids and the name would match in the system database, so 3 buttons proves that
        // nothing was taken from there.
        const OUIPadLayout reported = reportedPad(kWacom, kIntuosProM, QStringLiteral("Wacom Intuos Pro M Pad pad"));
        const OUIPadLayout pad = none.Resolve(reported);
        EXPECT_EQ(pad.buttons, 3);
        EXPECT_EQ(pad.rings.at(0).modes, 1);
        EXPECT_EQ(pad.name, reported.name);
    }
}

} // namespace
