// CVantilDoc: which reader opens a file, the readers of other kinds of file, the Save As prompt, the layer
// pictures of the gallery conversion and the project forks kept for subsystems that are not there yet.
#include "document/VantilDoc.h"
#include "document/ObjectDefaults.h"

#include "document/Layer.h"
#include "document/LayerRaster.h"
#include "document/ProjectArchive.h"
#include "document/SavePrompts.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/Spread.h"
#include "attributes/PropertySubtree.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/win/Rect.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace PA = ProjectArchive;

struct VantilDocImportState {
    std::unique_ptr<StrokeBrushManager_Doc> brushes;
    std::unique_ptr<CPropertySubtree> story;
};

namespace {

constexpr qint64 kSniffBytes = 4096;
constexpr qint64 kPdfHeaderWindow = 1024;   // readers accept "%PDF-" anywhere in the first kilobyte
constexpr double kVantilDocImportUnitsPerInch = 72000.0;
constexpr int kLayerPictureDpi = 96;
constexpr unsigned kTemplateFilesText = 1814;

QByteArray head(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// Skips what may stand before an XML document's root: a byte-order mark, blanks, the declaration, processing
// instructions, comments and the document type (with its internal subset).
qsizetype skipXmlProlog(const QByteArray& text)
{
    // The end of what starts at from, just past closer; -1 when it runs past what was read.
    const auto past = [&text](const char* closer, qsizetype from) {
        const qsizetype found = text.indexOf(closer, from);
        return found < 0 ? qsizetype(-1) : found + qsizetype(std::strlen(closer));
    };
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at >= 0) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        const QByteArrayView rest = QByteArrayView(text).sliced(at);
        if (rest.startsWith("<?")) {
            at = past("?>", at);
        } else if (rest.startsWith("<!--")) {
            at = past("-->", at + 4);
        } else if (rest.startsWith("<!")) {
            const qsizetype close = text.indexOf('>', at);
            const qsizetype subset = text.indexOf('[', at);
            at = (subset >= 0 && (close < 0 || subset < close)) ? past("]>", subset) : past(">", at);
        } else {
            return at;
        }
    }
    return -1;
}

FilterManager& filterManager()
{
    if (FilterManager* instance = FilterManager::GetInstance())
        return *instance;
    static FilterManager fallback;
    return fallback;
}

// Metafiles have no filter of their own yet; they still belong to the picture import, never to the converter.
bool isMetafileExtension(const QString& ext)
{
    static const QStringList kMetafiles = {QStringLiteral("wmf"), QStringLiteral("emf"), QStringLiteral("wmz"),
                                           QStringLiteral("emz")};
    return kMetafiles.contains(ext, Qt::CaseInsensitive);
}

bool hasPictureImportFilter(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext.isEmpty())
        return false;
    if (isMetafileExtension(ext))
        return true;
    const OrvexGDI::Filter* filter = filterManager().ImportFilterFromExtn(ext);
    return filter && filter->CanImport();
}

// The layer alone over its spread's pages, transparent where it draws nothing, at 96 dots per inch.
CPtr<OrvexGDI::CLtBitmap> renderLayerPicture(CSpread& spread, CLayer& layer)
{
    const CRect area = spread.GetPagesRect();
    if (area.IsRectEmpty())
        return nullptr;
    const auto pixels = [](LONG units) {
        return static_cast<LONG>(std::ceil(double(units) * kLayerPictureDpi / kVantilDocImportUnitsPerInch));
    };
    const CSize size(pixels(area.Width()), pixels(area.Height()));
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(size, OrvexGDI::BitmapRenderTarget::FormatRGB, true, true);
    if (!target)
        return nullptr;
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), area));
    CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
    layer.Draw(context.get());
    if (context->IsAborting())
        return nullptr;
    return target->GetBitmap();
}

// The archive entry of a layer's picture; spread and layer counted from 0.
QString layerPictureEntry(int spread, int layer)
{
    return QStringLiteral("Spreads\\%1\\Layer%2.png").arg(spread + 1).arg(layer + 1);
}

// What the layer keeps of itself when that is still good, else the layer drawn now.
CPtr<OrvexGDI::CLtBitmap> layerPicture(CSpread& spread, CLayer& layer)
{
    if (const CLayerRaster* record = layer.GetRasterRecord()) {
        if (CPtr<OrvexGDI::CLtBitmap> kept = record->GetValidBitmap())
            return kept;
    }
    return renderLayerPicture(spread, layer);
}

