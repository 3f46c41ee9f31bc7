/*
 * Turns a spread or a selection into bitmaps, SVG or PDF bytes, project bytes and clipboard data.
 * The constructors all end in Init, which settles the document, spread, selection and area; the
 * picture and vector renderers then map that area onto a target, draw through DrawContent and
 * leave the outcome in m_failure. For the clipboard a source is moved into a mime data object,
 * which renders a format on first request and keeps the bytes. A source refers to the live
 * document until DetachFromDocument gives it a copy of its own.
 */
#include "exchange/VantilDataSource.h"

#include "document/Layer.h"
#include "document/ProjectFile.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/kernel/Verify.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PDFDevice.h"
#include "platform/gdi/RenderTree.h"
#include "platform/gdi/VectorRenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "text/TextAtt.h"
#include "render/DrawContext.h"
#include "document/Selection.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <map>
#include <set>

#include <cmath>

namespace {

// 72 points of 1000 units each, so an area 72000 units wide is one inch, or 96 pixels at 96 dpi.
constexpr double kDataSourceUnitsPerInch = 72000.0;
// Document units per point (1/72 inch), the unit of vector pages.
constexpr int kDataSourceUnitsPerPoint = 1000;
constexpr double kDataSourceLargestPdfDpi = 1200.0;

// "BaseBox l t r b" heads the positional form, then the project bytes.
QByteArray positionalHeader(const CRect& box)
{
    // A box of 0, 0, 72000, 36000 gives "BaseBox 0 0 72000 36000" and a newline; the project bytes
    // start right after that newline.
    return QByteArrayLiteral("BaseBox ") + QByteArray::number(int(box.left)) + ' ' + QByteArray::number(int(box.top)) + ' ' +
           QByteArray::number(int(box.right)) + ' ' + QByteArray::number(int(box.bottom)) + '\n';
}

class CVantilMimeData;

// Clipboard data outlives the application object; what it holds of documents must not. User-interface thread.
// The set is never destroyed: the clipboard deletes its data at exit, after static objects may have gone.
std::set<CVantilMimeData*>& liveClipboardData()
{
    static auto* const s_live = new std::set<CVantilMimeData*>;
    return *s_live;
}

void releaseClipboardSources();

// Renders each format when a consumer asks for it, from the data source it owns.
class CVantilMimeData : public QMimeData {
public:
    CVantilMimeData(std::unique_ptr<CVantilDataSource> source, bool withFile)
        : m_source(std::move(source)), m_withFile(withFile)
    {
        // Registered once per process, by the first object made. Qt runs post routines while the
        // application object is being destroyed, which is when the sources have to let go of their
        // documents.
        static const bool s_registered = [] {
            qAddPostRoutine(&releaseClipboardSources);
            return true;
        }();
        (void)s_registered;
        liveClipboardData().insert(this);
    }
    // The set must hold live objects only, because releaseClipboardSources calls through its
    // pointers.
    ~CVantilMimeData() override { liveClipboardData().erase(this); }

    // What was rendered stays; nothing more can be.
    void ReleaseSource() { m_source.reset(); }

