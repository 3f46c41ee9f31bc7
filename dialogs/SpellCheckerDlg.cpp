/*
 * Runs an interactive spelling check over the texts of a document, one paragraph at a time. The
 * constructor gathers the stories, OnInitDialog wires the controls and chooses the scope, and the
 * kIgnore button starts the check and afterwards skips words. Answers to a found word lead back to
 * nextProblem, which searches until there is something to show or the check is complete. m_state
 * and m_problem are the shared state: updateControls and showProblem derive the display from them,
 * and selectProblem marks the word in the document. A replacement must move the checker's position
 * before the next search.
 */
#include "dialogs/SpellCheckerDlg.h"

#include "commands/StoryCommands.h"
#include "dialogs/OptionsManager.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/StoryVisitors.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/OUIMonitor.h"
#include "view/DocChangeScope.h"
#include "text/SpellChecker.h"
#include "text/SpellCheckerOptions.h"
#include "text/TextAtt.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <cstdint>
#include <cstring>

namespace {

const QString kPlacementValue = QStringLiteral("Spell Checker Dialog");

OCRegistry* PlacementSettings()
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

// The window rectangle stored when the dialog last closed: left, top, right, bottom as 32-bit integers.
bool StoredPlacement(RECT& place)
{
    // The value counts only if it holds exactly 16 bytes, four integers of 4 bytes each. A missing
    // or differently sized value leaves place untouched and returns false.
    const OCRegistry* settings = PlacementSettings();
    QByteArray bytes;
    if (!settings || !settings->Get(QString(), kPlacementValue, bytes) || bytes.size() != 4 * int(sizeof(std::int32_t)))
        return false;
    std::int32_t values[4] = {};
    std::memcpy(values, bytes.constData(), sizeof(values));
    place = RECT {values[0], values[1], values[2], values[3]};
    return true;
}

void StorePlacement(const QRect& frame)
{
    OCRegistry* settings = PlacementSettings();
    if (!settings)
        return;
    // Right and bottom are built from width and height because QRect::right() and bottom() lie one
    // pixel short of the edge. A frame at 100, 50 of 400 by 300 is stored as 100, 50, 500, 350.
    const std::int32_t values[4] = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    settings->Set(QString(), kPlacementValue, QByteArray(reinterpret_cast<const char*>(values), sizeof(values)));
}

constexpr UINT kNoSuggestionsText = 314;
constexpr UINT kIgnoreText = 315;
constexpr UINT kStartText = 316;
constexpr UINT kClickStartText = 317;
constexpr UINT kNoTextText = 318;
constexpr UINT kCompleteText = 319;
constexpr UINT kAddFailedText = 320;
constexpr UINT kTitleText = 351;
constexpr UINT kSpellingOptionsPage = 4562;
constexpr UINT kUserDictionaryPage = 4563;

// Every text of the document with the object that holds it, in visiting order.
class CSpellStoryCollector : public CStoryVisitor {
public:
    void VisitObject(const CPtr<CBaseDo>& object) override
    {
        // Visits can nest, so the outer object is put back afterwards. Without that, a story
        // visited after a nested object would be recorded with the inner object instead of its
        // own.
        const CPtr<CBaseDo> outer = m_object;
        m_object = object;
        CStoryVisitor::VisitObject(object);
        m_object = outer;
    }
    void VisitStory(CTextAtt& text) override { found.push_back({&text, m_object}); }

    struct Found {
        CTextAtt* text;
        CPtr<CBaseDo> object;
    };
    std::vector<Found> found;

private:
    CPtr<CBaseDo> m_object;
};

} // namespace

// The stories are collected here, before there is a window, because OnInitDialog already needs
// m_selectedStory to choose the scope. Without a document m_checker is null and the list stays
// empty.
CSpellCheckerDlg::CSpellCheckerDlg(CVantilDoc* document, CSelection* selection, CVantilView* view, QWidget* parent,
                                   ShowTextHook showText)
    : OCBaseDialog(IDD, parent), m_document(document), m_view(view),
      m_checker(document ? document->GetSpellChecker() : nullptr), m_showText(std::move(showText))
{
    getStories(selection);
}

