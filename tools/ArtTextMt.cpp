/*
 * Creates artistic text from a click or a drag: a click keeps the font size of the defaults, a
 * drag takes its height as the size. PrepareArtTextOutline measures a sample letter beforehand and
 * stores its outline with a reference rectangle as high as the font size. The preview maps that
 * rectangle onto the dragged one, the drag label shows its height while the drag is tiny, and a
 * drag with Shift compares widths with it to stretch the letters.
 */
#include "tools/ArtTextMt.h"

#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "units/Units.h"

#include <cmath>

namespace {
constexpr unsigned kArtTextKindName = 230;   // "Artistic Text"
constexpr unsigned kArtTextSample = 1578;    // "A"
constexpr int kArtTextRelativeWidth = 0;
constexpr int kArtTextPathPresets = 2793;
constexpr int kArtTextPathControl = 33068;
constexpr int kArtTextPointUnit = 3;
} // namespace

CArtTextMt::CArtTextMt(QString className) : CTextMt(std::move(className)) {}
CArtTextMt::~CArtTextMt() = default;

void CArtTextMt::OnActivate()
{
    // Each activation starts without the back button, whatever the last use of the tool left.
    CTextMt::OnActivate();
    m_backButton = false;
}

void CArtTextMt::ShowBackButton(bool show)
{
    if (show == m_backButton)
        return;
    m_backButton = show;
    RedrawFeedbackIfIdle();
}

QString CArtTextMt::GetObjectKindName() const
{
    // Loaded at the first call and kept for the life of the process.
    static const QString name = OCVersionString(kArtTextKindName);
    return name;
}

void CArtTextMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    CTextMt::AddCanvasButtons(captions, icons, after);
    // The button goes in only on the call with after set, and only into captions; icons stays as
    // the base tool filled it.
    if (after && m_backButton)
        captions.push_back(kCmdBack);
}

void CArtTextMt::BuildContextBar()
{
    CTextMt::BuildContextBar();
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return;
    const CPtr<CBaseDo>& only = selection->GetObjects().front();
    if (only && (only->IsArtisticText() || only->IsCurveText())) {
        AddContextBarControl(kArtTextPathPresets, 0);
        AddContextBarControl(kArtTextPathControl, 0);
    }
}

QString CArtTextMt::GetDragLabelText() const
{
    CRect rect;
    int spread = 0;
    if (!IsDragging() || GetHitMode() != kHitCreating || !GetCreationRect(rect, spread))
        return QString();
    CRect tile;
    GetDragRectTile(tile);
    // A drag still too small on screen is labelled with the reference height, which is the default
    // font size once the sample has been measured.
    const int size = IsTooSmallOnScreen(tile) ? m_reference.Height() : std::abs(rect.Height());
    QString out;
    FormatUnitString(out, u"%u", {kArtTextPointUnit, size});
    return out;
}

CPtr<CBaseDo> CArtTextMt::CreateObject(const CRect& spreadRect, UINT flags, bool click)
{
    const CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
    InitArtText(flags, spreadRect, click, *text);
    // A click puts the origin at the top of the rectangle, a drag at its bottom.
    text->MoveArtisticOriginTo(CPoint(spreadRect.left, click ? spreadRect.top : spreadRect.bottom));
    return CPtr<CBaseDo>(text);
}

void CArtTextMt::InitArtText(UINT flags, const CRect& spreadRect, bool click, CArtTextDo& object)
{
    Lettrix::CRoot* root = GetTextRoot();
    // The object joins the document's text root before the defaults are applied and the text is
    // sized; the sample letter below follows the same order.
    object.RemapResources(root);
    CObjectDefaults::Of(GetDocument()).ApplyTo(&object, true);
    if (CTextAtt* text = object.GetTextAtts())
        SizeTextFromDrag(flags, spreadRect, click, *text);
}

