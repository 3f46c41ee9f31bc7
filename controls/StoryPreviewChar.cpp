/*
 * Shows one unwrapped line of text in given character attributes, centred in the window with a
 * baseline drawn on either side. SetCharAtts limits the size, applies the attributes to the whole
 * story and picks the background; SetSampleText then replaces the words. Both make a sample
 * without a root if there is none yet. For painting, firstLineExtent composes the column and
 * measures the line, GetViewTransform turns that into scale and shift, and Draw adds the baseline
 * over what the base class painted.
 */
#include "controls/StoryPreviewChar.h"

#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Text units to the pixels of a 96-dpi screen.
constexpr double kSpcScreenScale = 96.0 / 72000.0;
constexpr int kSpcSmallestSize = 6000;
constexpr int kSpcLightnessGap = 64;
// The baseline stops this far (12 pt) short of the text and is half a point thick.
constexpr double kSpcBaselineGap = 12000.0;
constexpr double kSpcBaselineWidth = 500.0;
constexpr double kSpcFitShare = 0.95;

QColor spcColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF spcColorRef(const QColor& colour)
{
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

} // namespace

StoryPreviewChar::StoryPreviewChar(QWidget* parent) : StoryPreviewWnd(parent) {}

StoryPreviewChar::~StoryPreviewChar() = default;

int StoryPreviewChar::SampleSize(int size, int windowHeightPixels)
{
    // One pixel is 750 text units, so a window 48 pixels high allows about 36000 (36 pt), and a
    // size of 72000 is cut to that. A height of 0 sets no limit.
    const int window = int(windowHeightPixels / kSpcScreenScale);
    if (window > 0 && size > window)
        return window;
    return std::max(size, kSpcSmallestSize);
}

COLORREF StoryPreviewChar::ChooseBackground(COLORREF window, COLORREF text)
{
    const QColor ink = spcColour(text);
    const int lightness = ink.lightness();
    if (std::abs(lightness - spcColour(window).lightness()) >= kSpcLightnessGap)
        return window;
    // Moves away from the nearer end of the scale, so there is room for the full step: black gives
    // lightness 64, white gives 191.
    const int set = lightness < 128 ? lightness + kSpcLightnessGap : lightness - kSpcLightnessGap;
    return spcColorRef(QColor::fromHsl(ink.hslHue(), ink.hslSaturation(), std::clamp(set, 0, 255)));
}

void StoryPreviewChar::attachIfNeeded()
{
    // A preview nobody attached keeps its sample in no root at all.
    if (!IsAttached())
        Attach(nullptr);
}

void StoryPreviewChar::OnStoryCreated()
{
    // One line that never wraps.
    if (Lettrix::CLayout* layout = GetLayout())
        layout->SetIsArtistic(true);
    // The new sample has neither text nor attributes yet; SetCharAtts and SetSampleText supply
    // them.
    ComposeColumn();
}

void StoryPreviewChar::SetCharAtts(const Lettrix::CGlyphAttsFlat& atts)
{
    attachIfNeeded();
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->AddAll(atts);
    int size = atts.Get(Lettrix::GlyphIntSize);
    // The size may be scaled twice: attributes of 20000 with a preview size of 40000 are doubled
    // here, and if the window allows only 30000 the second scaling takes them by 0.75. A size of 0
    // is not scaled, as it would be a divisor.
    if (m_previewSize > 0) {
        if (size > 0)
            delta->ScaleBy(double(m_previewSize) / size, double(m_previewSize) / size);
        size = m_previewSize;
    }
    m_size = SampleSize(size, height());
    if (size > 0 && m_size != size)
        delta->ScaleBy(double(m_size) / size, double(m_size) / size);
    ApplyGlyphDeltaToAll(*delta);

    const COLORREF window = GetWindowColour();
    const auto* colour = dynamic_cast<const Lettrix::CColorAtt*>(atts.Get(Lettrix::GlyphAttFill));
    // Without a plain colour as the fill there is nothing to compare, so the window's colour is
    // used.
    m_background = colour ? ChooseBackground(window, colour->GetColour()) : window;
}

