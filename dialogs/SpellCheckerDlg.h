#pragma once
// CSpellCheckerDlg: "Spell Checker". It walks the project's text paragraph by paragraph with the document's
// spell checker (the one selected text, or every text starting with the selected one), shows each unknown word
// with suggestions, selects it on the page, and lets the user ignore it once or everywhere, change it once or
// everywhere (each change one undo step), add it to the user dictionary, or ask suggestions for any word.
// The dialog does no spelling itself.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CBaseDo;
class CSpellChecker;
class CSpellingError;
class CTextAtt;
class CVantilDoc;
class CVantilView;
class CSelection;
class CWnd;
namespace Lettrix {
class CLogRange;
class CStory;
}

class CSpellCheckerDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4560;
    static constexpr int kMessage = 4582;
    static constexpr int kWord = 4583;
    static constexpr int kChangeTo = 4584;
    static constexpr int kSuggestions = 4585;
    static constexpr int kIgnore = 4586;
    static constexpr int kChange = 4587;
    static constexpr int kIgnoreAll = 4588;
    static constexpr int kChangeAll = 4589;
    static constexpr int kAdd = 4590;
    static constexpr int kOptions = 4591;
    static constexpr int kSelectionOnly = 4592;
    static constexpr int kAllText = 4593;
    static constexpr int kSuggest = 4594;
    static constexpr int kDictionary = 4601;

    enum State { kNotStarted = 0, kChecking = 1, kComplete = 2 };

    // What the dialog asks of the window around it: the text tool made current, so that the selected word
    // shows (none: nothing is switched).
    using ShowTextHook = std::function<void()>;
    // The view scrolls the word's range into sight clear of the dialog (none: the view stays).
    using ShowRangeHook = std::function<void(const Lettrix::CLogRange& range, CWnd* keepClear)>;

    CSpellCheckerDlg(CVantilDoc* document, CSelection* selection, CVantilView* view, QWidget* parent,
                     ShowTextHook showText = {});
    ~CSpellCheckerDlg() override;

    // Inspect
    int GetState() const { return m_state; }
    bool IsCheckingAll() const { return m_checkAll; }
    // The word in question; null without one.
    const CSpellingError* GetProblem() const { return m_problem.get(); }
    int GetStoryCount() const { return int(m_stories.size()); }

    void SetShowRangeHook(ShowRangeHook showRange) { m_showRange = std::move(showRange); }

    // Handlers, public so that tests press the buttons as the person would.
    void OnIgnore();
    void OnIgnoreAll();
    void OnAdd();
    void OnSuggest();
    void OnChange();
    void OnChangeAll();
    void OnCheckSelection() { SetScope(false); }
    void OnCheckAll() { SetScope(true); }
    void OnSuggestionSelChange();
    void OnChangeToEdited();
    void OnOptions();
    void OnDictionary();
    void SetScope(bool all);

protected:
    BOOL OnInitDialog() override;

private:
    struct Story {
        CPtr<Lettrix::CStory> story;
        CPtr<CBaseDo> object;
        CTextAtt* text = nullptr;
    };

    void getStories(CSelection* selection);
    void updateTitle();
    void updateControls();
    void showProblem();
    void updateAddButton(bool fromChangeTo);
    QString wordToAdd() const;
    void setDefaultButton(int id);
    void nextProblem();
    void advanceParagraph();
    void selectProblem();
    // Replaces the problem's word by text (deletes it when text is empty) as one undo step; false when the word
    // could not be reached.
    bool replaceProblem(const QString& text);
    int storyIndexOf(const Lettrix::CStory* story) const;
    void startParagraph(int story, int paragraph);
    void openOptions(UINT page);
    void connectControls();
    // Opens where the dialog was last closed and keeps the place when it closes.
    void restorePlacement();

    CVantilDoc* m_document;
    CVantilView* m_view;
    CSpellChecker* m_checker;
    ShowTextHook m_showText;
    ShowRangeHook m_showRange;
    std::vector<Story> m_stories;
    int m_selectedStory = -1;
    std::unique_ptr<CSpellingError> m_problem;
    std::map<QString, QString> m_changeAll;
    int m_state = kNotStarted;
    bool m_wordFromChangeTo = false;
    bool m_checkAll = false;
    // Where checking began and where it is: a story of the list and a paragraph index in it (-1: none).
    int m_startStory = -1;
    int m_currentStory = -1;
    int m_currentParagraph = -1;
};
