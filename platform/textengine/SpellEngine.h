#pragma once
// The spelling engine: sessions, each with lexicons (Hunspell dictionaries and user word lists), ignore options,
// word checks, suggestions and the editing of user lists. Text is UTF-16; results below 0 are errors. Any thread:
// the engine's tables are locked inside, and each dictionary has its own lock.
//
// A lexicon path "x.dic" with "x.aff" beside it is a Hunspell dictionary, loaded once per process and shared by
// every session that opens it. Any other path is a user word list: UTF-8 lines "word<TAB>i" (a bare "word" is
// read as well); blank, over-long or malformed lines are skipped on reading, and the file is rewritten (through a
// temporary file and a rename) only when the list is changed. A missing list reads as empty.
#include <QString>

#include <cstdint>

// Options of Spell_SetOption. Other bits are accepted and change nothing.
namespace SpellOption {
enum : std::uint32_t {
    IgnoreInitialCapital = 0x1,
    IgnoreMixedCase = 0x2,
    IgnoreWithDigits = 0x4,
    IgnoreAllCapitals = 0x8,
    IgnoreDomainNames = 0x40000,
};
}

// The one lexicon action this engine knows: accept the word as correct ('i').
constexpr int kSpellActionAccept = 105;
// The longest word a user list holds, in UTF-16 units.
constexpr int kSpellMaxUserWord = 79;

int Spell_OpenSession();
int Spell_CloseSession(int session);
// A lexicon id of the session, or a negative error (unknown session, unreadable dictionary).
int Spell_OpenLex(int session, const QString& path, long memoryBudget);
int Spell_CloseLex(int session, int lexicon);
// Empties a user list and rewrites its file.
int Spell_ClearLex(int session, int lexicon);
int Spell_SetOption(int session, std::uint32_t option, std::uint32_t value);
// Bit 0 of the result set: misspelt. The ignore options decide first, then any user list (the word as it stands,
// or with its first letter in lower case) or any dictionary accepting it. A session without lexicons accepts
// nothing. The replacement buffer is left alone.
int Spell_CheckWord(int session, const QString& word, char16_t* replacement, int replacementSize);
// Up to count suggestions from the session's dictionaries, without duplicates, as NUL-terminated strings one
// after another and an empty string last, within size characters; scores may be null. The number given.
int Spell_Suggest(int session, const QString& word, int depth, char16_t* buffer, int size, int* scores, int count);
// Action 105 adds the word (1 to 79 units) to a user list and saves the list at once; other actions fail.
int Spell_AddToLex(int session, int lexicon, const QString& word, int action, const QString& other);
// A user list as NUL-terminated "word<TAB>i" entries and an empty entry last: its size in characters, then the
// entries. Format and language are 0.
int Spell_GetLexInfo(int session, int lexicon, long* size, int* format, int* language);
int Spell_GetLex(int session, int lexicon, char16_t* buffer, long size);

// How many dictionaries the process has loaded (each at most once).
int Spell_LoadedDictionaryCount();
