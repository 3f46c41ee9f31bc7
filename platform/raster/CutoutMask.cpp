/*
 * Keeps one byte per pixel of a picture, 255 or 0, edits those bytes and turns them into alpha.
 * RemoveColour, Brush and StartFromOutline copy the pixels they may change, write the mask and,
 * when something changed, push the copy as an undo step and drop the redo list. Undo and Redo swap
 * a step's pixels with the mask's through one shared routine. The output methods leave the mask
 * alone: softening works on a separate array and the cutout is made on a clone of the source.
 * Without a source the mask has zero size and each edit returns false.
 */
#include "platform/raster/CutoutMask.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SupportedFormat.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace OrvexCrop {

namespace {

// Held as a char because that is what QByteArray stores. Where char is signed this is -1, so the
// number 255 comes back only through a cast to quint8, as in At.
constexpr char kKept = char(0xFF);

// A 32-bit copy of the picture unless it is 32 bits already; the colour test compares every channel alike, so
// either byte order serves.
CPtr<OrvexGDI::CLtBitmap> ThirtyTwoBit(const CPtr<OrvexGDI::CLtBitmap>& source)
{
    // A picture that is 32 bits already is shared with the caller, not copied, so RemoveColour and
    // MakeCutout read its pixels as they are at the time of the call.
    if (!source || source->GetBitsPerPixel() == 32)
        return source;
    return source->CloneToSupported(Kernel::SupportedFormat::BGRA32);
}

// The squared distance from (px, py) to the segment a-b.
double SquaredDistanceToSegment(double px, double py, const CPoint& a, const CPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // t is where the point projects onto the segment, 0 at a and 1 at b; the clamp makes the ends
    // round. With a (0,0), b (10,0) and the point (13,4), t is 1.3, held to 1, and the result is 9
    // + 16 = 25. A segment of no length takes t = 0, the distance to a.
    const double t = length > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// The pixels of row y whose centres lie within radius of the segment a-b: from first to last (none when first >
// last), held to left..right. The stroke's shape is convex, so a row meets it in one run: the run is worked out
// from the two end discs and the band between them, then its ends are settled by the exact distance test, so
// that it holds exactly the pixels that test accepts.
std::pair<int, int> RowRun(int y, const CPoint& a, const CPoint& b, double radius, int left, int right)
{
    const double cy = y + 0.5, r2 = radius * radius;
    // An empty span to begin with: it stays inverted when neither disc nor band meets the row,
    // which is the test for "no pixels" below.
    double low = HUGE_VAL, high = -HUGE_VAL;
    const auto take = [&](double from, double to) {
        if (from <= to) {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    };
    // For a = b = (5,5), radius 2 and row 5, cy is 5.5 and half is about 1.94, so the disc spans
    // 3.06 to 6.94. Pixel centres 3.5 to 6.5 lie inside it, which gives the run 3..6.
    for (const CPoint& end : {a, b}) {
        const double dy = cy - end.y;
        if (dy * dy <= r2) {
            const double half = std::sqrt(r2 - dy * dy);
            take(end.x - half, end.x + half);
        }
    }
    // The band: along the segment (0 <= (p - a).d <= |d|^2) and within radius of its line.
    const double dx = b.x - a.x, dy = b.y - a.y, q = cy - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 > 0) {
        double from = -HUGE_VAL, to = HUGE_VAL;
        const auto within = [&](double slope, double offset, double min, double max) {
            // min <= slope * (x - a.x) + offset <= max
            if (slope == 0) {
                // The segment has no extent in this direction, so the condition is the same for
                // the whole row: it either holds everywhere or empties the span.
                if (offset < min || offset > max)
                    to = -HUGE_VAL;
                return;
            }
            double u = (min - offset) / slope + a.x, v = (max - offset) / slope + a.x;
            // Dividing by a negative slope turns the two bounds round.
            if (u > v)
                std::swap(u, v);
            from = std::max(from, u);
            to = std::min(to, v);
        };
        // The second condition compares a cross product, which is the distance from the line times
        // the segment's length, so the radius is scaled by that length too.
        const double reach = radius * std::sqrt(length2);
        within(dx, q * dy, 0.0, length2);
        within(-dy, dx * q, -reach, reach);
        take(from, to);
    }
    if (low > high)
        return {1, 0};
    // Pixel x has its centre at x + 0.5, hence the half taken off before rounding inwards.
    int first = std::max(left, int(std::ceil(low - 0.5)));
    int last = std::min(right, int(std::floor(high - 0.5)));
    const auto inside = [&](int x) { return SquaredDistanceToSegment(x + 0.5, cy, a, b) <= r2; };
    // Rounding in the square roots and divisions can put an end one pixel off. Each end first
    // grows while the next pixel passes the exact test, then shrinks while its own pixel fails it.
    while (first > left && inside(first - 1))
        --first;
    while (first <= last && !inside(first))
        ++first;
    while (last < right && inside(last + 1))
        ++last;
    while (last >= first && !inside(last))
        --last;
    return {first, last};
}

// One pass of a box average of the given radius along rows (horizontal) or columns.
void BoxPass(std::vector<int>& values, int width, int height, int radius, bool horizontal)
{
    const int lines = horizontal ? height : width, length = horizontal ? width : height;
    // The averages are written over the input, and the running sum still has to subtract original
    // values, so each line is copied out first.
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> int& {
            return horizontal ? values[size_t(l) * width + i] : values[size_t(i) * width + l];
        };
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        long long sum = 0;
        // Past the edges the line's end values continue.
        for (int i = -radius; i <= radius; ++i)
            sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            at(i) = int(sum / (2 * radius + 1));
            sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
        }
    }
}

} // namespace

