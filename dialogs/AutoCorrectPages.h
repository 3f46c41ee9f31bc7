#pragma once
// The Auto-Correct pages of the Options dialog: the rules switched on and off (for the language being typed),
// and the replacement table per language with the switch that replaces text while typing. The table's edits are
// kept by the page until OK; Cancel leaves the table as it was.
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/CheckListBox.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

class OptionsManagerAutoCorrect : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7093;
    static constexpr int kRulesId = 4977;

    OptionsManagerAutoCorrect(CVantilDoc* document, OptionsManager* dialog);
    // The rules into the list from the current settings.
    virtual void Load();
    void OnOK() override;
    // The language whose rules the page shows: the one being typed in the document.
    std::int32_t GetLanguage() const;
    CCheckListBox& GetRuleList() { return m_rules; }

protected:
    BOOL OnInitDialog() override;

private:
    CCheckListBox m_rules;
};

class OptionsManagerReplacements : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7094;
    static constexpr int kReplaceWhileTypingId = 4598;
    static constexpr int kLanguageId = 4597;
    static constexpr int kReplaceId = 4982;
    static constexpr int kWithId = 4981;
    static constexpr int kListId = 4980;
    static constexpr int kAddId = 4983;
    static constexpr int kDeleteId = 4600;

    using Table = std::map<QString, QString>;

    OptionsManagerReplacements(CVantilDoc* document, OptionsManager* dialog);
    virtual void Load();
    BOOL OnSetActive() override;
    // Hands the kept edits to the text engine's table and saves it with the switch.
    void OnOK() override;

    // The language chosen in the combo (0 before the page was shown).
    std::int32_t GetSelectedLanguage() const;
    // The table of a language as the page holds it (the engine's, with the page's edits).
    const Table& GetTable(std::int32_t language);
    QString GetAddCaption() const;

    // The page's actions, as its buttons and lists run them.
    void AddOrReplace();
    void Delete();
    void SelectLanguage(int index);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void fillList();
    void updateButtons();
    void replaceTextChanged();
    void listSelectionChanged();
    void captionRule();

    std::map<std::int32_t, Table> m_tables;
    std::set<std::int32_t> m_edited;
    QString m_replaceText;
    QString m_withText;
    bool m_replaceWhileTyping = true;
    bool m_languagesFilled = false;
};
