/*
 * Splits story text into words by classing glyphs, checks the words in per-language engine
 * sessions and turns the verdicts into glyph statuses, dialog errors or popup suggestions. The
 * searches share one walk: SkipToWordStart finds a first glyph, GetWordRange the extent,
 * GetWordText the string, and IsWordCorrect decides. Sessions sit in a small cache that GetSession
 * reorders and evicts from, so a session reference should not be kept across a later GetSession
 * call. The two hooks are shared by all checkers, and are copied out under their mutex and called
 * after it is released.
 */
#include "text/SpellChecker.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/SpellCheckerOptions.h"
#include "text/SpellSession.h"
#include "text/TextDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex g_spellHooksLock;   // guards the two hooks
CSpellChecker::RespellHook g_respellHook;
CSpellChecker::MenuHook g_spellingMenuHook;

constexpr std::uint32_t kSpellBoundaryMask = 0x30100;
constexpr int kSpellErrorMessage = 310;

// Characters are tested first, so the mask matters just for glyphs that carry none.
int glyphSpellingClass(const Lettrix::CGlyph& glyph)
{
    if (glyph.GetKind() == Lettrix::CGlyph::Char || glyph.GetKind() == Lettrix::CGlyph::GlyphIndex)
        return CSpellChecker::ClassifySpellingChar(glyph.GetChar());
    if (glyph.GetKind() == Lettrix::CGlyph::StoryEnd || glyph.Get(kSpellBoundaryMask))
        return CSpellChecker::kClassBoundary;
    // Other glyphs are transparent: GetWordRange runs through them and GetWordText drops them, so
    // one inside a word does not split it.
    return CSpellChecker::kClassSkipped;
}

// The glyphs of a story by index, keeping the paragraph last reached so that walking along a word needs no
// search per glyph.
class SpellingParagraphCursor {
public:
    // Keeps a reference to the story and a bare pointer to one of its paragraphs, so a cursor must
    // not outlive the story or a change to its paragraphs.
    explicit SpellingParagraphCursor(const Lettrix::CStory& story) : m_story(story) {}
    const Lettrix::CGlyph& At(int index) const
    {
        // A cached paragraph that starts at 20 and has 5 glyphs serves indices 20 to 24; index 25
        // causes a new search.
        if (!m_para || index < m_para->GetStart() || index >= m_para->GetStart() + m_para->size()) {
            // The index equal to the client glyph count still goes through the paragraph search;
            // anything beyond it, or negative, is left to the story and leaves the cache as it
            // was.
            if (index < 0 || index >= m_story.GetClientGlyphCount() + 1)
                return m_story.GetGlyph(index);
            m_para = m_story.GetParagraph(m_story.GetParagraphIndexAt(index));
        }
        return m_para->Glyphs()[std::size_t(index - m_para->GetStart())];
    }

private:
    const Lettrix::CStory& m_story;
    mutable const Lettrix::CParagraph* m_para = nullptr;
};

// The first glyph decides the language of the whole range. No story, an empty range or missing
// attributes give 0.
std::int32_t languageAt(const Lettrix::CLogRange& range)
{
    const Lettrix::CStory* story = range.gbegin().GetStory();
    if (!story || range.empty())
        return 0;
    const CPtr<Lettrix::CGlyphAtts>& atts = story->GetGlyph(range.gbegin().GetIndex()).GetAtts();
    return atts ? atts->Get(Lettrix::GlyphIntLanguage) : 0;
}

