#include "controls/StoryPreviewChar.h"

#include "document/ObjectPreviewHelper.h"
#include "objects/ArtTextDo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

namespace {

// Text units to the pixels of a 96-dpi screen.
constexpr double kSpcScreenScale = 96.0 / 72000.0;
constexpr int kSpcSmallestSize = 6000;
constexpr int kSpcLightnessGap = 64;

QColor spcColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF spcColorRef(const QColor& colour)
{
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

} // namespace

StoryPreviewChar::StoryPreviewChar(QWidget* parent) : OUIControl(parent), m_sample(MakePtr<CArtTextDo>()) {}

StoryPreviewChar::~StoryPreviewChar() = default;

int StoryPreviewChar::SampleSize(int size, int windowHeightPixels)
{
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
    const int set = lightness < 128 ? lightness + kSpcLightnessGap : lightness - kSpcLightnessGap;
    return spcColorRef(QColor::fromHsl(ink.hslHue(), ink.hslSaturation(), std::clamp(set, 0, 255)));
}

COLORREF StoryPreviewChar::windowColour() const
{
    return spcColorRef(palette().color(QPalette::Base));
}

void StoryPreviewChar::SetCharAtts(const Lettrix::CGlyphAttsFlat& atts)
{
    m_atts = Lettrix::CGlyphAttsDelta::Make();
    m_atts->AddAll(atts);
    const int size = atts.Get(Lettrix::GlyphIntSize);
    m_size = SampleSize(size, height());
    if (size > 0 && m_size != size)
        m_atts->ScaleBy(double(m_size) / size, double(m_size) / size);
    const auto* colour = dynamic_cast<const Lettrix::CColorAtt*>(atts.Get(Lettrix::GlyphAttFill));
    m_background = colour ? ChooseBackground(windowColour(), colour->GetColour()) : windowColour();
    applyToSample();
}

void StoryPreviewChar::InsertText(const QString& text)
{
    m_text = text;
    m_sample->SetText(text);
    applyToSample();
}

void StoryPreviewChar::applyToSample()
{
    if (m_atts)
        m_sample->ApplyGlyphDelta(*m_atts);
}

void StoryPreviewChar::UpdatePreview()
{
    update();
}

QImage StoryPreviewChar::Render() const
{
    QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(spcColour(m_background));
    if (m_text.isEmpty())
        return canvas;
    m_sample->UpdateCachedGeometry();
    const CRect area = m_sample->GetRenderBounds();
    // At screen scale, unless that would not fit.
    const LONG width = std::max(1, int(area.Width() * kSpcScreenScale));
    const LONG height = std::max(1, int(area.Height() * kSpcScreenScale));
    const CSize room(std::min<LONG>(width, canvas.width()), std::min<LONG>(height, canvas.height()));
    const CPtr<OrvexGDI::CLtBitmap> drawn =
        ObjectPreviewHelper::RenderObjectPreview(CPtr<CBaseDo>(m_sample), room, false);
    if (!drawn)
        return canvas;
    const QImage picture = drawn->ToImage();
    QPainter painter(&canvas);
    painter.drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2, picture);
    return canvas;
}

void StoryPreviewChar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
