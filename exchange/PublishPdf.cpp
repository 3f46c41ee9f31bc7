/*
 * Writes a document to a PDF file, sheet by sheet. PublishPdf opens the device on the file, offers
 * a retry when that fails, and closes it with the outcome of Publish, which decides whether the
 * file is kept. Publish imposes the pages on a paper made for the PDF; each sheet is then recorded
 * as a render tree, which a visitor writes to the device. One abort flag is shared by the
 * interface, the drawing and the visitor, so a cancel takes hold in whichever of them is at work.
 */
#include "exchange/PublishPdf.h"

#include "colour/ColourManagement.h"
#include "document/DocumentSummary.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "exchange/ImposedPages.h"
#include "objects/NewBitmapDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/common/OCAutoSave.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCProgress.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/PDFDevice.h"
#include "platform/gdi/PDFRenderTreeVisitor.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/gdi/RenderTree.h"
#include "render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Each sheet owns 120 steps of the whole bar, so three sheets make 360, and the sheet's own
// progress fills its share.
constexpr int kProgressPerSheet = 120;

// The pictures of a sheet's spreads with the level and pixels each is held at. Output draws pictures at full
// detail; once the sheet is written they get their earlier pixels back, so that a long publication does not end
// up holding every picture of the document at full size, and no full-size picture is scaled down again.
class PublishedPictureLevels {
public:
    // Must run before the sheet is drawn, while the resources still have their earlier levels.
    // Holding the bitmap as well keeps those pixels alive when drawing loads finer ones into the
    // resource.
    PublishedPictureLevels(CVantilDoc& document, const CPagePlacements& placements)
    {
        CObjectVisitor pictures([this](const CPtr<CBaseDo>& object, CObjectVisitor&) {
            if (const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get()))
                if (CPtr<BitmapResource> resource = picture->GetBitmapResource())
                    m_levels.push_back({resource, resource->GetSubSamplingIndex(), resource->GetLtBitmap()});
        });
        for (const CPagePlacement& placement : placements)
            if (const CPtr<CSpread> spread = document.GetSpread(placement.spreadIndex))
                pictures.VisitSpread(spread.get());
    }
    ~PublishedPictureLevels()
    {
        for (const Held& held : m_levels) {
            // A higher index means a coarser picture. One that is still at its old level or
            // coarser was not loaded finer, so there is nothing to undo; one held at 3 and now at
            // 0 is put back.
            if (held.resource->GetSubSamplingIndex() >= held.level)
                continue;
            // Saved pixels go straight back without scaling; only a picture that had none is left
            // to its level number.
            if (held.pixels)
                held.resource->SetFrom(held.pixels.get(), held.level);
            else
                held.resource->SetSubSamplingIndex(held.level, false);
        }
    }
    // A copy would put the levels back a second time when it is destroyed.
    PublishedPictureLevels(const PublishedPictureLevels&) = delete;
    PublishedPictureLevels& operator=(const PublishedPictureLevels&) = delete;

private:
    struct Held {
        CPtr<BitmapResource> resource;
        int level;
        CPtr<OrvexGDI::CLtBitmap> pixels;
    };
    std::vector<Held> m_levels;
};

} // namespace

PdfPrinter::PdfPrinter(const CSize& paper, const CDocPrintInfoBase* info) : m_paper(paper), m_info(info) {}

// The paper grows on all four sides to make room for the bleed and, when marks are drawn, for
// their margin. A bleed of 1000 turns 10000 x 20000 into 12000 x 22000 before that margin; a
// negative bleed counts as 0.
CSize PdfPrinter::GetPaperSize() const
{
    CSize paper = m_paper;
    if (!m_info)
        return paper;
    const CDocPrintInfoBase::Settings& s = m_info->GetSettings();
    const LONG bleed = std::max(0, s.bleed);
    paper.cx += 2 * bleed;
    paper.cy += 2 * bleed;
    if (s.cropMarks || s.registrationMarks) {
        paper.cx += 2 * CPageMarksHelper::MarksMargin();
        paper.cy += 2 * CPageMarksHelper::MarksMargin();
    }
    return paper;
}

