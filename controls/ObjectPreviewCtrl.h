#pragma once
// CObjectPreviewCtrl: shows one draw object centred over a checkerboard of cells about 7 pixels square, 5
// pixels from the edges. The picture is made again on the next paint after the object or the size changes.
#include "platform/kernel/Ptr.h"
#include "platform/ui/OUIControl.h"
#include "platform/win/Size.h"

class CBaseDo;
namespace OrvexGDI {
class CLtBitmap;
}

class CObjectPreviewCtrl : public OUIControl {
public:
    static constexpr int kMargin = 5;

    explicit CObjectPreviewCtrl(QWidget* parent = nullptr);
    ~CObjectPreviewCtrl() override;

    void SetObject(const CPtr<CBaseDo>& object);
    const CPtr<CBaseDo>& GetObject() const { return m_object; }
    // The size the object is fitted into: the client size less twice the margin.
    CSize GetPreviewSize() const { return m_previewSize; }
    bool IsPreviewValid() const { return m_valid; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_valid = false;
    CSize m_previewSize;
    CPtr<CBaseDo> m_object;
    CPtr<OrvexGDI::CLtBitmap> m_bitmap;
};
