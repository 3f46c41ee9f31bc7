/*
 * Lays out, measures, hit-tests and draws text that stands free on the page, with the filled
 * object's text attachment as the one source of its shape. Edits change the story or the frame
 * under the attachment's lock and then drop the cached geometry; the next reader of a rectangle
 * gets there through RecalcBounds, which measures the column afresh. Code that reads line
 * positions locks the attachment and calls Compose first, since the positions are those of the
 * last layout. The text transform then takes column space to the page for outlines, bounds and
 * drawing.
 */
#include "objects/ArtTextDo.h"

#include "objects/PlainTextCurvesGetter.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/textengine/Cmd.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "text/TextRunRenderer.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CArtTextDo, "CArtTextDo")

namespace {

constexpr unsigned kIdsArtisticText = 230;
constexpr unsigned kArtTextPromptId = 32965;

// The hook lives inside the function, so it exists at its first use whatever order the program's
// other static objects are built in.
std::function<QString()>& ArtTextActiveToolHook()
{
    static std::function<QString()> hook;
    return hook;
}

LONG ArtTextRound(double v) { return LONG(std::lround(v)); }

} // namespace

CArtTextDo::CArtTextDo() : CArtTextDo(MakePtr<CTextAtt>()) {}

CArtTextDo::CArtTextDo(CPtr<CTextAtt> text)
{
    // Text() dereferences the attachment without a test, so a null argument is replaced here by a
    // new one.
    if (!text)
        text = MakePtr<CTextAtt>();
    // Must come before the move in the next statement, after which text no longer holds the
    // attachment.
    MakeArtistic(*text);
    SetTextAtts(std::move(text));
}

CArtTextDo::~CArtTextDo() = default;

void CArtTextDo::MakeArtistic(CTextAtt& text)
{
    const auto guard = text.Lock();
    Lettrix::CLayout& layout = text.GetLayout();
    // Column 0 stays and the later ones go: with three columns the call is Remove(1, 2). A layout
    // of one column is left as it is.
    if (layout.GetColumnCount() > 1)
        layout.Remove(1, layout.GetColumnCount() - 1);
    Lettrix::CColumn& column = text.GetColumn();
    column.RemoveWrapShapes(1);
    column.SetIsSingleLineOnly(false);
    layout.SetArtisticAlignOveridesPara(false);
    layout.SetIsArtisticHeight(true);
    layout.SetIsArtistic(true);
    layout.SetFieldExpander(nullptr);
    CTextAttAtts& frame = text.GetFrameAtts();
    frame.scaleWithObject = true;
    // Only the value 2 is changed, to 1; other wrapping values stay as the attachment brought
    // them.
    if (frame.GetWrapping() == 2)
        frame.SetWrappingValue(1);
}

void CArtTextDo::SetActiveToolClassHook(std::function<QString()> hook) { ArtTextActiveToolHook() = std::move(hook); }

// Drops const because even const readers such as ColumnRect lock the attachment and compose its
// layout.
CTextAtt& CArtTextDo::Text() const { return *const_cast<CTextAtt*>(GetTextAttsConst()); }

// ---- Text ----

bool CArtTextDo::IsTextEmpty() const
{
    const auto guard = Text().Lock();
    return Text().GetStory().IsClientEmpty();
}

void CArtTextDo::SetGlyphText(const Lettrix::CGlyphString& text)
{
    {
        // The inner block ends the text lock before the invalidation, which climbs to the parents
        // and may call the layer.
        const auto guard = Text().Lock();
        Text().GetStory().SetText(text);
    }
    InvalidateCachedGeometry();
}

void CArtTextDo::SetText(const QString& text)
{
    Text().SetText(text);
    InvalidateCachedGeometry();
}

QString CArtTextDo::GetText() const { return Text().GetText(); }

void CArtTextDo::MoveArtisticOriginTo(const CPoint& point)
{
    // The origin is read after Compose, as an edit may have left the lines unplaced. An origin of
    // (100, 50) and a point of (130, 40) give a move by (30, -10), applied after the text lock is
    // released.
    Lettrix::CLayPoint origin;
    {
        const auto guard = Text().Lock();
        Text().Compose();
        origin = Text().GetColumn().GetArtisticOrigin();
    }
    Transform(O2DLtGeneral(1, 0, point.x - origin.x, 0, 1, point.y - origin.y));
}

void CArtTextDo::SetAlignment(int align)
{
    {
        const auto guard = Text().Lock();
        CTextAttAtts& frame = Text().GetFrameAtts();
        // An unchanged alignment returns before anything is uncomposed or invalidated.
        if (frame.align == align)
            return;
        frame.align = align;
        // The frame attribute is written directly, so the layout is told here that its lines must
        // be placed again.
        Text().GetLayout().Uncompose();
    }
    InvalidateCachedGeometry();
}

