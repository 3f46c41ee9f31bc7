/*
 * A variant of the rectangle hotspot tool that replaces the shape it creates and draws, along with
 * its texts and cursor, while the handling of the drag itself is inherited from CImageMapRectMt.
 */
#pragma once
// CImageMapCircleMt: the Hotspot Circle tool (command 1862): the ellipse inside the dragged rectangle.
#include "tools/ImageMapRectMt.h"
#include "tools/WebToolLayer.h"

class CImageMapCircleMt : public CImageMapRectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CImageMapCircleMt"); }
    bool CreateHotspotFromRect(int spreadIndex, const CRect& rect) override;

protected:
    void RenderShape(OrvexGDI::CAlphaBitmapRC& context, const CRect& tile) override;
    unsigned GetIdleTextId() const override { return 1302; }
    unsigned GetDragTextId() const override { return 1306; }
    HCURSOR GetToolCursor() const override { return WebToolLayer::kHotspotCircleCursor; }
    bool ShowsPositionReadout() const override { return false; }
};
