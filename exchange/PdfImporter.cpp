#include "exchange/PdfImporter.h"

#include "colour/ColourManagement.h"
#include "document/Layer.h"
#include "exchange/PdfEmbeddedFonts.h"
#include "document/PageSizes.h"
#include "document/ProjectMessages.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "objects/QsGroupDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCProgress.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/FontConfig.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "platform/kernel/Verify.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <new>

using namespace OrvexPdfImport;

namespace {

// PDF points to document units (1/72000 inch).
constexpr double kPdfUnitsPerPoint = 1000.0;
// A filled bar this thin (and at most half as thick as it is long) becomes a line.
constexpr int kPdfThinBarUnits = 5000;
// Text runs, their boxes and their sizes beyond this many points (about 140 inches) are not taken.
constexpr double kPdfMaxTextPoints = 10000.0;
// Curves are flattened this finely (in units) for the clip intersections.
constexpr int kPdfClipTolerance = 50;
constexpr int kPdfProgressPerPage = 100;

// String ids of the messages.
constexpr unsigned kPdfNewerVersionMessage = 1696;
constexpr unsigned kPdfProblemsMessage = 1697;
constexpr unsigned kPdfOpenFailureMessage = 1698;
constexpr unsigned kPdfUnreadableReason = 61923;
constexpr unsigned kPdfPasswordReason = 61940;
constexpr unsigned kPdfForbiddenReason = 61941;
constexpr unsigned kPdfDamagedReason = 61942;
constexpr unsigned kPdfNotPdfReason = 61943;
constexpr unsigned kPdfNoPagesReason = 61944;
constexpr unsigned kPdfPageReason = 61945;
constexpr unsigned kPdfMemoryReason = 61946;
constexpr unsigned kPdfPageOverBoundsReason = 61980;

CProjectFileError pdfRefusal(unsigned reason, const QStringList& args = {}, HRESULT code = E_FAIL)
{
    return CProjectFileError(code, FormatMessageArgs(LoadResString(reason), args));
}

COLORREF pdfColourRef(const QColor& c)
{
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

std::unique_ptr<OrvexGDI::CFill> pdfSolidFill(const QColor& c)
{
    return std::make_unique<OrvexGDI::CFillSolid>(pdfColourRef(c), QString(), BYTE(c.alpha()));
}

std::unique_ptr<OrvexGDI::CLineStyle> pdfLineStyle(const OrvexPdfImport::CLineStyle& style, double scale)
{
    // A line of no width is the thinnest the device draws, as PDF has it: one device pixel, never nothing.
    const double width = style.width > 0 ? std::max(1.0, style.width * scale) : 0.0;
    auto line = std::make_unique<OrvexGDI::CLineStyleSolid>(width);
    static const int kCaps[] = {OrvexGDI::CLineStyle::CapButt, OrvexGDI::CLineStyle::CapRound,
                                OrvexGDI::CLineStyle::CapProjecting};
    line->SetCap(kCaps[std::clamp(style.cap, 0, 2)]);
    line->SetJoin(std::clamp(style.join, 0, 2));
    return line;
}

// Fill and outline of a path, an outline only when it has one.
void pdfApplyPaint(CBaseDo& object, const std::optional<QColor>& fill, const std::optional<QColor>& stroke,
                   const OrvexPdfImport::CLineStyle& style)
{
    const OrvexGDI::CFillNone none;
    if (fill)
        object.SetBrushFill(pdfSolidFill(*fill).get(), false, false);
    else
        object.SetBrushFill(&none, false, false);
    if (stroke) {
        object.SetPenFill(pdfSolidFill(*stroke).get());
        object.SetLineStyle(pdfLineStyle(style, kPdfUnitsPerPoint).get(), OrvexGDI::CLineStyle::MaskAll);
    } else {
        const OrvexGDI::CLineStyleNone noLine;
        object.SetLineStyle(&noLine, OrvexGDI::CLineStyle::MaskAll);
    }
}

// A shading's gradient with its controls in document units.
std::unique_ptr<OrvexGDI::CFill> pdfGradientFill(const CGradient& gradient, const std::function<CPoint(const QPointF&)>& toUnits)
{
    std::unique_ptr<OrvexGDI::CFillGradient> fill;
    const CPoint start = toUnits(gradient.start);
    const CPoint end = toUnits(gradient.end);
    if (gradient.kind == CGradient::Kind::Linear) {
        auto linear = std::make_unique<OrvexGDI::CFillLinear>();
        linear->SetControls(O2DDblPoint(start.x, start.y), O2DDblPoint(end.x, end.y));
        fill = std::move(linear);
    } else {
        auto radial = std::make_unique<OrvexGDI::CFillRadial>();
        radial->SetControls(O2DDblPoint(start.x, start.y), O2DDblPoint(end.x, end.y));
        fill = std::move(radial);
    }
    fill->Clear();
    for (const auto& [offset, colour] : gradient.stops)
        fill->Add(OrvexGDI::CRGBColour(pdfColourRef(colour), QString(), 0, BYTE(colour.alpha())),
                  int(std::lround(std::clamp(offset, 0.0, 1.0) * 10000.0)));
    if (fill->GetColourIntPairs().IsEmpty())
        fill->ReInitGradient();
    return fill;
}

bool pdfContains(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// True when t's linear part only turns: no scale, shear or mirror (to within 1e-6).
bool pdfIsRotationOnly(const QTransform& t)
{
    constexpr double kTolerance = 1e-6;
    const double scaleX = std::hypot(t.m11(), t.m12());
    const double scaleY = std::hypot(t.m21(), t.m22());
    const double shear = t.m11() * t.m21() + t.m12() * t.m22();
    const double determinant = t.m11() * t.m22() - t.m12() * t.m21();
    return std::abs(scaleX - 1.0) <= kTolerance && std::abs(scaleY - 1.0) <= kTolerance &&
           std::abs(shear) <= kTolerance && determinant > 0.0;
}

O2DLtGeneral pdfToLt(const QTransform& t)
{
    return O2DLtGeneral(t.m11(), t.m21(), t.dx(), t.m12(), t.m22(), t.dy());
}

// A clip in document units: a rectangle, or any shape as curves.
struct PdfClipShape {
    std::optional<CRect> rect;
    CPtr<O2DPolyCurve> curves;
    bool evenOdd = false;

    CRect Bounds() const { return rect ? *rect : curves->GetBBox(); }
};

CPtr<O2DPolyCurve> pdfRectCurves(const CRect& r)
{
    auto curves = MakePtr<O2DPolyCurve>();
    curves->AddRect(r);
    return curves;
}

O2DPolyPolygon pdfFlatten(const PdfClipShape& shape)
{
    O2DPolyPolygon polygons;
    const CPtr<O2DPolyCurve> curves = shape.rect ? pdfRectCurves(*shape.rect) : shape.curves;
    curves->ExpandAdaptive(polygons, kPdfClipTolerance);
    return polygons;
}

// The common area of two clips; none when they do not meet.
std::optional<PdfClipShape> pdfIntersect(const PdfClipShape& a, const PdfClipShape& b)
{
    const CRect meet = IntersectionOf(a.Bounds(), b.Bounds());
    if (meet.IsRectEmpty())
        return std::nullopt;
    if (a.rect && b.rect)
        return PdfClipShape{meet, nullptr, false};
    if (b.rect && pdfContains(*b.rect, a.Bounds()))
        return a;
    if (a.rect && pdfContains(*a.rect, b.Bounds()))
        return b;
    // Each shape's own rule first, so that the intersection needs only one.
    O2DPolyPolygon left, right, result;
    O2DShapeMan::Simplify(pdfFlatten(a), left, a.evenOdd ? O2DFillRule::EvenOdd : O2DFillRule::NonZero);
    O2DShapeMan::Simplify(pdfFlatten(b), right, b.evenOdd ? O2DFillRule::EvenOdd : O2DFillRule::NonZero);
    if (!O2DShapeMan::GpcPolygonClip(left, right, result, 1, nullptr, O2DFillRule::NonZero))
        return std::nullopt;
    auto curves = MakePtr<O2DPolyCurve>();
    curves->AddCurves(result);
    if (curves->GetSize() == 0 || curves->GetBBox().IsRectEmpty())
        return std::nullopt;
    return PdfClipShape{std::nullopt, curves, false};
}

// The object as the clip leaves it: itself when the clip holds it whole, in a picture frame when the clip cuts
// it, null when nothing (or no more than one unit) of it is left.
CPtr<CBaseDo> pdfApplyClip(const CPtr<CBaseDo>& object, const std::optional<PdfClipShape>& clip)
{
    if (!clip)
        return object;
    CRect bounds = object->GetRenderBounds();
    bounds.right += 1;
    bounds.bottom += 1;
    const CRect meet = IntersectionOf(bounds, clip->Bounds());
    if (meet.IsRectEmpty() || (meet.Width() <= 1 && meet.Height() <= 1))
        return nullptr;
    if (clip->rect && pdfContains(*clip->rect, bounds))
        return object;
    auto shape = MakePtr<CPolyCurveDo>(clip->rect ? *pdfRectCurves(*clip->rect) : *clip->curves);
    shape->SetWinding(!clip->evenOdd);
    pdfApplyPaint(*shape, std::nullopt, std::nullopt, {});
    auto frame = MakePtr<CPortholeDo>();
    frame->Add(CPtr<CBaseDo>(shape.get()));
    frame->Add(object);
    frame->SetOrder(1);
    frame->SetStyle(1);
    return CPtr<CBaseDo>(frame.get());
}

// A family name whose words run together ("TimesNewRoman") with its words spaced out.
QString pdfSpacedFamily(const QString& family)
{
    QString spaced;
    for (qsizetype i = 0; i < family.size(); ++i) {
        if (i > 0 && family[i].isUpper() && family[i - 1].isLower())
            spaced += QLatin1Char(' ');
        spaced += family[i];
    }
    return spaced;
}

// The generic family of the face's kind: the descriptor's flags, else what its name tells.
QString pdfGenericFamily(const CColumnObject& column)
{
    const QString name = column.family.toLower();
    const auto named = [&name](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&name](const char* w) { return name.contains(QLatin1String(w)); });
    };
    if (column.fixedPitch || named({"mono", "courier", "consol", "typewriter"}))
        return QStringLiteral("monospace");
    const bool serifName = named({"times", "roman", "georgia", "garamond", "minion", "cambria", "palatino", "book"}) ||
                           (name.contains(QLatin1String("serif")) && !name.contains(QLatin1String("sans")));
    return column.serif || serifName ? QStringLiteral("serif") : QStringLiteral("sans-serif");
}

int pdfBlendMode(CBlend blend)
{
    switch (blend) {
    case CBlend::Normal: return Fill::Normal;
    case CBlend::Multiply: return Fill::Multiply;
    case CBlend::Screen: return Fill::Screen;
    case CBlend::Overlay: return Fill::Overlay;
    case CBlend::Darken: return Fill::Darken;
    case CBlend::Lighten: return Fill::Lighten;
    case CBlend::ColorDodge: return Fill::ColourDodge;
    case CBlend::ColorBurn: return Fill::ColourBurn;
    case CBlend::HardLight: return Fill::HardLight;
    case CBlend::SoftLight: return Fill::SoftLight;
    case CBlend::Difference: return Fill::Difference;
    case CBlend::Exclusion: return Fill::Exclusion;
    case CBlend::Hue: return Fill::Hue;
    case CBlend::Saturation: return Fill::Saturation;
    case CBlend::Color: return Fill::Colour;
    case CBlend::Luminosity: return Fill::Luminosity;
    }
    return Fill::Normal;
}

// Whether a blend mode gives another colour over white paper than over nothing: all but Normal, Multiply and
// Darken (Difference turns red over white into cyan, where the file shows red).
bool pdfBlendsWithPaper(CBlend blend)
{
    return blend != CBlend::Normal && blend != CBlend::Multiply && blend != CBlend::Darken;
}

// An element drawn with a blend mode: a group of its own with that mode, so that it blends with what lies
// below as the file draws it.
CPtr<CBaseDo> pdfBlended(const CPtr<CBaseDo>& object, CBlend blend)
{
    if (!object || blend == CBlend::Normal)
        return object;
    auto group = MakePtr<CGroupDo>();
    group->Add(object);
    group->SetBlendMode(pdfBlendMode(blend));
    return CPtr<CBaseDo>(group.get());
}

PdfImporter::PasswordPrompt& pdfPasswordPrompt()
{
    static PdfImporter::PasswordPrompt prompt;
    return prompt;
}

PdfImporter::CancelWindowFactory& pdfCancelWindowFactory()
{
    static PdfImporter::CancelWindowFactory factory;
    return factory;
}

} // namespace

