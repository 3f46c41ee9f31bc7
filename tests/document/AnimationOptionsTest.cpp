// The export settings of an animation document as property values: the current names, the older names, and
// numbers that do not fit the byte fields.
#include "PageModelTestSupport.h"

#include "document/AnimationOptions.h"
#include "document/AnimationOptionsConfigurable.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using PageModelTest::Dump;
using PageModelTest::MakeSession;

// A plain copy of the five settings for comparing. It is filled by position, so the order of the
// fields must match every braced list below.
struct Values {
    COLORREF colour;
    int quality;
    int version;
    int fps;
    bool transparent;
};

Values Of(const AnimationOptions& o)
{
    return {o.GetBackgroundColour(), o.GetFlashBitmapQuality(), o.GetFlashVersion(), o.GetFramesPerSecond(),
            o.GetTransparentBackground()};
}

// One check for each setting, so a failure names the one that differs.
void ExpectValues(const AnimationOptions& o, const Values& v)
{
    EXPECT_EQ(o.GetBackgroundColour(), v.colour);
    EXPECT_EQ(o.GetFlashBitmapQuality(), v.quality);
    EXPECT_EQ(o.GetFlashVersion(), v.version);
    EXPECT_EQ(o.GetFramesPerSecond(), v.fps);
    EXPECT_EQ(o.GetTransparentBackground(), v.transparent);
}

// White, quality 85, version 6, 24 frames and no transparency. The tests rely on these exact
// numbers in both the dump and the fallback cases.
const Values kDefaults{0xFFFFFF, 85, 6, 24, false};

// Every setting differs from its default, so a test can tell a value that was kept from one that
// was reset.
AnimationOptions Changed()
{
    AnimationOptions o;
    o.SetBackgroundColour(0x123456);
    o.SetFlashBitmapQuality(40);
    o.SetFlashVersion(8);
    o.SetFramesPerSecond(12);
    o.SetTransparentBackground(true);
    return o;
}

// A node holding the given values, read into a copy of start.
AnimationOptions Read(const AnimationOptions& start, bool reset,
                      std::initializer_list<std::pair<const char*, CVariant>> values)
{
    // The first argument asks for all values to be written, even those at their default; the
    // second lets a reader reset what it does not find.
    CPtr<OCClassPropertySession> session = MakeSession(false, reset);
    IClassProperty* node = session->GetFork("document", true);
    for (const auto& [name, value] : values)
        node->PutValue(name, value);
    // Reading changes a copy, so start keeps its values and the node holds nothing but what the
    // test put there.
    AnimationOptions read = start;
    EXPECT_TRUE(read.SetProperties(node));
    return read;
}

} // namespace

TEST(AnimationOptions, DefaultsWriteOnlyTheSchemaAndReadBackAsDefaults)
{
    AnimationOptions defaults;
    ExpectValues(defaults, kDefaults);
    CPtr<OCClassPropertySession> session = MakeSession(false, true);
    IClassProperty* node = session->GetFork("document", true);
    defaults.GetProperties(node);
    // Values equal to their defaults are left out, and the schema number alone marks the node as
    // the current naming.
    EXPECT_EQ(Dump(node), QStringLiteral("Schema = 1\n"));

    // Starting from changed values makes the test meaningful: the node holds no setting, so the
    // defaults can only come from the session's reset flag.
    AnimationOptions read = Changed();
    read.SetProperties(node);
    ExpectValues(read, kDefaults);
}

