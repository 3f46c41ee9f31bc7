/*
 * Corrects the text before the caret as keys and characters come in. The engine offers them to its
 * enabled rules in order; a rule works out a glyph range and changes it through ReplaceRange or
 * ApplyCommandTo, which select the range, set m_inCorrection and hand a command to the virtual
 * DoCommand. OnChar reads that flag and the story's change count to decide whether to record a
 * Correction, which restoreLastCorrection checks against the story at a later Backspace. m_claimed
 * carries a claim from PreOnChar to OnChar, so the two belong together, in that order, for one
 * character.
 */
#include "platform/textengine/AutoCorrect.h"

#include "platform/common/OCCmd.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdApplyParaDelta.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <QLocale>

namespace Lettrix {

namespace {

constexpr int kAutoCorrectBackspace = 8;

// The rules that correct a finished word wait for one of these characters; the quote and
// list-start rules do not use this test. 0x2029 is the Unicode paragraph separator.
bool endsAutoCorrectWord(char32_t ch)
{
    return ch == U' ' || ch == 9 || ch == 10 || ch == 13 || ch == 0x2029 || ch == U'.' || ch == U',' || ch == U';'
        || ch == U':' || ch == U'!' || ch == U'?' || ch == U')';
}

bool isAutoCorrectSpace(const CGlyph& glyph)
{
    // A glyph of another kind than Char counts as space just when it is a separator; its character
    // value is not consulted.
    return glyph.IsSeparator() || (glyph.GetKind() == CGlyph::Char && QChar::isSpace(glyph.GetChar()));
}

// The glyphs of the selection's story just before the character typed last (which stands before the caret).
struct TypedToken {
    // A half-open range [begin, end) of story indexes. end is the index of the typed character,
    // which so stays outside the token; begin equals end when nothing was found.
    int begin = 0;
    int end = 0;
    QString text;
};

// The word (letters, digits, apostrophes) that ends before the typed character.
TypedToken wordBeforeTyped(const CStory& story, int caret)
{
    TypedToken token;
    // With "a teh " typed from index 0 the caret is 6: end becomes 5, the index of the last space,
    // and begin walks back from 5 to 2, which gives "teh".
    token.end = token.begin = caret - 1;
    if (token.end <= 0)
        return token;
    // Looked up at the typed character, not at the caret, which after a paragraph break can
    // already stand in the next paragraph. The start keeps the walk from running into the
    // paragraph before.
    const int paraStart = story.GetParagraph(story.GetParagraphIndexAt(token.end))->GetStart();
    while (token.begin > paraStart && story.GetGlyph(token.begin - 1).IsWordPart())
        --token.begin;
    token.text = story.GetText(CLogRange(story.gpos(token.begin), story.gpos(token.end)));
    return token;
}

// Everything back to the last space before the typed character ("(c)", "teh").
TypedToken tokenBeforeTyped(const CStory& story, int caret)
{
    TypedToken token;
    token.end = token.begin = caret - 1;
    if (token.end <= 0)
        return token;
    const int paraStart = story.GetParagraph(story.GetParagraphIndexAt(token.end))->GetStart();
    // Punctuation stays in the token, unlike in wordBeforeTyped, so that replacements can be keyed
    // on signs as well as letters.
    while (token.begin > paraStart && !isAutoCorrectSpace(story.GetGlyph(token.begin - 1)))
        --token.begin;
    token.text = story.GetText(CLogRange(story.gpos(token.begin), story.gpos(token.end)));
    return token;
}

// Closes the owner's command session when a correction ends, by an exception too, so that no command group is
// left open on the owner's undo stack.
class AutoCorrectSessionGuard {
public:
    explicit AutoCorrectSessionGuard(AutoCorrectEngine& engine) : m_engine(engine) {}
    ~AutoCorrectSessionGuard() { m_engine.EndCommandSession(); }
    // A copy would close the same session a second time.
    AutoCorrectSessionGuard(const AutoCorrectSessionGuard&) = delete;
    AutoCorrectSessionGuard& operator=(const AutoCorrectSessionGuard&) = delete;

private:
    AutoCorrectEngine& m_engine;
};

bool isEnglish(std::int32_t language)
{
    // The low ten bits of a Windows language code are the primary language, so regional variants
    // pass too: 2057 is 0x809, and 0x809 & 0x3ff is 9.
    return (language & 0x3ff) == 0x09;
}

} // namespace

// ---- The engine ----

AutoCorrectEngine::AutoCorrectEngine() = default;
AutoCorrectEngine::~AutoCorrectEngine() = default;

void AutoCorrectEngine::AddRule(std::unique_ptr<AutoCorrectRule> rule)
{
    // A null rule is not stored, so the loops over m_rules can dereference their entries
    // unchecked.
    if (OC_VERIFY(rule))
        m_rules.push_back(std::move(rule));
}

void AutoCorrectEngine::Init()
{
    m_last.reset();
    m_claimed = false;
}

void AutoCorrectEngine::SetSelection(CSelection* selection)
{
    // The last correction is kept here; restoreLastCorrection compares its story with the new
    // selection's before using it.
    m_selection = selection;
}

bool AutoCorrectEngine::IsRuleEnabled(const AutoCorrectRule& rule) const
{
    // The switch is looked up for the language at the caret, so the set of active rules can change
    // as the caret moves through mixed text.
    return AutoCorrectCfgOptions::Instance()->IsRuleEnabled(rule.GetName(), GetLanguageAtCaret());
}

std::int32_t AutoCorrectEngine::GetLanguageAtCaret() const
{
    if (!m_selection || !m_selection->GetStory())
        return 0;
    const CPtr<CGlyphAtts> atts = m_selection->GetGlyphAtts();
    return atts ? atts->Get(GlyphIntLanguage) : 0;
}

bool AutoCorrectEngine::PreOnKeyDown(int key, int, int)
{
    if (!m_selection)
        return false;
    // The session is closed for every key that gets this far, even when no rule acts, so an
    // owner's EndCommandSession must cope with a session that holds no command.
    const AutoCorrectSessionGuard session(*this);
    if (key == kAutoCorrectBackspace && restoreLastCorrection())
        return true;
    for (const auto& rule : m_rules) {
        if (IsRuleEnabled(*rule) && rule->PreOnKeyDown(key))
            return true;
    }
    return false;
}

bool AutoCorrectEngine::PreOnChar(char32_t ch, int, int, int)
{
    // Drops a claim whose OnChar did not follow, which would otherwise make runCharRules treat
    // this character as claimed.
    m_claimed = false;
    if (!m_selection)
        return false;
    for (const auto& rule : m_rules) {
        if (IsRuleEnabled(*rule) && rule->PreOnChar(ch)) {
            m_claimed = true;
            return true;
        }
    }
    return false;
}

void AutoCorrectEngine::OnChar(char32_t ch, int, int, int)
{
    if (!m_selection || !m_selection->GetStory() || !m_selection->empty())
        return;
    CStory& story = *m_selection->GetStory();
    // Holds a reference to the story while the rules run commands on it.
    const CPtr<CStory> keep(&story);
    // What the paragraph held before the rules ran, for Backspace to put back.
    const int caretBefore = m_selection->GetCaret().GetIndex();
    // Taken one before the caret, so that after a paragraph break it is the paragraph just
    // finished that is recorded. max keeps the index at 0 when the caret is at the story's start.
    const int paraStart = story.GetParagraph(story.GetParagraphIndexAt(std::max(0, caretBefore - 1)))->GetStart();
    QString before = story.GetText(CLogRange(story.gpos(paraStart), story.gpos(caretBefore)));
    // A claimed character was not typed: Backspace gives it back as it was pressed.
    if (m_claimed)
        AppendCodePoint(before, ch);
    const std::uint64_t changesBefore = story.GetChangeCount();

    // A key handled by PreOnKeyDown can leave the flag set, so it is cleared before the rules run.
    m_inCorrection = false;
    const bool corrected = runCharRules(ch);
    if (!m_inCorrection)
        return;
    m_inCorrection = false;
    // A step was tried but failed or left the story unchanged, so there is nothing for Backspace
    // to restore.
    if (!corrected || story.GetChangeCount() == changesBefore)
        return;
    auto last = std::make_unique<Correction>();
    last->story = &story;
    last->original = before;
    last->begin = paraStart;
    last->end = m_selection->GetCaret().GetIndex();
    last->changeCount = story.GetChangeCount();
    m_last = std::move(last);
}

bool AutoCorrectEngine::runCharRules(char32_t ch)
{
    const AutoCorrectSessionGuard session(*this);
    bool corrected = false;
    // The claiming rule is not remembered but found again by asking PreOnChar, so a rule's
    // PreOnChar must give the same answer both times for one character.
    if (m_claimed) {
        // Only the rule that claimed the character types it.
        m_claimed = false;
        for (const auto& rule : m_rules) {
            if (IsRuleEnabled(*rule) && rule->PreOnChar(ch))
                return rule->OnChar(ch);
        }
        return false;
    }
    // Later rules see the text as earlier ones left it, which makes the order of AddRule matter.
    // The call stands to the left of || so that a rule still runs after another has corrected
    // something.
    for (const auto& rule : m_rules) {
        if (IsRuleEnabled(*rule))
            corrected = rule->OnChar(ch) || corrected;
    }
    return corrected;
}

bool AutoCorrectEngine::restoreLastCorrection()
{
    // Moving the record out uses it up: whether or not the restore goes ahead, a second Backspace
    // finds none.
    const std::unique_ptr<Correction> last = std::move(m_last);
    // The record holds just while the caret is where the correction left it and the story has not
    // changed since; otherwise its indexes could point at other text.
    if (!last || m_selection->GetStory() != last->story.get() || !m_selection->empty()
        || m_selection->GetCaret().GetIndex() != last->end || last->story->GetChangeCount() != last->changeCount)
        return false;
    CStory& story = *last->story;
    const QString now = story.GetText(CLogRange(story.gpos(last->begin), story.gpos(last->end)));
    // Only the part that differs is typed again, so the rest of the paragraph keeps its formatting.
    int prefix = 0;
    while (prefix < now.size() && prefix < last->original.size() && now[prefix] == last->original[prefix])
        ++prefix;
    // For "teh " corrected to "the " the prefix is 1 and the suffix 1, so "he" is replaced by
    // "eh". Both bounds subtract the prefix, so the two parts cannot overlap: for "aa" against "a"
    // the suffix stays 0.
    int suffix = 0;
    while (suffix < now.size() - prefix && suffix < last->original.size() - prefix
           && now[now.size() - 1 - suffix] == last->original[last->original.size() - 1 - suffix])
        ++suffix;
    const int from = last->begin + prefix;
    const int to = last->end - suffix;
    const QString original = last->original.mid(prefix, last->original.size() - prefix - suffix);
    bool done = false;
    if (from == to && original.isEmpty()) {
        // Formatting only (an ordinal): the formatting of the text before it comes back.
        const auto plain = CGlyphAttsDelta::Make();
        plain->Add(GlyphIntScript, 0);
        done = ApplyCommandTo(last->begin, last->end, MakePtr<CCmdApplyGlyphDelta>(*plain));
    } else {
        done = ReplaceRange(from, to, original);
    }
    m_inCorrection = false;
    return done;
}

bool AutoCorrectEngine::ReplaceRange(int begin, int end, const QString& text)
{
    CStory* story = m_selection ? m_selection->GetStory() : nullptr;
    if (!story)
        return false;
    const int caret = m_selection->GetCaret().GetIndex();
    const int after = caret - end;   // what followed the range stays after the caret
    m_selection->SetRange(story->gpos(begin), story->gpos(end));
    // Set before the outcome is known; OnChar separately checks that the step succeeded.
    m_inCorrection = true;
    const bool done = DoCommand(MakePtr<CCmdInsertText>(text), *m_selection);
    // The length comes from the glyph string, not from QString's UTF-16 count, because story
    // positions index glyphs. Replacing [0, 3) by one glyph with the caret at 4 gives after = 1
    // and newEnd = 1, so the caret lands at 2.
    const int newEnd = begin + int(CGlyphString(text).size());
    m_selection->SetCaret(story->gpos(newEnd + std::max(0, after)));
    return done;
}

bool AutoCorrectEngine::ApplyCommandTo(int begin, int end, const CPtr<OCCmd>& command)
{
    CStory* story = m_selection ? m_selection->GetStory() : nullptr;
    if (!story)
        return false;
    // The index is restored unchanged after the command, so this suits commands that format; a
    // change of text length belongs in ReplaceRange.
    const int caret = m_selection->GetCaret().GetIndex();
    m_selection->SetRange(story->gpos(begin), story->gpos(end));
    m_inCorrection = true;
    const bool done = DoCommand(command, *m_selection);
    m_selection->SetCaret(story->gpos(caret));
    return done;
}

bool AutoCorrectEngine::DoCommand(const CPtr<OCCmd>& command, CSelection& selection)
{
    // A null command, or one that is not a CCmd, fails here and counts as no correction.
    auto* textCommand = dynamic_cast<CCmd*>(command.get());
    return textCommand && textCommand->Do(selection);
}

ProofReaderLanguages* AutoCorrectEngine::GetProofReaderLanguages()
{
    return ProofReaderLanguages::GetInstance();
}

CPtr<CParaAttsDelta> AutoCorrectEngine::GetListPreset(const CListAtts*, int)
{
    // Without an override there is no preset, and AtCorrectParaStart then leaves the typed marker
    // in place.
    return nullptr;
}

CPtr<CParaAttsDelta> AutoCorrectEngine::GetListPresetOfType(int type, int index)
{
    auto list = MakePtr<CListAtts>();
    list->SetAt(0, MakePtr<CListAtt>(type).get());
    return GetListPreset(list.get(), index);
}

bool AutoCorrectEngine::IsWordValid(const QString& word, std::int32_t language) const
{
    AtCorrectReplacementText text;
    return AbbreviationsDictionary::Instance()->IsAbbreviation(word, language)
        || AutoCorrectReplacementMap::Instance()->CheckRepMapSymbol(word, text, language);
}

void AutoCorrectEngine::PopulateCheckList(IListSink& sink, std::int32_t language) const
{
    sink.Clear();
    for (int i = 0; i < GetRuleCount(); ++i) {
        const AutoCorrectRule& rule = GetRule(i);
        sink.Add(rule.GetDescription(), i, AutoCorrectCfgOptions::Instance()->IsRuleEnabled(rule.GetName(), language));
    }
}

void AutoCorrectEngine::HarvestCheckList(IListSink& sink, std::int32_t language) const
{
    for (int i = 0; i < sink.GetCount(); ++i) {
        // The rule index travels as the row's data, so the sink may order its rows as it likes.
        // Rows with an index outside the rules are passed over.
        const std::intptr_t index = sink.GetData(i);
        if (index >= 0 && index < GetRuleCount())
            AutoCorrectCfgOptions::Instance()->SetRuleEnabled(GetRule(int(index)).GetName(), language, sink.IsChecked(i));
    }
}

// ---- The rules ----

bool AtCorrectListEnd::PreOnKeyDown(int key)
{
    constexpr int kAutoCorrectEnter = 13;
    CSelection* sel = Engine().GetSelection();
    if (key != kAutoCorrectEnter || !sel || !sel->empty() || !sel->GetStory())
        return false;
    const CParagraph* para = sel->GetCaret().GetParagraph();
    // A size of 1 is an item holding nothing but its paragraph end.
    if (!para || para->size() != 1 || !para->GetParaAtts() || !para->GetParaAtts()->Get(ParaAttList))
        return false;
    const auto delta = CParaAttsDelta::Make();
    delta->Add(ParaAttList, nullptr);
    delta->Add(ParaIntFirstIndent, 0);
    delta->Add(ParaIntStartIndent, 0);
    delta->Add(ParaIntListLevel, 0);
    // Success claims the Enter key, so the list ends without a new paragraph; if the command
    // fails, the key goes on to the other rules.
    return Engine().ApplyCommandTo(sel->GetCaret().GetIndex(), sel->GetCaret().GetIndex(),
                                   MakePtr<CCmdApplyParaDelta>(*delta));
}

bool AtCorrectParaStart::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (ch != U' ' || !sel || !sel->GetStory())
        return false;
    CStory& story = *sel->GetStory();
    const int caret = sel->GetCaret().GetIndex();
    const CParagraph* para = sel->GetCaret().GetParagraph();
    if (!para)
        return false;
    // The text runs from the paragraph's start through the space just typed and must match
    // exactly, so "a - " starts no list.
    const QString typed = story.GetText(CLogRange(story.gpos(para->GetStart()), story.gpos(caret)));
    int type = 0;
    if (typed == QLatin1String("* ") || typed == QLatin1String("- "))
        type = 1;
    else if (typed == QLatin1String("1. "))
        type = 2;
    if (type == 0 || (para->GetParaAtts() && para->GetParaAtts()->Get(ParaAttList)))
        return false;
    // Fetched before the marker is deleted, so that a missing preset costs the user no text.
    const CPtr<CParaAttsDelta> preset = Engine().GetListPresetOfType(type, 1);
    if (!preset)
        return false;
    const int start = para->GetStart();
    Engine().ReplaceRange(start, caret, QString());
    sel->SetCaret(story.gpos(start));
    return Engine().ApplyCommandTo(start, start, MakePtr<CCmdApplyParaDelta>(*preset));
}