// Checks every word of the story again, leaving each glyph as marking the whole story unchecked and checking it
// would, without first making every glyph unchecked: glyphs whose status stays are not touched. A story this
// checker does not check is only marked for a recheck.
void RecheckStoryWords(Lettrix::CStory& story, Lettrix::CSpell& spell)
{
    using Lettrix::CSpell;
    if (!story.IsSpellCheckEnabled() || story.GetRoot()->GetSpellChecker() != &spell) {
        story.MarkForRecheck(0, story.GetClientGlyphCount());
        return;
    }
    // Ignored glyphs are not pending, which is how the user's ignore decisions survive a recheck.
    const auto pending = [](const Lettrix::CGlyph& glyph) { return glyph.GetAtts()->GetSpellStatus() != CSpell::Ignored; };
    std::vector<char> inWord;
    for (int p = 0; p < story.GetParagraphCount(); ++p) {
        const Lettrix::CParagraph* para = story.GetParagraph(p);
        const int start = para->GetStart();
        const int endIndex = start + para->size() - 1;
        // A paragraph end is no part of a word: a recheck leaves it unchecked.
        if (!para->IsStoryEnd())
            story.SetSpellStatus(endIndex, endIndex + 1, CSpell::Unchecked, true);
        const std::vector<Lettrix::CGlyph>& glyphs = para->Glyphs();
        // The paragraph end is left out of the test, so an empty paragraph, or one ignored
        // throughout, is passed over without looking for words.
        if (!std::any_of(glyphs.begin(), glyphs.end() - 1, pending))
            continue;
        // One flag per glyph, counted from the paragraph start; the last loop uses them to tell
        // words from the gaps between them.
        inWord.assign(glyphs.size(), 0);
        const Lettrix::CLogPos end = story.gpos(endIndex);
        Lettrix::CLogPos pos = story.gpos(start);
        while (pos < end) {
            pos = spell.SkipToWordStart(pos, end);
            if (!(pos < end))
                break;
            const Lettrix::CLogRange range = spell.GetWordRange(pos);
            // Without this step a range that does not reach past pos would keep the loop at the
            // same place for ever.
            if (range.empty() || range.gend() <= pos) {
                ++pos;
                continue;
            }
            // Clamped to the paragraph so that the indices into inWord and glyphs stay in bounds.
            const int first = std::max(range.gbegin().GetIndex(), start);
            const int last = std::min(range.gend().GetIndex(), endIndex + 1);
            bool any = false;
            for (int i = first; i < last; ++i) {
                inWord[std::size_t(i - start)] = 1;
                any = any || pending(glyphs[std::size_t(i - start)]);
            }
            // A word ignored in full keeps its status; if even one of its glyphs is not ignored,
            // the whole word is checked and takes the new status.
            if (any) {
                const bool correct = spell.IsWordRangeCorrect(range);
                story.SetSpellStatus(range.gbegin().GetIndex(), range.gend().GetIndex(),
                                     correct ? CSpell::Correct : CSpell::Misspelt, true);
            }
            pos = range.gend();
        }
        // What lies between words is correct.
        for (int i = start; i < endIndex; ++i) {
            if (!inWord[std::size_t(i - start)] && pending(glyphs[std::size_t(i - start)])
                && glyphs[std::size_t(i - start)].GetAtts()->GetSpellStatus() != CSpell::Correct)
                story.SetSpellStatus(i, i + 1, CSpell::Correct, true);
        }
    }
}

// Compares neighbouring UTF-16 units, case included: "aaaaa" reaches a run of 5 and gives true,
// while "Aaaaa" restarts at the second letter, reaches 4 and gives false.
bool hasFiveInARow(const QString& word)
{
    int run = 1;
    for (qsizetype i = 1; i < word.size(); ++i) {
        run = word.at(i) == word.at(i - 1) ? run + 1 : 1;
        if (run >= 5)
            return true;
    }
    return false;
}

} // namespace

std::int32_t CSpellingError::GetLanguage() const
{
    return language != kLanguageNotSet ? language : languageAt(range);
}

