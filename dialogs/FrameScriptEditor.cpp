/*
 * Edits a frame script as an ordered list of named code blocks. The constructor splits the text
 * into a preamble and blocks and loads the snippet library; GetText joins preamble and blocks
 * again. m_blocks and m_placed run in parallel: index i holds a block and the snippet that makes
 * its code, or null for plain code, so every insert, removal or swap has to touch both. Handlers
 * change these vectors and call Refill, which rebuilds the list and then calls UpdateButtons to
 * show the selected block. m_updating keeps changes made by the program from being taken for the
 * user's typing.
 */
#include "dialogs/FrameScriptEditor.h"

#include "dialogs/ScriptCodeEditor.h"
#include "dialogs/ScriptSnippetDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/SWFRC.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <utility>

namespace {
constexpr unsigned kNewActionName = 954;
constexpr unsigned kFlattenedCodeName = 949;
constexpr unsigned kScriptHolds = 4574;
constexpr unsigned kScriptLineUnknown = 4575;
constexpr unsigned kEditLinkedRefused = 873;
constexpr unsigned kEditToCodeQuestion = 912;
constexpr unsigned kFlattenLinkedRefused = 916;
constexpr unsigned kFlattenToCodeQuestion = 921;
// Folders nested deeper than this are not a library anyone keeps; a loop of links stops here.
constexpr int kMaxFolderDepth = 16;

// A snippet with resource linkage makes its code from it; its code cannot be edited or merged by hand.
bool HasLinkage(const CScriptSnippet* snippet) { return snippet && !snippet->GetResources().isEmpty(); }
// Like HasLinkage, this accepts null, which is what m_placed holds for a block of plain code.
bool HasParameters(const CScriptSnippet* snippet) { return snippet && snippet->GetParameterCount() > 0; }
}

CFrameScriptEditor::CFrameScriptEditor(const QString& actions, QWidget* parent, CVantilDoc* document,
                                       const QString& folder)
    : OCBaseDialog(IDD, parent), m_document(document)
{
    LoadFolder(folder.isEmpty() ? SnippetFolder() : folder, {}, 0);
    FrameScriptBlocks::Parse(actions, m_preamble, m_blocks);
    // Blocks parsed from text start with null snippets, so they are plain code even if a snippet
    // once produced them.
    m_placed.resize(m_blocks.size());
}

// Records each folder before what is inside it, and subfolders before the folder's own snippets.
// FillTree relies on this order to find a parent already made. At the depth limit the folder's
// snippets are still loaded, but its subfolders are not entered.
void CFrameScriptEditor::LoadFolder(const QString& folder, const QStringList& path, int depth)
{
    const QDir dir(folder);
    if (depth < kMaxFolderDepth) {
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name)) {
            QStringList below = path;
            below.push_back(name);
            m_tree.push_back({below, -1});
            LoadFolder(dir.filePath(name), below, depth + 1);
        }
    }
    for (std::unique_ptr<CScriptSnippet>& snippet : CScriptSnippet::LoadFolder(folder)) {
        // The index is taken before the snippet is appended, so it is the position the snippet is
        // about to get.
        m_tree.push_back({path, static_cast<int>(m_snippets.size())});
        m_snippets.push_back(std::move(snippet));
    }
}

// A folder's parent is its path without the last name, while a snippet's parent is its whole path.
// The folder {"A", "B"} therefore goes under {"A"}, and so does a snippet whose path is {"A"}. An
// empty path matches no folder, which puts the item at the top level.
void CFrameScriptEditor::FillTree(QTreeWidget& tree) const
{
    tree.clear();
    // The category item of each path made so far.
    std::vector<std::pair<QStringList, QTreeWidgetItem*>> folders;
    const auto parentOf = [&folders](const QStringList& path) -> QTreeWidgetItem* {
        for (const auto& [at, item] : folders)
            if (at == path)
                return item;
        return nullptr;
    };
    for (const TreeEntry& entry : m_tree) {
        const QStringList above = entry.snippet < 0 ? entry.path.mid(0, entry.path.size() - 1) : entry.path;
        QTreeWidgetItem* parent = parentOf(above);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        if (entry.snippet < 0) {
            item->setText(0, entry.path.back());
            item->setData(0, kSnippetRole, -1);
            folders.emplace_back(entry.path, item);
        } else {
            item->setText(0, m_snippets[static_cast<size_t>(entry.snippet)]->GetName());
            item->setData(0, kSnippetRole, entry.snippet);
        }
    }
}