bool AtCorrectTextReplace::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    // Two switches govern this rule: the per-language one that the engine checks and this general
    // one.
    if (!endsAutoCorrectWord(ch) || !sel || !sel->GetStory() || !AutoCorrectCfgOptions::Instance()->ReplaceTextAsYouType())
        return false;
    const TypedToken token = tokenBeforeTyped(*sel->GetStory(), sel->GetCaret().GetIndex());
    if (token.text.isEmpty())
        return false;
    AtCorrectReplacementText replacement;
    if (!AutoCorrectReplacementMap::Instance()->CheckRepMapSymbol(token.text, replacement, Engine().GetLanguageAtCaret()))
        return false;
    return Engine().ReplaceRange(token.begin, token.end, replacement.GetText());
}

bool AtCorrectQuote::PreOnChar(char32_t ch)
{
    // Claiming the character keeps the caller from typing the straight quote, so OnChar runs with
    // the caret where the quote is to go.
    return ch == U'"' || ch == U'\'';
}

bool AtCorrectQuote::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (!PreOnChar(ch) || !sel || !sel->GetStory())
        return false;
    const CStory& story = *sel->GetStory();
    const int caret = sel->GetCaret().GetIndex();
    const CParagraph* para = sel->GetCaret().GetParagraph();
    // Opening at the start of a paragraph and after a space or an opening bracket or quote; closing elsewhere
    // (an apostrophe inside a word closes).
    bool opening = !para || caret <= para->GetStart();
    if (!opening) {
        // The quote is not in the story yet, so the glyph before it is at caret - 1; the test
        // above ensures that it lies in this paragraph.
        const CGlyph& before = story.GetGlyph(caret - 1);
        const char32_t c = before.GetChar();
        // Counting an opening quote as a bracket lets nested quotes open: a double and then a
        // single quote at a paragraph's start both become opening ones.
        opening = isAutoCorrectSpace(before) || c == U'(' || c == U'[' || c == U'{' || c == 0x201C || c == 0x2018;
    }
    QString quote;
    if (ch == U'"')
        quote = QChar(opening ? 0x201C : 0x201D);
    else
        quote = QChar(opening ? 0x2018 : 0x2019);
    // An empty range makes this a plain insertion at the caret.
    return Engine().ReplaceRange(caret, caret, quote);
}

