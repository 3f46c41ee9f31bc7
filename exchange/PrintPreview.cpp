/*
 * Lays the document out on a paper and draws single sheets of that layout into images. Impose has
 * to succeed first: until then there are no sheets, sizes are empty and RenderSheet gives a null
 * image. Changing the paper drops the layout, so another Impose must follow. RenderSheet works out
 * the picture's size and the mapping from sheet to pixels, and RenderBand draws either the whole
 * picture or one strip of it.
 */
#include "exchange/PrintPreview.h"

#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/ImposedPages.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/print/AppAttributes.h"
#include "platform/print/PageMarksHelper.h"
#include "render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CPrintPreview::CPrintPreview(CVantilDoc* document, const CVnDocPrintInfo& settings, const OCBasePrinter* paper)
    : m_document(document)
    , m_settings(settings)
    , m_paper(paper)
{
}

// m_paper is taken from m_ownedPaper, so m_ownedPaper has to stay declared before it in the class.
CPrintPreview::CPrintPreview(CVantilDoc* document, const CVnDocPrintInfo& settings,
                             std::unique_ptr<OCBasePrinter> paper)
    : m_document(document)
    , m_settings(settings)
    , m_ownedPaper(std::move(paper))
    , m_paper(m_ownedPaper.get())
{
}

CPrintPreview::~CPrintPreview() = default;

void CPrintPreview::SetPaper(std::unique_ptr<OCBasePrinter> paper)
{
    // The layout was given a pointer to the old paper, which the next line frees, so it goes
    // first.
    m_imposition.reset();
    m_ownedPaper = std::move(paper);
    m_paper = m_ownedPaper.get();
}

bool CPrintPreview::Impose()
{
    // Dropping the old layout at once means a failed Impose leaves no outdated sheets to draw.
    m_imposition.reset();
    if (!m_document || !m_paper)
        return false;
    auto imposition = CImposition::CreateImposition(m_settings);
    if (!imposition->Set(m_document->GetDocModel(), &m_settings, m_paper) || !imposition->Impose(true))
        return false;
    m_imposition = std::move(imposition);
    return true;
}

int CPrintPreview::GetSheetCount() const
{
    return m_imposition ? m_imposition->GetSheetCount() : 0;
}

CSize CPrintPreview::GetSheetSize(int sheet) const
{
    if (!m_imposition)
        return CSize();
    const CRect area = m_imposition->GetSheetArea(sheet);
    return CSize(area.Width(), area.Height());
}

double CPrintPreview::FitDpi(const CSize& box, int sheetIndex) const
{
    const CSize sheet = GetSheetSize(sheetIndex);
    if (sheet.cx <= 0 || sheet.cy <= 0 || box.cx <= 0 || box.cy <= 0)
        return 0.0;
    const double upi = OCUnit::GetAppUpi();
    // The tighter side decides. A sheet of 612000 x 792000 units in a box of 850 x 880 pixels
    // allows 100 dpi across and 80 down, so the result is 80.
    return std::min(box.cx * upi / sheet.cx, box.cy * upi / sheet.cy);
}

QImage CPrintPreview::RenderSheet(int sheet, double dpi) const
{
    // Written as a negated comparison, the test also turns away a dpi that is not a number.
    if (!m_imposition || sheet < 0 || sheet >= m_imposition->GetSheetCount() || !(dpi > 0.0))
        return {};
    const CRect area = m_imposition->GetSheetArea(sheet);
    const double scale = dpi / OCUnit::GetAppUpi();
    // The size is checked as double before it becomes LONG, so a huge dpi cannot overflow. A
    // letter sheet at 800 dpi has 59.84 million pixels and passes; at 1000 dpi it has 93.5 million
    // and gives a null image.
    const double width = std::ceil(area.Width() * scale);
    const double height = std::ceil(area.Height() * scale);
    if (width < 1.0 || height < 1.0 || width * height > double(kMaxPixels))
        return {};
    const CSize size{LONG(width), LONG(height)};
    // All bands share this one mapping, which keeps their edges in line.
    const O2DLtGeneral toPixels(CRect(0, 0, size.cx, size.cy), area);
    // Tiled drawing keeps only one band's drawing surface besides the finished picture.
    if (!OrvexPrint::AppAttributes::Get()->IsTiledRendering())
        return RenderBand(sheet, dpi, toPixels, CRect(0, 0, size.cx, size.cy));
    QImage picture(int(size.cx), int(size.cy), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // A picture 600 rows high is drawn as rows 0 to 255, 256 to 511 and a last band of 88.
    for (LONG top = 0; top < size.cy; top += kBandHeight) {
        const QImage band = RenderBand(sheet, dpi, toPixels, CRect(0, top, size.cx, std::min(size.cy, top + kBandHeight)));
        if (band.isNull())
            return {};
        // Band and picture have the same width and format, so their rows are equally long and can
        // be copied whole.
        for (int y = 0; y < band.height(); ++y)
            std::memcpy(picture.scanLine(int(top) + y), band.constScanLine(y), size_t(band.bytesPerLine()));
    }
    return picture;
}

QImage CPrintPreview::RenderBand(int sheet, double dpi, const O2DLtGeneral& toPixels, const CRect& band) const
{
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(
        CSize(band.Width(), band.Height()), OrvexGDI::BitmapRenderTarget::FormatRGB, true, false);
    if (!target)
        return {};
    O2DLtGeneral view = toPixels;
    // Moves the band's top left corner to pixel 0,0 of its own surface: row 256 of the picture
    // becomes row 0 of the second band.
    view += O2DLtGeneral(1, 0, -band.left, 0, 1, -band.top);
    target->SetViewTransform(view);
    target->Clear(RGB(255, 255, 255), 255);
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
    // Drawn as printing draws: output quality, and only the layers that print.
    context->SetOutputQuality(true);
    context->SetOutputLayerTest(true);
    // A dpi below one half would round to 0, hence the lower limit.
    context->SetRasterDpi(std::max(1, int(std::lround(dpi))));
    DrawImposedPages(*m_document, *target, *context, *m_imposition, sheet);
    const CDocPrintInfoBase::Settings& s = m_settings.GetSettings();
    if (s.cropMarks || s.registrationMarks)
        CPageMarksHelper::DrawAllPageMarks(m_settings, target.get(), *m_imposition, sheet);
    const CPtr<CLtBitmap> bitmap = target->GetBitmap();
    return bitmap ? bitmap->ToImage().convertToFormat(QImage::Format_RGB32) : QImage();
}
