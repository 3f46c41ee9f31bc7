/*
 * Checks the expansion of %=Name% macros from the installed configuration, the parsing of version
 * numbers, and the readers of configuration files and string tables. The configuration and the
 * string table are shared by the whole process. The fixture installs a known configuration before
 * each test and removes it afterwards, but it leaves the string table alone, so each test that
 * looks up strings loads its own table first. Failed checks are counted and do not stop the
 * program; tests note OCAssertFailureCount before a step and compare the difference.
 */
#include "support/TestData.h"
#include "platform/common/OCConfiguration.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A value begins after the first equals sign, so the value of Looping is itself a macro,
// %=ObjectName%. It serves to show that expanded values are not expanded again.
const char* const kTestVersion = "ProductName=Testora\n"
                                 "FileVersion=9.8.7.6\n"
                                 "ObjectName=item\n"
                                 "ObjectNameUpperPlural=Items\n"
                                 "Looping=%=ObjectName%\n";

class VersionStringTest : public ::testing::Test {
protected:
    void SetUp() override { Install(); }
    void TearDown() override
    {
        OCVersionString::SetConfiguration(nullptr);
        // Failed checks report under the configured product name, so the usual name is put back
        // for whatever runs next.
        OCSetAssertProductName(QStringLiteral("Mivora"));
    }
    // Builds a new configuration object on each call, even for the same text.
    static void Install(const char* text = kTestVersion)
    {
        OCVersionString::SetConfiguration(
            std::make_shared<OCConfiguration>(OCConfiguration::FromText(QString::fromUtf8(text))));
    }
    // Returns the path even when writing failed: ADD_FAILURE marks the test as failed but lets it
    // go on. The file is closed when the function returns, so a reader finds the whole content.
    static QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& content)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            ADD_FAILURE() << "cannot write " << name;
        return path;
    }
};