    QStringList formats() const override
    {
        QStringList list;
        // With the source gone, only what was already rendered can be offered. An empty entry in
        // the cache stands for a render that gave nothing, so it isn't listed.
        if (!m_source) {
            for (const auto& [format, bytes] : m_cache)
                if (!bytes.isEmpty())
                    list << format;
            return list;
        }
        // RenderNative gives nothing without a selection, so the two project formats are listed
        // only when there is one.
        if (m_source->GetSelection()) {
            list << QString::fromLatin1(ClipboardFormat::kSelection)
                 << QString::fromLatin1(ClipboardFormat::kPositionalSelection);
        }
        list << QString::fromLatin1(ClipboardFormat::kSvg) << QString::fromLatin1(ClipboardFormat::kPng);
        if (m_withFile)
            list << QString::fromLatin1(ClipboardFormat::kUriList);
        return list;
    }
    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        // The first answer is kept, empty ones included: a consumer that asks again gets the same
        // bytes even if the document has changed since, and a failed render isn't repeated.
        auto it = m_cache.find(mimeType);
        if (it != m_cache.end())
            return it->second;
        const QByteArray bytes = render(mimeType);
        m_cache.emplace(mimeType, bytes);
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }

private:
    QByteArray render(const QString& mimeType) const
    {
        if (!m_source)
            return {};
        if (mimeType == QLatin1String(ClipboardFormat::kSelection))
            return m_source->RenderNative(false);
        if (mimeType == QLatin1String(ClipboardFormat::kPositionalSelection))
            return m_source->RenderNative(true);
        OrvexGDI::Filter::tagExportInfo info;
        if (mimeType == QLatin1String(ClipboardFormat::kPng)) {
            // 72 pixels an inch, the size of the copied objects, with their transparency.
            info.formatGuid = OrvexGDI::ContainerFormat::Png;
            info.dpi = 72.0;
            info.transparent = true;
            return m_source->RenderToMemory(info);
        }
        if (mimeType == QLatin1String(ClipboardFormat::kSvg)) {
            info.formatGuid = ExportFormat::Svg;
            return m_source->RenderToMemory(info);
        }
        if (m_withFile && mimeType == QLatin1String(ClipboardFormat::kUriList))
            return renderPictureFile();
        return {};
    }

    // Where a drop wants a file: the PNG picture written into the program's temporary folder, which goes
    // when the program ends; the receiver copies it.
    QByteArray renderPictureFile() const
    {
        // Reached only through render, which has already returned if the source was released.
        OrvexGDI::Filter::tagExportInfo info;
        info.formatGuid = OrvexGDI::ContainerFormat::Png;
        info.dpi = 96.0;
        info.transparent = true;
        const QByteArray picture = m_source->RenderToMemory(info);
        const QString path = OCFileName::GetUnique(QStringLiteral(".png"));
        if (picture.isEmpty() || path.isEmpty())
            return {};
        if (FAILED(OCReplaceFile::Replace(path, picture)))
            return {};
        // A URI list ends each line with CR LF, and the encoded form escapes characters such as
        // spaces in the path.
        return QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    }

    std::unique_ptr<CVantilDataSource> m_source;
    bool m_withFile = false;
    mutable std::map<QString, QByteArray> m_cache;
};

void releaseClipboardSources()
{
    // ReleaseSource resets a pointer and leaves the set alone, so the iteration stays valid. The
    // objects live on and keep serving their cached bytes.
    for (CVantilMimeData* data : liveClipboardData())
        data->ReleaseSource();
}

} // namespace

CVantilDataSource::CVantilDataSource(CVantilDoc* document, int spreadIndex, CSelection* selection)
{
    Init(document, spreadIndex, selection, CRect());
}

CVantilDataSource::CVantilDataSource(CSelection* selection)
{
    CVantilDoc* document = selection ? selection->GetDocument() : nullptr;
    CRect area;
    if (selection)
        area = selection->GetVisualBounds();
    // The spread index can stay -1, because DrawContent takes the spread from the selection when
    // there is one.
    Init(document, -1, selection, area);
}

CVantilDataSource::CVantilDataSource(CVantilDoc* document, int spreadIndex, const OrvexGDI::Filter::tagExportInfo& info)
{
    // An empty selection counts as none, so the cases below need only a null check.
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (selection && selection->IsEmpty())
        selection = nullptr;
    // Cases 1 and 2 leave the switch when nothing is selected and end in the whole-spread Init at
    // the bottom: area 2 with an empty selection and spreadIndex 3 exports the pages of spread 3.
    switch (info.area) {
    case 0:
    case 3:
    case 4:
    case 5:
        Init(document, spreadIndex, nullptr, CRect());
        return;
    case 1:
        if (!selection)
            break;
        // The rectangle of the whole spread, unselected objects included.
        Init(document, selection->GetSpreadIndex(), nullptr, selection->GetVisualBounds());
        return;
    case 2:
        if (!selection)
            break;
        // Unlike case 1 this passes the selection on, so DrawContent draws the selected objects
        // alone. The empty rectangle makes Init use their visual bounds.
        Init(document, selection->GetSpreadIndex(), selection, CRect());
        return;
    default:
        // With a selection, that selection on its own spread; without one, the null pointer makes
        // Init fall back to the pages of spreadIndex.
        Init(document, selection ? selection->GetSpreadIndex() : spreadIndex, selection, CRect());
        return;
    }
    Init(document, spreadIndex, nullptr, CRect());
}

