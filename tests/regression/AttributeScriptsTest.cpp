// The recorded texts of the attribute commands, byte for byte, and the ones that record nothing.
#include "commands/CmdAlpha.h"
#include "commands/CmdBlendMode.h"
#include "commands/CmdChangeFill.h"
#include "commands/CmdFillMode.h"
#include "commands/CmdSetLineStyle.h"
#include "commands/ScriptGenContext.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/regression/LineStyleChangeBuilder.h"
#include "platform/regression/RecordTarget.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

// The table holds a factory instead of a command, so each command is built inside its own test and
// not while the table is set up.
struct AttributeScriptCase {
    const char* what;
    std::function<CPtr<OCCmd>()> make;
    const char* expected;   // null: the command records nothing
};

class AttributeScripts : public ::testing::TestWithParam<AttributeScriptCase> {};

// Gives the command the names doc1 and sel1, which the expected texts rely on, and passes on its
// answer, so callers can check both the result and the text.
bool GenerateAttributeScript(const OCCmd& command, QByteArray& text)
{
    // Declared before the target so that it is destroyed after it: the folder must still be there
    // for as long as the target may use its path.
    QTemporaryDir dir;
    OrvexRegression::RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("attributes.lua")));
    target.Start();   // temporary variable names are only drawn while recording
    const CScriptGenContext context("doc1", "sel1");
    return command.GenerateScript(target, &context, text);
}

// The attributes that set changes and the bits in mask are independent, so a case can change
// something that must not be recorded, or record something left at its default.
CPtr<OCCmd> MakeLineStyleCommand(const std::function<void(OrvexGDI::CLineStyle&)>& set, unsigned mask)
{
    OrvexGDI::CLineStyleSolid style;
    set(style);
    return MakePtr<CCmdSetLineStyle>(style, mask);
}

// In parts, 1 is the fill, 2 is the line and 3 is both. The callers pass temporaries that are gone
// by the time the script is generated, so the command must not depend on this address afterwards.
CPtr<OCCmd> MakeFillCommand(const OrvexGDI::CFill& fill, unsigned parts, bool toText)
{
    return MakePtr<CCmdChangeFill>(parts, &fill, toText);
}

// The frame every line-style recording shares around its builder statements.
QByteArray LineStyleScript(const char* statements)
{
    // The name lc1 is predictable because GenerateAttributeScript starts a fresh target for every
    // script. Line ends are CRLF and the statements inside the if carry one tab, both of which
    // count in the byte comparison.
    return QByteArray("-- Create a line style builder object\r\nlocal lc1 = _GDILineStyleChangeBuilder();\r\n"
                      "if lc1:IsValid() then\r\n") +
           statements +
           "\tdoc1:DoCmd( CreateCmdSetLineStyle( lc1 ), sel1 );\r\nelse\r\n"
           "\terror(\"Failed to create line style builder object\");\r\nend\r\n\r\n";
}

} // namespace

