/*
 * Moves export settings between a record and a registry section. Loading works in layers: the
 * filter's defaults for formatGuid replace the library part, stored values go over them, and the
 * result is fitted to the format's capabilities, so formatGuid must be set beforehand. Saving
 * writes the same value names that loading reads. The program's own four values take no part in
 * either.
 */
#include "exchange/ExportOptions.h"

#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QString>

#include <algorithm>

namespace {

using Kernel::SupportedFormat;

OCRegistry* exportSettingsRegistry()
{
    // Null when there is no application registry; loading then goes on with the defaults and
    // saving does nothing.
    OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

} // namespace

ExportOptions& ExportOptions::operator=(const OrvexGDI::Filter::tagExportInfo& info)
{
    if (this == &info)
        return *this;
    if (const auto* own = dynamic_cast<const ExportOptions*>(&info)) {
        *this = *own;
        return *this;
    }
    // A plain library record leaves the program's own four values as they were.
    static_cast<OrvexGDI::Filter::tagExportInfo&>(*this) = info;
    return *this;
}

void ExportOptions::LoadFromRegistry(const QString& section)
{
    const CVantilFilterManager& manager = GetFilterManager();
    // When a filter is found, settings made in the library part before this call are lost.
    if (const OrvexGDI::Filter* filter = manager.ExportFilterFromGuid(formatGuid))
        static_cast<OrvexGDI::Filter::tagExportInfo&>(*this) = filter->GetExportInfo();
    OrvexGDI::ExportCaps caps;
    manager.GetExportCaps(formatGuid, caps);

    if (const OCRegistry* r = exportSettingsRegistry()) {
        pixelFormat = static_cast<SupportedFormat::Type>(r->GetInt(section, QStringLiteral("PixelFormat"), int(pixelFormat)));
        palette = r->GetInt(section, QStringLiteral("Palette"), palette);
        dither = r->GetInt(section, QStringLiteral("Dither"), dither);
        compression = r->GetInt(section, QStringLiteral("Compression"), compression);
        transparent = r->GetBool(section, QStringLiteral("Transparent"), transparent);
        transparencyDither = r->GetInt(section, QStringLiteral("Transparency Dither"), transparencyDither);
        interlaced = r->GetBool(section, QStringLiteral("Interlaced"), interlaced);
        numColours = r->GetInt(section, QStringLiteral("Num Colours"), numColours);
        mapPixels = r->GetBool(section, QStringLiteral("MapPixels"), mapPixels);
        canvasColour = static_cast<COLORREF>(r->GetInt(section, QStringLiteral("CanvasColour"), int(canvasColour)));
        superSample = r->GetInt(section, QStringLiteral("SuperSample"), superSample);
        filterInlineBitmaps = r->GetBool(section, QStringLiteral("FilterInlineBitmaps"), filterInlineBitmaps);
        filterTextAsVectors = r->GetBool(section, QStringLiteral("FilterTextAsVectors"), filterTextAsVectors);
        filterSpecificsAsBitmaps = r->GetBool(section, QStringLiteral("FilterSpecificsAsBitmaps"), filterSpecificsAsBitmaps);
        filterSpecificsAsBitmapsDPI =
            r->GetInt(section, QStringLiteral("FilterSpecificsAsBitmapsDPI"), filterSpecificsAsBitmapsDPI);
        filterCompatibilityMode = r->GetInt(section, QStringLiteral("FilterCompatibilityMode"), filterCompatibilityMode);
        dpi = r->GetInt(section, QStringLiteral("DPI"), static_cast<int>(dpi));
    }

    // Whatever was stored, the record leaves here writable by its format.
    pixelFormat = SupportedFormat::NearestSupportedFormat(pixelFormat, caps.AllSupportedFormats());
    if (!caps.SupportsTransparent())
        transparent = false;
    // For a format that reports neither kind, this second test decides and transparent ends up
    // true.
    if (!caps.SupportsOpaque())
        transparent = true;
    // std::clamp needs an upper bound that is not below the lower one. If compressionMax is below
    // compressionMin, std::max makes both bounds compressionMin, which is then the result.
    compression = std::clamp(compression, compressionMin, std::max(compressionMin, compressionMax));
    // The cap of 30 keeps the shift below within a 32-bit int. 8 bits per pixel allow 256 colours
    // and 24 allow 16777216; 32 bits count as 30, which gives 1073741824.
    const int bits = std::clamp(SupportedFormat::BitsPerPixel(pixelFormat), 0, 30);
    numColours = std::min(numColours, 1 << bits);
}

void ExportOptions::SaveToRegistry(const QString& section) const
{
    OCRegistry* r = exportSettingsRegistry();
    if (!r)
        return;
    // The names must match those in LoadFromRegistry, or a value falls back to its default at the
    // next load.
    r->Set(section, QStringLiteral("PixelFormat"), int(pixelFormat));
    r->Set(section, QStringLiteral("Palette"), palette);
    r->Set(section, QStringLiteral("Dither"), dither);
    r->Set(section, QStringLiteral("Compression"), compression);
    r->Set(section, QStringLiteral("Transparent"), transparent ? 1 : 0);
    r->Set(section, QStringLiteral("Transparency Dither"), transparencyDither);
    r->Set(section, QStringLiteral("Interlaced"), interlaced ? 1 : 0);
    r->Set(section, QStringLiteral("Num Colours"), numColours);
    r->Set(section, QStringLiteral("MapPixels"), mapPixels ? 1 : 0);
    r->Set(section, QStringLiteral("CanvasColour"), int(canvasColour));
    r->Set(section, QStringLiteral("SuperSample"), superSample);
    r->Set(section, QStringLiteral("FilterInlineBitmaps"), filterInlineBitmaps ? 1 : 0);
    r->Set(section, QStringLiteral("FilterTextAsVectors"), filterTextAsVectors ? 1 : 0);
    r->Set(section, QStringLiteral("FilterSpecificsAsBitmaps"), filterSpecificsAsBitmaps ? 1 : 0);
    r->Set(section, QStringLiteral("FilterSpecificsAsBitmapsDPI"), filterSpecificsAsBitmapsDPI);
    r->Set(section, QStringLiteral("FilterCompatibilityMode"), filterCompatibilityMode);
    // Stored as a whole number: 96.5 comes back as 96.
    r->Set(section, QStringLiteral("DPI"), static_cast<int>(dpi));
}
