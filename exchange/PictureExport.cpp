/*
 * Turns spreads of a document into picture files, one for a spread or one for each page, and
 * encodes single bitmaps through the filter manager. ExportPages first settles the pixel size of
 * one page, the range of spreads and the file names, then renders each spread and passes the
 * encoded bytes to WritePicture. Formats that take a render tree are rendered straight to bytes;
 * the others go through a bitmap, which SavePicture encodes. The result stays in the exporter: the
 * paths written so far and the last write error.
 */
#include "exchange/PictureExport.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr unsigned kSomeNamesExistText = 3236;
constexpr double kPictureExportUnitsPerInch = 72000.0;

// Replaces the base name and keeps folder and last suffix: "out/a.b.png" with the name "c" gives
// "out/c.png".
QString withName(const QString& path, const QString& name)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString file = suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
    // A bare name stays bare; QFileInfo::path() would give "." as its folder.
    if (!path.contains(QLatin1Char('/')))
        return file;
    return QDir(info.path()).filePath(file);
}

QString namePart(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

namespace PictureExportNames {

// The counter is padded to two digits and simply grows beyond them: "pic.png" gives "pic07.png"
// for 7 and "pic100.png" for 100. Only the literal goes through arg(), so a "%1" in the user's own
// file name is left as it is.
QString Numbered(const QString& path, int counter)
{
    return withName(path, namePart(path) + QStringLiteral("%1").arg(counter, 2, 10, QLatin1Char('0')));
}

QString NumberedAgain(const QString& path, int counter, int again)
{
    return withName(path, namePart(path) + QStringLiteral("%1_%2").arg(counter, 2, 10, QLatin1Char('0')).arg(again));
}

QString SafeFileName(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        // Separators of any system the file may travel to, and characters no file name may hold.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        safe += c;
    }
    // One pass is not enough, since replacing pairs can leave new ones: "..." becomes ".." and
    // only then ".".
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QLatin1String("."));
    safe = safe.trimmed();
    // A leading dot would hide the file; the whole name "." is no file at all.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // Removing the dot can expose a space, as in ". a". The result may be empty, for instance for
    // "...".
    return safe.trimmed();
}

} // namespace PictureExportNames

CPictureExport::CPictureExport(CVantilDoc& document, int currentSpread, const ExportOptions& settings)
    : m_document(document), m_currentSpread(currentSpread), m_settings(settings)
{
}

// Area 3 gives a file for each spread, 4 for each page of the document, 5 for each page of the
// current spread; other values give one file. The switch in ExportPages counts by the same rule,
// so change both together.
bool CPictureExport::WritesSeveralFiles() const
{
    const CPtr<CSpread> current = m_document.GetSpread(m_currentSpread);
    switch (m_settings.area) {
    case 3: return m_document.GetSpreadCount() > 1;
    case 4: {
        int pages = 0;
        for (const CPtr<CSpread>& spread : m_document.GetSpreads())
            pages += spread ? spread->GetPageCount() : 0;
        return pages > 1;
    }
    case 5: return current && current->GetPageCount() > 1;
    default: return false;
    }
}

CPictureExport::Result CPictureExport::SavePicture(const OrvexGDI::CLtBitmap* picture, const ExportOptions& settings,
                                                   const QString& path)
{
    QByteArray bytes;
    if (!GetFilterManager().Save(picture, bytes, settings))
        return Result::Failed;
    return WritePicture(path, bytes);
}

// Empty bytes are refused before the path is touched, so a failed encoding leaves an existing file
// alone. A path joins m_written only after its replacement succeeded.
CPictureExport::Result CPictureExport::WritePicture(const QString& path, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return Result::Failed;
    m_writeError = OCReplaceFile::Replace(path, bytes);
    if (FAILED(m_writeError))
        return Result::WriteFailed;
    m_written << path;
    return Result::Written;
}

