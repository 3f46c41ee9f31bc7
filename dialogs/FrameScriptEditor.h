#pragma once
// CFrameScriptEditor: a frame's script as named blocks: add ready-made snippets from the tree of the Actions
// folder and its sub-folders, set a placed snippet's parameters again, delete, reorder and rename blocks, edit
// their code and flatten them into one; Test compiles the whole script and names the line of anything it does
// not know. OK gives the text (GetText); the dialog changes nothing itself.
#include "animation/FrameScriptBlocks.h"
#include "platform/gdi/ScriptSnippet.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QStringList>

#include <memory>
#include <vector>

class CVantilDoc;
class QTreeWidget;

class CFrameScriptEditor : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4535;
    static constexpr int kBlocksId = 4565;
    static constexpr int kNameId = 4570;
    static constexpr int kCodeId = 4571;
    static constexpr int kNewId = 3035;
    static constexpr int kDeleteId = 4569;
    static constexpr int kUpId = 4475;
    static constexpr int kDownId = 4476;
    static constexpr int kTestId = 4572;
    static constexpr int kResultId = 4573;
    static constexpr int kSnippetsId = 4562;
    static constexpr int kParamsId = 3036;
    static constexpr int kAddSnippetId = 4567;
    static constexpr int kEditCodeId = 4568;
    static constexpr int kFlattenId = 3038;

    // document (may be null) gives the snippets' parameters their lists of names; folder is where the snippets
    // are (empty: the installation's Actions folder).
    CFrameScriptEditor(const QString& actions, QWidget* parent = nullptr, CVantilDoc* document = nullptr,
                       const QString& folder = QString());
    ~CFrameScriptEditor() override;

    // The installation's Actions folder, where the snippets are.
    static QString SnippetFolder();
    const std::vector<std::unique_ptr<CScriptSnippet>>& GetSnippets() const { return m_snippets; }
    // The snippets in the order the tree lists them: a folder's sub-folders (by name, each with everything in it)
    // before its own snippets (by file name). The tree's items of snippets hold their index here.
    static constexpr int kSnippetRole = 0x0100 + 1;
    // Add Snippet: a copy of snippet n with its parameters asked for (when it has any) becomes a new block of
    // its code, which keeps the snippet so that Params can set them again; false when they were cancelled.
    bool AddSnippet(int n);
    // Params: the selected block's snippet's parameters again; its code follows them. False without a snippet
    // with parameters, or when cancelled.
    bool EditParams();
    // Edit Code: the selected block's code in the code editor. A block with resource linkage is refused; one
    // with parameters becomes plain code once the person agrees.
    bool EditCode();

    // Flatten: the blocks' codes, in order and each ended by a line break, become the one block "Flattened Code";
    // false, changing nothing, with fewer than two blocks, when a block has resource linkage, or when the person
    // keeps the blocks with parameters.
    bool Flatten();

    // The script as the dialog now holds it.
    QString GetText() const;
    const std::vector<FrameScriptBlocks::Block>& GetBlocks() const { return m_blocks; }

    // Test: compiles the script; the result line tells whether it holds, or which line does not.
    bool OnTest();

protected:
    BOOL OnInitDialog() override;

private:
    // What the tree lists, in order: a folder (snippet -1) or a snippet, each with the folders it lies in.
    struct TreeEntry {
        QStringList path;
        int snippet = -1;
    };
    // Reads folder's sub-folders, each with all below it, then its own snippets.
    void LoadFolder(const QString& folder, const QStringList& path, int depth);
    void FillTree(QTreeWidget& tree) const;
    void AddBlock(const FrameScriptBlocks::Block& block, std::shared_ptr<CScriptSnippet> snippet);
    // The snippet a block was placed from, while it still stands for the block's code; null for plain code.
    const CScriptSnippet* PlacedSnippet(int row) const;
    void Refill(int select);
    void UpdateButtons();
    int Selected() const;

    CVantilDoc* m_document;
    std::vector<std::unique_ptr<CScriptSnippet>> m_snippets;
    QString m_preamble;
    std::vector<FrameScriptBlocks::Block> m_blocks;
    // One per block, in the same order.
    std::vector<std::shared_ptr<CScriptSnippet>> m_placed;
    std::vector<TreeEntry> m_tree;
    bool m_updating = false;
};
