/*
 * Checks that print settings survive being reset, cloned, shared as the process default, streamed
 * into a print job and stored as the user's defaults. The tests compare whole Settings values,
 * starting from one customised set, so a field dropped on any of these paths shows up as an
 * inequality. The plain tests work on objects in memory, while those on the FreshSettings fixture
 * go through the stored configuration. The process default is shared by all tests in the run, so a
 * test that changes it puts default settings back at its end.
 */
#include "support/ConfigurableTestSupport.h"

#include "document/DrawingScale.h"
#include "document/VnDocPrintInfo.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QBuffer>
#include <QDataStream>

#include <memory>

namespace {

const QString kPrintInfoSection = QStringLiteral("Preferences");

CDocPrintInfoBase::Settings Customised()
{
    CDocPrintInfoBase::Settings s;
    s.printMode = 2;
    s.copies = 3;
    s.collate = false;
    s.pageRange = QStringLiteral("1-3,5");
    s.duplex = 1;
    s.tileOverlap = 3600;
    s.scale = 75.5;
    s.nUpColumns = 2;
    s.nUpRows = 4;
    s.cropMarks = true;
    s.bleed = 9000;
    // False is also what construction gives, but a reset sets true, so the tests of a reset and of
    // an empty registry can see this field change.
    s.allAsBitmap = false;
    s.imageMode = CDocPrintInfoBase::NegativeImage;
    return s;
}

// Gives the bytes a print job would carry; the tests below cut or spoil them before reading them
// back.
QByteArray Stream(const CDocPrintInfoBase& info)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    info.SaveForPrinting(out);
    return bytes;
}

using PrintInfoSettings = FreshSettings;

} // namespace

TEST(PrintInfo, AResetPrintsAllAsABitmapAsANormalImageAndConstructionDoesNot)
{
    const CVnDocPrintInfo fresh;
    EXPECT_FALSE(fresh.IsAllAsBitmap());
    EXPECT_EQ(fresh.GetSettings(), CDocPrintInfoBase::Settings());

    // Starting from customised values proves that the reset overwrites every field, not just the
    // two that differ from a constructed object.
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    info.ResetToDefaults();
    CDocPrintInfoBase::Settings expected;
    expected.allAsBitmap = true;
    expected.imageMode = CDocPrintInfoBase::NormalImage;
    EXPECT_EQ(info.GetSettings(), expected);
}

TEST(PrintInfo, ACloneHasEverySettingOfItsSource)
{
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    const std::unique_ptr<CVnDocPrintInfo> clone(info.Clone());
    EXPECT_EQ(clone->GetSettings(), info.GetSettings());
    EXPECT_EQ(clone->GetCurrentBleed(), 9000);
}

TEST(PrintInfo, TheProcessDefaultIsACopyMadeOnFirstUse)
{
    CVnDocPrintInfo* first = CVnDocPrintInfo::GetDefaultPrintInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CVnDocPrintInfo::GetDefaultPrintInfo(), first);

    CVnDocPrintInfo mine;
    mine.SetSettings(Customised());
    CVnDocPrintInfo::SetDefaultPrintInfo(mine);
    CVnDocPrintInfo* second = CVnDocPrintInfo::GetDefaultPrintInfo();
    // A different address with equal settings shows that the default is a copy, so it does not
    // depend on the lifetime of the local object passed in.
    EXPECT_NE(second, &mine);
    EXPECT_EQ(second->GetSettings(), mine.GetSettings());

    // Setting the default to itself keeps it alive.
    CVnDocPrintInfo::SetDefaultPrintInfo(*second);
    EXPECT_EQ(CVnDocPrintInfo::GetDefaultPrintInfo(), second);
    EXPECT_EQ(second->GetSettings(), mine.GetSettings());

    CVnDocPrintInfo::SetDefaultPrintInfo(CVnDocPrintInfo());
    EXPECT_EQ(CVnDocPrintInfo::GetDefaultPrintInfo()->GetSettings(), CDocPrintInfoBase::Settings());
}

TEST(PrintInfo, SettingsCarriedByAPrintJobComeBackWhole)
{
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    const QByteArray bytes = Stream(info);

    CVnDocPrintInfo read;
    QDataStream in(bytes);
    ASSERT_TRUE(read.LoadForPrintingFromArchive(in));
    EXPECT_EQ(read.GetSettings(), info.GetSettings());
}