TEST(AnimationOptions, ChangedValuesSurviveARoundTripAndCopies)
{
    // The round trip must work both with all values written and with only those that differ from
    // the defaults.
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        AnimationOptions source = Changed();
        CPtr<OCClassPropertySession> session = MakeSession(all, false);
        IClassProperty* node = session->GetFork("document", true);
        source.GetProperties(node);
        // The reader starts with defaults and the session does not reset, so each changed value
        // has to come out of the node.
        AnimationOptions read;
        read.SetProperties(node);
        ExpectValues(read, Of(source));
    }
    const AnimationOptions source = Changed();
    // Clone hands over a new object, which the unique_ptr owns. The cast checks that it is still
    // an AnimationOptions behind the ICloneable.
    const std::unique_ptr<ICloneable> clone(source.Clone());
    ASSERT_TRUE(dynamic_cast<AnimationOptions*>(clone.get()));
    ExpectValues(*dynamic_cast<AnimationOptions*>(clone.get()), Of(source));
    // Built first and assigned afterwards, so this uses the assignment operator and not the copy
    // constructor.
    AnimationOptions assigned;
    assigned = source;
    ExpectValues(assigned, Of(source));

    CPtr<OCClassPropertySession> session = MakeSession(true, false);
    IClassProperty* node = session->GetFork("document", true);
    AnimationOptions().GetProperties(node);
    // With all values asked for, even defaults are written. The colour appears in decimal,
    // 0xFFFFFF being 16777215, and the comparison fixes the names and their order too.
    EXPECT_EQ(Dump(node), QStringLiteral("BackgroundColour = 16777215\nFlashBitmapQuality = 85\nFlashVersion = 6\n"
                                         "FramesPerSecond = 24\nTransparentBackground = 0\nSchema = 1\n"));
}

TEST(AnimationOptions, MissingCurrentValuesKeepTheirValueUnlessTheReaderResets)
{
    // Only the version is present, at 9, which is neither the default 6 nor the changed 8. The
    // other four settings are missing.
    const auto partial = {std::pair<const char*, CVariant>{"Schema", CVariant(qint32(1))},
                          std::pair<const char*, CVariant>{"FlashVersion", CVariant(quint32(9))}};
    // Without reset the missing four keep what the object had, for example 12 frames; with reset
    // they go back to the defaults, 24 frames.
    Values kept = Of(Changed());
    kept.version = 9;
    ExpectValues(Read(Changed(), false, partial), kept);
    Values reset = kDefaults;
    reset.version = 9;
    ExpectValues(Read(Changed(), true, partial), reset);
}

