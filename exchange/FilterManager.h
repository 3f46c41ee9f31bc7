#pragma once
// CVantilFilterManager: the program's one filter manager. It offers only the formats the program exports and
// reads, holds the current export settings that the export dialogs start from, keeps per-format settings in
// the registry and tells the user about pictures too large to open.
#include "exchange/ExportOptions.h"
#include "platform/gdi/FilterManager.h"

#include <QUuid>

#include <vector>

namespace OrvexGDI {
class CLtBitmap;
}

// Formats of our own.
namespace ExportFormat {
// {B5F0C1D2-6E3A-4B8F-9C7D-2A1E5F4B3C60}
inline constexpr QUuid Svg{0xB5F0C1D2, 0x6E3A, 0x4B8F, 0x9C, 0x7D, 0x2A, 0x1E, 0x5F, 0x4B, 0x3C, 0x60};
// {C7A2E934-1B5D-4E8F-A6C3-5D9B2F1E7A48}
inline constexpr QUuid Pdf{0xC7A2E934, 0x1B5D, 0x4E8F, 0xA6, 0xC3, 0x5D, 0x9B, 0x2F, 0x1E, 0x7A, 0x48};
// The three metafile formats and the device-independent bitmap of the clipboard, addressed by id only.
inline constexpr QUuid WindowsMetafile{0xE04E5EB4, 0x4350, 0x4B0D, 0x9E, 0x40, 0x49, 0x5B, 0x63, 0xBE, 0xAA, 0x79};
inline constexpr QUuid EnhancedMetafile{0xCA3B77FD, 0x9D49, 0x4FCD, 0xA0, 0xB5, 0xF3, 0x31, 0x76, 0xFB, 0xDB, 0xD5};
inline constexpr QUuid LibraryMetafile{0x36281CFD, 0x0532, 0x473E, 0xB4, 0x72, 0x18, 0x72, 0xC4, 0x91, 0xC1, 0x07};
inline constexpr QUuid Dib{0x00E82178, 0x6F72, 0x4C73, 0x9C, 0x53, 0x54, 0xE3, 0x4A, 0xC2, 0x2C, 0xE7};
}

class CVantilFilterManager : public OrvexGDI::FilterManager {
public:
    // Pictures of more pixels than this are not opened.
    static constexpr long long kImageSizeLimit = 64000000;

    // Registers itself as the library's instance; the destructor lets go of that.
    CVantilFilterManager();
    ~CVantilFilterManager() override;

    // The settings the export dialogs start from (shared by all documents); made from the JPEG filter's on first
    // use, on the interface thread.
    ExportOptions& GetExportOptions();

    // Section "ExportOptions" + the format's default extension, upper-cased. Nothing without an export filter
    // for the format (the record keeps its values).
    bool LoadExportOptions(ExportOptions& options, const QUuid& format) const;
    bool SaveExportOptions(const ExportOptions& options, const QUuid& format) const;
    // "ExportOptions" + extension; empty without an export filter.
    QString GetExportOptionsSection(const QUuid& format) const;

    // Every transparent bitmap of the list is flattened onto the colour and made opaque.
    static void FlattenTransparentBitmaps(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& bitmaps, COLORREF colour);

    // The message for a refused picture (string 50144); pixel counts in 64 bits, so that no size wraps.
    static QString ImageTooLargeMessage(const OrvexGDI::ImageTooLargeInfo& info);

    // Hooks
    // Tells the user, unless the import settings ask for quiet; on the user-interface thread.
    void OnImageTooLarge(const OrvexGDI::ImageTooLargeInfo& info, const OrvexGDI::tagImportInfo* importInfo) override;

protected:
    // The program's own removals and additions, made when the table is first needed.
    void AdjustFilters() override;

private:
    ExportOptions m_exportOptions;
    bool m_exportOptionsMade = false;
};

// The one instance, made on the first call and gone at process exit.
CVantilFilterManager& GetFilterManager();
