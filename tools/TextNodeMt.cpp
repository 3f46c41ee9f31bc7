/*
 * Puts draggable handles on one selected art text, so that single letters can be moved or turned
 * and the leading, letter spacing and wrapping width of the whole text set with the mouse. HitTest
 * notes the handle under the mouse in m_hoverKind and m_hoverIndex, OnButtonDown turns that into a
 * drag mode, MakeDrag builds the drag object for it, and its Finish applies the result. m_selected
 * holds the story indices of the picked letters and counts only while m_stamp matches the
 * document's undo state. Mouse points arrive in tile units, handles live in spread units, and
 * edits are worked out in the text's own units.
 */
#include "tools/TextNodeMt.h"

#include "commands/StoryCommands.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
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
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/ui/Cursor.h"
#include "text/CmdOffsetAndAngle.h"
#include "text/TextAtt.h"
#include "text/TextAttAtts.h"
#include "tools/ToolDrag.h"
#include "units/Units.h"
#include "view/ui/VantilView.h"

#include <cmath>
#include <numbers>

namespace {

// Screen pixels, put through PixelsToTile before use: the gap between the text and its handles,
// then the distance of the rotation handle from its letter.
constexpr int kTextNodeGrowPixels = 6;
constexpr int kTextNodeRotationPixels = 50;
// Angles are in hundredths of a degree, so Shift snaps a rotation to steps of 15 degrees.
constexpr int kTextNodeSnapAngle = 1500;
constexpr int kTextNodeFullTurn = 36000;
constexpr BYTE kTextNodeAlpha = 192;
constexpr UINT kTextNodeCharacterCursor = 148;
constexpr unsigned kTextNodeLeadingStatus = 832;    // "Leading: %u"
constexpr unsigned kTextNodeSpacingStatus = 833;    // "Letter Spacing: %u"
constexpr unsigned kTextNodeOffsetStatus = 834;     // "Offset: %u,%u angle: %u"
constexpr unsigned kTextNodeMarqueeStatus = 835;    // "Selecting: %d character handle(s)"
constexpr unsigned kTextNodeMeasureStatus = 1579;    // "Measure: %H; Wrapping: %s"
constexpr unsigned kTextNodeWrappingOn = 1642;
constexpr unsigned kTextNodeWrappingOff = 1643;
constexpr unsigned kTextNodeMeasureUndo = 1641;     // "Measure"
constexpr BYTE kTextNodePreviewFillAlpha = 64;
constexpr unsigned kTextNodeEditTextCommand = 32949;
constexpr unsigned kTextNodeWrapLabel = 2529;        // "Wrapping: measure %H"
constexpr unsigned kTextNodeNoWrapLabel = 2530;      // "Wrapping: Off"
constexpr unsigned kTextNodeOffsetLabel = 2531;      // "Offset: %u,%u"
constexpr unsigned kTextNodeAngleLabel = 2532;       // "Angle: %u"
constexpr int kTextNodePointUnit = 3;
constexpr int kTextNodeAngleUnit = 8;
constexpr int kTextNodePercentUnit = 11;
// Up and down for the leading, left and right for the spacing and the measure.
constexpr int kTextNodeLeadingDirection = 18000;
constexpr int kTextNodeSpacingDirection = 9000;
constexpr int kTextNodeBackCommand = 2799;
constexpr int kTextNodeHelpTopic = 14;
// The text tool's bar without its tool button (0 starts a group), then the text-path presets.
constexpr int kTextNodeBar[] = {1576, 0,    1577, 0,    32901, 32902, 179,  0,    1620, 2133, 0,    30000, 0,
                                1580, 1581, 1582, 1583, 0,     2534,  2533, 2535, 2536, 0,    2588, 2589,  2590};
constexpr int kTextNodePathPresets = 2793;
constexpr int kTextNodePathControl = 33068;

// Whether a story glyph shows as a letter that can be moved: not a space, tab or break.
bool textNodeIsLetter(const Lettrix::CStory& story, int index)
{
    // Layout indices outside the client glyphs count as no letter, so they never get a handle.
    if (index < 0 || index >= story.GetClientGlyphCount())
        return false;
    const char32_t ch = story.GetGlyph(index).GetTextChar();
    // The comparison with the space also drops the control codes below it, tabs and returns among
    // them; the line and paragraph separators and the no-break space lie above it and have to be
    // named.
    return ch > U' ' && ch != 0x2028 && ch != 0x2029 && ch != 0xA0;
}

// The angle of a point about a centre, in hundredths of a degree anticlockwise on the screen (y down).
double textNodeAngleAbout(const CPoint& centre, const CPoint& point)
{
    // The y difference is negated because y grows downwards: a point straight above the centre
    // gives 9000, one to its right 0. Results run from -18000 to 18000.
    return std::atan2(-double(point.y - centre.y), double(point.x - centre.x)) * 18000.0 / std::numbers::pi;
}

// Rounds to whole hundredths and folds the angle into 0 to 35999: 36250 gives 250, -500 gives
// 35500.
int textNodeNormalisedAngle(double angle)
{
    int value = int(std::lround(angle)) % kTextNodeFullTurn;
    // The remainder takes the sign of the angle, so a negative one still needs a full turn added.
    if (value < 0)
        value += kTextNodeFullTurn;
    return value;
}

// A text frame (text units) as an outline through the text's transform.
O2DPolyPolyCurve textNodeFrameOutline(const Lettrix::CLayRect& frame, const O2DLtGeneral& transform)
{
    O2DPolyCurve rect;
    // Rounding goes outwards on all four sides, so the whole-number rectangle does not cut into
    // the frame: a left of 10.6 becomes 10, a right of 20.2 becomes 21.
    rect.AddRect(CRect(LONG(std::floor(frame.left)), LONG(std::floor(frame.top)), LONG(std::ceil(frame.right)),
                       LONG(std::ceil(frame.bottom))));
    O2DPolyPolyCurve outline;
    outline.Add(rect);
    // The corners go through the transform as a curve, so turned text gets a turned frame rather
    // than an upright box around it.
    outline.Transform(transform);
    return outline;
}

} // namespace

// ---- Drags ----

