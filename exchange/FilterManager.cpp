/*
 * Adapts the library's set of picture filters to this program, keeps the export settings and
 * reports pictures that are too large. The constructor registers the object as the library's
 * instance and sets its limits; AdjustFilters removes and adds formats, and lookups by format
 * depend on the set it leaves. Export settings are loaded and saved under a registry section named
 * after the filter's extension. GetFilterManager hands out one shared object.
 */
#include "exchange/FilterManager.h"

#include "exchange/FlattenOntoColour.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

// ImageTooLargeMessage fills this text in: %s takes the file name, the first %d the picture's
// megapixels and the second the limit's.
constexpr unsigned kImageTooLargeText = 50144;

// Formats the program does not read: they are dropped from the library's set. GIF and icons stay readable:
// the platform's codecs are the only readers of them here, and pictures of those kinds open today.
const QUuid kRemovedImportFormats[] = {
    QUuid(0x3713A6EC, 0x0001, 0x4B09, 0x8A, 0x5C, 0x60, 0x09, 0x69, 0x4D, 0x22, 0x20),
    QUuid(0xD0E42AAC, 0xA0A3, 0x48C0, 0x85, 0xF7, 0x51, 0x13, 0x4D, 0x9F, 0x5E, 0x30),
    QUuid(0xCF8E6967, 0x89D2, 0x49B1, 0xB1, 0x79, 0x50, 0x69, 0x6B, 0xA1, 0xAD, 0xD2),
    QUuid(0xD886B557, 0xCF11, 0x4FAD, 0x92, 0x20, 0x24, 0x59, 0x34, 0x2C, 0xAF, 0x45),
    QUuid(0x681F3060, 0xBB5D, 0x46A5, 0xB9, 0x48, 0x56, 0xCE, 0xD4, 0x60, 0x4B, 0x81),
    QUuid(0xD625BF49, 0x4ADF, 0x4B5A, 0xBE, 0xFC, 0xDA, 0xA8, 0xFC, 0x0A, 0xEC, 0x36),
    QUuid(0x79AD7692, 0x845F, 0x4E20, 0x97, 0xB7, 0x15, 0xD1, 0xF4, 0x22, 0xEC, 0x9F),
    QUuid(0x61D95541, 0x7D51, 0x4F16, 0x91, 0x92, 0x15, 0x61, 0xA1, 0x06, 0x67, 0xE1),
    QUuid(0xF3230FF8, 0xFFB2, 0x4DA6, 0x92, 0x4C, 0x0B, 0x3E, 0xC0, 0x33, 0xC0, 0x5C),
    QUuid(0x8CAE3C86, 0x3812, 0x4E70, 0xA4, 0x4C, 0xC0, 0x7D, 0x5F, 0xD4, 0x8B, 0x4B),
    QUuid(0x6A393AE0, 0x31CD, 0x4A83, 0x98, 0x47, 0x0F, 0x24, 0x8D, 0xCB, 0xA4, 0x52),
    QUuid(0xBD67D95E, 0xD0A2, 0x486F, 0x8C, 0xB2, 0x43, 0xEA, 0xEC, 0xDB, 0x71, 0xA2),
    ExportFormat::EnhancedMetafile,
    QUuid(0x916261CA, 0x721D, 0x407D, 0xBC, 0x67, 0x9D, 0xFA, 0x0F, 0xAC, 0xA2, 0xA6),
    QUuid(0xEF490412, 0xCDF6, 0x4C84, 0xB1, 0x81, 0x87, 0xF9, 0x2E, 0xFA, 0x38, 0xF1),
    QUuid(0xAE0BF79F, 0xE80D, 0x4594, 0x83, 0xD1, 0xC1, 0xF5, 0xA8, 0x46, 0xB2, 0x02),
    ExportFormat::LibraryMetafile,
    QUuid(0xAF815A17, 0x3280, 0x42CC, 0xBB, 0x7B, 0x47, 0x5F, 0x62, 0x62, 0xBF, 0x42),
    OrvexGDI::ContainerFormat::AnimatedGif,
    QUuid(0x832E1767, 0xE992, 0x4713, 0x87, 0x47, 0x79, 0xDF, 0x9B, 0xB8, 0x35, 0xA2),
};

// Kept apart from the import list, so a format can be dropped for writing and still be read, or
// the other way round.
const QUuid kRemovedExportFormats[] = {
    QUuid(0xE0459D3A, 0x458A, 0x45ED, 0x45, 0xEE, 0x4F, 0x4B, 0x12, 0x32, 0x22, 0xED),
    ExportFormat::WindowsMetafile,
    ExportFormat::EnhancedMetafile,
    ExportFormat::LibraryMetafile,
    OrvexGDI::ContainerFormat::Gif,
};

} // namespace

CVantilFilterManager::CVantilFilterManager()
{
    SetInstance(this);
    SetImageSizeLimit(kImageSizeLimit);

    s_bAllow16bps = false;
    s_bAllowCMYK = false;
    s_bAllowSupersample = false;
    s_bAllowPaletteExport = false;
    s_bAllowYDPI = false;
    s_bAllowDiscreteCompression = false;
    s_bAllowWMPSubSampling = false;
    s_bAllowEmbedICC = false;
    s_bAllowSVGAdvanced = false;
    s_bProvideHints = true;
}

void CVantilFilterManager::AdjustFilters()
{
    for (const QUuid& format : kRemovedImportFormats)
        RemoveImportFilter(format);
    for (const QUuid& format : kRemovedExportFormats)
        RemoveExportFilter(format);

    // SVG is written from the drawing (a Cairo SVG surface), never from a bitmap.
    OrvexGDI::Filter svg(ExportFormat::Svg, QStringLiteral("SVG drawing"), {QStringLiteral("svg")}, QByteArray(), false, true);
    svg.SetVector(true);
    AddFilter(svg);
    // PDF pages are recorded as render trees and written by the PDF device.
    OrvexGDI::Filter pdf(ExportFormat::Pdf, QStringLiteral("PDF document"), {QStringLiteral("pdf")}, QByteArray(), false, true);
    pdf.SetVector(true);
    AddFilter(pdf);
}

