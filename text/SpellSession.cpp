/*
 * Keeps one spelling engine session behind integer handles, where a negative handle means not
 * open. For a language, the lexicons named in the user settings are opened first, then the
 * language's option bits are set; the ignore options and a user dictionary go on top of that open
 * session. For a word list, one lexicon is opened and its handle serves the reading and editing
 * methods. Checking and suggesting test the session handle before they reach the engine.
 */
#include "text/SpellSession.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/SpellEngine.h"
#include "text/SpellCheckerOptions.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxSuggestions = 10;
constexpr int kSuggestionBuffer = 1024;

const OCRegistry* spellSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

// The handles are overwritten, not closed, so an earlier session has to go through Close first.
// The language code is kept even when no session results, so GetLanguage still answers after a
// failure; a null record gives kNoProofing.
void CSpellSession::Open(const Lettrix::ProofReaderLanguage* record)
{
    session = -1;
    userLexicon = -1;
    language = record ? record->GetCode() : kNoProofing;
    if (language == kNoProofing || language == 0 || !record)
        return;
    const int id = Spell_OpenSession();
    if (id < 0)
        return;
    session = std::int16_t(id);
    // OpenLexicons has already closed the session when it fails, so nothing is left to undo here.
    if (!OpenLexicons(*record))
        return;
    ApplyLanguageOptions(*record);
}

void CSpellSession::OpenForLexicon(const QString& path)
{
    dictionaryLexicon = -1;
    const int id = Spell_OpenSession();
    if (id < 0)
        return;
    session = std::int16_t(id);
    dictionaryLexicon = std::int16_t(Spell_OpenLex(session, path, 0));
}

void CSpellSession::Close()
{
    if (session >= 0)
        Spell_CloseSession(session);
    session = -1;
}

bool CSpellSession::OpenLexicons(const Lettrix::ProofReaderLanguage& record)
{
    const OCRegistry* registry = spellSettings();
    // The numbers must run without a gap: the first missing value ends the search, so with 1 and 3
    // set only 1 is opened. No registry means no lexicons, which still counts as success.
    for (int n = 1; registry && n <= 99; ++n) {
        QString path;
        if (!registry->Get(record.GetRegKey(), QStringLiteral("Spelling %1").arg(n), path))
            break;
        if (Spell_OpenLex(session, path, 0) < 0) {
            // A listed lexicon that cannot be read leaves the language without proofing, not half proofed.
            Close();
            return false;
        }
    }
    return true;
}

void CSpellSession::ApplyLanguageOptions(const Lettrix::ProofReaderLanguage& record)
{
    const OCRegistry* registry = spellSettings();
    const auto bits = std::uint32_t(registry ? registry->GetInt(record.GetRegKey(), QStringLiteral("Spelling Options"), 0) : 0);
    // The stored integer is a bit mask, and each set bit is switched on by a call of its own: 5
    // gives one call for 1 and one for 4. Clear bits are not sent, so those options keep the
    // engine's setting.
    for (int bit = 0; bit < 32; ++bit) {
        if (bits & (1u << bit))
            Spell_SetOption(session, 1u << bit, 1);
    }
}

void CSpellSession::ApplyOptions(const CSpellCheckerOptions& options)
{
    if (session < 0)
        return;
    Spell_SetOption(session, SpellOption::IgnoreAllCapitals, options.GetIgnoreAllCapitals());
    Spell_SetOption(session, SpellOption::IgnoreInitialCapital, options.GetIgnoreInitialCapital());
    Spell_SetOption(session, SpellOption::IgnoreMixedCase, options.GetIgnoreMixedCapitals());
    Spell_SetOption(session, SpellOption::IgnoreWithDigits, options.GetIgnoreWithinNumbers());
    Spell_SetOption(session, SpellOption::IgnoreDomainNames, options.GetIgnoreDomainNames());
    // Split-word, phonetic and typographical suggestions: always on.
    Spell_SetOption(session, 0x2000, 1);
    Spell_SetOption(session, 0x4000, 1);
    Spell_SetOption(session, 0x8000, 1);
}

