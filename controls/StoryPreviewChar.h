#pragma once
// StoryPreviewChar: one line of sample text in the character attributes a page of the Text Style dialog edits,
// held in a temporary story of the document's text root (StoryPreview), so it is never saved and leaves the root
// with the preview. The line is drawn centred at screen scale (or fitted to the window), with a thin baseline on
// both sides stopping 12 pt short of the text, on the window colour, or on a background set off from a text colour
// too near the window's.
#include "controls/StoryPreviewWnd.h"

#include <QImage>
#include <QString>

namespace Lettrix {
class CGlyphAttsFlat;
} // namespace Lettrix

class StoryPreviewChar : public StoryPreviewWnd {
public:
    explicit StoryPreviewChar(QWidget* parent = nullptr);
    ~StoryPreviewChar() override;

    // The sample line is scaled to fill the window.
    void SetFitToWindow(bool on) { m_fitToWindow = on; }
    // When positive (text units), the sample is shown at this size whatever the attributes say.
    void SetPreviewSize(int size) { m_previewSize = size; }

    // The sample takes every attribute of atts, its size kept between 6 pt and the window's height.
    void SetCharAtts(const Lettrix::CGlyphAttsFlat& atts);
    // The sample's text (the pages give the font's name), in the attributes last set.
    void SetSampleText(const QString& text);

    // ---- Inspect ----
    QString GetText() const;
    // The font size the sample is shown at (text units); 0 before any attributes.
    int GetSampleSize() const { return m_size; }
    COLORREF GetBackground() const { return m_background; }
    // The picture drawn afresh.
    QImage Render();

    // The background for text of colour text on a window of colour window: the window's, unless their
    // lightness differs by less than 64; then the text colour 64 levels lighter (dark text) or darker (light).
    static COLORREF ChooseBackground(COLORREF window, COLORREF text);
    // The size a sample of size (text units) is shown at in a window of that height: no taller than the
    // window, no smaller than 6 pt.
    static int SampleSize(int size, int windowHeightPixels);

protected:
    void OnStoryCreated() override;
    O2DLtGeneral GetViewTransform() override;
    COLORREF GetBackgroundColour() const override { return m_background; }
    void Draw(QPainter& painter) override;

private:
    // The text's extent on the first line: its left and right edges without a closing paragraph end, its top,
    // bottom and baseline; none when the line holds no text.
    struct LineExtent {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        double baseline = 0.0;
    };
    bool firstLineExtent(LineExtent& extent);
    void attachIfNeeded();

    bool m_fitToWindow = false;
    int m_previewSize = 0;
    int m_size = 0;
    COLORREF m_background = RGB(255, 255, 255);
};