CutoutMask::CutoutMask(const CPtr<OrvexGDI::CLtBitmap>& source) : m_source(ThirtyTwoBit(source))
{
    // Width and height stay 0 here, and the range checks in the other methods then keep them from
    // touching the null source.
    if (!m_source)
        return;
    m_width = std::max(0, m_source->GetWidth());
    m_height = std::max(0, m_source->GetHeight());
    m_mask = QByteArray(qsizetype(m_width) * m_height, kKept);
}

CutoutMask::~CutoutMask() = default;

int CutoutMask::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return quint8(m_mask[qsizetype(y) * m_width + x]);
}

bool CutoutMask::KeepsAnything() const
{
    return std::any_of(m_mask.begin(), m_mask.end(), [](char c) { return c != 0; });
}

std::optional<CRect> CutoutMask::GetKeptBounds() const
{
    // Starts inverted, so that the first kept pixel sets all four sides; right is still -1 when
    // there was none.
    int left = m_width, top = m_height, right = -1, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        const char* row = m_mask.constData() + qsizetype(y) * m_width;
        for (int x = 0; x < m_width; ++x) {
            if (!row[x])
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0)
        return std::nullopt;
    // The right and bottom sides are exclusive: a single kept pixel at (3,2) gives (3,2,4,3).
    return CRect(left, top, right + 1, bottom + 1);
}

QByteArray CutoutMask::Copy(const CRect& area) const
{
    // The area must lie inside the picture, as nothing is clipped here or in Paste. The steps keep
    // to that: their area is the whole picture or a stroke's clipped reach.
    QByteArray pixels;
    pixels.reserve(qsizetype(area.Width()) * area.Height());
    for (LONG y = area.top; y < area.bottom; ++y)
        pixels.append(m_mask.constData() + qsizetype(y) * m_width + area.left, area.Width());
    return pixels;
}

void CutoutMask::Paste(const CRect& area, const QByteArray& pixels)
{
    for (LONG y = area.top; y < area.bottom; ++y)
        std::copy_n(pixels.constData() + qsizetype(y - area.top) * area.Width(), area.Width(),
                    m_mask.data() + qsizetype(y) * m_width + area.left);
}

void CutoutMask::Apply(std::vector<Step>& from, std::vector<Step>& to)
{
    if (from.empty())
        return;
    Step step = std::move(from.back());
    from.pop_back();
    // The mask's present pixels are saved before the step's are pasted over them. The step then
    // holds the other state, so the same record serves undo and redo in turn.
    QByteArray other = Copy(step.area);
    Paste(step.area, step.pixels);
    step.pixels = std::move(other);
    to.push_back(std::move(step));
}