void CArtTextMt::SizeTextFromDrag(UINT flags, const CRect& spreadRect, bool click, CTextAtt& textAtt)
{
    CTextAtt* const text = &textAtt;
    // Held to the end of the method, over both the reading of the attributes and the change to the
    // story.
    const auto guard = text->Lock();
    const CPtr<Lettrix::CSelection> start = MakePtr<Lettrix::CSelection>(&text->GetStory());
    const CPtr<Lettrix::CGlyphAtts> atts = start->GetGlyphAtts();
    if (!atts)
        return;
    const std::int32_t size = click ? atts->Get(Lettrix::GlyphIntSize) : std::int32_t(std::abs(spreadRect.Height()));
    CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::Delta(Lettrix::GlyphIntSize, size)->GetMutable();
    const int referenceWidth = m_reference.Width();
    // With a dragged width of 3000, an absolute width of 1000 and a reference width of 1500, the
    // new width is 2000; at size 4000 the relative width is then 0.5. The checks on referenceWidth
    // and size keep both divisions from dividing by zero.
    if (!click && (flags & MK_SHIFT) && referenceWidth > 0 && size > 0) {
        // The letters are stretched as the sample letter is to fill the dragged width.
        const double width = double(std::abs(spreadRect.Width())) * atts->GetFlat().GetAbsWidth() / referenceWidth;
        if (atts->GetWidthType() == kArtTextRelativeWidth)
            delta->Add(Lettrix::GlyphFloatRelWidth, width / size);
        else
            delta->Add(Lettrix::GlyphIntAbsWidth, std::int32_t(std::lround(width)));
    }
    // Every glyph, the closing paragraph end too: a new story has only that one, which gives typed text its look.
    Lettrix::CStory& story = text->GetStory();
    story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1, *delta);
    text->Uncompose(false);
}

void CArtTextMt::PrepareArtTextOutline()
{
    Lettrix::CRoot* root = GetTextRoot();
    // Resets the results first, so that a return before the measuring leaves an empty outline, for
    // which the preview falls back to the base tool's.
    m_outline = O2DPolyPolyCurve();
    m_reference = CRect(0, 0, 1000, 1000);
    if (!root)
        return;
    // The sample joins the root only while it is measured, as a story that is never saved, counted or shown.
    const CPtr<CArtTextDo> sample = MakePtr<CArtTextDo>();
    CTextAtt* text = sample->GetTextAtts();
    if (!text)
        return;
    // Marked temporary before it joins the root, so it is never there as an ordinary story.
    text->GetStory().SetIsTemporary(true);
    sample->RemapResources(root);
    CObjectDefaults::Of(GetDocument()).ApplyTo(sample.get(), true);
    sample->SetText(OCVersionString(kArtTextSample));
    std::int32_t size = 0;
    {
        const auto guard = text->Lock();
        const CPtr<Lettrix::CSelection> start = MakePtr<Lettrix::CSelection>(&text->GetStory());
        if (const CPtr<Lettrix::CGlyphAtts> atts = start->GetGlyphAtts())
            size = atts->Get(Lettrix::GlyphIntSize);
        text->GetTextOutline(m_outline);
    }
    // Takes the sample out of the root again, after the block above has released the lock. A
    // return added between the two RemapResources calls would skip this.
    sample->RemapResources(nullptr);
    if (m_outline.GetSize() == 0 || size <= 0)
        return;
    CRect box = m_outline.GetBBox();
    box.NormalizeRect();
    // As high as the font size, down from the top of the letter's box.
    m_reference = CRect(box.left, box.top, box.left + std::max(1, box.Width()), box.top + size);
}

void CArtTextMt::RenderCreationOutline(OrvexGDI::CAlphaBitmapRC& context, const CRect& spreadRect) const
{
    if (m_outline.GetSize() == 0 || m_reference.IsRectEmpty()) {
        CTextMt::RenderCreationOutline(context, spreadRect);
        return;
    }
    // Works on a copy, as m_outline has to stay in the reference's coordinates for the next
    // redraw.
    O2DPolyPolyCurve outline = m_outline;
    O2DLtGeneral(spreadRect, m_reference).ApplyTo(outline);
    // The null brush leaves the letter unfilled, so only its contour shows.
    OrvexGDI::CBrushSession brush(context, CGDIBrush::GetNull());
    OrvexGDI::CPenSession pen(context, MakePtr<CGDIPen>(GetLayerHighlightColour(), BYTE(255),
                                                        double(std::max(1, PixelsToTile(1)))));
    context.DrawOutline(outline);
}
