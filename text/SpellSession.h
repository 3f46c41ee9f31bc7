#pragma once
// CSpellSession: one session of the spelling engine. A language session holds the language's lexicons (the
// "Spelling 1".."Spelling 99" paths under its settings key), the user's ignore options and the user dictionary;
// a lexicon session holds one user word list to read, replace or extend. A closed session accepts every word and
// suggests nothing. The owner closes every session it frees.
#include <QString>
#include <QStringList>

#include <cstdint>

class CSpellCheckerOptions;

namespace Lettrix {
class ProofReaderLanguage;
}

class CSpellSession {
public:
    // The language of a session whose language has no proofing record.
    static constexpr std::int32_t kNoProofing = 1024;
    // Words longer than this are misspelt without asking the engine.
    static constexpr int kMaxCheckedWord = 80;

    CSpellSession() = default;

    // Open
    void Open(const Lettrix::ProofReaderLanguage* language);
    void OpenForLexicon(const QString& path);
    void Close();
    bool OpenLexicons(const Lettrix::ProofReaderLanguage& language);
    void ApplyLanguageOptions(const Lettrix::ProofReaderLanguage& language);
    void ApplyOptions(const CSpellCheckerOptions& options);
    void OpenUserDictionary(const QString& path);

    // Inspect
    bool IsOpen() const { return session >= 0; }
    std::int32_t GetLanguage() const { return language; }

    // Check
    bool CheckWord(const QString& word) const;
    // Appends at most min(maximum, 10) suggestions (10 for -1).
    void Suggest(QStringList& out, const QString& word, int maximum) const;

    // Edit the list of a lexicon session: words of 1 to 79 characters only.
    bool AddWord(const QString& word);
    void ReplaceWords(const QStringList& words);
    bool ReadWords(QStringList& out) const;

    std::int16_t session = -1;
    std::int16_t dictionaryLexicon = -1;
    std::int32_t language = kNoProofing;
    std::int16_t userLexicon = -1;
};