// The selected letters moved by the mouse (Shift keeps to the main axis); the release moves them in the text.
class CTextNodeMt::MoveDrag : public CToolDrag {
public:
    explicit MoveDrag(CTextNodeMt& tool) : m_tool(tool) {}
    void Move(UINT) override
    {
        // Nothing in the text changes during the drag. Only the overlay is redrawn, and
        // RenderToolFeedback asks Offset() how far to shift the selected handles.
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawFeedbackIfIdle();
    }
    void Finish(UINT) override
    {
        const std::optional<CSize> moved = TextOffset();
        // A press that selects a letter also starts this drag, so a release without movement must
        // not run a command.
        if (!moved || (moved->cx == 0 && moved->cy == 0))
            return;
        m_tool.applyToLetters(MakePtr<CCmdOffsetAndAngle>(std::int32_t(moved->cx), std::int32_t(moved->cy)));
    }
    // The move so far in the text's own units; none when the text cannot be mapped.
    std::optional<CSize> TextOffset() const
    {
        // Shift has already held the move to one axis here, in spread units, so the axis is that
        // of the spread and not of a turned text.
        const CSize d = Offset();
        const auto toColumn = m_tool.columnToSpread().GetInverse();
        if (!toColumn)
            return std::nullopt;
        // The transform may carry a shift as well as a scale, so both ends are mapped and
        // subtracted. With a scale of 2 and a shift of 100, a move of 40 maps 0 to -50 and 40 to
        // -30, which leaves 20.
        O2DDblPoint origin(0.0, 0.0);
        O2DDblPoint moved(double(d.cx), double(d.cy));
        toColumn->ApplyTo(origin);
        toColumn->ApplyTo(moved);
        return CSize(int(std::lround(moved.x - origin.x)), int(std::lround(moved.y - origin.y)));
    }
    // The move so far, spread units.
    CSize Offset() const
    {
        const CPoint from = m_tool.toSpread(m_tool.GetDragStart());
        const CPoint to = m_tool.toSpread(m_tool.GetDragCurrent());
        CSize d(to.x - from.x, to.y - from.y);
        if (m_tool.IsShiftDown()) {
            // The larger part of the move wins, and a tie keeps the horizontal: (30, -12) becomes
            // (30, 0).
            if (std::abs(d.cx) >= std::abs(d.cy))
                d.cy = 0;
            else
                d.cx = 0;
        }
        return d;
    }

private:
    CTextNodeMt& m_tool;
};

// The one selected letter turned about its place: the angle it had plus the turn of the mouse about it.
class CTextNodeMt::RotateDrag : public CToolDrag {
public:
    // The letter's angle is read once, at the start. Each later angle is worked out from that
    // value and the two mouse points, so rounding does not add up over the drag.
    RotateDrag(CTextNodeMt& tool, int index, const CPoint& centre)
        : m_tool(tool), m_index(index), m_centre(centre), m_start(tool.letterAngle(index))
    {
    }
    void Move(UINT) override
    {
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawFeedbackIfIdle();
    }
    void Finish(UINT) override
    {
        // The command gets the whole angle, starting angle included, and not just the turn.
        const int angle = Angle();
        if (angle != m_start)
            m_tool.applyToLetters(MakePtr<CCmdOffsetAndAngle>(std::int32_t(angle)));
    }
    int Angle() const
    {
        // The turn may jump by a full circle where the angle passes 180 degrees, and the
        // normalising removes that. From 17900 to -17900 the turn is -35800, which for a letter at
        // 0 comes out as 200.
        const double turn = textNodeAngleAbout(m_centre, m_tool.toSpread(m_tool.GetDragCurrent()))
                            - textNodeAngleAbout(m_centre, m_tool.toSpread(m_tool.GetDragStart()));
        int angle = textNodeNormalisedAngle(m_start + turn);
        // Snapping acts on the final angle and not on the turn, so a letter that stood at an odd
        // angle lands on a multiple of 15 degrees: 2300 becomes 3000. The second normalising is
        // for values such as 35600, which round up to 36000 and must become 0.
        if (m_tool.IsShiftDown())
            angle = textNodeNormalisedAngle(std::round(double(angle) / kTextNodeSnapAngle) * kTextNodeSnapAngle);
        return angle;
    }
    const CPoint& GetCentre() const { return m_centre; }
    int GetIndex() const { return m_index; }

private:
    CTextNodeMt& m_tool;
    int m_index;
    CPoint m_centre;
    int m_start;
};

// The leading, the letter spacing or the measure of the whole text set by how far its handle is dragged: the
// text's height, width or wrapping width follows the mouse. A copy of the text shows the result as it goes.
class CTextNodeMt::SpacingDrag : public CToolDrag {
public:
    SpacingDrag(CTextNodeMt& tool, HandleKind kind) : m_tool(tool), m_kind(kind)
    {
        if (CTextAtt* text = m_tool.text()) {
            // The width at the time of the press; compute() adds the whole mouse travel to it, so
            // it must not change during the drag.
            m_startMeasure = m_tool.wrapWidth();
            // The widest measure the drag can reach; at this width wrapping goes off.
            m_maxMeasure = text->GetTextWidth();
        }
    }
    void Move(UINT) override
    {
        // The copy is made anew from the unchanged text on each move, so one step does not build
        // on the step before.
        m_tool.m_preview = preview();
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawFeedbackIfIdle();
    }
    void Finish(UINT) override
    {
        // Dropped ahead of the early return, so a drag that ends where it began leaves no preview
        // on the screen.
        m_tool.m_preview = nullptr;
        CSelection* selection = m_tool.GetSelection();
        const std::optional<Value> value = compute();
        if (!selection || !value)
            return;
        switch (m_kind) {
        case kLeading:
            ApplyStoryCommand(*selection, MakePtr<CCmdScaleLeading>(value->amount), true, QString(), true);
            return;
        case kMeasure:
            m_tool.ApplyMeasure(value->amount, value->wrapping);
            return;
        // Letter spacing is the one kind left, since MakeDrag builds this drag for just three.
        default:
            ApplySelectionGlyphDelta(*selection, *letterSpacing(value->amount), true, QString(), true);
        }
    }
    void Cancel() override
    {
        // The document has not been touched before Finish, so giving up the copy is all a cancel
        // takes.
        m_tool.m_preview = nullptr;
        m_tool.SetOverlayDirty(true);
    }

    // The leading scale, the letter spacing or the measure (with whether the text then wraps).
    struct Value {
        // For the leading this is a factor on what the text already has, so 1.0 changes nothing;
        // for the spacing it is the new value itself; for the measure it is a width in text units.
        double amount = 0.0;
        bool wrapping = false;
    };
    HandleKind GetKind() const { return m_kind; }
    // What the drag sets so far; none before the mouse has moved.
    std::optional<Value> Current() const { return compute(); }

private:

    static CPtr<Lettrix::CGlyphAttsDelta> letterSpacing(double spacing)
    {
        // The flag for relative spacing travels with the number, so both are set in one delta.
        CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::Delta(Lettrix::GlyphBoolRelLetterSpace, true)->GetMutable();
        delta->Add(Lettrix::GlyphFloatRelLetterSpace, spacing);
        return delta;
    }

    // None until the mouse has moved in the text's own units.
    std::optional<Value> compute() const
    {
        CTextAtt* text = m_tool.text();
        const auto toColumn = m_tool.columnToSpread().GetInverse();
        if (!text || !toColumn)
            return std::nullopt;
        // Both mouse points are taken into the text's units before they are subtracted, so on text
        // drawn at twice its size a handle moved by 40 counts as 20.
        O2DDblPoint from(m_tool.toSpread(m_tool.GetDragStart()).x, m_tool.toSpread(m_tool.GetDragStart()).y);
        O2DDblPoint to(m_tool.toSpread(m_tool.GetDragCurrent()).x, m_tool.toSpread(m_tool.GetDragCurrent()).y);
        toColumn->ApplyTo(from);
        toColumn->ApplyTo(to);
        // An exact comparison is enough, since equal points come out equal from the same
        // transform. Finish and preview() both take the empty result as nothing to do.
        if (from.x == to.x && from.y == to.y)
            return std::nullopt;
        if (m_kind == kMeasure) {
            // Past the width the text takes on its lines it no longer wraps; it never goes below nothing.
            const double measure = std::max(0.0, std::min(m_maxMeasure, m_startMeasure + (to.x - from.x)));
            return Value {measure, m_maxMeasure > measure};
        }
        // The measure needed only the widths stored at the press. The other two kinds read the
        // layout, so they lock the text and compose it first.
        const auto guard = text->Lock();
        text->Compose();
        const Lettrix::CColumn& column = text->GetColumn();
        // Only the vertical travel counts for the leading: 20 down on text 100 high asks for the
        // scale that makes it 120 high. The spacing uses the horizontal travel and the width in
        // the same way.
        if (m_kind == kLeading)
            return Value {LeadingScaleForHeight(column, column.GetTextHeightUsed() + (to.y - from.y))};
        return Value {LetterSpaceForWidth(column, column.GetTextWidthUsed(false) + (to.x - from.x))};
    }

    // A copy of the text, in no text root, with the value the drag has reached.
    CPtr<CTextAtt> preview() const
    {
        CTextAtt* text = m_tool.text();
        const std::optional<Value> value = compute();
        if (!text || !value)
            return nullptr;
        CPtr<CTextAtt> copy;
        {
            // The lock on the source text covers the copying and the removal from the root. It
            // ends with this block, before the copy is altered.
            const auto guard = text->Lock();
            copy = text->Clone();
            if (Lettrix::CRoot* root = copy->GetStory().GetRoot())
                root->Remove(&copy->GetStory());
        }
        // The same three changes as in Finish, made straight on the copy and without the
        // document's commands, so the preview shows what the release will give.
        switch (m_kind) {
        case kLeading:
            copy->ApplyToAll(MakePtr<CCmdScaleLeading>(value->amount));
            break;
        case kMeasure: {
            CTextAttAtts atts;
            atts.SetWrapping(value->wrapping);
            // Rounded in the same way as in ApplyMeasure, so the copy wraps at the very width that
            // will be stored.
            atts.measure = std::int32_t(std::lround(value->amount));
            copy->ApplyAtts(atts, CTextAttAtts::ChangeWrapping | CTextAttAtts::ChangeMeasure);
            break;
        }
        default:
            copy->ApplyGlyphDeltaToAll(*letterSpacing(value->amount));
        }
        // Composed here once, since RenderToolFeedback and GetFeedbackBounds read the copy's
        // outlines and frame without composing it.
        copy->Compose();
        return copy;
    }

    // Only the tool is held; the text is asked for again through it at each use.
    CTextNodeMt& m_tool;
    HandleKind m_kind;
    double m_startMeasure = 0.0;
    double m_maxMeasure = 0.0;
};

// Letters picked by a rectangle dragged with Shift from beside the handles: exactly those whose handles lie
// inside it are selected.
class CTextNodeMt::MarqueeDrag : public CToolDrag {
public:
    explicit MarqueeDrag(CTextNodeMt& tool) : m_tool(tool) {}
    void Move(UINT) override
    {
        CRect area(m_tool.toSpread(m_tool.GetDragStart()), m_tool.toSpread(m_tool.GetDragCurrent()));
        // A drag up or to the left gives a rectangle with swapped sides, and the comparisons below
        // would then find nothing inside.
        area.NormalizeRect();
        std::set<int> inside;
        for (const CharacterHandle& handle : m_tool.GetCharacterHandles()) {
            const CPoint& at = handle.at;
            // Handles lying exactly on an edge count as inside, on the right and bottom edges too.
            if (at.x >= area.left && at.x <= area.right && at.y >= area.top && at.y <= area.bottom)
                inside.insert(handle.index);
        }
        // The set is replaced on each move and not added to, so letters drop out again when the
        // rectangle shrinks.
        m_tool.m_selected = std::move(inside);
        // Ties the new set to the present state of the document; with an outdated stamp the next
        // look at the letters would clear it.
        m_tool.selectionTaken();
        m_tool.SetOverlayDirty(true);
        m_tool.RedrawFeedbackIfIdle();
    }
    // Runs the test once more so that the place of the release counts. Only the selection of
    // letters changes, so there is nothing to undo.
    void Finish(UINT flags) override { Move(flags); }

private:
    CTextNodeMt& m_tool;
};

// ---- The tool ----

CTextNodeMt::EditStamp CTextNodeMt::currentStamp() const
{
    const CVantilDoc* document = GetDocument();
    const CVantilCmdStack* stack = document ? document->GetCmdStack() : nullptr;
    const CSelection* selection = GetSelection();
    const CBaseDo* only = selection && selection->GetCount() == 1 ? selection->GetObjects().front().get() : nullptr;
    // With no command stack the selected object alone tells one state from another.
    if (!stack)
        return {only, nullptr, 0, 0};
    // An undo changes the sizes, say from 5 and 0 to 4 and 1. A new edit after it can bring back 5
    // and 0, which is why the event on top of the stack is part of the stamp too.
    return {only, stack->GetUndo(0), stack->UndoSize(), stack->RedoSize()};
}

