// Auto-correct as the text tool drives it: typed keys give the text and the undo steps a user expects.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "support/QtPrinters.h"
#include "document/AutoCorrector.h"
#include "text/ListPresetSet.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace auto_corrector_test {

using namespace Lettrix;

constexpr int kBackspaceKey = 8;

// A document with one empty artistic text in edit mode, typed into as the text tool types.
class AutoCorrectTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        AutoCorrectCfgOptions::Instance()->ResetToDefaults();
        AutoCorrectReplacementMap::Instance()->ResetToDefaults();
        const CPtr<CSpread> spread = MakePtr<CSpread>();
        m_document.InsertSpread(0, spread);
        spread->SetDocument(&m_document);
        m_text = MakePtr<CArtTextDo>();
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(m_text.get()));
        m_document.RegisterStories();
        m_selection = MakePtr<Lettrix::CSelection>(&Story());
        m_document.GetTextRoot()->SetCurrentSelection(m_selection.get());
        // Room for every step a case makes (the preference's level is not read in tests).
        m_document.GetCmdStack()->SetStackSize(100);
        m_document.ClearUndo();
    }

    CStory& Story() { return m_text->GetTextAtts()->GetStory(); }
    AutoCorrector& Engine() { return *m_document.GetAutoCorrector(); }
    int UndoSteps() { return m_document.GetCmdStack()->UndoSize(); }

    // Characters as typed; "\b" is the Backspace key.
    void Type(const QString& keys)
    {
        for (const QChar key : keys) {
            Engine().SetSelection(m_selection.get());
            if (key == QLatin1Char('\b')) {
                if (!Engine().PreOnKeyDown(kBackspaceKey, 1, 0))
                    m_document.DoTextCommand(MakePtr<CCmdDeleteText>(-1), m_selection.get());
                continue;
            }
            if (Engine().PreOnChar(key.unicode(), 1, 0, 0)) {
                Engine().OnChar(key.unicode(), 1, 0, 0);
                continue;
            }
            m_document.DoTextCommand(MakePtr<CCmdInsertText>(QString(key)), m_selection.get());
            Engine().OnChar(key.unicode(), 1, 0, 0);
        }
    }

    CVantilDoc m_document;
    CPtr<CArtTextDo> m_text;
    CPtr<Lettrix::CSelection> m_selection;
};

TEST_F(AutoCorrectTyping, TypedKeysGiveTheCorrectedTextAndOneUndoStepPerCorrection)
{
    struct Case {
        const char16_t* keys;
        const char16_t* text;
        int steps;
    };
    const Case cases[] = {
        // Typing on is one step; a correction moves the caret's text, so typing after it starts another.
        {u"THe ", u"The ", 2},                      // two capitals
        {u"\"Hi\" ", u"\u201CHi\u201D ", 4},        // the quotes are typed by the engine: one step each
        {u"it's ", u"It\u2019s ", 4},               // an apostrophe closes; the sentence gets its capital
        {u"1st ", u"1st ", 2},                      // the suffix is raised
        {u"teh ", u"The ", 2},                      // a replacement and a capital are one correction
        {u"hello. world ", u"Hello. World ", 4},
        {u"e.g. test ", u"e.g. test ", 1},          // no sentence ends after an abbreviation
        {u"(c) ", u"\u00A9 ", 2},
        {u"on monday ", u"On Monday ", 4},
        {u"THe \b", u"THe ", 3},                   // Backspace just after a correction puts back what was typed
        {u"THe x\b", u"The ", 4},                  // later it deletes as usual
    };
    for (const Case& c : cases) {
        const QString keys = QString::fromUtf16(c.keys);
        SCOPED_TRACE(keys.toStdString());
        Story().SetText(QString());
        m_selection->SetCaret(Story().gpos(0));
        m_document.ClearUndo();
        Type(keys);
        EXPECT_EQ(Story().GetText(), QString::fromUtf16(c.text));
        EXPECT_EQ(UndoSteps(), c.steps);
        EXPECT_FALSE(m_document.IsCommandOpen());
        EXPECT_EQ(m_selection->GetCaret().GetIndex(), Story().GetClientGlyphCount());
    }
}

TEST_F(AutoCorrectTyping, AStarAndASpaceStartABulletListFromThePresetsAndEnterInAnEmptyItemEndsIt)
{
    struct Case {
        const char* keys;
        int type;
    };
    const Case cases[] = {{"* ", 1}, {"- ", 1}, {"1. ", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Story().SetText(QString());
        Story().ApplyParaDelta(0, 0, *CListPresetSet(0).GetPreset(0));
        m_selection->SetCaret(Story().gpos(0));
        m_document.ClearUndo();
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(Story().GetText(), QString());
        const CParaAtts& atts = *Story().GetFirstParagraph()->GetParaAtts();
        const auto* list = dynamic_cast<const CListAtts*>(atts.Get(ParaAttList));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->GetAt(0)->GetType(), c.type);
        EXPECT_EQ(atts.Get(ParaIntStartIndent), 36000);
        // The typed characters, one step, and the list another.
        EXPECT_EQ(UndoSteps(), 2);
        // Enter in the empty item ends the list.
        Engine().SetSelection(m_selection.get());
        EXPECT_TRUE(Engine().PreOnKeyDown(13, 1, 0));
        EXPECT_FALSE(Story().GetFirstParagraph()->GetParaAtts()->Get(ParaAttList));
        EXPECT_FALSE(Engine().PreOnKeyDown(13, 1, 0));
    }
}

