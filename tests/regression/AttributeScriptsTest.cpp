// The recorded texts of the attribute commands, byte for byte, and the ones that record nothing.
#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdFillMode.h"
#include "commands/ScriptGenContext.h"
#include "platform/regression/RecordTarget.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

struct AttributeScriptCase {
    const char* what;
    std::function<CPtr<OCCmd>()> make;
    const char* expected;   // null: the command records nothing
};

class AttributeScripts : public ::testing::TestWithParam<AttributeScriptCase> {};

bool GenerateAttributeScript(const OCCmd& command, QByteArray& text)
{
    QTemporaryDir dir;
    OrvexRegression::RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("attributes.lua")));
    const CScriptGenContext context("doc1", "sel1");
    return command.GenerateScript(target, &context, text);
}

} // namespace

TEST_P(AttributeScripts, RecordsTheTextThatReplaysIt)
{
    const AttributeScriptCase& c = GetParam();
    const CPtr<OCCmd> command = c.make();
    ASSERT_TRUE(command);
    QByteArray text;
    const bool written = GenerateAttributeScript(*command, text);
    if (!c.expected) {
        EXPECT_FALSE(written && !text.isEmpty()) << text.constData();
        return;
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(text, QByteArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AttributeScripts,
    ::testing::Values(
        AttributeScriptCase{"alpha brush", [] { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(128, 1, false)); },
                            "doc1:DoCmd( CreateCmdAlpha( 128, true, false, false ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"alpha pen text", [] { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(0, 2, true)); },
                            "doc1:DoCmd( CreateCmdAlpha( 0, false, true, true ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"alpha both", [] { return CPtr<OCCmd>(MakePtr<CCmdAlpha>(255, 3, false)); },
                            "doc1:DoCmd( CreateCmdAlpha( 255, true, true, false ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"blend", [] { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(2, 3, false)); },
                            "doc1:DoCmd( CreateCmdBlendMode( Fill.BlendMultiply, true, true ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"blend pen", [] { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(16, 2, false)); },
                            "doc1:DoCmd( CreateCmdBlendMode( Fill.BlendErase, false, true ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"text blend", [] { return CPtr<OCCmd>(MakePtr<CCmdBlendMode>(0, 1, true)); },
                            "doc1:DoCmd( CreateCmdTextBlendMode( Fill.BlendNormal ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"alternate", [] { return CPtr<OCCmd>(MakePtr<CCmdFillMode>(1)); },
                            "doc1:DoCmd( CreateCmdFillMode( FillModeAlternate ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"winding", [] { return CPtr<OCCmd>(MakePtr<CCmdFillMode>(2)); },
                            "doc1:DoCmd( CreateCmdFillMode( FillModeWinding ), sel1 );\r\n\r\n"}),
    [](const ::testing::TestParamInfo<AttributeScriptCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(AttributeScriptFaults, AnUnknownFillRuleRecordsNothingAndReportsTheCheck)
{
    for (const int rule : {0, 3}) {
        VerifyRecorder checks;
        QByteArray text;
        EXPECT_FALSE(GenerateAttributeScript(*MakePtr<CCmdFillMode>(rule), text));
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(checks.Count(), 1) << rule;
    }
}

TEST(AttributeScriptFaults, ABlendModeWithoutANameRecordsNothing)
{
    VerifyRecorder checks;   // the command itself refuses the mode
    QByteArray text;
    EXPECT_FALSE(GenerateAttributeScript(*MakePtr<CCmdBlendMode>(18, 1, false), text));
    EXPECT_TRUE(text.isEmpty());
}

TEST(AttributeScriptFaults, AGeneratorWithoutASelectionRecordsNothing)
{
    QTemporaryDir dir;
    OrvexRegression::RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("attributes.lua")));
    const CScriptGenContext context("doc1", QByteArray());
    QByteArray text;
    EXPECT_FALSE(MakePtr<CCmdAlpha>(10, 1, false)->GenerateScript(target, &context, text));
    EXPECT_TRUE(text.isEmpty());
}
