#include "platform/gdi/detail/VectorBrushPaint.h"

#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/StrokeSections.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/gdi/detail/StrokePath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrvexGDI::detail {

namespace {

// Shapes are cut into pieces no longer than this share of the line, so that they follow its bends.
constexpr double kMaxPieceAlong = 0.005;

// A polyline measured along its length.
class CMeasuredLine {
public:
    explicit CMeasuredLine(const std::vector<O2DDblPoint>& points) : m_points(points)
    {
        m_lengths.push_back(0.0);
        for (size_t i = 1; i < m_points.size(); ++i)
            m_lengths.push_back(m_lengths.back() + std::hypot(m_points[i].x - m_points[i - 1].x,
                                                              m_points[i].y - m_points[i - 1].y));
    }
    double Length() const { return m_lengths.empty() ? 0.0 : m_lengths.back(); }
    // The point at share u of the length, pushed across by offset (positive: to the left, looking along).
    O2DDblPoint At(double u, double offset) const
    {
        const double s = std::clamp(u, 0.0, 1.0) * Length();
        const auto next = std::upper_bound(m_lengths.begin(), m_lengths.end(), s);
        size_t i = size_t(std::clamp<std::ptrdiff_t>(next - m_lengths.begin(), 1, std::ptrdiff_t(m_points.size()) - 1));
        // Skip repeated points, whose direction is none.
        while (i + 1 < m_points.size() && m_lengths[i] - m_lengths[i - 1] <= 0.0)
            ++i;
        const O2DDblPoint& a = m_points[i - 1];
        const O2DDblPoint& b = m_points[i];
        const double piece = m_lengths[i] - m_lengths[i - 1];
        const double t = piece > 0.0 ? std::clamp((s - m_lengths[i - 1]) / piece, 0.0, 1.0) : 0.0;
        const double dx = piece > 0.0 ? (b.x - a.x) / piece : 1.0;
        const double dy = piece > 0.0 ? (b.y - a.y) / piece : 0.0;
        // With y growing downwards, (dy, -dx) points to the left of the direction of travel.
        return {a.x + (b.x - a.x) * t + dy * offset, a.y + (b.y - a.y) * t - dx * offset};
    }

private:
    std::vector<O2DDblPoint> m_points;
    std::vector<double> m_lengths;
};

double VectorWidthFactor(const BrushStampLine& line, double u)
{
    return line.pressure && line.pressure->IsValid() ? line.pressure->GetWidthFactor(u) : 1.0;
}

// contour's x is a share of the line's length, its y across the line (0 the right-hand edge, 1 the left).
void AddBentContour(cairo_t* cr, const CMeasuredLine& path, const BrushStampLine& line,
                    const std::vector<O2DDblPoint>& contour)
{
    if (contour.size() < 3)
        return;
    bool first = true;
    const auto put = [&](const O2DDblPoint& p) {
        const O2DDblPoint bent = path.At(p.x, (p.y - 0.5) * line.width * VectorWidthFactor(line, p.x));
        if (first)
            cairo_move_to(cr, bent.x, bent.y);
        else
            cairo_line_to(cr, bent.x, bent.y);
        first = false;
    };
    for (size_t i = 0; i < contour.size(); ++i) {
        const O2DDblPoint& a = contour[i];
        const O2DDblPoint& b = contour[(i + 1) % contour.size()];
        const int pieces = std::clamp(int(std::ceil(std::abs(b.x - a.x) / kMaxPieceAlong)), 1, 1000);
        for (int k = 0; k < pieces; ++k)
            put({a.x + (b.x - a.x) * k / pieces, a.y + (b.y - a.y) * k / pieces});
    }
    cairo_close_path(cr);
}

// The part of a closed contour with from <= x <= to (one pass per side; a concave contour may keep edges
// along the cut, which add no area).
std::vector<O2DDblPoint> ClipToSlab(const std::vector<O2DDblPoint>& contour, double from, double to)
{
    const auto clipSide = [](const std::vector<O2DDblPoint>& in, double edge, bool keepAbove) {
        std::vector<O2DDblPoint> out;
        const auto inside = [&](const O2DDblPoint& p) { return keepAbove ? p.x >= edge : p.x <= edge; };
        for (size_t i = 0; i < in.size(); ++i) {
            const O2DDblPoint& a = in[i];
            const O2DDblPoint& b = in[(i + 1) % in.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b)) {
                const double f = (edge - a.x) / (b.x - a.x);
                out.push_back({edge, a.y + (b.y - a.y) * f});
            }
        }
        return out;
    };
    return clipSide(clipSide(contour, from, true), to, false);
}

// A brush with a head, a body and a tail: each piece of the description goes on its stretch of the line. The
// description is as long along the line as the line is wide.
void AddSectionedContours(cairo_t* cr, const CMeasuredLine& path, const BrushStampLine& line,
                          const CStrokeVectorDesc_Item& item, const std::vector<CStrokeSectionPiece>& pieces)
{
    const double length = path.Length();
    for (const CStrokeSectionPiece& piece : pieces) {
        const double sourceSpan = piece.sourceTo - piece.sourceFrom;
        if (!(sourceSpan > 0.0))
            continue;
        const double scale = (piece.to - piece.from) / sourceSpan / length;
        for (const auto& contour : item.contours) {
            std::vector<O2DDblPoint> part = ClipToSlab(contour, piece.sourceFrom, piece.sourceTo);
            for (O2DDblPoint& p : part)
                p.x = piece.from / length + (p.x - piece.sourceFrom) * scale;
            AddBentContour(cr, path, line, part);
        }
    }
}

} // namespace

bool PaintVectorBrush(cairo_t* cr, const BrushStampLine& line)
{
    const CStrokeVectorDesc* desc = line.brush ? line.brush->GetVectorDesc() : nullptr;
    if (!cr || !desc || desc->IsEmpty() || !(line.width > 0.0))
        return false;
    const std::vector<std::vector<O2DDblPoint>> lines = Flatten(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const std::optional<CStrokeSections> sections = GetStrokeSections(line.brush->GetRepeatAreas());
    for (const std::vector<O2DDblPoint>& points : lines) {
        const CMeasuredLine path(points);
        if (points.size() < 2 || !(path.Length() > 0.0))
            continue;
        std::vector<CStrokeSectionPiece> pieces;
        if (sections)
            pieces = LayStrokeSections(*sections, line.width, path.Length());
        for (const CStrokeVectorDesc_Item& item : desc->GetItems()) {
            if (sections)
                AddSectionedContours(cr, path, line, item, pieces);
            else
                for (const auto& contour : item.contours)
                    AddBentContour(cr, path, line, contour);
            const COLORREF c = item.colour;
            cairo_set_source_rgba(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                  item.alpha / 255.0);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    return true;
}

} // namespace OrvexGDI::detail
