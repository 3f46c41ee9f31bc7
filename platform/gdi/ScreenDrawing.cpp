#include "platform/gdi/ScreenDrawing.h"

#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/CairoRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/gdi/detail/CairoPath.h"
#include "platform/gdi/detail/PixelRows.h"
#include "platform/gdi/detail/RenderCore.h"
#include "platform/kernel/Verify.h"

// Qt's emit keyword would rename a member of oneTBB's headers.
#pragma push_macro("emit")
#undef emit
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#pragma pop_macro("emit")

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>

namespace OrvexGDI {

namespace {

CRect ScreenRectIntersection(const CRect& a, const CRect& b)
{
    const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    return r.IsRectEmpty() ? CRect() : r;
}

// A target over the pixels of one tile of a buffer, in window pixels, clipped to the tile's invalid parts.
// Its surface lies over the buffer's own memory, so tiles drawn at once never share a Cairo object.
class ScreenTileTarget : public CairoRenderTarget {
public:
    // The surface shows window pixels from tile's top left; the device size reaches the tile's far corner,
    // so the device clip comes out in window pixels. window: the whole window's size.
    ScreenTileTarget(detail::CairoSurface surface, const CRect& tile, const std::vector<CRect>& clip,
                     const CSize& window)
        : CairoRenderTarget(std::move(surface), CSize(tile.right, tile.bottom), 0.0)
    {
        SetDeviceViewRect(CRect(0, 0, window.cx, window.cy));
        cairo_t* cr = Core().Cairo();
        cairo_new_path(cr);
        for (const CRect& r : clip)
            detail::AppendRect(cr, r);
        // Rectangles all wind the same way: non-zero gives their union, overlaps included.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
    }
};

// Tiles whose surfaces a pass keeps for the next: a live step redraws a few.
constexpr size_t kScreenSpareTiles = 4;

long long ScreenTileArea(const std::vector<CRect>& parts)
{
    long long area = 0;
    for (const CRect& r : parts)
        area += static_cast<long long>(r.Width()) * r.Height();
    return area;
}

// Copies the rectangle r (window pixels) between a buffer and a tile surface whose top left is at origin.
void CopyTileRect(cairo_surface_t* buffer, cairo_surface_t* tile, const CPoint& origin, const CRect& r, bool toTile)
{
    unsigned char* bufferData = cairo_image_surface_get_data(buffer);
    const int bufferStride = cairo_image_surface_get_stride(buffer);
    unsigned char* tileData = cairo_image_surface_get_data(tile);
    const int tileStride = cairo_image_surface_get_stride(tile);
    const size_t bytes = static_cast<size_t>(r.Width()) * 4;
    for (int y = r.top; y < r.bottom; ++y) {
        unsigned char* b = bufferData + static_cast<size_t>(y) * bufferStride + static_cast<size_t>(r.left) * 4;
        unsigned char* t = tileData + static_cast<size_t>(y - origin.y) * tileStride
                           + static_cast<size_t>(r.left - origin.x) * 4;
        if (toTile)
            std::memcpy(t, b, bytes);
        else
            std::memcpy(b, t, bytes);
    }
}

} // namespace

// The tile surfaces of one pass, handed from tile to tile so that a pass makes only as many as it draws at once.
class ScreenDrawing::TilePool {
public:
    // pixels: the lock of the buffers the tiles copy from.
    explicit TilePool(std::mutex& pixels) : m_pixels(pixels) {}