CVantilDataSource::~CVantilDataSource() = default;

void CVantilDataSource::Init(CVantilDoc* document, int spreadIndex, CSelection* selection, const CRect& area)
{
    // One flag per source, handed to each draw context the renderers create, so that a single
    // Abort reaches whichever of them is drawing.
    m_abort = MakePtr<OrvexGDI::AbortFlag>();
    m_selection = selection;
    m_document = document;
    m_spreadIndex = spreadIndex;
    if (selection) {
        // Brought up to date before they are read: m_baseBox is the plain bounds that head the
        // positional form, while m_area below uses the visual bounds.
        selection->UpdateBounds();
        m_baseBox = selection->GetBounds();
    }
    m_area = area;
    // An empty rectangle asks for the default: the selection's visual bounds, else the pages of
    // the spread. With no selection and an index out of range m_area stays empty, and the
    // renderers then report NoContent.
    if (m_area.IsRectEmpty()) {
        if (selection)
            m_area = selection->GetVisualBounds();
        else if (document && spreadIndex >= 0 && spreadIndex < document->GetSpreadCount())
            m_area = document->GetSpreadPagesRect(spreadIndex);
    }
}

void CVantilDataSource::Abort()
{
    // Only raises the flag and returns at once. The thread that is rendering finds it through its
    // context's IsAborting, drops the unfinished result and reports RenderFailed.
    m_abort->Set();
}

// Replaces the live document with a private one built from the selection, so that later renders no
// longer read the original. It needs both a selection and a document; without them it returns
// false and changes nothing.
bool CVantilDataSource::DetachFromDocument()
{
    if (!OC_VERIFY(m_selection && m_document))
        return false;
    auto copy = std::make_unique<CVantilDoc>(CVantilDoc::ModeAuxiliary);
    m_selection->UpdateBounds();
    const CRect before = m_selection->GetBounds();
    copy->BuildFromSelection(m_selection, true);
    CSelection* mine = copy->GetSelection();
    // The copy's selection is refilled by hand with the objects of all layers of its first spread,
    // since from here on DrawContent and the format list work from that selection.
    mine->RemoveAll();
    if (const CPtr<CSpread> spread = copy->GetSpread(0)) {
        for (int l = 0; l < spread->GetLayerCount(); ++l) {
            const CPtr<CLayer> layer = spread->GetLayer(l);
            for (int i = 0; layer && i < layer->GetObjectCount(); ++i)
                mine->AddObjectOnSpread(layer->GetObject(i), 0);
        }
    }
    mine->UpdateBounds();
    const CRect after = mine->GetBounds();
    // The copies may lie elsewhere than the originals, so the area moves by the same shift: bounds
    // that went from left 5000 to left 1000 move it 4000 units to the left. Its size, which can
    // exceed the plain bounds, is kept.
    m_area.OffsetRect(after.left - before.left, after.top - before.top);
    // The place in the original document, not in the copy, because the positional header reports
    // where the objects came from.
    m_baseBox = before;
    // Moving the pointer doesn't move the document, so the selection taken from it above stays
    // valid.
    m_ownedDocument = std::move(copy);
    m_document = m_ownedDocument.get();
    m_selection = mine;
    m_spreadIndex = 0;
    return true;
}