CSpellCheckerDlg::~CSpellCheckerDlg() = default;

// Rebuilds the list and resets the indices into it together, since an index kept from an earlier
// list could point at another story or past the end.
void CSpellCheckerDlg::getStories(CSelection* selection)
{
    m_stories.clear();
    m_selectedStory = -1;
    if (!m_document)
        return;
    CSpellStoryCollector collector;
    collector.VisitDocument(m_document);
    for (const CSpellStoryCollector::Found& found : collector.found)
        m_stories.push_back({&found.text->GetStory(), found.object, found.text});
    // Only a single selected object can supply the selected story. With none or several selected,
    // or with an object whose text is not in the list, m_selectedStory stays -1 and checking the
    // selection is not offered.
    if (selection && selection->GetCount() == 1) {
        const CPtr<CBaseDo> object = selection->GetObjects().front();
        CTextAtt* text = object ? object->GetTextAtts() : nullptr;
        m_selectedStory = text ? storyIndexOf(&text->GetStory()) : -1;
    }
    m_startStory = m_currentStory = m_currentParagraph = -1;
}

// Compares by identity, not by content, and returns -1 for a story that is not in the list.
int CSpellCheckerDlg::storyIndexOf(const Lettrix::CStory* story) const
{
    for (int i = 0; i < int(m_stories.size()); ++i)
        if (m_stories[i].story.get() == story)
            return i;
    return -1;
}

BOOL CSpellCheckerDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    connectControls();
    restorePlacement();
    // Without a selected story the whole document is the only possible scope, whatever the stored
    // option says.
    const bool all = (m_checker && m_checker->GetOptions().GetCheckAllStories()) || m_selectedStory < 0;
    SetScope(all);
    updateTitle();
    return TRUE;
}

void CSpellCheckerDlg::connectControls()
{
    // The button is also the context object of its connection, so the connection ends with the
    // button. An id without a button is passed over.
    const auto onClick = [this](int id, void (CSpellCheckerDlg::*handler)()) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    onClick(kIgnore, &CSpellCheckerDlg::OnIgnore);
    onClick(kIgnoreAll, &CSpellCheckerDlg::OnIgnoreAll);
    onClick(kAdd, &CSpellCheckerDlg::OnAdd);
    onClick(kSuggest, &CSpellCheckerDlg::OnSuggest);
    onClick(kChange, &CSpellCheckerDlg::OnChange);
    onClick(kChangeAll, &CSpellCheckerDlg::OnChangeAll);
    onClick(kOptions, &CSpellCheckerDlg::OnOptions);
    onClick(kDictionary, &CSpellCheckerDlg::OnDictionary);
    onClick(kSelectionOnly, &CSpellCheckerDlg::OnCheckSelection);
    onClick(kAllText, &CSpellCheckerDlg::OnCheckAll);
    if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(kSuggestions))) {
        QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { OnSuggestionSelChange(); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { OnChange(); });
    }
    // textEdited reports typing only. Text set by showProblem or OnSuggestionSelChange therefore
    // does not count as an edit and leaves the default button and the source of the word to add
    // alone.
    if (auto* changeTo = qobject_cast<QLineEdit*>(GetDlgItem(kChangeTo)))
        QObject::connect(changeTo, &QLineEdit::textEdited, changeTo, [this] { OnChangeToEdited(); });
}

void CSpellCheckerDlg::updateTitle()
{
    QDialog* window = GetDialogWindow();
    const Lettrix::CRoot* root = m_document ? m_document->GetTextRoot() : nullptr;
    if (!window || !root)
        return;
    const QString name = Lettrix::ProofReaderLanguages::GetInstance()->GetName(root->GetCurrentLanguage());
    window->setWindowTitle(LoadResString(kTitleText).replace(QStringLiteral("%s"), name));
}

