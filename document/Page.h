#pragma once
// CPage: one page of a spread: its rectangle in spread coordinates, its margins and its own ruler guides.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <memory>
#include <optional>

class CGuides;

namespace OrvexGDI {
class RenderTargetContext;
}

// How the document model and the page shelf reach a page's rectangle.
class IPage {
public:
    virtual ~IPage() = default;
    virtual const CRect& GetRect() const = 0;
};

class CPage : public IPage, public OCObject, public virtual Kernel::CRefCount, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create: without a rectangle the page is empty; with one both guide sets run across it.
    CPage();
    explicit CPage(const CRect& rect);
    ~CPage() override;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // Inspect
    const CRect& GetRect() const override { return m_rect; }
    // The margin widths (left, top, right, bottom), each measured inwards from its edge.
    const CRect& GetMargins() const { return m_margins; }
    // The rectangle inside the margins.
    CRect GetMarginRect() const;
    CGuides& GetHGuides() { return *m_hGuides; }
    CGuides& GetVGuides() { return *m_vGuides; }
    const CGuides& GetHGuides() const { return *m_hGuides; }
    const CGuides& GetVGuides() const { return *m_vGuides; }

    // Change
    // Stores the rectangle and makes it the bounds of both guide sets.
    void SetRect(const CRect& rect);
    void SetMargins(const CRect& margins) { m_margins = margins; }
    // Appends the guides of another page's set to this page's set of the same orientation, then shifts that
    // whole set by the translation.
    void CopyGuidesFrom(double dx, double dy, const CGuides& source);

    // Draw: the margins when the draw context shows page guides, then the horizontal and vertical guides when
    // it shows guides. A context that is not a draw context shows neither.
    void Render(OrvexGDI::RenderTargetContext* context) const;
    // One line a device pixel wide along each margin that is not zero.
    void RenderMargins(OrvexGDI::RenderTargetContext* context) const;

    // IPropHandler: "Rect", "Margins", children "HGuides" and "VGuides". Reading never fails.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::unique_ptr<CGuides> m_hGuides;
    std::unique_ptr<CGuides> m_vGuides;
    CRect m_rect;
    CRect m_margins;
};
