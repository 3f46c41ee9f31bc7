/*
 * Makes a cell's picture on first need from a clone of the stencil's object, then leaves the
 * drawing to the bitmap cell.
 */
#include "panes/StencilCell.h"

#include "decor/assets/DrawObjectPreviewCreator.h"
#include "decor/stencil/StencilDrawObject.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"

StencilCell::StencilCell(const Stencil& stencil) : CBitmapCell(QString(), false), m_stencil(stencil) {}

const QImage& StencilCell::EnsurePicture()
{
    if (m_pictureTried || HasPicture())
        return GetBitmap();
    // Set before the work starts, so an entry without an object or with a failed render is not
    // tried again at each paint.
    m_pictureTried = true;
    const CPtr<CBaseDo>& object = m_stencil.GetDrawObject();
    if (!object)
        return GetBitmap();
    // A copy takes the look of the pane's kind, so the entry's object, which the category shares, never changes.
    CPtr<CBaseDo> copy = object->Clone();
    auto* shape = dynamic_cast<StencilDrawObject*>(copy.get());
    if (!OC_VERIFY(shape))
        return GetBitmap();
    // The mode and type are set before rendering, because the picture must show the form that
    // placing the stencil will give.
    shape->SetOuterMode(!m_stencil.IsPunch());
    shape->SetType(m_stencil.IsPunch() ? StencilDrawObject::KindPunch : StencilDrawObject::KindStencil);
    const CPtr<OrvexGDI::CLtBitmap> picture = RenderPreview(shape, CSize(kPictureSize, kPictureSize));
    if (OC_VERIFY(picture))
        SetBitmap(picture->ToImage());
    return GetBitmap();
}

void StencilCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    EnsurePicture();
    CBitmapCell::Draw(painter, rect, state);
}
