// The regression switches of the command line: the script follows "regression", the results folder "output" and
// the recording's file "record", in any case and with one or two dashes.
#include "app/ApplicationCommandLineParser.h"

#include <gtest/gtest.h>

TEST(RegressionCommandLine, TakesTheScriptOutputAndRecordFiles)
{
    struct Case {
        QStringList arguments;
        bool regression;
        const char* script;
        const char* output;
        const char* record;
    };
    const Case cases[] = {
        {{"mivora", "--regression", "run.lua"}, true, "run.lua", "", ""},
        {{"mivora", "-REGRESSION", "run.lua", "--Output", "out"}, true, "run.lua", "out", ""},
        {{"mivora", "--output", "out", "--regression", "a b.lua"}, true, "a b.lua", "out", ""},
        {{"mivora", "--regression", "--record", "rec.lua"}, true, "", "", "rec.lua"},
        // Recording alone is a person's session in regression mode.
        {{"mivora", "--record", "rec.lua"}, true, "", "", "rec.lua"},
        {{"mivora", "--regression", "run.lua", "--record", "rec.lua", "--output", "o"}, true, "run.lua", "o", "rec.lua"},
        // A switch where the script should be leaves the script empty.
        {{"mivora", "--regression", "--wizard"}, true, "", "", ""},
        {{"mivora", "--output"}, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        ApplicationCommandLineParser commandLine;
        ParseCommandLine(c.arguments, commandLine);
        EXPECT_EQ(commandLine.m_bRegression, c.regression);
        EXPECT_EQ(commandLine.m_regressionScript, QString::fromLatin1(c.script));
        EXPECT_EQ(commandLine.m_regressionOutput, QString::fromLatin1(c.output));
        EXPECT_EQ(commandLine.m_regressionRecord, QString::fromLatin1(c.record));
        // The script is no file to open.
        EXPECT_TRUE(commandLine.m_strFileName.isEmpty());
    }
}
