#pragma once
// PageObjects: one page lifted out of its spread together with the objects and hints that lay on it.
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <memory>

class CLayer;
class CPage;
class CPageHints;
class CSpread;

class PageObjects {
public:
    explicit PageObjects(const CPtr<CPage>& page);
    ~PageObjects();
    PageObjects(PageObjects&&) noexcept;
    PageObjects& operator=(PageObjects&&) noexcept;

    // Takes every top-level object and hint of the spread that lies on the page out of the spread.
    void Collect(CSpread& spread);
    // Gives the page its new rectangle and margins, appends it to the spread and puts the objects, guides and
    // hints back, moved by the change of the page's origin; then releases the page.
    void PutBack(CSpread& spread, const CRect& rect, const CRect& margins);

    const CPtr<CPage>& GetPage() const { return m_page; }
    const ObjectPositionList& GetPositions() const { return m_positions; }
    CPageHints& GetHints() { return *m_hints; }

    // The layer of spread that receives objects from source: the web and design-guide layers map to the
    // spread's own, any other layer to the spread's first of the same name, made from source when missing.
    static CPtr<CLayer> FindTargetLayer(CSpread& spread, CLayer& source);

private:
    CPtr<CPage> m_page;
    ObjectPositionList m_positions;
    std::unique_ptr<CPageHints> m_hints;
};
