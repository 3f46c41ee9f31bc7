/*
 * Filters the pictures met while visiting objects down to those the photo editor can be offered.
 * VisitObject picks the resource of a crop frame or bitmap, and VisitBitmapResource applies the
 * switches and the duplicate check before the base class gets it.
 */
#include "document/ZazodUvuBitmapVisitor.h"

#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"

#include <algorithm>

CZazodUvuBitmapVisitor::CZazodUvuBitmapVisitor() : CBitmapResourceVisitor(false) {}

CZazodUvuBitmapVisitor::~CZazodUvuBitmapVisitor() = default;

void CZazodUvuBitmapVisitor::SetIncludeAll(bool on)
{
    // Affects later visits only; resources collected earlier stay.
    m_thirtyTwoBit = m_square = on;
}

bool CZazodUvuBitmapVisitor::IsNearlySquare(const OrvexGDI::BitmapResource& resource)
{
    const CSize size = resource.GetOriginalSize();
    if (size.cy <= 0)
        return false;
    // The tolerance keeps the limits themselves outside despite rounding: 105 by 100 is not nearly
    // square, 104 by 100 is. A height of zero or less has returned false above, before the
    // division.
    constexpr double kTolerance = 0.000001;
    const double ratio = double(size.cx) / double(size.cy);
    return ratio > 0.95 + kTolerance && ratio < 1.05 - kTolerance;
}

void CZazodUvuBitmapVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object || !InScope(object))
        return;
    // Crop frames are made with their picture offered: the frame's own picture is what a person edits.
    if (auto* frame = dynamic_cast<CClipFrameDo*>(object.get())) {
        // Goes back through VisitObject, so the picture gets its own scope check. A frame without
        // a picture adds nothing.
        if (const CPtr<CBaseDo> picture = frame->GetPictureObject())
            VisitObject(picture);
        return;
    }
    if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get())) {
        VisitBitmapResource(picture->GetBitmapResource().get(), object);
        return;
    }
    CBitmapResourceVisitor::VisitObject(object);
}

void CZazodUvuBitmapVisitor::VisitBitmapResource(OrvexGDI::BitmapResource* resource, const CPtr<CBaseDo>& object)
{
    if (!resource)
        return;
    if (const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get());
        picture && picture->GetAdjustedResource().get() == resource)
        return;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap();
    if (!bitmap)
        return;   // bytes that failed to decode are not offered
    if (!m_thirtyTwoBit && bitmap->GetBitsPerPixel() == 32)
        return;
    if (!m_square && IsNearlySquare(*resource))
        return;
    // The same file placed twice is offered once, with the first picture that shows it.
    const auto sameBytes = [resource](const CPtr<OrvexGDI::BitmapResource>& known) {
        // The same object always matches. Equal bytes count only when the known resource has a
        // checksum other than 0.
        return known.get() == resource || (known->GetBitmapChecksum() != 0 && known->HasSameBytes(*resource));
    };
    if (std::any_of(GetResources().begin(), GetResources().end(), sameBytes))
        return;
    CBitmapResourceVisitor::VisitBitmapResource(resource, object);
}
