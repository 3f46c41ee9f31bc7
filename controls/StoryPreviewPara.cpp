/*
 * Shows sample paragraphs between a preceding and a following neighbour, so that indents, spacing
 * and alignment can be seen in context. OnStoryCreated fills the story with repeated phrases, in
 * amounts that depend on the window's width, and gives it default paragraph attributes. The
 * setters then apply attributes to paragraphs 1 to GetLastSampleParagraph(), while the first and
 * last paragraphs get a dimmed colour. GetViewTransform sets a column width that follows the font
 * size, composes, and scales the used part to the window.
 */
#include "controls/StoryPreviewPara.h"

#include "platform/common/OCResString.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TabStops.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr unsigned kSampleTextId = 12180;          // "Sample Text"
constexpr unsigned kPreviousParagraphId = 12181;   // "Previous Paragraph"
constexpr unsigned kFollowingParagraphId = 12182;  // "Following Paragraph"
constexpr int kDimming = 100;
// The flow box is as high as the engine goes, so the sample never runs out of room.
constexpr double kUnboundedHeight = 0x1FFFFFFF;

} // namespace

StoryPreviewPara::StoryPreviewPara(QWidget* parent) : StoryPreviewWnd(parent) {}

StoryPreviewPara::~StoryPreviewPara() = default;

// A width of 358 gives 10, and widths below 43 give 0. The amounts of text and the width of the
// column are multiples of this unit, so their proportions hold at different window sizes.
int StoryPreviewPara::SampleUnit(int windowWidthPixels) { return std::max(0, (windowWidthPixels - 8) / 35); }

QString StoryPreviewPara::RepeatWithin(const QString& phrase, int room)
{
    if (phrase.isEmpty() || room < phrase.size())
        return QString();
    // Only whole phrases are used: 11 characters in a room of 200 fit 18 times, making 198. A
    // phrase longer than the room gives an empty string above.
    return phrase.repeated(room / phrase.size());
}

COLORREF StoryPreviewPara::DimmedColour(COLORREF text)
{
    const QColor ink(GetRValue(text), GetGValue(text), GetBValue(text));
    const int lightness = ink.lightness();
    // Dark text is lightened and light text darkened, so both fade towards the middle: black goes
    // to lightness 100, white to 155.
    const int dimmed = lightness < 128 ? std::min(lightness + kDimming, 255) : std::max(lightness - kDimming, 0);
    const QColor out = QColor::fromHsl(ink.hslHue(), ink.hslSaturation(), dimmed);
    return RGB(BYTE(out.red()), BYTE(out.green()), BYTE(out.blue()));
}

void StoryPreviewPara::appendParagraph(const QString& phrase, int room)
{
    const QString text = RepeatWithin(phrase, room);
    // A paragraph end before every paragraph but the first; an empty first paragraph is the story's own.
    const bool first = GetStory()->IsClientEmpty() && GetStory()->GetParagraphCount() == 1;
    if (!first)
        InsertText(QStringLiteral("\n") + text);
    else if (!text.isEmpty())
        InsertText(text);
}

void StoryPreviewPara::OnStoryCreated()
{
    if (!GetStory())
        return;
    const int n = SampleUnit(width());
    const QString sample = LoadResString(kSampleTextId);
    if (m_listSample) {
        // One tab stands in for the neighbour's words; the tab stop set below stretches it across
        // the line with its leader.
        appendParagraph(QStringLiteral("\t"), 1);
        for (int i = 0; i < 3; ++i)
            appendParagraph(sample, 11 * n);
        appendParagraph(QStringLiteral("\t"), 1);
    } else {
        // A line holds about 10 * n characters (see GetViewTransform), so the neighbours get at
        // most some 1.2 lines and the sample two.
        appendParagraph(LoadResString(kPreviousParagraphId), 12 * n);
        appendParagraph(sample, 20 * n);
        appendParagraph(LoadResString(kFollowingParagraphId), 12 * n);
    }
    // The root's paragraph defaults, with one far stop so that a tab reaches across the line.
    auto delta = Lettrix::CParaAttsDelta::Make();
    if (Lettrix::CRoot* root = GetRoot())
        delta->AddAll(root->GetStyleSheet().GetDefaultParaAtts()->GetFlat());
    auto stops = MakePtr<Lettrix::CTabStops>();
    Lettrix::CTabStop stop(0x3FFFFFFF, Lettrix::Tab::Right);
    stop.SetLeader(Lettrix::TabLeader::StrikeLine, U'-');
    stops->Set(stop);
    // Added after the defaults, so that these stops replace any among them.
    delta->Add(Lettrix::ParaAttTabStops, stops.get());
    ApplyParaDeltaToAll(*delta);
}

