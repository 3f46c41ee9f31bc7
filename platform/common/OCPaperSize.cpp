#include "platform/common/OCPaperSize.h"

#include <algorithm>

namespace {

struct KnownPaper {
    qint16 code;
    CSize portrait;   // 1/72000 inch
};

// Letter is 8.5 by 11 inches; A4 is 210 by 297 mm.
constexpr KnownPaper kKnownPapers[] = {
    {OCPaperSize::kLetter, CSize(612000, 792000)},
    {OCPaperSize::kA4, CSize(595276, 841890)},
};

} // namespace

OCPaperSize OCPaperSize::FromCode(qint16 code)
{
    for (const KnownPaper& paper : kKnownPapers) {
        if (paper.code == code)
            return OCPaperSize(code, paper.portrait, true);
    }
    return {};
}

OCPaperSize OCPaperSize::FromSize(const CSize& size)
{
    const CSize portrait(std::min(size.cx, size.cy), std::max(size.cx, size.cy));
    return OCPaperSize(kCustom, portrait, size.cx <= size.cy);
}

CSize OCPaperSize::AsCSize() const
{
    return m_portrait ? m_size : CSize(m_size.cy, m_size.cx);
}