void StoryPreviewChar::SetSampleText(const QString& text)
{
    attachIfNeeded();
    // The whole story takes the first glyph's attributes: those SetCharAtts gave.
    if (GetText() != text)
        SetText(text);
}

QString StoryPreviewChar::GetText() const
{
    const Lettrix::CStory* story = GetStory();
    return story ? story->GetText() : QString();
}

QImage StoryPreviewChar::Render()
{
    UpdatePreview();
    return GetBackBuffer();
}

bool StoryPreviewChar::firstLineExtent(LineExtent& extent)
{
    Lettrix::CColumn* column = GetColumn();
    const Lettrix::CStory* story = GetStory();
    if (!column || !story || story->IsClientEmpty())
        return false;
    // The line and its measures exist only in a composed column.
    ComposeColumn();
    const Lettrix::CLinePart* line = column->GetFirstLine();
    if (!line || line->GetEnd() <= line->GetFirst())
        return false;
    const Lettrix::CLayRect box = line->GetBBox();
    extent = {box.left, box.right, line->GetTop(), line->GetBottom(), line->GetBaselinePos().y};
    // A closing paragraph end takes no room on screen.
    const int last = line->GetEnd() - 1;
    if (story->GetGlyph(last).IsParagraphEnd()) {
        // A negative advance is taken as 0, so that the extent cannot grow here.
        if (const Lettrix::CLaidGlyph* laid = line->GetLaid(last))
            extent.right -= std::max(0.0, laid->advance);
    }
    // Callers rely on this: GetViewTransform divides by both the width and the height.
    return extent.right > extent.left && extent.bottom > extent.top;
}

O2DLtGeneral StoryPreviewChar::GetViewTransform()
{
    LineExtent r;
    if (!firstLineExtent(r))
        return O2DLtGeneral();
    double k = kSpcScreenScale;
    if (m_fitToWindow && width() > 0 && height() > 0) {
        // Fits the tighter direction with a small margin: for a line of 100000 by 20000 in a
        // window of 200 by 50 the ratios are 0.002 and 0.0025, giving 0.0019. With a preview size
        // set, the cap below brings that down to screen scale, about 0.00133, so a sample can
        // shrink to fit but not grow.
        k = kSpcFitShare * std::min(height() / (r.bottom - r.top), width() / (r.right - r.left));
        if (m_previewSize > 0)
            k = std::min(k, kSpcScreenScale);
    }
    // The scaled line's centre on the window's centre.
    const double dx = width() / 2 - std::floor((r.left + r.right) * k / 2.0);
    // The halves are integer divisions and the other term is floored, so the line is shifted by
    // whole pixels.
    const double dy = height() / 2 - std::floor((r.top + r.bottom) * k / 2.0);
    return O2DLtGeneral(k, 0.0, dx, 0.0, k, dy);
}

void StoryPreviewChar::Draw(QPainter& painter)
{
    StoryPreviewWnd::Draw(painter);
    LineExtent r;
    if (!isEnabled() || !firstLineExtent(r))
        return;
    const O2DLtGeneral transform = GetViewTransform();
    const double k = transform.GetM11();
    const double y = r.baseline * k + transform.GetM23();
    // At screen scale the gap of 12000 units comes to 16 pixels.
    const double x0 = (r.left - kSpcBaselineGap) * k + transform.GetM13();
    const double x1 = (r.right + kSpcBaselineGap) * k + transform.GetM13();
    QPen pen(Qt::black);
    // At screen scale the line would be 0.67 pixels thick, so it is raised to one.
    pen.setWidthF(std::max(1.0, kSpcBaselineWidth * k));
    painter.setPen(pen);
    // A side where the text and its gap reach the window's edge gets no line.
    if (x0 > 0.0)
        painter.drawLine(QPointF(0.0, y), QPointF(x0, y));
    if (x1 < width())
        painter.drawLine(QPointF(x1, y), QPointF(width(), y));
}