// Changing the scope also abandons a running check: the next press of kIgnore starts again at the
// first paragraph. Words in m_changeAll stay listed.
void CSpellCheckerDlg::SetScope(bool all)
{
    m_checkAll = all;
    // The choice is remembered only when there was one. With no selected story OnInitDialog passes
    // true by necessity, and storing that would overwrite the user's preference.
    if (m_checker && m_selectedStory >= 0 && !m_stories.empty()) {
        CSpellCheckerOptions options = m_checker->GetOptions();
        options.SetCheckAllStories(all);
        m_checker->SetOptions(options);
    }
    m_state = kNotStarted;
    m_problem.reset();
    updateControls();
}

// Brings the controls in line with m_state, m_problem and the scope, so it has to run after a
// change to any of them. kIgnore serves as the start button whenever no check is running, which
// includes a completed one.
void CSpellCheckerDlg::updateControls()
{
    const bool canStart = m_checker && (m_selectedStory >= 0 || !m_stories.empty());
    const auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    enable(kIgnore, canStart);
    enable(kSelectionOnly, m_selectedStory >= 0);
    enable(kAllText, !m_stories.empty());
    CheckDlgButton(kSelectionOnly, m_checkAll ? 0 : 1);
    CheckDlgButton(kAllText, m_checkAll ? 1 : 0);
    const bool checking = m_state == kChecking;
    // A problem found by Suggest has no place in the text: there is nothing to change.
    const bool placed = checking && m_problem && m_problem->range.gbegin().IsValid();
    enable(kChange, placed);
    enable(kChangeAll, placed);
    enable(kIgnoreAll, checking);
    SetDlgItemText(kIgnore, LoadResString(checking ? kIgnoreText : kStartText));
    showProblem();
    if (m_state == kNotStarted) {
        SetDlgItemText(kMessage, LoadResString(canStart ? kClickStartText : kNoTextText));
        setDefaultButton(canStart ? kIgnore : IDOK);
    } else if (checking) {
        SetDlgItemText(kMessage, m_problem ? m_problem->message : QString());
        setDefaultButton(kIgnore);
    } else {
        SetDlgItemText(kMessage, LoadResString(kCompleteText));
        setDefaultButton(IDOK);
    }
}

// Clears the flag on the other two buttons as well, so that at most one of the three is the
// default.
void CSpellCheckerDlg::setDefaultButton(int id)
{
    for (const int button : {kIgnore, kChange, int(IDOK)})
        if (auto* push = qobject_cast<QPushButton*>(GetDlgItem(button)))
            push->setDefault(button == id);
}

void CSpellCheckerDlg::showProblem()
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kSuggestions));
    if (!list)
        return;
    // Refilling the list changes its current row, which would otherwise call OnSuggestionSelChange
    // and overwrite kChangeTo while it is being set here. The block lasts until the method
    // returns.
    const QSignalBlocker blocker(list);
    list->clear();
    const auto enable = [this](int id, bool on) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(on);
    };
    if (!m_problem) {
        SetDlgItemText(kWord, QString());
        SetDlgItemText(kChangeTo, QString());
        list->setEnabled(false);
        // With no problem shown the user may still type a word of their own and look it up.
        enable(kSuggest, true);
        updateAddButton(false);
        return;
    }
    SetDlgItemText(kWord, m_problem->word);
    if (!m_problem->suggestions.isEmpty()) {
        list->addItems(m_problem->suggestions);
        list->setCurrentRow(0);
        list->setEnabled(true);
        SetDlgItemText(kChangeTo, m_problem->suggestions.front());
    } else {
        // Without suggestions the word itself goes into the field, ready for editing. The list
        // gets a line of explanation and is disabled, which keeps OnSuggestionSelChange from
        // taking that line for a replacement.
        SetDlgItemText(kChangeTo, m_problem->word);
        list->addItem(LoadResString(kNoSuggestionsText));
        list->setEnabled(false);
    }
    enable(kSuggest, false);
    updateAddButton(false);
}

