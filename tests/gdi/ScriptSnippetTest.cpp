// Snippet files: names, parameters in order, linkage lines and code; $n filled in (two-digit numbers too);
// files too large, not UTF-8 or without code skipped when a folder is read.
#include "platform/gdi/SWFRC.h"
#include "platform/gdi/ScriptSnippet.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Feeds snippets to CScriptSnippet from strings, a temporary folder and the shipped resources, and
// checks what is parsed and what code comes out. Parse separates the header lines from the code,
// and GenerateCode later fills the $n markers from the parameters' current values, so a test
// changes values before generating. WriteBytes succeeds only if the file opened and took every
// byte, so the folder test cannot pass over a file that was never written.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ScriptSnippet, AFileGivesItsNameParametersLinkageAndCode)
{
    // The text mixes both line endings and has escaped quotes, an empty default and blank lines
    // around the code; none of these may show in the results.
    const auto snippet = CScriptSnippet::Parse(QStringLiteral("//@name \"Go Somewhere\"\r\n"
                                                              "//@param INT \"Frame\" \"3\" \"1\" \"99\"\n"
                                                              "//@param STRING \"Say \\\"hi\\\"\" \"\"\n"
                                                              "//@resource sound \"$2\"\n"
                                                              "\n"
                                                              "gotoAndPlay($1);\n"
                                                              "greeting = \"$2\";\n\n"),
                                               QStringLiteral("file"));
    ASSERT_TRUE(snippet);
    EXPECT_EQ(snippet->GetName(), QStringLiteral("Go Somewhere"));
    ASSERT_EQ(snippet->GetParameterCount(), 2);
    // The fields run label, kind, value, then the last two quoted texts, whereas the line in the
    // file puts the kind first.
    EXPECT_EQ(snippet->GetParameter(0), (CScriptSnippet::Parameter{QStringLiteral("Frame"), QStringLiteral("INT"),
                                                                  QStringLiteral("3"), QStringLiteral("1"),
                                                                  QStringLiteral("99")}));
    EXPECT_EQ(snippet->GetParameter(1).label, QStringLiteral("Say \"hi\""));
    EXPECT_EQ(snippet->GetParameter(1).kind, QStringLiteral("STRING"));
    // GetCode keeps the markers unfilled and leaves out the linkage line.
    EXPECT_EQ(snippet->GetCode(), QStringLiteral("gotoAndPlay($1);\ngreeting = \"$2\";"));
    // GetParameter gives a reference, so this changes the snippet itself.
    snippet->GetParameter(1).value = QStringLiteral("hello");
    // $1 falls back on its default 3, and $2 takes the value just set, in the linkage line as
    // well, which comes out as a comment ahead of the code.
    EXPECT_EQ(snippet->GenerateCode(),
              QStringLiteral("// resource: sound \"hello\"\ngotoAndPlay(3);\ngreeting = \"hello\";"));
    // A copy is filled in on its own.
    const auto copy = snippet->Clone();
    copy->GetParameter(0).value = QStringLiteral("7");
    EXPECT_EQ(snippet->GetParameter(0).value, QStringLiteral("3"));
}

TEST(ScriptSnippet, TwoDigitMarkersAreNotReadAsOneDigitAndUnknownOnesStay)
{
    QString text;
    // Parameter i has the default i * 10, so a wrong reading shows: $12 must give 120, while $1
    // followed by a 2 would give 102.
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("//@param INT \"p\" \"%1\"\n").arg(i * 10);
    text += QStringLiteral("a = $12; b = $1; c = $13;");
    const auto snippet = CScriptSnippet::Parse(text, QStringLiteral("Many"));
    ASSERT_TRUE(snippet);
    EXPECT_EQ(snippet->GetName(), QStringLiteral("Many")) << "the file's name stands in";
    // With twelve parameters $13 has no value; it must not turn into 103 either.
    EXPECT_EQ(snippet->GenerateCode(), QStringLiteral("a = 120; b = 10; c = $13;"));
}

TEST(ScriptSnippet, AFolderSkipsFilesTooLargeNotUtf8OrWithoutCode)
{
    QTemporaryDir dir;
    // Written before a.vas, though expected after it, so the order of the result is not that of
    // writing.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("b.vas")), "//@name \"Second\"\nstop();\n"));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("a.vas")), "play(); // caf\xc3\xa9\n"));
    // A lone E9 byte followed by a line break is not valid UTF-8, unlike the C3 A9 pair above.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("latin.vas")), "play(); // caf\xe9\n"));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("empty.vas")), "//@name \"Nothing\"\n\n"));
    // This code is usable, so only the file's extension can keep it out.
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("other.txt")), "stop();\n"));
    QByteArray large("stop();\n");
    // Eight bytes of code plus kMaxFileBytes spaces exceed the limit by eight, whatever its value.
    large.append(QByteArray(CScriptSnippet::kMaxFileBytes, ' '));
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("large.vas")), large));
    const auto snippets = CScriptSnippet::LoadFolder(dir.path());
    ASSERT_EQ(snippets.size(), 2u);
    EXPECT_EQ(snippets[0]->GetName(), QStringLiteral("a"));
    EXPECT_EQ(snippets[0]->GetCode(), QString::fromUtf8("play(); // caf\xc3\xa9"));
    EXPECT_EQ(snippets[1]->GetName(), QStringLiteral("Second"));
}

TEST(ScriptSnippet, TheShippedSnippetsReadAndMakeCodeTheMovieWriterTakes)
{
    const auto snippets = CScriptSnippet::LoadFolder(SourceRootPath() + QStringLiteral("/resources/actions"));
    // Without this bound an empty or unfound folder would pass, as the loop would check nothing.
    EXPECT_GE(snippets.size(), 5u);
    for (const auto& snippet : snippets) {
        for (int i = 0; i < snippet->GetParameterCount(); ++i) {
            CScriptSnippet::Parameter& p = snippet->GetParameter(i);
            EXPECT_TRUE(CScriptSnippet::IsKnownKind(p.kind)) << snippet->GetName().toStdString();
            // Only empty values are filled, so that no marker leaves a gap in the code; defaults
            // are tried as shipped.
            if (p.value.isEmpty())
                p.value = QStringLiteral("given");
        }
        QByteArray actions;
        int line = 0;
        EXPECT_TRUE(OrvexGDI::CompileFrameScript(snippet->GenerateCode(), actions, &line))
            << snippet->GetName().toStdString() << " line " << line;
    }
}
