#include "commands/CmdAddToFrame.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/Verify.h"
#include "view/ObjectsEditHint.h"
#include "view/PhotoHint.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

constexpr unsigned kAddToFrameText = 1225;   // "Add Photo to Frame"

// The picture's size in pixels: its full size, else what its bitmap holds; empty when unknown.
CSize PicturePixels(const CNewBitmapDo& picture)
{
    const CPtr<BitmapResource> resource = picture.GetBitmapResource();
    if (!resource)
        return {};
    const CSize full = resource->GetOriginalSize();
    if (full.cx > 0 && full.cy > 0)
        return full;
    if (const OrvexGDI::CBitmap* bitmap = resource->GetBitmap())
        return CSize(bitmap->GetWidth(), bitmap->GetHeight());
    return {};
}

// Where the object lies on the page: a picture's box placed by its transform, else its geometric bounds.
CRect PlacedRect(CBaseDo& object)
{
    auto* picture = dynamic_cast<CNewBitmapDo*>(&object);
    if (!picture)
        return object.GetBounds();
    CRect placed = picture->GetBox();
    placed.NormalizeRect();
    picture->GetTransform().ApplyToMaxRect(placed);
    return placed;
}

} // namespace

CCmdAddToFrame::CCmdAddToFrame(CVantilDoc* document, const CPtr<CClipFrameDo>& frame,
                               const CPtr<CNewBitmapDo>& picture)
    : m_document(document), m_frame(frame), m_picture(picture)
{
}

CCmdAddToFrame::CCmdAddToFrame(const CCmdAddToFrame& other)
    : Kernel::CRefCount(), OCCmd(other), m_fit(other.m_fit), m_document(other.m_document),
      m_frame(other.m_frame), m_picture(other.m_picture), m_oldRect(other.m_oldRect),
      m_savedUserFilled(other.m_savedUserFilled), m_placed(other.m_placed)
{
}

CCmdAddToFrame::~CCmdAddToFrame() = default;

QString CCmdAddToFrame::GetDescription(int) const { return LoadResString(kAddToFrameText); }
bool CCmdAddToFrame::CanUndo() const { return true; }
bool CCmdAddToFrame::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdAddToFrame::BaseDo(IOCCmdTarget*) { return Redo(); }
CPtr<OCCmd> CCmdAddToFrame::Clone() const { return MakePtr<CCmdAddToFrame>(*this); }

bool CCmdAddToFrame::coverFrame()
{
    const CSize pixels = PicturePixels(*m_picture);
    const CPtr<CBaseDo> shape = m_frame->GetFirstObject();
    if (pixels.cx <= 0 || pixels.cy <= 0 || !shape)
        return false;
    const long naturalWidth = static_cast<long>(pixels.cx) * CNewBitmapDo::kUnitsPerPixel;
    const long naturalHeight = static_cast<long>(pixels.cy) * CNewBitmapDo::kUnitsPerPixel;
    const CRect render = shape->GetRenderBounds();
    const CPoint centre((render.left + render.right) / 2, (render.top + render.bottom) / 2);
    m_picture->InvalidateRotationCenter();
    m_picture->ResetTransform();
    const int left = static_cast<int>(centre.x - naturalWidth / 2);
    const int top = static_cast<int>(centre.y - naturalHeight / 2);
    m_picture->FitToRect(CRect(left, top, static_cast<int>(left + naturalWidth), static_cast<int>(top + naturalHeight)));
    const CRect holes = shape->GetBounds();
    const double scale = std::max(static_cast<double>(holes.Width()) / naturalWidth,
                                  static_cast<double>(holes.Height()) / naturalHeight);
    O2DLtGeneral place = m_frame->GetShearRotateTransform();
    place += O2DLtScale(scale, scale);
    m_picture->Transform(O2DLtGeneral(centre, place));
    return true;
}

bool CCmdAddToFrame::Redo()
{
    if (!OC_VERIFY(m_document && m_frame && m_picture))
        return false;
    CVantilDoc& document = *m_document;
    m_savedUserFilled = m_frame->IsUserFilled();
    m_frame->SetUserFilled(true);

    CSelection* selection = document.GetSelection();
    if (selection && selection->GetSpreadIndex() == document.GetSpreadIndex(m_frame->GetSpread())) {
        document.BroadcastHint(Broadcast::SelectionChanging);
        selection->RemoveAll();
        selection->Add(CPtr<CBaseDo>(m_frame.get()));
        document.BroadcastHint(Broadcast::SelectionChanged);
    }

    const bool keepOldRect = !m_fit && m_oldRect.IsRectNull();
    m_oldPicture = nullptr;
    if (m_frame->GetPictureCount() > 0) {
        m_oldPicture = m_frame->GetChild(m_frame->GetCount() - 1);
        if (keepOldRect && m_oldPicture)
            m_oldRect = PlacedRect(*m_oldPicture);
        CSelection leaving(&document, m_oldPicture);
        document.BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
        m_frame->RemoveAt(m_frame->GetCount() - 1);
        CPhotoHint removed(CPhotoHint::Removed, m_oldPicture);
        document.BroadcastHint(Broadcast::PhotoChanged, &removed);
        document.BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    }

    // A redo finds the picture where the first do put it: placing it again would only add rounding.
    if (!m_placed) {
        if (m_oldRect.IsRectNull())
            coverFrame();
        else if (keepOldRect)
            m_picture->FitToRect(m_oldRect);
        m_placed = true;
    }

    CObjectsEditHint added(&document, CObjectsEditHint::Added);
    m_frame->AddChild(CPtr<CBaseDo>(m_picture.get()));
    m_frame->Transform(O2DLtGeneral());
    added.AddObject(CPtr<CBaseDo>(m_picture.get()));
    document.BroadcastHint(Broadcast::ObjectsEditedHint, &added);
    if (selection)
        selection->MarkChanged(false);
    CPhotoHint placed(CPhotoHint::Added, CPtr<CBaseDo>(m_picture.get()));
    document.BroadcastHint(Broadcast::PhotoChanged, &placed);
    return true;
}

bool CCmdAddToFrame::Undo()
{
    if (!OC_VERIFY(m_document && m_frame && m_picture))
        return false;
    CVantilDoc& document = *m_document;
    m_frame->SetUserFilled(m_savedUserFilled);

    CSelection leaving(&document, CPtr<CBaseDo>(m_picture.get()));
    document.BroadcastHint(Broadcast::ObjectsRemoving, &leaving);
    const int at = m_frame->IndexOf(m_picture.get());
    if (at >= 0)
        m_frame->RemoveAt(at);
    document.BroadcastHint(Broadcast::ObjectsRemoved, &leaving);
    CPhotoHint removed(CPhotoHint::Removed, nullptr);
    document.BroadcastHint(Broadcast::PhotoChanged, &removed);

    if (m_oldPicture) {
        CObjectsEditHint back(&document, CObjectsEditHint::Added);
        m_frame->AddChild(m_oldPicture);
        back.AddObject(m_oldPicture);
        document.BroadcastHint(Broadcast::ObjectsEditedHint, &back);
        const CPtr<CBaseDo> restored = m_oldPicture;
        m_oldPicture = nullptr;
        CPhotoHint placed(CPhotoHint::Added, restored);
        document.BroadcastHint(Broadcast::PhotoChanged, &placed);
    }
    if (CSelection* selection = document.GetSelection())
        selection->MarkChanged(false);
    return true;
}