void StoryPreviewPara::SetParaAtts(const Lettrix::CParaAttsFlat& atts)
{
    auto delta = Lettrix::CParaAttsDelta::Make();
    delta->AddAll(atts);
    ApplySampleParaDelta(*delta);
}

void StoryPreviewPara::SetGlyphAtts(const Lettrix::CGlyphAttsFlat& atts, bool sameForNeighbours)
{
    auto delta = Lettrix::CGlyphAttsDelta::Make();
    delta->AddAll(atts);
    ApplySampleGlyphDelta(*delta, sameForNeighbours);
}

void StoryPreviewPara::ApplySampleParaDelta(const Lettrix::CParaAttsDelta& delta)
{
    // Paragraph 0 is the preceding neighbour, which keeps the defaults, as does the following one.
    ApplyParaDelta(delta, 1, GetLastSampleParagraph());
}

void StoryPreviewPara::ApplySampleGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, bool sameForNeighbours)
{
    Lettrix::CFactory* factory = GetFactory();
    const auto colourAtt = [factory](COLORREF colour) {
        return factory ? factory->NewColorAtt(colour) : CPtr<Lettrix::CColorAtt>(MakePtr<Lettrix::CColorRGBAtt>(colour));
    };
    const COLORREF text = GetWindowTextColour();
    const CPtr<Lettrix::CGlyphAttsDelta> sample = delta.GetMutable();
    // Replaces any fill the caller's attributes carry: the sample is shown in the window's text
    // colour.
    sample->Add(Lettrix::GlyphAttFill, colourAtt(text).get());
    ApplyGlyphDelta(*sample, 1, GetLastSampleParagraph());

    CPtr<Lettrix::CGlyphAttsDelta> neighbours = sample->GetMutable();
    // Otherwise the neighbours keep the sample's attributes. Without a root there are no defaults
    // to take, and only the fill below is applied.
    if (!sameForNeighbours) {
        neighbours = Lettrix::CGlyphAttsDelta::Make();
        if (Lettrix::CRoot* root = GetRoot())
            neighbours->AddAll(root->GetStyleSheet().GetDefaultGlyphAtts()->GetFlat());
    }
    // Added last, so that the dimmed colour wins over the sample's fill and the default one alike.
    neighbours->Add(Lettrix::GlyphAttFill, colourAtt(DimmedColour(text)).get());
    ApplyGlyphDeltaToFirst(*neighbours);
    ApplyGlyphDeltaToLast(*neighbours);
}

O2DLtGeneral StoryPreviewPara::GetViewTransform()
{
    Lettrix::CStory* story = GetStory();
    Lettrix::CColumn* column = GetColumn();
    // When the window is too narrow for a single phrase the story keeps one paragraph, and there
    // is no paragraph 1 to measure.
    if (!story || !column || story->GetParagraphCount() < 2)
        return O2DLtGeneral();
    const int n = SampleUnit(width());
    // A character's width: half the em of the sample's first glyph, near the mean advance of Latin text.
    const CPtr<Lettrix::CGlyphAtts> atts = story->GetGlyph(story->GetParagraph(1)->GetStart()).GetAtts();
    const double c = atts ? atts->Get(Lettrix::GlyphIntSize) / 2.0 : 0.0;
    // The width grows with the font: with n of 10, a size of 12000 gives 600000 and 24000 gives
    // 1200000. Where the width decides the scale, a larger font is therefore drawn at a smaller
    // one and about 100 characters still fill a line.
    const Lettrix::CLayRect flow {0.0, 0.0, 10.0 * n * c, kUnboundedHeight};
    // An unchanged box is left alone, so that a composed column can stay composed between paints.
    if (!(column->GetFlowBox() == flow))
        column->SetFlowBox(flow);
    ComposeColumn();
    Lettrix::CLayRect r = column->GetFlowBox();
    // The box's own height is practically endless and would shrink the picture to nothing, so the
    // height of the composed text takes its place.
    r.bottom = r.top + column->GetTextHeightUsed(true, true);
    // As the picture is centred, this leaves at least 4 pixels on the left and right, and 2 above
    // and below.
    const double targetWidth = width() - 8.0;
    const double targetHeight = height() - 4.0;
    // A unit or font size of 0 makes the rectangle empty, and the scale below would divide by
    // zero.
    if (r.IsEmpty() || targetWidth <= 0.0 || targetHeight <= 0.0)
        return O2DLtGeneral();
    const double k = std::min(targetHeight / r.Height(), targetWidth / r.Width());
    // The scaled rectangle's centre on the window's centre.
    const double dx = width() / 2 - (r.left + r.right) / 2.0 * k;
    const double dy = height() / 2 - (r.top + r.bottom) / 2.0 * k;
    return O2DLtGeneral(k, 0.0, dx, 0.0, k, dy);
}