TEST_F(VersionStringTest, Macros)
{
    struct Case {
        const char* text;
        const char* expected;
        int failedChecks;
    };
    // In "%=ObjectName%=ObjectName%" the second percent sign closes the first macro. What is left,
    // "=ObjectName%", has no opening "%=" and stays, which gives "item=ObjectName%".
    const Case kCases[] = {
        {"Select an %=ObjectName%.", "Select an item.", 0},
        {"%d %=ObjectNameUpperPlural%", "%d Items", 0},
        {"%=ProductName%%=FileVersion%", "Testora9.8.7.6", 0},
        {"%=ProductName% %=ObjectName% %=ProductName%", "Testora item Testora", 0},
        {"no macros, 100%", "no macros, 100%", 0},
        // unknown names stay as written and are reported once per name
        {"%=Nope% and %=Nope%", "%=Nope% and %=Nope%", 1},
        {"%=Nope%%=Other% %=ObjectName%", "%=Nope%%=Other% item", 2},
        // an unclosed or malformed macro stays, and what follows it still expands
        {"50%=", "50%=", 0},
        {"%=ObjectName", "%=ObjectName", 0},
        {"%=ObjectName%=ObjectName%", "item=ObjectName%", 0},
        {"%=%", "%=%", 0},
        {"Zoom 50%=half %=ObjectName%", "Zoom 50%=half item", 0},
        {"%=Object Name% %=ObjectName%", "%=Object Name% item", 0},
        // values are not expanded again
        {"%=Looping%", "%=ObjectName%", 0},
        {"", "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // Installing for each case makes the reported names start afresh. Without it, Nope would
        // already be known from the case before, and "%=Nope%%=Other%" would count one failed
        // check instead of two.
        Install();
        const long before = OCAssertFailureCount();
        EXPECT_EQ(OCVersionString(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
        EXPECT_EQ(OCAssertFailureCount() - before, c.failedChecks);
    }
}

TEST_F(VersionStringTest, AnUnknownNameIsReportedAgainOnlyAfterANewConfiguration)
{
    const long before = OCAssertFailureCount();
    OCVersionString::Expand(QStringLiteral("%=Nope%"));
    OCVersionString::Expand(QStringLiteral("%=Nope%"));
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    // The text is the same as before: installing alone, not a changed content, lets the name be
    // reported again.
    Install();
    OCVersionString::Expand(QStringLiteral("%=Nope%"));
    EXPECT_EQ(OCAssertFailureCount(), before + 2);
}

TEST_F(VersionStringTest, ParseVersionNumber)
{
    struct Case {
        const char* text;
        bool ok;
        int parts[4];
    };
    // Parsing starts at the first digit and stops at the first part that is missing or not a
    // number, so "1..2" gives 1, 0, 0, 0; a fifth part is ignored. A part above 255 fails the
    // whole text, and "1.300" leaves 0 even in the first place.
    const Case kCases[] = {
        {"1.2.3.4", true, {1, 2, 3, 4}},
        {"Mivora 2.1", true, {2, 1, 0, 0}},
        {"0.1.0.0", true, {0, 1, 0, 0}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"v10.02", true, {10, 2, 0, 0}},
        {"1.2.3.4.5", true, {1, 2, 3, 4}},
        {"1..2", true, {1, 0, 0, 0}},
        {"3.", true, {3, 0, 0, 0}},
        {"1.2 beta 3", true, {1, 2, 0, 0}},
        {"256.1", false, {0, 0, 0, 0}},
        {"1.300", false, {0, 0, 0, 0}},
        {"99999999999999999999", false, {0, 0, 0, 0}},
        {"no digits", false, {0, 0, 0, 0}},
        {"", false, {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // No case expects a 7, so a part left unwritten shows up, also when parsing fails.
        int parts[4] = {7, 7, 7, 7};
        EXPECT_EQ(OCVersionString::ParseVersionNumber(QString::fromUtf8(c.text), parts), c.ok);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parts[i], c.parts[i]) << "part " << i;
    }
}

// Qt takes the message handler as a plain function pointer, which cannot capture, so the messages
// are collected in a global.
QStringList g_messages;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; }

TEST_F(VersionStringTest, FailedChecksReportUnderTheConfiguredProductName)
{
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    OCAssertFailed("Probe.cpp", 12, "probe");
    // Put back before the checks, because a failing ASSERT leaves the test at once and would leave
    // capture installed.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_TRUE(g_messages[0].startsWith(QStringLiteral("Testora: Verify failed: probe"))) << g_messages[0].toStdString();
    EXPECT_EQ(OCModuleVersion::GetFullProductName("May 17 2016"), QStringLiteral("Testora 9.8.7.6"));
}

TEST_F(VersionStringTest, ConfigurationFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mixes both comment signs, a section header, a CRLF ending and blanks around name and value.
    // Those blanks are trimmed, while quotes keep the blanks inside them.
    const QString path = WriteFile(dir, "version.ini",
                                   "; comment\n[Version]\n# also a comment\r\n  Name = Value  \r\n"
                                   "Padded=\"  kept  \"\nEmpty=\nEquals=a=b\n");
    const long before = OCAssertFailureCount();
    const OCConfiguration configuration(path);
    EXPECT_EQ(OCAssertFailureCount(), before);
    EXPECT_EQ(configuration.GetValue(QStringLiteral("Name")), QStringLiteral("Value"));
    EXPECT_EQ(configuration.GetValue(QStringLiteral("Padded")), QStringLiteral("  kept  "));
    // An entry with nothing after the equals sign is present with an empty text, unlike an absent
    // name, for which the result tests false.
    EXPECT_EQ(configuration.GetValue(QStringLiteral("Empty")), QString());
    EXPECT_EQ(configuration.GetValue(QStringLiteral("Equals")), QStringLiteral("a=b"));
    // Names are case-sensitive, and a section header is not an entry.
    EXPECT_FALSE(configuration.GetValue(QStringLiteral("name")));
    EXPECT_FALSE(configuration.GetValue(QStringLiteral("Version")));

    const OCConfiguration missing(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    // The line without an equals sign costs one failed check, and the lines after it are still
    // read.
    const OCConfiguration malformed = OCConfiguration::FromText(QStringLiteral("no equals sign\nA=1"));
    EXPECT_EQ(malformed.GetValue(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(OCAssertFailureCount(), before + 2);
    // An empty path gives an empty configuration without a failed check, unlike the path of an
    // absent file above.
    EXPECT_TRUE(OCConfiguration(QString()).IsEmpty());
    EXPECT_EQ(OCAssertFailureCount(), before + 2);
}

TEST_F(VersionStringTest, StringTable)
{
    const long before = OCAssertFailureCount();
    OCResString::SetTableText(QStringLiteral("# comment\n"
                                             "10\tAdd %=ObjectName%\\nAdd\r\n"
                                             "11\tTab\\there, back\\\\slash, \\q stays, ends in \\\n"
                                             "12\t\n"
                                             "\n"
                                             "13 without a tab\n"
                                             "x\tbad id\n"
                                             "14\tfirst\n"
                                             "14\tsecond\n"));
    EXPECT_EQ(OCAssertFailureCount(), before + 3);   // two malformed lines and a repeated id

    // OCResString gives the text with its macros as written; LoadResString and OCVersionString
    // expand them.
    EXPECT_EQ(OCResString(10), QStringLiteral("Add %=ObjectName%\nAdd"));
    EXPECT_EQ(LoadResString(10), QStringLiteral("Add item\nAdd"));
    EXPECT_EQ(OCVersionString(10u), QStringLiteral("Add item\nAdd"));
    EXPECT_EQ(OCResString(11), QStringLiteral("Tab\there, back\\slash, \\q stays, ends in \\"));
    // For a repeated id the later line wins, besides being reported.
    EXPECT_EQ(OCResString(14), QStringLiteral("second"));
    const long loaded = OCAssertFailureCount();
    // Entry 12 exists with an empty text, so looking it up is no failed check.
    EXPECT_EQ(OCResString(12), QString());
    EXPECT_EQ(OCAssertFailureCount(), loaded);

    // A missing id is empty and reported once.
    EXPECT_EQ(LoadResString(13), QString());
    EXPECT_EQ(OCResString(13), QString());
    EXPECT_EQ(OCAssertFailureCount(), loaded + 1);
}

TEST_F(VersionStringTest, StringTableFromAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The two bytes are the UTF-8 form of U+00E9, so the file has to be decoded as UTF-8 to match.
    EXPECT_TRUE(OCResString::LoadTable(WriteFile(dir, "strings.txt", "20\tFrom a file \xc3\xa9\n")));
    EXPECT_EQ(OCResString(20), QStringLiteral("From a file \u00e9"));
    EXPECT_FALSE(OCResString::LoadTable(dir.filePath(QStringLiteral("absent.txt"))));
    // A failed load leaves the earlier table in place.
    EXPECT_EQ(OCResString(20), QStringLiteral("From a file \u00e9"));
}

TEST_F(VersionStringTest, ControlTextIsExpandedInPlace)
{
    QObject control;
    control.setProperty("text", QStringLiteral("Delete %=ObjectName%"));
    EXPECT_EQ(OCVersionString(&control), QStringLiteral("Delete item"));
    EXPECT_EQ(control.property("text").toString(), QStringLiteral("Delete item"));

    const long before = OCAssertFailureCount();
    QObject noText;
    EXPECT_EQ(OCVersionString(&noText), QString());
    // Setting an undeclared property on a QObject would create it, so this shows that nothing was
    // written back.
    EXPECT_FALSE(noText.property("text").isValid());
    EXPECT_EQ(OCVersionString(static_cast<QObject*>(nullptr)), QString());
    EXPECT_EQ(OCAssertFailureCount(), before + 2);
}

// Texts are expanded on worker threads too (progress titles) while the user-interface thread may install.
TEST_F(VersionStringTest, ExpandingWhileInstallingFromOtherThreads)
{
    // The loop below installs the same configuration and table contents again and again. Whichever
    // one a worker meets, the result must be "Testora item"; anything else means it saw a state in
    // between.
    OCResString::SetTableText(QStringLiteral("30\t%=ProductName% %=ObjectName%"));
    std::vector<std::thread> workers;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&wrong] {
            for (int i = 0; i < 2000; ++i) {
                const QString text = LoadResString(30);
                if (text != QStringLiteral("Testora item"))
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        Install();
        OCResString::SetTableText(QStringLiteral("30\t%=ProductName% %=ObjectName%"));
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The program's own files: every text expands without a failed check against the shipped version information.
TEST_F(VersionStringTest, ShippedStringsExpandWithTheShippedVersionInformation)
{
    const QDir resources(SourceRootPath() + QStringLiteral("/resources"));
    const long before = OCAssertFailureCount();
    auto shipped = std::make_shared<OCConfiguration>(resources.filePath(QStringLiteral("version.ini")));
    OCVersionString::SetConfiguration(shipped);
    const QString tablePath = resources.filePath(QStringLiteral("strings/strings.txt"));
    ASSERT_TRUE(OCResString::LoadTable(tablePath));
    // Neither file may have a malformed line, and the table no repeated id, as each would count a
    // failed check.
    EXPECT_EQ(OCAssertFailureCount(), before);

    int parts[4];
    EXPECT_TRUE(OCVersionString::ParseVersionNumber(*shipped->GetValue(QStringLiteral("FileVersion")), parts));
    EXPECT_EQ(OCModuleVersion::GetFullProductName(), QStringLiteral("Mivora 0.1.0.0"));

    QFile table(tablePath);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    int entries = 0;
    // Reads the raw file again to learn which ids exist. Comments and blank lines yield no number
    // before a tab and are skipped.
    for (const QByteArray& line : table.readAll().split('\n')) {
        bool isEntry = false;
        const unsigned int id = line.left(line.indexOf('\t')).toUInt(&isEntry);
        if (!isEntry)
            continue;
        ++entries;
        SCOPED_TRACE(id);
        EXPECT_FALSE(LoadResString(id).contains(QStringLiteral("%=")));
    }
    // Without this, a table in which no entry was recognised would pass the loop unchecked.
    EXPECT_GT(entries, 0);
    EXPECT_EQ(OCAssertFailureCount(), before);
    EXPECT_EQ(LoadResString(1).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Mivora 0.1"));
}

} // namespace
