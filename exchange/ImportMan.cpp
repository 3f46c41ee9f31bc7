/*
 * Turns pasted or dropped data into objects of the document. Paste tries the program's own
 * objects, then files, then a picture, then plain text, and stops at the first that succeeds;
 * CanPaste and GetDropInfo answer questions about the same data beforehand. Foreign content ends
 * in PlaceImported, which either hands it to the host for interactive placement or puts it at the
 * drop point. An internal drag is marked by m_internalDrag and goes to the host instead of being
 * read from the data.
 */
#include "exchange/ImportMan.h"

#include "document/ClipboardPictureImport.h"
#include "document/CmdGroupScope.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/VantilDoc.h"
#include "document/VantilFilterSink.h"
#include "exchange/DroppedFiles.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "document/ObjectDefaults.h"
#include "platform/textengine/CmdPaste.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/svg/SvgImport.h"

#include <QImage>
#include <QMimeData>
#include <QStringList>

namespace {

// One hook serves all import managers of the process; while it is empty, pasteNative refuses the
// program's own formats.
CImportMan::NativePasteHook& importManNativePasteHook()
{
    static CImportMan::NativePasteHook hook;
    return hook;
}

// Encoded pictures a data object may carry, in the order they are preferred.
const QStringList& importManPictureTypes()
{
    static const QStringList kTypes = {QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("image/bmp"), QStringLiteral("image/tiff"),
                                       QStringLiteral("image/gif"), QStringLiteral("image/webp")};
    return kTypes;
}

// Plain text of its own: an address list also answers hasText, but it is a list of files, not text.
bool importManHasText(const QMimeData& data)
{
    return data.hasFormat(QStringLiteral("text/plain")) && !data.text().isEmpty();
}

// Looks only at which formats are offered and decodes nothing, so a yes does not promise that the
// picture can be read.
bool importManHasPicture(const QMimeData& data)
{
    for (const QString& type : importManPictureTypes())
        if (data.hasFormat(type))
            return true;
    return data.hasImage();
}

FilterManager& importManFilters()
{
    // The registered manager is looked up on each call, so one registered later is picked up. The
    // plain fallback is built only if none was there when needed.
    if (FilterManager* instance = FilterManager::GetInstance())
        return *instance;
    static FilterManager fallback;
    return fallback;
}

// The picture of the data, within the filter manager's size limit; null when there is none.
CPtr<OrvexGDI::CLtBitmap> importManDecodePicture(const QMimeData& data)
{
    FilterManager& filters = importManFilters();
    for (const QString& type : importManPictureTypes()) {
        const QByteArray bytes = data.data(type);
        // A type without bytes passes the turn to the next one; the first type with bytes settles
        // the result.
        if (bytes.isEmpty())
            continue;
        const CPtr<OrvexGDI::CBitmap> bitmap =
            filters.Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size());
        // A picture that is refused (too large, damaged) is not tried again in another encoding.
        return bitmap.Cast<OrvexGDI::CLtBitmap>();
    }
    if (!data.hasImage())
        return nullptr;
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull())
        return nullptr;
    // This image does not go through Load, so the limit is tested here. The product is taken in 64
    // bits, since 50000 * 50000 does not fit an int. A picture of exactly the limit passes.
    const long long pixels = static_cast<long long>(image.width()) * image.height();
    if (pixels > filters.GetImageSizeLimit()) {
        filters.OnImageTooLarge({CSize(image.width(), image.height()), filters.GetImageSizeLimit(), QString()},
                                nullptr);
        return nullptr;
    }
    return OrvexGDI::CLtBitmap::FromImage(image);
}

CSize importManSizeOf(const CPtr<CBaseDo>& object)
{
    if (!object)
        return CSize();
    object->RecalcBounds();
    const CRect bounds = object->GetBounds();
    return CSize(bounds.Width(), bounds.Height());
}

} // namespace

