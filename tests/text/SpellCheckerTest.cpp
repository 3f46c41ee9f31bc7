// The document's spell checker: word rules, the session cache, errors for the spell-check dialog and the popup,
// ignoring, the user dictionary, and one document checked with the installed English dictionary.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "support/FileBytes.h"
#include "support/QtPrinters.h"
#include "text/SpellChecker.h"
#include "text/SpellCheckerOptions.h"
#include "text/SpellSession.h"
#include "text/StoryFactory.h"
#include "text/TextAtt.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace spell_checker_test {

using namespace Lettrix;

// Windows language identifiers, handed unchanged to IsWordCorrect and GetSession. SetUp writes one
// dictionary for each of them: en_US, fr_FR, de_DE and it_IT.
constexpr std::int32_t kEnglishUS = 1033;
constexpr std::int32_t kFrench = 1036;
constexpr std::int32_t kGerman = 1031;
constexpr std::int32_t kItalian = 1040;

// Runs before anything reads or writes SpellSettings or builds a checker. The fixture's SetUp and
// the document test both call it first.
void InitSpellRegistry()
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
}

OCRegistry* SpellSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Writes a Hunspell pair. The .aff file declares UTF-8, which has to match the toUtf8 bytes in the
// .dic file. Its TRY line lists the letters Hunspell tries when it builds suggestions: "helo" can
// become "hello" and "lantrn" can become "lantern" because l and e are among them.
void WriteSpellDictionary(const QString& folder, const QString& name, const QStringList& words)
{
    WriteAll(folder + QLatin1Char('/') + name + QStringLiteral(".aff"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz'\n");
    // A .dic file begins with its number of entries, one entry per line after that. The fixture's
    // four words give "4", then hello, world, lantern and approx.
    QByteArray dic = QByteArray::number(words.size()) + "\n";
    for (const QString& word : words)
        dic += word.toUtf8() + "\n";
    WriteAll(folder + QLatin1Char('/') + name + QStringLiteral(".dic"), dic);
}

// Languages over tiny dictionaries: English (and its variants), French, German and Italian.
class SpellCheckerTest : public ::testing::Test {
protected:
    // The order matters: the dictionaries are written before the language list is built over their
    // folder, the settings are in place before the checker is made, and the root comes last
    // because it is given the checker.
    void SetUp() override
    {
        InitSpellRegistry();
        ASSERT_TRUE(m_dir.isValid());
        // "approx." is stored with its full stop and "approx" is not listed. That lets the
        // paragraph test tell a stop that belongs to a word from one that merely ends a sentence.
        const QStringList words = {QStringLiteral("hello"), QStringLiteral("world"), QStringLiteral("lantern"),
                                   QStringLiteral("approx.")};
        for (const char* name : {"en_US", "fr_FR", "de_DE", "it_IT"})
            WriteSpellDictionary(m_dir.path(), QString::fromLatin1(name), words);
        m_languages = std::make_unique<ProofReaderLanguages>(QStringList{m_dir.path()});
        // The options first: the languages' keys lie under theirs.
        SpellSettings()->DeleteKey(QStringLiteral("ProofReader"));
        // Each language starts from an empty key, so settings left on the machine cannot leak in,
        // and is then pointed at its temporary dictionary. The keys are remembered because
        // TearDown has to remove exactly these.
        for (int i = 0; i < m_languages->GetCount(); ++i) {
            const ProofReaderLanguage* language = m_languages->Get(m_languages->GetCodeAt(i));
            SpellSettings()->DeleteKey(language->GetRegKey());
            SpellSettings()->Set(language->GetRegKey(), QStringLiteral("Spelling 1"), language->GetDictionaryPath());
            m_keys << language->GetRegKey();
        }
        // The checker gets a bare pointer to the languages. m_languages is declared before
        // m_checker, so it is destroyed after it.
        m_checker = MakePtr<CSpellChecker>(m_languages.get());
        // SetUp does not create the "user" folder itself, so the tests that add or save words also
        // rely on it being made on the way.
        m_checker->SetUserDictionaryPath(m_dir.path() + QStringLiteral("/user/words.txt"));

        m_root = std::make_unique<CRoot>(&m_factory, CUnit(72000));
        // Set before any story exists: the tests give their text no language of its own, and
        // FindNextError is expected to report English (US) for it.
        m_root->SetCurrentLanguage(kEnglishUS);
        m_root->Reinit();
        m_root->SetSpellChecker(m_checker.get());
        m_root->SetIsSpellCheckEnabled(true);
    }
    void TearDown() override
    {
        // The root was given a bare pointer to the checker, so it goes first, while the checker
        // and the story factory still exist.
        m_root.reset();
        // Later tests of the program find the installed dictionaries again.
        for (const QString& key : m_keys)
            SpellSettings()->DeleteKey(key);
        SpellSettings()->DeleteKey(QStringLiteral("ProofReader"));
    }

    // The story joins the root before it receives its text, so the root's language and checker are
    // already in reach when the text is set. Callers keep the returned pointer for as long as they
    // use positions in the story.
    CPtr<CStory> MakeStory(const QString& text)
    {
        auto story = MakePtr<CStory>(m_root.get());
        m_root->Append(story.get());
        story->SetText(text);
        return story;
    }

    // Holds the dictionaries and the user word list. As the first member it is destroyed last,
    // after the objects that use its files.
    QTemporaryDir m_dir;
    std::unique_ptr<ProofReaderLanguages> m_languages;
    // Registry keys written by SetUp, kept for TearDown to delete.
    QStringList m_keys;
    CPtr<CSpellChecker> m_checker;
    CStoryFactory m_factory;
    std::unique_ptr<CRoot> m_root;
};

TEST_F(SpellCheckerTest, WordRulesDecideBeforeAndAroundTheEngine)
{
    struct Case {
        const char* word;
        bool correct;
    };
    // A run of five equal letters is enough wherever it stands, as "abzzzzzcd" shows. Closing
    // stops and apostrophes are set aside before the lookup, yet that does not excuse the rest:
    // "hello.'" passes while "helo." still fails.
    const Case cases[] = {
        {"q", true},              // one letter
        {"zzzzz", true},          // five identical letters
        {"abzzzzzcd", true},
        {"zzzz", false},          // four are checked
        {"hello", true},
        {"hello.", true},
        {"hello.'", true},
        {"helo", false},
        {"helo.", false},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(m_checker->IsWordCorrect(QString::fromUtf8(c.word), kEnglishUS), c.correct);
    }
    // Languages without proofing accept everything.
    for (const std::int32_t language : {0, 1024, 1049})
        EXPECT_TRUE(m_checker->IsWordCorrect(QStringLiteral("helo"), language)) << language;
}

TEST_F(SpellCheckerTest, WordsOfMoreThanEightyCharactersAreMisspeltWithoutAskingTheEngine)
{
    // The options are copied, changed and handed back as a whole. With capitals ignored the engine
    // accepts any word in capitals, so length is the one thing that can make the two words below
    // differ.
    CSpellCheckerOptions options(m_checker->GetOptions());
    options.SetIgnoreAllCapitals(true);
    m_checker->SetOptions(options);
    // Capitals are ignored by the engine: 80 reach it, 81 do not.
    const QString pattern = QStringLiteral("ABCD");
    // Four letters repeated 20 times make exactly 80 characters, the longest word still checked.
    // One more letter gives 81 and the word is refused.
    EXPECT_TRUE(m_checker->IsWordCorrect(pattern.repeated(20), kEnglishUS));
    EXPECT_FALSE(m_checker->IsWordCorrect(pattern.repeated(20) + QLatin1Char('A'), kEnglishUS));
    // Saved under "ProofReader", and read again by a new options object.
    EXPECT_TRUE(CSpellCheckerOptions().GetIgnoreAllCapitals());
}

TEST_F(SpellCheckerTest, ThreeSessionsAreCachedMostRecentFirstAndReopenedWithOptionsAndUserWords)
{
    // The word and the option are set before the steps, so they must reach the first English
    // session and also the one opened after English has been dropped.
    ASSERT_TRUE(m_checker->AddToUserDictionary(QStringLiteral("Mivora")));
    CSpellCheckerOptions options(m_checker->GetOptions());
    options.SetIgnoreAllCapitals(true);
    m_checker->SetOptions(options);

    struct Step {
        std::int32_t language;
        std::vector<std::int32_t> cached;
    };
    // The list is ordered by last use and holds three. Italian is the fourth language, so English,
    // the oldest, falls off the end. French is then found in the cache and only moves forward.
    // When English returns it is opened anew and German, by then last, is dropped.
    const Step steps[] = {
        {kEnglishUS, {kEnglishUS}},
        {kFrench, {kFrench, kEnglishUS}},
        {kGerman, {kGerman, kFrench, kEnglishUS}},
        {kItalian, {kItalian, kGerman, kFrench}},     // English closed
        {kFrench, {kFrench, kItalian, kGerman}},      // moved to the front, the others keep their order
        {kEnglishUS, {kEnglishUS, kFrench, kItalian}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.language);
        EXPECT_TRUE(m_checker->IsWordCorrect(QStringLiteral("hello"), step.language));
        EXPECT_EQ(m_checker->GetSessionLanguages(), step.cached);
    }
    // The reopened English session has the user's options and words again.
    EXPECT_TRUE(m_checker->GetSession(kEnglishUS).IsOpen());
    // Neither "Mivora" nor "HELO" is in the test dictionary. The first can pass only through the
    // user's words and the second only through the capitals option.
    EXPECT_TRUE(m_checker->IsWordCorrect(QStringLiteral("Mivora"), kEnglishUS));
    EXPECT_TRUE(m_checker->IsWordCorrect(QStringLiteral("HELO"), kEnglishUS));
}

TEST_F(SpellCheckerTest, TheUserDictionaryTakesValidWordsOnly)
{
    struct Case {
        QString word;
        bool valid;
        bool added;
    };
    // Two limits meet here: a word counts as valid up to 80 characters, but the stored list takes
    // 79 at most. The 80 letter word is therefore valid and still not added.
    const Case cases[] = {
        {QString(80, QChar('a')), true, false},   // offered, but the list's limit is 79
        {QString(79, QChar('b')), true, true},
        {QString(81, QChar('c')), false, false},
        {QStringLiteral("two words"), false, false},
        {QString(), false, false},
        {QStringLiteral("Mivora"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        EXPECT_EQ(CSpellChecker::IsValidUserWord(c.word), c.valid);
        EXPECT_EQ(m_checker->AddToUserDictionary(c.word), c.added);
    }
    // Only the two accepted words come back, in the order in which they were added.
    QStringList words;
    ASSERT_TRUE(m_checker->ReadUserDictionary(words));
    EXPECT_EQ(words, (QStringList{QString(79, QChar('b')), QStringLiteral("Mivora")}));

    // Saving a list drops empty and over-long entries without notice.
    m_checker->SaveUserDictionary({QStringLiteral("one"), QString(), QString(80, QChar('x')), QStringLiteral("two")});
    // Emptied first, so the comparison sees nothing but what this second read delivers.
    words.clear();
    ASSERT_TRUE(m_checker->ReadUserDictionary(words));
    EXPECT_EQ(words, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // The file has one line per word: the word, a tab, the letter i and a line feed.
    EXPECT_EQ(ReadAll(m_checker->GetUserDictionaryPath()), QByteArray("one\ti\ntwo\ti\n"));
    // Saving replaces the whole list instead of adding to it: "two" is now accepted, while
    // "Mivora", added earlier, counts as misspelt again.
    EXPECT_TRUE(m_checker->IsWordCorrect(QStringLiteral("two"), kEnglishUS));
    EXPECT_FALSE(m_checker->IsWordCorrect(QStringLiteral("Mivora"), kEnglishUS));
}

TEST_F(SpellCheckerTest, FindNextErrorReportsEachMisspeltWordOfAParagraphOnce)
{
    // Ends are exclusive. "helo" covers 0 to 4 and leaves out its stop. "approx." passes because
    // it is listed with its stop. In ".wrld.." the stop at 20 is skipped, the word starts at 21,
    // and one of the two closing stops stays with it, giving 21 to 26.
    const CPtr<CStory> story = MakeStory(QStringLiteral("helo. hello approx. .wrld..\nlantrn"));
    m_checker->SetCheckStart(story->GetFirstParagraph());
    struct Expected {
        const char* word;
        int begin;
        int end;
    };
    // A full stop the engine does not suggest back is punctuation; leading full stops are not part of a word.
    const Expected expected[] = {{"helo", 0, 4}, {"wrld.", 21, 26}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.word);
        const std::unique_ptr<CSpellingError> error = m_checker->FindNextError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->word, QString::fromLatin1(e.word));
        EXPECT_EQ(error->range.gbegin().GetIndex(), e.begin);
        EXPECT_EQ(error->range.gend().GetIndex(), e.end);
        EXPECT_EQ(error->GetLanguage(), kEnglishUS);
        // The message must quote the very word that is reported, including a stop that was kept
        // with it.
        EXPECT_TRUE(error->message.contains(QLatin1Char('"') + error->word + QLatin1Char('"')));
    }
    EXPECT_FALSE(m_checker->FindNextError());   // the search stays in its paragraph
    EXPECT_FALSE(m_checker->FindNextError());
    // The search does not move on to the next paragraph by itself. Setting the start again is what
    // brings "lantrn" within reach.
    m_checker->SetCheckStart(story->GetParagraph(1));
    const std::unique_ptr<CSpellingError> next = m_checker->FindNextError();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->word, QStringLiteral("lantrn"));
    EXPECT_LE(next->suggestions.size(), CSpellChecker::kMaxSuggestions);
    EXPECT_TRUE(next->suggestions.contains(QStringLiteral("lantern")));
}

TEST_F(SpellCheckerTest, ThePopupWordIsTheMisspeltWordAtOrBesideTheCaret)
{
    const CPtr<CStory> story = MakeStory(QStringLiteral("ab helo  world"));
    struct Case {
        int anchor;
        int caret;
        bool found;
    };
    // Positions lie between characters, and "helo" spans 3 to 7. Both edges count as touching the
    // word, so 3 and 7 find it. Position 8 has a space on either side, and the range 2 to 5 takes
    // in the space at 2.
    const Case cases[] = {
        {5, 5, true},      // inside
        {3, 3, true},      // directly before
        {7, 7, true},      // directly after
        {4, 6, true},      // part of the word
        {8, 8, false},     // between two spaces
        {2, 5, false},     // across a space
        {11, 11, false},   // in a correct word
    };
    Lettrix::CSelection selection(story.get());
    for (const Case& c : cases) {
        // Packs both positions into one number for the failure message: anchor 4 and caret 6 show
        // as 406.
        SCOPED_TRACE(c.anchor * 100 + c.caret);
        selection.SetRange(story->gpos(c.anchor), story->gpos(c.caret));
        QString word;
        CLogRange range;
        QStringList suggestions;
        ASSERT_EQ(m_checker->GetErrorAtSelection(&word, &range, &suggestions, &selection), c.found);
        if (!c.found)
            continue;
        // The whole word is reported whatever was selected. With only 4 to 6 selected the range is
        // still 3 to 7.
        EXPECT_EQ(word, QStringLiteral("helo"));
        EXPECT_EQ(range, CLogRange(story->gpos(3), story->gpos(7)));
        EXPECT_TRUE(suggestions.contains(QStringLiteral("hello")));
    }
    // With checking switched off there is no popup word.
    m_root->SetIsSpellCheckEnabled(false);
    selection.SetCaret(story->gpos(5));
    // The caret stands inside "helo", where the word was found above, so the switch alone makes
    // the difference. The outputs are null here as there is nothing to receive.
    EXPECT_FALSE(m_checker->GetErrorAtSelection(nullptr, nullptr, nullptr, &selection));
}

TEST_F(SpellCheckerTest, ThePopupMenuHoldsAtMostTenSuggestionsAndSelectsTheWord)
{
    const CPtr<CStory> story = MakeStory(QStringLiteral("ab helo"));
    Lettrix::CSelection selection(story.get());
    selection.SetCaret(story->gpos(5));
    QStringList given;
    QObject menu;
    // The hook stands in for the real menu: it receives the suggestions and the object it returns
    // is what BuildSpellingMenu hands back. It is static and captures locals by reference, so it
    // must be cleared before this test ends.
    CSpellChecker::SetSpellingMenuHook([&](const QStringList& suggestions) {
        given = suggestions;
        return &menu;
    });
    EXPECT_EQ(m_checker->BuildSpellingMenu(&selection), &menu);
    // Cleared before the checks, which also sets up the case without a menu at the end.
    CSpellChecker::SetSpellingMenuHook({});
    EXPECT_TRUE(given.contains(QStringLiteral("hello")));
    EXPECT_LE(given.size(), 10);
    EXPECT_EQ(selection.GetRange(), CLogRange(story->gpos(3), story->gpos(7)));
    // Without a menu to show the selection stays where it was.
    selection.SetCaret(story->gpos(5));
    EXPECT_EQ(m_checker->BuildSpellingMenu(&selection), nullptr);
    EXPECT_EQ(selection.GetRange(), CLogRange(story->gpos(5), story->gpos(5)));
}

TEST_F(SpellCheckerTest, CheckingAsYouTypeMarksWordsAndKeepsIgnoredOnes)
{
    const CPtr<CStory> story = MakeStory(QStringLiteral("hello helo, world"));
    story->SpellCheck();
    // One digit per glyph: 0 is not checked, 1 correct, 2 misspelt, 3 ignored.
    auto statuses = [&] {
        QString out;
        for (int i = 0; i < story->GetClientGlyphCount(); ++i)
            out += QString::number(story->GetGlyph(i).GetAtts()->GetSpellStatus());
        return out;
    };
    // 17 glyphs: "helo" at 6 to 9 is marked 2, and the spaces and the comma count as correct along
    // with the good words.
    EXPECT_EQ(statuses(), QStringLiteral("11111122221111111"));
    m_checker->IgnoreOnce(CLogRange(story->gpos(6), story->gpos(10)));
    // Marking for a recheck puts the glyphs back to 0 but leaves the 3 of an ignored word alone.
    // That is how the ignored word survives the next SpellCheck.
    story->MarkForRecheck(0, story->GetClientGlyphCount());
    EXPECT_EQ(statuses(), QStringLiteral("00000033330000000"));
    story->SpellCheck();
    EXPECT_EQ(statuses(), QStringLiteral("11111133331111111"));
    // A temporary story is never checked.
    const CPtr<CStory> temporary = MakeStory(QStringLiteral("helo"));
    temporary->SetIsTemporary(true);
    temporary->SpellCheck();
    EXPECT_EQ(temporary->GetGlyph(0).GetAtts()->GetSpellStatus(), 0);
}

// A document set up as the program sets it up: its checker proofs English with the installed dictionary.
TEST(SpellCheckerDocument, RecheckAllMarksMisspellingsWithTheInstalledEnglishDictionaryAndKeepsIgnoredWords)
{
    InitSpellRegistry();
    CVantilDoc document;
    ASSERT_TRUE(document.GetSpellChecker());
    // As the "AutoSpell" preference switches it on once the settings are loaded.
    document.GetTextRoot()->SetIsSpellCheckEnabled(true);
    // The text reaches the document through a spread and its first layer. Its story must end up
    // under the document's own root, which the assertion below confirms before any status is read.
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    auto text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Teh cat of teh lantern. Zorblax zorblax recieve"));
    spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(text.get()));
    document.RegisterStories();
    CStory& story = text->GetTextAtts()->GetStory();
    ASSERT_EQ(story.GetRoot(), document.GetTextRoot());
    // Without a dictionary for this language every word would be accepted, and the marks expected
    // below would fail without showing the cause. The test stops here instead.
    ASSERT_TRUE(ProofReaderLanguages::GetInstance()->Get(std::int32_t(LanguageCode::EnglishUK)))
        << "hunspell-en-us is not installed";

    auto statusOf = [&](int index) { return story.GetGlyph(index).GetAtts()->GetSpellStatus(); };
    CSpellChecker& checker = *document.GetSpellChecker();
    checker.RecheckAll(&document);
    struct Word {
        int index;
        int status;
    };
    // Each index is the first letter of a word: Teh 0, cat 4, teh 11, lantern 15, Zorblax 24,
    // zorblax 32, recieve 40.
    const Word marked[] = {{0, 2}, {4, 1}, {11, 2}, {15, 1}, {24, 2}, {32, 2}, {40, 2}};
    for (const Word& w : marked)
        EXPECT_EQ(statusOf(w.index), w.status) << w.index;

    // IgnoreOnce is tied to this one place, the "Teh" at 0 to 3. IgnoreAll goes by the word
    // itself, wherever it stands in the document.
    checker.IgnoreOnce(CLogRange(story.gpos(0), story.gpos(3)));
    checker.IgnoreAll(&document, QStringLiteral("zorblax"));
    checker.IgnoreAll(&document, QStringLiteral("zorblax"));   // a second time changes nothing
    checker.RecheckAll(&document);
    // "Teh" at 0 is ignored while "teh" at 11 stays misspelt. IgnoreAll respects case: "zorblax"
    // at 32 turns to 3 but "Zorblax" at 24 keeps its 2.
    const Word after[] = {{0, 3}, {11, 2}, {24, 2}, {32, 3}, {40, 2}};
    for (const Word& w : after)
        EXPECT_EQ(statusOf(w.index), w.status) << w.index;
    // The dictionary's suggestion for a common slip.
    QStringList suggestions;
    checker.GetSession(std::int32_t(LanguageCode::EnglishUK)).Suggest(suggestions, QStringLiteral("recieve"), -1);
    EXPECT_TRUE(suggestions.contains(QStringLiteral("receive")));
}

} // namespace spell_checker_test
