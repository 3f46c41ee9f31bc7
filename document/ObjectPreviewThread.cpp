#include "document/ObjectPreviewThread.h"

#include "document/ImageManager.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "colour/ColourManagement.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/GDIColourTransform.h"
#include "objects/BaseDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/kernel/Verify.h"
#include "render/ObjectKinds.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// What the worker hands to the user-interface thread. cancelled is set by an abort on any thread; entry and
// callbacks are touched only on the user-interface thread.
struct CObjectPreviewThread::Delivery {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> posted{false};
    bool delivered = false;
    CPreviewCacheInfo* entry = nullptr;
    std::vector<Callback> callbacks;
    // The drawn picture passes from the worker to the user-interface thread under this lock rather than inside
    // the posted event, so that the hand-over is ordered by a lock every checker sees (Qt's event queue is not).
    std::mutex handOverLock;
    CPtr<OrvexGDI::CLtBitmap> handedOver;

    void HandOver(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
    {
        const std::lock_guard lock(handOverLock);
        handedOver = bitmap;
    }

    void Deliver()
    {
        CPtr<OrvexGDI::CLtBitmap> bitmap;
        {
            const std::lock_guard lock(handOverLock);
            bitmap = std::move(handedOver);
        }
        if (!bitmap || cancelled.load() || !entry)
            return;
        delivered = true;
        entry->SetPreview(bitmap);
        const std::vector<Callback> toCall = std::move(callbacks);
        callbacks.clear();
        for (const Callback& callback : toCall) {
            // A callback may abort the entry's worker (a new request of another size): later ones are then
            // told nothing either.
            if (cancelled.load())
                return;
            callback(entry);
        }
    }
};

namespace {

// Composition guides are thin lines that vanish at thumbnail size: they show a picture of their kind instead.
QString guidePreviewPicture(const CBaseDo& object)
{
    if (!object.IsGuideOverlay())
        return QString();
    if (ObjectKind::Is(&object, ObjectKind::DivineGuide))
        return QStringLiteral("Design Guide Previews/Divine Proportions.png");
    if (ObjectKind::Is(&object, ObjectKind::ExportOverlay))
        return QStringLiteral("Design Guide Previews/Export Overlay.png");
    if (ObjectKind::Is(&object, "CThirdsDo"))
        return QStringLiteral("Design Guide Previews/Rule Of Thirds.png");
    return QString();
}

// The picture on white, fitted into the preview with its aspect kept; false without the picture.
bool drawPreviewPicture(OrvexGDI::BitmapRenderTarget& target, const QString& name, const CSize& size)
{
    ImageManager* store = ImageManager::Instance();
    if (!store->IsSkinOpen())
        return false;
    const CPtr<OrvexGDI::CLtBitmapDisposable> picture = store->GetBitmap(name);
    if (!picture || picture->GetWidth() < 1 || picture->GetHeight() < 1)
        return false;
    const CRect whole(0, 0, size.cx, size.cy);
    target.DrawRectangle(whole, MakePtr<OrvexGDI::CGDIBrush>(RGB(255, 255, 255)).get(), nullptr);
    const double scale = std::min(double(size.cx) / picture->GetWidth(), double(size.cy) / picture->GetHeight());
    const int width = std::max(1, int(picture->GetWidth() * scale));
    const int height = std::max(1, int(picture->GetHeight() * scale));
    const CRect place((size.cx - width) / 2, (size.cy - height) / 2, (size.cx + width) / 2, (size.cy + height) / 2);
    target.DrawBitmap(picture.get(), place, nullptr, nullptr, 1);
    return true;
}

// The part of bitmap size that shows area with its aspect kept, centred.
CRect fittedPreviewRect(const CRect& area, const CSize& size)
{
    const double scale = std::min(double(size.cx) / area.Width(), double(size.cy) / area.Height());
    const int width = std::max(1, int(area.Width() * scale));
    const int height = std::max(1, int(area.Height() * scale));
    const int left = (size.cx - width) / 2;
    const int top = (size.cy - height) / 2;
    return CRect(left, top, left + width, top + height);
}

CRect layerPreviewArea(const CLayer& layer)
{
    CRect area;
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (!object)
            continue;
        const CRect bounds = object->GetRenderBounds();
        if (bounds.IsRectEmpty())
            continue;
        area = UnionOf(area, bounds);
    }
    return area;
}

} // namespace

