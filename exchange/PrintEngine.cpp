/*
 * Turns a print or cut job into a PDF with one page per sheet, separation and pass, then hands it
 * to the printer's queue or leaves it at the job's output file. Run checks the job, imposes the
 * pages, opens the document and lets SendPages draw the sheets through a CPrintRenderer before it
 * closes and submits the result. Failures pass through Fail, which keeps the text for GetError,
 * while a separate flag marks a cancelled run. An ordinary job draws the spreads themselves; a cut
 * job draws only outlines, in the order CutOrder gives them.
 */
#include "exchange/PrintEngine.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/CutOrder.h"
#include "exchange/CuttingVisitor.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/PrinterRC.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// The registration offset's millimetres: the cutters' own rounding of 72000 / 25.4.
constexpr double kCutterUnitsPerMm = 2834.6;
constexpr int kSpoolerTitleLength = 31;
// Pictures and effects go at the printer's resolution, never coarser than a photo print needs; above 600 dpi
// the eye sees no more and a page of effects would take gigabytes.
constexpr int kMinPrintRasterDpi = 300;
constexpr int kMaxPrintRasterDpi = 600;

} // namespace

CPrintEngine::CPrintEngine(CVantilDoc* document) : m_document(document) {}

bool CPrintEngine::Fail(const QString& reason)
{
    m_error = reason;
    return false;
}

bool CPrintEngine::SendPages(CPrintJob& job, OrvexGDI::CPrinterRC& rc, const CImposition& imposition,
                             ISelection* selection, IPrintProgress* progress)
{
    // Zero passes or an empty separation list still send every sheet once. Two passes of three
    // sheets with four separations make 24 pages.
    const int passes = std::max(1, job.passes);
    const int separations = int(std::max<size_t>(1, job.separations.size()));
    const int pages = passes * imposition.GetSheetCount() * separations;
    int page = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int sheet = 0; sheet < imposition.GetSheetCount(); ++sheet) {
            for (int separation = 0; separation < separations; ++separation) {
                if (progress)
                    progress->Page(++page, pages);
                // A sheet printed across the paper is a page of its own size.
                if (!rc.StartPage(imposition.GetSheetArea(sheet))) {
                    // The open document is given up before returning, because Run leaves at once
                    // on false and does not reach EndDoc.
                    rc.AbortDoc();
                    return Fail(LoadResString(61702));
                }
                RenderSheet(job, rc, imposition, sheet, selection);
                // The page is ended first, then Continue lets the interface answer, and the abort
                // state is asked last so that a Cancel handled during Continue still counts for
                // this page.
                const bool goOn = rc.EndPage() && (!progress || progress->Continue()) && !rc.AbortDraw();
                if (!goOn) {
                    rc.AbortDoc();
                    m_cancelled = true;
                    return Fail(QStringLiteral("Printing was cancelled."));
                }
            }
        }
    }
    return true;
}

bool CPrintEngine::Run(CPrintJob& job, ISelection* selection, std::unique_ptr<CImposition> imposition,
                       IPrintProgress* progress)
{
    // Both results of the previous run are cleared, so one engine can run several jobs.
    m_error.clear();
    m_cancelled = false;
    if (!m_document || !imposition)
        return Fail(LoadResString(61702));
    // The settings go into the document before the remaining checks, so they stay there even when
    // the run fails further down.
    m_document->SetPrintInfo(job.printSettings);
    const bool toFile = !job.outputFile.isEmpty();
    if (!toFile && !job.printer)
        return Fail(LoadResString(61702));
    if (job.printer) {
        // Mode 1 is set first so that a mode left by an earlier run does not stay on the printer.
        // If the printer can duplex, setting 1 then becomes mode 3 and any other nonzero setting
        // mode 2.
        job.printer->SetDuplexMode(1);
        const int duplex = job.printSettings.GetSettings().duplex;
        if (duplex != 0 && job.printer->CanDuplex())
            job.printer->SetDuplexMode(duplex == 1 ? 3 : 2);
    }
    if (!imposition->Impose(true))
        return Fail(QStringLiteral("There is nothing to cut."));
    const QString title = m_document->GetTitle().left(kSpoolerTitleLength);
    const CRect sheetArea = imposition->GetSheetArea(0);

    OrvexGDI::CPrinterRC rc;
    rc.SetDrawMode(1);
    const CDocPrintInfoBase::Settings& printSettings = job.printSettings.GetSettings();
    // The cutter's driver needs real polygons to follow, so a cut ignores the wish to send
    // everything as a bitmap.
    rc.SetAllAsBitmap(printSettings.allAsBitmap && !job.cut);
    // A job at 150 dpi is raised to 300 and one at 1200 lowered to 600.
    rc.SetRasterDpi(std::clamp(job.resolution, kMinPrintRasterDpi, kMaxPrintRasterDpi));
    if (!rc.Create(sheetArea))
        return Fail(LoadResString(61702));
    const QString path = toFile ? job.outputFile : OCFileName::GetNewTempFileName(QStringLiteral("pdf"));
    if (path.isEmpty() || !rc.StartDocW(path))
        return Fail(LoadResString(61702));
    // A job written to a file may have no printer, so the name is tested for one; the port is read
    // only when sending, where the check above has made sure of the printer.
    if (progress)
        progress->Begin(title, job.printer ? job.printer->GetDeviceName() : QString(),
                        toFile ? path : job.printer->GetPortName(), rc.GetAbortFlag());
    // The window goes whichever way the run ends.
    const auto window = qScopeGuard([progress] {
        if (progress)
            progress->End();
    });
    // SendPages has already set the error and given up the document.
    if (!SendPages(job, rc, *imposition, selection, progress))
        return false;
    if (!rc.EndDoc())
        return Fail(QStringLiteral("The cut could not be written to %1.").arg(path));
    if (toFile)
        return true;
    QString error;
    IPrintSystem* system = OCSystemPrinters::Instance().GetPrintSystem();
    // Zero stands for no job, which also covers a machine without a print system; the error text
    // is then empty and the general message is used.
    const int jobId = system ? system->SubmitFile(job.printer->GetPrinterName(), path, title, job.copies,
                                                  job.printer->GetDuplexMode(), error)
                             : 0;
    // The temporary file goes whether or not the job was accepted, so SubmitFile has to be
    // finished with it when it returns.
    QFile::remove(path);
    if (jobId == 0)
        return Fail(error.isEmpty() ? LoadResString(61702) : error);
    return true;
}