bool AtCorrect2Caps::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (!endsAutoCorrectWord(ch) || !sel || !sel->GetStory())
        return false;
    const TypedToken word = wordBeforeTyped(*sel->GetStory(), sel->GetCaret().GetIndex());
    const QString& w = word.text;
    if (w.size() < 3 || !w[0].isUpper() || !w[1].isUpper())
        return false;
    bool lowerSeen = false;
    // "THis" passes and becomes "This". "THIS" stops at its third letter, and a digit or
    // apostrophe from there on also leaves the word alone.
    for (qsizetype i = 2; i < w.size(); ++i) {
        if (w[i].isUpper() || !w[i].isLetter())
            return false;
        lowerSeen = true;
    }
    if (!lowerSeen || Engine().IsWordValid(w, Engine().GetLanguageAtCaret()))
        return false;
    return Engine().ReplaceRange(word.begin, word.end, w.left(1) + w.mid(1).toLower());
}

bool AtCorrectWeekday::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (!endsAutoCorrectWord(ch) || !sel || !sel->GetStory() || !isEnglish(Engine().GetLanguageAtCaret()))
        return false;
    const TypedToken word = wordBeforeTyped(*sel->GetStory(), sel->GetCaret().GetIndex());
    if (word.text.isEmpty() || !word.text[0].isLower())
        return false;
    // A fixed English locale, so the names do not depend on the system's language.
    const QLocale english(QLocale::English);
    for (int day = 1; day <= 7; ++day) {
        const QString name = english.dayName(day, QLocale::LongFormat);
        // The whole word must match in lower case: "monday" becomes "Monday", while "mondays"
        // stays.
        if (word.text == name.toLower())
            return Engine().ReplaceRange(word.begin, word.end, name);
    }
    return false;
}

