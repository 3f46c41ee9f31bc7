#include "attributes/CurveStyles.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"

#include <iterator>

namespace {

// The presets as commands: 10000 x y starts a path, 10004 x y a line, 10003 and three points a cubic, 10002
// closes and ends the path, 10001 ends it open.
enum CurveStyleCode { kStyleStart = 10000, kStyleEnd = 10001, kStyleClose = 10002, kStyleCubic = 10003, kStyleLine = 10004 };

constexpr int kCurveStyleTable[] = {
    kStyleStart, 0, 0, kStyleCubic, 0, -4600, 7000, -4600, 7000, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleLine, 7000, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, -4600, 7000, -4600, 7000, 0, kStyleCubic, 7000, 4600, 0, 4600, 0, 0, kStyleClose,
    kStyleStart, 0, 0, kStyleCubic, 0, -4600, 7000, -4600, 7000, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, 4600, 7000, 4600, 7000, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, -4600, 7000, -4600, 7000, 0, kStyleCubic, 7000, 4600, 0, 4600, 0, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 3000, -3000, 3000, 3000, 7000, 0, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, -2000, 0, -2000, 3000, -2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 3000, 0, 3000, 0, 3000, 2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, 2000, 0, 2000, 3000, 2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 3000, 0, 3000, 0, 3000, -2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, -1000, 1000, -2000, 0, -2000, -1000, kStyleCubic, -2000, -2000, -1000, -3000, 0, -2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 1000, 1000, 2000, 0, 2000, -1000, kStyleCubic, 2000, -2000, 1000, -3000, 0, -2000, kStyleEnd,
    kStyleStart, 0, 0, kStyleCubic, 0, -4600, 7000, -4600, 7000, 0, kStyleCubic, 7000, 4600, 0, 4600, 0, 0, kStyleEnd,
    kStyleStart, 0, 1000, kStyleLine, 500, 500, kStyleLine, 1000, 0, kStyleEnd,
};

// Builds the presets into styles after the empty entry 0; an unknown code ends the building.
void BuildCurveStyles(std::vector<std::unique_ptr<O2DPolyCurve>>& styles)
{
    const int n = int(std::size(kCurveStyleTable));
    std::unique_ptr<O2DPolyCurve> path;
    O2DCurve curve;
    const auto at = [](int i) { return kCurveStyleTable[i]; };
    for (int i = 0; i < n;) {
        switch (at(i)) {
        case kStyleStart:
            path = std::make_unique<O2DPolyCurve>();
            curve.StartCurve(CPoint(at(i + 1), at(i + 2)));
            i += 3;
            break;
        case kStyleLine:
            curve.AddLine(CPoint(at(i + 1), at(i + 2)));
            i += 3;
            break;
        case kStyleCubic:
            curve.AddCubic(CPoint(at(i + 1), at(i + 2)), CPoint(at(i + 3), at(i + 4)), CPoint(at(i + 5), at(i + 6)),
                           1, 1, true);
            i += 7;
            break;
        case kStyleClose:
        case kStyleEnd:
            if (at(i) == kStyleClose)
                curve.AddClose();
            if (path) {
                path->Add(curve);
                styles.push_back(std::move(path));
            }
            ++i;
            break;
        default:
            OC_VERIFY(!"unknown curve style code");
            return;
        }
    }
}

} // namespace

CCurveStyles::CCurveStyles()
{
    m_styles.push_back(nullptr);
    BuildCurveStyles(m_styles);
}

CCurveStyles::~CCurveStyles() = default;

CCurveStyles& CCurveStyles::Instance()
{
    // Never freed: text tools may ask for presets while the process ends.
    static CCurveStyles* const styles = new CCurveStyles;
    return *styles;
}

const O2DPolyCurve* CCurveStyles::GetStyle(int index) const
{
    if (index <= 0 || index >= GetSize())
        return nullptr;
    return m_styles[std::size_t(index)].get();
}

void CCurveStyles::SetStyle(int index, const O2DPolyCurve& curves)
{
    if (index <= 0 || index >= GetSize())
        return;
    m_styles[std::size_t(index)] = std::make_unique<O2DPolyCurve>(curves);
}

void CCurveStyles::RemoveAt(int start, int count)
{
    if (start < 0 || count <= 0 || start >= GetSize())
        return;
    if (!OC_VERIFY(start + count <= GetSize()))
        count = GetSize() - start;
    m_styles.erase(m_styles.begin() + start, m_styles.begin() + start + count);
}
