#include "objects/GuideLines.h"

#include "platform/geom/O2DCurve.h"
#include "platform/win/Rect.h"

#include <algorithm>

namespace {

void AddGuideLine(O2DPolyCurve& lines, const CPoint& from, const CPoint& to)
{
    O2DCurve line;
    line.StartCurve(from);
    line.AddLine(to);
    lines.Add(line);
}

// The outline as one open curve: a closed one would be filled.
void AddGuideOutline(O2DPolyCurve& lines, const CRect& box)
{
    O2DCurve outline;
    outline.StartCurve(box.TopLeft());
    outline.AddLine(CPoint(box.right, box.top));
    outline.AddLine(box.BottomRight());
    outline.AddLine(CPoint(box.left, box.bottom));
    outline.AddLine(box.TopLeft());
    lines.Add(outline);
}

CRect NormalisedGuideBox(const CRect& box)
{
    CRect normal = box;
    normal.NormalizeRect();
    return normal.IsRectEmpty() ? CRect() : normal;
}

} // namespace

O2DPolyCurve BuildThirdsLines(const CRect& box)
{
    O2DPolyCurve lines;
    const CRect r = NormalisedGuideBox(box);
    if (r.IsRectEmpty())
        return lines;
    AddGuideOutline(lines, r);
    for (int third = 1; third <= 2; ++third) {
        const int x = r.left + static_cast<int>(static_cast<long long>(r.Width()) * third / 3);
        const int y = r.top + static_cast<int>(static_cast<long long>(r.Height()) * third / 3);
        AddGuideLine(lines, CPoint(x, r.top), CPoint(x, r.bottom));
        AddGuideLine(lines, CPoint(r.left, y), CPoint(r.right, y));
    }
    return lines;
}

O2DPolyCurve BuildGoldenRectangleLines(const CRect& box, int minSide)
{
    O2DPolyCurve lines;
    CRect r = NormalisedGuideBox(box);
    if (r.IsRectEmpty())
        return lines;
    AddGuideOutline(lines, r);
    bool fromLeft = true;
    bool fromTop = true;
    minSide = std::max(minSide, 1);
    for (int cut = 0; cut < kMaxGoldenCuts && std::min(r.Width(), r.Height()) >= minSide; ++cut) {
        if (r.Width() == r.Height())
            break;
        if (r.Width() > r.Height()) {
            const int x = fromLeft ? r.left + r.Height() : r.right - r.Height();
            AddGuideLine(lines, CPoint(x, r.top), CPoint(x, r.bottom));
            (fromLeft ? r.left : r.right) = x;
            fromLeft = !fromLeft;
        } else {
            const int y = fromTop ? r.top + r.Width() : r.bottom - r.Width();
            AddGuideLine(lines, CPoint(r.left, y), CPoint(r.right, y));
            (fromTop ? r.top : r.bottom) = y;
            fromTop = !fromTop;
        }
    }
    return lines;
}
