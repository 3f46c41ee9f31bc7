#include "view/ui/ToolOverlay.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>

CToolOverlay::CToolOverlay() = default;
CToolOverlay::~CToolOverlay() = default;

OrvexGDI::CAlphaBitmapRC* CToolOverlay::Lock(const CSize& client)
{
    if (client.cx <= 0 || client.cy <= 0)
        return nullptr;
    m_lock.lock();
    if (!m_context || m_size != client) {
        auto context = std::make_unique<OrvexGDI::CAlphaBitmapRC>();
        if (!context->Create(client, 32)) {
            m_lock.unlock();
            return nullptr;
        }
        context->SetDrawDeviceToAlpha(true);
        m_context = std::move(context);
        m_size = client;
    }
    return m_context.get();
}

void CToolOverlay::Unlock()
{
    m_lock.unlock();
}

void CToolOverlay::Clear()
{
    std::lock_guard lock(m_lock);
    if (m_context)
        m_context->Clear(0xFFFFFF, 0);
}

QImage CToolOverlay::imageLocked()
{
    if (!m_context)
        return QImage();
    m_context->SetBitmapAlpha();
    OrvexGDI::CLtBitmap* bitmap = m_context->GetBitmap();
    return bitmap ? bitmap->ToImage() : QImage();
}

QImage CToolOverlay::GetImage()
{
    std::lock_guard lock(m_lock);
    return imageLocked();
}

void CToolOverlay::PaintOver(QPainter& painter)
{
    std::lock_guard lock(m_lock);
    if (!m_context)
        return;
    // The context's own premultiplied pixels, drawn while the lock keeps every tool out: a paint converts and
    // copies nothing (two passes over the whole window and a window-sized allocation each paint, before).
    const QImage pixels = m_context->PremultipliedView();
    if (!pixels.isNull())
        painter.drawImage(QPoint(0, 0), pixels);
}