void PdfImporter::SetCancelWindowFactory(CancelWindowFactory factory)
{
    pdfCancelWindowFactory() = std::move(factory);
}

std::unique_ptr<PdfImporter::CancelWindow> PdfImporter::OpenCancelWindow(const QString& caption)
{
    const CancelWindowFactory& factory = pdfCancelWindowFactory();
    return factory ? factory(caption) : nullptr;
}

void PdfImporter::SetPasswordPrompt(PasswordPrompt prompt)
{
    pdfPasswordPrompt() = std::move(prompt);
}

bool PdfImporter::CanAskPassword()
{
    return bool(pdfPasswordPrompt());
}

std::optional<QString> PdfImporter::AskPassword(const QString& path)
{
    const PasswordPrompt& prompt = pdfPasswordPrompt();
    return prompt ? prompt(path) : std::nullopt;
}

PdfImporter::PdfImporter()
    : m_errorHandler(std::make_unique<PdfImportErrorHandler>()), m_pdf(std::make_unique<CPdfDocument>())
{
    m_pdf->SetErrorHandler(m_errorHandler.get());
    CWalkLimits limits = m_pdf->GetLimits();
    limits.maxPicturePixels = kMaxPicturePixels;
    m_pdf->SetLimits(limits);
}

PdfImporter::~PdfImporter() = default;

