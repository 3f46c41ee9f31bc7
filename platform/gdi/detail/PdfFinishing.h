#pragma once
// What Cairo cannot write into a PDF file, added to the finished file: text notes and the pages' trim and bleed
// boxes. Only standard types cross this header, so that the file behind it can be compiled on its own with the
// flags qpdf's headers need.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace OrvexGDI::detail {

// A rectangle in PDF points, origin bottom left: left, bottom, right, top.
using PdfBox = std::array<double, 4>;

struct PdfNoteRecord {
    int page = 0;
    PdfBox rect{};
    std::string text;    // UTF-8
    std::string title;   // UTF-8
    std::string icon;    // a PDF name: "/Note", "/Comment"
    bool open = false;
};

struct PdfPageBoxesRecord {
    std::optional<PdfBox> trim;
    std::optional<PdfBox> bleed;
};

// Reads the PDF file from, adds the notes to their pages and the boxes to the pages in order (entries past the
// last page are ignored), and writes the result to to. False, with the reason in error, when from cannot be read
// or to cannot be written.
bool FinishPdf(const std::string& from, const std::string& to, const std::vector<PdfNoteRecord>& notes,
               const std::vector<PdfPageBoxesRecord>& boxes, std::string& error);

} // namespace OrvexGDI::detail
