/*
 * Moves auto-correct rules and replacement pairs between the text engine and two option pages
 * through small sinks: the engine writes its entries into a sink and, for the rules, reads the
 * checks back through one. The replacements page works on m_tables, a copy per language that
 * GetTable loads on first use, while m_edited names the languages whose copy was changed. Typed
 * text reaches the fields through UpdateData, so the typing and button handlers read the controls
 * before they judge it. GetTable must run before anything is written to m_tables, because OnOK
 * takes an entry absent from the copy as deleted.
 */
#include "dialogs/AutoCorrectPages.h"

#include "document/AutoCorrector.h"
#include "document/VantilDoc.h"
#include "platform/textengine/AutoCorrect.h"
#include "platform/textengine/Root.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

constexpr std::int32_t kAutoCorrectFallbackLanguage = 2057;

// The engine's lists into a check list box.
class CheckListRuleSink final : public Lettrix::IListSink {
public:
    explicit CheckListRuleSink(CCheckListBox& list) : m_list(list) {}
    void Clear() override { m_list.ResetContent(); }
    int Add(const QString& text, std::intptr_t data, bool checked) override
    {
        // Data and check go to the index the box returned, so they belong to this line wherever
        // the box put it.
        const int index = m_list.AddString(text);
        m_list.SetItemData(index, data);
        m_list.SetCheck(index, checked ? 1 : 0);
        return index;
    }
    int GetCount() const override { return m_list.GetCount(); }
    bool IsChecked(int index) const override { return m_list.GetCheck(index) != 0; }
    std::intptr_t GetData(int index) const override { return m_list.GetItemData(index); }
    void Select(int index) override { m_list.SetCurSel(index); }

private:
    CCheckListBox& m_list;
};

// The languages of the replacement table into a combo (data: the code).
class LanguageComboSink final : public Lettrix::IListSink {
public:
    explicit LanguageComboSink(QComboBox& combo) : m_combo(combo) {}
    void Clear() override { m_combo.clear(); }
    int Add(const QString& text, std::intptr_t data, bool) override
    {
        m_combo.addItem(text, qlonglong(data));
        return m_combo.count() - 1;
    }
    int GetCount() const override { return m_combo.count(); }
    bool IsChecked(int) const override { return false; }
    std::intptr_t GetData(int index) const override { return std::intptr_t(m_combo.itemData(index).toLongLong()); }
    void Select(int index) override { m_combo.setCurrentIndex(index); }

private:
    QComboBox& m_combo;
};

// A language's replacements ("abbreviation\treplacement" entries) into a table.
class ReplacementTableSink final : public Lettrix::IListSink {
public:
    explicit ReplacementTableSink(OptionsManagerReplacements::Table& table) : m_table(table) {}
    void Clear() override { m_table.clear(); }
    int Add(const QString& text, std::intptr_t, bool) override
    {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // An entry without a tab, or with nothing before it, is skipped. "teh\tthe" has its tab at
        // 3 and gives the key "teh" and the value "the"; further tabs stay in the replacement.
        if (tab > 0)
            m_table[text.left(tab)] = text.mid(tab + 1);
        return int(m_table.size()) - 1;
    }
    int GetCount() const override { return int(m_table.size()); }
    bool IsChecked(int) const override { return false; }
    std::intptr_t GetData(int) const override { return 0; }
    void Select(int) override {}

private:
    OptionsManagerReplacements::Table& m_table;
};

// Falls back when there is no document, no text root, or a current language of 0 or less, so
// callers get a positive code in each case.
std::int32_t typingLanguage(const CVantilDoc* document)
{
    const Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    return root && root->GetCurrentLanguage() > 0 ? root->GetCurrentLanguage() : kAutoCorrectFallbackLanguage;
}

} // namespace

// ---- Auto-Correct options ----

OptionsManagerAutoCorrect::OptionsManagerAutoCorrect(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

std::int32_t OptionsManagerAutoCorrect::GetLanguage() const
{
    return typingLanguage(GetDocument());
}

BOOL OptionsManagerAutoCorrect::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    // Load returns early while the list has no widget, so the attaching has to come first.
    m_rules.Attach(Control<QListWidget>(kRulesId));
    Load();
    return TRUE;
}

