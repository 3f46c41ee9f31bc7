#pragma once
// CFrameScriptEditor: a frame's script as named blocks: add, delete, reorder and rename them, edit their
// code and flatten them into one; Test compiles the whole script and names the line of anything it does not know. OK gives the text
// (GetText); the dialog changes nothing itself.
#include "animation/FrameScriptBlocks.h"
#include "platform/gdi/ScriptSnippet.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CVantilDoc;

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
    static constexpr int kSnippetsId = 4566;
    static constexpr int kAddSnippetId = 4567;
    static constexpr int kEditCodeId = 4568;
    static constexpr int kFlattenId = 3038;

    // document (may be null) gives the snippets' parameters their lists of names.
    CFrameScriptEditor(const QString& actions, QWidget* parent = nullptr, CVantilDoc* document = nullptr);
    ~CFrameScriptEditor() override;

    // The installation's Actions folder, where the snippets are.
    static QString SnippetFolder();
    const std::vector<std::unique_ptr<CScriptSnippet>>& GetSnippets() const { return m_snippets; }
    // Add Snippet: a copy of snippet n with its parameters asked for (when it has any) becomes a new block of
    // its code; false when the parameters were cancelled.
    bool AddSnippet(int n);
    // Edit Code: the selected block's code in the code editor.
    bool EditCode();

    // Flatten: the blocks' codes, in order and each ended by a line break, become the one block "Flattened Code";
    // false, changing nothing, with fewer than two blocks.
    bool Flatten();

    // The script as the dialog now holds it.
    QString GetText() const;
    const std::vector<FrameScriptBlocks::Block>& GetBlocks() const { return m_blocks; }

    // Test: compiles the script; the result line tells whether it holds, or which line does not.
    bool OnTest();

protected:
    BOOL OnInitDialog() override;

private:
    void Refill(int select);
    void UpdateButtons();
    int Selected() const;

    CVantilDoc* m_document;
    std::vector<std::unique_ptr<CScriptSnippet>> m_snippets;
    QString m_preamble;
    std::vector<FrameScriptBlocks::Block> m_blocks;
    bool m_updating = false;
};
