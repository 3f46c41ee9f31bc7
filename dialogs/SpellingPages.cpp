/*
 * Carries the spelling settings and the user's word list between the document's spell checker, the
 * preferences, the text root and the page controls. On the options page the values sit in members:
 * LoadValues fills them, DoDataExchange moves them to and from the controls, and StoreValues
 * writes back just what differs and reports it through the result. On the dictionary page the list
 * control itself holds the working copy, while the words as read and a modified flag let OnOK
 * decide whether to save. The word field and the list drive each other through signals, so code
 * that changes one of them blocks its signals first.
 */
#include "dialogs/SpellingPages.h"

#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/ui/DataExchange.h"
#include "text/SpellChecker.h"
#include "text/SpellCheckerOptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

constexpr unsigned kIdsCannotAddWord = 320;

// DDX_Check works on an int and the page keeps bools, so the flag passes through a local. On
// loading it comes back unchanged; on saving, a state other than 0 counts as true.
void exchangeSpellFlag(CDataExchange* dx, int id, bool& value)
{
    int check = value ? 1 : 0;
    DDX_Check(dx, id, check);
    value = check != 0;
}

} // namespace

// ---- Spell Checker ----

CSpellOptionsPage::CSpellOptionsPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

// Has to run before OnInitDialog, which looks up m_language to choose the entry in the language
// box. Underlining comes from the application's preferences, so it is loaded even without a
// document.
void CSpellOptionsPage::LoadValues()
{
    CVantilDoc* document = GetDocument();
    if (const Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr)
        m_language = root->GetCurrentLanguage();
    m_underline = CPreferences::Instance()->GetAutoSpell();
    CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    // Without a checker the five ignore flags keep the values they had, which are false on a new
    // page.
    if (!checker)
        return;
    const CSpellCheckerOptions& options = checker->GetOptions();
    m_ignoreNumbers = options.GetIgnoreWithinNumbers();
    m_ignoreInitialCapitals = options.GetIgnoreInitialCapital();
    m_ignoreAllCapitals = options.GetIgnoreAllCapitals();
    m_ignoreMixedCase = options.GetIgnoreMixedCapitals();
    m_ignoreDomainNames = options.GetIgnoreDomainNames();
}

void CSpellOptionsPage::FillOptions(CSpellCheckerOptions& options) const
{
    options.SetIgnoreWithinNumbers(m_ignoreNumbers);
    options.SetIgnoreInitialCapital(m_ignoreInitialCapitals);
    options.SetIgnoreAllCapitals(m_ignoreAllCapitals);
    options.SetIgnoreMixedCapitals(m_ignoreMixedCase);
    options.SetIgnoreDomainNames(m_ignoreDomainNames);
}

// Compares and writes the checker options, the underlining and the language independently.
// spellingChanged is set to true but not cleared here, so a change reported earlier in the same
// result survives.
void CSpellOptionsPage::StoreValues(OptionsStoreResult& result)
{
    CVantilDoc* document = GetDocument();
    if (CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr) {
        // Starts from a copy of the checker's options, because FillOptions sets just the five
        // flags shown on the page and the rest must keep their values.
        CSpellCheckerOptions options(checker->GetOptions());
        FillOptions(options);
        if (!options.SameValues(checker->GetOptions())) {
            checker->SetOptions(options);
            result.spellingChanged = true;
        }
    }
    CPreferences* preferences = CPreferences::Instance();
    if (preferences->GetAutoSpell() != m_underline) {
        preferences->SetAutoSpell(m_underline);
        result.spellingChanged = true;
    }
    Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    if (root && root->GetCurrentLanguage() != m_language) {
        root->SetCurrentLanguage(m_language);
        result.spellingChanged = true;
    }
}

BOOL CSpellOptionsPage::OnInitDialog()
{
    // The box is filled before the base call, because DoDataExchange selects by index and an index
    // means nothing in an empty box.
    if (auto* languages = Control<QComboBox>(kLanguageId)) {
        const Lettrix::ProofReaderLanguages* known = Lettrix::ProofReaderLanguages::GetInstance();
        languages->addItems(known->GetNames());
        // Gives -1 when the current language has no entry; the box then shows no choice, and OnOK
        // leaves m_language alone unless the user picks one.
        m_languageIndex = languages->findText(known->GetName(m_language), Qt::MatchExactly);
    }
    OptionsManagerPage::OnInitDialog();
    return TRUE;
}