// Gives the word OnAdd would store: the content of kChangeTo once the user has typed there,
// otherwise the word that was found. Empty without a problem.
QString CSpellCheckerDlg::wordToAdd() const
{
    if (!m_problem)
        return QString();
    return m_wordFromChangeTo ? GetDlgItemText(kChangeTo) : m_problem->word;
}

// Records where the word comes from before asking wordToAdd, which depends on it. Adding is
// offered only for a valid user word that the checker does not already accept in the problem's
// language.
void CSpellCheckerDlg::updateAddButton(bool fromChangeTo)
{
    m_wordFromChangeTo = fromChangeTo;
    bool on = false;
    if (m_problem && m_checker) {
        const QString word = wordToAdd();
        on = CSpellChecker::IsValidUserWord(word) && !m_checker->IsWordCorrect(word, m_problem->GetLanguage());
    }
    if (QWidget* add = GetDlgItem(kAdd))
        add->setEnabled(on);
}

void CSpellCheckerDlg::OnSuggestionSelChange()
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kSuggestions));
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    SetDlgItemText(kChangeTo, item && list->isEnabled() ? item->text() : QString());
}

void CSpellCheckerDlg::OnChangeToEdited()
{
    updateAddButton(true);
    if (QWidget* suggest = GetDlgItem(kSuggest))
        suggest->setEnabled(true);
    // During a check, typing a replacement makes kChange the default, so that Enter applies the
    // text instead of skipping the word.
    if (m_state == kChecking)
        setDefaultButton(kChange);
}

// Keeps the dialog's own indices and the checker's start in step; advanceParagraph relies on the
// indices to find what comes next. The caller must pass a story index within the list and have a
// checker.
void CSpellCheckerDlg::startParagraph(int story, int paragraph)
{
    m_currentStory = story;
    m_currentParagraph = paragraph;
    const Lettrix::CStory* text = m_stories[story].story.get();
    m_checker->SetCheckStart(text->GetParagraph(paragraph));
}

void CSpellCheckerDlg::OnIgnore()
{
    if (m_state != kChecking) {
        // The check begins with the selected story even when all stories are to be checked, and
        // with the first one if none is selected.
        const int story = m_selectedStory >= 0 ? m_selectedStory : (m_stories.empty() ? -1 : 0);
        if (story < 0 || !m_checker)
            return;
        // Remembered so that advanceParagraph can tell when it has come full circle.
        m_startStory = story;
        startParagraph(story, 0);
        m_state = kChecking;
    }
    nextProblem();
}

// Each pass searches the rest of the current paragraph. A word in m_changeAll is replaced and the
// search repeated, another word ends the loop for the user to decide, and no result moves on to
// the next paragraph. On completion m_problem is empty, so the display is cleared and nothing is
// selected.
void CSpellCheckerDlg::nextProblem()
{
    while (m_state == kChecking) {
        m_problem.reset();
        std::unique_ptr<CSpellingError> found;
        {
            // The lock covers the search alone and is released before any replacement or paragraph
            // change.
            const Lettrix::StoryRootLock lock(*m_document->GetTextRoot());
            found = m_checker->FindNextError();
        }
        if (found) {
            const auto listed = m_changeAll.find(found->word);
            if (listed == m_changeAll.end()) {
                m_problem = std::move(found);
                break;
            }
            // A word changed everywhere is replaced without showing it, and the search goes on after the
            // replacement in the same paragraph.
            m_problem = std::move(found);
            // The start is copied before the edit, since it is needed afterwards to work out where
            // to resume.
            const Lettrix::CLogPos begin = m_problem->range.gbegin();
            const QString replacement = listed->second;
            if (replaceProblem(replacement)) {
                Lettrix::CStory* story = begin.GetStory();
                // Resuming behind the replacement keeps it from being checked itself: with "foo"
                // changed to "foo bar", the listed word would otherwise turn up again without end.
                // A start at index 10 and a replacement of 5 glyphs resume at 15.
                m_checker->SetCheckPosition(story->gpos(begin.GetIndex() + Lettrix::CGlyphString(replacement).size()));
            }
            continue;
        }
        advanceParagraph();
    }
    updateControls();
    selectProblem();
}

