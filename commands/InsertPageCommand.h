#pragma once
// InsertPageCommand: inserts blank pages at a page id. In a facing-pages project the pages after the insertion
// change spread and perhaps side; their content follows them. Undo removes the inserted pages again.
#include "commands/PageCommand.h"

#include <functional>
#include <memory>
#include <vector>

class CUndoEvent;

class InsertPageCommand : public PageCommand {
public:
    // At the end of the document.
    InsertPageCommand(CVantilDoc* document, int count);
    // At the page id, held to the document's page count.
    InsertPageCommand(CVantilDoc* document, int count, int pageId);
    InsertPageCommand(const InsertPageCommand& other);
    ~InsertPageCommand() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool CanUndo() const override;
    // A copy inserts the same count at the same place; it starts without undo events.
    CPtr<OCCmd> Clone() const override;
    // The page model allows more pages, the count is above 0 and the place lies in the document.
    bool CanDo(IOCCmdTarget* target) const override;
    // False, with nothing changed, when CanDo refuses or the pages' content could not all be placed.
    bool Do(IOCCmdTarget* target) override;
    // Without an event (the step was never done) both do nothing.
    bool Undo() override;
    bool Redo() override;

    int GetPosition() const { return m_position; }
    // Called with the first new page after the do step and after each redo, so that the view the pages were
    // added from shows them. The caller keeps it safe to call after its view is gone.
    using ShowPage = std::function<void(int pageId)>;
    void SetShowPage(ShowPage showPage) { m_showPage = std::move(showPage); }

private:
    // A layer the insertion made for content whose own layer on that spread was taken: undo hands the content
    // to the spread's layer of that name, so that the pages leave as they came; redo gives it back.
    struct SplitLayer {
        CPtr<CSpread> spread;
        CPtr<CLayer> layer;
        CPtr<CLayer> own;
        int index = -1;
        std::vector<CPtr<CBaseDo>> objects;
    };
    // Each spread's current layer index, in spread order: spreads may be made anew by undo and redo.
    using CurrentLayers = std::vector<int>;
    static CurrentLayers currentLayers(const CVantilDoc& document);
    void restoreCurrentLayers(const CurrentLayers& currents) const;
    void joinSplitLayers();
    void splitLayersAgain();

    std::vector<SplitLayer> m_splitLayers;
    CurrentLayers m_currentsBefore;
    CurrentLayers m_currentsAfter;
    ShowPage m_showPage;
    int m_count;
    int m_position;
    std::unique_ptr<CUndoEvent> m_removal;
    std::unique_ptr<CUndoEvent> m_restore;
};