CObjectPreviewThread::CObjectPreviewThread(CPreviewCacheInfo& entry, std::optional<CSize> size)
    : m_delivery(std::make_shared<Delivery>()), m_abort(MakePtr<OrvexGDI::AbortFlag>()), m_askedSize(size),
      m_size(size.value_or(CSize(kDefaultPreviewSize, kDefaultPreviewSize)))
{
    m_delivery->entry = &entry;
    switch (entry.GetKind()) {
    case CPreviewCacheInfo::KindObject: m_object = CPtr<CBaseDo>(entry.GetObject()); break;
    case CPreviewCacheInfo::KindLayer: m_layer = CPtr<CLayer>(entry.GetLayer()); break;
    case CPreviewCacheInfo::KindSpread: m_spread = CPtr<CSpread>(entry.GetSpread()); break;
    }
    // A CMYK document's previews are drawn in CMYK and shown through the screen transform, as its pages are.
    CVantilDoc* document = m_spread ? m_spread->GetDocument() : m_layer ? m_layer->GetDocument()
                                                            : m_object ? m_object->GetDocument() : nullptr;
    if (CColourManagement* colours = document ? document->GetColourManager() : nullptr) {
        m_colourMode = colours->GetColourMode();
        m_screenTransform = colours->GetScreenTransform();
    }
}

CObjectPreviewThread::~CObjectPreviewThread()
{
    // The body uses this class's members: stop it before they go.
    AbortAndWait();
}

void CObjectPreviewThread::AddCallback(Callback callback)
{
    if (callback)
        m_delivery->callbacks.push_back(std::move(callback));
}

bool CObjectPreviewThread::IsDeliveryPending() const
{
    if (m_delivery->cancelled.load() || m_delivery->delivered)
        return false;
    return IsExecuting() || m_delivery->posted.load();
}

void CObjectPreviewThread::OnAbort()
{
    m_delivery->cancelled.store(true);
    m_abort->Set();
}

CPtr<OrvexGDI::CLtBitmap> CObjectPreviewThread::RenderSubject(const CPtr<CBaseDo>& object, const CPtr<CLayer>& layer,
                                                              const CPtr<CSpread>& spread, const CSize& size,
                                                              const CPtr<OrvexGDI::AbortFlag>& abort,
                                                              int colourMode,
                                                              const OrvexGDI::CGDIColourTransform* screen)
{
    if (size.cx < 1 || size.cy < 1)
        return nullptr;
    const bool cmyk = colourMode == kCmykColourMode;
    CRect area;
    if (object)
        area = object->GetRenderBounds();
    else if (layer)
        area = layerPreviewArea(*layer);
    else if (spread)
        area = spread->GetPagesRect();
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(size, cmyk ? OrvexGDI::BitmapRenderTarget::FormatCMYK
                                                        : OrvexGDI::BitmapRenderTarget::FormatRGB,
                                             true, false);
    if (!target)
        return nullptr;
    const QString picture = object ? guidePreviewPicture(*object) : QString();
    if (!picture.isEmpty() && drawPreviewPicture(*target, picture, size))
        return target->GetBitmap();
    // A subject without extent shows as the plain white matte.
    if (area.Width() > 0 && area.Height() > 0) {
        target->SetViewTransform(O2DLtGeneral(fittedPreviewRect(area, size), area));
        const CPtr<OrvexGDI::RenderTargetContext> context =
            MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), abort);
        if (object)
            object->DrawToContext(context.get());
        else if (layer)
            layer->RenderObjects(context.get());
        else if (spread)
            spread->Render(context.get());
        if (context->IsAborting())
            return nullptr;
    }
    const CPtr<OrvexGDI::CLtBitmap> drawn = target->GetBitmap();
    const auto* cmykPixels = dynamic_cast<const OrvexGDI::CCMYKBitmap*>(drawn.get());
    if (!cmykPixels)
        return drawn;
    CPtr<OrvexGDI::CLtBitmap> shown = cmykPixels->ConvertBGRA(screen);
    if (shown && !shown->SetColourDepth(24))
        return nullptr;
    return shown;
}

void CObjectPreviewThread::Go()
{
    if (!m_object && !m_layer && !m_spread) {
        OCAssertFailed("ObjectPreviewThread", 86, "a preview entry without a subject");
        return;
    }
    const CPtr<OrvexGDI::CLtBitmap> bitmap = RenderSubject(m_object, m_layer, m_spread, m_size, m_abort, m_colourMode, m_screenTransform.get());
    if (!bitmap || IsAborting())
        return;
    if (!QCoreApplication::instance())
        return;
    m_delivery->HandOver(bitmap);
    m_delivery->posted.store(true);
    OCInUIThreadPost([delivery = m_delivery] { delivery->Deliver(); });
}