// Appends to both vectors, so they stay the same length, and selects the new last row.
void CFrameScriptEditor::AddBlock(const FrameScriptBlocks::Block& block, std::shared_ptr<CScriptSnippet> snippet)
{
    m_blocks.push_back(block);
    m_placed.push_back(std::move(snippet));
    Refill(static_cast<int>(m_blocks.size()) - 1);
}

// Gives null for a row out of range, so the -1 from Selected() can be passed straight in.
const CScriptSnippet* CFrameScriptEditor::PlacedSnippet(int row) const
{
    return row >= 0 && row < static_cast<int>(m_placed.size()) ? m_placed[static_cast<size_t>(row)].get() : nullptr;
}

CFrameScriptEditor::~CFrameScriptEditor() = default;

QString CFrameScriptEditor::SnippetFolder()
{
    return QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(QStringLiteral("Actions"));
}

bool CFrameScriptEditor::AddSnippet(int n)
{
    if (n < 0 || n >= static_cast<int>(m_snippets.size()))
        return false;
    // The copy is filled in; the listed snippet stays as the file gives it.
    std::shared_ptr<CScriptSnippet> snippet = m_snippets[static_cast<size_t>(n)]->Clone();
    if (snippet->GetParameterCount() > 0) {
        CScriptSnippetDlg parameters(m_document, *snippet, GetWidget());
        if (parameters.DoModal() != IDOK)
            return false;
    }
    // Built before the next call, which may move the snippet away.
    const FrameScriptBlocks::Block block{snippet->GetName(), snippet->GenerateCode()};
    // Only a snippet that makes its code from something else is worth keeping with the block.
    AddBlock(block, HasParameters(snippet.get()) || HasLinkage(snippet.get()) ? std::move(snippet) : nullptr);
    return true;
}

bool CFrameScriptEditor::EditParams()
{
    const int row = Selected();
    // This test also covers an empty selection: row -1 gives a null snippet, which has no
    // parameters, so the indexing below has a valid row.
    if (!HasParameters(PlacedSnippet(row)))
        return false;
    // The dialog works on a copy, so that Cancel leaves the block's values as they were.
    const std::shared_ptr<CScriptSnippet> edited = m_placed[static_cast<size_t>(row)]->Clone();
    CScriptSnippetDlg parameters(m_document, *edited, GetWidget());
    if (parameters.DoModal() != IDOK)
        return false;
    m_placed[static_cast<size_t>(row)] = edited;
    // The block's code is generated anew from the edited copy, so it keeps matching the snippet
    // stored beside it.
    m_blocks[static_cast<size_t>(row)].code = edited->GenerateCode();
    Refill(row);
    return true;
}

