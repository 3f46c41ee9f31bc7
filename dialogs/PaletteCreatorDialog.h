#pragma once
// PaletteCreatorDialog: finds the main colours of a picture for a palette. It shows the picture, runs the colour
// analysis on a worker (a reduced copy of the picture unless the accuracy is high), shows the colours found as
// swatches and lets the person choose the palette to add them to, whether that palette is cleared first, and the
// analysis settings; a settings change offers "Re-generate". The caller adds the colours after OK.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class AutoTracer;
class CAutoTraceMainThread;
class CVantilDoc;
class FillGrid;
class IFillTable;
class QObject;
class QProgressBar;
class QWidget;
namespace OrvexGDI {
class CLtBitmap;
}
namespace OrvexUiGdi {
class CGridCategoryCtrl;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;
}

class PaletteCreatorDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7155;
    enum ControlId { kGridPlace = 5293, kPicture = 5294, kSwatches = 5295, kProgress = 5238 };
    enum ItemId { kRegenerate = 3225, kMaxColoursItem = 3228, kAccuracyItem = 3229, kSmoothingItem = 3230,
                  kPaletteItem = 3231, kClearItem = 3235 };

    PaletteCreatorDialog(const CPtr<OrvexGDI::CLtBitmap>& picture, CVantilDoc* document, QWidget* parent = nullptr);
    ~PaletteCreatorDialog() override;

    // The palette chosen: null after Cancel; 0 the project's, 1 its pack's swatches, then the application's.
    IFillTable* GetTargetPalette() const;
    bool GetClear() const { return m_clear != 0; }
    const std::vector<std::uint32_t>& GetColours() const { return m_colours; }

    // The reduction an accuracy asks for: 0 a quarter of the width and height, 1 a half, 2 the picture itself.
    static int ReductionLevel(int accuracy) { return accuracy * 3 / 101; }
    // The picture the analysis reads at a level (null when it cannot be made).
    CPtr<OrvexGDI::CLtBitmap> GetTraceBitmap(int level) const;
    // The copy shown: no larger than the picture area, the picture itself when it fits.
    const CPtr<OrvexGDI::CLtBitmap>& GetDisplayedPicture() const { return m_displayed; }

    OrvexUiGdi::CXTPPropertyGrid* GetPropertyGrid() const;
    OrvexUiGdi::CGridCategoryCtrl* GetSwatchGrid() const;
    QProgressBar* GetProgressBar() const;
    // Whether an analysis is running, and how many have started.
    bool IsGenerating() const;
    int GetGenerationCount() const { return m_generations; }
    // How many analyses ended with their colours shown.
    int GetResultCount() const { return m_results; }
    // "Re-generate": stops a running analysis and starts again with the settings shown.
    void Regenerate();

    void OnOK() override;
    void OnCancel() override;

    // The worker's messages (on the user-interface thread).
    void OnTraceProgress(quintptr wParam, qintptr lParam);
    void OnTraceEnd();

protected:
    BOOL OnInitDialog() override;

private:
    void initPropertyGrid();
    void configureTracer();
    void startGeneration();
    void stopGeneration();
    void showResults();
    void onGridNotify(int code, OrvexUiGdi::CXTPPropertyGridItem* item, int verbId);
    std::vector<IFillTable*> paletteChoices() const;

    CPtr<OrvexGDI::CLtBitmap> m_picture;
    CVantilDoc* m_document;
    int m_accuracy = 0;
    int m_clear = 0;
    int m_maxColours = 16;
    int m_smoothing = 0;
    int m_targetPalette = 0;
    std::vector<std::uint32_t> m_colours;
    CPtr<OrvexGDI::CLtBitmap> m_displayed;
    int m_generations = 0;
    int m_results = 0;

    std::unique_ptr<AutoTracer> m_tracer;
    std::unique_ptr<CAutoTraceMainThread> m_worker;
    std::unique_ptr<QObject> m_receiver;
    QPointer<OrvexUiGdi::CXTPPropertyGrid> m_grid;
    QPointer<FillGrid> m_swatches;
    QPointer<QProgressBar> m_progress;
    QPointer<QWidget> m_pictureArea;
};