void CVantilDataSource::DrawContent(OrvexGDI::RenderTargetContext* context)
{
    if (!context || !m_document || m_document->IsBusy())
        return;
    // Only contexts derived from CBaseDrawContext carry these two options; others are drawn to
    // without them.
    if (auto* options = dynamic_cast<CBaseDrawContext*>(context)) {
        options->SetOutputQuality(m_outputRendering);
        options->SetPrintAllLayers(m_allLayers);
    }
    if (m_selection) {
        // The selection's order need not be the stacking order, and what is drawn later covers
        // what was drawn earlier.
        m_selection->SortObjects(CSelection::SortDepth, false);
        m_selection->RenderInContext(context, m_selection->GetSpread());
        return;
    }
    const CPtr<CSpread> spread = m_document->GetSpread(m_spreadIndex);
    if (!spread)
        return;
    // The frames beneath are drawn only in frame animations, where they show through.
    if (m_document->IsFrameAnimation())
        m_document->RenderUnderlyingFrames(m_spreadIndex, context);
    else
        spread->Render(context);
}

bool CVantilDataSource::IsSizeAllowed(const CSize& size)
{
    if (size.cx < 1 || size.cy < 1)
        return false;
    // Widened before multiplying: 50000 x 50000 is 2.5 billion pixels, more than a signed 32-bit
    // number holds.
    const long long pixels = static_cast<long long>(size.cx) * static_cast<long long>(size.cy);
    return pixels <= GetFilterManager().GetImageSizeLimit();
}

CPtr<OrvexGDI::CLtBitmap> CVantilDataSource::RenderAreaBitmap(const CSize& size, const CRect& area, const CPoint& offset,
                                                              bool transparent, bool cmyk, double rasterDpi)
{
    // Tested before the size, because an empty area usually comes with a computed size of 0 x 0,
    // which would otherwise be reported as TooLarge.
    if (!m_document || area.IsRectEmpty()) {
        m_failure = Failure::NoContent;
        return nullptr;
    }
    if (!IsSizeAllowed(size)) {
        m_failure = Failure::TooLarge;
        return nullptr;
    }
    // The condition is the whole "or": CMYK is used when the caller asks for it or when the
    // document's own render format is 1.
    const int format = cmyk || m_document->GetRenderPixelFormat() == 1 ? OrvexGDI::BitmapRenderTarget::FormatCMYK
                                                                        : OrvexGDI::BitmapRenderTarget::FormatRGB;
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size, format, true, transparent);
    if (!target) {
        m_failure = Failure::TooLarge;
        return nullptr;
    }
    // The offset slides the area under the target without scaling it. With a 100 x 100 size and an
    // offset of 10, 0 the area spans x from -10 to 90, so its leftmost 10 pixels fall outside the
    // bitmap.
    target->SetViewTransform(O2DLtGeneral(CRect(-offset.x, -offset.y, size.cx - offset.x, size.cy - offset.y), area));
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), m_abort, nullptr);
    context->SetRasterDpi(static_cast<int>(std::lround(rasterDpi)));
    DrawContent(context.get());
    // An aborted draw may have stopped anywhere, so the partly filled target is dropped instead of
    // being returned as a picture.
    if (context->IsAborting()) {
        m_failure = Failure::RenderFailed;
        return nullptr;
    }
    CPtr<OrvexGDI::CLtBitmap> bitmap = target->GetBitmap();
    if (!OC_VERIFY(bitmap)) {
        m_failure = Failure::RenderFailed;
        return nullptr;
    }
    bitmap->SetTransparent(transparent);
    // Set on success as well, so that the reason left by an earlier failed render doesn't linger.
    m_failure = Failure::None;
    return bitmap;
}

