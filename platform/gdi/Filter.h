#pragma once
// Filter: one picture format the filter manager reads or writes.
#include "platform/gdi/SupportedFormat.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace OrvexGDI {

// What a format can be written as.
struct ExportCaps {
    unsigned allSupportedFormats = Kernel::SupportedFormat::RGB24;   // a SupportedFormat mask
    bool supportsTransparent = false;
    bool supportsOpaque = true;

    bool SupportsTransparent() const { return supportsTransparent; }
    bool SupportsOpaque() const { return supportsOpaque; }
    unsigned AllSupportedFormats() const { return allSupportedFormats; }
};

class Filter {
public:
    // The settings one export is written with. The compression lies between the two lower bounds and the
    // upper one of its filter; what it means is the filter's (JPEG: 100 - quality, PNG: zlib level).
    struct tagExportInfo {
        QUuid formatGuid;
        CSize size;                    // pixels; a side below 1 means "from the area and the resolution"
        double dpi = 96.0;
        double yDpi = -1.0;            // -1: the same as dpi
        Kernel::SupportedFormat::Type pixelFormat = Kernel::SupportedFormat::RGB24;
        int palette = 0;
        int dither = 0;
        int compression = 0;
        int compressionLowest = 0;     // the floor a new record's compression is raised to
        int compressionMin = 0;        // the floor read values are held to
        int compressionMax = 100;
        bool transparent = false;
        int transparencyDither = 0;
        bool interlaced = false;
        int numColours = 0;
        bool mapPixels = false;
        COLORREF canvasColour = 0xFFFFFF;
        int superSample = 0;
        bool filterInlineBitmaps = true;
        bool filterTextAsVectors = false;
        bool filterSpecificsAsBitmaps = true;
        int filterSpecificsAsBitmapsDPI = 150;
        int filterCompatibilityMode = 0;
        int area = 0;                  // what is exported: 0 current spread .. 5 pages of the current spread
        int animation = -1;            // the animation value of animated exports
        bool antialias = true;         // library-only switches and length
        bool hints = true;
        int edgeLength = 0;

        virtual ~tagExportInfo() = default;
        CSize GetSize() const { return size; }
        void SetSize(const CSize& s) { size = s; }
        // Held within [compressionMin, compressionMax].
        void SetCompression(int value);
        void SetToMinCompression() { compression = compressionMin; }
        void SetToMaxCompression() { compression = compressionMax; }
        virtual void SetToNoCompression() { compression = compressionMin; }
        // The vertical resolution, the horizontal one when -1.
        double GetYDpi() const { return yDpi == -1.0 ? dpi : yDpi; }
    };

    Filter(const QUuid& guid, const QString& description, const QStringList& extensions, const QByteArray& codec,
           bool canImport, bool canExport, bool animation = false);

    const QUuid& GetGuid() const { return m_guid; }
    const QString& GetDescription() const { return m_description; }
    // Lower case, no dots.
    const QStringList& GetExtensions() const { return m_extensions; }
    QString GetDefaultExtension() const { return m_extensions.value(0); }
    // The extensions as file-dialog patterns: "*.png;*.PNG".
    QString GetFilePatterns() const;
    bool CanImport() const { return m_canImport; }
    bool CanExport() const { return m_canExport; }
    bool IsAnimation() const { return m_animation; }
    // The Qt image plugin's format name; empty when no codec is installed for it.
    const QByteArray& GetCodec() const { return m_codec; }
    // The format's own defaults (format GUID set, compression within its bounds) and what it can write.
    tagExportInfo GetExportInfo() const;
    ExportCaps GetExportCaps() const;
    // Vector formats are written from the drawing, not from a bitmap.
    bool IsVector() const { return m_vector; }
    void SetVector(bool vector) { m_vector = vector; }
    void SetCanImport(bool can) { m_canImport = can; }
    void SetCanExport(bool can) { m_canExport = can; }

    // size fitted into max keeping its shape, never enlarged, at least 1 x 1.
    static CSize GetThumbnailSize(const CSize& size, const CSize& max);
    // Kept for callers; nothing to check here.
    static void CheckForBrokenHdp() {}

private:
    QUuid m_guid;
    QString m_description;
    QStringList m_extensions;
    QByteArray m_codec;
    bool m_canImport;
    bool m_canExport;
    bool m_animation;
    bool m_vector = false;
};

} // namespace OrvexGDI

using OrvexGDI::Filter;