void CSpellCheckerDlg::advanceParagraph()
{
    const int index = m_currentStory;
    // The story being checked may have left the list (its text was deleted): checking ends there.
    if (index < 0 || index >= int(m_stories.size())) {
        m_state = kComplete;
        return;
    }
    const Lettrix::CStory* story = m_stories[index].story.get();
    // The paragraph count is read afresh on each call, so a replacement that alters it is taken
    // into account.
    if (m_currentParagraph + 1 < story->GetParagraphCount()) {
        startParagraph(index, m_currentParagraph + 1);
        return;
    }
    // The order wraps round the end of the list. With four stories and a start at 2, it runs 2, 3,
    // 0, 1; the next would be 2 again, which completes the check. When only the selection is
    // checked, the first story is also the last.
    const int next = (index + 1) % int(m_stories.size());
    if (!m_checkAll || next == m_startStory) {
        m_state = kComplete;
        return;
    }
    startParagraph(next, 0);
}

// Shows the problem in the document by selecting first its object and then its characters. It does
// nothing for a problem without a place or in a story that is no longer listed.
void CSpellCheckerDlg::selectProblem()
{
    if (!m_problem || !m_problem->range.gbegin().IsValid() || !m_document)
        return;
    const int index = storyIndexOf(m_problem->range.gbegin().GetStory());
    if (index < 0)
        return;
    const Story& story = m_stories[index];
    if (m_showRange)
        m_showRange(m_problem->range, this);
    // One change scope, so that views and panes hear of the new selection once, before any edit of the word.
    CSelection* selected = m_document->GetSelection();
    // If the object is already the only one selected, it is left alone and no change scope is
    // opened.
    if (selected && !(selected->GetCount() == 1 && selected->GetObjects().front() == story.object)) {
        const CDocChangeScope change(m_document);
        selected->SelectOnly(story.object);
    }
    if (m_showText)
        m_showText();
    // Last, so that neither the new object selection nor the tool change moves the text selection again.
    const Lettrix::StoryRootLock lock(*m_document->GetTextRoot());
    const CPtr<Lettrix::CSelection> selection = MakePtr<Lettrix::CSelection>(story.story.get());
    selection->SetRange(m_problem->range.gbegin(), m_problem->range.gend());
    m_document->GetTextRoot()->SetCurrentSelection(selection.get());
}

// Replaces the problem's word through a command on the document's selection, so the word has to be
// selected first. Returns true only if the command was applied somewhere; callers move the check
// position only then.
bool CSpellCheckerDlg::replaceProblem(const QString& text)
{
    if (!m_problem || !m_problem->range.gbegin().IsValid() || !m_document)
        return false;
    selectProblem();
    CSelection* selected = m_document->GetSelection();
    if (!selected)
        return false;
    // An empty replacement deletes the word. Both branches are converted to the base pointer type
    // because the conditional operator needs a common one.
    const CPtr<Lettrix::CCmd> command = text.isEmpty() ? CPtr<Lettrix::CCmd>(MakePtr<Lettrix::CCmdDeleteText>())
                                                        : CPtr<Lettrix::CCmd>(MakePtr<Lettrix::CCmdInsertText>(text));
    CCmdGroupScope group(m_document);
    const int applied = ApplyStoryCommand(*selected, command, false, QString(), true);
    return applied > 0;
}

void CSpellCheckerDlg::OnIgnoreAll()
{
    if (!m_problem || !m_checker)
        return;
    // The word must be handed over before nextProblem, which discards m_problem.
    m_checker->IgnoreAll(m_document, m_problem->word);
    nextProblem();
}

