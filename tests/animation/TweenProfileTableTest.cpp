// The tween profiles kept in the user's settings: the straight default when nothing (or nothing readable) is
// stored, and profiles that survive a save and a load.
#include "animation/TweenProfileTable.h"
#include "platform/common/OCRegistry.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Gives a curve from (0, 0) over (0.5, midY) to (1, 1). The two ends are what the table demands of
// a profile, so midY alone decides whether two profiles differ or one is malformed.
O2DDblCurve Profile(double midY)
{
    O2DDblCurve curve;
    curve.SetSmartCurveType(2);
    curve.StartCurve(O2DDblPoint(0, 0));
    curve.AddLine(O2DDblPoint(0.5, midY));
    curve.AddLine(O2DDblPoint(1, 1));
    return curve;
}

// Four bytes with the lowest first whatever the host's byte order: 2 becomes 02 00 00 00.
QByteArray UInt(quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&le), sizeof le);
}

} // namespace

TEST(TweenProfileTable, NothingStoredGivesTheStraightDefaultAndStoresIt)
{
    QTemporaryDir dir;
    OCRegistry settings(dir.filePath(QStringLiteral("settings.ini")), false);
    TweenProfileTable table;
    // False means that nothing was read, yet the table is usable afterwards: it holds the default,
    // which Load has also written back to the settings.
    EXPECT_FALSE(table.Load(settings));
    ASSERT_EQ(table.GetCount(), 1);
    const O2DDblCurve& straight = table.GetProfile(0);
    EXPECT_EQ(straight.GetPoints().front(), O2DDblPoint(0, 0));
    EXPECT_EQ(straight.GetPoints().back(), O2DDblPoint(1, 1));
    QByteArray stored;
    ASSERT_TRUE(settings.Get(QStringLiteral("TweenProfiles"), QStringLiteral("TweenTable"), stored));
    EXPECT_EQ(stored, table.ToBinary());
}

TEST(TweenProfileTable, ProfilesSurviveASaveAndALoadAndAnEmptyTableStaysEmpty)
{
    QTemporaryDir dir;
    OCRegistry settings(dir.filePath(QStringLiteral("settings.ini")), false);
    TweenProfileTable saved;
    ASSERT_TRUE(saved.Add(Profile(0.2)));
    ASSERT_TRUE(saved.Add(Profile(0.9)));
    ASSERT_TRUE(saved.Save(settings));
    TweenProfileTable loaded;
    ASSERT_TRUE(loaded.Load(settings));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_TRUE(loaded.GetProfile(1) == saved.GetProfile(1));

    // An empty table is a stored value of its own. It replaces the two profiles, and Load reports
    // success with none, where missing settings would have brought the default back.
    ASSERT_TRUE(TweenProfileTable().Save(settings));
    EXPECT_TRUE(loaded.Load(settings));
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST(TweenProfileTable, AMalformedTableIsRefusedWhole)
{
    const QByteArray good = Profile(0.3).ToBinary();
    O2DDblCurve notToOne = Profile(0.3);
    notToOne.SetPoint(notToOne.GetPointCount() - 1, O2DDblPoint(1, 0.5));
    O2DDblCurve notANumber = Profile(std::nan(""));
    // A profile is stored as its byte count followed by its bytes.
    const auto entry = [](const QByteArray& curve) { return UInt(quint32(curve.size())) + curve; };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The layout is the number 1, the count of profiles, then the entries. A row breaks one of
    // these rules and leaves the rest intact.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"schema 2", UInt(2) + UInt(1) + entry(good)},
        {"count past the end", UInt(1) + UInt(2) + entry(good)},
        {"size past the end", UInt(1) + UInt(1) + UInt(quint32(good.size() + 8)) + good},
        {"bytes after the last profile", UInt(1) + UInt(1) + entry(good) + "x"},
        {"not ending at (1, 1)", UInt(1) + UInt(1) + entry(notToOne.ToBinary())},
        {"a point that is not a number", UInt(1) + UInt(1) + entry(notANumber.ToBinary())},
        {"not a curve", UInt(1) + UInt(1) + entry(QByteArray("garbage!"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenProfileTable table;
        table.SetDefaults();
        EXPECT_FALSE(table.FromBinary(c.bytes));
        EXPECT_EQ(table.GetCount(), 1) << "unchanged";
    }
    // The counter-check: the same helpers with nothing broken are accepted, so the refusals above
    // come from the one altered part.
    TweenProfileTable table;
    EXPECT_TRUE(table.FromBinary(UInt(1) + UInt(1) + entry(good)));
    EXPECT_EQ(table.GetCount(), 1);
}
