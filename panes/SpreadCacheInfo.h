#pragma once
// CSpreadCacheInfo: one spread of the page strip: its thumbnail, from the spread's own preview cache entry, over
// a band with its name. The item asks its strip for the render and draws what the entry holds meanwhile.
#include "platform/kernel/Ptr.h"
#include "platform/ui/OUIStripCtrl.h"

#include <QImage>

class CPreviewCacheInfo;
class CSpread;

// What a spread item asks of the strip that holds it.
class ISpreadCacheInfoParent {
public:
    virtual ~ISpreadCacheInfoParent() = default;
    // A spread item draws no selection highlight while the strip edits a label.
    virtual bool IsEditingLabel() const = 0;
    // True while the strip holds renders back (it scrolls).
    virtual bool IsHoldingPreviews() const = 0;
    // Starts a render of the entry; the strip repaints the item when it arrives.
    virtual void RequestPreview(CPreviewCacheInfo* entry) = 0;
    // A render of the entry arrived.
    virtual void OnPreviewReady(CPreviewCacheInfo* entry) = 0;
};

class CSpreadCacheInfo : public OUIStripCtrlInfo {
public:
    // The band under the thumbnail that holds the name, in pixels.
    static constexpr int kLabelBand = 17;

    CSpreadCacheInfo(const CPtr<CSpread>& spread, ISpreadCacheInfoParent* parent);
    ~CSpreadCacheInfo() override;

    const CPtr<CSpread>& GetSpread() const { return m_spread; }
    CPreviewCacheInfo* GetCacheInfo() const;
    // The rectangle of the name within the item's rectangle.
    static QRect LabelRect(const QRect& itemRect);
    // Where the thumbnail stands within the item's rectangle, keeping the pages' proportions.
    QRect ThumbnailRect(const QRect& itemRect) const;

    // The spread's project shows facing pages and may both gain and lose pages: its pages are dragged apart.
    bool IsFacingPagesEditable() const;
    // The size of the thumbnail last drawn from a finished render; empty while none has been drawn.
    QSize GetRenderedThumbnailSize() const;
    // Drawn as a drag picture (kDrawDragImage) into a rectangle of the rendered thumbnail's height, the item
    // shows its thumbnail shifted left by this many pixels: the right page of a spread at half its width.
    void SetDrawOffset(int offset) { m_drawOffset = offset; }
    int GetDrawOffset() const { return m_drawOffset; }

    void Draw(QPainter& painter, const QRect& rect, int flags) override;
    int GetWidth(int height) const override;

private:
    // The spread's pages, wide over high; 1 without pages.
    double aspect() const;
    const QImage* scaledPreview(const QSize& size);

    CPtr<CSpread> m_spread;
    ISpreadCacheInfoParent* m_parent;   // not owned: the strip holding the item
    QImage m_scaled;
    const void* m_scaledFrom = nullptr;
    int m_drawOffset = 0;
};