CRect PdfPrinter::GetPaperRect() const
{
    const CSize paper = GetPaperSize();
    return CRect(0, 0, paper.cx, paper.cy);
}

QString CPublishPdfRenderTarget::NoteTitle(int hintType)
{
    switch (hintType) {
    case 0: return QStringLiteral("Tip");
    case 2: return QStringLiteral("Comment");
    default: return QStringLiteral("Note");
    }
}

// A tip has a title of its own but shares its name with a plain note.
QString CPublishPdfRenderTarget::NoteName(int hintType)
{
    return hintType == 2 ? QStringLiteral("comment") : QStringLiteral("note");
}

CPublishPdfRenderTarget::CPublishPdfRenderTarget(CVantilDoc* document, OrvexGDI::PDFSettings* settings)
    : m_document(document)
    , m_settings(settings)
    , m_device(MakePtr<OrvexGDI::CPDFDevice>())
    , m_abort(MakePtr<OrvexGDI::AbortFlag>())
    , m_progress(std::make_unique<OCProgress>())
{
}

CPublishPdfRenderTarget::~CPublishPdfRenderTarget() = default;

// Needs m_printInfo, which Publish fills beforehand. The returned pointer stays owned by the
// target; null means that the layout could not be set up.
CImposition* CPublishPdfRenderTarget::CreateImposition()
{
    // The imposition was given a pointer to the printer, so it goes before the printer does.
    m_imposition.reset();
    m_printer.reset();
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!model || !m_printInfo)
        return nullptr;
    CSize paper = model->GetSheetSize();
    if (m_settings->imposeAsPrintSetup) {
        m_imposition = CImposition::CreateImposition(*m_printInfo);
        // A folded project's paper holds all the panels of one side.
        const auto sides = CImposition::FoldedSides(model->GetType());
        // With two panels to a side, a sheet of 10000 x 20000 becomes 10000 x 40000 for a tent
        // card, whose panels stack downwards, and 20000 x 20000 for other folded types.
        if (!sides.empty()) {
            const LONG panels = LONG(sides.front().size());
            paper = model->GetType() == CImposition::kTentCardType ? CSize(paper.cx, paper.cy * panels)
                                                                      : CSize(paper.cx * panels, paper.cy);
        }
    } else {
        m_imposition = std::make_unique<CImpositionSinglePdf>();
    }
    // Takes the size without bleed and marks, since PdfPrinter adds them itself.
    m_printer = std::make_unique<PdfPrinter>(paper, m_printInfo.get());
    if (!m_imposition->Set(model, m_printInfo.get(), m_printer.get()))
        m_imposition.reset();
    return m_imposition.get();
}

