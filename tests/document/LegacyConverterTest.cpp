/*
 * Runs LegacyConverter against a small shell script that plays the external converter, so a POSIX
 * shell is needed. The registry entry names the program; Convert starts it with the source and a
 * temporary target, passes the target to a loader callback and returns the loader's answer. The
 * script leaves its arguments and working folder in files beside itself, and the fixture's loader
 * notes what it received, so a test can tell how far a run got. Further tests cover the static
 * helpers, the notice callbacks and how a shadow's lock is read from converted files.
 */
#include "document/DocumentSummary.h"
#include "document/LegacyConverter.h"
#include "document/VantilDoc.h"
#include "objects/DoFX.h"
#include "objects/ObjectDocument.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCRegistry.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in converter: records its arguments and folder, then copies the source to the target; a source
// named "slow" makes it hang, one named "crash" makes it crash.
const char kConverterScript[] = R"(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$@" > "$here/args.txt"
pwd > "$here/cwd.txt"
case "$1" in
  *slow*) exec sleep 30 ;;
  *crash*) kill -SEGV $$ ;;
esac
cp "$1" "$2"
)";

// gtest builds a new fixture for each test, so the loaded fields start empty. A test that converts
// repeatedly has to clear them between runs.
class LegacyConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The space in the folder name checks that the program path is not split into words.
        converterDir = dir.filePath(QStringLiteral("converter folder"));
        ASSERT_TRUE(QDir().mkpath(converterDir));
        converter = converterDir + QStringLiteral("/convert");
        QFile script(converter);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kConverterScript);
        // Closing writes the script out before it is run; Linux also refuses to execute a file
        // that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Has to be called before Convert. An empty path stands for no converter being configured.
    void Configure(const QString& path)
    {
        registry.Set(QStringLiteral("Directories"), QStringLiteral("SerializeConversionApp"), path);
    }

    // Creates missing parent folders, so the name may contain a subfolder. The local QFile closes
    // on return, so the content is on disk before a converter reads it.
    QString MakeLegacy(const QString& relative, const QByteArray& content = "legacy drawing")
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Records what the loader was given and what the converted file held then.
    LegacyConverter::Loader Recorder(bool result)
    {
        // The bytes are read during the call because the converted file is gone once Convert
        // returns. The callback holds the fixture's address and must not outlive it.
        return [this, result](const QString& converted, const QString& original) {
            loadedFrom = converted;
            loadedOriginal = original;
            loadedBytes = ReadAll(converted);
            return result;
        };
    }

    // Declared before the registry, whose initialiser builds a path inside this folder. Members
    // are destroyed in reverse, so the folder is deleted after the registry is gone.
    QTemporaryDir dir;
    OCRegistry registry{dir.filePath(QStringLiteral("install.ini")), false};
    QString converterDir;
    QString converter;
    QString loadedFrom;
    QString loadedOriginal;
    QByteArray loadedBytes;
};

TEST_F(LegacyConverterTest, ConvertsAndLoadsWithPathsPassedIntact)
{
    Configure(converter);
    // A shell would split or change the spaces, quotes, dollar sign and semicolon. The script
    // prints one argument per line, so a path passed intact comes back as a single line.
    const QString source = MakeLegacy(QStringLiteral("my drawings/old \"card\" $HOME;.tvp"));
    LegacyConverter converterRun(&registry);
    EXPECT_TRUE(converterRun.Convert(source, Recorder(true)));

    EXPECT_EQ(loadedOriginal, source);
    EXPECT_EQ(loadedBytes, QByteArray("legacy drawing"));
    EXPECT_TRUE(loadedFrom.startsWith(OCFileName::GetTempPathName()));
    EXPECT_FALSE(QFileInfo::exists(loadedFrom));   // the converted copy is removed afterwards
    const QStringList args = QString::fromUtf8(ReadAll(converterDir + QStringLiteral("/args.txt"))).split(u'\n');
    EXPECT_EQ(args.mid(0, 3), (QStringList{source, loadedFrom, QStringLiteral("/dy")}));
    // pwd ends its output with a newline, hence the trimming. The canonical path is used because
    // the temporary folder may be reached through a symbolic link.
    EXPECT_EQ(QString::fromUtf8(ReadAll(converterDir + QStringLiteral("/cwd.txt"))).trimmed(),
              QFileInfo(converterDir).canonicalFilePath());
}