void CPrintEngine::RenderSheet(CPrintJob& job, OrvexGDI::CPrinterRC& rc, const CImposition& imposition, int sheet,
                               ISelection* selection)
{
    CPrintRenderer renderer(imposition.GetPagePlacements(sheet), m_document, job, job.cut ? nullptr : selection);
    rc.Render(&renderer);
}

CPrintRenderer::CPrintRenderer(const CPagePlacements& placements, CVantilDoc* document, const CPrintJob& job,
                               ISelection* selection)
    : m_placements(placements)
    , m_document(document)
    , m_job(job)
    , m_selection(selection)
{
}

void CPrintRenderer::Render(OrvexGDI::CRenderContextStack* rc)
{
    for (const CPagePlacement& placement : m_placements)
        RenderPlacement(rc, placement);
}

void CPrintRenderer::RenderPlacement(OrvexGDI::CRenderContextStack* rc, const CPagePlacement& placement)
{
    // The clip is pushed inside the transform and popped before it, which leaves the context as it
    // was for the next placement.
    rc->PushWorldTransform(placement.transform);
    const CRect& r = placement.clipRect;
    const POINT corners[] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    rc->PushClipArea(corners, 4);
    RenderPage(rc, placement.spreadIndex);
    rc->PopClipArea();
    rc->PopWorldTransform();
}

// With the marks' left edge at 10 mm and originX at 1000, tx is 28346 - 1000 = 27346 units of
// 1/72000 inch; a landscape sheet gets -27346.
CPoint CPrintRenderer::RegistrationOffset(const CPrintJob& job, bool landscape)
{
    const CRect& marks = job.registrationRect;
    LONG tx = LONG(std::lround(marks.left * kCutterUnitsPerMm)) - job.originX;
    LONG ty = LONG(std::lround(marks.top * kCutterUnitsPerMm)) - job.originY;
    if (landscape) {
        tx = -tx;
        ty = -ty;
    }
    return CPoint(tx, ty);
}

void CPrintRenderer::Weights(const CPrintJob& job, bool landscape, double& increasingX, double& increasingY,
                             double& decreasingX, double& decreasingY)
{
    // The knife's forward direction runs along x on a landscape sheet and along y on a portrait one.
    if (landscape) {
        // Forward is the direction of falling coordinates. The default costs give a landscape
        // sheet 1 for rising x, 2 for falling x and 0.25 either way along y; a portrait sheet
        // swaps the axes.
        increasingX = job.costBackward;
        increasingY = job.costLeft;
        decreasingX = job.costForward;
        decreasingY = job.costRight;
    } else {
        increasingX = job.costLeft;
        increasingY = job.costBackward;
        decreasingX = job.costRight;
        decreasingY = job.costForward;
    }
}

void CPrintRenderer::RenderPage(OrvexGDI::CRenderContextStack* rc, int spreadIndex)
{
    if (!m_document || spreadIndex < 0 || spreadIndex >= m_document->GetSpreadCount())
        return;
    const CPtr<CSpread> spread = m_document->GetSpread(spreadIndex);
    // An ordinary print ends here; everything below serves cutting.
    if (!m_job.cut) {
        spread->DrawClassic(rc);
        return;
    }
    CCuttingVisitor visitor(m_job.stepsPerMm, m_job.bleed);
    visitor.VisitSpread(spread.get());

    // Both sessions must live until EmitAll has drawn. The null brush leaves the polygons
    // unfilled, so that only the pen's outline is there for the driver to follow.
    CPenSession pen(*rc, MakePtr<OrvexGDI::CGDIPen>(m_job.solidColour, BYTE(255), double(m_job.solidWidth)));
    CBrushSession brush(*rc, OrvexGDI::CGDIBrush::GetNull());
    // Without a printer the size is empty and the sheet counts as portrait.
    const CSize page = m_job.printer ? m_job.printer->GetPageSize(1000) : CSize();
    const bool landscape = page.cx > page.cy;
    O2DPolyPolygon polygons = visitor.GetPolygons();
    const CPoint offset = RegistrationOffset(m_job, landscape);
    polygons.Translate(offset.x, offset.y);

    std::vector<O2DArrayPoint> paths;
    for (int i = 0; i < polygons.GetPolyCount(); ++i)
        paths.push_back(polygons.GetPolyAt(i));
    CutOrder::Weights weights;
    Weights(m_job, landscape, weights.increasingX, weights.increasingY, weights.decreasingX, weights.decreasingY);
    // Each path handed to this callback is copied into plain POINTs, the form Polygon takes, and
    // Polygon joins the last point to the first.
    CutOrder order(std::move(paths), weights, [rc](const O2DArrayPoint& path) {
        std::vector<POINT> points;
        for (int i = 0; i < path.GetSize(); ++i)
            points.push_back(POINT{path[i].x, path[i].y});
        rc->Polygon(points.data(), int(points.size()));
    });
    order.EmitAll();
}