CSize CVantilDataSource::GetExportSize(const OrvexGDI::Filter::tagExportInfo& info) const
{
    // A size given by the settings wins, and the resolution then doesn't change the pixel count.
    // If either side is below 1, both are computed: 216000 x 144000 units at 96 dpi make 288 x 192
    // pixels.
    CSize size = info.size;
    if (size.cx < 1 || size.cy < 1) {
        // In 64 bits: a large area at a high resolution must be refused, not wrapped into a small size. Rounded
        // to the nearest pixel, as the export's own size is, so that a preview and the file it shows agree.
        const double w = std::round(double(m_area.Width()) * info.dpi / kDataSourceUnitsPerInch);
        const double h = std::round(double(m_area.Height()) * info.dpi / kDataSourceUnitsPerInch);
        // Clamped while still a double, since casting a value that LONG can't hold is undefined; 2
        // to the power of 30 fits in 32 bits.
        const double cap = 1 << 30;
        size = CSize(static_cast<LONG>(std::clamp(w, 0.0, cap)), static_cast<LONG>(std::clamp(h, 0.0, cap)));
    }
    return size;
}

CPtr<OrvexGDI::CLtBitmap> CVantilDataSource::RenderBitmap(const OrvexGDI::Filter::tagExportInfo& info)
{
    // A resolution below 1 is refused here, before it is used for the size, the raster resolution
    // or the bitmap's stored dpi.
    if (!OC_VERIFY(info.dpi >= 1.0)) {
        m_failure = Failure::RenderFailed;
        return nullptr;
    }
    const CSize size = GetExportSize(info);
    CPtr<OrvexGDI::CLtBitmap> bitmap = RenderAreaBitmap(size, m_area, CPoint(0, 0), info.transparent,
                                                        Kernel::SupportedFormat::IsCMYK(info.pixelFormat), info.dpi);
    if (!bitmap)
        return nullptr;
    const int dpi = static_cast<int>(std::lround(info.dpi));
    bitmap->SetResolution(dpi, static_cast<int>(std::lround(info.GetYDpi())));
    const int bits = Kernel::SupportedFormat::BitsPerPixel(info.pixelFormat);
    // A transparent GIF keeps its alpha: its encoder makes the palette itself and keeps the clear pixels apart,
    // where a palette made here would turn them black.
    const bool keepsAlpha = info.transparent && (bits == 24 || info.formatGuid == OrvexGDI::ContainerFormat::AnimatedGif);
    // Converts only when the format names a depth that differs from the bitmap's, and leaves CMYK
    // as rendered. An opaque 24-bit export is brought to 24 bits, while a transparent one is kept
    // at 32 so that its alpha survives.
    if (bits > 0 && bits != bitmap->GetBitsPerPixel() && !Kernel::SupportedFormat::IsCMYK(info.pixelFormat))
        bitmap->SetColourDepth(keepsAlpha ? 32 : bits);
    return bitmap;
}

CPtr<OrvexGDI::CLtBitmap> CVantilDataSource::RenderExportBitmap(const OrvexGDI::Filter::tagExportInfo& info, bool transparent)
{
    OrvexGDI::Filter::tagExportInfo rounded = info;
    // Rounded before the size is computed, so that the pixel count and the stored resolution
    // agree: 95.6 dpi counts as 96 for both. The transparent argument is used in place of the
    // settings' own flag, and the colour depth is left as rendered.
    rounded.dpi = std::round(info.dpi);
    const CSize size = GetExportSize(rounded);
    CPtr<OrvexGDI::CLtBitmap> bitmap =
        RenderAreaBitmap(size, m_area, CPoint(0, 0), transparent, Kernel::SupportedFormat::IsCMYK(info.pixelFormat), 96.0);
    if (bitmap)
        bitmap->SetResolution(int(rounded.dpi), int(rounded.dpi));
    return bitmap;
}