bool CutoutMask::RemoveColour(const CPoint& at, int tolerance)
{
    // A start pixel that is already taken away is refused. A kept one matches its own colour, so
    // past this point at least one pixel changes and the step is never empty.
    if (at.x < 0 || at.y < 0 || at.x >= m_width || at.y >= m_height || !At(at.x, at.y))
        return false;
    // Percent to channel levels, rounded down: a tolerance of 10 allows a difference of 25, and
    // 100 allows 255, which matches every colour.
    const int limit = std::clamp(tolerance, 0, kMaxTolerance) * 255 / 100;
    const quint8* seed = m_source->GetRowData(at.y) + 4 * at.x;
    // Compares with the clicked pixel and not with the neighbour the flood came from, so a gradual
    // blend can't carry it far from the clicked colour. The fourth byte, alpha, is left out.
    const auto near = [&](int x, int y) {
        const quint8* p = m_source->GetRowData(y) + 4 * x;
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(p[c]) - int(seed[c])) > limit)
                return false;
        }
        return true;
    };
    const CRect whole(0, 0, m_width, m_height);
    // The copy must come before data(): that call then detaches the mask from the shared buffer.
    // Taken the other way round, writes through the pointer would change the saved pixels as well.
    QByteArray before = m_mask;
    char* mask = m_mask.data();
    // An explicit list of pixels to visit, since recursion could go as deep as the picture has
    // pixels.
    std::vector<CPoint> stack{at};
    while (!stack.empty()) {
        const CPoint p = stack.back();
        stack.pop_back();
        char& cell = mask[qsizetype(p.y) * m_width + p.x];
        // A pixel can be on the stack several times, pushed by different neighbours. Clearing its
        // cell on the first visit makes the later ones stop here, which also ends the flood.
        if (!cell || !near(p.x, p.y))
            continue;
        cell = 0;
        if (p.x > 0)
            stack.emplace_back(p.x - 1, p.y);
        if (p.x + 1 < m_width)
            stack.emplace_back(p.x + 1, p.y);
        if (p.y > 0)
            stack.emplace_back(p.x, p.y - 1);
        if (p.y + 1 < m_height)
            stack.emplace_back(p.x, p.y + 1);
    }
    m_undo.push_back({whole, std::move(before)});
    m_redo.clear();
    return true;
}

bool CutoutMask::Brush(const std::vector<CPoint>& points, int size, bool keep)
{
    if (points.empty() || m_width <= 0 || m_height <= 0)
        return false;
    const double radius = std::clamp(size, kMinBrush, kMaxBrush) / 2.0;
    const char value = keep ? kKept : 0;
    // What the stroke can reach, clipped to the picture: the only pixels its undo step keeps.
    CRect reach(m_width, m_height, 0, 0);
    for (const CPoint& p : points) {
        // Sides are rounded outwards, and right and bottom get one more because they are
        // exclusive. Each pixel the segments below can paint must fall inside, or undo wouldn't
        // restore it.
        reach.left = std::min<LONG>(reach.left, LONG(std::floor(p.x - radius)));
        reach.top = std::min<LONG>(reach.top, LONG(std::floor(p.y - radius)));
        reach.right = std::max<LONG>(reach.right, LONG(std::ceil(p.x + radius)) + 1);
        reach.bottom = std::max<LONG>(reach.bottom, LONG(std::ceil(p.y + radius)) + 1);
    }
    reach.left = std::max<LONG>(reach.left, 0);
    reach.top = std::max<LONG>(reach.top, 0);
    reach.right = std::min<LONG>(reach.right, m_width);
    reach.bottom = std::min<LONG>(reach.bottom, m_height);
    if (reach.left >= reach.right || reach.top >= reach.bottom)
        return false;
    QByteArray before = Copy(reach);
    bool changed = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // The last point is paired with itself, which paints a disc. A click with a single point
        // therefore works without a case of its own.
        const CPoint a = points[i], b = points[std::min(i + 1, points.size() - 1)];
        const int left = std::max<int>(reach.left, int(std::floor(std::min(a.x, b.x) - radius)));
        const int right = std::min<int>(reach.right - 1, int(std::ceil(std::max(a.x, b.x) + radius)));
        const int top = std::max<int>(reach.top, int(std::floor(std::min(a.y, b.y) - radius)));
        const int bottom = std::min<int>(reach.bottom - 1, int(std::ceil(std::max(a.y, b.y) + radius)));
        for (int y = top; y <= bottom; ++y) {
            const auto [first, last] = RowRun(y, a, b, radius, left, right);
            if (first > last)
                continue;
            char* row = m_mask.data() + qsizetype(y) * m_width;
            // Has to look before the fill, which would make every pixel equal to value. Once a
            // change is known the scan is skipped.
            changed = changed || std::any_of(row + first, row + last + 1, [value](char c) { return c != value; });
            std::fill(row + first, row + last + 1, value);
        }
    }
    // A stroke over pixels that already had the value leaves the mask as it was, so it adds no
    // step and the redo list survives.
    if (changed) {
        m_undo.push_back({reach, std::move(before)});
        m_redo.clear();
    }
    return changed;
}