// The const getters call this too, so merely asking for the letters can empty m_selected. The
// stamp is left as it was: whoever picks letters next has to call selectionTaken, or the new set
// is lost at the next look.
void CTextNodeMt::dropStaleSelection() const
{
    // Any edit, undo or redo of the document, or another object selected, starts the letters afresh.
    if (!(currentStamp() == m_stamp))
        m_selected.clear();
}

// Declares m_selected valid for the document as it stands now. It is needed after picking letters
// and also after the tool's own edits, which move the undo stack on.
void CTextNodeMt::selectionTaken()
{
    m_stamp = currentStamp();
}

CTextNodeMt::CTextNodeMt() = default;
CTextNodeMt::~CTextNodeMt() = default;

bool CTextNodeMt::AcceptsSelection(const CSelection* selection) const
{
    // The count is tested before front() is called, so an empty selection is refused without
    // touching its list.
    return selection && selection->GetCount() == 1 && selection->GetObjects().front().Cast<CArtTextDo>()
           && !selection->GetObjects().front()->IsCurveText();
}

// Null whenever AcceptsSelection refuses the selection, so callers use it as the test for having a
// text to work on.
CArtTextDo* CTextNodeMt::artText() const
{
    const CSelection* selection = GetSelection();
    if (!AcceptsSelection(selection))
        return nullptr;
    return dynamic_cast<CArtTextDo*>(selection->GetObjects().front().get());
}

CTextAtt* CTextNodeMt::text() const
{
    CArtTextDo* object = artText();
    return object ? object->GetTextAtts() : nullptr;
}

// Leads from the text's units to the spread. The drags use its inverse to express mouse travel in
// text units, and have to cope with there being none.
O2DLtGeneral CTextNodeMt::columnToSpread() const
{
    const CTextAtt* story = text();
    return story ? story->GetTextTransform() : O2DLtGeneral();
}

CPoint CTextNodeMt::toSpread(const CPoint& tile) const
{
    CPoint at = tile;
    // A selection without a spread of its own gives a negative index, which falls back to spread
    // 0.
    GetTileToSpreadTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyTo(at);
    return at;
}

// In text units, for wrapped and unwrapped text alike. It is the width a measure drag starts from
// and the one a double click on the measure handle hands on.
double CTextNodeMt::wrapWidth() const
{
    CTextAtt* story = text();
    if (!story)
        return 0.0;
    const auto guard = story->Lock();
    story->Compose();
    // Unwrapped text sizes itself to its lines; its frame says nothing of its width.
    if (!story->IsWrapping())
        return story->GetColumn().GetTextWidthUsed(false);
    const Lettrix::CLayRect frame = story->GetColumnRect();
    return frame.right - frame.left;
}

void CTextNodeMt::ApplyMeasure(double measure, bool wrapping)
{
    CVantilDoc* document = GetDocument();
    CArtTextDo* object = artText();
    if (!document || !object || !object->GetTextAtts())
        return;
    // The edit below captures this pointer, the document and the attributes by value, so it does
    // not lean on locals of this function.
    CPtr<CTextAtt> story(object->GetTextAtts());
    CTextAttAtts atts;
    atts.SetWrapping(wrapping);
    atts.measure = std::int32_t(std::lround(measure));
    document->DoEdit(
        [document, story, atts]() -> std::unique_ptr<CUndoEvent> {
            const CTextAttAtts& now = story->GetFrameAtts();
            // With nothing to change no undo event is handed back and the text is left alone.
            if (now.GetWrapping() == atts.GetWrapping() && now.measure == atts.measure)
                return nullptr;
            // Made before ApplyAtts, while the text still has its old wrapping and measure; made
            // afterwards it could find only the new ones.
            auto undo = std::make_unique<CUndoTextAttAtts>(document, story.get());
            // The two flags limit the change to wrapping and measure, as the rest of atts was
            // never filled in from the text.
            story->ApplyAtts(atts, CTextAttAtts::ChangeWrapping | CTextAttAtts::ChangeMeasure);
            story->NotifyOwner();
            return undo;
        },
        LoadResString(kTextNodeMeasureUndo));
    SetOverlayDirty(true);
    RedrawFeedbackIfIdle();
}

// The reference is to the live set, which changes with the next pick or edit; copy it to keep it.
const std::set<int>& CTextNodeMt::GetSelectedCharacters() const
{
    dropStaleSelection();
    return m_selected;
}

// Walks the composed lines and not the story, so only glyphs that the layout has placed get a
// handle. The result is a snapshot in spread units, with the selection as it stood at the call.
std::vector<CTextNodeMt::CharacterHandle> CTextNodeMt::GetCharacterHandles() const
{
    dropStaleSelection();
    std::vector<CharacterHandle> handles;
    CTextAtt* story = text();
    if (!story)
        return handles;
    const O2DLtGeneral toSpread = columnToSpread();
    const auto guard = story->Lock();
    story->Compose();
    const Lettrix::CStory& glyphs = story->GetStory();
    for (const Lettrix::CLinePart& line : story->GetColumn().Lines()) {
        for (const Lettrix::CLaidGlyph& glyph : line.Laid()) {
            if (glyph.hidden || !textNodeIsLetter(glyphs, glyph.index))
                continue;
            const auto at = line.GetGlyphPos(glyph.index);
            // The attributes composed for the line come first; the glyph's own from the story fill
            // in where the line has none.
            const Lettrix::CGlyphAtts* atts = line.GetComposedAtts(glyph.index);
            if (!atts)
                atts = glyphs.GetGlyph(glyph.index).GetAtts().get();
            if (!at || !atts)
                continue;
            // The line gives the place without the letter's own offset, so that is added while
            // still in text units: 1200 with an offset of 300 gives 1500.
            O2DDblPoint place(at->x + atts->GetFlat().GetAbsOffsetX(), at->y + atts->GetFlat().GetAbsOffsetY());
            toSpread.ApplyTo(place);
            handles.push_back({glyph.index, CPoint(LONG(std::lround(place.x)), LONG(std::lround(place.y))),
                               m_selected.count(glyph.index) > 0});
        }
    }
    return handles;
}