ExportOptions& CVantilFilterManager::GetExportOptions()
{
    // The record is made on the first call, not in the constructor, so the JPEG filter is looked
    // up in the set as it stands then. Callers share this one record by reference, and what they
    // change in it is there at the next call.
    if (m_exportOptionsMade)
        return m_exportOptions;
    m_exportOptionsMade = true;
    // Set first so that the format is JPEG even when no filter is found. A filter's record then
    // replaces the library part, and the lines after it override single values, so they must
    // follow.
    m_exportOptions.formatGuid = OrvexGDI::ContainerFormat::Jpeg;
    if (const OrvexGDI::Filter* jpeg = ExportFilterFromGuid(OrvexGDI::ContainerFormat::Jpeg))
        m_exportOptions = jpeg->GetExportInfo();
    m_exportOptions.pixelFormat = Kernel::SupportedFormat::GetTypeFromBitsPerPixel(24, 1);
    m_exportOptions.dpi = 96.0;
    m_exportOptions.yDpi = -1.0;
    // A compressionLowest of 60 gives 60; one of 20 gives 50.
    m_exportOptions.compression = std::max(50, m_exportOptions.compressionLowest);
    m_exportOptions.SetCompression(m_exportOptions.compression);
    m_exportOptions.antialias = false;
    m_exportOptions.hints = false;
    m_exportOptions.edgeLength = 5000;   // 5/72 inch
    return m_exportOptions;
}

CVantilFilterManager::~CVantilFilterManager()
{
    // Another manager may have been registered since; only this object's own registration is
    // withdrawn.
    if (GetInstance() == this)
        SetInstance(nullptr);
}

QString CVantilFilterManager::GetExportOptionsSection(const QUuid& format) const
{
    const OrvexGDI::Filter* filter = ExportFilterFromGuid(format);
    // The empty name tells LoadExportOptions and SaveExportOptions that the format has no export
    // filter.
    if (!filter)
        return {};
    // The extension svg gives ExportOptionsSVG. Formats with the same default extension share a
    // section.
    return QStringLiteral("ExportOptions") + filter->GetDefaultExtension().toUpper();
}

bool CVantilFilterManager::LoadExportOptions(ExportOptions& options, const QUuid& format) const
{
    // LoadFromRegistry finds the filter and its capabilities by this value, so it is set before
    // that call. It stays set when false is returned.
    options.formatGuid = format;
    const QString section = GetExportOptionsSection(format);
    if (section.isEmpty())
        return false;
    options.LoadFromRegistry(section);
    return true;
}

bool CVantilFilterManager::SaveExportOptions(const ExportOptions& options, const QUuid& format) const
{
    // The section follows the format argument, not options.formatGuid.
    const QString section = GetExportOptionsSection(format);
    if (section.isEmpty())
        return false;
    options.SaveToRegistry(section);
    return true;
}

void CVantilFilterManager::FlattenTransparentBitmaps(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& bitmaps, COLORREF colour)
{
    for (const CPtr<OrvexGDI::CLtBitmap>& bitmap : bitmaps) {
        // Opaque bitmaps are left untouched, their colour depth included.
        if (!bitmap || !bitmap->IsTransparent())
            continue;
        bitmap->SetColourDepth(32);
        FlattenOntoColour flatten;
        flatten.colour = colour;
        flatten.replace = true;
        FlattenBitmapOntoColour(*bitmap, flatten, true, false);
        // With the mark gone, a second call passes over this bitmap.
        bitmap->SetTransparent(false);
    }
}

QString CVantilFilterManager::ImageTooLargeMessage(const OrvexGDI::ImageTooLargeInfo& info)
{
    // Widened before multiplying: 50000 by 50000 pixels is 2500000000, more than a 32-bit int
    // holds.
    const long long pixels = static_cast<long long>(info.size.cx) * info.size.cy;
    const QString name = QFileInfo(info.source).fileName();
    QString text = LoadResString(kImageTooLargeText);
    // A picture from memory (pasted, dropped as data) has no name: the sentence closes up around it.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (name.isEmpty() && at >= 0 && text.mid(at + 2, 1) == QLatin1String(" "))
        text.remove(at, 3);
    else
        text.replace(at, 2, name);
    // Each replacement uses up the first %d, so the next search finds the other one. The division
    // drops the fraction: 1999999 pixels read as 1.
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(pixels / 1000000));
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(info.limit / 1000000));
    return text;
}

void CVantilFilterManager::OnImageTooLarge(const OrvexGDI::ImageTooLargeInfo& info, const OrvexGDI::tagImportInfo* importInfo)
{
    // Without importInfo nothing asks for silence, so the message is shown.
    if (importInfo && importInfo->quiet)
        return;
    // Built before the threads part ways and captured by value below, because a posted message may
    // run after info is gone.
    const QString text = ImageTooLargeMessage(info);
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object there is no thread to compare with, so the box opens directly.
    if (!app || QThread::currentThread() == app->thread()) {
        OCMessageBox(text, MB_OK);
        return;
    }
    // Pictures load on workers too; the user is told on the user-interface thread.
    OCInUIThreadPost([text] { OCMessageBox(text, MB_OK); });
}

CVantilFilterManager& GetFilterManager()
{
    // Constructed on the first call; C++ makes this happen once even when several threads arrive
    // together.
    static CVantilFilterManager s_manager;
    return s_manager;
}
