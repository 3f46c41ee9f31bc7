#include "exchange/WebPageExport.h"

#include "document/HtmlGenerator.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebObjects.h"
#include "exchange/HtmlPage.h"
#include "exchange/PictureExport.h"
#include "exchange/VantilDataSource.h"
#include "exchange/WebPage.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Areas 1 and 2 export the selection: its web objects, not the spread's.
bool ExportsSelection(const ExportOptions& settings)
{
    return settings.area == 1 || settings.area == 2;
}

} // namespace

CWebPageExport::CWebPageExport(CVantilDoc& document, int spreadIndex, const ExportOptions& settings)
    : m_document(document), m_spreadIndex(spreadIndex), m_settings(settings)
{
}

CWebPageExport::Result CWebPageExport::Export(const QString& picturePath)
{
    m_linksLeftOut = 0;
    m_writeError = S_OK;
    m_written.clear();
    const CPtr<CSpread> spread = m_document.GetSpread(m_spreadIndex);
    if (!spread)
        return Result::Failed;
    const auto showState = [&spread](quint32 state) {
        const int layer = spread->FindWebStateLayerIndex(state);
        if (layer >= 0)
            spread->SetCurrentLayer(layer, true);
    };
    showState(1);
    CVantilDataSource source(&m_document, m_spreadIndex, m_settings);
    if (source.GetArea().IsRectEmpty())
        return Result::NoArea;
    CPtr<OrvexGDI::CLtBitmap> picture = source.RenderBitmap(m_settings);
    if (!picture)
        return Result::Failed;

    const QFileInfo info(picturePath);
    const QString folder = info.absolutePath();
    CHTMLGenerator generator;
    generator.SetPageRect(source.GetArea());
    generator.SetTitle(info.completeBaseName());
    generator.SetExtension(info.suffix());
    CSelection* selection = m_document.GetSelection();
    const auto objects = ExportsSelection(m_settings) && selection ? WebObjects::Find(*selection)
                                                                    : WebObjects::OfSpread(*spread);
    WebObjects::AddTo(generator, objects, spread.get(), m_settings.m_imageSlices != 0, m_settings.m_imageMaps != 0);
    generator.Generate(CSize(picture->GetWidth(), picture->GetHeight()));

    // One full render at a time: each state's picture is let go once its cells are saved.
    m_settings.SetSize(CSize(picture->GetWidth(), picture->GetHeight()));
    if (!savePictures(generator, 1, folder, *picture))
        return FAILED(m_writeError) ? Result::WriteFailed : Result::Failed;
    picture = nullptr;
    for (const quint32 state : {2u, 4u, 8u}) {
        if (!generator.HasState(state))
            continue;
        showState(state);
        const CPtr<OrvexGDI::CLtBitmap> rollover = CVantilDataSource(&m_document, m_spreadIndex, m_settings).RenderBitmap(m_settings);
        if (!rollover || !savePictures(generator, state, folder, *rollover))
            return FAILED(m_writeError) ? Result::WriteFailed : Result::Failed;
    }

    const QString page = HtmlPage::PagePathFor(picturePath);
    if (writeFile(page, WebPage::Write(generator, page, &m_linksLeftOut) ? S_OK : E_ACCESSDENIED) != Result::Written)
        return Result::WriteFailed;
    if (generator.GetCellCount() > 1) {
        const QString shim = QDir(folder).filePath(QLatin1String(WebPage::kShimName));
        if (writeFile(shim, WebPage::WriteShim(folder) ? S_OK : E_ACCESSDENIED) != Result::Written)
            return Result::WriteFailed;
    }
    return Result::Written;
}

bool CWebPageExport::savePictures(const CHTMLGenerator& generator, quint32 state, const QString& folder,
                                  const OrvexGDI::CLtBitmap& picture)
{
    const CRect bounds(0, 0, picture.GetWidth(), picture.GetHeight());
    for (int i = 0; i < generator.GetCellCount(); ++i) {
        if (!generator.CellHasState(i, state))
            continue;
        const CRect crop = IntersectionOf(generator.GetCellRect(i), bounds);
        if (crop.IsRectEmpty())
            continue;
        const CPtr<OrvexGDI::CLtBitmap> cell = picture.CloneRect(crop);
        if (!cell)
            return false;
        const QString path = QDir(folder).filePath(generator.GetImageFileName(i, state));
        const HRESULT written = SaveBitmapWithFilter(path, cell.get(), m_settings);
        if (written == E_FAIL)
            return false;
        if (writeFile(path, written) != Result::Written)
            return false;
    }
    return true;
}

CWebPageExport::Result CWebPageExport::writeFile(const QString& path, HRESULT written)
{
    if (FAILED(written)) {
        m_writeError = written;
        return Result::WriteFailed;
    }
    m_written << path;
    return Result::Written;
}
