#pragma once
// CExportOptionsDialog: the "Picture Export" dialog in its plain form: the format, what to export, the
// resolution, the quality of lossy formats and transparency, without previews. Export ends it with kExport;
// the picture of a selection area is then already made and can be taken with DetachExportImage.
#include "exchange/ExportOptions.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QByteArray>

#include <vector>

class CVantilDoc;

namespace OrvexGDI {
class CLtBitmap;
}

// The picture the dialog made: a bitmap, or already encoded bytes (drawings).
struct CPreviewImage {
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    QByteArray encoded;
    bool IsEmpty() const { return !bitmap && encoded.isEmpty(); }
};

class CExportOptionsDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 3110;
    static constexpr int kExport = 100;
    static constexpr int kFormatId = 3111;
    static constexpr int kAreaId = 3112;
    static constexpr int kDpiId = 3113;
    static constexpr int kQualityId = 3114;
    static constexpr int kTransparentId = 3115;
    static constexpr int kHtmlPageId = 3116;
    static constexpr int kImageSlicesId = 3117;
    static constexpr int kImageMapsId = 3118;

    CExportOptionsDialog(UINT titleId, const ExportOptions& settings, QWidget* parent, int baseValue, CVantilDoc* document,
                         bool baseFlag, int spreadIndex, int animationMode, bool exportOverlay, bool pageRange);

    // The settings as the user left them (valid after kExport).
    const ExportOptions& GetExportSettings() const { return m_settings; }
    // The picture of the selection areas (1 and 2); empty for the page areas.
    CPreviewImage DetachExportImage();
    // The formats offered, in the list's order.
    const std::vector<QUuid>& GetFormats() const { return m_formats; }

    // Ends with kExport when the resolution reads as a number of at least 1.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    UINT m_titleId;
    ExportOptions m_settings;
    CVantilDoc* m_document;
    int m_spreadIndex;
    bool m_exportOverlay;
    std::vector<QUuid> m_formats;
    std::vector<int> m_areas;
    CPreviewImage m_image;
};