    // A private surface for tile holding the buffer's pixels there (unless keepPixels is false: the tile's
    // drawing replaces all of them) and showing window pixels (its device offset is the tile's top left): tiles
    // drawn at once thus share no Cairo object and no memory. Null when memory runs out. cleared says whether it
    // is a new surface whose pixels are all transparent.
    detail::CairoSurface Take(cairo_surface_t* buffer, const CRect& tile, bool keepPixels, bool& cleared)
    {
        cleared = false;
        detail::CairoSurface surface;
        {
            std::lock_guard lock(m_lock);
            auto fits = std::find_if(m_free.begin(), m_free.end(), [&tile](const detail::CairoSurface& s) {
                return cairo_image_surface_get_width(s.get()) == tile.Width()
                       && cairo_image_surface_get_height(s.get()) == tile.Height();
            });
            if (fits != m_free.end()) {
                surface = std::move(*fits);
                m_free.erase(fits);
            }
        }
        if (!surface) {
            surface = detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.Width(), tile.Height()));
            if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
                return {};
            cleared = !keepPixels;   // Cairo makes image surfaces transparent
        }
        cairo_surface_flush(surface.get());
        cairo_surface_set_device_offset(surface.get(), 0, 0);
        if (keepPixels) {
            std::lock_guard lock(m_pixels);
            CopyTileRect(buffer, surface.get(), tile.TopLeft(), tile, true);
        }
        cairo_surface_mark_dirty(surface.get());
        cairo_surface_set_device_offset(surface.get(), -tile.left, -tile.top);
        return surface;
    }
    // A surface no target holds any longer.
    void Give(detail::CairoSurface surface)
    {
        if (!surface)
            return;
        std::lock_guard lock(m_lock);
        m_free.push_back(std::move(surface));
    }
    // Surfaces of an earlier pass, offered before new ones are made.
    void Seed(std::vector<detail::CairoSurface> spare)
    {
        std::lock_guard lock(m_lock);
        for (detail::CairoSurface& surface : spare)
            m_free.push_back(std::move(surface));
    }
    // The surfaces no tile holds, at most keep of them (the last given first).
    std::vector<detail::CairoSurface> TakeFree(size_t keep)
    {
        std::lock_guard lock(m_lock);
        std::vector<detail::CairoSurface> free;
        for (auto it = m_free.rbegin(); it != m_free.rend() && free.size() < keep; ++it)
            free.push_back(std::move(*it));
        m_free.clear();
        return free;
    }

private:
    std::mutex& m_pixels;
    std::mutex m_lock;                          // taken alone
    std::vector<detail::CairoSurface> m_free;   // guarded by m_lock
};

namespace {

// Moves the pixels of an ARGB32 buffer by (dx, dy); what moves off is lost, what is uncovered keeps its old
// pixels (the caller redraws it).
void ShiftBufferPixels(cairo_surface_t* buffer, int dx, int dy)
{
    if (!buffer)
        return;
    cairo_surface_flush(buffer);
    unsigned char* data = cairo_image_surface_get_data(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    const int width = cairo_image_surface_get_width(buffer);
    const int height = cairo_image_surface_get_height(buffer);
    const int rowPixels = width - std::abs(dx);
    const int rows = height - std::abs(dy);
    if (rowPixels > 0 && rows > 0) {
        const int srcX = std::max(0, -dx), dstX = std::max(0, dx);
        // Rows go from the far side first, so a row is read before anything lands on it.
        for (int i = 0; i < rows; ++i) {
            const int dstY = dy > 0 ? height - 1 - i : i;
            const int srcY = dstY - dy;
            std::memmove(data + static_cast<size_t>(dstY) * stride + static_cast<size_t>(dstX) * 4,
                         data + static_cast<size_t>(srcY) * stride + static_cast<size_t>(srcX) * 4,
                         static_cast<size_t>(rowPixels) * 4);
        }
    }
    cairo_surface_mark_dirty(buffer);
}

} // namespace

// What a pass started with.
struct ScreenDrawing::Pass {
    O2DLtGeneral view;
    CPoint scrolled;
};

struct ScreenDrawing::Tile {
    CRect area;                 // window pixels
    std::vector<CRect> parts;   // the invalid rectangles within it
};

ScreenDrawing::ScreenDrawing() : m_abort(MakePtr<AbortFlag>()) {}

ScreenDrawing::~ScreenDrawing() = default;

bool ScreenDrawing::Create(const CSize& size)
{
    m_target = nullptr;
    {
        std::lock_guard lock(m_spareLock);
        m_spareTiles.clear();
        m_spareComposite.reset();
    }
    m_foreground.reset();
    m_background.reset();
    m_size = CSize();
    {
        std::lock_guard lock(m_invalidLock);
        m_invalid.clear();
    }
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    auto make = [&size] {
        detail::CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy));
        return cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS ? s : detail::CairoSurface();
    };
    detail::CairoSurface foreground = make();
    detail::CairoSurface background = m_separateBackground ? make() : detail::CairoSurface();
    if (!foreground || (m_separateBackground && !background))
        return false;
    m_foreground = std::move(foreground);
    m_background = std::move(background);
    m_size = size;
    AddInvalidDocRect(CRect(0, 0, size.cx, size.cy));
    return true;
}