void CSpellSession::OpenUserDictionary(const QString& path)
{
    if (session < 0)
        return;
    // One user dictionary is open at a time. An empty path therefore just takes the current one
    // away, and a failed open leaves a negative handle, which counts as none.
    if (userLexicon >= 0)
        Spell_CloseLex(session, userLexicon);
    userLexicon = path.isEmpty() ? std::int16_t(-1) : std::int16_t(Spell_OpenLex(session, path, 0));
}

bool CSpellSession::CheckWord(const QString& word) const
{
    if (session < 0)
        return true;
    // The replacement buffer below has room for this many characters and a closing zero.
    if (word.size() > kMaxCheckedWord)
        return false;
    char16_t replacement[kMaxCheckedWord + 1] = {};
    const int result = Spell_CheckWord(session, word, replacement, kMaxCheckedWord + 1);
    // Only the lowest bit decides: 0 or 2 accepts the word, 1 or 3 rejects it. A negative result
    // rejects it too.
    return result >= 0 && (result & 1) == 0;
}

void CSpellSession::Suggest(QStringList& out, const QString& word, int maximum) const
{
    if (session < 0)
        return;
    // The scores array has kMaxSuggestions entries, so the count may not exceed it: 25 becomes 10,
    // 3 stays 3, and 0 or -2 returns without asking the engine.
    const int count = maximum == -1 ? kMaxSuggestions : std::min(maximum, kMaxSuggestions);
    if (count <= 0)
        return;
    std::vector<char16_t> buffer(kSuggestionBuffer, 0);
    int scores[kMaxSuggestions] = {};
    if (Spell_Suggest(session, word, 100, buffer.data(), kSuggestionBuffer, scores, count) < 0)
        return;
    int pos = 0;
    // The suggestions lie one after another, each closed by a zero, and an empty one ends the
    // list: "cat", 0, "car", 0, 0 gives two entries. The size tests stop the scan when the buffer
    // is full.
    while (pos < kSuggestionBuffer && buffer[std::size_t(pos)] != 0) {
        int end = pos;
        while (end < kSuggestionBuffer && buffer[std::size_t(end)] != 0)
            ++end;
        out << QString::fromUtf16(buffer.data() + pos, end - pos);
        pos = end + 1;
    }
}

bool CSpellSession::AddWord(const QString& word)
{
    if (word.isEmpty() || word.size() > kSpellMaxUserWord)
        return false;
    return Spell_AddToLex(session, dictionaryLexicon, word, kSpellActionAccept, QString()) >= 0;
}

void CSpellSession::ReplaceWords(const QStringList& words)
{
    // When the list cannot be cleared nothing is added, so new words do not mix with the old ones.
    // Words of an unfit length are skipped without a report.
    if (Spell_ClearLex(session, dictionaryLexicon) < 0)
        return;
    for (const QString& word : words) {
        if (!word.isEmpty() && word.size() <= kSpellMaxUserWord)
            Spell_AddToLex(session, dictionaryLexicon, word, kSpellActionAccept, QString());
    }
}

bool CSpellSession::ReadWords(QStringList& out) const
{
    long size = 0;
    int format = 0;
    int lang = 0;
    if (Spell_GetLexInfo(session, dictionaryLexicon, &size, &format, &lang) < 0)
        return false;
    // An empty list is a success that appends nothing.
    if (size <= 0)
        return true;
    std::vector<char16_t> buffer(std::size_t(size) + 1, 0);
    if (Spell_GetLex(session, dictionaryLexicon, buffer.data(), size) < 0)
        return false;
    long pos = 0;
    while (pos < size && buffer[std::size_t(pos)] != 0) {
        long end = pos;
        while (end < size && buffer[std::size_t(end)] != 0)
            ++end;
        const QString entry = QString::fromUtf16(buffer.data() + pos, end - pos);
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        // Only the part before the tab is the word. An entry without a tab, or with nothing before
        // it, is skipped.
        if (tab > 0)
            out << entry.left(tab);
        pos = end + 1;
    }
    return true;
}