QByteArray CVantilDataSource::RenderVector(const OrvexGDI::Filter::tagExportInfo& info)
{
    if (!m_document || m_area.IsRectEmpty()) {
        m_failure = Failure::NoContent;
        return {};
    }
    if (info.formatGuid == ExportFormat::Pdf)
        return RenderPdf(info);
    if (info.formatGuid != ExportFormat::Svg) {
        m_failure = Failure::EncodeFailed;
        return {};
    }
    // Rounded up to whole points so that the page is never smaller than the area: 72500 units
    // become 73 points.
    const CSize points((m_area.Width() + kDataSourceUnitsPerPoint - 1) / kDataSourceUnitsPerPoint,
                       (m_area.Height() + kDataSourceUnitsPerPoint - 1) / kDataSourceUnitsPerPoint);
    CPtr<OrvexGDI::VectorRenderTarget> target = OrvexGDI::VectorRenderTarget::CreateInMemory(OrvexGDI::VectorRenderTarget::Svg, points);
    if (!target) {
        m_failure = Failure::TooLarge;
        return {};
    }
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, points.cx, points.cy), m_area));
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), m_abort, nullptr);
    context->SetRasterDpi(static_cast<int>(std::lround(std::max(info.dpi, 72.0))));
    DrawContent(context.get());
    // An aborted drawing isn't finished at all, because the test stops at its first half.
    // Otherwise Finish has to succeed before the data is read.
    if (context->IsAborting() || !target->Finish()) {
        m_failure = Failure::RenderFailed;
        return {};
    }
    m_failure = Failure::None;
    return target->GetData();
}

QByteArray CVantilDataSource::RenderPdf(const OrvexGDI::Filter::tagExportInfo& info)
{
    // The page is the area; pictures and effects inside it are recorded at the settings' resolution.
    const double resolution = std::clamp(info.dpi, 72.0, kDataSourceLargestPdfDpi);
    const double scale = resolution / kDataSourceUnitsPerInch;
    // Rounded up so that a partial pixel at the edge is still recorded: 36100 units at 144 dpi are
    // 72.2 pixels and get 73.
    const CSize size(LONG(std::ceil(m_area.Width() * scale)), LONG(std::ceil(m_area.Height() * scale)));
    CPtr<OrvexGDI::TreeRenderTarget> target = OrvexGDI::TreeRenderTarget::Create(size, m_abort, resolution);
    if (!target) {
        m_failure = Failure::TooLarge;
        return {};
    }
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), m_area));
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), m_abort, nullptr);
    context->SetRasterDpi(static_cast<int>(resolution));
    DrawContent(context.get());
    const CPtr<OrvexGDI::RenderTree> tree = context->IsAborting() ? nullptr : target->GetTree();
    if (!tree) {
        m_failure = Failure::RenderFailed;
        return {};
    }
    const QString path = OCFileName::GetNewTempFileName(QStringLiteral("pdf"));
    if (path.isEmpty()) {
        m_failure = Failure::EncodeFailed;
        return {};
    }
    // In document units, not in the tree's pixels, so the sheet is the same whatever resolution
    // the content was recorded at.
    const CRect sheet(0, 0, m_area.Width(), m_area.Height());
    CPtr<OrvexGDI::CPDFDevice> device = MakePtr<OrvexGDI::CPDFDevice>();
    bool written = device->Open(path) && device->BeginPage(sheet, sheet, sheet);
    if (written) {
        device->DrawTree(*tree);
        written = device->EndPage();
    }
    // Close stands first so that "and" can't skip it: it runs even after a failed Open, BeginPage
    // or EndPage, and is told whether the page succeeded.
    written = device->Close(written) && written;
    QByteArray bytes;
    QFile file(path);
    if (written && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    // Removed whether or not the write worked, and only after closing, since some systems refuse
    // to delete an open file.
    QFile::remove(path);
    // One test covers a failed write, a file that couldn't be opened and a read that gave nothing.
    m_failure = bytes.isEmpty() ? Failure::EncodeFailed : Failure::None;
    return bytes;
}

QByteArray CVantilDataSource::RenderToMemory(const OrvexGDI::Filter::tagExportInfo& info)
{
    CVantilFilterManager& manager = GetFilterManager();
    if (manager.SupportsRenderTree(info.formatGuid, true))
        return RenderVector(info);
    CPtr<OrvexGDI::CLtBitmap> bitmap = RenderBitmap(info);
    // m_failure already holds RenderBitmap's reason and is left as it is; only a failed encoding
    // below sets its own.
    if (!bitmap)
        return {};
    QByteArray bytes;
    if (!manager.Save(bitmap.get(), bytes, info)) {
        m_failure = Failure::EncodeFailed;
        return {};
    }
    return bytes;
}

