#pragma once
// CExportPreviewState: what the Picture Export dialog keeps between runs: how many previews it shows (1, 2 or
// 4), each one's format and options, which one is current, the zoom and where the window was. Whatever is
// stored wrongly (another number of previews, a format no filter writes, a window off every screen) gives way
// to the defaults.
#include "exchange/ExportOptions.h"

#include <QRect>

#include <vector>

class CExportPreviewState {
public:
    static constexpr int kMaxPreviews = 4;
    // The zoom steps, in percent; 0 means the picture is fitted to its preview.
    static constexpr int kFitZoom = 0;

    // A state of one preview with these options.
    explicit CExportPreviewState(const ExportOptions& first);

    // Reads what was stored over the state; the options of the first preview are the defaults of the others.
    void Load();
    // Writes the state. The number of previews is written only when there is at least one.
    void Save() const;

    int GetCount() const { return int(m_previews.size()); }
    // Shows n previews (1, 2 or 4; other values are ignored): new ones take the next default format, with the
    // current preview's other options.
    void SetCount(int n);
    int GetCurrent() const { return m_current; }
    void SetCurrent(int index);
    ExportOptions& GetPreview(int index) { return m_previews.at(size_t(index)); }
    const ExportOptions& GetPreview(int index) const { return m_previews.at(size_t(index)); }
    ExportOptions& GetCurrentPreview() { return GetPreview(m_current); }

    int GetZoom() const { return m_zoom; }
    void SetZoom(int percent) { m_zoom = percent; }
    // Empty: the dialog's default place.
    QRect GetWindowRect() const { return m_windowRect; }
    void SetWindowRect(const QRect& rect) { m_windowRect = rect; }

    // The section of preview index.
    static QString SectionOf(int index);
    // The next zoom step in (direction > 0) or out from percent; fitted counts as 100.
    static int StepZoom(int percent, int direction);

private:
    ExportOptions defaultPreview(int index) const;

    std::vector<ExportOptions> m_previews;
    int m_current = 0;
    int m_zoom = kFitZoom;
    QRect m_windowRect;
};
