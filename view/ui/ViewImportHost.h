#pragma once
// CViewImportHost: a drawing view's import manager and what it asks of the view. Pasted and dropped things land
// on the spread under the drop point (the view's current spread for a paste), snapped like a moved selection;
// interactive placements go to the view's place tool. Everything pasted is selected afterwards and undoes as
// one step (the import manager brackets it).
#include "exchange/ImportMan.h"

#include <memory>
#include <set>
#include <vector>

class CBaseDo;
class CSelection;
class CVantilDoc;
class CVantilView;

class CViewImportHost : public CImportManHost {
public:
    explicit CViewImportHost(CVantilView& view);
    ~CViewImportHost() override;
    CViewImportHost(const CViewImportHost&) = delete;
    CViewImportHost& operator=(const CViewImportHost&) = delete;

    CImportMan& GetImportMan() { return *m_importMan; }
    // The document the import manager was made for.
    CVantilDoc* GetDocument() const { return m_document; }
    // The tile point the next import lands at (the drop point); cleared after each import.
    void SetCursorPoint(const CPoint& tilePoint);
    void ClearCursorPoint() { m_hasCursor = false; }

    // CImportManHost
    CVantilView* GetView() override { return &m_view; }
    void StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size) override;
    int GetSpreadUnderCursor() override;
    CRect TileToSpread(const CRect& tileRect, int spreadIndex) override;
    CRect SnapRect(const CRect& spreadRect, int spreadIndex) override;
    CPoint GetViewCentreOrigin(const CSize& size) override;
    bool IsTextEditing() override;
    // Text data into every text being edited, as one edit: the text format at index (Paste Special's choice),
    // else the one of the clipboard format, else the richest the data offers.
    bool PasteIntoText(const QMimeData& data, int format, int index) override;
    bool DropDragged(unsigned flags, const CPoint& point) override;
    CSize GetSelectionSize() override;
    QString GetSelectionDescription() override;

    // Installs the process-wide insertions the import manager uses: the placeables' (into the view's spread,
    // fitted to the view) and the one of the program's own copies.
    static void InstallPlacementHook();

private:
    // With the copies made, duplicates the connectors that join their sources to objects left behind, as one
    // more undoable addition.
    void copyConnections(const std::vector<CPtr<CBaseDo>>& sources, CSelection& copies, int spreadIndex,
                         const QString& text);

    CVantilView& m_view;
    CVantilDoc* m_document;
    std::unique_ptr<CImportMan> m_importMan;
    CPoint m_cursor;
    bool m_hasCursor = false;
};

// Selects what an import added: the objects on the document's layers that were not there when it was made.
class CImportSelection {
public:
    explicit CImportSelection(CVantilView& view);
    // Replaces the selection with the new objects (those of the first spread that has any); false when there
    // were none.
    bool SelectAdded();

private:
    CVantilView& m_view;
    std::set<const CBaseDo*> m_before;
};