// ---- Opening ----

bool PdfImporter::Open(const QString& path)
{
    m_errorHandler->Reset(path);
    m_cancelled = false;
    m_failure = CProjectFileError();
    if (m_pdf->OpenFile(path))
        return true;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        m_failure = pdfRefusal(kPdfUnreadableReason, {file.errorString()}, E_ACCESSDENIED);
    else
        m_failure = pdfRefusal(CPdfDocument::IsPdfFile(path) ? kPdfDamagedReason : kPdfNotPdfReason);
    return false;
}

bool PdfImporter::NeedsPassword() const
{
    return m_pdf->IsOpen() && !m_pdf->HasPermissions(CPdfDocument::kPermissionCopy);
}

void PdfImporter::SetPassword(const QString& password)
{
    // The file keeps its password as UTF-8 whatever the locale.
    m_pdf->SetPassword(password.toUtf8());
}

QString PdfImporter::GetDocName() const
{
    return m_pdf->GetDocName();
}

void PdfImporter::SetTextFidelity(int fidelity)
{
    m_pdf->SetTextFidelity(fidelity);
}

void PdfImporter::SetPageClipArea(int area)
{
    m_pdf->SetPageClipArea(area);
}

std::vector<CFont> PdfImporter::GetFonts() const
{
    return m_pdf->GetFonts();
}

int PdfImporter::GetPageCount() const
{
    return m_pdf->GetPageCount();
}

CPtr<OrvexGDI::CLtBitmap> PdfImporter::GetThumbnail(int timeoutMs) const
{
    if (!m_pdf->IsOpen())
        return nullptr;
    const QImage image = m_pdf->GetThumbnail(timeoutMs, 100);
    return image.isNull() ? nullptr : OrvexGDI::CLtBitmap::FromImage(image);
}

void PdfImporter::SetCancelCheck(std::function<bool()> check)
{
    m_cancelCheck = std::move(check);
}

// ---- Import ----

