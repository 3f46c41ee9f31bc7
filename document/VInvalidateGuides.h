#pragma once
// CVInvalidateGuides: repaints the guides and page margins of a spread: every guide's strip and the four edges
// of every page's margin rectangle, each widened by the inflation and announced as a redraw of that area.
#include "document/GuideVisitor.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

class CVantilDoc;

class CVInvalidateGuides : public CGuideVisitor {
public:
    // The inflation is in spread units (the view passes one device pixel).
    explicit CVInvalidateGuides(const CSize& inflation) : m_inflation(inflation) {}

    // Remembers the spread's index (and its document) for the redraws, then visits it.
    void VisitSpreadAt(const std::vector<CPtr<CSpread>>& spreads, int index) override;
    void VisitSpread(CSpread* spread) override;
    void VisitGuides(CGuides* guides) override;
    void VisitPage(CPage* page) override;

private:
    // One redraw of the rectangle in its own command bracket.
    void RedrawArea(const CRect& rect);

    CVantilDoc* m_document = nullptr;   // not owned; null until a spread is visited
    int m_spreadIndex = -1;
    CSize m_inflation;
};