// Maps the clipboard format numbers to MIME names: the bitmap format stands for PNG and the
// enhanced metafile for SVG. Other numbers give an empty name.
QString CImportMan::FormatMimeType(int format)
{
    switch (format) {
    case kDeviceIndependentBitmap:
        return QStringLiteral("image/png");
    case kEnhancedMetafile:
        return QStringLiteral("image/svg+xml");
    case kFileDrop:
        return QStringLiteral("text/uri-list");
    case kSelectionFormat:
        return QStringLiteral("application/x-mivora-selection");
    case kPositionalFormat:
        return QStringLiteral("application/x-mivora-positional-selection");
    default:
        return QString();
    }
}

void CImportMan::SetNativePasteHook(NativePasteHook hook) { importManNativePasteHook() = std::move(hook); }

CImportMan::CImportMan(CVantilDoc* document, CImportManHost* host) : m_document(document), m_host(host) {}

CImportMan::~CImportMan() = default;

// ---- Asking ----

bool CImportMan::CanPaste(const QMimeData* data, unsigned flags)
{
    if (!data)
        return false;
    // Text is tested before the editing state because it can be pasted into text being edited as
    // well as on the page. While text is edited, nothing but text is accepted, and a link request
    // never counts as text.
    if (importManHasText(*data) && !(flags & kLink))
        return true;
    if (m_host && m_host->IsTextEditing())
        return false;
    return data->hasFormat(FormatMimeType(kSelectionFormat)) || data->hasFormat(FormatMimeType(kPositionalFormat)) ||
           importManHasPicture(*data) || data->hasFormat(FormatMimeType(kEnhancedMetafile)) ||
           !GetDroppedFilePaths(data, false).empty();
}

QString CImportMan::GetDroppedFileName(const QMimeData* data)
{
    const std::vector<QString> paths = GetDroppedFilePaths(data, true);
    return paths.empty() ? QString() : paths.front();
}

// With null data the outputs are not touched. Otherwise they are filled or reset before the result
// is known, so false leaves an empty size and description.
bool CImportMan::GetDropInfo(const QMimeData* data, CSize& size, CPoint* offset, QString* description)
{
    if (!data)
        return false;
    // The dragged objects are the document's own selection, so the host knows their size and
    // nothing has to be decoded.
    if (m_internalDrag && m_host) {
        size = m_host->GetSelectionSize();
        if (offset)
            *offset = m_dragOffset;
        if (description)
            *description = m_host->GetSelectionDescription();
        return true;
    }
    size = CSize();
    if (offset)
        *offset = CPoint();
    if (description)
        description->clear();
    // Measuring foreign data means importing the picture in full; the object is dropped again
    // after its size is read.
    if (const CPtr<CBaseDo> picture = ImportPicture(*data, kAnyFormat)) {
        size = importManSizeOf(picture);
        return true;
    }
    return false;
}

// ---- Pasting ----

bool CImportMan::Paste(const QMimeData* data, unsigned flags, const CPoint& point, int format, int index)
{
    if (!data || !m_document)
        return false;
    // The paste undoes as one step however it ends.
    const CCmdGroupScope group(m_document);
    // Comes before the test of index, so a form chosen during text editing goes to the edited text
    // and makes no new object.
    if ((flags & kPaste) && !(flags & kLink) && m_host && m_host->IsTextEditing())
        return m_host->PasteIntoText(*data, format, index);
    // A text form chosen in Paste Special makes new text in that form, whatever else the data holds.
    if (index >= 0)
        return pasteAsNewText(*data, flags, point, index);
    // The order matters for data that offers several forms at once: a file list with text beside
    // it is imported as a file. The last step takes no format, so text remains the final resort
    // whichever format was asked for.
    return pasteNative(*data, flags, point, format) || pasteFiles(*data, flags, point, format) ||
           pastePicture(*data, flags, point, format) || pasteAsNewText(*data, flags, point, -1);
}

