#include "document/PictureImportList.h"

#include "document/LoadSessionScope.h"
#include "document/PlaceableBaseDo.h"
#include "document/ProjectMessages.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VantilFilterSink.h"
#include "objects/NewBitmapDo.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/svg/SvgImport.h"

#include <QFileInfo>

#include <cmath>

namespace {

constexpr unsigned kPictureRefusedMessage = 61910;
constexpr unsigned kPicturesRefusedMessage = 61911;
constexpr unsigned kPictureRefusedLine = 61912;

} // namespace

PictureImportList::PictureImportList(CVantilDoc* document, const CSpread* spread)
    : m_document(document), m_spread(spread)
{
}

PictureImportList::~PictureImportList() = default;

int PictureImportList::ImportAll()
{
    m_placements.clear();
    // One session for the set, so that a question about colour profiles is asked once for all of them.
    const LoadSessionScope session(m_document, true, m_files.size() > 1);
    for (const QString& path : m_files)
        ImportFile(path);
    return static_cast<int>(m_placements.size());
}

void PictureImportList::ImportFile(const QString& path)
{
    CResourceManager* manager = m_document ? m_document->GetResourceManager() : nullptr;
    if (!manager)
        return;
    const LoadSessionScope session(m_document);
    if (CVantilDoc::IsSvgFile(path)) {
        // The drawing's objects arrive through the sink, which hands their group back to this list.
        VantilFilterSink sink(this);
        sink.SetTarget(m_document, nullptr);
        sink.SetMode(VantilFilterSink::ModePlace);
        OrvexSVG::CSvgImporter().ImportFile(path, sink);
        return;
    }
    // A file that is not a picture this program reads (or is corrupt, or too large) adds nothing.
    if (const CPtr<OrvexGDI::DocResource> resource = manager->GetOrImportBitmap(path))
        AddPictureResource(resource);
    else
        m_refused << path;
}

void PictureImportList::ReportRefusedPictures(const QStringList& files)
{
    QStringList lines;
    QString only;
    for (const QString& file : files) {
        OrvexGDI::PictureProblem problem = OrvexGDI::BitmapResource::Manager().DiagnoseFile(file);
        // It reads now, yet gave nothing when it was imported: all that is known is that it could not be read.
        if (problem == OrvexGDI::PictureProblem::None)
            problem = OrvexGDI::PictureProblem::Unreadable;
        const QString reason = PictureProblemText(problem);
        if (reason.isEmpty())
            continue;
        const QString name = QFileInfo(file).fileName();
        only = FormatMessageArgs(ProjectMessageText(kPictureRefusedMessage), {name, reason});
        lines << FormatMessageArgs(ProjectMessageText(kPictureRefusedLine), {name, reason});
    }
    if (lines.isEmpty())
        return;
    const QString text = lines.size() == 1 ? only
                                           : FormatMessageArgs(ProjectMessageText(kPicturesRefusedMessage), {lines.join(u'\n')});
    OCMessageBox(text, MB_OK | MB_ICONWARNING);
}

void PictureImportList::AddPlacement(const CPtr<CBaseDo>& object, const CSize& size)
{
    if (!object)
        return;
    m_placements.push_back(Placement{std::make_unique<CPlaceableBaseDo>(object), size, 0});
}

CSize PictureImportList::NaturalSize(const CSize& pixels, int dpi, const CRect& pages)
{
    const double resolution = dpi > 0 ? dpi : 96.0;
    double w = std::round(72000.0 / resolution * pixels.cx);
    double h = std::round(72000.0 / resolution * pixels.cy);
    if (pages.Width() > 0 && pages.Height() > 0 && w > 0 && h > 0) {
        const double limitW = std::ceil(pages.Width() * 0.75);
        const double limitH = std::ceil(pages.Height() * 0.75);
        if (w > limitW || h > limitH) {
            const double scale = std::min(limitW / w, limitH / h);
            w = std::round(w * scale);
            h = std::round(h * scale);
        }
    }
    return CSize(static_cast<LONG>(w), static_cast<LONG>(h));
}

void PictureImportList::AddPictureResource(const CPtr<OrvexGDI::DocResource>& resource)
{
    if (!resource)
        return;
    CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>();
    int dpi = 96;
    CSize pixels;
    if (auto* bitmap = dynamic_cast<BitmapResource*>(resource.get())) {
        const CPtr<OrvexGDI::CLtBitmap> held = bitmap->GetLtBitmap();
        if (held) {
            const CSize resolution = held->GetResolution();
            dpi = resolution.cx > 0 ? resolution.cx : 96;
            // A photo's alpha is meaningful only when it says so; a 32-bit picture without it is opaque.
            if (held->GetBitsPerPixel() == 32 && !held->IsTransparent())
                held->SetAlphaToValue(255);
        }
        picture->SetResource(resource, true);
        pixels = bitmap->GetOriginalSize();
        // The picture is held reduced until the zoom asks for more.
        bitmap->SetSubSamplingIndex(BitmapResourceResolutionManager::GetLevel(), false);
    } else {
        picture->SetResource(resource, false);
    }
    const CRect pages = m_spread ? m_spread->GetPagesRect() : CRect();
    AddPlacement(CPtr<CBaseDo>(picture.get()), NaturalSize(pixels, dpi, pages));
}