// Stops at the first failure; files written before it stay on disk and in m_written. The current
// spread must exist even when the whole document is exported, because the page size is derived
// from it.
CPictureExport::Result CPictureExport::ExportPages(const QString& path)
{
    m_written.clear();
    m_writeError = S_OK;
    const CPtr<CSpread> current = m_document.GetSpread(m_currentSpread);
    if (!current)
        return Result::Failed;

    // The arrangement of pages: that of the first spread with the most pages.
    CPtr<CSpread> widest;
    for (const CPtr<CSpread>& spread : m_document.GetSpreads())
        if (spread && (!widest || spread->GetPageCount() > widest->GetPageCount()))
            widest = spread;
    // Pages count as stacked when together they are taller than the first page alone. Two pages
    // 200 high side by side span 200 and are horizontal; stacked they span 400.
    const bool vertical = widest && widest->GetPageCount() > 0 && widest->GetPagesRect().Height() > widest->GetPageRect(0).Height();

    // The size of one page: the settings' size of the current spread, shared out over its pages.
    CSize pageSize = m_settings.GetSize();
    // Without a usable size in the settings, the size follows from the resolution: 612000 units at
    // 96 dpi are 816 pixels.
    if (pageSize.cx < 1 || pageSize.cy < 1) {
        const CRect pages = current->GetPagesRect();
        pageSize = CSize(LONG(std::lround(pages.Width() * m_settings.dpi / kPictureExportUnitsPerInch)),
                         LONG(std::lround(pages.Height() * m_settings.GetYDpi() / kPictureExportUnitsPerInch)));
    }
    // The division drops the remainder: 1001 pixels over two pages give 500 each, and a two-page
    // spread is then rendered 1000 wide.
    const int g = current->GetPageCount();
    if (g > 1) {
        if (vertical)
            pageSize.cy /= g;
        else
            pageSize.cx /= g;
    }
    const bool split = m_settings.area == 4 || m_settings.area == 5;

    int first = m_currentSpread, last = m_currentSpread, count = 1;
    bool overwrite = false;
    switch (m_settings.area) {
    case 3:
        first = 0;
        last = m_document.GetSpreadCount() - 1;
        count = m_document.GetSpreadCount();
        break;
    case 4:
        first = 0;
        last = m_document.GetSpreadCount() - 1;
        count = 0;
        for (const CPtr<CSpread>& spread : m_document.GetSpreads())
            count += spread ? spread->GetPageCount() : 0;
        break;
    case 5:
        count = g;
        overwrite = g == 1;
        break;
    default:
        overwrite = true;
        break;
    }

    // Asked once, at the first name taken, and before anything is rendered. Yes writes over all
    // the numbered files; No keeps them, and nextName looks for free names instead.
    if (!overwrite && count > 1) {
        for (int i = 0; i < count; ++i) {
            if (!QFileInfo::exists(PictureExportNames::Numbered(path, i)))
                continue;
            const int answer = OCMessageBox(LoadResString(kSomeNamesExistText), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return Result::Cancelled;
            overwrite = answer == IDYES;
            break;
        }
    }

    const bool vector = GetFilterManager().SupportsRenderTree(m_settings.formatGuid, true);
    int counter = 0;
    // A single picture takes the path as given. Otherwise, without leave to overwrite, "pic03.png"
    // being taken leads to "pic03_0.png", then "pic03_1.png". The counter moves on only after a
    // successful write.
    auto nextName = [&]() {
        if (count <= 1)
            return path;
        QString name = PictureExportNames::Numbered(path, counter);
        for (int again = 0; !overwrite && QFileInfo::exists(name); ++again)
            name = PictureExportNames::NumberedAgain(path, counter, again);
        return name;
    };

    for (int index = first; index <= last; ++index) {
        const CPtr<CSpread> spread = m_document.GetSpread(index);
        if (!spread)
            continue;
        const int v = std::max(1, spread->GetPageCount());
        ExportOptions settings = m_settings;
        CSize size = pageSize;
        // Spreads may differ in page count, so each gets its own size and pages keep one scale: at
        // 500 by 700 a page, three pages side by side need 1500 by 700.
        if (v > 1) {
            if (vertical)
                size.cy *= v;
            else
                size.cx *= v;
        }
        settings.SetSize(size);
        CVantilDataSource source(&m_document, index, settings);
        const int pictures = split ? v : 1;

        if (vector) {
            // Drawings are cut by their area, not by their pixels.
            for (int p = 0; p < pictures; ++p) {
                if (split && v > 1)
                    source.SetArea(spread->GetPageRect(p));
                const QByteArray bytes = source.RenderToMemory(settings);
                if (bytes.isEmpty())
                    return source.GetLastFailure() == CVantilDataSource::Failure::TooLarge ? Result::TooLarge : Result::Failed;
                if (const Result written = WritePicture(nextName(), bytes); written != Result::Written)
                    return written;
                ++counter;
            }
            continue;
        }

        // The spread is rendered once and its pages are cut from that bitmap. Its size is a whole
        // multiple of pageSize, so the parts meet without gap or overlap: at 500 wide, page 1
        // covers 500 to 1000.
        const CPtr<OrvexGDI::CLtBitmap> bitmap = source.RenderBitmap(settings);
        if (!bitmap)
            return source.GetLastFailure() == CVantilDataSource::Failure::TooLarge ? Result::TooLarge : Result::Failed;
        for (int p = 0; p < pictures; ++p) {
            CPtr<OrvexGDI::CLtBitmap> picture = bitmap;
            if (split && v > 1) {
                CRect part(0, 0, pageSize.cx, pageSize.cy);
                if (vertical)
                    part.OffsetRect(0, pageSize.cy * p);
                else
                    part.OffsetRect(pageSize.cx * p, 0);
                picture = bitmap->CloneRect(part);
                if (!picture)
                    return Result::Failed;
            }
            if (const Result saved = SavePicture(picture.get(), settings, nextName()); saved != Result::Written)
                return saved;
            ++counter;
        }
    }
    return Result::Written;
}

// Returns empty bytes for a null bitmap, an unknown format or a failed encoding. The size comes
// from the bitmap, whatever the settings say, and is set on a copy.
QByteArray EncodeBitmapWithFilter(const OrvexGDI::CLtBitmap* bitmap, const ExportOptions& settings)
{
    CVantilFilterManager& manager = GetFilterManager();
    if (!bitmap || !manager.ExportFilterFromGuid(settings.formatGuid))
        return QByteArray();
    ExportOptions copy = settings;
    copy.canvasColour = 0xFFFFFF;
    copy.SetSize(bitmap->GetSize());
    QByteArray bytes;
    if (!manager.Save(bitmap, bytes, copy))
        return QByteArray();
    return bytes;
}

HRESULT SaveBitmapWithFilter(const QString& path, const OrvexGDI::CLtBitmap* bitmap, const ExportOptions& settings)
{
    const QByteArray bytes = EncodeBitmapWithFilter(bitmap, settings);
    return bytes.isEmpty() ? E_FAIL : OCReplaceFile::Replace(path, bytes);
}