bool CImportMan::pasteNative(const QMimeData& data, unsigned flags, const CPoint& point, int format)
{
    if (format != kAnyFormat && format != kSelectionFormat && format != kPositionalFormat)
        return false;
    // The flag is cleared whether or not the drop succeeded, so a later paste is not mistaken for
    // the end of this drag. After a failed drop, Paste goes on to the other kinds.
    if (m_internalDrag) {
        const bool moved = m_host && m_host->DropDragged(flags, point);
        m_internalDrag = 0;
        return moved;
    }
    if (!data.hasFormat(FormatMimeType(kPositionalFormat)) && !data.hasFormat(FormatMimeType(kSelectionFormat)))
        return false;
    const NativePasteHook& hook = importManNativePasteHook();
    if (!hook)
        return false;
    // A cursor outside the spreads, reported as negative, falls back to spread 0 here, whereas
    // PlaceImported refuses to drop there.
    int spread = m_host ? m_host->GetSpreadUnderCursor() : 0;
    spread = spread < 0 ? 0 : spread;
    // A drop puts the copies' top-left at the drop point, in the spread's coordinates.
    CPoint at = point;
    // TileToSpread works on rectangles, so the point travels as one of empty size. A paste hands
    // its point to the hook unconverted.
    if (m_host && !(flags & kPaste))
        at = m_host->TileToSpread(CRect(point, CSize()), spread).TopLeft();
    // Data that does not read pastes nothing: the current selection is never pasted in its place.
    return hook(data, *m_document, spread, flags, at);
}

bool CImportMan::pasteFiles(const QMimeData& data, unsigned flags, const CPoint& point, int format)
{
    if (format != kAnyFormat && format != kFileDrop)
        return false;
    const std::vector<QString> paths = GetDroppedFilePaths(&data, false);
    if (paths.empty())
        return false;
    // Only the first file of a list is imported.
    PictureImportList importer(m_document, nullptr);
    importer.Files() << paths.front();
    // A file that yields no placement makes this step fail, and Paste then tries the data as a
    // picture.
    if (importer.ImportAll() == 0)
        return false;
    // The importer ends with this function, so ownership of the placeable is moved out of its
    // list.
    PictureImportList::Placement& first = importer.Placements().front();
    return PlaceImported(point, first.size, flags, std::move(first.placeable));
}

// Supplies ClipboardPicture::Import with two callbacks: source tells what bytes exist for an
// attempt, and import turns them into an object. Both refer to data, which must therefore outlive
// the call. The result is null when no attempt gives an object.
CPtr<CBaseDo> CImportMan::ImportPicture(const QMimeData& data, int format)
{
    const ClipboardPicture::DataSource source = [&data](int attempt) -> QByteArray {
        if (attempt == ClipboardPicture::kEnhancedMetafile)
            return data.data(FormatMimeType(kEnhancedMetafile));
        // The word is just a non-empty marker meaning that a picture is present. The bitmap branch
        // of import ignores these bytes and decodes from data itself, so decoding waits until the
        // attempt is made.
        if (attempt == ClipboardPicture::kDeviceIndependentBitmap)
            return importManHasPicture(data) ? QByteArrayLiteral("picture") : QByteArray();
        return QByteArray();   // no metafile reader
    };
    const std::function<CPtr<CBaseDo>(int, const QByteArray&, int)> import =
        [this, &data](int attempt, const QByteArray& bytes, int resolutionFlag) -> CPtr<CBaseDo> {
        // Each attempt gets its own sink, so a failed one leaves nothing behind for the next.
        VantilFilterSink sink;
        sink.SetTarget(m_document, m_host ? m_host->GetView() : nullptr);
        sink.SetMode(VantilFilterSink::ModeReturn);
        sink.SetBitmapResolutionFlag(resolutionFlag);
        if (attempt == ClipboardPicture::kEnhancedMetafile) {
            if (OrvexSVG::CSvgImporter().Import(bytes, sink) != OrvexSVG::SvgImportError::None)
                return nullptr;
        } else {
            const CPtr<OrvexGDI::CLtBitmap> bitmap = importManDecodePicture(data);
            if (!bitmap)
                return nullptr;
            // No importer drives the sink for a bitmap, so the one picture is added and the import
            // ended by hand. The frame is the pixel size at the origin.
            sink.AddBitmap(QString(), bitmap, CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()), nullptr, nullptr);
            sink.EndImport();
        }
        return sink.IsFinished() ? sink.GetRoot() : nullptr;
    };
    return ClipboardPicture::Import<CPtr<CBaseDo>>(format, source, import);
}