TEST_F(LegacyConverterTest, TheLoadersAnswerIsTheResult)
{
    Configure(converter);
    LegacyConverter converterRun(&registry);
    // The upper-case extension is accepted too. The conversion works here, so the false result
    // comes from the loader, and the converted copy is removed in this case as well.
    EXPECT_FALSE(converterRun.Convert(MakeLegacy(QStringLiteral("a.TVP")), Recorder(false)));
    EXPECT_FALSE(loadedFrom.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(loadedFrom));
}

TEST_F(LegacyConverterTest, NothingRunsForOtherFilesOrWithoutAUsableConverter)
{
    struct Case {
        const char* what;
        QString configured;
        QString file;
    };
    const QString legacy = MakeLegacy(QStringLiteral("b.tvp"));
    const Case cases[] = {
        {"no converter", QString(), legacy},
        {"a picture", converter, MakeLegacy(QStringLiteral("photo.png"))},
        {"an unknown file", converter, MakeLegacy(QStringLiteral("notes.xyz"))},
        {"a folder named like a drawing", converter, [&] { QDir().mkpath(dir.filePath("d.tvp")); return dir.filePath("d.tvp"); }()},
        {"a converter found on the search path", QStringLiteral("sh"), legacy},
        {"a converter that is missing", converterDir + QStringLiteral("/gone"), legacy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure(c.configured);
        // Removes what an earlier run may have left, so that a missing args.txt afterwards proves
        // the script was not started for this row.
        QFile::remove(converterDir + QStringLiteral("/args.txt"));
        loadedFrom.clear();
        LegacyConverter converterRun(&registry);
        EXPECT_FALSE(converterRun.Convert(c.file, Recorder(true)));
        EXPECT_TRUE(loadedFrom.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(converterDir + QStringLiteral("/args.txt")));
    }
}

TEST_F(LegacyConverterTest, AHangingOrCrashingConverterFails)
{
    Configure(converter);
    LegacyConverter converterRun(&registry);
    converterRun.SetTimeLimit(500);
    // The slow script replaces its shell with sleep, so ending the started process ends the sleep
    // as well. The crashing one kills its own shell before the copy, so no target is written.
    for (const char* name : {"slow.tvp", "crash.tvp"}) {
        SCOPED_TRACE(name);
        loadedFrom.clear();
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(converterRun.Convert(MakeLegacy(QString::fromLatin1(name)), Recorder(true)));
        // The bound of 20 seconds leaves room for a slow machine but is below the script's 30
        // second sleep, so waiting the sleep out would fail.
        EXPECT_LT(timer.elapsed(), 20000);
        EXPECT_TRUE(loadedFrom.isEmpty());
    }
}

TEST(LegacyConverterStatics, ConverterSignatureAndBubblePlace)
{
    struct Case {
        const char* appName;
        bool written;
    };
    // The writer's name may be followed by a version, but its case must match; an empty name or a
    // null summary counts as not written by the converter.
    const Case cases[] = {{"Orvex VNConvert", true}, {"Orvex VNConvert 2.1", true}, {"Mivora", false},
                          {"orvex vnconvert", false}, {"", false}};
    for (const Case& c : cases) {
        OCFFSummaryInfo summary;
        summary.SetAppName(QString::fromLatin1(c.appName));
        EXPECT_EQ(LegacyConverter::IsWrittenByConverter(&summary), c.written) << c.appName;
    }
    EXPECT_FALSE(LegacyConverter::IsWrittenByConverter(nullptr));

    // The bubble is 124 by 41, centred across the given rectangle, with its top 82 below the
    // middle. For 800 by 600 the middle is (400, 300), giving 338 to 462 across and 382 to 423
    // down. An empty rectangle has its middle at (0, 0), so the left edge is -62.
    EXPECT_EQ(LegacyConverter::GetConversionBubbleRect(CRect(0, 0, 800, 600)), CRect(338, 382, 462, 423));
    EXPECT_EQ(LegacyConverter::GetConversionBubbleRect(CRect()), CRect(-62, 82, 62, 123));
}

} // namespace