// Returns true only when the code editor was closed with OK. A block with linkage is refused, and
// one with parameters needs a Yes first, because hand-edited code would no longer follow from its
// parameters.
bool CFrameScriptEditor::EditCode()
{
    const int row = Selected();
    if (row < 0)
        return false;
    const CScriptSnippet* placed = PlacedSnippet(row);
    if (HasLinkage(placed)) {
        OCMessageBox(LoadResString(kEditLinkedRefused), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (HasParameters(placed) && OCMessageBox(LoadResString(kEditToCodeQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CScriptCodeEditor editor(m_blocks[static_cast<size_t>(row)].code, true, GetWidget());
    const bool changed = editor.DoModal() == IDOK;
    // Agreed to, the block is plain code from now on, whether or not the code was changed.
    m_placed[static_cast<size_t>(row)] = nullptr;
    if (changed)
        m_blocks[static_cast<size_t>(row)].code = editor.GetCode();
    // Needed after Cancel too: the block has lost its snippet, so the code box becomes editable
    // and the Params button turns off.
    Refill(row);
    return changed;
}

// Merges all blocks into one, keeping their order. A single block with linkage refuses the whole
// merge, and this is checked before the question about parameters, so nobody is asked about a
// merge that cannot happen.
bool CFrameScriptEditor::Flatten()
{
    if (m_blocks.size() < 2)
        return false;
    const auto any = [this](bool (*test)(const CScriptSnippet*)) {
        for (const auto& placed : m_placed)
            if (test(placed.get()))
                return true;
        return false;
    };
    if (any(HasLinkage)) {
        OCMessageBox(LoadResString(kFlattenLinkedRefused), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (any(HasParameters) && OCMessageBox(LoadResString(kFlattenToCodeQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    QString code;
    // Each block is followed by a line break, so the last statement of one cannot run into the
    // next: "a" and "b" become "a\r\nb\r\n".
    for (const FrameScriptBlocks::Block& block : m_blocks)
        code += block.code + QStringLiteral("\r\n");
    // Both vectors are replaced together; the preamble stays apart and is not merged in.
    m_blocks = {{LoadResString(kFlattenedCodeName), code}};
    m_placed = {nullptr};
    Refill(0);
    return true;
}

BOOL CFrameScriptEditor::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kNameId));
    auto* code = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCodeId));
    const auto button = [this](int id) { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); };
    // Without the list, the name box and the code box nothing is wired up, but the dialog still
    // opens.
    if (!list || !name || !code)
        return TRUE;
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this] { UpdateButtons(); });
    // textEdited comes only from typing, not from setText. The list item is renamed in place,
    // because a Refill would set the name box's text again while the user types in it.
    QObject::connect(name, &QLineEdit::textEdited, name, [this, list](const QString& text) {
        const int row = Selected();
        if (m_updating || row < 0)
            return;
        m_blocks[static_cast<size_t>(row)].name = text;
        list->item(row)->setText(text);
    });
    // textChanged also comes from setPlainText, so the m_updating test is essential: without it,
    // just selecting a block would write its code back with the line ends the text box uses.
    QObject::connect(code, &QPlainTextEdit::textChanged, code, [this, code] {
        const int row = Selected();
        if (!m_updating && row >= 0)
            m_blocks[static_cast<size_t>(row)].code = code->toPlainText();
    });
    if (QAbstractButton* b = button(kNewId))
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [this] { AddBlock({LoadResString(kNewActionName), QString()}, nullptr); });
    if (QAbstractButton* b = button(kDeleteId)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [this] {
            const int row = Selected();
            if (row < 0)
                return;
            m_blocks.erase(m_blocks.begin() + row);
            m_placed.erase(m_placed.begin() + row);
            // After a deletion no row is selected, so a second click does not remove the next
            // block.
            Refill(-1);
        });
    }
    for (const int id : {kUpId, kDownId}) {
        if (QAbstractButton* b = button(id)) {
            QObject::connect(b, &QAbstractButton::clicked, b, [this, id] {
                const int row = Selected();
                const int to = id == kUpId ? row - 1 : row + 1;
                // The bounds are checked before either swap. Up on row 2 gives target 1; Up on row
                // 0 gives -1 and does nothing.
                if (row < 0 || to < 0 || to >= static_cast<int>(m_blocks.size()))
                    return;
                std::swap(m_blocks[static_cast<size_t>(row)], m_blocks[static_cast<size_t>(to)]);
                std::swap(m_placed[static_cast<size_t>(row)], m_placed[static_cast<size_t>(to)]);
                Refill(to);
            });
        }
    }
    if (QAbstractButton* b = button(kTestId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { OnTest(); });
    auto* snippets = qobject_cast<QTreeWidget*>(GetDlgItem(kSnippetsId));
    // The snippet of the tree's current item; -1 for a folder or none.
    const auto chosen = [snippets] {
        const QTreeWidgetItem* item = snippets ? snippets->currentItem() : nullptr;
        return item ? item->data(0, kSnippetRole).toInt() : -1;
    };
    QAbstractButton* add = button(kAddSnippetId);
    if (snippets) {
        // Filled before the signal is connected, so building the tree does not trigger the
        // handler; the Add button gets its first state separately below.
        FillTree(*snippets);
        QObject::connect(snippets, &QTreeWidget::currentItemChanged, snippets, [add, chosen] {
            if (add)
                add->setEnabled(chosen() >= 0);
        });
        // A double click on a folder opens or closes it; on a snippet it adds it.
        QObject::connect(snippets, &QTreeWidget::itemDoubleClicked, snippets, [this, chosen] {
            if (chosen() >= 0)
                AddSnippet(chosen());
        });
    }
    if (add) {
        add->setEnabled(chosen() >= 0);
        QObject::connect(add, &QAbstractButton::clicked, add, [this, chosen] { AddSnippet(chosen()); });
    }
    if (QAbstractButton* b = button(kParamsId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { EditParams(); });
    if (QAbstractButton* b = button(kEditCodeId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { EditCode(); });
    if (QAbstractButton* b = button(kFlattenId))
        QObject::connect(b, &QAbstractButton::clicked, b, [this] { Flatten(); });
    Refill(m_blocks.empty() ? -1 : 0);
    return TRUE;
}

// The list's row is checked against m_blocks, so a result other than -1 can index both vectors.
int CFrameScriptEditor::Selected() const
{
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    const int row = list ? list->currentRow() : -1;
    return row >= 0 && row < static_cast<int>(m_blocks.size()) ? row : -1;
}

// Clearing and filling the list changes its current row, which would run UpdateButtons on a
// half-built list; m_updating holds that off. The flag has to be cleared before the call at the
// end, as UpdateButtons returns at once while it is set. A select of -1 leaves no row selected.
void CFrameScriptEditor::Refill(int select)
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kBlocksId));
    if (!list)
        return;
    m_updating = true;
    list->clear();
    for (const FrameScriptBlocks::Block& block : m_blocks)
        list->addItem(block.name);
    list->setCurrentRow(select);
    m_updating = false;
    UpdateButtons();
}

