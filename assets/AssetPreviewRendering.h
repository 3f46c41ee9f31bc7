#pragma once
// Draw content turned into asset preview pictures: draw objects as one group, with or without the grey drop
// shadow of the asset panes, and a spread's page. Pictures are 32-bit with straight alpha; nothing drawn is
// transparent. No state is kept: any thread that may draw the content may call these.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <vector>

class CBaseDo;
class CSpread;
namespace OrvexGDI {
class CLtBitmap;
}

namespace AssetRender {

// The shadow of a preview of objects with these bounds, in document units: 72000 away and blurred by 52000 for
// objects 675000 units square, in proportion for other sizes.
struct PreviewShadow {
    double distance = 0.0;
    double blur = 0.0;
};
PreviewShadow PreviewShadowFor(const CRect& bounds);

// The objects drawn together into width x height, their area fitted and centred. A list without anything to
// draw gives a transparent picture of that size; a size that is not positive gives null. With a shadow the
// objects are cloned, so the given ones are never changed.
CPtr<OrvexGDI::CLtBitmap> RenderObjectsPreview(int width, int height, const std::vector<CPtr<CBaseDo>>& objects,
                                               bool withShadow);
// Every layer of the spread drawn into target, showing the page (0, 0, page size) centred and widened to the
// target's shape, clipped to the page. Null for an empty target; transparent for an empty page.
CPtr<OrvexGDI::CLtBitmap> RenderSpreadPreview(CSpread& spread, const CSize& target, const CSize& pageSize);
// Each colour byte of a 32-bit bitmap times its alpha / 255, rounded down; alpha unchanged. Other depths are
// left alone; null is a failed check.
void PremultiplyAlpha(OrvexGDI::CLtBitmap* bitmap);

} // namespace AssetRender