bool CImportMan::pastePicture(const QMimeData& data, unsigned flags, const CPoint& point, int format)
{
    const CPtr<CBaseDo> object = ImportPicture(data, format);
    if (!object)
        return false;
    return PlaceImported(point, importManSizeOf(object), flags, std::make_unique<CPlaceableBaseDo>(object));
}

bool CImportMan::pasteAsNewText(const QMimeData& data, unsigned flags, const CPoint& point, int index)
{
    const CPtr<CBaseDo> placed = index >= 0 ? MakeTextInForm(data, index) : CPtr<CBaseDo>();
    // A chosen form that cannot be read ends the paste; it does not fall back to plain text.
    if (index >= 0 && !placed)
        return false;
    if (placed)
        return PlaceImported(point, importManSizeOf(placed), flags, std::make_unique<CPlaceableBaseDo>(placed));
    const QString text = importManHasText(data) ? data.text() : QString();
    if (text.isEmpty())
        return false;
    CPtr<CArtTextDo> object = MakePtr<CArtTextDo>();
    object->SetText(text);
    const CPtr<CBaseDo> plain(object.get());
    return PlaceImported(point, importManSizeOf(plain), flags, std::make_unique<CPlaceableBaseDo>(plain));
}

// Builds a new text object from the form with the given index, or returns null. The index must not
// be negative; pasteAsNewText sees to that. Resources are remapped to the document's text root and
// the defaults applied before the content goes in.
CPtr<CBaseDo> CImportMan::MakeTextInForm(const QMimeData& data, int index) const
{
    Lettrix::CRoot* root = m_document ? m_document->GetTextRoot() : nullptr;
    // Must come before the formats are indexed, which is done without a further range check.
    if (!root || !root->GetImporter().CanImport(&data, index))
        return nullptr;
    const Lettrix::CImportFormat* format = root->GetImporter().GetFormats()[size_t(index)].get();
    const CPtr<CArtTextDo> object = MakePtr<CArtTextDo>();
    object->RemapResources(root);
    CObjectDefaults::Of(m_document).ApplyTo(object.get(), true);
    CTextAtt* text = object->GetTextAtts();
    if (!text)
        return nullptr;
    {
        // The lock lasts to the end of this block, also on the early return, and is released
        // before the owner is notified and the geometry updated.
        const auto guard = text->Lock();
        const CPtr<Lettrix::CSelection> all = MakePtr<Lettrix::CSelection>(&text->GetStory());
        // Selecting everything makes the paste replace whatever the new story starts with.
        all->SelectAll();
        const CPtr<Lettrix::CCmdPaste> paste = MakePtr<Lettrix::CCmdPaste>(format, &data);
        // Data the form refuses (damaged, too large) makes no text.
        if (!paste->Do(*all) || text->GetStory().GetClientGlyphCount() == 0)
            return nullptr;
    }
    text->NotifyOwner();
    object->UpdateCachedGeometry();
    return CPtr<CBaseDo>(object.get());
}

// Takes ownership of the placeable. With kPaste the point is not used: the host starts a
// placement, and true means that it has begun, not that the object is in the document. Without a
// host a paste fails, but a drop still works, on spread 0 with the rectangle as given.
bool CImportMan::PlaceImported(const CPoint& point, const CSize& size, unsigned flags,
                               std::unique_ptr<CPlaceable> placeable)
{
    if (!placeable)
        return false;
    if (flags & kPaste) {
        if (!m_host)
            return false;
        m_host->StartPlacement(std::move(placeable), size);
        return true;
    }
    const int spread = m_host ? m_host->GetSpreadUnderCursor() : 0;
    if (spread < 0)
        return false;
    // The point is the top-left corner: a size of 30 by 20 at 100, 50 gives the rectangle 100, 50,
    // 130, 70.
    CRect rect(point.x, point.y, point.x + size.cx, point.y + size.cy);
    if (m_host) {
        // Converted before snapping, because SnapRect is given the rectangle in the spread's
        // coordinates.
        rect = m_host->TileToSpread(rect, spread);
        rect = m_host->SnapRect(rect, spread);
    }
    return placeable->Place(m_host ? m_host->GetView() : nullptr, spread, rect, -1);
}