void CSpellOptionsPage::DoDataExchange(CDataExchange* dx)
{
    // The box is exchanged as a row index; OnOK turns that row into a language code.
    if (auto* languages = qobject_cast<QComboBox*>(dx->PrepareCtrl(kLanguageId))) {
        if (dx->m_bSaveAndValidate)
            m_languageIndex = languages->currentIndex();
        else
            languages->setCurrentIndex(m_languageIndex);
    }
    exchangeSpellFlag(dx, kUnderlineId, m_underline);
    exchangeSpellFlag(dx, kIgnoreNumbersId, m_ignoreNumbers);
    exchangeSpellFlag(dx, kIgnoreInitialCapitalsId, m_ignoreInitialCapitals);
    exchangeSpellFlag(dx, kIgnoreAllCapitalsId, m_ignoreAllCapitals);
    exchangeSpellFlag(dx, kIgnoreMixedCaseId, m_ignoreMixedCase);
    exchangeSpellFlag(dx, kIgnoreDomainNamesId, m_ignoreDomainNames);
}

// A language the text engine does not know keeps the current one.
void CSpellOptionsPage::OnOK()
{
    // Brings m_languageIndex and the flags up to date with the controls; without it the language
    // lookup below would use the row chosen at opening.
    UpdateData(TRUE);
    const auto* languages = Control<QComboBox>(kLanguageId);
    if (languages && m_languageIndex >= 0) {
        const Lettrix::ProofReaderLanguages* known = Lettrix::ProofReaderLanguages::GetInstance();
        // Goes from the row's text to the language of that name and then to its code, so it relies
        // on the box showing the names exactly as GetNames gave them.
        if (const auto* language = known->Get(languages->itemText(m_languageIndex)))
            m_language = language->GetCode();
    }
    OptionsManagerPage::OnOK();
}

// ---- Spelling Dictionary ----

CSpellDictionaryPage::CSpellDictionaryPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

// A dictionary file that does not exist yet is an empty list; one that exists and cannot be read is not.
bool CSpellDictionaryPage::readWords(QStringList& words) const
{
    // Returns whether the list can be trusted as the user's words, not whether it has any. A
    // missing file returns true and leaves words untouched, so the caller passes an empty list.
    const CVantilDoc* document = GetDocument();
    const CSpellChecker* checker = document ? document->GetSpellChecker() : nullptr;
    if (!checker || checker->GetUserDictionaryPath().isEmpty())
        return false;
    QFile file(checker->GetUserDictionaryPath());
    if (!file.exists())
        return true;
    // The engine reads a file it cannot open as an empty list; the page must not take that for the user's words.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // The file was opened just to test that it can be read; the checker reads it through its own
    // path below.
    file.close();
    return checker->ReadUserDictionary(words);
}

BOOL CSpellDictionaryPage::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    // Cleared first because readWords adds nothing for a missing file, and words from an earlier
    // initialisation would otherwise remain.
    m_readWords.clear();
    m_readable = readWords(m_readWords);
    auto* list = Control<QListWidget>(kListId);
    auto* word = Control<QLineEdit>(kWordId);
    if (!list || !word)
        return FALSE;
    list->clear();
    if (!m_readable) {
        m_readWords.clear();
        GetDialogWindow()->setEnabled(false);
        if (auto* note = Control<QLabel>(kNoteId))
            note->setText(QStringLiteral("The user dictionary could not be read, so it cannot be edited here."));
        return FALSE;
    }
    // The list is filled before its signals are connected, so this does not reach
    // listSelectionChanged. The rows are sorted, while m_readWords keeps the order it was read in.
    list->addItems(m_readWords);
    list->sortItems();
    // Each control is the context of its own connection, so the connection ends when that control
    // is destroyed.
    QObject::connect(word, &QLineEdit::textChanged, word, [this] { UpdateButtons(); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { listSelectionChanged(); });
    if (auto* add = Control<QAbstractButton>(kAddId))
        QObject::connect(add, &QAbstractButton::clicked, add, [this] { AddWord(); });
    if (auto* remove = Control<QAbstractButton>(kDeleteId))
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] { DeleteSelected(); });
    UpdateButtons();
    return FALSE;
}

QStringList CSpellDictionaryPage::GetWords() const
{
    QStringList words;
    if (const auto* list = Control<QListWidget>(kListId)) {
        for (int i = 0; i < list->count(); ++i)
            words << list->item(i)->text();
    }
    return words;
}