long long ScreenDrawing::GetBufferBytes() const
{
    long long bytes = 0;
    for (cairo_surface_t* s : {m_foreground.get(), m_background.get()})
        if (s)
            bytes += static_cast<long long>(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s);
    return bytes;
}

void ScreenDrawing::AddInvalidDocRect(const CRect& device)
{
    CRect r = device;
    r.NormalizeRect();
    r = ScreenRectIntersection(r, CRect(0, 0, m_size.cx, m_size.cy));
    if (r.IsRectEmpty())
        return;
    std::lock_guard lock(m_invalidLock);
    // A rectangle inside one already queued adds nothing; those inside it go.
    for (const CRect& q : m_invalid)
        if (ScreenRectIntersection(q, r) == r)
            return;
    std::erase_if(m_invalid, [&r](const CRect& q) { return ScreenRectIntersection(q, r) == q; });
    m_invalid.push_back(r);
}

std::vector<CRect> ScreenDrawing::GetInvalidRects() const
{
    std::lock_guard lock(m_invalidLock);
    return m_invalid;
}

void ScreenDrawing::SetWantTiledRendering(bool tiled, int size)
{
    m_tiled = tiled;
    m_tileSize = std::max(16, size);
}

std::vector<ScreenDrawing::Tile> ScreenDrawing::SplitIntoTiles(const std::vector<CRect>& rects) const
{
    std::vector<Tile> tiles;
    const int step = m_tiled ? m_tileSize : std::max(m_size.cx, m_size.cy);
    for (int y = 0; y < m_size.cy; y += step) {
        for (int x = 0; x < m_size.cx; x += step) {
            Tile tile{ScreenRectIntersection(CRect(x, y, x + step, y + step), CRect(0, 0, m_size.cx, m_size.cy)), {}};
            for (const CRect& r : rects) {
                const CRect part = ScreenRectIntersection(r, tile.area);
                if (!part.IsRectEmpty())
                    tile.parts.push_back(part);
            }
            if (tile.parts.empty())
                continue;
            // The tile's surfaces hold only what its parts cover: a small change spares clearing, copying and
            // holding the rest of the cell.
            CRect used = tile.parts.front();
            for (const CRect& part : tile.parts)
                used.UnionRect(used, part);
            tile.area = used;
            tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

bool ScreenDrawing::DrawTile(const Tile& tile, const Pass& pass, TilePool& pool) const
{
    if (m_abort->IsSet())
        return false;
    struct Layer {
        cairo_surface_t* buffer;
        detail::CairoSurface surface;
        CPtr<IRenderTarget> target;
    };
    // A tile drawn whole over an erase needs none of the buffer's old pixels (a whole pass: the first frame, a
    // zoom, a switch of tab), which spares copying the window's buffers into the tiles.
    const bool replacesAll = m_erase && tile.parts.size() == 1 && tile.parts.front() == tile.area;
    auto layerOver = [&](cairo_surface_t* buffer) -> Layer {
        bool cleared = false;
        Layer layer{buffer, pool.Take(buffer, tile.area, !replacesAll, cleared), nullptr};
        if (!layer.surface)
            return layer;
        CPtr<ScreenTileTarget> target = MakePtr<ScreenTileTarget>(layer.surface, tile.area, tile.parts, m_size);
        target->SetAbortFlag(m_abort);
        target->SetViewTransform(pass.view);
        // A new surface is transparent already: the first pass of a window spares clearing it all again.
        if (m_erase && !cleared)
            target->Clear(0, 0);
        layer.target = target.get();
        return layer;
    };
    Layer front = layerOver(m_foreground.get());
    Layer back = m_background ? layerOver(m_background.get()) : Layer{nullptr, {}, front.target};
    if (!OC_VERIFY(front.target && back.target))
        return false;
    if (m_client) {
        m_client->RenderBackground(back.target, m_abort);
        if (m_abort->IsSet())
            return false;
        m_client->RenderForeground(front.target, m_abort);
    }
    if (m_abort->IsSet())
        return false;   // a part-drawn tile is never shown
    // Targets first: they hold the surfaces' last drawing until they go.
    front.target = nullptr;
    back.target = nullptr;
    std::lock_guard lock(m_pixelsLock);
    if (m_scrolled != pass.scrolled)
        return false;   // drawn where the pixels no longer are
    for (Layer* layer : {&front, &back}) {
        if (!layer->buffer)
            continue;
        cairo_surface_flush(layer->surface.get());
        for (const CRect& part : tile.parts)
            CopyTileRect(layer->buffer, layer->surface.get(), tile.area.TopLeft(), part, false);
        // Cairo must learn that its pixels changed behind its back (a fresh buffer counts as clear).
        cairo_surface_mark_dirty(layer->buffer);
        pool.Give(std::move(layer->surface));
    }
    return true;
}

void ScreenDrawing::RunTiles(std::vector<Tile>& tiles, const Pass& pass, std::vector<char>& done) const
{
    TilePool pool(m_pixelsLock);
    {
        std::lock_guard lock(m_spareLock);
        pool.Seed(std::move(m_spareTiles));
        m_spareTiles.clear();
    }
    // Whatever way the tiles end, their surfaces wait for the next pass: two layers for each tile.
    struct KeepSpares {
        const ScreenDrawing& engine;
        TilePool& pool;
        size_t keep;
        ~KeepSpares()
        {
            std::vector<detail::CairoSurface> spare = pool.TakeFree(keep);
            std::lock_guard lock(engine.m_spareLock);
            engine.m_spareTiles = std::move(spare);
        }
    } keepSpares{*this, pool, std::min<size_t>(tiles.size(), kScreenSpareTiles) * 2};
    const int count = static_cast<int>(tiles.size());
    // Largest first, each thread taking the next tile when it is free: the last tiles, being the smallest, even
    // the threads out (a fixed split could hand one thread all the large tiles).
    std::vector<int> order(tiles.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&tiles](int a, int b) {
        return ScreenTileArea(tiles[a].parts) > ScreenTileArea(tiles[b].parts);
    });
    std::atomic<int> next{0};
    auto drawTiles = [&] {
        for (int k = next++; k < count; k = next++)
            done[order[k]] = DrawTile(tiles[order[k]], pass, pool) ? 1 : 0;
    };
    const int threads = std::min(count, m_threadMode == 1 ? 1
                                        : m_threadMode > 1 ? m_threadMode
                                                           : tbb::this_task_arena::max_concurrency());
    if (threads <= 1) {
        drawTiles();
        return;
    }
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer cannot see oneTBB's own synchronisation (the library is not instrumented), so a checked
    // build spreads the tiles over plain threads, whose start and join it understands.
    std::vector<std::thread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(drawTiles);
    drawTiles();
    for (std::thread& helper : helpers)
        helper.join();
#else
    auto parallel = [&] {
        tbb::parallel_for(0, threads, [&](int) { drawTiles(); }, tbb::simple_partitioner());
    };
    if (m_threadMode > 1) {
        tbb::task_arena arena(m_threadMode);
        arena.execute(parallel);
    } else {
        parallel();
    }
#endif
}

bool ScreenDrawing::DrawInvalidRegion()
{
    {
        // Only from here does an abort stop this pass; one asked for while no pass ran was dropped.
        std::lock_guard lock(m_abortLock);
        m_passRunning = true;
        m_abort->Reset();
    }
    // Whatever way the pass ends, the next one starts clean.
    struct PassEnd {
        const ScreenDrawing& engine;
        ~PassEnd()
        {
            std::lock_guard lock(engine.m_abortLock);
            engine.m_passRunning = false;
            engine.m_abort->Reset();
        }
    } passEnd{*this};
    std::vector<CRect> rects;
    Pass pass;
    {
        std::lock_guard lock(m_invalidLock);
        rects.swap(m_invalid);
        pass.view = m_view;
    }
    {
        std::lock_guard lock(m_pixelsLock);
        pass.scrolled = m_scrolled;
    }
    if (!m_foreground || rects.empty())
        return true;
    std::vector<Tile> tiles = SplitIntoTiles(rects);
    std::vector<char> done(tiles.size(), 0);
    RunTiles(tiles, pass, done);

    CPoint moved;
    {
        std::lock_guard lock(m_pixelsLock);
        moved = CPoint(m_scrolled.x - pass.scrolled.x, m_scrolled.y - pass.scrolled.y);
    }
    bool complete = true;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (done[i])
            continue;
        complete = false;
        for (CRect part : tiles[i].parts) {
            part.OffsetRect(moved.x, moved.y);
            AddInvalidDocRect(part);
        }
    }
    return complete;
}

void ScreenDrawing::AbortRenderering()
{
    std::lock_guard lock(m_abortLock);
    if (m_passRunning)
        m_abort->Set();
}

void ScreenDrawing::Scroll(int dx, int dy, int)
{
    if (!m_foreground || (dx == 0 && dy == 0))
        return;
    const CRect all(0, 0, m_size.cx, m_size.cy);
    if (std::abs(dx) >= m_size.cx || std::abs(dy) >= m_size.cy) {
        {
            std::lock_guard lock(m_pixelsLock);
            m_scrolled.x += dx;
            m_scrolled.y += dy;
        }
        AddInvalidDocRect(all);
        return;
    }
    {
        std::lock_guard lock(m_pixelsLock);
        ShiftBufferPixels(m_foreground.get(), dx, dy);
        ShiftBufferPixels(m_background.get(), dx, dy);
        m_scrolled.x += dx;
        m_scrolled.y += dy;
    }
    std::vector<CRect> moved;
    {
        std::lock_guard lock(m_invalidLock);
        moved.swap(m_invalid);
    }
    for (CRect r : moved) {
        r.OffsetRect(dx, dy);
        AddInvalidDocRect(r);
    }
    if (dx > 0)
        AddInvalidDocRect(CRect(0, 0, dx, m_size.cy));
    else if (dx < 0)
        AddInvalidDocRect(CRect(m_size.cx + dx, 0, m_size.cx, m_size.cy));
    // The horizontal band leaves out the corner the vertical one already holds.
    const CRect rest = dx > 0 ? CRect(dx, 0, m_size.cx, m_size.cy) : CRect(0, 0, m_size.cx + dx, m_size.cy);
    if (dy > 0)
        AddInvalidDocRect(CRect(rest.left, 0, rest.right, dy));
    else if (dy < 0)
        AddInvalidDocRect(CRect(rest.left, m_size.cy + dy, rest.right, m_size.cy));
}

bool ScreenDrawing::CopyToBitmap(CPtr<CLtBitmap>& bitmap, const CRect* rect, BYTE alpha) const
{
    if (!m_foreground)
        return false;
    if (!bitmap || bitmap->GetSize() != m_size || bitmap->GetFormat() != Kernel::SupportedFormat::BGRA32) {
        bitmap = CLtBitmap::Create(m_size, Kernel::SupportedFormat::BGRA32);
        if (!bitmap)
            return false;
    }
    const CRect all(0, 0, m_size.cx, m_size.cy);
    const CRect area = rect ? ScreenRectIntersection(*rect, all) : all;
    if (area.IsRectEmpty())
        return true;
    // The composite of the area, premultiplied: what the bitmap holds, then the picture with opacity alpha. The
    // last copy's surface serves again when the area has its size (the same damage shown again).
    detail::CairoSurface composite;
    {
        std::lock_guard lock(m_spareLock);
        if (m_spareComposite && cairo_image_surface_get_width(m_spareComposite.get()) == area.Width()
            && cairo_image_surface_get_height(m_spareComposite.get()) == area.Height())
            composite = std::move(m_spareComposite);
    }
    if (!composite)
        composite = detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.Width(), area.Height()));
    if (cairo_surface_status(composite.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(composite.get());
    const int cstride = cairo_image_surface_get_stride(composite.get());
    unsigned char* cdata = cairo_image_surface_get_data(composite.get());
    if (alpha < 255) {
        for (int y = 0; y < area.Height(); ++y)
            detail::PremultiplyRow(bitmap->GetRowData(area.top + y) + static_cast<size_t>(area.left) * 4,
                                   area.Width(), cdata + static_cast<size_t>(y) * cstride);
        cairo_surface_mark_dirty(composite.get());
    }
    {
        std::lock_guard lock(m_pixelsLock);
        detail::CairoContext cr(cairo_create(composite.get()));
        if (alpha == 255) {
            // The layers replace what was there: the first is put down as it is, the next over it, with no
            // group to gather them first.
            cairo_operator_t op = CAIRO_OPERATOR_SOURCE;
            for (cairo_surface_t* layer : {m_background.get(), m_foreground.get()}) {
                if (!layer)
                    continue;
                cairo_set_operator(cr.get(), op);
                cairo_set_source_surface(cr.get(), layer, -area.left, -area.top);
                cairo_paint(cr.get());
                op = CAIRO_OPERATOR_OVER;
            }
        } else {
            cairo_push_group(cr.get());
            for (cairo_surface_t* layer : {m_background.get(), m_foreground.get()}) {
                if (!layer)
                    continue;
                cairo_set_source_surface(cr.get(), layer, -area.left, -area.top);
                cairo_paint(cr.get());
            }
            cairo_pop_group_to_source(cr.get());
            cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
            cairo_paint_with_alpha(cr.get(), alpha / 255.0);
        }
    }
    cairo_surface_flush(composite.get());
    for (int y = 0; y < area.Height(); ++y)
        detail::UnpremultiplyRow(cdata + static_cast<size_t>(y) * cstride, area.Width(),
                                 bitmap->GetRowData(area.top + y) + static_cast<size_t>(area.left) * 4);
    bitmap->SetTransparent(true);
    std::lock_guard lock(m_spareLock);
    m_spareComposite = std::move(composite);
    return true;
}

CPtr<IRenderTarget> ScreenDrawing::GetRenderTarget()
{
    if (!m_foreground)
        return nullptr;
    if (!m_target) {
        const CRect all(0, 0, m_size.cx, m_size.cy);
        CPtr<ScreenTileTarget> target =
            MakePtr<ScreenTileTarget>(detail::CairoSurface::Share(m_foreground.get()), all, std::vector<CRect>{all}, m_size);
        target->SetAbortFlag(m_abort);
        m_target = target.get();
    }
    m_target->SetViewTransform(GetViewTransform());
    return m_target;
}

void ScreenDrawing::SetViewTransform(const O2DLtGeneral& worldToDevice)
{
    std::lock_guard lock(m_invalidLock);
    m_view = worldToDevice;
}

O2DLtGeneral ScreenDrawing::GetViewTransform() const
{
    std::lock_guard lock(m_invalidLock);
    return m_view;
}

} // namespace OrvexGDI
