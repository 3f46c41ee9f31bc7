#pragma once
// CToolOverlay: the drawing view's tool overlay, a 32-bit alpha bitmap of the client's size into which the
// current mouse tool draws its feedback and which the view lays over its back buffer whenever it paints. The
// tool takes it locked for one redraw; the paint takes the same lock to read it.
#include "platform/win/Rect.h"

#include <QImage>

#include <memory>
#include <mutex>

class QPainter;
namespace OrvexGDI {
class CAlphaBitmapRC;
}

class CToolOverlay {
public:
    CToolOverlay();
    ~CToolOverlay();
    CToolOverlay(const CToolOverlay&) = delete;
    CToolOverlay& operator=(const CToolOverlay&) = delete;

    // The context of the client's size, locked until Unlock; made again (transparent) when the size changed.
    // Null, and not locked, for an empty size.
    OrvexGDI::CAlphaBitmapRC* Lock(const CSize& client);
    void Unlock();
    // Makes the whole overlay transparent.
    void Clear();
    // What the overlay shows, with straight alpha; a null image before the first redraw.
    QImage GetImage();
    // Lays the overlay over what the painter has drawn.
    void PaintOver(QPainter& painter);

private:
    QImage imageLocked();

    std::mutex m_lock;
    std::unique_ptr<OrvexGDI::CAlphaBitmapRC> m_context;
    CSize m_size;
};