// Add is offered for an acceptable word the list does not hold (in any case); Delete for one it holds.
void CSpellDictionaryPage::UpdateButtons(bool followTyping)
{
    auto* list = Control<QListWidget>(kListId);
    const auto* word = Control<QLineEdit>(kWordId);
    if (!list || !word)
        return;
    const QString text = word->text();
    QListWidgetItem* found = nullptr;
    // An empty field must match nothing: every string starts with the empty string, so the first
    // row would be selected. With the single word "Paris" listed, typing "pa" finds it but leaves
    // Delete off; "paris" turns Delete on and Add off.
    for (int i = 0; i < list->count() && !text.isEmpty(); ++i) {
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            found = list->item(i);
            break;
        }
    }
    const bool listed = found && found->text().compare(text, Qt::CaseInsensitive) == 0;
    if (auto* add = Control<QAbstractButton>(kAddId))
        add->setEnabled(!listed && CSpellChecker::IsValidUserWord(text));
    if (auto* remove = Control<QAbstractButton>(kDeleteId))
        remove->setEnabled(listed);
    // While the user is moving through the list, or when the call comes from listSelectionChanged,
    // the selection is left as the user made it.
    if (!followTyping || list->hasFocus())
        return;
    // Without the blocker, selecting the found row would run listSelectionChanged and overwrite
    // the typing: "pa" would at once become "Paris".
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (found) {
        found->setSelected(true);
        list->scrollToItem(found);
    }
}

void CSpellDictionaryPage::listSelectionChanged()
{
    auto* list = Control<QListWidget>(kListId);
    auto* word = Control<QLineEdit>(kWordId);
    if (!list || !word)
        return;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Keeps the new text from calling UpdateButtons as if it had been typed; the call below
    // updates the buttons without touching the selection.
    const QSignalBlocker blocker(word);
    word->setText(selected.isEmpty() ? QString() : selected.front()->text());
    UpdateButtons(false);
}

void CSpellDictionaryPage::AddWord()
{
    auto* list = Control<QListWidget>(kListId);
    auto* word = Control<QLineEdit>(kWordId);
    if (!list || !word)
        return;
    const QString text = word->text();
    // MatchFixedString compares whole strings without regard to case, so "paris" is refused when
    // "Paris" is listed. The checks are repeated here because AddWord is public and can run
    // without the Add button.
    const bool listed = !list->findItems(text, Qt::MatchFixedString).isEmpty();
    if (!CSpellChecker::IsValidUserWord(text) || listed) {
        OCMessageBox(LoadResString(kIdsCannotAddWord), MB_OK | MB_ICONWARNING);
        word->selectAll();
        word->setFocus();
        return;
    }
    auto* item = new QListWidgetItem(text);
    list->addItem(item);
    list->sortItems();
    {
        // Clearing the selection would otherwise run listSelectionChanged and empty the word
        // field.
        const QSignalBlocker blocker(list);
        list->clearSelection();
        item->setSelected(true);
    }
    m_modified = true;
    UpdateButtons();
    word->setFocus();
}

void CSpellDictionaryPage::DeleteSelected()
{
    auto* list = Control<QListWidget>(kListId);
    if (!list)
        return;
    // Keeps the word field from changing as selected rows disappear.
    const QSignalBlocker blocker(list);
    // Runs from the last row up, so a removal does not shift rows still to be visited. Going
    // forward with rows 2 and 3 selected, taking row 2 would move row 3 into its place and skip
    // it.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->item(i)->isSelected()) {
            // takeItem hands the item over to the caller, so it has to be deleted here.
            delete list->takeItem(i);
            m_modified = true;
        }
    }
    UpdateButtons();
    if (auto* word = Control<QLineEdit>(kWordId))
        word->setFocus();
}

void CSpellDictionaryPage::OnOK()
{
    if (!m_readable || !m_modified)
        return;
    QStringList words = GetWords();
    QStringList before = m_readWords;
    // Both copies are sorted because the list shows a different order from the file. A word
    // deleted and then added again sets m_modified but leaves the sorted lists equal, and nothing
    // is written.
    words.sort();
    before.sort();
    if (words == before)
        return;
    if (CSpellChecker* checker = GetDocument() ? GetDocument()->GetSpellChecker() : nullptr)
        checker->SaveUserDictionary(GetWords());
}
