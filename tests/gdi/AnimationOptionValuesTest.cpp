// The tween and script options of animated objects as property values: what is written, what is read back.
#include "document/PageModelTestSupport.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/ScriptOptions.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using PageModelTest::Dump;
using PageModelTest::MakeSession;

// Writes the options class-named into a fork and makes them again from it.
template <class T>
std::unique_ptr<T> RoundTrip(T& options, bool writesDefaults, QString* text = nullptr)
{
    // The second flag is the reset switch, on here, so a setting missing from the fork would read
    // back as off rather than keep its old value.
    CPtr<OCClassPropertySession> session = MakeSession(writesDefaults, true);
    IClassProperty* fork = session->GetFork("test", true);
    fork->PutObject(&options, options.GetOutputRuntimeClassName());
    // The dump is taken before anything is read back, so it shows only what the write put into the
    // fork.
    if (text)
        *text = Dump(fork);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!fork->CreateObject(handler, error))
        return nullptr;
    // Ownership is taken before the cast, so an object of another type is deleted when the
    // function returns null.
    std::unique_ptr<IPropHandler> made(handler);
    auto* typed = dynamic_cast<T*>(made.get());
    // Let go only once the cast has succeeded; the returned pointer is then the sole owner.
    if (typed)
        made.release();
    return std::unique_ptr<T>(typed);
}

// Pairs a property name with its setter, so one loop can cover the settings. The names must match
// the written ones exactly, because the dumps are compared with them.
struct TweenSetting {
    const char* name;
    void (CTweenOptions::*set)(bool);
};
const TweenSetting kTweenSettings[] = {
    {"ShortestRotation", &CTweenOptions::SetShortestRotation},
    {"DecreasingAngle", &CTweenOptions::SetDecreasingAngle},
    {"CurvedPath", &CTweenOptions::SetCurvedPath},
    {"DurationTiming", &CTweenOptions::SetDurationTiming},
    {"RotateOnPath", &CTweenOptions::SetRotateOnPath},
};

} // namespace

TEST(TweenOptionValues, EachSettingIsWrittenAloneWhenOnAndReadBack)
{
    for (const TweenSetting& setting : kTweenSettings) {
        SCOPED_TRACE(setting.name);
        CTweenOptions options;
        (options.*setting.set)(true);
        QString text;
        const std::unique_ptr<CTweenOptions> read = RoundTrip(options, false, &text);
        // For CurvedPath the whole dump is the class line and "CurvedPath = 1". Comparing the full
        // text also proves that the settings left off were not written.
        EXPECT_EQ(text, QStringLiteral("_class = CTweenOptions\n%1 = 1\n").arg(QLatin1String(setting.name)));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, options);
        EXPECT_FALSE(*read == CTweenOptions()) << "the setting must matter to the comparison";
    }
}

TEST(TweenOptionValues, DefaultsWriteOnlyTheClassUnlessEveryValueIsWritten)
{
    CTweenOptions defaults;
    QString text;
    ASSERT_TRUE(RoundTrip(defaults, false, &text));
    EXPECT_EQ(text, QStringLiteral("_class = CTweenOptions\n"));

    CTweenOptions mixed;
    mixed.SetCurvedPath(true);
    mixed.SetRotateOnPath(true);
    // Two settings are on and three off; with defaults written, the names of all five must appear.
    // The comparison at the end checks their values.
    const std::unique_ptr<CTweenOptions> read = RoundTrip(mixed, true, &text);
    for (const TweenSetting& setting : kTweenSettings)
        EXPECT_TRUE(text.contains(QLatin1String(setting.name))) << setting.name;
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, mixed);
}

TEST(TweenOptionValues, MissingSettingsTurnOffOnlyWhenTheReaderResets)
{
    CTweenOptions on;
    for (const TweenSetting& setting : kTweenSettings)
        (on.*setting.set)(true);
    // The fork holds CurvedPath alone, as false, and the reader starts with everything on. Without
    // reset the absent settings stay true; with reset they become false, hence the expected
    // !reset.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        CPtr<OCClassPropertySession> session = MakeSession(false, reset);
        IClassProperty* fork = session->GetFork("test", true);
        fork->PutValue("CurvedPath", CVariant(false));
        CTweenOptions read = on;
        ASSERT_TRUE(read.SetProperties(fork));
        EXPECT_FALSE(read.GetCurvedPath()) << "a stored value always counts";
        EXPECT_EQ(read.GetShortestRotation(), !reset);
        EXPECT_EQ(read.GetRotateOnPath(), !reset);
    }
}

TEST(ScriptOptionValues, TheScriptIsWrittenWhenThereIsOneAndReadBack)
{
    CScriptOptions script;
    // The line break inside the code must survive the round trip too.
    script.SetCode(QStringLiteral("gotoAndPlay(3);\nstop();"));
    QString text;
    std::unique_ptr<CScriptOptions> read = RoundTrip(script, false, &text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, script);

    CScriptOptions empty;
    // An empty script leaves no entry besides the class, and reading that back must still equal an
    // empty object.
    read = RoundTrip(empty, false, &text);
    EXPECT_EQ(text, QStringLiteral("_class = CScriptOptions\n"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, empty);

    // The reset flag is off and the fork is empty, so reading finds no script and must leave the
    // present one alone.
    CPtr<OCClassPropertySession> session = MakeSession(false, false);
    IClassProperty* fork = session->GetFork("test", true);
    read->SetCode(QStringLiteral("stop();"));
    read->SetProperties(fork);
    EXPECT_EQ(read->GetCode(), QStringLiteral("stop();")) << "kept when the reader does not reset";
}