void OptionsManagerAutoCorrect::Load()
{
    const CVantilDoc* document = GetDocument();
    const AutoCorrector* engine = document ? document->GetAutoCorrector() : nullptr;
    if (!engine || !m_rules.GetWidget())
        return;
    CheckListRuleSink sink(m_rules);
    engine->PopulateCheckList(sink, GetLanguage());
}

// The engine reads the checks back through the same kind of sink that Load filled, then the
// configuration is saved. Without an engine or a list nothing is harvested or saved.
void OptionsManagerAutoCorrect::OnOK()
{
    OptionsManagerPage::OnOK();
    const CVantilDoc* document = GetDocument();
    const AutoCorrector* engine = document ? document->GetAutoCorrector() : nullptr;
    if (!engine || !m_rules.GetWidget())
        return;
    CheckListRuleSink sink(m_rules);
    engine->HarvestCheckList(sink, GetLanguage());
    Lettrix::AutoCorrectCfgOptions::Instance()->SaveDefaultConfiguration();
}

// ---- Replacements ----

OptionsManagerReplacements::OptionsManagerReplacements(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
    // A virtual call in a constructor runs this class's own Load. While the page has no window it
    // sets the switch and empties the two texts, then stops before the controls.
    Load();
}

// Refreshes the switch and the two texts but leaves m_tables and m_edited alone, so table edits
// not yet confirmed survive a reload.
void OptionsManagerReplacements::Load()
{
    m_replaceWhileTyping = Lettrix::AutoCorrectCfgOptions::Instance()->ReplaceTextAsYouType();
    m_replaceText.clear();
    m_withText.clear();
    if (!GetSafeHwnd())
        return;
    UpdateData(FALSE);
    updateButtons();
    fillList();
}

BOOL OptionsManagerReplacements::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    if (auto* list = Control<QTreeWidget>(kListId)) {
        list->setColumnCount(2);
        list->setHeaderHidden(true);
        list->setRootIsDecorated(false);
        list->setColumnWidth(0, list->width() / 2);
        QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this] { listSelectionChanged(); });
    }
    // textEdited reports typing but not setText, so text that the page itself writes into the
    // edits does not come back here as an edit.
    if (auto* replace = Control<QLineEdit>(kReplaceId))
        QObject::connect(replace, &QLineEdit::textEdited, replace, [this] { replaceTextChanged(); });
    if (auto* with = Control<QLineEdit>(kWithId))
        QObject::connect(with, &QLineEdit::textEdited, with, [this] {
            UpdateData(TRUE);
            updateButtons();
        });
    if (auto* add = Control<QAbstractButton>(kAddId))
        QObject::connect(add, &QAbstractButton::clicked, add, [this] { AddOrReplace(); });
    if (auto* remove = Control<QAbstractButton>(kDeleteId))
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] { Delete(); });
    // activated is emitted for a person's choice and not for setCurrentIndex, so SelectLanguage
    // can set the index without calling itself again.
    if (auto* languages = Control<QComboBox>(kLanguageId))
        QObject::connect(languages, &QComboBox::activated, languages, [this](int index) { SelectLanguage(index); });
    return TRUE;
}

// Runs in both directions: UpdateData(TRUE) reads the controls into the fields and
// UpdateData(FALSE) writes them out. The switch passes through an int for DDX_Check, and writing
// out leaves its value unchanged.
void OptionsManagerReplacements::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kReplaceId, m_replaceText);
    DDX_Text(dx, kWithId, m_withText);
    int check = m_replaceWhileTyping ? 1 : 0;
    DDX_Check(dx, kReplaceWhileTypingId, check);
    m_replaceWhileTyping = check != 0;
}

