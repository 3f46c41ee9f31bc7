#pragma once
// The auto-correct engine: rules that look at what the user just typed and correct it (a replacement from the
// map, two initial capitals, typographic quotes, ordinals, day names, sentence capitals, a list started by "* ",
// "- " or "1. ", a list ended by Enter in an empty item), each correction one command session of the engine's
// owner, and Backspace just after a correction putting the typed text back.
//
// The caller drives it per key: SetSelection with the current text selection; PreOnChar, and when it claims the
// character OnChar alone (the engine types it); otherwise the caller types the character and then calls OnChar.
// Keys go to PreOnKeyDown first; a claimed key is handled. User-interface thread.
#include "platform/common/OCConfigurable.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/LogPos.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

class OCCmd;

namespace Lettrix {

class AutoCorrectEngine;
class CListAtts;
class CParaAttsDelta;
class CSelection;
class CStory;
class ProofReaderLanguages;

// A list, combo or check list that the option pages fill and read (the interface adapts its controls).
class IListSink {
public:
    virtual ~IListSink() = default;
    virtual void Clear() = 0;
    virtual int Add(const QString& text, std::intptr_t data, bool checked) = 0;
    virtual int GetCount() const = 0;
    virtual bool IsChecked(int index) const = 0;
    virtual std::intptr_t GetData(int index) const = 0;
    virtual void Select(int index) = 0;
};

// One correction rule; the engine owns its rules and asks them in the order they were added.
class AutoCorrectRule {
public:
    explicit AutoCorrectRule(AutoCorrectEngine* engine) : m_engine(engine) {}
    virtual ~AutoCorrectRule() = default;

    // The stable name settings keep, and the text the option page shows.
    virtual QString GetName() const = 0;
    virtual QString GetDescription() const = 0;
    // Claims a character the rule types itself.
    virtual bool PreOnChar(char32_t) { return false; }
    // After a character was typed (or claimed); true when the rule corrected something.
    virtual bool OnChar(char32_t) { return false; }
    virtual bool PreOnKeyDown(int) { return false; }

protected:
    AutoCorrectEngine& Engine() const { return *m_engine; }

private:
    AutoCorrectEngine* m_engine;
};

class AutoCorrectEngine : public virtual Kernel::CRefCount {
public:
    AutoCorrectEngine();
    ~AutoCorrectEngine() override;
    AutoCorrectEngine(const AutoCorrectEngine&) = delete;
    AutoCorrectEngine& operator=(const AutoCorrectEngine&) = delete;

    // Rules, in the order they are asked.
    void AddRule(std::unique_ptr<AutoCorrectRule> rule);
    int GetRuleCount() const { return int(m_rules.size()); }
    const AutoCorrectRule& GetRule(int i) const { return *m_rules[std::size_t(i)]; }
    void Init();

    // Typing
    void SetSelection(CSelection* selection);
    CSelection* GetSelection() const { return m_selection.get(); }
    bool PreOnKeyDown(int key, int repeat, int flags);
    bool PreOnChar(char32_t ch, int repeat, int flags, int context);
    void OnChar(char32_t ch, int repeat, int flags, int context);

    // The undo description of a correction ("AutoCorrect" unless set).
    void SetCommandSessionName(const QString& name) { m_sessionName = name; }
    QString GetCommandSessionName() const { return m_sessionName; }

    // Option pages: every rule with its switch for the language, and the switches read back.
    void PopulateCheckList(IListSink& sink, std::int32_t language) const;
    void HarvestCheckList(IListSink& sink, std::int32_t language) const;

    // What the owner supplies. DoCommand performs one step of a correction on the selection (by default at
    // once, kept nowhere); EndCommandSession closes a correction.
    virtual bool DoCommand(const CPtr<OCCmd>& command, CSelection& selection);
    virtual void EndCommandSession() {}
    virtual ProofReaderLanguages* GetProofReaderLanguages();
    // The list preset of the kind the list attributes stand for, as a new mutable delta; null for none.
    virtual CPtr<CParaAttsDelta> GetListPreset(const CListAtts* list, int index);
    // The preset of a list of one level of the type (ParaList::Type), through GetListPreset.
    CPtr<CParaAttsDelta> GetListPresetOfType(int type, int index);
    // Words the sentence rule and the map know as such (abbreviations, replacements).
    virtual bool IsWordValid(const QString& word, std::int32_t language) const;

    // For rules: the language at the caret; replacing the range [begin, end) of the selection's story by text,
    // as one step, with the caret put back after what followed the range. Recording the correction lets
    // Backspace restore what was typed.
    std::int32_t GetLanguageAtCaret() const;
    bool ReplaceRange(int begin, int end, const QString& text);
    bool ApplyCommandTo(int begin, int end, const CPtr<OCCmd>& command);
    bool IsRuleEnabled(const AutoCorrectRule& rule) const;

private:
    // The rules after a character, in one command session; true when one corrected something.
    bool runCharRules(char32_t ch);
    bool restoreLastCorrection();

    std::vector<std::unique_ptr<AutoCorrectRule>> m_rules;
    CPtr<CSelection> m_selection;
    QString m_sessionName = QStringLiteral("AutoCorrect");
    bool m_claimed = false;
    bool m_inCorrection = false;
    // The last correction, while nothing else happened after it.
    struct Correction {
        CPtr<CStory> story;
        int begin = 0;
        int end = 0;
        QString original;
        std::uint64_t changeCount = 0;
    };
    std::unique_ptr<Correction> m_last;
};

// The auto-correct settings: replacing text as the user types, and the rules switched off per language.
// Section "AutoCorrect" of the user's settings.
class AutoCorrectCfgOptions : public OCConfigurable {
public:
    static AutoCorrectCfgOptions* Instance();

