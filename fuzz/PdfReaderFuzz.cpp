/*
 * Opens one input as a PDF, walks at most its first three pages through a checking visitor and
 * reports whether that visitor was handed anything malformed. The limits go onto the document
 * before its fonts, name and pages are asked for. One visitor serves the whole run and its flag is
 * never cleared, so a single bad element decides the result. Input that can't be opened or
 * unlocked counts as Ok.
 */
#include "fuzz/PdfReaderFuzz.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfElements.h"

#include <QByteArray>

#include <cmath>

namespace {

// Bounds per input, so that one input stays fast whatever it claims to hold.
constexpr int kPdfFuzzMaxPages = 3;
// This is 65536 pixels: a picture of 256 by 256 passes, one of 256 by 257 (65792) is reported as
// bad.
constexpr qint64 kPdfFuzzMaxPicturePixels = 1 << 16;

bool pdfFuzzFinite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool pdfFuzzPathFinite(const OrvexPdfImport::CPath& path)
{
    for (const OrvexPdfImport::CSubPath& sub : path.SubPaths()) {
        if (!pdfFuzzFinite(sub.start))
            return false;
        for (const QPointF& p : sub.points) {
            if (!pdfFuzzFinite(p))
                return false;
        }
    }
    return true;
}

// Checks what a reader's caller relies on: finite coordinates and pictures within the limit.
class PdfFuzzVisitor : public OrvexPdfImport::CVisitor {
public:
    bool bad = false;

    void VisitPath(const OrvexPdfImport::CPathObject& path, const OrvexPdfImport::ClipChain& clips) override
    {
        (void)path.GetAsRect();
        bad |= !pdfFuzzPathFinite(path.path) || !CheckClips(clips);
    }
    void VisitBitmap(const OrvexPdfImport::CBitmapObject& bitmap, const OrvexPdfImport::ClipChain& clips) override
    {
        // The width is widened before the multiplication, because 65536 by 65536 would overflow a
        // 32-bit int and could pass as a small picture.
        bad |= bitmap.image.isNull() || qint64(bitmap.image.width()) * bitmap.image.height() > kPdfFuzzMaxPicturePixels ||
               !CheckClips(clips);
    }
    void VisitColumn(const OrvexPdfImport::CColumnObject& column, const OrvexPdfImport::ClipChain& clips) override
    {
        bad |= column.text.isEmpty() || !std::isfinite(column.size) || !CheckClips(clips);
    }

private:
    bool CheckClips(const OrvexPdfImport::ClipChain& clips) const
    {
        // An empty chain passes, while a null entry in it counts as bad, just like a clip path
        // with an infinite or NaN coordinate.
        for (const auto& clip : clips) {
            if (!clip || !pdfFuzzPathFinite(clip->path))
                return false;
        }
        return true;
    }
};

} // namespace

PdfFuzzOutcome RunPdfReaderInput(const uint8_t* data, size_t size)
{
    OrvexPdfImport::CPdfDocument doc;
    if (!doc.OpenData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return PdfFuzzOutcome::Ok;
    if (doc.IsLocked() && !doc.SetPassword(QByteArray()))
        return PdfFuzzOutcome::Ok;
    OrvexPdfImport::CWalkLimits limits;
    limits.maxPicturePixels = kPdfFuzzMaxPicturePixels;
    limits.maxSourcePicturePixels = 1 << 22;
    limits.maxElements = 5000;
    limits.maxOperations = 200000;
    limits.maxPageReadBytes = qint64(128) << 20;
    limits.maxPageReadMilliseconds = 5000;
    doc.SetLimits(limits);
    (void)doc.GetFonts();
    (void)doc.GetDocName();
    (void)doc.GetDefaultColourChannels();
    PdfFuzzVisitor visitor;
    for (int page = 0; page < doc.GetPageCount() && page < kPdfFuzzMaxPages; ++page) {
        (void)doc.GetPageBox(page);
        // Both fidelity settings are walked for every page visited, so one input costs at most six
        // walks.
        for (int fidelity : {0, 1}) {
            doc.SetTextFidelity(fidelity);
            doc.VisitPageObjects(page, visitor);
        }
    }
    return visitor.bad ? PdfFuzzOutcome::BadElement : PdfFuzzOutcome::Ok;
}