TEST(PrintInfo, AShortOrBrokenPrintJobStreamChangesNothing)
{
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    const QByteArray whole = Stream(info);

    // This stream has its full length but holds a copy count of 0, so it must be refused for its
    // value, not for running short.
    CDocPrintInfoBase::Settings broken = Customised();
    broken.copies = 0;
    CVnDocPrintInfo bad;
    bad.SetSettings(broken);

    // The cases are no bytes at all, a stream that ends halfway, and a whole one with an invalid
    // value.
    const QByteArray kStreams[] = {QByteArray(), whole.left(whole.size() / 2), Stream(bad)};
    for (const QByteArray& bytes : kStreams) {
        SCOPED_TRACE(bytes.size());
        CVnDocPrintInfo read;
        read.SetDefaults();
        const CDocPrintInfoBase::Settings before = read.GetSettings();
        QDataStream in(bytes);
        EXPECT_FALSE(read.LoadForPrintingFromArchive(in));
        // A reader that assigned each field as it arrived would fail here on the half stream,
        // having already changed the first fields before the data ran out.
        EXPECT_EQ(read.GetSettings(), before);
    }
}

TEST_F(PrintInfoSettings, AnEmptyRegistryGivesTheProgramDefaultsAndStoresThem)
{
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    // False means that nothing was stored, yet the call still replaces the customised values, so
    // copies goes from 3 to 1, and writes the defaults for the next load.
    EXPECT_FALSE(info.LoadDefaultConfiguration());
    EXPECT_TRUE(info.IsAllAsBitmap());
    EXPECT_EQ(info.GetImageMode(), CDocPrintInfoBase::NormalImage);
    EXPECT_EQ(info.GetSettings().copies, 1);
    EXPECT_FALSE(StoredBytes(kPrintInfoSection, QStringLiteral("DocPrintInfo")).isEmpty());
}

TEST_F(PrintInfoSettings, SavedDefaultsAreWhatTheNextLoadGives)
{
    CVnDocPrintInfo info;
    info.SetSettings(Customised());
    CVnDocPrintInfo::SetDefaultPrintInfo(info);
    // The save is made on the process default's own copy, so this covers the path from
    // SetDefaultPrintInfo through storage to a new object.
    ASSERT_TRUE(CVnDocPrintInfo::GetDefaultPrintInfo()->SaveDefaultConfiguration());

    CVnDocPrintInfo loaded;
    ASSERT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(loaded.GetSettings(), Customised());
    CVnDocPrintInfo::SetDefaultPrintInfo(CVnDocPrintInfo());
}

TEST_F(PrintInfoSettings, TheDrawingScaleDefaultSharesTheSection)
{
    CDrawingScale scale;
    scale.SetWorldUnit(15);
    // The distances are 1.0 and 8,640,000, so a load that fell back to equal distances would be
    // noticed.
    ASSERT_TRUE(scale.SetDistances(1.0, 120 * 72000.0));
    ASSERT_TRUE(scale.SaveDefaultConfiguration());
    EXPECT_FALSE(StoredBytes(kPrintInfoSection, QStringLiteral("Drawing Scale")).isEmpty());

    CDrawingScale loaded;
    ASSERT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_FALSE(loaded.IsDifferent(scale));
}

TEST_F(PrintInfoSettings, AStoredScaleWithAPageDistanceOfZeroLoadsWithoutAnInfiniteRatio)
{
    // Written by hand: the setters refuse a page distance of 0.
    class ZeroPageDistance : public CDrawingScale {
    public:
        bool GetProperties(IClassProperty* node) override
        {
            // The base writes its properties first; in the other order its own page distance would
            // replace the zero.
            CDrawingScale::GetProperties(node);
            node->PutValue("PageDistance", CVariant(0.0));
            return true;
        }
    } zero;
    ASSERT_TRUE(zero.SaveDefaultConfiguration());
    CDrawingScale loaded;
    loaded.LoadDefaultConfiguration();
    // The return value is left unchecked, as what matters is that the zero becomes 1.0 before it
    // can be used as a divisor.
    EXPECT_DOUBLE_EQ(loaded.GetPageDistance(), 1.0);
    EXPECT_DOUBLE_EQ(loaded.GetRatio(), 1.0);
}