bool CPublishPdfRenderTarget::Publish()
{
    if (!m_document || !m_settings || !m_document->GetPrintInfo())
        return false;
    // Works on a copy, so what PreparePrintInfo changes for the PDF does not reach the document's
    // own print settings.
    m_printInfo = std::make_unique<CVnDocPrintInfo>(*m_document->GetPrintInfo());
    m_settings->PreparePrintInfo(*m_printInfo);
    if (!CreateImposition())
        return false;
    std::vector<int> pages;
    // The settings count pages from 1 and the imposition from 0, so pages 1 and 3 become 0 and 2.
    // An empty list means every page.
    for (int number : m_settings->pages)
        pages.push_back(number - 1);
    const bool imposed = pages.empty() ? m_imposition->Impose(true)
                                       : m_imposition->Impose(int(pages.size()), pages.data(), false, true);
    if (!imposed)
        return false;
    const int sheets = m_imposition->GetSheetCount();
    // The loop lets events through between sheets: no autosave copy is written halfway through.
    const OCAutoSave::PauseScope noAutoSave(m_document->GetAutoSave());
    // Once this has been called, every path below runs through EndStatus.
    if (m_ui)
        m_ui->BeginStatus(sheets, m_abort);
    bool failed = false;
    // Messages are let through once before the first sheet; a refusal here skips the loop and sets
    // the flag, so that it is reported as a cancel.
    if (!m_ui || m_ui->PumpMessages()) {
        m_progress->Init(0, sheets * kProgressPerSheet, 1, true);
        m_progress->Begin();
        for (int sheet = 0; sheet < sheets; ++sheet) {
            OCProgress child;
            m_progress->SetChild(&child, kProgressPerSheet);
            const bool written = PublishSheet(sheet);
            // The child lives only for this turn of the loop, so it must be detached before it
            // goes out of scope.
            m_progress->UnsetChild(true);
            if (m_ui)
                m_ui->StepSheet();
            const bool goOn = !m_ui || m_ui->PumpMessages();
            // An unwritten sheet is a failure only when nobody asked to stop; with the flag set it
            // is part of the cancel.
            if (!written && !m_abort->IsSet())
                failed = true;
            if (!written || !goOn || m_abort->IsSet())
                break;
        }
        m_progress->End();
    } else {
        m_abort->Set();
    }
    if (m_ui)
        m_ui->EndStatus();
    // Checked before the report, so a cancelled run ends without showing one.
    m_cancelled = m_abort->IsSet();
    if (m_cancelled)
        return false;
    const QStringList& report = m_device->GetReport();
    // A failure shows the report even when the settings ask for none after success; an empty
    // report is not shown.
    if (m_ui && (failed || m_settings->reportAfterSuccess) && !report.isEmpty())
        m_ui->ShowReport(report);
    return !failed;
}

bool CPublishPdfRenderTarget::PublishSheet(int sheet)
{
    // Declared first and so destroyed last: the pictures get their pixels back on every way out,
    // after the tree and the visitor are gone.
    const PublishedPictureLevels levels(*m_document, m_imposition->GetPagePlacements(sheet));
    OrvexGDI::PDFRenderTreeVisitor visitor(m_device.get());
    visitor.SetAbortFlag(m_abort);
    // Keeps the interface answering during a long sheet and turns a refusal into the shared abort
    // flag.
    if (m_ui)
        visitor.SetPumpUI([this] {
            if (!m_ui->PumpMessages())
                m_abort->Set();
        });
    // This is the child that Publish attached, so the method has to be called between SetChild and
    // UnsetChild.
    visitor.SetProgress(m_progress->GetChild());
    if (!visitor.BeginPage(m_imposition->GetSheetArea(sheet), m_imposition->GetDataExtents(sheet),
                           m_imposition->GetBleedExtents(sheet)))
        return false;
    // Photos go out as their JPEG files, undecoded, unless Cairo rasterises part of the page: there it reads the
    // pixels below, so the sheet is drawn again from decoded photos.
    CPtr<OrvexGDI::RenderTree> tree = RenderSheet(sheet, true);
    if (tree && tree->GetCarriedFileCount() > 0 && m_device->RasterisesPartOf(*tree))
        tree = RenderSheet(sheet, false);
    visitor.Render(tree.get());
    // Notes are added while the page is still open. PDF/X restricts annotations on the page, so
    // such a file gets none.
    if (m_settings->notes && !visitor.IsAborting() && !m_settings->IsPDFX())
        AddNotes(sheet);
    visitor.EndPage();
    return !visitor.IsAborting();
}