    bool ReplaceTextAsYouType() const;
    void ReplaceTextAsYouType(bool on);
    bool IsRuleEnabled(const QString& rule, std::int32_t language) const;
    void SetRuleEnabled(const QString& rule, std::int32_t language, bool on);
    void ResetToDefaults();

    QString GetDefaultKey() const override { return QStringLiteral("AutoCorrect"); }
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;

private:
    mutable std::mutex m_lock;   // guards the members below
    bool m_replaceText = true;
    std::map<std::int32_t, std::set<QString>> m_disabled;
};

// A replacement's text.
class AtCorrectReplacementText {
public:
    void SetText(const QString& text, bool formatted) { m_text = text; m_formatted = formatted; }
    const QString& GetText() const { return m_text; }

private:
    QString m_text;
    bool m_formatted = false;
};

// What the replacement rule puts in place of a typed word, per language. Kept as XML in the user's data folder
// ("AutoCorrect/Replacements.xml"); a missing or damaged file gives the built-in English defaults and is left as
// it is until the user changes the map.
class AutoCorrectReplacementMap : public OCConfigurable {
public:
    static AutoCorrectReplacementMap* Instance();

    void SetDefaultLanguage(std::int32_t language);
    std::int32_t GetDefaultLanguage() const;
    // Languages with a map (data: the code), the default one selected.
    void PopulateLanguageList(IListSink& sink, int) const;
    void PopulateReplacementList(std::int32_t language, IListSink& sink) const;
    // The replacement of the abbreviation in the language (or, when it has no map, the default language's).
    bool CheckRepMapSymbol(const QString& abbreviation, AtCorrectReplacementText& text, std::int32_t language) const;
    void AddReplaceRepMapSymbol(const QString& abbreviation, const QString& text, std::int32_t language);
    void RemoveRepMapSymbol(const QString& abbreviation, std::int32_t language);
    void ResetToDefaults();
    // The file the map is kept in (tests point it elsewhere).
    void SetFilePath(const QString& path);
    QString GetFilePath() const;

    QString GetDefaultKey() const override { return QStringLiteral("AutoCorrect Replacements"); }
    // Reads the file; false (and the defaults) when it is missing or damaged.
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;

private:
    const std::map<QString, QString>* mapFor(std::int32_t language) const;

    mutable std::mutex m_lock;   // guards the members below
    std::int32_t m_default = 2057;
    QString m_path;
    std::map<std::int32_t, std::map<QString, QString>> m_maps;
};

// Abbreviations after which a full stop ends no sentence, per language.
class AbbreviationsDictionary : public OCConfigurable {
public:
    static AbbreviationsDictionary* Instance();
    void SetDefaultLanguage(std::int32_t language);
    // The word with its full stop ("e.g.", "Mr.").
    bool IsAbbreviation(const QString& word, std::int32_t language) const;
    void Add(const QString& word, std::int32_t language);
    QString GetDefaultKey() const override { return QStringLiteral("AutoCorrect Abbreviations"); }
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;

private:
    mutable std::mutex m_lock;   // guards the members below
    std::int32_t m_default = 2057;
    std::map<std::int32_t, std::set<QString>> m_words;
};

// The rules, in the words the option page shows them.
class AtCorrectListEnd : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("ListEnd"); }
    QString GetDescription() const override { return QStringLiteral("End a list with Enter in an empty item"); }
    bool PreOnKeyDown(int key) override;
};

class AtCorrectParaStart : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("ParaStart"); }
    QString GetDescription() const override { return QStringLiteral("Start a list with \"* \", \"- \" or \"1. \""); }
    bool OnChar(char32_t ch) override;
};

class AtCorrectTextReplace : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("TextReplace"); }
    QString GetDescription() const override { return QStringLiteral("Replace text as you type"); }
    bool OnChar(char32_t ch) override;
};

class AtCorrectQuote : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("Quote"); }
    QString GetDescription() const override { return QStringLiteral("Replace straight quotes with typographic quotes"); }
    bool PreOnChar(char32_t ch) override;
    bool OnChar(char32_t ch) override;

private:
    bool m_claimed = false;
};

class AtCorrect2Caps : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("TwoCaps"); }
    QString GetDescription() const override { return QStringLiteral("Correct TWo INitial CApitals"); }
    bool OnChar(char32_t ch) override;
};

class AtCorrectWeekday : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("Weekday"); }
    QString GetDescription() const override { return QStringLiteral("Capitalise names of days"); }
    bool OnChar(char32_t ch) override;
};

class AtCorrectOrdinals : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("Ordinals"); }
    QString GetDescription() const override { return QStringLiteral("Format ordinals (1st) with superscript"); }
    bool OnChar(char32_t ch) override;
};

class AtCorrectSentence : public AutoCorrectRule {
public:
    using AutoCorrectRule::AutoCorrectRule;
    QString GetName() const override { return QStringLiteral("Sentence"); }
    QString GetDescription() const override { return QStringLiteral("Capitalise the first letter of sentences"); }
    bool OnChar(char32_t ch) override;
};

} // namespace Lettrix