CSpellChecker::CSpellChecker(Lettrix::ProofReaderLanguages* languages)
    : m_languages(languages), m_options(std::make_unique<CSpellCheckerOptions>())
{
    OCAppUserFile* files = OCAppUserFile::Instance();
    // The path from the user's settings wins; the default file name is the fallback when that
    // lookup fails.
    if (!files->GetUserRegFile(QStringLiteral("Directories"), QStringLiteral("User Dictionary"), m_userDictionaryPath, false))
        m_userDictionaryPath = files->GetUserFileName(QStringLiteral("Spelling/User Dictionary.txt"), false);
}

CSpellChecker::~CSpellChecker()
{
    for (const auto& session : m_sessions)
        session->Close();
}

void CSpellChecker::SetOptions(const CSpellCheckerOptions& options)
{
    m_options->CopyFrom(options);
    m_options->SaveDefaultConfiguration();
    // Sessions opened later take the same values from m_options in GetSession, so cached and new
    // sessions agree.
    for (const auto& session : m_sessions)
        session->ApplyOptions(*m_options);
}

// ---- Words ----

int CSpellChecker::ClassifySpellingChar(char32_t ch)
{
    // The result is either a class constant or the character's own code. The two cannot be
    // confused, because 32, 39, 46 and 127 are neither letters nor digits. A hyphen falls through
    // to the boundary class, so "well-known" is checked as two words.
    switch (ch) {
    // The straight apostrophe, the typographic one and its Windows-1252 code count as one
    // character.
    case 39:
    case 146:
    case 8217:
        return kClassApostrophe;
    case 46:
        return kClassFullStop;
    // Ordinal signs, superscript digits and the micro sign would pass the letter-or-number test
    // below, so they must be caught before it.
    case 170:
    case 178:
    case 179:
    case 181:
    case 185:
    case 186:
        return kClassBoundary;
    // A soft hyphen marks a possible line break within a word; as a boundary it would cut the word
    // in two.
    case 173:
        return kClassSkipped;
    default:
        break;
    }
    if (QChar::isLetterOrNumber(ch))
        return int(ch);
    return kClassBoundary;
}

QString CSpellChecker::GetWordText(const Lettrix::CLogRange& range)
{
    QString text;
    const Lettrix::CStory* story = range.gbegin().GetStory();
    if (!story)
        return text;
    const SpellingParagraphCursor glyphs(*story);
    for (int i = range.gbegin().GetIndex(); i < range.gend().GetIndex(); ++i) {
        const Lettrix::CGlyph& glyph = glyphs.At(i);
        const int cls = glyphSpellingClass(glyph);
        if (cls == kClassSkipped)
            continue;
        // Writing one form of apostrophe makes words typed with either form equal, both for the
        // engine and for the ignore-all list.
        if (cls == kClassApostrophe) {
            text += QChar(39);
            continue;
        }
        // A boundary glyph without a character comes out as a space, since its class value is 32.
        const char32_t ch = (glyph.GetKind() == Lettrix::CGlyph::Char || glyph.GetKind() == Lettrix::CGlyph::GlyphIndex)
            ? glyph.GetChar()
            : char32_t(cls);
        // A character above U+FFFF takes two units, so the text can be longer than the count of
        // its glyphs.
        if (QChar::requiresSurrogates(ch)) {
            text += QChar(QChar::highSurrogate(ch));
            text += QChar(QChar::lowSurrogate(ch));
        } else {
            text += QChar(char16_t(ch));
        }
    }
    return text;
}

