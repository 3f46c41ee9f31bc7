#pragma once
// CExportOptionsDialog: the "Picture Export" dialog: the format, what to export, the resolution, the quality of
// lossy formats and transparency, with one, two or four live previews of the export that can be zoomed, each
// with options of its own; the controls edit the current one. For an animation it also lists the frames with
// their durations and the loop count, which Export applies to the document as one step. The dialog remembers
// its previews, zoom and place. Export ends it with kExport; the picture of a selection area is then already
// made and can be taken with DetachExportImage.
#include "exchange/ExportOptions.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CExportPreviewGrid;
class CExportPreviewState;
class CExportPreviewThread;
class CVantilDoc;
class QObject;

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
    static constexpr int kPreviews1Id = 3120;
    static constexpr int kPreviews2Id = 3121;
    static constexpr int kPreviews4Id = 3122;
    static constexpr int kZoomOutId = 3123;
    static constexpr int kZoomInId = 3124;
    static constexpr int kZoomTextId = 3125;
    static constexpr int kZoomFitId = 3126;
    static constexpr int kFramesId = 3130;
    static constexpr int kLoopId = 3131;
    static constexpr int kFramesLabelId = 3132;
    static constexpr int kLoopLabelId = 3133;
    static constexpr int kPreviewAreaId = 3140;
    // The frames table's columns.
    static constexpr int kFrameNameColumn = 0;
    static constexpr int kFrameSecondsColumn = 1;

    // dynamicPreview: the dialog edits the view's dynamic preview settings, not an export.
    CExportOptionsDialog(UINT titleId, const ExportOptions& settings, QWidget* parent, int baseValue, CVantilDoc* document,
                         bool baseFlag, int spreadIndex, int dynamicPreview, bool exportOverlay, bool pageRange);
    ~CExportOptionsDialog() override;

    // The settings as the user left them (valid after kExport).
    const ExportOptions& GetExportSettings() const { return m_settings; }
    // The picture of the selection areas (1 and 2); empty for the page areas.
    CPreviewImage DetachExportImage();
    // The formats offered, in the list's order.
    const std::vector<QUuid>& GetFormats() const { return m_formats; }

    // Previews (while the dialog runs)
    int GetPreviewCount() const;
    int GetCurrentPreview() const;
    const ExportOptions& GetPreviewOptions(int index) const;
    // Makes a preview current: the controls show its options.
    void SelectPreview(int index);
    // The encoded picture of a preview, once drawn; empty before or when it could not be made.
    QByteArray GetPreviewPicture(int index) const;
    // Whether every preview has been drawn for its options as they stand.
    bool ArePreviewsReady() const;
    // Called on this thread each time a preview is drawn (tests wait on it).
    void SetPreviewReadyCallback(std::function<void(int index)> callback) { m_previewReady = std::move(callback); }
    // Percent, 0 when fitted.
    int GetZoom() const;
    // The controls' values go into the current preview, which is drawn again.
    void TakeControls();

    // Ends with kExport when the resolution reads as a number of at least 1.
    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    bool isAnimationMode() const;
    void fillFormats();
    void fillAreas();
    void showOptions(const ExportOptions& options);
    bool readControls(ExportOptions& options) const;
    void connectControls();
    void setPreviewCount(int count);
    void setZoom(int percent);
    void startPreview(int index);
    void stopPreviews();
    void onPreviewReady(int index, unsigned run);
    QString captionOf(int index, const QByteArray& encoded) const;
    void fillFrames();
    void applyFrames();
    void saveState();

    UINT m_titleId;
    ExportOptions m_settings;
    CVantilDoc* m_document;
    int m_spreadIndex;
    bool m_dynamicPreview;
    bool m_exportOverlay;
    std::vector<QUuid> m_formats;
    std::vector<int> m_areas;
    CPreviewImage m_image;
    std::unique_ptr<CExportPreviewState> m_state;
    std::unique_ptr<CExportPreviewGrid> m_grid;
    std::unique_ptr<QObject> m_receiver;   // results posted after it is gone are dropped
    std::array<std::unique_ptr<CExportPreviewThread>, 4> m_workers;
    std::array<QByteArray, 4> m_pictures;
    std::array<bool, 4> m_delivered{};
    std::array<unsigned, 4> m_previewRuns{};
    std::function<void(int)> m_previewReady;
    bool m_showing = false;                 // the controls are being filled: their signals change nothing
    std::optional<bool> m_onionSkinning;    // an animation's onion skinning, off while the dialog lives
};