CPtr<OrvexGDI::RenderTree> CPublishPdfRenderTarget::RenderSheet(int sheet, bool photosAsFiles)
{
    const CRect area = m_imposition->GetSheetArea(sheet);
    const double resolution = std::clamp(m_settings->resolution, 72, OrvexGDI::PDFSettings::kMaxResolution);
    // At 300 dpi and 72000 units to the inch the scale is 1/240, so a right edge at 612000 lands
    // on pixel 2550. Right and bottom serve as the size because the view transform only scales and
    // does not shift.
    const double scale = resolution / OCUnit::GetAppUpi();
    const CSize size(LONG(std::ceil(area.right * scale)), LONG(std::ceil(area.bottom * scale)));
    CPtr<TreeRenderTarget> target = TreeRenderTarget::Create(size, m_abort, resolution);
    if (!target)
        return nullptr;
    target->SetViewTransform(O2DLtGeneral(scale, 0.0, 0.0, 0.0, scale, 0.0));
    target->SetTextQuality(m_settings->textAsCurves ? 1 : 0);
    target->SetCarriesPictureFiles(photosAsFiles);
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), m_abort, nullptr);
    context->SetOutputQuality(true);
    context->SetOutputLayerTest(true);
    context->SetPrintAllLayers(m_settings->printAllLayers);
    context->SetRasterDpi(int(resolution));
    // An unfinished drawing is discarded rather than returned as half a sheet.
    if (!DrawImposedPages(*m_document, *target, *context, *m_imposition, sheet))
        return nullptr;
    const CDocPrintInfoBase::Settings& s = m_printInfo->GetSettings();
    if (s.cropMarks || s.registrationMarks)
        DrawAllPageMarks(*m_printInfo, target.get(), *m_imposition, sheet);
    return target->GetTree();
}

void CPublishPdfRenderTarget::AddNotes(int sheet)
{
    for (const CPagePlacement& placement : m_imposition->GetPagePlacements(sheet)) {
        const CPtr<CSpread> spread = m_document->GetSpread(placement.spreadIndex);
        if (!spread)
            continue;
        for (const CPtr<CPageHint>& hint : spread->GetPageHints().GetHints())
            if (hint)
                AddNote(placement, *hint);
    }
}

void CPublishPdfRenderTarget::AddNote(const CPagePlacement& placement, const CPageHint& hint)
{
    CPoint position = hint.GetPosition();
    // The test comes before the transform because pageRect is in the spread's coordinates. When
    // the pages of a spread are placed separately, a hint goes only to the placement whose page
    // contains it.
    if (!placement.pageRect.PtInRect(position))
        return;
    placement.transform.ApplyTo(position);
    m_device->AddNote(position, CSize(kNoteWidth, kNoteHeight), hint.GetText(), NoteTitle(hint.GetType()),
                      NoteName(hint.GetType()), false);
}

bool PublishPdf(IPublishPdfUi* ui, CVantilDoc* document, OrvexGDI::PDFSettings* settings)
{
    if (!document || !settings)
        return false;
    for (;;) {
        // Every attempt gets a new target, and with it a new device and abort flag, so nothing of
        // a failed opening carries over.
        CPublishPdfRenderTarget target(document, settings);
        target.SetUi(ui);
        OrvexGDI::CPDFDevice* device = target.GetDevice();
        // Set before the open options are taken from the settings.
        settings->creator = OCVersionString::Expand(QStringLiteral("%=ProductName% %=VersionName%"));
        settings->OnPreOpen(device);
        OrvexGDI::PDFOpenOptions options = settings->GetOpenOptions();
        options.title = document->GetTitle();
        if (device->Open(settings->fileName, options)) {
            settings->OnPostOpen(device, document->GetSummaryInfo());
            device->SetColourManager(document->GetColourManager(), true);
            const bool published = target.Publish();
            // Only a complete publication replaces the file; a cancelled or failed one leaves no partial PDF.
            const bool written = device->Close(published);
            // Publish has shown its own report by now, so a file that fails only on closing needs
            // this one.
            if (published && !written && ui)
                ui->ShowReport(device->GetReport());
            if (published && written && settings->openAfter && ui)
                ui->OpenFile(settings->fileName);
            return published && written;
        }
        const QString message = LoadResString(1539).replace(QStringLiteral("%s"), settings->fileName);
        // Without an interface there is nobody to ask, so the first failed opening ends the
        // attempt.
        if (!ui || !ui->AskRetry(message))
            return false;
    }
}