TEST(AnimationOptions, OlderNamesAreReadWithoutASchema)
{
    struct Case {
        const char* what;
        // Empty means no Schema entry is written at all, which is not the same as writing 0,
        // though both select the older names.
        std::optional<qint32> schema;
        bool reset;
        std::vector<std::pair<const char*, CVariant>> values;
        Values expected;
    };
    // Every case starts reading from these values, so they are what remains wherever a setting is
    // kept.
    const Values changed = Of(Changed());
    // Under the older names missing numbers become 85, 6 and 24 even without reset, while colour
    // and transparency stay unless reset is asked for. Fractions are cut, so 29.97 gives 29 and
    // the text "12.5" gives 12. Numbers are held within 0 to 255: 300 becomes 255, -4 becomes 0
    // and 1.0e12 becomes 255. With schema 0 the Fps value 15 wins over FramesPerSecond 50.
    const Case cases[] = {
        {"every older value", std::nullopt, false,
         {{"BackgdCol", CVariant(quint32(0x00FF00))}, {"FlashJpegQuality", CVariant(qint32(70))},
          {"SwfVersion", CVariant(qint32(7))}, {"Fps", CVariant(29.97)}, {"TransparentSwf", CVariant(true)}},
         {0x00FF00, 70, 7, 29, true}},
        {"schema 0 is the older naming", 0, false,
         {{"Fps", CVariant(15.0)}, {"FramesPerSecond", CVariant(quint32(50))}},
         {changed.colour, 85, 6, 15, changed.transparent}},
        {"missing numbers take defaults even without reset", std::nullopt, false, {},
         {changed.colour, 85, 6, 24, changed.transparent}},
        {"missing colour and transparency reset on request", std::nullopt, true, {}, kDefaults},
        {"text values", std::nullopt, false, {{"Fps", CVariant("12.5")}, {"SwfVersion", CVariant("10")}},
         {changed.colour, 85, 10, 12, changed.transparent}},
        {"out of range values are clamped", std::nullopt, false,
         {{"FlashJpegQuality", CVariant(qint32(300))}, {"SwfVersion", CVariant(qint32(-4))},
          {"Fps", CVariant(1.0e12)}, {"BackgdCol", CVariant(quint32(0x0000FF))}},
         {0x0000FF, 255, 0, 255, changed.transparent}},
        {"a current schema ignores older names", 1, false, {{"Fps", CVariant(10.0)}}, changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPtr<OCClassPropertySession> session = MakeSession(false, c.reset);
        IClassProperty* node = session->GetFork("document", true);
        if (c.schema)
            node->PutValue("Schema", CVariant(*c.schema));
        for (const auto& [name, value] : c.values)
            node->PutValue(name, value);
        AnimationOptions read = Changed();
        EXPECT_TRUE(read.SetProperties(node));
        ExpectValues(read, c.expected);
    }
}

TEST(AnimationOptions, CurrentByteValuesOutsideTheRangeAreClamped)
{
    // Cutting these numbers down to a byte would give 0 for 256 and 255 for -1, the reverse of the
    // clamped results, so the test tells the two apart.
    const AnimationOptions read = Read(AnimationOptions(), false,
                                       {{"Schema", CVariant(qint32(1))},
                                        {"FlashBitmapQuality", CVariant(qint32(256))},
                                        {"FramesPerSecond", CVariant(qint32(-1))}});
    EXPECT_EQ(read.GetFlashBitmapQuality(), 255);
    EXPECT_EQ(read.GetFramesPerSecond(), 0);
}

TEST(AnimationOptions, APresetIsSavedAndLoadedByNameAndAMissingOrBadOneChangesNothing)
{
    AnimationOptionsConfigurable saved;
    saved.SetBackgroundColour(0x123456);
    saved.SetFramesPerSecond(12);
    saved.SetTransparentBackground(true);
    ASSERT_TRUE(saved.SaveConfiguration(QStringLiteral("Web")));
    ASSERT_TRUE(QFile::exists(AnimationOptionsConfigurable::PresetPath(QStringLiteral("Web"), false)));

    // A separate object with default values, so what it holds after loading must have come from
    // the saved preset.
    AnimationOptionsConfigurable loaded;
    ASSERT_TRUE(loaded.LoadConfiguration(QStringLiteral("Web")));
    EXPECT_EQ(loaded.GetBackgroundColour(), 0x123456u);
    EXPECT_EQ(loaded.GetFramesPerSecond(), 12);
    EXPECT_TRUE(loaded.GetTransparentBackground());

    // A preset that is not there, one that is not an archive, and names that would leave the presets folder.
    QFile broken(AnimationOptionsConfigurable::PresetPath(QStringLiteral("Broken"), true));
    // The file has to exist under a valid preset name, so that loading fails on its contents and
    // not on a missing file.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an archive");
    broken.close();
    for (const char* name : {"Missing", "Broken", "../Web", ""}) {
        SCOPED_TRACE(name);
        AnimationOptionsConfigurable kept;
        // 30 is neither the default 24 nor the 12 saved in "Web", so a failed load that reset the
        // object or read the saved preset would show here.
        kept.SetFramesPerSecond(30);
        EXPECT_FALSE(kept.LoadConfiguration(QString::fromLatin1(name)));
        EXPECT_EQ(kept.GetFramesPerSecond(), 30);
        // "Web" holds 0x123456, so the default colour shows that "../Web" did not reach that
        // preset.
        EXPECT_EQ(kept.GetBackgroundColour(), AnimationOptions::kDefaultBackgroundColour);
    }
    // Saving refuses a name that leads out of the folder, just as loading does.
    EXPECT_FALSE(saved.SaveConfiguration(QStringLiteral("../Elsewhere")));
}