bool AtCorrectOrdinals::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (!endsAutoCorrectWord(ch) || !sel || !sel->GetStory() || !isEnglish(Engine().GetLanguageAtCaret()))
        return false;
    const TypedToken word = wordBeforeTyped(*sel->GetStory(), sel->GetCaret().GetIndex());
    const QString& w = word.text;
    qsizetype digits = 0;
    while (digits < w.size() && w[digits].isDigit())
        ++digits;
    if (digits == 0 || w.size() - digits != 2)
        return false;
    // Two digits are needed because 11 to 13 take "th": "112th" gives 12, whose tens digit is 1,
    // while "21st" gives 21 and so "st". A single digit is read alone, with a tens digit of 0.
    const int lastTwo = w.mid(std::max<qsizetype>(0, digits - 2), std::min<qsizetype>(2, digits)).toInt();
    const int last = lastTwo % 10;
    QString suffix = QStringLiteral("th");
    if (lastTwo / 10 != 1) {
        if (last == 1)
            suffix = QStringLiteral("st");
        else if (last == 2)
            suffix = QStringLiteral("nd");
        else if (last == 3)
            suffix = QStringLiteral("rd");
    }
    if (w.mid(digits).toLower() != suffix)
        return false;
    const auto superscript = CGlyphAttsDelta::Make();
    superscript->Add(GlyphIntScript, 2);
    // Formats the two letters after the digits and leaves the text itself as typed.
    return Engine().ApplyCommandTo(word.begin + int(digits), word.end, MakePtr<CCmdApplyGlyphDelta>(*superscript));
}

