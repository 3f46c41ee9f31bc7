/*
 * Draws a sample story into an off-screen bitmap, scaled to fit the button, and paints that bitmap
 * as the button's face. Build leads through Attach to OnStoryCreated, which sets the column size
 * and the text attributes; SetSampleText then adds the words. Painting goes through RenderFace to
 * render, which keeps the bitmap while the column is still composed. The view transform is worked
 * out together with the bitmap, so whatever changes the flow box has to drop the bitmap too.
 */
#include "controls/StoryPreviewButton.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "text/PreviewTextRenderer.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kSbInset = 5;   // pixels around the thumbnail

COLORREF sbColorRef(const QColor& colour) { return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue())); }

} // namespace

StoryPreviewButton::StoryPreviewButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Together with being checkable this makes a radio button: checking one unchecks its siblings
    // under the same parent.
    setAutoExclusive(true);
}

StoryPreviewButton::~StoryPreviewButton() = default;

void StoryPreviewButton::Build(Lettrix::CRoot* root) { Attach(root); }

void StoryPreviewButton::OnStoryCreated()
{
    SetFlowBox(QRectF(0, 0, 80000, 75000));
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    const COLORREF text = sbColorRef(palette().color(QPalette::Text));
    Lettrix::CFactory* factory = GetFactory();
    const CPtr<Lettrix::CColorAtt> colour = factory ? factory->NewColorAtt(text) : CPtr<Lettrix::CColorAtt>(MakePtr<Lettrix::CColorRGBAtt>(text));
    delta->Add(Lettrix::GlyphAttFill, colour.get());
    delta->Add(Lettrix::GlyphIntSize, 10000);
    delta->Add(Lettrix::GlyphStringFace, QStringLiteral("Arial"));
    delta->Add(Lettrix::GlyphIntLanguage, 0);
    // Applied while the story is still empty, so that text inserted later takes these attributes
    // from the first glyph.
    ApplyGlyphDeltaToAll(*delta);
}

void StoryPreviewButton::SetFlowBox(const QRectF& box)
{
    if (Lettrix::CColumn* column = GetColumn())
        column->SetFlowBox(Lettrix::CLayRect {box.left(), box.top(), box.right(), box.bottom()});
    // m_view was computed for the old box, and render computes it anew only when it makes a
    // bitmap.
    m_rc.reset();
    update();
}

void StoryPreviewButton::SetSampleText(const QString& text, int length, int paragraphs)
{
    // Empty text would make the modulo below divide by zero.
    if (!GetStory() || text.isEmpty())
        return;
    QString sample;
    for (int p = 0; p < paragraphs; ++p) {
        // Paragraph ends go between paragraphs: three in an empty story need two, while a story
        // that already has text gets one before the first as well.
        if (p > 0 || !GetStory()->IsClientEmpty())
            sample += QChar(10);
        for (int i = 0; i < length; ++i) {
            // With "abc" and a length of 5, each paragraph reads "abcab".
            const QChar ch = text.at(i % text.size());
            sample += ch == QChar(13) ? QChar(11) : ch;
        }
    }
    InsertText(sample);
    update();
}

void StoryPreviewButton::render()
{
    Lettrix::CColumn* column = GetColumn();
    if (!column)
        return;
    if (m_rc && column->IsComposed())
        return;
    ComposeColumn();
    const QSize client = size().expandedTo(QSize(1, 1));
    if (!m_rc) {
        m_rc = std::make_unique<OrvexGDI::CBitmapRC>();
        if (!m_rc->Create(CSize(client.width(), client.height()))) {
            // With m_rc null again, the next call tries once more.
            m_rc.reset();
            return;
        }
        // The column scaled into the inset client area, centred.
        const Lettrix::CLayRect box = column->GetFlowBox();
        const double w = client.width() - 2.0 * kSbInset;
        const double h = client.height() - 2.0 * kSbInset;
        // The smaller ratio wins, so the whole box fits. A face of 80 by 60 leaves 70 by 50 inside
        // the inset; for a box of 80000 by 75000 the ratios are 0.000875 and 0.000667, so the
        // height decides. An empty box or no room gives 0, which also avoids dividing by zero.
        const double k = box.IsEmpty() || w <= 0 || h <= 0 ? 0.0 : std::min(h / box.Height(), w / box.Width());
        m_view = O2DLtGeneral(k, 0.0, client.width() / 2 - int((box.left + box.right) * k) / 2, 0.0, k,
                              client.height() / 2 - int((box.top + box.bottom) * k) / 2);
    }
    m_rc->Clear(sbColorRef(palette().color(QPalette::Base)), 255);
    CPreviewButtonRenderer renderer(*m_rc, &m_view);
    renderer.SetShowSpelling(false);
    renderer.DrawColumn(*column);
    ++m_renders;
}

QImage StoryPreviewButton::RenderFace()
{
    render();
    OrvexGDI::CLtBitmap* bitmap = m_rc ? m_rc->GetBitmap() : nullptr;
    return bitmap ? bitmap->ToImage() : QImage();
}

void StoryPreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, RenderFace());
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The pen is two pixels wide, so the rectangle is drawn one pixel in to keep the whole
        // stroke inside the button.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
