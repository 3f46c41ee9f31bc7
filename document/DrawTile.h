#pragma once
// CDrawTile: the tile models of the drawing view. They read the document's spreads; the page layout switches
// (facing pages, left-hand start, vertical arrangement) come from the document's page model.
#include "document/TileModel.h"

class CVantilDoc;

class CDrawTile : public TileModel {
public:
    static constexpr int kPasteboardX = 1440000;   // 20 inches either side
    static constexpr int kPasteboardY = 288000;    // 4 inches above and below the canvas
    static constexpr int kRowGap = 144000;         // 2 inches below each spread
    static constexpr int kSpreadMargin = 72000;    // 1 inch above and below a spread

    struct PageLayout {
        bool facingPages = false;
        bool leftStart = false;
        bool vertical = false;   // the page model has no vertical arrangement yet
    };

    explicit CDrawTile(CVantilDoc* document) : m_document(document) {}

    virtual bool ShowsAllSpreads() const = 0;

protected:
    CVantilDoc* GetDocument() const { return m_document; }
    // The switches of the document's page model as it is now; all off without a model.
    PageLayout GetPageLayout() const;
    int SpreadCount() const;
    // The union of the spread's pages; empty for a bad index or without document.
    CRect PagesRect(int spreadIndex) const;
    // The largest width and height of the spreads' page areas.
    CSize MaxSpreadSize() const;
    bool HasPages() const;
    // The pages rectangle widened by the pasteboard left and right and a margin above and below.
    CRect SpreadRectOf(int spreadIndex) const;

private:
    CVantilDoc* m_document;
};