Lettrix::CLogRange CSpellChecker::GetWordRange(const Lettrix::CLogPos& pos)
{
    const Lettrix::CStory* story = pos.GetStory();
    // At or past the end of the client text the result is an empty range at pos, which callers
    // must expect.
    if (!story || pos.GetIndex() >= story->GetClientGlyphCount())
        return Lettrix::CLogRange(pos, pos);
    const Lettrix::CParagraph* para = pos.GetParagraph();
    const int paraStart = para->GetStart();
    // The paragraph's last glyph is its end mark; the forward walk stops before it, so a word
    // never spans two paragraphs.
    const int paraEnd = paraStart + para->size() - 1;
    // Every index looked at lies in this paragraph.
    const std::vector<Lettrix::CGlyph>& glyphs = para->Glyphs();
    const auto cls = [&glyphs, paraStart](int i) { return glyphSpellingClass(glyphs[std::size_t(i - paraStart)]); };
    // Walks back from pos first, so any position inside a word, or directly after it, gives the
    // whole word.
    int start = pos.GetIndex();
    while (start > paraStart && cls(start - 1) != kClassBoundary)
        --start;
    int end = pos.GetIndex();
    while (end < paraEnd && cls(end) != kClassBoundary)
        ++end;
    // Leading full stops are dropped and inner or trailing ones kept: "..U.S." gives "U.S.". A run
    // of nothing but full stops ends as an empty range.
    while (start < end && cls(start) == kClassFullStop)
        ++start;
    return Lettrix::CLogRange(story->gpos(start), story->gpos(end));
}

Lettrix::CLogPos CSpellChecker::SkipToWordStart(const Lettrix::CLogPos& pos, const Lettrix::CLogPos& end)
{
    // Steps over boundaries and full stops: in "3 ..net", starting at index 1, it stops at the n,
    // index 4. When no word is left it returns end, or the end of the client text, so callers
    // compare the result with end before using it.
    Lettrix::CLogPos at = pos;
    const Lettrix::CStory* story = at.GetStory();
    if (!story)
        return at;
    const SpellingParagraphCursor glyphs(*story);
    while (at != end && at.GetIndex() < story->GetClientGlyphCount()) {
        const int cls = glyphSpellingClass(glyphs.At(at.GetIndex()));
        if (cls != kClassBoundary && cls != kClassFullStop)
            break;
        ++at;
    }
    return at;
}

bool CSpellChecker::IsWordRangeCorrect(const Lettrix::CLogRange& range)
{
    return IsWordCorrect(GetWordText(range), languageAt(range));
}

// ---- Checking ----

bool CSpellChecker::IsWordCorrect(const QString& word, std::int32_t language)
{
    // These words pass without a session being opened. The ignore-all list is kept without a
    // language and matches case exactly, so ignoring "teh" does not cover "Teh".
    if (word.size() < 2 || hasFiveInARow(word) || m_ignoreAllWords.contains(word))
        return true;
    if (GetSession(language).CheckWord(word))
        return true;
    // The word is tried with its full stop first, so that abbreviations are found as written; then
    // "end." is retried as "end". Each retry is shorter and goes through the ignore-all list
    // again, so the recursion ends and an ignored word also passes with a stop after it.
    if (word.endsWith(QChar(46)) && IsWordCorrect(word.left(word.size() - 1), language))
        return true;
    // Handles a sentence that closes inside single quotes: "end.'" is retried as "end".
    return word.endsWith(QStringLiteral(".'")) && IsWordCorrect(word.left(word.size() - 2), language);
}

// Meant for a word that IsWordCorrect has already refused; it does not check the word itself.
bool CSpellChecker::IsWordCorrectWithoutPeriod(const QString& word, std::int32_t language)
{
    if (word.size() < 2 || !word.endsWith(QChar(46)))
        return false;
    QStringList suggestions;
    GetSession(language).Suggest(suggestions, word, -1);
    // The first suggestion decides. If "tset." brings "test" first, the stop is punctuation and
    // callers cut it off; if "ect." brings "etc." first, the stop belongs to the word and stays.
    // No suggestions also count as punctuation.
    return suggestions.isEmpty() || !suggestions.front().endsWith(QChar(46));
}

bool CSpellChecker::IsValidUserWord(const QString& word)
{
    return !word.isEmpty() && word.size() <= CSpellSession::kMaxCheckedWord && !word.contains(QChar(' '));
}