BOOL OptionsManagerReplacements::OnSetActive()
{
    // The languages are filled in once; later activations return here and keep the chosen
    // language. Without a window the flag stays false, so the next activation tries again.
    if (m_languagesFilled || !GetSafeHwnd())
        return TRUE;
    m_languagesFilled = true;
    if (auto* languages = Control<QComboBox>(kLanguageId)) {
        LanguageComboSink sink(*languages);
        Lettrix::AutoCorrectReplacementMap::Instance()->PopulateLanguageList(sink, 0);
        // The code is looked up as qlonglong, the type LanguageComboSink stored. A typing language
        // without replacements of its own in the list gives -1, and the combo keeps its current
        // line.
        const int typing = languages->findData(qlonglong(typingLanguage(GetDocument())));
        if (typing >= 0)
            languages->setCurrentIndex(typing);
    }
    // Has to follow the choice of language, which fillList reads from the combo; setting the index
    // in code does not trigger SelectLanguage.
    fillList();
    updateButtons();
    UpdateData(FALSE);
    if (auto* replace = Control<QLineEdit>(kReplaceId))
        replace->setFocus();
    return TRUE;
}

std::int32_t OptionsManagerReplacements::GetSelectedLanguage() const
{
    const auto* languages = Control<QComboBox>(kLanguageId);
    return languages && languages->currentIndex() >= 0 ? std::int32_t(languages->currentData().toLongLong()) : 0;
}

// The engine is asked once per language; after that the page's copy answers, edits included, even
// if it is empty. The reference stays valid when other languages are loaded, since std::map does
// not move its elements.
const OptionsManagerReplacements::Table& OptionsManagerReplacements::GetTable(std::int32_t language)
{
    auto found = m_tables.find(language);
    if (found != m_tables.end())
        return found->second;
    Table& table = m_tables[language];
    ReplacementTableSink sink(table);
    Lettrix::AutoCorrectReplacementMap::Instance()->PopulateReplacementList(language, sink);
    return table;
}

void OptionsManagerReplacements::fillList()
{
    auto* list = Control<QTreeWidget>(kListId);
    if (!list)
        return;
    // Clearing the list would otherwise report a selection change and run listSelectionChanged in
    // the middle of the refill.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& [abbreviation, replacement] : GetTable(GetSelectedLanguage()))
        new QTreeWidgetItem(list, {abbreviation, replacement});
}

QString OptionsManagerReplacements::GetAddCaption() const
{
    const auto* add = Control<QAbstractButton>(kAddId);
    return add ? add->text() : QString();
}

// Judges m_replaceText by an exact, case-sensitive lookup: with "teh" in the table, "teh" gives
// Replace while "te" or "Teh" gives Add. The field must be up to date before the call.
void OptionsManagerReplacements::captionRule()
{
    const Table& table = GetTable(GetSelectedLanguage());
    if (auto* add = Control<QAbstractButton>(kAddId))
        add->setText(table.count(m_replaceText) ? QStringLiteral("&Replace") : QStringLiteral("&Add"));
}

void OptionsManagerReplacements::updateButtons()
{
    if (auto* add = Control<QAbstractButton>(kAddId))
        add->setEnabled(!m_replaceText.isEmpty() && !m_withText.isEmpty());
    const auto* list = Control<QTreeWidget>(kListId);
    if (auto* remove = Control<QAbstractButton>(kDeleteId))
        remove->setEnabled(list && !list->selectedItems().isEmpty());
}

