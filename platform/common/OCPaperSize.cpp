#include "platform/common/OCPaperSize.h"

#include <algorithm>

namespace {

struct KnownPaper {
    qint16 code;
    CSize portrait;   // 1/72000 inch
};

// The sheets of the Windows paper codes that scripts and saved projects name, shorter side first: inch sizes
// exactly, millimetre sizes rounded to the nearest unit (B5 is the JIS size those codes mean).
constexpr KnownPaper kKnownPapers[] = {
    {OCPaperSize::kLetter, CSize(612000, 792000)},    // 8.5 x 11 in
    {3, CSize(792000, 1224000)},                       // Tabloid, 11 x 17 in
    {4, CSize(792000, 1224000)},                       // Ledger, the same sheet
    {5, CSize(612000, 1008000)},                       // Legal, 8.5 x 14 in
    {8, CSize(841890, 1190551)},                       // A3, 297 x 420 mm
    {OCPaperSize::kA4, CSize(595276, 841890)},         // 210 x 297 mm
    {11, CSize(419528, 595276)},                       // A5, 148 x 210 mm
    {13, CSize(515906, 728504)},                       // B5 (JIS), 182 x 257 mm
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
