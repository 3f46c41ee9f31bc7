/*
 * Exports a spread or selection as a sliced web page: it renders the whole picture once per
 * rollover state, cuts each render into cell pictures, and then writes the page that puts them
 * together. Export drives the sequence; savePictures crops and encodes on the calling thread, and
 * CCellFiles writes the encoded bytes on its own threads. The first render fixes the pixel size on
 * which the cell rectangles of all later states depend. The page and spacer are written only after
 * every cell file has been written without error.
 */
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
#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <mutex>

namespace {

// Areas 1 and 2 export the selection: its web objects, not the spread's.
bool ExportsSelection(const ExportOptions& settings)
{
    return settings.area == 1 || settings.area == 2;
}

// Writes at once: a cell's write is mostly waiting for the disk to flush the file and its folder.
constexpr int kCellWriterThreads = 8;

} // namespace

// The cells' picture files, written by a few threads of their own while the export renders and encodes the next
// ones; the first failure is kept. Every write has ended once Finish returns or the object is gone.
class CWebPageExport::CCellFiles {
public:
    CCellFiles() { m_pool.setMaxThreadCount(kCellWriterThreads); }
    // The tasks use m_lock and m_error, which are destroyed before m_pool, so the wait has to
    // happen here, while both still exist.
    ~CCellFiles() { m_pool.waitForDone(); }
    CCellFiles(const CCellFiles&) = delete;
    CCellFiles& operator=(const CCellFiles&) = delete;

    void Write(const QString& path, QByteArray bytes)
    {
        m_pool.start([this, path, bytes = std::move(bytes)] {
            const HRESULT written = OCReplaceFile::Replace(path, bytes);
            // Taken only after the write, so that the files themselves are written side by side.
            const std::lock_guard guard(m_lock);
            if (FAILED(written) && SUCCEEDED(m_error))
                m_error = written;
        });
    }

    // Waits for every write: S_OK, or the reason the first failed write gave.
    HRESULT Finish()
    {
        m_pool.waitForDone();
        const std::lock_guard guard(m_lock);
        return m_error;
    }

private:
    QThreadPool m_pool;
    std::mutex m_lock;   // guards m_error
    HRESULT m_error = S_OK;
};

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
    // Makes the layer of a web state current, which the next render then shows. A state without a
    // layer changes nothing.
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
    // The generator gets the picture's pixel size, so its cell rectangles can be used directly to
    // crop the render.
    generator.Generate(CSize(picture->GetWidth(), picture->GetHeight()));

    // One full render at a time: each state's picture is let go once its cells are encoded.
    m_settings.SetSize(CSize(picture->GetWidth(), picture->GetHeight()));
    // On an early return its destructor waits for the queued writes, so none is still running once
    // Export has ended.
    CCellFiles files;
    if (!savePictures(generator, 1, folder, *picture, files))
        return Result::Failed;
    picture = nullptr;
    // These renders use the size just stored in the settings rather than working it out again, so
    // the cells cut from the first picture fit them too.
    for (const quint32 state : {2u, 4u, 8u}) {
        if (!generator.HasState(state))
            continue;
        showState(state);
        const CPtr<OrvexGDI::CLtBitmap> rollover = CVantilDataSource(&m_document, m_spreadIndex, m_settings).RenderBitmap(m_settings);
        if (!rollover || !savePictures(generator, state, folder, *rollover, files))
            return Result::Failed;
    }
    // A failed cell write shows up only here, and stops the export before a page is written that
    // would refer to the missing picture.
    if (const HRESULT written = files.Finish(); FAILED(written)) {
        m_writeError = written;
        return Result::WriteFailed;
    }

    const QString page = HtmlPage::PagePathFor(picturePath);
    // WebPage::Write tells only success or failure, so E_ACCESSDENIED stands for any reason here.
    if (writeFile(page, WebPage::Write(generator, page, &m_linksLeftOut) ? S_OK : E_ACCESSDENIED) != Result::Written)
        return Result::WriteFailed;
    if (generator.GetCellCount() > 1) {
        const QString shim = QDir(folder).filePath(QLatin1String(WebPage::kShimName));
        if (writeFile(shim, WebPage::WriteShim(folder) ? S_OK : E_ACCESSDENIED) != Result::Written)
            return Result::WriteFailed;
    }
    return Result::Written;
}

// False means that a cell could not be cut out or encoded; failed writes are reported by Finish
// instead.
bool CWebPageExport::savePictures(const CHTMLGenerator& generator, quint32 state, const QString& folder,
                                  const OrvexGDI::CLtBitmap& picture, CCellFiles& files)
{
    const CRect bounds(0, 0, picture.GetWidth(), picture.GetHeight());
    for (int i = 0; i < generator.GetCellCount(); ++i) {
        if (!generator.CellHasState(i, state))
            continue;
        // Keeps the crop inside the picture: in one 100 pixels wide, a cell from 90 to 110 is cut
        // to 90 to 100. A cell wholly outside is passed over, not treated as an error.
        const CRect crop = IntersectionOf(generator.GetCellRect(i), bounds);
        if (crop.IsRectEmpty())
            continue;
        const CPtr<OrvexGDI::CLtBitmap> cell = picture.CloneRect(crop);
        QByteArray bytes = cell ? EncodeBitmapWithFilter(cell.get(), m_settings) : QByteArray();
        if (bytes.isEmpty())
            return false;
        const QString path = QDir(folder).filePath(generator.GetImageFileName(i, state));
        files.Write(path, std::move(bytes));
        // Noted when the write is queued, before its outcome is known.
        m_written << path;
    }
    return true;
}

// Writes nothing itself: it takes the outcome of a write already done, and lists the path only if
// that succeeded.
CWebPageExport::Result CWebPageExport::writeFile(const QString& path, HRESULT written)
{
    if (FAILED(written)) {
        m_writeError = written;
        return Result::WriteFailed;
    }
    m_written << path;
    return Result::Written;
}