// The notice comes before the converter runs, the wait runs on an event loop (so the notice paints), the wait
// ends before the converted project loads, and the notice itself goes only when a project has opened.
TEST_F(LegacyConverterTest, TheNoticeStandsWhileTheConverterRunsAndGoesWhenAProjectOpens)
{
    Configure(converter);
    std::vector<std::string> events;
    // Being declared after events, this is destroyed first, which cancels a pending timer before
    // the vector it writes to is gone.
    QObject waiting;   // the painting is only looked for while the test lasts
    LegacyConverter::SetNotice({[&](const QString& title) {
                                    events.push_back("show " + title.toStdString());
                                    // Runs only when the wait hands control to an event loop.
                                    QTimer::singleShot(0, &waiting, [&] { events.push_back("painted"); });
                                },
                                [&] { events.push_back("wait over"); }, [&] { events.push_back("close"); }});
    // The notice is static and its callbacks refer to locals of this test. The guard clears them
    // on any exit, before those locals are destroyed, so later tests do not call into them.
    const auto removeNotice = qScopeGuard([] { LegacyConverter::SetNotice({}); });
    LegacyConverter converterRun(&registry);
    EXPECT_TRUE(converterRun.Convert(MakeLegacy(QStringLiteral("c.tvp")), [&](const QString&, const QString&) {
        events.push_back("load");
        return true;
    }));
    const std::string title = LegacyConverter::GetNoticeTitle().toStdString();
    EXPECT_EQ(title.rfind("Converting legacy ", 0), 0u);
    // There is no "close" even though the load succeeded: Convert leaves the notice standing, and
    // CloseNotice has to be called separately.
    EXPECT_EQ(events, (std::vector<std::string>{"show " + title, "painted", "wait over", "load"}));
    LegacyConverter::CloseNotice();
    EXPECT_EQ(events.back(), "close");

    // Nothing to convert: no notice at all.
    events.clear();
    Configure(QString());
    EXPECT_FALSE(LegacyConverter(&registry).Convert(MakeLegacy(QStringLiteral("d.tvp")), Recorder(true)));
    EXPECT_TRUE(events.empty());
}

// The converter locked shadows it meant to leave free: a file it wrote reads them free, any other keeps the lock.
TEST(LegacyConverter, ShadowsOfAFileTheConverterWroteReadUnlocked)
{
    const struct {
        const char* writer;
        int lockRead;
    } cases[] = {{"Orvex VNConvert 2.1", 0}, {"Mivora 1.0", 3}};
    // Both rows store the same shadow with lock 3; only the writer named by the reading document
    // differs, so it alone decides between 0 and 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        O2DPolyCurve square;
        square.AddRect(CRect(0, 0, 1000, 1000));
        const CPtr<CPolyCurveDo> object = MakePtr<CPolyCurveDo>(square);
        auto* shadow = dynamic_cast<CShadowEffect*>(object->GetEffects().GetEffect(0));
        ASSERT_NE(shadow, nullptr);
        shadow->SetEnabled(true);
        shadow->SetLock(3);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* root = session->GetFork("document", true);
        root->PutObject(object.get(), object->GetRuntimeClassName());

        CVantilDoc reading;
        // The writer's name has to be set and the document attached to the session before
        // CreateObject, because the lock is settled while the object is being read.
        reading.GetSummaryInfo()->SetAppName(QString::fromLatin1(c.writer));
        EXPECT_EQ(reading.IsWrittenByConverter(), c.lockRead == 0);
        SetSessionDocument(*session, &reading);
        IPropHandler* handler = nullptr;
        int error = 0;
        ASSERT_TRUE(root->CreateObject(handler, error)) << error;
        const CPtr<CBaseDo> read(dynamic_cast<CBaseDo*>(handler));
        ASSERT_TRUE(read);
        const auto* readShadow = dynamic_cast<const CShadowEffect*>(read->GetEffects().GetEffect(0));
        ASSERT_NE(readShadow, nullptr);
        EXPECT_EQ(readShadow->GetLock(), c.lockRead);
    }
}