TEST_F(AutoCorrectTyping, AnOrdinalSuffixIsSuperscriptAndOneUndoPutsItBack)
{
    Type(QStringLiteral("21st "));
    EXPECT_EQ(Story().GetGlyph(1).GetAtts()->Get(GlyphIntScript), 0);
    EXPECT_EQ(Story().GetGlyph(2).GetAtts()->Get(GlyphIntScript), 2);
    EXPECT_EQ(Story().GetGlyph(3).GetAtts()->Get(GlyphIntScript), 2);
    EXPECT_EQ(m_document.GetCmdStack()->GetUndo()->GetDescription(0), QStringLiteral("AutoCorrect"));
    ASSERT_TRUE(m_document.GetCmdStack()->Undo());
    EXPECT_EQ(Story().GetGlyph(2).GetAtts()->Get(GlyphIntScript), 0);
    EXPECT_EQ(Story().GetText(), QStringLiteral("21st "));
}

TEST_F(AutoCorrectTyping, UndoOfACorrectionRestoresTheTypedWord)
{
    Type(QStringLiteral("THe "));
    ASSERT_TRUE(m_document.GetCmdStack()->Undo());
    EXPECT_EQ(Story().GetText(), QStringLiteral("THe "));
    ASSERT_TRUE(m_document.GetCmdStack()->Redo());
    EXPECT_EQ(Story().GetText(), QStringLiteral("The "));
}

TEST_F(AutoCorrectTyping, ASwitchedOffRuleCorrectsNothingForItsLanguage)
{
    struct CheckListSink : IListSink {
        struct Row {
            QString text;
            std::intptr_t data;
            bool checked;
        };
        std::vector<Row> rows;
        void Clear() override { rows.clear(); }
        int Add(const QString& text, std::intptr_t data, bool checked) override
        {
            rows.push_back({text, data, checked});
            return int(rows.size()) - 1;
        }
        int GetCount() const override { return int(rows.size()); }
        bool IsChecked(int i) const override { return rows[std::size_t(i)].checked; }
        std::intptr_t GetData(int i) const override { return rows[std::size_t(i)].data; }
        void Select(int) override {}
    };
    // The rules in the order they are asked, as the options page lists them.
    const char* order[] = {"ListEnd", "ParaStart", "TextReplace", "Quote", "TwoCaps", "Weekday", "Ordinals", "Sentence"};
    ASSERT_EQ(Engine().GetRuleCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Engine().GetRule(i).GetName(), QString::fromLatin1(order[i]));

    const std::int32_t language = m_document.GetTextRoot()->GetCurrentLanguage();
    CheckListSink sink;
    Engine().PopulateCheckList(sink, language);
    ASSERT_EQ(sink.GetCount(), 8);
    sink.rows[4].checked = false;   // two capitals
    Engine().HarvestCheckList(sink, language);
    Type(QStringLiteral("THe "));
    EXPECT_EQ(Story().GetText(), QStringLiteral("THe "));
    // Saved and loaded again with the settings.
    ASSERT_TRUE(AutoCorrectCfgOptions::Instance()->SaveDefaultConfiguration());
    AutoCorrectCfgOptions::Instance()->ResetToDefaults();
    ASSERT_TRUE(AutoCorrectCfgOptions::Instance()->LoadDefaultConfiguration());
    EXPECT_FALSE(AutoCorrectCfgOptions::Instance()->IsRuleEnabled(QStringLiteral("TwoCaps"), language));
    EXPECT_TRUE(AutoCorrectCfgOptions::Instance()->IsRuleEnabled(QStringLiteral("Sentence"), language));
    AutoCorrectCfgOptions::Instance()->ResetToDefaults();
}

// A rule that starts a correction and then fails.
class ThrowingRule : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("Throwing"); }
    QString GetDescription() const override { return QString(); }
    bool OnChar(char32_t ch) override
    {
        if (ch != U'!')
            return false;
        const int caret = Engine().GetSelection()->GetCaret().GetIndex();
        Engine().ReplaceRange(caret - 1, caret, QStringLiteral("?"));
        throw std::runtime_error("rule failed");
    }
};

TEST_F(AutoCorrectTyping, CommandSessionsOpenOnlyWhileACorrectionRuns)
{
    // Nothing open: ending a session changes nothing.
    Engine().EndCommandSession();
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(m_document.IsCommandOpen());

    // Two corrections are two steps, and the words typed before each two more.
    Type(QStringLiteral("THe ANd "));
    EXPECT_EQ(Story().GetText(), QStringLiteral("The And "));
    EXPECT_EQ(UndoSteps(), 4);

    // A rule that throws half way leaves no group open on the document's stack.
    Engine().AddRule(std::make_unique<ThrowingRule>(&Engine()));
    Engine().SetSelection(m_selection.get());
    m_document.DoTextCommand(MakePtr<CCmdInsertText>(QStringLiteral("!")), m_selection.get());
    EXPECT_THROW(Engine().OnChar(U'!', 1, 0, 0), std::runtime_error);
    EXPECT_FALSE(Engine().IsCommandSessionOpen());
    EXPECT_FALSE(m_document.IsCommandOpen());
    EXPECT_EQ(Story().GetText(), QStringLiteral("The And ?"));
}

} // namespace auto_corrector_test
