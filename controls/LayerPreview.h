#pragma once
// CLayerPreview: the pop-up that shows a row's thumbnail enlarged while the mouse rests on it.
#include "platform/kernel/Ptr.h"
#include "platform/ui/PreviewWnd.h"

namespace OrvexGDI {
class CLtBitmap;
}

class CLayerPreview : public OrvexUiGdi::CPreviewWnd {
public:
    // A frameless pop-up owned by owner, hidden until shown.
    explicit CLayerPreview(QWidget* owner);
    ~CLayerPreview() override;

    // Shows bitmap (none: white); nothing when it is the one shown and force is off.
    void SetPreviewBitmap(const CPtr<OrvexGDI::CLtBitmap>& bitmap, bool force);
    const CPtr<OrvexGDI::CLtBitmap>& GetPreviewBitmap() const { return m_bitmap; }

protected:
    void Draw(QPainter& painter) override;

private:
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
};
