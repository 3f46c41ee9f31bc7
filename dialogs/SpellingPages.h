#pragma once
// The spelling pages of the Options dialog: the Spell Checker page (language, underlining mistakes, words to
// ignore) and the Spelling Dictionary page (the user's word list). The options are written back by the dialog;
// the word list by the Dictionary page's OK, and only when its list was really edited. A dictionary that cannot
// be read leaves the page disabled with a note, so that OK can never replace the user's words by an empty list.
#include "dialogs/OptionsManagerPage.h"

#include <QStringList>

#include <cstdint>

class CSpellCheckerOptions;

class CSpellOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 4562;
    static constexpr int kLanguageId = 4597;
    static constexpr int kUnderlineId = 4596;
    static constexpr int kIgnoreNumbersId = 4594;
    static constexpr int kIgnoreInitialCapitalsId = 4595;
    static constexpr int kIgnoreAllCapitalsId = 4174;
    static constexpr int kIgnoreMixedCaseId = 4175;
    static constexpr int kIgnoreDomainNamesId = 4176;

    CSpellOptionsPage(CVantilDoc* document, OptionsManager* dialog);
    void LoadValues() override;
    void StoreValues(OptionsStoreResult& result) override;
    void OnOK() override;
    // Writes the five ignore flags into options.
    void FillOptions(CSpellCheckerOptions& options) const;

    std::int32_t m_language = 0;
    int m_languageIndex = -1;
    bool m_underline = false;
    bool m_ignoreNumbers = false;
    bool m_ignoreInitialCapitals = false;
    bool m_ignoreAllCapitals = false;
    bool m_ignoreMixedCase = false;
    bool m_ignoreDomainNames = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

class CSpellDictionaryPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 4563;
    static constexpr int kWordId = 4583;
    static constexpr int kListId = 4599;
    static constexpr int kAddId = 4590;
    static constexpr int kDeleteId = 4600;
    static constexpr int kNoteId = 4601;
    static constexpr int kMaxWordLength = 80;

    CSpellDictionaryPage(CVantilDoc* document, OptionsManager* dialog);
    // Writes the list to the user dictionary when it differs from what was read.
    void OnOK() override;

    // Whether the dictionary could be read (the page is usable) and whether the list was edited.
    bool IsReadable() const { return m_readable; }
    bool IsModified() const override { return m_modified; }
    QStringList GetWords() const;

    // The page's actions, as the buttons and the list run them.
    void AddWord();
    void DeleteSelected();
    // With followTyping (the word field changed), the first word the typed text begins selects itself.
    void UpdateButtons(bool followTyping = true);

protected:
    BOOL OnInitDialog() override;

private:
    void listSelectionChanged();
    bool readWords(QStringList& words) const;

    QStringList m_readWords;
    bool m_readable = false;
    bool m_modified = false;
};