bool CArtTextDo::ApplyTextCommand(const CPtr<Lettrix::CCmd>& command)
{
    const bool changed = Text().ApplyToAll(command);
    if (changed)
        InvalidateCachedGeometry();
    return changed;
}

void CArtTextDo::ApplyParaDelta(const Lettrix::CParaAttsDelta& delta)
{
    {
        const auto guard = Text().Lock();
        Lettrix::CStory& story = Text().GetStory();
        story.ApplyParaDelta(0, story.GetParagraphCount() - 1, delta);
    }
    InvalidateCachedGeometry();
}

void CArtTextDo::ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta)
{
    {
        const auto guard = Text().Lock();
        Lettrix::CStory& story = Text().GetStory();
        // The range ends one past the client glyph count: for a story of five glyphs it runs from
        // 0 to 6.
        story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1, delta);
    }
    InvalidateCachedGeometry();
}

// ---- Geometry ----

CRect CArtTextDo::ColumnRect() const
{
    // The lock covers both composing and reading, so that another thread cannot lay the text out
    // again between the two. It is also taken by callers that already hold it, such as FitToRect,
    // so it has to be recursive.
    const auto guard = Text().Lock();
    Text().Compose();
    const Lettrix::CColumn& column = Text().GetColumn();
    Lettrix::CLayRect box = column.GetFlowBox();
    if (!column.empty()) {
        // Artistic columns grow to their text: the lines' extent from the first top to the last bottom.
        const Lettrix::CLinePart& first = column.Lines().front();
        const Lettrix::CLinePart& last = column.Lines().back();
        box.top = first.GetRect().top;
        box.bottom = last.GetBottom();
        box.left = first.GetLeft();
        // A measure below one counts as one, so lines without width still give a rectangle: left
        // 40 and measure 0 make right 41.
        box.right = box.left + std::max(column.GetMeasure(), 1.0);
    }
    return CRect(ArtTextRound(box.left), ArtTextRound(box.top), ArtTextRound(box.right), ArtTextRound(box.bottom));
}

// The rectangle is added as a curve and then transformed, so rotated text keeps its slanted frame
// instead of the larger upright box around it.
void CArtTextDo::AddColumnRect(O2DPolyPolyCurve& target) const
{
    O2DPolyCurve box;
    box.AddRect(ColumnRect());
    box.Transform(Text().GetTextTransform());
    target.Add(box);
}

void CArtTextDo::GetCurves(O2DPolyPolyCurve& curves)
{
    const auto guard = Text().Lock();
    Text().Compose();
    const O2DLtGeneral transform = Text().GetTextTransform();
    // The getter takes the address of the local transform, which therefore has to stay alive until
    // the column has been visited.
    CTextRunOutlineGetter getter(curves, &transform);
    getter.VisitColumn(Text().GetColumn());
}

void CArtTextDo::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    // With the limit at 10, a story of 9 glyphs is given by its outlines and one of 10 by its
    // column rectangle, unless exact is set.
    int glyphs = 0;
    {
        const auto guard = Text().Lock();
        glyphs = Text().GetStory().GetClientGlyphCount();
    }
    // Long texts are hit as their frame unless the exact glyphs are asked.
    if (exact || glyphs < kGlyphOutlineLimit)
        GetCurves(target);
    else
        AddColumnRect(target);
}

void CArtTextDo::ConvertToCurves(DrawObjectList& out)
{
    // Artistic text is all glyphs: every curve takes the whole look of the object.
    CPlainTextCurvesGetter::ConvertText(Text(), out, this, false);
}

bool CArtTextDo::IsEmpty()
{
    // Differs from IsTextEmpty, which asks the story alone: here a story that has glyphs is still
    // empty when none of them passes the test below. The loop ends at the first one that does.
    const auto guard = Text().Lock();
    const Lettrix::CStory& story = Text().GetStory();
    for (int i = 0; i < story.GetClientGlyphCount(); ++i) {
        const Lettrix::CGlyph& glyph = story.GetGlyph(i);
        // An emoji is no part of a word, yet a text of emoji alone shows them.
        if (glyph.IsWordPart() || (!glyph.IsSeparator() && u_hasBinaryProperty(UChar32(glyph.GetChar()), UCHAR_EXTENDED_PICTOGRAPHIC)))
            return false;
    }
    return true;
}

bool CArtTextDo::IsTextObject() const { return true; }
bool CArtTextDo::IsArtisticText() const { return true; }
bool CArtTextDo::IsClosed() { return false; }
bool CArtTextDo::IsShapeClosed() const { return true; }
// Makes CBaseDo::RecalcOutlineSnapPoints keep the points of the frame instead of crossing the
// glyph outlines.
bool CArtTextDo::HasOutlineSnapPoints() const { return false; }
bool CArtTextDo::Supports3dEffects() { return true; }
QString CArtTextDo::GetPopupMenuName() const { return QStringLiteral("PopupMenu_Text"); }
unsigned CArtTextDo::GetPromptStringId() const { return kArtTextPromptId; }

