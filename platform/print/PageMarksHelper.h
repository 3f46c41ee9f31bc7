#pragma once
// CPageMarksHelper: the printer's marks of a sheet: crop marks at the corners of each page (outside its
// bleed, so that trimming never shows them) and registration targets at the middle of each side.
#include "platform/win/Rect.h"

class CDocPrintInfoBase;

namespace OrvexGDI {
class IRenderTarget;
}

namespace OrvexUiGdi {

class CImposition;

class CPageMarksHelper {
public:
    // The gap between a page's bleed and its marks, and the marks' length (1/72000 inch).
    static constexpr int kCropGap = 9000;
    static constexpr int kMarkLength = 18000;
    // How far marks reach beyond the bleed on every side.
    static constexpr int MarksMargin() { return kCropGap + kMarkLength; }

    virtual ~CPageMarksHelper() = default;

    // Draws the marks the print settings ask for around every page of the sheet, in sheet coordinates.
    static void DrawAllPageMarks(const CDocPrintInfoBase& info, OrvexGDI::IRenderTarget* target,
                                 const CImposition& imposition, int sheet);
    // The crop marks of one page: eight lines, two at each corner, kCropGap beyond bleedExtent.
    static void DrawCropMarks(OrvexGDI::IRenderTarget* target, const CRect& dataExtent, const CRect& bleedExtent);
    static void DrawRegistrationMarks(OrvexGDI::IRenderTarget* target, const CRect& bleedExtent);
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CPageMarksHelper;