std::optional<CPoint> CTextNodeMt::GetObjectHandle(HandleKind kind) const
{
    CTextAtt* story = text();
    if (!story || (kind != kLeading && kind != kLetterSpacing && kind != kMeasure))
        return std::nullopt;
    Lettrix::CLayRect box;
    double measure = 0.0;
    {
        const auto guard = story->Lock();
        story->Compose();
        box = story->GetColumn().GetBBox();
        // Wrapped text has its handle at the column's right edge, which may lie beyond the longest
        // line; unwrapped text has it at the right end of the letters.
        measure = story->IsWrapping() ? story->GetColumnRect().right : box.right;
    }
    // Just outside the text: the leading handle at its left, level with its foot; the spacing one below its
    // right end; the measure one above the width it wraps at. The gap is in pixels whatever the text's scale.
    const O2DLtGeneral toSpread = columnToSpread();
    const auto toColumn = toSpread.GetInverse();
    // The gap is divided by the text's scale here and multiplied by it again below: at a scale of
    // 2, a gap of 12 becomes 6 text units and 12 again on the spread. With no inverse it is 0 and
    // the handles sit on the text's edge.
    const double grow = toColumn ? std::abs(toColumn->ApplyTo(double(PixelsToTile(kTextNodeGrowPixels)))) : 0.0;
    O2DDblPoint at = kind == kLeading ? O2DDblPoint(box.left - grow, box.bottom)
                     : kind == kLetterSpacing ? O2DDblPoint(box.right, box.bottom + grow)
                                              : O2DDblPoint(measure, box.top - grow);
    toSpread.ApplyTo(at);
    return CPoint(LONG(std::lround(at.x)), LONG(std::lround(at.y)));
}

// Zero stands both for an upright letter and for one that cannot be read: no text, an index out of
// range or a glyph without attributes.
int CTextNodeMt::letterAngle(int index) const
{
    CTextAtt* story = text();
    if (!story)
        return 0;
    const auto guard = story->Lock();
    const Lettrix::CStory& glyphs = story->GetStory();
    if (index < 0 || index >= glyphs.GetClientGlyphCount())
        return 0;
    const Lettrix::CGlyphAtts* atts = glyphs.GetGlyph(index).GetAtts().get();
    // The text keeps rotations in tenths of a degree and this tool works in hundredths, so 450
    // becomes 4500, which is 45 degrees.
    return atts ? textNodeNormalisedAngle(atts->Get(Lettrix::GlyphIntRotation) * 10.0) : 0;
}

std::optional<CPoint> CTextNodeMt::GetRotationHandle() const
{
    dropStaleSelection();
    // Several letters have no common centre to turn about, so the handle exists for exactly one.
    if (m_selected.size() != 1)
        return std::nullopt;
    const int index = *m_selected.begin();
    // Found through the handles, so a letter that the layout hides gets no rotation handle either.
    for (const CharacterHandle& handle : GetCharacterHandles()) {
        if (handle.index != index)
            continue;
        // Across the letter's baseline: its angle plus a quarter turn.
        const double angle = (letterAngle(index) + 9000) * std::numbers::pi / 18000.0;
        const double d = PixelsToTile(kTextNodeRotationPixels);
        // The sine is subtracted because y grows downwards, so an upright letter has its handle
        // straight above it.
        return CPoint(LONG(std::lround(handle.at.x + std::cos(angle) * d)),
                      LONG(std::lround(handle.at.y - std::sin(angle) * d)));
    }
    return std::nullopt;
}

// Where handles overlap the order decides: first those of the whole text, then the letters, and
// the rotation handle last. An index of -1 goes with any kind that belongs to no letter.
std::pair<CTextNodeMt::HandleKind, int> CTextNodeMt::FindHandle(const CPoint& tile) const
{
    const CPoint at = toSpread(tile);
    // Half the handle's side, taken as at least 4 pixels, and one pixel more: a handle of 6 pixels
    // is hit up to 4 pixels from its middle on each axis.
    const int tolerance = PixelsToTile(std::max(GetHandleSize(), 4)) / 2 + PixelsToTile(1);
    const auto near = [&](const CPoint& p) { return std::abs(p.x - at.x) <= tolerance && std::abs(p.y - at.y) <= tolerance; };
    for (const HandleKind kind : {kLeading, kLetterSpacing, kMeasure}) {
        if (const auto handle = GetObjectHandle(kind); handle && near(*handle))
            return {kind, -1};
    }
    // Letters stand close together: the nearest handle within reach.
    int nearest = -1;
    double best = 0.0;
    for (const CharacterHandle& handle : GetCharacterHandles()) {
        const double d = std::hypot(double(handle.at.x - at.x), double(handle.at.y - at.y));
        // The square around the handle decides whether it is in reach, the straight distance which
        // one wins; on a tie the earlier letter stays.
        if (near(handle.at) && (nearest < 0 || d < best)) {
            nearest = handle.index;
            best = d;
        }
    }
    if (nearest >= 0)
        return {kCharacter, nearest};
    // A rotation handle exists only while one letter is selected, so the set has a first element
    // here.
    if (const auto rotation = GetRotationHandle(); rotation && near(*rotation))
        return {kRotation, *m_selected.begin()};
    return {kNoHandle, -1};
}

// The letters are added to the command passed in, so each call needs a newly made one.
void CTextNodeMt::applyToLetters(const CPtr<CCmdOffsetAndAngle>& command)
{
    CSelection* selection = GetSelection();
    if (!selection || m_selected.empty())
        return;
    for (const int index : m_selected)
        command->AddGlyph(index);
    // The edit sends updates back to OnUpdate, which would clear m_selected; the flag holds that
    // off so the same letters stay selected for the next drag.
    m_rebuilding = true;
    ApplyStoryCommand(*selection, command, true, QString(), true);
    m_rebuilding = false;
    // The edit has put a new state on the undo stack, so without a new stamp the letters just
    // moved would be dropped as stale.
    selectionTaken();
    SetOverlayDirty(true);
    RedrawFeedbackIfIdle();
}

// ---- Events ----

void CTextNodeMt::OnUpdate(void* sender, int hint, void* object)
{
    // The base class hears of every update, including those from this tool's own edits; only the
    // clearing of the letters is skipped for them.
    CNodeMt::OnUpdate(sender, hint, object);
    if (m_rebuilding)
        return;
    // A change made elsewhere (undo too) may have moved or removed any letter: the letters start afresh.
    if (hint == Broadcast::FullReset || hint == Broadcast::SelectionChanged || hint == Broadcast::ObjectsAdded
        || hint == Broadcast::ObjectsEdited || hint == Broadcast::TextSelectionChanged) {
        m_selected.clear();
        SetOverlayDirty(true);
    }
}

void CTextNodeMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    // Kept before they are overwritten, so that a change of mode or handle kind can be seen below.
    const int before = GetHitMode();
    const HandleKind beforeKind = m_hoverKind;
    // The pair outlasts this call: OnButtonDown, GetCursor and GetStatusText all go by it.
    std::tie(m_hoverKind, m_hoverIndex) = FindHandle(point);
    if (m_hoverKind == kNoHandle) {
        CNodeMt::HitTest(flags, point, feedback);
        return;
    }
    SetHitMode(kHitHandle);
    // The flags are added to those the caller already has, and only when the mode or the kind of
    // handle has changed.
    if (before != kHitHandle || beforeKind != m_hoverKind)
        feedback |= MouseFeedback::Cursor | MouseFeedback::StatusText;
}

void CTextNodeMt::OnButtonDown(UINT flags, const CPoint& point)
{
    // A Shift press beside the handles starts the rectangle with no letters picked; each move of
    // the drag then fills the set anew.
    if (GetHitMode() != kHitHandle && (flags & MK_SHIFT) && artText()) {
        m_selected.clear();
        selectionTaken();
        BeginDragInMode(kDragMarquee, flags, point);
        return;
    }
    if (GetHitMode() != kHitHandle) {
        CNodeMt::OnButtonDown(flags, point);
        return;
    }
    switch (m_hoverKind) {
    case kLeading:
        // Handles of the whole text give up the picked letters, as the edit to come concerns them
        // all.
        m_selected.clear();
        BeginDragInMode(kDragLeading, flags, point);
        return;
    case kLetterSpacing:
        m_selected.clear();
        BeginDragInMode(kDragLetterSpacing, flags, point);
        return;
    case kMeasure:
        m_selected.clear();
        BeginDragInMode(kDragMeasure, flags, point);
        return;
    case kRotation:
        // The selection stays here, because MakeDrag takes the one selected letter as the one to
        // turn.
        BeginDragInMode(kDragRotate, flags, point);
        return;
    case kCharacter:
        // Shift toggles the letter; a press on a letter not yet selected selects only it.
        dropStaleSelection();
        // The order matters: the old set is first judged by the old stamp and only then stamped
        // anew. The other way round, stale letters would pass for current ones.
        selectionTaken();
        if (flags & MK_SHIFT) {
            // erase returns how many it removed, so a letter that was not in the set is added
            // instead.
            if (!m_selected.erase(m_hoverIndex))
                m_selected.insert(m_hoverIndex);
        } else if (!m_selected.count(m_hoverIndex)) {
            m_selected = {m_hoverIndex};
        }
        SetOverlayDirty(true);
        RedrawFeedbackIfIdle();
        // A letter that Shift has just taken out of the set starts no drag. A plain press on one
        // already selected keeps the whole set, so several letters move together.
        if (m_selected.count(m_hoverIndex))
            BeginDragInMode(kDragMove, flags, point);
        return;
    default:
        CNodeMt::OnButtonDown(flags, point);
    }
}

std::unique_ptr<CToolDrag> CTextNodeMt::MakeDrag(int hitMode)
{
    switch (hitMode) {
    case kDragMove:
        return std::make_unique<MoveDrag>(*this);
    case kDragRotate: {
        // Story indices start at 0, so -1 matches no handle and the loop ends without a drag.
        const int index = m_selected.size() == 1 ? *m_selected.begin() : -1;
        for (const CharacterHandle& handle : GetCharacterHandles()) {
            if (handle.index == index)
                return std::make_unique<RotateDrag>(*this, index, handle.at);
        }
        // Without the letter's place there is no centre to turn about, so no drag is made.
        return nullptr;
    }
    case kDragLeading:
        return std::make_unique<SpacingDrag>(*this, kLeading);
    case kDragLetterSpacing:
        return std::make_unique<SpacingDrag>(*this, kLetterSpacing);
    case kDragMeasure:
        return std::make_unique<SpacingDrag>(*this, kMeasure);
    case kDragMarquee:
        return std::make_unique<MarqueeDrag>(*this);
    default:
        return CNodeMt::MakeDrag(hitMode);
    }
}

void CTextNodeMt::DoubleClickAction(const CPoint& point)
{
    // The handle is looked up again from the clicked point and not taken from the last hover.
    const auto [kind, index] = FindHandle(point);
    CSelection* selection = GetSelection();
    if (!selection)
        return;
    switch (kind) {
    case kLeading:
    {
        // Single line spacing again.
        CPtr<Lettrix::CParaAttsDelta> delta = Lettrix::Delta(Lettrix::ParaIntLeadingType, std::int32_t(0))->GetMutable();
        // The type and the factor go in one delta, so leading of another type is replaced as well.
        delta->Add(Lettrix::ParaFloatLeadingFactor, 1.0);
        ApplySelectionParagraphDelta(*selection, *delta, true, QString(), true);
        return;
    }
    case kLetterSpacing: {
        CPtr<Lettrix::CGlyphAttsDelta> delta = Lettrix::Delta(Lettrix::GlyphBoolRelLetterSpace, true)->GetMutable();
        // The spacing stays of the relative kind, with nothing added between the letters.
        delta->Add(Lettrix::GlyphFloatRelLetterSpace, 0.0);
        ApplySelectionGlyphDelta(*selection, *delta, true, QString(), true);
        return;
    }
    // The present width goes in as the measure, so only the wrapping is given up.
    case kMeasure:
        // Wrapping off: the text stands on its own lines again.
        if (text())
            ApplyMeasure(wrapWidth(), false);
        return;
    case kCharacter:
    case kRotation:
        // As on a press, the stale letters go before the new stamp is taken.
        dropStaleSelection();
        selectionTaken();
        // A double click on a letter of the current set acts on the whole set, one on any other
        // letter on that letter alone.
        if (!m_selected.count(index))
            m_selected = {index};
        applyToLetters(MakePtr<CCmdOffsetAndAngle>());
        return;
    default:
        SendMainFrameCommand(kTextNodeEditTextCommand);
    }
}

// ---- Feedback ----

void CTextNodeMt::RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || IsDragging())
        return;
    RenderToolFeedback(context);
    RenderSelectionBounds(context);
}

void CTextNodeMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || !artText())
        return;
    const COLORREF colour = GetLayerHighlightColour();
    // The same smallest size as in FindHandle, so the drawn square and the area that reacts agree
    // to within a pixel.
    const int half = PixelsToTile(std::max(GetHandleSize(), 4)) / 2;
    const auto square = [half](const CPoint& at) { return CRect(at.x - half, at.y - half, at.x + half, at.y + half); };
    // From here on all coordinates are spread units; the session maps them to the tile until the
    // function ends.
    OrvexGDI::CTransformSession place(*context, GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true));
    OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(colour, kTextNodeAlpha, double(std::max(1, PixelsToTile(1)))));
    if (m_preview) {
        // The text as the drag would leave it, and its frame.
        O2DPolyPolyCurve letters;
        Lettrix::CLayRect frame;
        {
            const auto guard = m_preview->Lock();
            m_preview->GetGlyphOutlines(letters, 0, m_preview->GetGlyphCount(), m_preview->GetTextTransform());
            frame = m_preview->GetColumnRect();
        }
        OrvexGDI::CBrushSession tint(*context, MakePtr<CGDIBrush>(colour, kTextNodePreviewFillAlpha));
        context->DrawOutline(letters);
        // An empty brush, so the frame is a bare line and does not tint the letters a second time.
        OrvexGDI::CBrushSession hollow(*context, CGDIBrush::GetNull());
        context->DrawOutline(textNodeFrameOutline(frame, m_preview->GetTextTransform()));
    }
    const CToolDrag* drag = IsDragging() ? GetDrag() : nullptr;
    // The cast gives null both without a drag and for a drag of another kind; the offset is then
    // zero and the handles stay put.
    const auto* move = dynamic_cast<const MoveDrag*>(drag);
    const CSize offset = move ? move->Offset() : CSize(0, 0);
    {
        // The white brush ends with this block. Selected letters follow in the layer's colour, and
        // so lie on top where handles overlap.
        OrvexGDI::CBrushSession white(*context, MakePtr<CGDIBrush>(RGB(255, 255, 255), BYTE(255)));
        for (const HandleKind kind : {kLeading, kLetterSpacing, kMeasure}) {
            if (const auto at = GetObjectHandle(kind))
                context->Rectangle(square(*at));
        }
        for (const CharacterHandle& handle : GetCharacterHandles()) {
            if (!handle.selected)
                context->Rectangle(square(handle.at));
        }
    }
    OrvexGDI::CBrushSession filled(*context, MakePtr<CGDIBrush>(colour, BYTE(255)));
    for (const CharacterHandle& handle : GetCharacterHandles()) {
        // Only the marks travel with the mouse; the letters themselves stay where they are until
        // the release.
        if (handle.selected)
            context->Rectangle(square(CPoint(handle.at.x + offset.cx, handle.at.y + offset.cy)));
    }
    if (const auto rotation = GetRotationHandle()) {
        const auto* rotate = dynamic_cast<const RotateDrag*>(drag);
        CPoint at = *rotation;
        if (rotate) {
            // The handle goes round with the mouse.
            const double angle = (rotate->Angle() + 9000) * std::numbers::pi / 18000.0;
            // The text keeps its old angle until the release, so the place GetRotationHandle gives
            // would stand still. During the drag it is worked out anew from the drag's own centre
            // and angle.
            const double d = PixelsToTile(kTextNodeRotationPixels);
            at = CPoint(LONG(std::lround(rotate->GetCentre().x + std::cos(angle) * d)),
                        LONG(std::lround(rotate->GetCentre().y - std::sin(angle) * d)));
        }
        // Joins the rotation handle to its letter; exactly one is selected whenever there is such
        // a handle.
        for (const CharacterHandle& handle : GetCharacterHandles()) {
            if (handle.selected) {
                context->MoveTo(POINT {handle.at.x, handle.at.y});
                context->LineTo(POINT {at.x, at.y});
            }
        }
        context->Ellipse(square(at));
    }
}

CRect CTextNodeMt::GetFeedbackBounds() const
{
    CRect bounds = CNodeMt::GetFeedbackBounds();
    if (!m_preview)
        return bounds;
    CRect drawn;
    {
        // No Compose is needed, as preview() has already composed the copy.
        const auto guard = m_preview->Lock();
        const Lettrix::CLayRect frame = m_preview->GetColumnRect();
        O2DPolyPolyCurve outline;
        m_preview->GetGlyphOutlines(outline, 0, m_preview->GetGlyphCount(), m_preview->GetTextTransform());
        // The letters may stand beyond the frame (offsets, wrapping to more lines).
        drawn = UnionOf(outline.GetBBox(), textNodeFrameOutline(frame, m_preview->GetTextTransform()).GetBBox());
    }
    // The outlines are in spread units, while the base class's bounds and the result are in tile
    // units.
    GetSpreadToTileTransform(std::max(GetSelectionSpreadIndex(), 0), true).ApplyToMaxRect(drawn);
    drawn.NormalizeRect();
    // Leaves room for handles that stand outside the text: their own size and the gap.
    const int pixel = PixelsToTile(GetHandleSize() + kTextNodeGrowPixels);
    drawn.InflateRect(pixel, pixel);
    return UnionOf(bounds, drawn);
}

bool CTextNodeMt::GetCursor(HCURSOR& out) const
{
    const int mode = GetHitMode();
    // The range test leans on the order of the drag modes: any mode placed between kDragLeading
    // and kDragRotate gets a handle cursor too.
    if (mode != kHitHandle && (mode < kDragLeading || mode > kDragRotate))
        return CNodeMt::GetCursor(out);
    switch (m_hoverKind) {
    case kLeading: out = LoadCursor(UINT(GetDirectionCursorId(kTextNodeLeadingDirection))); return true;
    case kLetterSpacing:
    case kMeasure: out = LoadCursor(UINT(GetDirectionCursorId(kTextNodeSpacingDirection))); return true;
    case kRotation: {
        const auto* rotate = dynamic_cast<const RotateDrag*>(GetDrag());
        // During a rotation the cursor turns with the mouse; before it, it follows the angle of
        // the one selected letter, or 0 if there is not exactly one.
        const int angle = rotate ? rotate->Angle() : m_selected.size() == 1 ? letterAngle(*m_selected.begin()) : 0;
        out = LoadCursor(UINT(GetRotationCursorId(angle)));
        return true;
    }
    default: out = LoadCursor(kTextNodeCharacterCursor); return true;
    }
}

