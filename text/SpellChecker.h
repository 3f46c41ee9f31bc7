#pragma once
// CSpellChecker: the document's spelling hook into its text root. The root calls it back to find words and
// to check them as the user types; the spell-check dialog, the option pages and the spelling popup call it
// directly. It keeps up to three engine sessions (one per language, most recently used first), applies the
// user's ignore options to each, keeps the document's ignore-all list and looks after the user dictionary.
//
// User-interface thread, or the thread that updates the root that owns it; it keeps no lock of its own.
#include "platform/kernel/Ptr.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Spell.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CSpellCheckerOptions;
class CSpellSession;
class ITextDocument;
class QObject;

namespace Lettrix {
class CParagraph;
class CSelection;
class CStory;
class ProofReaderLanguages;
}

// One misspelling, for the spell-check dialog.
class CSpellingError {
public:
    static constexpr std::int32_t kLanguageNotSet = 0x1000002;

    // The error's language when set, else that of the glyph at the start of its range.
    std::int32_t GetLanguage() const;

    Lettrix::CLogRange range;
    std::int32_t language = kLanguageNotSet;
    QString message;
    QStringList suggestions;
    QString word;
};

class CSpellChecker : public Lettrix::CSpell {
public:
    // Character classes of word text.
    static constexpr int kClassApostrophe = 39;
    static constexpr int kClassFullStop = 46;
    static constexpr int kClassBoundary = 32;
    static constexpr int kClassSkipped = 127;
    static constexpr int kMaxSessions = 3;
    static constexpr int kMaxSuggestions = 10;
    static constexpr int kFirstSuggestionCommand = 2498;

    explicit CSpellChecker(Lettrix::ProofReaderLanguages* languages);
    ~CSpellChecker() override;
    CSpellChecker(const CSpellChecker&) = delete;
    CSpellChecker& operator=(const CSpellChecker&) = delete;

    // Options: SetOptions copies, saves under "ProofReader" and applies them to every open session.
    CSpellCheckerOptions& GetOptions() { return *m_options; }
    void SetOptions(const CSpellCheckerOptions& options);

    // Engine callbacks.
    Lettrix::CLogRange GetWordRange(const Lettrix::CLogPos& pos) override;
    Lettrix::CLogPos SkipToWordStart(const Lettrix::CLogPos& pos, const Lettrix::CLogPos& end) override;
    bool IsWordRangeCorrect(const Lettrix::CLogRange& range) override;

    // Checking
    bool IsWordCorrect(const QString& word, std::int32_t language);
    // Whether a final full stop of a misspelt word is punctuation rather than part of the word.
    bool IsWordCorrectWithoutPeriod(const QString& word, std::int32_t language);
    // Not empty, at most 80 characters and no space.
    static bool IsValidUserWord(const QString& word);
    // The session of the language, opened when not cached (it may be closed); never null.
    CSpellSession& GetSession(std::int32_t language);
    // The languages of the cached sessions, most recently used first.
    std::vector<std::int32_t> GetSessionLanguages() const;

    // The spell-check dialog's search: the next error from the check position within its paragraph, or null.
    std::unique_ptr<CSpellingError> FindNextError();
    void SetCheckStart(const Lettrix::CParagraph* paragraph);
    // Resumes the search at pos, within pos's paragraph (after a word was replaced there); an invalid pos stops it.
    void SetCheckPosition(const Lettrix::CLogPos& pos);
    void FillError(CSpellingError& error, const QString& word);
    // The misspelt word the selection lies on (a caret in it, just before or just after it); each output may
    // be null.
    bool GetErrorAtSelection(QString* word, Lettrix::CLogRange* range, QStringList* suggestions,
                             const Lettrix::CSelection* selection);

    // Ignoring
    void IgnoreOnce(const Lettrix::CLogRange& range);
    void IgnoreAll(ITextDocument* document, const QString& word);
    // Checks every story of the document again; ignored words stay ignored.
    void RecheckAll(ITextDocument* document);

    // The user dictionary
    bool AddToUserDictionary(const QString& word);
    bool ReadUserDictionary(QStringList& words) const;
    void SaveUserDictionary(const QStringList& words);
    void ReopenUserDictionary();
    QString GetUserDictionaryPath() const { return m_userDictionaryPath; }
    void SetUserDictionaryPath(const QString& path) { m_userDictionaryPath = path; }
    // What a change of the user dictionary sets off in every open document (reopening the user lexicons of each
    // checker and checking again); the application installs it. Without one, only this checker reopens its
    // user lexicons.
    using RespellHook = std::function<void()>;
    static void SetRespellAllHook(RespellHook hook);

    // The popup: the menu "PopupMenu_Spelling" with up to ten suggestions (commands 2498 on) in place of its
    // first item, the misspelt word selected; null when the selection is on no misspelt word or no menu could
    // be made. The interface installs the hook that builds the menu from the suggestions.
    using MenuHook = std::function<QObject*(const QStringList& suggestions)>;
    static void SetSpellingMenuHook(MenuHook hook);
    QObject* BuildSpellingMenu(Lettrix::CSelection* selection);

    // Word text
    static int ClassifySpellingChar(char32_t ch);
    static QString GetWordText(const Lettrix::CLogRange& range);

private:
    void markIgnoreAll(ITextDocument* document, const QString& word);
    void respellAll();

    Lettrix::ProofReaderLanguages* m_languages;
    QString m_userDictionaryPath;
    std::unique_ptr<CSpellCheckerOptions> m_options;
    QStringList m_ignoreAllWords;
    std::vector<std::unique_ptr<CSpellSession>> m_sessions;
    Lettrix::CLogPos m_checkPosition;   // unset: no story
    CPtr<Lettrix::CStory> m_checkStory;  // keeps the position's story while it is set
};