const CTextAtt* CVantilDataSource::FindEditedText(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    for (int i = 0; i < selection->GetCount(); ++i) {
        const auto object = selection->GetChild(i);
        const CTextAtt* text = object ? object->GetTextAttsConst() : nullptr;
        // The first match in the selection's order wins. The pointer returned is borrowed from the
        // object, so it is good only as long as that object is.
        if (text && text->IsSelectionCurrent() && text->GetRoot())
            return text;
    }
    return nullptr;
}

std::unique_ptr<QMimeData> CVantilDataSource::RenderTextFormats(const CTextAtt& text)
{
    Lettrix::CRoot* root = text.GetRoot();
    const Lettrix::CSelection* selection = text.GetSelection();
    if (!root || !selection)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    // When the exporter declines, the mime data is destroyed on return, so a caller never sees it
    // half filled.
    if (!root->GetExporter().PutOnDataSource(data.get(), *selection))
        return nullptr;
    return data;
}

QByteArray CVantilDataSource::RenderNative(bool positional)
{
    if (!m_selection || m_selection->IsEmpty())
        return {};
    // A detached source already holds a document of just the copies.
    CVantilDoc* source = m_ownedDocument.get();
    // Owns the temporary document until the function returns; source merely points at it, or at
    // the detached copy.
    std::unique_ptr<CVantilDoc> built;
    if (!source) {
        built = std::make_unique<CVantilDoc>(CVantilDoc::ModeAuxiliary);
        built->BuildFromSelection(m_selection, true);
        source = built.get();
    }
    const QString path = OCFileName::GetNewTempFileName(QStringLiteral("mivo"));
    if (path.isEmpty())
        return {};
    QByteArray bytes;
    // The project is written to a temporary file and read back. The QFile lives in this inner
    // block, so it is closed before the file is removed below.
    if (!CProjectFile(*source).Write(path, nullptr, false).Failed()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QFile::remove(path);
    // Empty bytes are returned without the header, so that a caller can still recognise a failure
    // by isEmpty in the positional form.
    if (bytes.isEmpty() || !positional)
        return bytes;
    return positionalHeader(m_baseBox) + bytes;
}

QMimeData* CVantilDataSource::OfferFormats(std::unique_ptr<CVantilDataSource> source)
{
    if (!source)
        return nullptr;
    // The mime data owns the source. The caller owns the mime data until it hands it to Qt's
    // clipboard, which takes it over.
    return new CVantilMimeData(std::move(source), false);
}

QMimeData* CVantilDataSource::OfferDragFormats(std::unique_ptr<CVantilDataSource> source)
{
    if (!source)
        return nullptr;
    return new CVantilMimeData(std::move(source), true);
}

void CVantilDataSource::FlushClipboardOnExit()
{
    // Must run while the application object still exists: afterwards there is no clipboard to
    // reach, and the sources have been released.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    const auto* ours = dynamic_cast<const CVantilMimeData*>(data);
    // Leaves the clipboard alone when it holds something else or when another program has taken it
    // over since.
    if (!ours || !clipboard->ownsClipboard())
        return;
    // Clearing is the default, both when there is no settings registry and when the setting is
    // absent from it.
    bool clear = true;
    if (const OCRegistry* r = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        clear = r->GetBool(QStringLiteral("Preferences"), QStringLiteral("Clear Clipboard On Exit"), true);
    if (clear) {
        clipboard->clear();
        return;
    }
    // Every format rendered now into plain data that needs nothing of ours.
    auto* plain = new QMimeData;
    // Asking for the data renders any format not yet in the cache, so the source's document must
    // still be alive here. Formats that come out empty are left out.
    for (const QString& format : ours->formats()) {
        const QByteArray bytes = ours->data(format);
        if (!bytes.isEmpty())
            plain->setData(format, bytes);
    }
    // The clipboard takes ownership of the new object and lets go of the old one, so ours must not
    // be used after this call.
    clipboard->setMimeData(plain);
}