CSpellSession& CSpellChecker::GetSession(std::int32_t language)
{
    const auto cached = std::find_if(m_sessions.begin(), m_sessions.end(),
                                     [language](const auto& s) { return s->GetLanguage() == language; });
    if (cached != m_sessions.end()) {
        // Moves the session found to the front and keeps the order of the rest: asking for the
        // third of A, B, C gives C, A, B.
        std::rotate(m_sessions.begin(), cached, cached + 1);
        return *m_sessions.front();
    }
    const Lettrix::ProofReaderLanguage* record = m_languages ? m_languages->Get(language) : nullptr;
    // The least recently used session is closed and destroyed before the new one goes in, which
    // keeps the cache within kMaxSessions and ends any reference to the evicted session.
    if (int(m_sessions.size()) >= kMaxSessions) {
        m_sessions.back()->Close();
        m_sessions.pop_back();
    }
    auto session = std::make_unique<CSpellSession>();
    session->Open(record);
    session->ApplyOptions(*m_options);
    session->OpenUserDictionary(m_userDictionaryPath);
    // Keyed by the asked language, so a language without proofing finds its closed session again.
    session->language = record ? record->GetCode() : language;
    m_sessions.insert(m_sessions.begin(), std::move(session));
    return *m_sessions.front();
}

std::vector<std::int32_t> CSpellChecker::GetSessionLanguages() const
{
    std::vector<std::int32_t> out;
    for (const auto& session : m_sessions)
        out.push_back(session->GetLanguage());
    return out;
}

// ---- The spell-check dialog ----

void CSpellChecker::SetCheckStart(const Lettrix::CParagraph* paragraph)
{
    // A null paragraph clears both fields, and FindNextError then returns null at once.
    m_checkStory = paragraph ? paragraph->GetStory() : nullptr;
    m_checkPosition = paragraph ? paragraph->gbegin() : Lettrix::CLogPos();
}

void CSpellChecker::SetCheckPosition(const Lettrix::CLogPos& pos)
{
    m_checkStory = pos.GetStory();
    m_checkPosition = pos;
}

std::unique_ptr<CSpellingError> CSpellChecker::FindNextError()
{
    if (!m_checkPosition.IsValid())
        return nullptr;
    const Lettrix::CStory& story = *m_checkPosition.GetStory();
    Lettrix::CLogPos position = story.gpos(m_checkPosition.GetIndex());
    const Lettrix::CParagraph* para = position.GetParagraph();
    // The paragraph's bounds are read afresh on each call, so the search follows text that was
    // changed between two errors.
    const Lettrix::CLogPos end = story.gpos(para->GetStart() + para->size() - 1);
    for (;;) {
        position = SkipToWordStart(position, end);
        if (!(position < end)) {
            // Clearing the position makes further calls return null until a new start or position
            // is set.
            m_checkPosition = Lettrix::CLogPos();
            m_checkStory = nullptr;
            return nullptr;
        }
        Lettrix::CLogRange range = GetWordRange(position);
        // Moves past the word before any test, so each continue below makes progress, by one glyph
        // at the least.
        position = range.gend() > position ? range.gend() : story.gpos(position.GetIndex() + 1);
        if (IsStatusSetAll(range, Ignored))
            continue;
        const std::int32_t language = languageAt(range);
        QString word = GetWordText(range);
        if (IsWordCorrect(word, language))
            continue;
        // Stored before a final stop is cut off, so the next call resumes after the whole word.
        // With "teh cat" from 0, the range is 0 to 3 and the next search begins at 3.
        m_checkPosition = position;
        if (IsWordCorrectWithoutPeriod(word, language)) {
            word.chop(1);
            range = Lettrix::CLogRange(range.gbegin(), story.gpos(range.gend().GetIndex() - 1));
        }
        auto error = std::make_unique<CSpellingError>();
        // The range must be set before FillError, which takes the language from its first glyph
        // while the error has none of its own.
        error->range = range;
        FillError(*error, word);
        return error;
    }
}