TEST_P(AttributeScripts, RecordsTheTextThatReplaysIt)
{
    const AttributeScriptCase& c = GetParam();
    const CPtr<OCCmd> command = c.make();
    ASSERT_TRUE(command);
    QByteArray text;
    const bool written = GenerateAttributeScript(*command, text);
    // Either sign of refusal is enough here, a false result or an empty text; only a true result
    // together with some text fails.
    if (!c.expected) {
        EXPECT_FALSE(written && !text.isEmpty()) << text.constData();
        return;
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(text, QByteArray(c.expected));
}

// Here statements holds just the builder calls between the frame's lines, each with its leading
// tab and CRLF; LineStyleScript adds the rest.
struct LineStyleScriptCase {
    const char* what;
    std::function<void(OrvexGDI::CLineStyle&)> set;
    unsigned mask;
    const char* statements;
};

class LineStyleScripts : public ::testing::TestWithParam<LineStyleScriptCase> {};

TEST_P(LineStyleScripts, SetsUpABuilderWithExactlyTheMaskedAttributes)
{
    const LineStyleScriptCase& c = GetParam();
    QByteArray text;
    EXPECT_TRUE(GenerateAttributeScript(*MakeLineStyleCommand(c.set, c.mask), text));
    EXPECT_EQ(text, LineStyleScript(c.statements));
}

using OrvexGDI::CLineStyle;

// The mask alone decides what is written: "weight" also sets a join, which must not appear, while
// "behind and scaled" never touches scaling and still records its default, false. Statements come
// in the generator's order, not the order of the setters: "corners" sets mitre before cap but
// records cap first. Pressure and flow have no setter statement, so their bits go through
// AddChangeMask as a number, 12288 = 4096 + 8192, while offset gets its own call.
INSTANTIATE_TEST_SUITE_P(
    Masks, LineStyleScripts,
    ::testing::Values(
        LineStyleScriptCase{"weight", [](CLineStyle& s) { s.SetWidth(0.1); s.SetJoin(2); }, CLineStyle::MaskWidth,
                            "\tlc1:SetWidth( 0.1 );\r\n"},
        LineStyleScriptCase{"behind and scaled", [](CLineStyle& s) { s.SetBehindFill(true); },
                            CLineStyle::MaskBehindFill | CLineStyle::MaskScaleWithObject,
                            "\tlc1:SetBehindFill( true );\r\n\tlc1:SetScaleWithObject( false );\r\n"},
        LineStyleScriptCase{"ends", [](CLineStyle& s) { s.SetFinishLineEnd(3); s.SetIsInternalEnds(true); s.SetLineEndScale(2.5); },
                            CLineStyle::MaskFinishEnd | CLineStyle::MaskLineEndSettings,
                            "\tlc1:SetFinishLineEnd( 3 );\r\n\tlc1:SetLineEndSettings( true, 2.5 );\r\n"},
        LineStyleScriptCase{"corners", [](CLineStyle& s) { s.SetJoin(0); s.SetMitre(9); s.SetCap(2); },
                            CLineStyle::MaskJoin | CLineStyle::MaskMitre | CLineStyle::MaskCap,
                            "\tlc1:SetJoin( 0 );\r\n\tlc1:SetCap( 2 );\r\n\tlc1:SetMitre( 9 );\r\n"},
        LineStyleScriptCase{"unsettable bits kept", [](CLineStyle& s) { s.SetOffset(-2.25); },
                            CLineStyle::MaskOffset | CLineStyle::MaskPressure | CLineStyle::MaskFlow,
                            "\tlc1:SetOffset( -2.25 );\r\n\tlc1:AddChangeMask( 12288 );\r\n"}),
    [](const ::testing::TestParamInfo<LineStyleScriptCase>& info) {
        // GoogleTest does not accept spaces in parameter names, so "behind and scaled" becomes
        // behind_and_scaled. The names must also be unique within the suite.
        std::string name = info.param.what;
        for (char& ch : name)
            ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(LineStyleScriptData, AKindChangeCarriesTheWholeStyleAndReadsBackEqual)
{
    OrvexGDI::CLineStyleDashed dashed;
    dashed.SetSegmentSpacing({3.0, 1.0, 0.5, 1.0});
    dashed.SetWidth(4.0);
    const unsigned mask = CLineStyle::MaskKind | CLineStyle::MaskPattern | CLineStyle::MaskWidth;
    QByteArray text;
    EXPECT_TRUE(GenerateAttributeScript(*MakePtr<CCmdSetLineStyle>(dashed, mask), text));
    // Only the start of the style text is checked here, because the next test reads the whole
    // literal back. The width must still get a statement of its own, with 4.0 written as 4.
    EXPECT_TRUE(text.contains("\tlc1:SetStyleData( \"")) << text.constData();
    EXPECT_TRUE(text.contains("\tlc1:SetWidth( 4 );\r\n")) << text.constData();
}

TEST(LineStyleScriptData, TheBuilderRebuildsTheStyleFromItsText)
{
    OrvexGDI::CLineStyleDashed dashed;
    dashed.SetSegmentSpacing({3.0, 1.0});
    dashed.SetWidth(4.0);
    QTemporaryDir dir;
    OrvexRegression::RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("attributes.lua")));
    QByteArray body;
    // The generator is called directly with the variable name "lc", so the body comes without the
    // frame. No temporary name has to be drawn, which is why the target is not started.
    ASSERT_TRUE(OrvexGDI::GDILineStyleChangeBuilder::GenerateScript(target, "lc", dashed, CLineStyle::MaskKind, 0, body));
    const QByteArray head = "lc:SetStyleData( \"";
    ASSERT_TRUE(body.startsWith(head));
    // The literal holds no escapes but \" \\ \r and \n for the XML the style writes.
    QByteArray xml;
    // Ends at the first quote that is not escaped. For a backslash followed by a quote, the inner
    // ++i consumes the quote and adds it to the XML, so the loop condition never sees it as the
    // end of the literal.
    for (qsizetype i = head.size(); i < body.size() && body[i] != '"'; ++i) {
        char ch = body[i];
        if (ch == '\\') {
            const char next = body[++i];
            ch = next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
        xml += ch;
    }
    OrvexGDI::GDILineStyleChangeBuilder builder;
    // Set before the text on purpose. The dashed style was 4 wide, so reading 7 at the end shows
    // that loading a style keeps attributes the script has already set.
    builder.SetWidth(7.0);
    builder.SetStyleData(xml.constData());
    ASSERT_TRUE(builder.IsValid());
    // The script was generated for the kind alone, yet loading the text also marks the pattern and
    // the style's own settings, since a new kind cannot do without them. The width bit comes from
    // SetWidth.
    EXPECT_EQ(builder.GetMask(), unsigned(CLineStyle::MaskKind | CLineStyle::MaskPattern | CLineStyle::MaskOwnSettings |
                                          CLineStyle::MaskWidth));
    const auto* rebuilt = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(builder.GetStyle());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->GetSegmentSpacing(), dashed.GetSegmentSpacing());
    EXPECT_EQ(rebuilt->GetWidth(), 7.0);   // set before the text, and kept
}

TEST(LineStyleScriptData, StyleTextsThatAreNoLineStyleLeaveTheBuilderInvalid)
{
    // Being readable XML is not enough: the third text is well formed but names a fill class. The
    // last names a proper line style, but its tag is never closed.
    for (const char* xml : {"", "not xml", "<?xml version=\"1.0\"?><style _class=\"CFillSolid\"/>",
                            "<?xml version=\"1.0\"?><style _class=\"CLineStyleDashed\""}) {
        OrvexGDI::GDILineStyleChangeBuilder builder;
        builder.SetStyleData(xml);
        EXPECT_FALSE(builder.IsValid()) << xml;
        builder.SetWidth(2.0);   // an invalid builder stays invalid
        EXPECT_FALSE(builder.IsValid());
    }
}

// For alpha and blend the part bits become two booleans, so 1 gives true, false, then 2 gives
// false, true, and 3 gives true, true. Text is handled in two ways: alpha adds a fourth argument,
// while blend and fill switch to a separate text command without part flags. Blend modes are
// recorded by name, such as 2 as Fill.BlendMultiply, and fill colours as decimal red, green and
// blue. A null expected text marks a fill that must not be recorded.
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
                            "doc1:DoCmd( CreateCmdFillMode( FillModeWinding ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"fill colour", [] { return MakeFillCommand(OrvexGDI::CFillSolid(RGB(0, 150, 250), {}), 1, false); },
                            "doc1:DoCmd( CreateCmdChangeFill( _GDIFillSolid( 0, 150, 250 ), true, false ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"line without fill", [] { return MakeFillCommand(OrvexGDI::CFillNone(), 2, false); },
                            "doc1:DoCmd( CreateCmdChangeFill( _GDIFillNone(), false, true ), sel1 );\r\n\r\n"},
        AttributeScriptCase{"text colour", [] { return MakeFillCommand(OrvexGDI::CFillSolid(RGB(1, 2, 3), {}), 1, true); },
                            "doc1:DoCmd( CreateCmdChangeTextFill( _GDIFillSolid( 1, 2, 3 ) ), sel1 );\r\n\r\n"},
        // Fills a script cannot make again record nothing rather than a different fill.
        AttributeScriptCase{"named colour", [] { return MakeFillCommand(OrvexGDI::CFillSolid(RGB(1, 2, 3), QStringLiteral("Sky")), 1, false); },
                            nullptr},
        AttributeScriptCase{"gradient", [] { return MakeFillCommand(OrvexGDI::CFillLinear(), 3, false); }, nullptr}),
    [](const ::testing::TestParamInfo<AttributeScriptCase>& info) {
        // These texts become part of the test names, so a new row needs one that differs from the
        // others even after its spaces turn into underscores.
        std::string name = info.param.what;
        for (char& ch : name)
            ch = ch == ' ' ? '_' : ch;
        return name;
    });

TEST(AttributeScriptFaults, AnUnknownFillRuleRecordsNothingAndReportsTheCheck)
{
    // The values lie directly on either side of the valid rules, 1 for alternate and 2 for
    // winding.
    for (const int rule : {0, 3}) {
        // A new recorder for each rule starts the count again, so the single expected report
        // belongs to this rule alone. It has to exist before the command is made and run.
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
    // GenerateAttributeScript always supplies sel1, so this test sets up its own target and
    // context. The target need not be started, as an alpha recording uses no temporary variable.
    QTemporaryDir dir;
    OrvexRegression::RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("attributes.lua")));
    const CScriptGenContext context("doc1", QByteArray());
    QByteArray text;
    // The command is an ordinary alpha change of the kind recorded in the table above, which
    // leaves the absent selection name as the reason for the refusal.
    EXPECT_FALSE(MakePtr<CCmdAlpha>(10, 1, false)->GenerateScript(target, &context, text));
    EXPECT_TRUE(text.isEmpty());
}