void CSpellCheckerDlg::OnChange()
{
    // A word looked up with Suggest stands nowhere in the text: nothing to change.
    if (m_state != kChecking || !m_problem || !m_problem->range.gbegin().IsValid())
        return;
    // The text and the position are taken first because nextProblem refills the field and replaces
    // m_problem. An empty field deletes the word, and the search then resumes at the very place
    // where it stood.
    const QString text = GetDlgItemText(kChangeTo);
    const Lettrix::CLogPos begin = m_problem->range.gbegin();
    // The word's length may change: the search resumes just after the replacement.
    if (replaceProblem(text))
        m_checker->SetCheckPosition(begin.GetStory()->gpos(begin.GetIndex() + Lettrix::CGlyphString(text).size()));
    nextProblem();
}

void CSpellCheckerDlg::OnChangeAll()
{
    if (m_state != kChecking || !m_problem || !m_problem->range.gbegin().IsValid())
        return;
    const QString text = GetDlgItemText(kChangeTo);
    // Listed under the word as found, so that nextProblem replaces later finds without asking.
    // Choosing again for the same word overwrites the earlier replacement.
    m_changeAll[m_problem->word] = text;
    const Lettrix::CLogPos begin = m_problem->range.gbegin();
    // The rest of the paragraph is still checked: the search resumes just after the replacement.
    if (replaceProblem(text))
        m_checker->SetCheckPosition(begin.GetStory()->gpos(begin.GetIndex() + Lettrix::CGlyphString(text).size()));
    nextProblem();
}

void CSpellCheckerDlg::OnAdd()
{
    if (!m_problem || !m_checker)
        return;
    const QString word = wordToAdd();
    // If the word cannot be added, the dialog stays on the same problem and the user can choose
    // otherwise.
    if (!m_checker->AddToUserDictionary(word)) {
        OCMessageBox(LoadResString(kAddFailedText), MB_OK | MB_ICONWARNING);
        return;
    }
    // A word looked up outside a check leads to no further search; only the display is refreshed.
    if (m_state != kChecking) {
        showProblem();
        return;
    }
    // A word typed by the user differs from the one in the text, so it also replaces it there.
    // OnChange reads the same field and then continues the search itself.
    if (word != m_problem->word)
        OnChange();
    else
        nextProblem();
}

void CSpellCheckerDlg::OnSuggest()
{
    if (!m_checker)
        return;
    if (!m_problem) {
        m_problem = std::make_unique<CSpellingError>();
        // There is no text to take a language from, so the document's current one is used for the
        // lookup.
        if (const Lettrix::CRoot* root = m_document ? m_document->GetTextRoot() : nullptr)
            m_problem->language = root->GetCurrentLanguage();
    }
    // The typed word is looked up in the problem at hand, so during a check the result takes the
    // place of the one shown.
    m_checker->FillError(*m_problem, GetDlgItemText(kChangeTo));
    updateControls();
    if (QWidget* suggest = GetDlgItem(kSuggest))
        suggest->setEnabled(false);
}

void CSpellCheckerDlg::openOptions(UINT page)
{
    OptionsManager options(m_view, GetDialogWindow(), page);
    options.DoModal();
    // The title names the current language, which may have changed while the options were open.
    updateTitle();
}

void CSpellCheckerDlg::OnOptions()
{
    openOptions(kSpellingOptionsPage);
}

void CSpellCheckerDlg::OnDictionary()
{
    openOptions(kUserDictionaryPage);
}

void CSpellCheckerDlg::restorePlacement()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    RECT place {};
    if (StoredPlacement(place)) {
        // A place left on a screen that is gone would open the dialog out of reach.
        if (!OUIIsOnScreen(place))
            OUIMoveToNearestMonitor(place, -1, false);
        // Only the position is restored; the stored right and bottom edges serve the screen test
        // above.
        window->move(place.left, place.top);
    }
    // The frame's geometry is stored because move() places a window by its frame. Storing the
    // inner area would shift the dialog by the height of its title bar each time it is reopened.
    QObject::connect(window, &QDialog::finished, window, [window] { StorePlacement(window->frameGeometry()); });
}