void CSpellChecker::FillError(CSpellingError& error, const QString& word)
{
    error.suggestions.clear();
    GetSession(error.GetLanguage()).Suggest(error.suggestions, word, kMaxSuggestions);
    error.message = LoadResString(kSpellErrorMessage).arg(word);
    error.word = word;
}

// The outputs are written just when the result is true; on false they keep what they held.
bool CSpellChecker::GetErrorAtSelection(QString* wordOut, Lettrix::CLogRange* rangeOut, QStringList* suggestionsOut,
                                        const Lettrix::CSelection* selection)
{
    if (!selection || !selection->GetStory())
        return false;
    const Lettrix::CStory& story = *selection->GetStory();
    if (!story.GetRoot() || !story.GetRoot()->IsSpellCheckEnabled())
        return false;
    // A selection with a boundary inside, such as "teh cat", is on no single word.
    for (int i = selection->gbegin().GetIndex(); i < selection->gend_smart().GetIndex(); ++i) {
        if (glyphSpellingClass(story.GetGlyph(i)) == kClassBoundary)
            return false;
    }
    // A caret directly after a word is on that word too: the range reaches back over it.
    Lettrix::CLogRange range = GetWordRange(selection->gbegin());
    if (IsStatusSetAll(range, Ignored))
        return false;
    QString word = GetWordText(range);
    if (word.isEmpty())
        return false;
    const std::int32_t language = languageAt(range);
    if (IsWordCorrect(word, language))
        return false;
    // Word and range are shortened together, so replacing the range leaves the sentence's full
    // stop in place.
    if (IsWordCorrectWithoutPeriod(word, language)) {
        word.chop(1);
        range = Lettrix::CLogRange(range.gbegin(), story.gpos(range.gend().GetIndex() - 1));
    }
    if (wordOut)
        *wordOut = word;
    if (rangeOut)
        *rangeOut = range;
    if (suggestionsOut)
        GetSession(language).Suggest(*suggestionsOut, word, -1);
    return true;
}

// ---- Ignoring ----

void CSpellChecker::IgnoreOnce(const Lettrix::CLogRange& range)
{
    // Marks these glyphs and leaves the ignore-all list alone, so the same word elsewhere is still
    // reported.
    if (Lettrix::CStory* story = range.gbegin().GetStory())
        story->SetSpellStatus(range.gbegin().GetIndex(), range.gend().GetIndex(), Ignored, false);
}

void CSpellChecker::IgnoreAll(ITextDocument* document, const QString& word)
{
    if (m_ignoreAllWords.contains(word))
        return;
    // The list covers text checked from now on; the marking covers occurrences already in the
    // document.
    m_ignoreAllWords << word;
    markIgnoreAll(document, word);
}

void CSpellChecker::markIgnoreAll(ITextDocument* document, const QString& word)
{
    if (!document)
        return;
    const auto mark = [this, &word](Lettrix::CStory& story) {
        const Lettrix::CLogPos end = story.gpos(story.GetClientGlyphCount());
        Lettrix::CLogPos position = story.gpos(0);
        for (;;) {
            position = SkipToWordStart(position, end);
            if (!(position < end))
                return;
            const Lettrix::CLogRange range = GetWordRange(position);
            // Steps on by one glyph when the range does not pass the position, so that the walk
            // cannot stall.
            if (range.gend() <= position) {
                ++position;
                continue;
            }
            if (GetWordText(range) == word)
                story.SetSpellStatus(range.gbegin().GetIndex(), range.gend().GetIndex(), Ignored, false);
            position = range.gend();
        }
    };
    // With a text root, its lock is held over the whole visit; without one the same visit runs
    // unlocked.
    if (Lettrix::CRoot* root = document->GetTextRoot()) {
        Lettrix::StoryRootLock lock(*root);
        document->VisitStories(mark);
    } else {
        document->VisitStories(mark);
    }
}