bool PdfImporter::Import(CVantilDoc* document, OCProgress* progress, int pageIndex)
{
    m_cancelled = false;
    m_failure = CProjectFileError();
    if (!OC_VERIFY(document) || !m_pdf->HasPermissions(CPdfDocument::kPermissionCopy))
        return false;
    const int filePages = m_pdf->GetPageCount();
    if (pageIndex >= filePages) {
        m_failure = pdfRefusal(filePages == 0 ? kPdfNoPagesReason : kPdfDamagedReason);
        return false;
    }
    // A damaged page tree (a loop, a missing node) can hide some pages while the others read well: those that
    // can be read are taken, and the loss is told with the other problems.
    std::vector<int> readable;
    for (int page = std::max(0, pageIndex); page < (pageIndex >= 0 ? pageIndex + 1 : filePages); ++page) {
        if (m_pdf->GetPageBox(page))
            readable.push_back(page);
    }
    // A file without pages (or without the page asked for) would leave a document without pages: refused
    // before anything changes.
    if (readable.empty()) {
        m_failure = pdfRefusal(filePages == 0 ? kPdfNoPagesReason : kPdfDamagedReason);
        return false;
    }
    if (pageIndex < 0 && int(readable.size()) < filePages) {
        int lost = 0;
        while (lost < int(readable.size()) && readable[size_t(lost)] == lost)
            ++lost;
        m_errorHandler->SetCurrentPage(lost);
        m_errorHandler->OnError(ErrorSyntax);
        m_errorHandler->SetCurrentPage(-1);
    }
    const int pages = int(readable.size());

    // The reader knows PDF up to 2.0: anything newer is read as well as it can be.
    if (m_pdf->GetVersion() > 20)
        m_errorHandler->OnError(ErrorNewerVersion);
    m_document = document;
    if (progress) {
        progress->Init(0, pages * kPdfProgressPerPage + 5, 1, true);
        progress->Begin();
    }
    bool ok = true;
    try {
        ok = SetUpPages(*document, readable);
        if (!ok)
            m_failure = pdfRefusal(kPdfDamagedReason);
        if (progress)
            progress->Inc(5);
        for (int i = 0; ok && i < pages; ++i) {
            ok = ImportPage(*document, i, readable[size_t(i)]);
            if (!ok && !m_cancelled && !m_failure.Failed())
                m_failure = pdfRefusal(kPdfPageReason, {QString::number(readable[size_t(i)] + 1)});
            if (progress)
                progress->Inc(kPdfProgressPerPage);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
        m_failure = pdfRefusal(kPdfMemoryReason, {}, E_OUTOFMEMORY);
    } catch (const std::exception&) {
        ok = false;
        m_failure = pdfRefusal(kPdfDamagedReason);
    }
    m_pending.clear();
    m_clipRun.reset();
    m_groups.clear();
    m_pageGroups = 0;
    m_spread = nullptr;
    m_document = nullptr;
    m_errorHandler->SetCurrentPage(-1);
    if (progress)
        progress->End();
    return ok;
}

bool PdfImporter::SetUpPages(CVantilDoc& document, const std::vector<int>& pdfPages)
{
    const int pages = int(pdfPages.size());
    LONG width = 0, height = 0;
    for (int pdfPage : pdfPages) {
        const std::optional<CPageBox> box = m_pdf->GetPageBox(pdfPage);
        if (!box)
            return false;
        width = std::max(width, LONG(std::ceil(box->size.width() * kPdfUnitsPerPoint)));
        height = std::max(height, LONG(std::ceil(box->size.height() * kPdfUnitsPerPoint)));
    }
    if (width <= 0 || height <= 0)
        return false;

    // A standard size (kept in 1/1000 inch) is looked up upright; a landscape file keeps landscape pages.
    CSize sheet(width, height);
    CPageSizes sizes;
    sizes.LoadDefaultConfiguration();
    const bool landscape = width > height;
    const int found = sizes.FindSize(int(std::lround((landscape ? height : width) / 72.0)),
                                     int(std::lround((landscape ? width : height) / 72.0)));
    if (found >= 0) {
        const CSize standard = sizes.GetSizes()[size_t(found)].GetSize();
        const LONG shorter = std::min(standard.cx, standard.cy) * 72;
        const LONG longer = std::max(standard.cx, standard.cy) * 72;
        sheet = landscape ? CSize(longer, shorter) : CSize(shorter, longer);
    }

    const CVnDocModel* stored = CVnDocModel::GetDefaultModel(CVantilDoc::TypeNormal);
    CVnDocModel model = stored ? CVnDocModel(*stored) : CVnDocModel(CVantilDoc::TypeNormal);
    if (!stored)
        model.ResetToDefaults();
    model.SetType(1);
    model.SetSheetSize(sheet);
    model.SetMargins(CRect());
    model.SetFacingPages(false);
    model.SetPageCount(pages);
    document.InitFromDocModel(model, true);
    document.SetOrigin(CVantilDoc::ImportedPdf);
    if (document.GetPageCount() != pages)
        return false;

    const int channels = m_pdf->GetDefaultColourChannels();
    if (CColourManagement* colours = document.GetColourManager(); colours && (channels == 3 || channels == 4))
        colours->SetDocumentColourMode(channels == 4 ? 1 : 0);
    return true;
}

bool PdfImporter::ImportPage(CVantilDoc& document, int page, int pdfPage)
{
    m_errorHandler->SetCurrentPage(page);
    CVnDocModel* model = document.GetDocModel();
    m_spread = model ? model->GetSpreadObjectForPage(page) : nullptr;
    if (!OC_VERIFY(m_spread))
        return false;
    m_pageOrigin = model->GetPageRect(page).TopLeft();
    // The page's objects are gathered first: a page that blends with what lies below blends with its own content
    // alone, as the file does, and goes onto the paper after.
    m_groups.assign(1, {});
    m_pageGroups = 1;
    m_blendsWithPaper = false;
    const CPdfDocument::WalkResult result = m_pdf->VisitPageObjects(pdfPage, *this);
    // A walk stopped inside groups leaves them open: what they hold so far is kept, as drawn.
    while (m_groups.size() > m_pageGroups)
        EndGroup(CGroupStyle());
    CloseClipRun();
    FlushPending();
    StorePage();
    m_spread = nullptr;
    m_errorHandler->SetCurrentPage(-1);
    if (result == CPdfDocument::WalkResult::Cancelled)
        m_cancelled = true;
    if (result == CPdfDocument::WalkResult::OverBounds)
        m_failure = pdfRefusal(kPdfPageOverBoundsReason, {QString::number(pdfPage + 1)});
    return result == CPdfDocument::WalkResult::Done || result == CPdfDocument::WalkResult::Truncated;
}

bool PdfImporter::CheckTimeout()
{
    return m_cancelCheck && m_cancelCheck();
}

// ---- Elements ----

CPoint PdfImporter::ToUnits(const QPointF& point) const
{
    return CPoint(LONG(std::lround(point.x() * kPdfUnitsPerPoint)) + m_pageOrigin.x,
                  LONG(std::lround(point.y() * kPdfUnitsPerPoint)) + m_pageOrigin.y);
}

CPtr<O2DPolyCurve> PdfImporter::ToCurves(const CPath& path) const
{
    auto curves = MakePtr<O2DPolyCurve>();
    bool someClosed = false, someOpen = false;
    for (const CSubPath& sub : path.SubPaths())
        (sub.closed ? someClosed : someOpen) = true;
    for (const CSubPath& sub : path.SubPaths()) {
        O2DCurve curve;
        curve.StartCurve(ToUnits(sub.start));
        size_t at = 0;
        for (CSubPath::Segment segment : sub.segments) {
            if (segment == CSubPath::Segment::Line) {
                curve.AddLine(ToUnits(sub.points[at++]));
            } else {
                curve.AddCubicSimple(ToUnits(sub.points[at]), ToUnits(sub.points[at + 1]),
                                     ToUnits(sub.points[at + 2]), 1, 1);
                at += 3;
            }
        }
        // A path of closed and open parts is a filled shape whose open parts PDF closes when it fills.
        if ((sub.closed || (someClosed && someOpen)) && curve.GetPointCount() > 1)
            curve.AddClose();
        curves->Add(curve);
    }
    return curves;
}

CPtr<CBaseDo> PdfImporter::MakeThinBarLine(const CPathObject& path, const QRectF& rect) const
{
    const bool across = rect.width() >= rect.height();
    const double thickness = across ? rect.height() : rect.width();
    const QPointF from = across ? QPointF(rect.left(), rect.center().y()) : QPointF(rect.center().x(), rect.top());
    const QPointF to = across ? QPointF(rect.right(), rect.center().y()) : QPointF(rect.center().x(), rect.bottom());
    O2DCurve line;
    line.StartCurve(ToUnits(from));
    line.AddLine(ToUnits(to));
    auto object = MakePtr<CPolyCurveDo>(line);
    OrvexPdfImport::CLineStyle style;
    style.width = thickness;
    pdfApplyPaint(*object, std::nullopt, path.fill, style);
    return CPtr<CBaseDo>(object.get());
}

void PdfImporter::VisitPath(const CPathObject& path, const ClipChain& clips)
{
    CPtr<CBaseDo> object;
    if (const std::optional<QRectF> rect = path.GetAsRect()) {
        const double shorter = std::min(rect->width(), rect->height());
        const double longer = std::max(rect->width(), rect->height());
        const bool thinBar = path.fill && !path.stroke && shorter < longer / 2 &&
                             shorter * kPdfUnitsPerPoint <= kPdfThinBarUnits;
        if (thinBar) {
            object = MakeThinBarLine(path, *rect);
        } else {
            const CRect units(ToUnits(rect->topLeft()), ToUnits(rect->bottomRight()));
            if (units.IsRectEmpty())
                return;
            auto shape = MakePtr<CQsGroup1Do>(0);
            shape->FitShapeToRect(units, O2DLtGeneral());
            pdfApplyPaint(*shape, path.fill, path.stroke, path.lineStyle);
            object = CPtr<CBaseDo>(shape.get());
        }
    } else {
        auto curve = MakePtr<CPolyCurveDo>(*ToCurves(path.path));
        curve->SetWinding(!path.evenOdd);
        pdfApplyPaint(*curve, path.fill, path.stroke, path.lineStyle);
        object = CPtr<CBaseDo>(curve.get());
    }
    if (path.gradient) {
        const auto toUnits = [this](const QPointF& p) { return ToUnits(p); };
        object->SetBrushFill(pdfGradientFill(*path.gradient, toUnits).get(), false, false);
    }
    m_blendsWithPaper = m_blendsWithPaper || pdfBlendsWithPaper(path.blend);
    Place(pdfBlended(object, path.blend), clips);
}

void PdfImporter::VisitBitmap(const CBitmapObject& bitmap, const ClipChain& clips)
{
    // A photo the file holds as a JPEG (opaque: nothing masks it) keeps that file: saved and published as it came.
    const bool photo = !bitmap.jpeg.isEmpty();
    const CPtr<OrvexGDI::CLtBitmap> pixels =
        OrvexGDI::CLtBitmap::FromImage(photo ? bitmap.image.convertToFormat(QImage::Format_RGB32) : bitmap.image);
    if (!pixels)
        return;
    pixels->SetTransparent(!photo && bitmap.image.hasAlphaChannel());
    if (photo)
        pixels->SetSourceJpeg(bitmap.jpeg);
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(pixels.get());
    resource->SetEmbedding(true);
    resource->EnsureFitsInto(kMaxPicturePixels);
    auto picture = MakePtr<CNewBitmapDo>(resource);
    if (bitmap.sharp)
        picture->SetQuality(0);
    // Placed through a square of 10000 units standing for the picture's unit square.
    constexpr int kSquare = 10000;
    picture->FitToRect(CRect(0, 0, kSquare, kSquare));
    const QTransform place = QTransform::fromScale(1.0 / kSquare, 1.0 / kSquare) * bitmap.transform *
                             QTransform(kPdfUnitsPerPoint, 0, 0, kPdfUnitsPerPoint, m_pageOrigin.x, m_pageOrigin.y);
    picture->Transform(pdfToLt(place));
    m_blendsWithPaper = m_blendsWithPaper || pdfBlendsWithPaper(bitmap.blend);
    Place(pdfBlended(CPtr<CBaseDo>(picture.get()), bitmap.blend), clips);
}

void PdfImporter::VisitColumn(const CColumnObject& column, const ClipChain& clips)
{
    // Text larger than a document can hold comes only from a damaged or hostile file.
    const auto fits = [](double points) { return std::isfinite(points) && std::abs(points) <= kPdfMaxTextPoints; };
    if (column.IsEmpty() || !fits(column.size) || !fits(column.box.width()) || !fits(column.box.height()) ||
        !fits(column.box.left()) || !fits(column.box.top()))
        return;
    // Outlined text keeps its outline only as artistic text; plain text that is only turned (not scaled,
    // sheared or mirrored) can flow in a frame that the user edits like any other.
    const CPtr<CBaseDo> text = !column.stroke && pdfIsRotationOnly(column.transform) ? MakeFrameText(column)
                                                                                     : MakeArtText(column);
    if (!text)
        return;
    // The text colours hold no opacity: a see-through fill makes the whole object see-through.
    if (column.fill && column.fill->alpha() < 255) {
        const OrvexGDI::CTransparencyFlat opacity(column.fill->alpha());
        text->SetTransparency(&opacity);
    }
    m_blendsWithPaper = m_blendsWithPaper || pdfBlendsWithPaper(column.blend);
    Place(pdfBlended(text, column.blend), clips);
}

void PdfImporter::BeginGroup()
{
    CloseClipRun();
    FlushPending();
    m_groups.emplace_back();
}

void PdfImporter::EndGroup(const CGroupStyle& style)
{
    CloseClipRun();
    FlushPending();
    if (m_groups.size() <= m_pageGroups)
        return;
    m_blendsWithPaper = m_blendsWithPaper || pdfBlendsWithPaper(style.blend);
    const std::vector<CPtr<CBaseDo>> objects = std::move(m_groups.back());
    m_groups.pop_back();
    if (objects.empty())
        return;
    auto group = MakePtr<CGroupDo>();
    for (const CPtr<CBaseDo>& object : objects)
        group->Add(object);
    group->SetOpacity(int(std::lround(std::clamp(style.opacity, 0.0, 1.0) * 255)));
    group->SetBlendMode(pdfBlendMode(style.blend));
    group->SetKnockout(style.knockout);
    group->SetIsolatedBlending(style.isolated);
    Store(CPtr<CBaseDo>(group.get()));
}

namespace {

// The face of the same metrics Debian's URW set has for a standard PDF font that a file names without embedding
// it; empty for any other name. Each standard font's name comes before its style ("Times-BoldItalic").
QString pdfStandardFace(const QString& family)
{
    struct Standard { const char* name; const char* face; };
    static const Standard kStandard[] = {{"Helvetica", "Nimbus Sans"}, {"Times", "Nimbus Roman"},
                                         {"Courier", "Nimbus Mono PS"}, {"Symbol", "Standard Symbols PS"},
                                         {"ZapfDingbats", "D050000L"}};
    for (const Standard& s : kStandard)
        if (family.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.face);
    return {};
}

} // namespace

QString PdfImporter::InstalledFamily(const CColumnObject& column)
{
    if (const QString standard = pdfStandardFace(column.family); !standard.isEmpty()) {
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(standard, column.weight, column.italic);
        if (!matches.empty() && matches.front().familyFound)
            return standard;
    }
    for (const QString& name : {column.family, pdfSpacedFamily(column.family)}) {
        if (name.isEmpty())
            continue;
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(name, column.weight, column.italic);
        if (!matches.empty() && matches.front().familyFound)
            return name;
    }
    const std::vector<OCFaceMatch> matches = OCFontConfig::Match(pdfGenericFamily(column), column.weight, column.italic);
    return matches.empty() ? column.family : matches.front().family;
}

namespace {

// A length in points as whole text units, none for what is not a sane length.
int pdfTextUnits(double points)
{
    const double units = points * kPdfUnitsPerPoint;
    return std::isfinite(units) && std::abs(units) <= kPdfMaxTextPoints * kPdfUnitsPerPoint ? int(std::lround(units)) : 0;
}

} // namespace

CPtr<Lettrix::CGlyphAttsDelta> PdfImporter::TextStyle(const CColumnObject& column)
{
    auto style = Lettrix::CGlyphAttsDelta::Make();
    // The file's own font program draws its text as the file does; its weight and slant are in its outlines,
    // so the face is asked for as it is and never made bolder or slanted on top.
    const QString embedded = column.embeddedFont ? CPdfEmbeddedFonts::Install(*column.embeddedFont) : QString();
    style->Add(Lettrix::GlyphStringFace, embedded.isEmpty() ? InstalledFamily(column) : embedded);
    style->Add(Lettrix::GlyphIntSize, int(std::lround(column.size * kPdfUnitsPerPoint)));
    style->Add(Lettrix::GlyphIntWeight, embedded.isEmpty() ? column.weight : 400);
    style->Add(Lettrix::GlyphBoolItalic, embedded.isEmpty() && column.italic ? 1 : 0);
    if (column.fill)
        style->Add(Lettrix::GlyphAttFill, MakePtr<Lettrix::CColorRGBAtt>(pdfColourRef(*column.fill)).get());
    if (const int spacing = pdfTextUnits(column.letterSpacing); spacing != 0) {
        style->Add(Lettrix::GlyphBoolRelLetterSpace, 0);
        style->Add(Lettrix::GlyphIntLetterSpace, spacing);
    }
    return style;
}

// The file's word spacing widens each space of the text beyond its character spacing.
void PdfImporter::SpaceWords(CTextAtt& text, const CColumnObject& column)
{
    const int spacing = pdfTextUnits(column.letterSpacing + column.wordSpacing);
    if (pdfTextUnits(column.wordSpacing) == 0)
        return;
    auto wide = Lettrix::CGlyphAttsDelta::Make();
    wide->Add(Lettrix::GlyphBoolRelLetterSpace, 0);
    wide->Add(Lettrix::GlyphIntLetterSpace, spacing);
    Lettrix::CStory& story = text.GetStory();
    const int count = text.GetGlyphCount();
    for (int i = 0; i < count; ++i) {
        if (story.GetGlyph(i).GetChar() == U' ')
            story.ApplyGlyphDelta(i, i + 1, *wide);
    }
}

// Layout space is in points like the page: a linear part without scale carries over, the origin moves in units.
O2DLtGeneral PdfImporter::ColumnToPage(const CColumnObject& column) const
{
    const QTransform& t = column.transform;
    const CPoint origin = ToUnits(QPointF(t.dx(), t.dy()));
    return O2DLtGeneral(t.m11(), t.m21(), origin.x, t.m12(), t.m22(), origin.y);
}

CPtr<CBaseDo> PdfImporter::MakeFrameText(const CColumnObject& column) const
{
    const int width = int(std::ceil(column.box.width() * kPdfUnitsPerPoint));
    const int height = int(std::ceil(column.box.height() * kPdfUnitsPerPoint));
    if (width <= 0 || height <= 0)
        return nullptr;
    auto frame = MakePtr<CFrameTextDo>(0);
    const OrvexGDI::CFillNone none;
    frame->SetBrushFill(&none, false, false);
    const OrvexGDI::CLineStyleNone noLine;
    frame->SetLineStyle(&noLine, OrvexGDI::CLineStyle::MaskAll);
    CTextAtt& text = *frame->GetTextAtts();
    text.SetText(column.text);
    text.ApplyGlyphDeltaToAll(*TextStyle(column));
    SpaceWords(text, column);
    // The program may set the words a little differently from the file (another font standing in, other
    // rounding). A line set slightly wider stays one line; set much wider, the text wraps inside the file's width
    // and the frame grows downwards to show all of it. A word wider than the whole frame widens it, or the word
    // would be lost from view. Composed in a frame with room below, the text tells how tall it is.
    constexpr int kRoomBelow = 64;
    constexpr double kOneLineSlack = 1.02;
    const auto fitTo = [&frame](int w, int h) {
        frame->FitShapeToRect(CRect(0, 0, w, h), O2DLtGeneral());
        frame->FitTextToFrame();
    };
    int frameWidth = width;
    fitTo(frameWidth, height * kRoomBelow);
    const double oneLine = text.GetTextWidth();
    if (oneLine > width && (oneLine <= width * kOneLineSlack || text.IsOverflowed())) {
        frameWidth = int(std::ceil(oneLine));
        fitTo(frameWidth, height * kRoomBelow);
    }
    double used = 0.0;
    // The file's baseline is where the frame's first line must sit: the frame's top lies as far above it as the
    // program composes that line, whatever ascent the file's font claims.
    double firstBaseline = -column.box.top() * kPdfUnitsPerPoint;
    {
        const auto guard = text.Lock();
        const Lettrix::CColumn& laid = text.GetColumn();
        used = laid.GetTextHeightUsed();
        if (const Lettrix::CLinePart* line = laid.GetFirstLine())
            firstBaseline = line->GetBaselinePos().y - laid.GetFlowBox().top;
    }
    frame->FitShapeToRect(CRect(0, 0, frameWidth, std::max(height, int(std::ceil(used)))), O2DLtGeneral());
    const CPoint boxCorner(LONG(std::lround(column.box.left() * kPdfUnitsPerPoint)), LONG(std::lround(-firstBaseline)));
    O2DLtGeneral place(1, 0, boxCorner.x, 0, 1, boxCorner.y);
    place += ColumnToPage(column);
    frame->Transform(place);
    frame->FitTextToFrame();
    return CPtr<CBaseDo>(frame.get());
}

CPtr<CBaseDo> PdfImporter::MakeArtText(const CColumnObject& column) const
{
    if (column.box.width() <= 0)
        return nullptr;
    auto text = MakePtr<CArtTextDo>();
    text->SetText(column.text);
    text->ApplyGlyphDelta(*TextStyle(column));
    if (CTextAtt* atts = text->GetTextAtts())
        SpaceWords(*atts, column);
    if (column.stroke) {
        text->SetPenFill(pdfSolidFill(*column.stroke).get());
        text->SetLineStyle(pdfLineStyle(column.lineStyle, kPdfUnitsPerPoint).get(), OrvexGDI::CLineStyle::MaskAll);
    }
    if (!column.fill) {
        const OrvexGDI::CFillNone none;
        text->SetBrushFill(&none, true, false);
    }
    text->MoveArtisticOriginTo(CPoint(0, 0));
    text->Transform(ColumnToPage(column));
    return CPtr<CBaseDo>(text.get());
}

// ---- Clipping, grouping and storing ----

void PdfImporter::Place(const CPtr<CBaseDo>& object, const ClipChain& clips)
{
    if (!object || !m_spread)
        return;
    // Rectangles alone clip each object by itself; a chain with any other clip gathers the run of objects drawn
    // under it, framed once by the whole chain.
    std::vector<CClip> key;
    const bool shaped = std::any_of(clips.begin(), clips.end(), [](const auto& c) { return !c->path.IsRect(); });
    if (shaped) {
        for (const std::shared_ptr<const CClip>& clip : clips)
            key.push_back(*clip);
    }
    std::optional<PdfClipShape> rectClip;
    for (const std::shared_ptr<const CClip>& clip : shaped ? OrvexPdfImport::ClipChain() : clips) {
        const std::optional<QRectF> r = clip->path.GetAsRect();
        const PdfClipShape shape{CRect(ToUnits(r->topLeft()), ToUnits(r->bottomRight())), nullptr, false};
        rectClip = rectClip ? pdfIntersect(*rectClip, shape) : std::optional<PdfClipShape>(shape);
        if (!rectClip)
            return;   // rectangles that do not meet: nothing shows
    }
    const CPtr<CBaseDo> clipped = pdfApplyClip(object, rectClip);
    if (!clipped)
        return;
    if (m_clipRun && m_clipRun->key == key) {
        Collect(clipped);
        return;
    }
    CloseClipRun();
    if (!key.empty()) {
        FlushPending();
        m_clipRun = ClipRun{std::move(key), {}};
    }
    Collect(clipped);
}

void PdfImporter::CloseClipRun()
{
    if (!m_clipRun)
        return;
    FlushPending();
    ClipRun run = std::move(*m_clipRun);
    m_clipRun.reset();
    if (run.objects.empty())
        return;
    std::optional<PdfClipShape> clip;
    bool first = true;
    for (const CClip& c : run.key) {
        const std::optional<QRectF> r = c.path.GetAsRect();
        const PdfClipShape shape = r ? PdfClipShape{CRect(ToUnits(r->topLeft()), ToUnits(r->bottomRight())), nullptr, false}
                                     : PdfClipShape{std::nullopt, ToCurves(c.path), c.evenOdd};
        clip = first ? std::optional<PdfClipShape>(shape) : (clip ? pdfIntersect(*clip, shape) : std::nullopt);
        first = false;
        if (!clip)
            return;   // the clips leave nothing
    }
    CPtr<CBaseDo> content = run.objects.front();
    if (run.objects.size() > 1) {
        auto group = MakePtr<CGroupDo>();
        for (const CPtr<CBaseDo>& object : run.objects)
            group->Add(object);
        content = CPtr<CBaseDo>(group.get());
    }
    if (const CPtr<CBaseDo> framed = pdfApplyClip(content, clip))
        Collect(framed);
}

void PdfImporter::Collect(const CPtr<CBaseDo>& object)
{
    const CRect bounds = object->GetRenderBounds();
    if (bounds.Width() > kFragmentSize || bounds.Height() > kFragmentSize) {
        FlushPending();
        Store(object);
        return;
    }
    if (!m_pending.empty()) {
        CRect near = m_pendingBounds;
        near.InflateRect(kFragmentSize, kFragmentSize);
        const bool sameKind = m_pending.front()->GetRuntimeClassName() == object->GetRuntimeClassName();
        if (!sameKind || IntersectionOf(near, bounds).IsRectEmpty())
            FlushPending();
    }
    if (m_pending.empty())
        m_pendingBounds = bounds;
    else
        m_pendingBounds = UnionOf(m_pendingBounds, bounds);
    m_pending.push_back(object);
}

void PdfImporter::FlushPending()
{
    std::vector<CPtr<CBaseDo>> pending = std::move(m_pending);
    m_pending.clear();
    m_pendingBounds = CRect();
    if (pending.size() >= 4) {
        auto group = MakePtr<CGroupDo>();
        for (const CPtr<CBaseDo>& object : pending)
            group->Add(object);
        Store(CPtr<CBaseDo>(group.get()));
        return;
    }
    for (const CPtr<CBaseDo>& object : pending)
        Store(object);
}

void PdfImporter::StorePage()
{
    std::vector<CPtr<CBaseDo>> objects = m_groups.empty() ? std::vector<CPtr<CBaseDo>>() : std::move(m_groups.front());
    m_groups.clear();
    m_pageGroups = 0;
    if (!m_spread)
        return;
    if (m_blendsWithPaper && !objects.empty()) {
        // One isolated group: the page's blends start from nothing, not from the paper.
        auto page = MakePtr<CGroupDo>();
        for (const CPtr<CBaseDo>& object : objects)
            page->Add(object);
        page->SetIsolatedBlending(true);
        objects.assign(1, CPtr<CBaseDo>(page.get()));
    }
    for (const CPtr<CBaseDo>& object : objects)
        m_spread->AddObjectToCurrentLayer(object);
}

void PdfImporter::Store(const CPtr<CBaseDo>& object)
{
    if (m_clipRun)
        m_clipRun->objects.push_back(object);
    else if (!m_groups.empty())
        m_groups.back().push_back(object);
    else if (m_spread)
        m_spread->AddObjectToCurrentLayer(object);
}

// ---- Messages ----

QString PdfImporter::OpenFailureText(const QString& path)
{
    return LoadResString(kPdfOpenFailureMessage).arg(path);
}

QString PdfImporter::ErrorsText() const
{
    const PdfImportErrorHandler& errors = *m_errorHandler;
    if (errors.GetErrorCount() == 0)
        return QString();
    if (errors.GetErrorCount() == 1 && errors.IsNewerVersion())
        return LoadResString(kPdfNewerVersionMessage).arg(errors.GetPath());
    // One call for all four, so that a path holding "%3" stays as it is.
    return LoadResString(kPdfProblemsMessage)
        .arg(errors.GetPath(), QString::number(errors.GetErrorCount()), QString::number(errors.GetAffectedPages()),
             QString::number(errors.GetFirstErrorPage() + 1));
}

void PdfImporter::ReportErrors() const
{
    const QString text = ErrorsText();
    if (!text.isEmpty())
        OCMessageBox(text, MB_OK | MB_ICONWARNING);
}

CProjectFileError PdfImporter::GetFailure() const
{
    if (m_failure.Failed() || !NeedsPassword())
        return m_failure;
    // Refused for want of a password the user could not give.
    return pdfRefusal(m_pdf->IsLocked() ? kPdfPasswordReason : kPdfForbiddenReason, {}, E_ACCESSDENIED);
}

void PdfImporter::ReportOpenFailure() const
{
    QString text = OpenFailureText(m_errorHandler->GetPath());
    if (const CProjectFileError failure = GetFailure(); !failure.GetReason().isEmpty())
        text += QStringLiteral("\n\n") + failure.GetReason();
    OCMessageBox(text, MB_OK | MB_ICONWARNING);
}