void CFrameScriptEditor::UpdateButtons()
{
    if (m_updating)
        return;
    m_updating = true;
    const int row = Selected();
    const int count = static_cast<int>(m_blocks.size());
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(on);
    };
    enable(kDeleteId, row >= 0);
    enable(kUpId, row > 0);
    // With three blocks, row 2 enables Up but not Down, and row 0 the reverse.
    enable(kDownId, row >= 0 && row < count - 1);
    enable(kNameId, row >= 0);
    enable(kCodeId, row >= 0);
    // Stays enabled for blocks with linkage as well; EditCode then explains the refusal in a
    // message.
    enable(kEditCodeId, row >= 0);
    enable(kFlattenId, count > 1);
    const CScriptSnippet* placed = PlacedSnippet(row);
    enable(kParamsId, HasParameters(placed));
    if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kNameId)))
        name->setText(row >= 0 ? m_blocks[static_cast<size_t>(row)].name : QString());
    if (auto* code = qobject_cast<QPlainTextEdit*>(GetDlgItem(kCodeId))) {
        code->setPlainText(row >= 0 ? m_blocks[static_cast<size_t>(row)].code : QString());
        // A placed snippet's code follows its parameters and linkage: Params or Edit Code change it.
        code->setReadOnly(HasParameters(placed) || HasLinkage(placed));
    }
    m_updating = false;
}

// Writes only the preamble and the blocks. The parameter values in m_placed are not passed on, so
// a script opened again has plain code blocks.
QString CFrameScriptEditor::GetText() const
{
    return FrameScriptBlocks::Write(m_preamble, m_blocks);
}

// Compiles the whole text, preamble included, so a failing line refers to that text and not to the
// code of the selected block. The compiled bytes are dropped; only the outcome is shown and
// returned.
bool CFrameScriptEditor::OnTest()
{
    QByteArray actions;
    int line = 0;
    const bool holds = OrvexGDI::CompileFrameScript(GetText(), actions, &line);
    if (auto* result = qobject_cast<QLabel*>(GetDlgItem(kResultId)))
        result->setText(holds ? LoadResString(kScriptHolds) : LoadResString(kScriptLineUnknown).arg(line));
    return holds;
}