// The first entry that begins with the typed abbreviation becomes the current one.
void OptionsManagerReplacements::replaceTextChanged()
{
    UpdateData(TRUE);
    captionRule();
    if (auto* list = Control<QTreeWidget>(kListId)) {
        // With signals on, selecting the match would run listSelectionChanged, which writes the
        // whole abbreviation into the edit: typing "te" would at once become "teh".
        const QSignalBlocker blocker(list);
        list->clearSelection();
        // An empty text is the beginning of every string, so it is kept out of the search and
        // leaves nothing selected.
        for (int i = 0; i < list->topLevelItemCount() && !m_replaceText.isEmpty(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (item->text(0).startsWith(m_replaceText)) {
                list->setCurrentItem(item);
                list->scrollToItem(item);
                break;
            }
        }
    }
    // The blocked signals did not reach listSelectionChanged, so the Delete button is brought in
    // line with the new selection here.
    updateButtons();
}

void OptionsManagerReplacements::listSelectionChanged()
{
    const auto* list = Control<QTreeWidget>(kListId);
    const QList<QTreeWidgetItem*> selected = list ? list->selectedItems() : QList<QTreeWidgetItem*>();
    if (!selected.isEmpty()) {
        m_replaceText = selected.front()->text(0);
        const Table& table = GetTable(GetSelectedLanguage());
        // The replacement comes from the page's table and not from the row's second column; if the
        // abbreviation is not found, the previous text stays.
        if (const auto found = table.find(m_replaceText); found != table.end())
            m_withText = found->second;
        captionRule();
        UpdateData(FALSE);
    }
    updateButtons();
}

void OptionsManagerReplacements::AddOrReplace()
{
    UpdateData(TRUE);
    // Repeats the condition that enables the button, because this method is public and can be
    // called without it.
    if (m_replaceText.isEmpty() || m_withText.isEmpty())
        return;
    const std::int32_t language = GetSelectedLanguage();
    // Called for its loading. Indexing m_tables first would create an empty table that GetTable
    // then takes as loaded, and OnOK would remove the engine's other entries of that language.
    GetTable(language);
    m_tables[language][m_replaceText] = m_withText;
    m_edited.insert(language);
    fillList();
    captionRule();
    // Selects the stored entry again after the refill. The map sorts a text before longer ones
    // that begin with it, so the first match is the exact one.
    replaceTextChanged();
}

void OptionsManagerReplacements::Delete()
{
    UpdateData(TRUE);
    const std::int32_t language = GetSelectedLanguage();
    GetTable(language);
    // The text in the edit decides what goes, not the selected row. A text without an exact entry
    // erases nothing and does not mark the language as edited.
    if (m_tables[language].erase(m_replaceText) == 0)
        return;
    m_edited.insert(language);
    fillList();
    // The deleted pair is still in the edits, so the caption turns back to Add and one click
    // restores it.
    captionRule();
    updateButtons();
}

void OptionsManagerReplacements::SelectLanguage(int index)
{
    if (auto* languages = Control<QComboBox>(kLanguageId))
        languages->setCurrentIndex(index);
    // Reads the typed text so that the caption is judged against the new language's table. Edits
    // to the previous language stay in its own copy.
    UpdateData(TRUE);
    fillList();
    captionRule();
    updateButtons();
}

void OptionsManagerReplacements::OnOK()
{
    // A page that never got a window hands on the switch as Load found it.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    Lettrix::AutoCorrectReplacementMap* map = Lettrix::AutoCorrectReplacementMap::Instance();
    for (const std::int32_t language : m_edited) {
        Table engine;
        ReplacementTableSink sink(engine);
        // The engine's present table is read afresh and compared with the kept one, so that just
        // the differences are sent. With a=1, b=2 in the engine and b=3, c=4 kept, a is removed, b
        // and c are written.
        map->PopulateReplacementList(language, sink);
        const Table& kept = m_tables[language];
        for (const auto& [abbreviation, replacement] : engine) {
            if (!kept.count(abbreviation))
                map->RemoveRepMapSymbol(abbreviation, language);
        }
        for (const auto& [abbreviation, replacement] : kept) {
            const auto found = engine.find(abbreviation);
            if (found == engine.end() || found->second != replacement)
                map->AddReplaceRepMapSymbol(abbreviation, replacement, language);
        }
    }
    // The engine now matches the copies, so a second OK has no table edits to send.
    m_edited.clear();
    Lettrix::AutoCorrectCfgOptions::Instance()->ReplaceTextAsYouType(m_replaceWhileTyping);
    map->SaveDefaultConfiguration();
    Lettrix::AutoCorrectCfgOptions::Instance()->SaveDefaultConfiguration();
}
