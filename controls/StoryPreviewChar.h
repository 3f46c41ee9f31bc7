#pragma once
// StoryPreviewChar: one line of sample text in the character attributes a page of the Text Style dialog edits.
// The sample is a text object of the preview's own, in no project, so it is never saved and goes with the
// preview. It is drawn at screen scale (fitted when larger than the window), centred, on the window colour, or
// on a background set off from a text colour too near the window's.
#include "platform/kernel/Ptr.h"
#include "platform/ui/OUIControl.h"
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QString>

class CArtTextDo;
namespace Lettrix {
class CGlyphAttsDelta;
class CGlyphAttsFlat;
} // namespace Lettrix

class StoryPreviewChar : public OUIControl {
public:
    explicit StoryPreviewChar(QWidget* parent = nullptr);
    ~StoryPreviewChar() override;

    // The sample takes every attribute of atts, its size kept between 6 pt and the window's height.
    void SetCharAtts(const Lettrix::CGlyphAttsFlat& atts);
    // The sample's text (the pages give the font's name).
    void InsertText(const QString& text);
    // Draws the sample again on the next paint.
    void UpdatePreview();

    // ---- Inspect ----
    QString GetText() const { return m_text; }
    // The font size the sample is shown at (text units); 0 before any attributes.
    int GetSampleSize() const { return m_size; }
    COLORREF GetBackground() const { return m_background; }
    // The picture a paint shows.
    QImage Render() const;

    // The background for text of colour text on a window of colour window: the window's, unless their
    // lightness differs by less than 64; then the text colour 64 levels lighter (dark text) or darker (light).
    static COLORREF ChooseBackground(COLORREF window, COLORREF text);
    // The size a sample of size (text units) is shown at in a window of that height: no taller than the
    // window, no smaller than 6 pt.
    static int SampleSize(int size, int windowHeightPixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyToSample();
    COLORREF windowColour() const;

    CPtr<CArtTextDo> m_sample;
    CPtr<Lettrix::CGlyphAttsDelta> m_atts;
    QString m_text;
    int m_size = 0;
    COLORREF m_background = RGB(255, 255, 255);
};
