#pragma once
// DecoupagePrintLayoutCommand lays a decoupage sheet out for printing and cutting: the base (unless left out)
// and every layer become separate, unrotated objects packed 5 mm apart inside the page margins, on page 0 of an
// unused document, else on pages added at the end. A partly filled last spread is first filled with empty
// pages so that the pieces start on a spread of their own. Undo and redo replay the page and object
// insertions it made. When a piece is larger than a page's margins nothing is laid out: the command fails and
// names the layers that cannot fit.
#include "commands/DocumentCommand.h"

#include <vector>

class CBaseDo;
class CRect;
class DecoupageDrawObject;

class DecoupagePrintLayoutCommand : public DocumentCommand {
public:
    static constexpr int kPieceGap = 14173;   // 5 mm in document units

    // The sheet is used only while the command first runs.
    DecoupagePrintLayoutCommand(DecoupageDrawObject* sheet, bool excludeBase, CVantilDoc* document);
    DecoupagePrintLayoutCommand(const DecoupagePrintLayoutCommand& other);
    ~DecoupagePrintLayoutCommand() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool CanUndo() const override { return true; }
    bool CanClone() const override { return true; }
    CPtr<OCCmd> Clone() const override;
    // The document's page model can add pages.
    bool CanDo(IOCCmdTarget* target) const override;
    bool Do(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // After a refused Do: the layers (1 the base, counting up) whose pieces exceed a page's margins.
    const std::vector<int>& GetOversizedLayers() const { return m_oversized; }
    // The insertions made, in order.
    const std::vector<CPtr<OCCmd>>& GetSubCommands() const { return m_subCommands; }

private:
    bool documentInUse() const;
    // Inserts count pages at the end and gives the first one's page id, or -1.
    int insertPages(int count);
    // The margin rectangle of the page, in its spread's coordinates; empty outside the document.
    CRect marginRectOf(int pageId) const;
    // Places what fits of the pieces on the page and takes them out of the list; whether any was placed.
    bool placeOnPage(int pageId, std::vector<CPtr<CBaseDo>>& pieces);
    void fillLastSpread();

    DecoupageDrawObject* m_sheet = nullptr;
    bool m_excludeBase = false;
    std::vector<CPtr<OCCmd>> m_subCommands;
    std::vector<int> m_oversized;
};