void CSpellChecker::RecheckAll(ITextDocument* document)
{
    if (!OC_VERIFY(document))
        return;
    document->ChangeAllText([this, document] {
        Lettrix::CRoot* root = document->GetTextRoot();
        if (!root)
            return;
        Lettrix::StoryRootLock lock(*root);
        document->VisitStories([this](Lettrix::CStory& story) { RecheckStoryWords(story, *this); });
        // The update comes after the last story has its new statuses, and still under the root's
        // lock.
        root->FullUpdate(true);
    });
}

// ---- The user dictionary ----

void CSpellChecker::SetRespellAllHook(RespellHook hook)
{
    std::lock_guard<std::mutex> guard(g_spellHooksLock);
    g_respellHook = std::move(hook);
}

void CSpellChecker::respellAll()
{
    // The hook runs on a copy after the mutex is released; std::mutex is not recursive, so a hook
    // that set a hook would otherwise block itself.
    RespellHook hook;
    {
        std::lock_guard<std::mutex> guard(g_spellHooksLock);
        hook = g_respellHook;
    }
    // An installed hook replaces the local reopening, so it must reach this checker's sessions
    // too.
    if (hook)
        hook();
    else
        ReopenUserDictionary();
}

bool CSpellChecker::AddToUserDictionary(const QString& word)
{
    if (m_userDictionaryPath.isEmpty())
        return false;
    // Creates the folder and an empty file first; the file object closes at the end of the block,
    // before the session opens the same path.
    if (!QFileInfo::exists(m_userDictionaryPath)) {
        QDir().mkpath(QFileInfo(m_userDictionaryPath).absolutePath());
        QFile file(m_userDictionaryPath);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    CSpellSession session;
    session.OpenForLexicon(m_userDictionaryPath);
    const bool added = session.AddWord(word);
    // Closed before respellAll, because that can make the cached sessions reopen this file.
    session.Close();
    if (added)
        respellAll();
    return added;
}

bool CSpellChecker::ReadUserDictionary(QStringList& words) const
{
    CSpellSession session;
    session.OpenForLexicon(m_userDictionaryPath);
    const bool read = session.ReadWords(words);
    session.Close();
    return read;
}

void CSpellChecker::SaveUserDictionary(const QStringList& words)
{
    if (m_userDictionaryPath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_userDictionaryPath).absolutePath());
    CSpellSession session;
    session.OpenForLexicon(m_userDictionaryPath);
    // The list replaces the whole content, so a word missing from it is removed. The respelling
    // follows whatever the outcome, unlike in AddToUserDictionary.
    session.ReplaceWords(words);
    session.Close();
    respellAll();
}

void CSpellChecker::ReopenUserDictionary()
{
    // Refreshes the lexicons and leaves glyph statuses as they are; RecheckAll renews those.
    for (const auto& session : m_sessions)
        session->OpenUserDictionary(m_userDictionaryPath);
}

// ---- The popup ----

void CSpellChecker::SetSpellingMenuHook(MenuHook hook)
{
    std::lock_guard<std::mutex> guard(g_spellHooksLock);
    g_spellingMenuHook = std::move(hook);
}

QObject* CSpellChecker::BuildSpellingMenu(Lettrix::CSelection* selection)
{
    if (!selection)
        return nullptr;
    Lettrix::CLogRange range;
    QStringList suggestions;
    if (!GetErrorAtSelection(nullptr, &range, &suggestions, selection))
        return nullptr;
    MenuHook hook;
    {
        std::lock_guard<std::mutex> guard(g_spellHooksLock);
        hook = g_spellingMenuHook;
    }
    if (suggestions.size() > kMaxSuggestions)
        suggestions = suggestions.mid(0, kMaxSuggestions);
    QObject* menu = hook ? hook(suggestions) : nullptr;
    if (!menu)
        return nullptr;
    // The selection moves once a menu exists, so a failed attempt leaves the user's selection
    // untouched.
    selection->SetRange(range.gbegin(), range.gend());
    return menu;
}
