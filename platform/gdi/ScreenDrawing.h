#pragma once
// ScreenDrawing: the back buffers of a window drawn by its client. It keeps the pixels of the window (and,
// when asked, a separate background under them), the parts that need drawing, and draws those parts in tiles,
// several at once on oneTBB, through the client.
//
// Threads: DrawInvalidRegion runs on one thread (the view's worker) and calls the client from several; each tile
// is drawn into a surface of its own and copied into the buffers when finished. AbortRenderering,
// AddInvalidDocRect and CopyToBitmap may be called from another thread while a pass runs (the copy sees the tiles
// finished so far). A change of view (SetViewTransform with the Scroll that keeps its pixels) belongs between
// passes: abort and wait for the pass first. Made during a pass anyway, it does no harm to memory: the pass draws
// with the transform it started with, and tiles finishing after a scroll are dropped and stay invalid, moved with
// the pixels. m_invalidLock guards the invalid rectangles and the view transform, m_pixelsLock the buffers'
// pixels and the scroll offset; they are never held together. Create and the set-up calls belong between passes.
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <mutex>
#include <vector>

namespace OrvexGDI {

class AbortFlag;
class CLtBitmap;
class IColourManager;
class IRenderTarget;
class ScreenDrawingClient;

class ScreenDrawing {
public:
    ScreenDrawing();
    ~ScreenDrawing();
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;

    // Set up
    // The client is not owned and must outlive every pass.
    void SetClient(ScreenDrawingClient* client) { m_client = client; }
    // Background and foreground in two buffers, composited on copy. Takes effect at the next Create.
    void SetWantSeparateBackground(bool separate) { m_separateBackground = separate; }
    bool GetWantSeparateBackground() const { return m_separateBackground; }
    // Kept for the client (not owned).
    void SetColourManager(IColourManager* manager) { m_colourManager = manager; }
    IColourManager* GetColourManager() const { return m_colourManager; }
    // Buffers of size pixels, transparent, all of them invalid; the pixels of earlier buffers are let go.
    // False (and no buffers) for an empty size or when memory runs out.
    bool Create(const CSize& size);
    const CSize& GetSize() const { return m_size; }
    // Bytes the buffers take.
    long long GetBufferBytes() const;
    // World to window pixels, for every target handed to the client.
    void SetViewTransform(const O2DLtGeneral& worldToDevice);
    O2DLtGeneral GetViewTransform() const;

    // Passes
    // Window pixels to draw in the next pass (clipped to the buffers; any thread).
    void AddInvalidDocRect(const CRect& device);
    // The rectangles still to draw.
    std::vector<CRect> GetInvalidRects() const;
    // The part to draw is made transparent first; without it the client draws over what is there.
    void SetWantErase(bool erase) { m_erase = erase; }
    // Drawing in square tiles of size pixels (the view passes 650); off, the region is drawn in one piece.
    void SetWantTiledRendering(bool tiled, int size = 650);
    // 0: tiles spread over the threads of the calling thread's oneTBB arena; 1: all on the calling thread;
    // n > 1: on at most n threads.
    void SetThreadMode(int mode) { m_threadMode = mode; }
    // Draws the invalid region: per tile the background, then the foreground, each clipped to the part of the
    // tile that is invalid. The tiles are joined before it returns. An abort stops it between tiles (the client
    // sees it between objects): tiles not finished stay invalid and the answer is false.
    bool DrawInvalidRegion();
    // Stops the pass in progress; with none in progress it does nothing. Any thread; returns at once.
    void AbortRenderering();
    const CPtr<AbortFlag>& GetAbortFlag() const { return m_abort; }

    // Pixels
    // Moves the pixels of both buffers by (dx, dy) window pixels; the band uncovered becomes invalid, and so
    // do the invalid rectangles, moved with the pixels. mode is kept for callers.
    void Scroll(int dx, int dy, int mode = 4);
    // The window's picture (background under foreground) into bitmap, made or remade 32-bit at the buffers'
    // size when it is null or of another size: within rect (null: all), laid over what bitmap holds with
    // opacity alpha (255 replaces it). False without buffers.
    bool CopyToBitmap(CPtr<CLtBitmap>& bitmap, const CRect* rect, BYTE alpha = 255) const;
    // A target drawing on the foreground in window pixels (its view transform the engine's); null without
    // buffers. Not for use while a pass runs.
    CPtr<IRenderTarget> GetRenderTarget();

private:
    struct Tile;
    class TilePool;
    // The tiles that cover rects, each with the rectangles that fall in it.
    std::vector<Tile> SplitIntoTiles(const std::vector<CRect>& rects) const;
    // Draws one tile; false when an abort cut it short.
    struct Pass;
    bool DrawTile(const Tile& tile, const Pass& pass, TilePool& pool) const;
    void RunTiles(std::vector<Tile>& tiles, const Pass& pass, std::vector<char>& done) const;

    ScreenDrawingClient* m_client = nullptr;
    IColourManager* m_colourManager = nullptr;
    bool m_separateBackground = false;
    bool m_erase = true;
    bool m_tiled = true;
    int m_tileSize = 650;
    int m_threadMode = 0;
    CSize m_size;
    O2DLtGeneral m_view;                 // guarded by m_invalidLock
    CPoint m_scrolled;                   // all scrolls so far; guarded by m_pixelsLock
    detail::CairoSurface m_foreground;
    detail::CairoSurface m_background;   // null unless separate
    CPtr<IRenderTarget> m_target;        // made on first GetRenderTarget after Create
    CPtr<AbortFlag> m_abort;             // set only while m_passRunning, under m_abortLock
    mutable std::mutex m_abortLock;      // taken alone, never with the other two
    mutable bool m_passRunning = false;  // guarded by m_abortLock
    mutable std::mutex m_pixelsLock;     // guards the pixels of m_foreground and m_background
    mutable std::mutex m_invalidLock;
    std::vector<CRect> m_invalid;        // guarded by m_invalidLock
    // Surfaces kept from one pass or copy to the next: the same damage drawn again (a live preview's steps)
    // reuses them in place of mapping and faulting in fresh memory each time. Taken alone.
    mutable std::mutex m_spareLock;
    mutable std::vector<detail::CairoSurface> m_spareTiles;   // guarded by m_spareLock
    mutable detail::CairoSurface m_spareComposite;            // guarded by m_spareLock
};

} // namespace OrvexGDI

using OrvexGDI::ScreenDrawing;