bool AtCorrectSentence::OnChar(char32_t ch)
{
    CSelection* sel = Engine().GetSelection();
    if (!endsAutoCorrectWord(ch) || !sel || !sel->GetStory())
        return false;
    const CStory& story = *sel->GetStory();
    const TypedToken word = wordBeforeTyped(story, sel->GetCaret().GetIndex());
    // A single letter followed by a full stop may be the start of an abbreviation such as "e.g.",
    // so it is not capitalised.
    if (word.text.isEmpty() || !word.text[0].isLower() || (ch == U'.' && word.text.size() == 1))
        return false;
    for (const QChar c : word.text) {
        if (c.isDigit())
            return false;
    }
    const int paraStart = story.GetParagraph(story.GetParagraphIndexAt(word.begin))->GetStart();
    int at = word.begin;
    while (at > paraStart && isAutoCorrectSpace(story.GetGlyph(at - 1)))
        --at;
    bool sentenceStart = at == paraStart;
    // The word must be parted from the sign before it by a space, so the "com" in "example.com"
    // stays as it is.
    if (!sentenceStart && at < word.begin) {
        const char32_t end = story.GetGlyph(at - 1).GetChar();
        if (end == U'!' || end == U'?') {
            sentenceStart = true;
        } else if (end == U'.') {
            // Passing at as the caret makes the full stop play the typed character. In "Hello.
            // world " the word starts at 7 and at is 6, so the token is [0, 5), "Hello", without
            // its stop.
            const TypedToken previous = tokenBeforeTyped(story, at);
            const bool number = !previous.text.isEmpty() && previous.text[0].isDigit();
            // A token that starts with a digit, as in "3. item", is taken for numbering. The word
            // is tried with and without its stop, since either form may be known as an
            // abbreviation or a replacement.
            sentenceStart = !number && !Engine().IsWordValid(previous.text + QLatin1Char('.'), Engine().GetLanguageAtCaret())
                && !Engine().IsWordValid(previous.text, Engine().GetLanguageAtCaret());
        }
    }
    if (!sentenceStart)
        return false;
    return Engine().ReplaceRange(word.begin, word.end, word.text.left(1).toUpper() + word.text.mid(1));
}

} // namespace Lettrix