const O2DLtGeneral& CArtTextDo::GetLocalTransform() const { return Text().GetTextTransform(); }

CRect CArtTextDo::GetFrameRect() { return ColumnRect(); }

CPoint CArtTextDo::GetBottomLeft()
{
    const auto guard = Text().Lock();
    Text().Compose();
    const Lettrix::CColumn& column = Text().GetColumn();
    O2DDblPoint point(column.GetFlowBox().left, column.GetFlowBox().bottom);
    // With lines present the point lies on the last baseline, not at the bottom of the last line.
    // An empty column gives the flow box's corner.
    if (!column.empty())
        point = O2DDblPoint(column.Lines().front().GetLeft(), column.Lines().back().GetBaselinePos().y);
    Text().GetTextTransform().ApplyTo(point);
    return CPoint(ArtTextRound(point.x), ArtTextRound(point.y));
}

bool CArtTextDo::SupportsTextKind(int kind)
{
    // Kinds 0 and 1 are refused, and 4 is taken only while the 3-D effect is off, so the answer
    // for 4 changes with the object's state. The rest are accepted.
    if (kind == 0 || kind == 1)
        return false;
    if (kind == 4)
        return !Get3dEffects()->IsEnabled();
    return true;
}

QString CArtTextDo::GetSelectToolClass() const
{
    return const_cast<CArtTextDo*>(this)->IsEmpty() ? QStringLiteral("CArtTextMt") : QStringLiteral("CTextSelectMt");
}

void CArtTextDo::GetContextCommands(std::vector<int>& commands) const
{
    // Exactly the artistic-text tool: tools derived from it still offer the command.
    const auto& hook = ArtTextActiveToolHook();
    // Without a hook the first test already succeeds, so the command is offered. The base class
    // adds its own commands in either case.
    if (!hook || hook() != QStringLiteral("CArtTextMt"))
        commands.push_back(kCmdEditText);
    CFilledDo::GetContextCommands(commands);
}

QString CArtTextDo::GetTypeName() const
{
    static const QString name = LoadResString(kIdsArtisticText);
    return name;
}

void CArtTextDo::Transform(const O2DLtGeneral& t)
{
    CFilledDo::Transform(t);
    Text().Transform(t);
    // Comes after the text transform has changed, because the rectangles are computed from it: one
    // read between the two calls above would otherwise stay cached.
    InvalidateCachedGeometry();
}

void CArtTextDo::FitToRect(const CRect& rect)
{
    {
        const auto guard = Text().Lock();
        Text().Compose();
        // The attachment scales from its frame: for artistic text that is the rectangle its lines take.
        const CRect current = ColumnRect();
        Text().GetColumn().SetFlowBox({double(current.left), double(current.top), double(current.right), double(current.bottom)}, false);
        Text().FitToRect(rect);
    }
    InvalidateCachedGeometry();
    // The next GetRotationCenter then takes the centre from the fitted text instead of from where
    // it stood before.
    InvalidateRotationCenter();
}

// ---- Drawing and bounds ----

void CArtTextDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack) || IsTextEmpty())
        return;
    const auto guard = Text().Lock();
    Text().Compose();
    const O2DLtGeneral transform = Text().GetTextTransform();
    CPlainTextRenderer renderer(*stack, &transform);
    renderer.VisitColumn(Text().GetColumn());
}

void CArtTextDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context) || IsTextEmpty())
        return;
    // The qualified call is needed: the virtual RenderTextPlain does nothing in this class, so a
    // plain call would draw no text.
    CFilledDo::RenderTextPlain(context);
}

// Both text passes are empty because RenderContent and DrawContent already put the text out;
// drawing here too would show it twice.
void CArtTextDo::RenderTextPlain(RenderTargetContext*) {}
void CArtTextDo::DrawTextPlain(CRenderContextStack*) {}

void CArtTextDo::RecalcBounds()
{
    // The rectangles must be stored in the order 0, 1, 2, since SetCachedRect takes its index as
    // the new cache state and a lower one stored last would make the higher ones count as missing.
    O2DPolyCurve column;
    column.AddRect(ColumnRect());
    column.Transform(Text().GetTextTransform());
    CRect geometric = column.GetBBox();
    geometric.NormalizeRect();
    SetCachedRect(0, geometric);

    O2DPolyPolyCurve glyphs;
    GetCurves(glyphs);
    // Text without outlines, such as blanks alone, falls back to the column's rectangle.
    CRect inked = glyphs.GetSize() > 0 ? glyphs.GetBBox() : geometric;
    inked.NormalizeRect();
    SetCachedRect(1, inked);
    SetCachedRect(2, WithEffectsBounds(WithSolidBounds(inked)));
}