CPtr<OrvexGDI::CLtBitmap> decodeLayerPicture(const QByteArray& png)
{
    const QUuid format = OrvexGDI::ContainerFormat::Png;
    const CPtr<OrvexGDI::CBitmap> bitmap =
        filterManager().Load(reinterpret_cast<const BYTE*>(png.constData()), png.size(), -1, &format, true);
    return bitmap.Cast<OrvexGDI::CLtBitmap>();
}

// The document template's fields (string 1): 3 is the filter name, 4 the filter extension.
QString templateField(int index)
{
    return LoadResString(1).section(QLatin1Char('\n'), index, index);
}

} // namespace

// ---- Kinds of file ----

bool CVantilDoc::IsPdfFile(const QString& path)
{
    return head(path, kPdfHeaderWindow).contains("%PDF-");
}

bool CVantilDoc::IsSvgFile(const QString& path)
{
    const QByteArray text = head(path, kSniffBytes);
    // Compressed drawings are told by their name; their content is only known once unpacked.
    if (text.startsWith("\x1F\x8B"))
        return QFileInfo(path).suffix().compare(QLatin1String("svgz"), Qt::CaseInsensitive) == 0;
    const qsizetype root = skipXmlProlog(text);
    if (root < 0 || !QByteArrayView(text).sliced(root).startsWith("<"))
        return false;
    // The root element's name, "svg" or a prefixed "x:svg", ends at a blank, "/" or ">".
    qsizetype end = root + 1;
    while (end < text.size() && text[end] != '>' && text[end] != '/' &&
           !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    if (end >= text.size())
        return false;
    const QByteArray name = text.mid(root + 1, end - root - 1);
    return name.mid(name.lastIndexOf(':') + 1) == "svg";
}

bool CVantilDoc::IsEpsFile(const QString& path)
{
    const QByteArray text = head(path, 256);
    // A DOS EPS file: a binary header in front of the PostScript.
    if (text.startsWith("\xC5\xD0\xD3\xC6"))
        return true;
    if (!text.startsWith("%!PS-Adobe-"))
        return false;
    const qsizetype lineEnd = text.indexOf('\n');
    const QByteArray firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    return firstLine.contains("EPSF-");
}

namespace {

// An empty file stands for a new project only under a project's own extension: any other empty "file" (a
// device, a /proc entry, a stray text file) is no project of ours.
bool hasProjectExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    for (const char* macro : {"%=FileExtensionDocument%", "%=FileExtensionAnimation%", "%=FileExtensionTemplate%"}) {
        const QString extension = OCVersionString::Expand(QString::fromLatin1(macro));
        if (extension.startsWith(QLatin1Char('.')) && name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

CVantilDoc::OpenKind CVantilDoc::ClassifyOpenFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return OpenKind::Missing;
    if (OCCompressionArchive::IsArchiveFile(path))
        return OpenKind::Archive;
    if (info.size() == 0)
        return hasProjectExtension(path) ? OpenKind::Empty : OpenKind::Other;
    if (IsPdfFile(path))
        return OpenKind::Pdf;
    if (IsSvgFile(path) || IsEpsFile(path))
        return OpenKind::Vector;
    if (hasPictureImportFilter(path))
        return OpenKind::Picture;
    return OpenKind::Other;
}

// ---- Save As prompt ----

QString CVantilDoc::PromptSaveName(const QString& proposed, bool replace)
{
    QString name = proposed;
    if (name.isEmpty() && replace) {
        // The title up to the first character a file name cannot hold here, with the project extension.
        const QString title = GetTitle();
        static const QString kStops = QStringLiteral("\"<>?:*|/\\.");
        const auto stop = std::find_if(title.begin(), title.end(), [](QChar c) { return kStops.contains(c); });
        name = title.left(stop - title.begin());
        if (!name.isEmpty())
            name += templateField(4);
    }
    const QString ext = OCVersionString::Expand(IsAnimation() ? QStringLiteral("%=FileExtensionAnimation%")
                                                              : QStringLiteral("%=FileExtensionDocument%"));
    SavePrompts::SaveNameRequest request;
    request.title = LoadResString(replace ? 61441 : 61444);
    request.filter = templateField(3) + QLatin1String("|*") + ext + QLatin1Char('|');
    // A project saved as a template is a project under the template extension, kept in the templates folder.
    if (!IsAnimation())
        request.filter += LoadResString(kTemplateFilesText) + QLatin1String("|*")
                          + OCVersionString::Expand(QStringLiteral("%=FileExtensionTemplate%")) + QLatin1Char('|');
    request.filter += QLatin1Char('|');
    request.defaultExt = ext;
    const QFileInfo info(name);
    if (!name.isEmpty() && info.path() != QLatin1String("."))
        request.folder = info.absolutePath();
    else if (!m_saveDialogFolder.isEmpty())
        request.folder = m_saveDialogFolder;
    if (!name.isEmpty())
        request.fileName = OCFileName(name).GetTitle();
    return SavePrompts::AskSaveName(request);
}

// ---- Layer pictures ----

void CVantilDoc::WriteLayerBitmaps(OCCompressionArchive& archive)
{
    for (int s = 0; s < GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = GetSpread(s);
        if (!spread)
            continue;
        for (int l = 0; l < spread->GetLayerCount(); ++l) {
            const CPtr<CLayer> layer = spread->GetLayer(l);
            const CPtr<OrvexGDI::CLtBitmap> picture = layer ? layerPicture(*spread, *layer) : nullptr;
            if (!OC_VERIFY(picture))
                continue;
            QByteArray png;
            if (!filterManager().Save(picture.get(), png, OrvexGDI::ContainerFormat::Png, -1, 10002) || png.isEmpty())
                continue;
            archive.AddFile(layerPictureEntry(s, l), png.constData(), png.size(), false);
        }
    }
}

void CVantilDoc::ReadLayerBitmaps(OCCompressionArchive& archive)
{
    for (int s = 0; s < GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = GetSpread(s);
        if (!spread)
            continue;
        for (int l = 0; l < spread->GetLayerCount(); ++l) {
            const QString entry = layerPictureEntry(s, l);
            QByteArray png;
            // Asked first: extracting an absent entry would leave an error on the archive.
            if (!archive.FileExists(entry) || !archive.Extract(png, entry) || png.isEmpty())
                continue;
            const CPtr<CLayer> layer = spread->GetLayer(l);
            if (!layer)
                continue;
            // The pictures only spare drawing the layer again: one that cannot be read is not kept.
            const CPtr<OrvexGDI::CLtBitmap> picture = decodeLayerPicture(png);
            if (!picture)
                continue;
            // Layers read from a file start without a record: the picture saved for one gives it its record.
            CLayerRaster& record = layer->EnsureRasterRecord();
            record.SetBitmap(picture);
            record.SetValid(true);
        }
    }
}

// ---- Kept forks ----

VantilDocImportState& CVantilDoc::importState() const
{
    if (!m_importState)
        const_cast<CVantilDoc*>(this)->m_importState = std::make_shared<VantilDocImportState>();
    return *m_importState;
}

StrokeBrushManager_Doc* CVantilDoc::GetStrokeBrushManager() const
{
    VantilDocImportState& state = importState();
    if (!state.brushes)
        state.brushes = std::make_unique<StrokeBrushManager_Doc>(const_cast<CVantilDoc*>(this));
    return state.brushes.get();
}

void CVantilDoc::ReadKeptForks(OCClassPropertySession& session)
{
    StrokeBrushManager_Doc* brushes = GetStrokeBrushManager();
    brushes->SetProperties(session.GetFork(PA::kBrushesFork, false));
    brushes->AttachStrokes();
}

std::unique_ptr<CPropertySubtree>& CVantilDoc::keptStoryFork() const { return importState().story; }

void CVantilDoc::WriteKeptForks(OCClassPropertySession& session) const
{
    // Only a project whose strokes use brushes has the fork.
    StrokeBrushManager_Doc* brushes = GetStrokeBrushManager();
    if (brushes->CountInUse() > 0)
        brushes->GetProperties(session.GetFork(PA::kBrushesFork, true));
}

void CVantilDoc::DropKeptForks()
{
    VantilDocImportState& state = importState();
    if (state.brushes)
        state.brushes->RemoveAll();
    state.story.reset();
}

void CVantilDoc::ReadObjectDefaults(IClassProperty* node)
{
    IClassProperty* child = node && !IsAuxiliary() ? node->GetChild("ObjectDefaults") : nullptr;
    if (!child)
        return;
    if (!m_objectDefaults)
        m_objectDefaults = std::make_unique<CObjectDefaults>(this, false);
    GetObjectDefaults()->SetProperties(child);
}

void CVantilDoc::WriteObjectDefaults(IClassProperty* node) const
{
    CObjectDefaults* defaults = node && !IsAuxiliary() ? GetObjectDefaults() : nullptr;
    if (defaults)
        defaults->GetProperties(node->PutChild("ObjectDefaults"));
}