QString CTextNodeMt::GetDragLabelText() const
{
    CTextAtt* story = text();
    if (!IsDragging() || !story)
        return QString();
    QString out;
    if (const auto* rotate = dynamic_cast<const RotateDrag*>(GetDrag())) {
        FormatUnitString(out, OCVersionString(kTextNodeAngleLabel), {kTextNodeAngleUnit, rotate->Angle()});
        return out;
    }
    const auto guard = story->Lock();
    const Lettrix::CStory& glyphs = story->GetStory();
    if (const auto* move = dynamic_cast<const MoveDrag*>(GetDrag())) {
        // The dragged letter's offset once it is let go: the one it has and the move.
        const int index = m_hoverIndex >= 0 && m_hoverIndex < glyphs.GetClientGlyphCount() ? m_hoverIndex : -1;
        const Lettrix::CGlyphAtts* atts = index >= 0 ? glyphs.GetGlyph(index).GetAtts().get() : nullptr;
        // A move that cannot be mapped counts as none, so the label then shows the offset the
        // letter already has.
        const CSize moved = move->TextOffset().value_or(CSize());
        // An offset of 1500 and a move of 250 show as 1750.
        const int x = (atts ? int(atts->GetFlat().GetAbsOffsetX()) : 0) + moved.cx;
        const int y = (atts ? int(atts->GetFlat().GetAbsOffsetY()) : 0) + moved.cy;
        FormatUnitString(out, OCVersionString(kTextNodeOffsetLabel), {kTextNodePointUnit, x, kTextNodePointUnit, y});
        return out;
    }
    const auto* spacing = dynamic_cast<const SpacingDrag*>(GetDrag());
    if (!spacing)
        return QString();
    const std::optional<SpacingDrag::Value> value = spacing->Current();
    // The first glyph speaks for the whole text as long as the drag has no value of its own.
    const Lettrix::CGlyphAtts* first = glyphs.GetClientGlyphCount() > 0 ? glyphs.GetGlyph(0).GetAtts().get() : nullptr;
    switch (spacing->GetKind()) {
    case kLeading: {
        const Lettrix::CParagraph* paragraph = glyphs.GetParagraph(0);
        const double factor = paragraph && paragraph->GetParaAtts()
                                  ? paragraph->GetParaAtts()->Get(Lettrix::ParaFloatLeadingFactor) : 1.0;
        // The drag's amount is a factor on the present leading: 1.2 dragged by 1.5 shows as 1.8 in
        // the percent unit.
        FormatUnitString(out, OCVersionString(kTextNodeLeadingStatus),
                         {kTextNodePercentUnit, factor * (value ? value->amount : 1.0)});
        return out;
    }
    case kMeasure: {
        // Until the mouse has moved there is no value, and the label shows the state the text is
        // in.
        const bool wrapping = value ? value->wrapping : story->IsWrapping();
        if (!wrapping)
            return OCVersionString(kTextNodeNoWrapLabel);
        FormatUnitString(out, OCVersionString(kTextNodeWrapLabel), {value ? value->amount : wrapWidth()});
        return out;
    }
    default: {
        const double current = first ? first->GetFlat().GetRelLetterSpace() : 0.0;
        FormatUnitString(out, OCVersionString(kTextNodeSpacingStatus),
                         {kTextNodePercentUnit, value ? value->amount : current});
        return out;
    }
    }
}

void CTextNodeMt::BuildContextBar()
{
    for (const int command : kTextNodeBar)
        AddContextBarControl(command, 0);
    // The text-path controls need a text to act on, so they are left out without one.
    if (artText()) {
        AddContextBarControl(kTextNodePathPresets, 0);
        AddContextBarControl(kTextNodePathControl, 0);
    }
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kTextNodeHelpTopic);
}

void CTextNodeMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    CNodeMt::AddCanvasButtons(captions, icons, after);
    // Added after the base class's buttons, and only on the call for the end of the row, so it
    // comes last.
    if (after)
        captions.push_back(kTextNodeBackCommand);
}

bool CTextNodeMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    // During the rectangle drag the count comes from m_selected, which each move has just
    // replaced.
    if (GetHitMode() == kDragMarquee) {
        out = OCVersionString(kTextNodeMarqueeStatus).replace(QLatin1String("%d"), QString::number(m_selected.size()));
        return true;
    }
    if (GetHitMode() != kHitHandle)
        return CNodeMt::GetStatusText(out, frame);
    // The numbers the handle sets, in points and degrees, in place of the text's "%u" marks in turn.
    const auto fill = [](unsigned id, std::initializer_list<double> values) {
        // Each value takes the first "%u" still left, with one decimal: 1.5, 2 and 45 turn
        // "Offset: %u,%u angle: %u" into "Offset: 1.5,2.0 angle: 45.0". Values beyond the last
        // mark are dropped.
        QString text = OCVersionString(id);
        for (const double value : values) {
            const qsizetype at = text.indexOf(QLatin1String("%u"));
            if (at < 0)
                break;
            text.replace(at, 2, QString::number(value, 'f', 1));
        }
        return text;
    };
    CTextAtt* story = text();
    if (!story)
        return CNodeMt::GetStatusText(out, frame);
    const auto guard = story->Lock();
    const Lettrix::CStory& glyphs = story->GetStory();
    // The handles of the whole text carry the index -1, so for them the first glyph stands for the
    // text.
    const int index = m_hoverIndex >= 0 && m_hoverIndex < glyphs.GetClientGlyphCount() ? m_hoverIndex : 0;
    const Lettrix::CGlyphAtts* atts = glyphs.GetClientGlyphCount() > 0 ? glyphs.GetGlyph(index).GetAtts().get() : nullptr;
    if (!atts)
        return CNodeMt::GetStatusText(out, frame);
    switch (m_hoverKind) {
    case kMeasure: {
        const bool wrapping = story->IsWrapping();
        // wrapWidth locks the text again while the guard above is still held, so the lock has to
        // be one that the same thread can take twice.
        FormatUnitString(out, OCVersionString(kTextNodeMeasureStatus),
                         {wrapWidth(), OCVersionString(wrapping ? kTextNodeWrappingOn : kTextNodeWrappingOff)});
        return true;
    }
    case kLeading:
        // The factor becomes a percentage, so 1.2 shows as 120.0; a text without paragraph
        // attributes shows 100.0.
        out = fill(kTextNodeLeadingStatus, {glyphs.GetParagraph(0) && glyphs.GetParagraph(0)->GetParaAtts()
                                                ? glyphs.GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaFloatLeadingFactor) * 100.0
                                                : 100.0});
        return true;
    case kLetterSpacing:
        out = fill(kTextNodeSpacingStatus, {atts->GetFlat().GetRelLetterSpace() * 100.0});
        return true;
    default:
        // Offsets are kept in thousandths of a point and rotations in tenths of a degree: 1500
        // shows as 1.5 and 450 as 45.0. The letter handles and the rotation handle share this
        // text.
        out = fill(kTextNodeOffsetStatus, {atts->GetFlat().GetAbsOffsetX() / 1000.0, atts->GetFlat().GetAbsOffsetY() / 1000.0,
                                           atts->Get(Lettrix::GlyphIntRotation) / 10.0});
        return true;
    }
}