bool CutoutMask::StartFromOutline(const QPainterPath& outline)
{
    if (m_width <= 0 || m_height <= 0 || outline.isEmpty())
        return false;
    QImage inside(m_width, m_height, QImage::Format_Grayscale8);
    inside.fill(0);
    {
        // The painter ends with this block, before the image's lines are read. Antialiasing is off
        // by default in QPainter, so pixels come out black or white.
        QPainter painter(&inside);
        painter.fillPath(outline, Qt::white);
    }
    QByteArray before = m_mask;
    for (int y = 0; y < m_height; ++y) {
        // Read line by line because QImage pads its lines to four bytes, while the mask's rows
        // follow each other directly.
        const uchar* line = inside.constScanLine(y);
        char* row = m_mask.data() + qsizetype(y) * m_width;
        for (int x = 0; x < m_width; ++x)
            row[x] = line[x] >= 128 ? kKept : 0;
    }
    if (before == m_mask)
        return false;
    m_undo.push_back({CRect(0, 0, m_width, m_height), std::move(before)});
    m_redo.clear();
    return true;
}

void CutoutMask::Undo() { Apply(m_undo, m_redo); }

void CutoutMask::Redo() { Apply(m_redo, m_undo); }

QByteArray CutoutMask::FeatheredAlpha(int feather) const
{
    const int radius = std::clamp(feather, 0, kMaxFeather);
    if (radius == 0 || m_mask.isEmpty())
        return m_mask;
    std::vector<int> values(m_mask.size());
    std::transform(m_mask.begin(), m_mask.end(), values.begin(), [](char c) { return int(quint8(c)); });
    // Two box passes each way come close to a Gaussian of the radius.
    const int half = std::max(1, radius / 2);
    // A feather of 10 gives half = 5, so each pass averages 11 pixels. Feathers 1 to 3 all give
    // half = 1, a window of 3.
    for (int pass = 0; pass < 2; ++pass) {
        BoxPass(values, m_width, m_height, half, true);
        BoxPass(values, m_width, m_height, half, false);
    }
    QByteArray alpha(m_mask.size(), 0);
    std::transform(values.begin(), values.end(), alpha.begin(), [](int v) { return char(std::clamp(v, 0, 255)); });
    return alpha;
}

CPtr<OrvexGDI::CLtBitmap> CutoutMask::MakeCutout(int feather) const
{
    // The bounds come from the hard mask, so softening fades the edge inside them and doesn't
    // enlarge the cutout.
    const std::optional<CRect> kept = GetKeptBounds();
    if (!kept)
        return nullptr;
    CPtr<OrvexGDI::CLtBitmap> copy = m_source->Clone();
    if (!copy)
        return nullptr;
    // A source without alpha has no meaningful fourth byte. It is made opaque first, because the
    // mask is multiplied into that byte below and doesn't replace it: 200 under a mask value of 85
    // gives 66.
    if (!m_source->HasAlphaChannel())
        copy->SetAlphaToValue(255);
    const QByteArray alpha = FeatheredAlpha(feather);
    for (int y = 0; y < m_height; ++y) {
        quint8* row = copy->GetRowData(y);
        const char* a = alpha.constData() + qsizetype(y) * m_width;
        for (int x = 0; x < m_width; ++x)
            row[4 * x + 3] = quint8(row[4 * x + 3] * quint8(a[x]) / 255);
    }
    CPtr<OrvexGDI::CLtBitmap> cut = copy->CloneRect(*kept);
    if (!cut)
        return nullptr;
    cut->SetResolution(m_source->GetResolution().cx, m_source->GetResolution().cy);
    cut->SetTransparent(true);
    cut->MarkChanged();
    return cut;
}

CPtr<OrvexGDI::CLtBitmap> CutoutMask::MakeAlphaPicture() const
{
    if (!KeepsAnything())
        return nullptr;
    // Only the alpha bytes are filled in below; the colour bytes stay as Create left them.
    CPtr<OrvexGDI::CLtBitmap> picture = OrvexGDI::CLtBitmap::Create(CSize(m_width, m_height), Kernel::SupportedFormat::BGRA32);
    if (!picture)
        return nullptr;
    for (int y = 0; y < m_height; ++y) {
        quint8* row = picture->GetRowData(y);
        const char* m = m_mask.constData() + qsizetype(y) * m_width;
        for (int x = 0; x < m_width; ++x)
            row[4 * x + 3] = quint8(m[x]);
    }
    picture->MarkChanged();
    return picture;
}

} // namespace OrvexCrop
