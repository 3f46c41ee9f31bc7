/*
 * Joins a text story, which holds the glyphs, to a layout that composes them into columns, and
 * places the result with frame settings and a transform. Methods lock the story's root, or a
 * private mutex while there is none, and the geometry queries that need lines compose first.
 * Columns point back to the attachment as their frame, so a layout is exchanged through
 * AdoptLayout, which moves that link. Changes to fills, margins, measure and wrapping are reported
 * through NotifyOwner unless the suppress count is raised. Saving writes story, layout, first
 * column, transform and settings; loading takes the layout first because later steps write into
 * it.
 */
#include "text/TextAtt.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Fill.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/win/Rect.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdApplyParaDelta.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/VisitorLogical.h"
#include "text/TextFillAtt.h"
#include "text/TextFillVisitors.h"
#include "text/TextRunEnumerator.h"
#include "text/VantilLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

OC_IMPLEMENT_DYNCREATE(CTextAtt, "CTextAtt")

namespace {

// Raises the attachment's suppress count for a scope, so that the owner hears nothing of the steps inside.
class TextAttNotifySuppressor {
public:
    // Scopes may nest: each raises the count by one, and the owner is told again only when it is
    // back at 0.
    explicit TextAttNotifySuppressor(std::atomic<int>& count) : m_count(count) { ++m_count; }
    ~TextAttNotifySuppressor() { --m_count; }
    TextAttNotifySuppressor(const TextAttNotifySuppressor&) = delete;
    TextAttNotifySuppressor& operator=(const TextAttNotifySuppressor&) = delete;

private:
    std::atomic<int>& m_count;
};

Lettrix::CLayRect TextAttLayRect(const CRect& r)
{
    return {double(r.left), double(r.top), double(r.right), double(r.bottom)};
}

// Rounds to the nearest whole unit, halves away from zero: 10.5 becomes 11 and -10.5 becomes -11.
CRect TextAttRoundedRect(const Lettrix::CLayRect& r)
{
    return CRect(int(std::lround(r.left)), int(std::lround(r.top)), int(std::lround(r.right)), int(std::lround(r.bottom)));
}

void AddTextAttRect(O2DPolyPolyCurve& out, const CRect& rect, const O2DLtGeneral& transform)
{
    O2DPolyCurve curve;
    curve.AddRect(rect);
    curve.Transform(transform);
    out.Add(curve);
}

// A class-named child of the first form is absent: its data sits in the node itself.
bool TextAttNodeNamesClass(const IClassProperty* node)
{
    // A node of another type cannot tell its class name and counts as named, so it is read as an
    // ordinary child object.
    const auto* tree = dynamic_cast<const OCClassPropertyNode*>(node);
    return !tree || !tree->GetClassName().isEmpty();
}

// The value of an "Owner" node that refers to the object the attachment is written inside.
constexpr const char* kTextAttOwnerReference = "Reference";
// Largest edge accepted from stored data, in either direction. It lies within the range of a
// 32-bit int, so such an edge can still be rounded into a CRect.
constexpr double kTextAttLargestEdge = 1.0e9;

} // namespace

// ---- Create, copy, destroy ----

CTextAtt::CTextAtt(bool artistic, Lettrix::CStory* story)
    : m_story(story ? CPtr<Lettrix::CStory>(story) : MakePtr<Lettrix::CStory>())
{
    m_frame.SetWrapping(!artistic);
    if (artistic)
        m_frame.scaleWithObject = true;
    auto layout = MakePtr<Lettrix::CLayout>();
    layout->SetArtisticAlignOveridesPara(false);
    layout->SetIsArtisticHeight(artistic);
    // Our engine keeps "lines size themselves" apart from "the column grows": artistic text wants both.
    layout->SetIsArtistic(artistic);
    // The layout keeps its own copy of the wrapping value, so whoever changes the frame's value
    // has to set it here as well, as SetWrapping does.
    layout->SetColumnWrapping(m_frame.GetWrapping());
    layout->ClientAppend(MakePtr<Lettrix::CColumn>());
    AdoptLayout(layout);
}

CTextAtt::~CTextAtt() { Detach(); }

void CTextAtt::Detach()
{
    {
        // The columns forget this attachment before the layout leaves the story, since a column
        // that something else still holds must not point at a destroyed frame. Columns already
        // claimed by another frame are left alone.
        const auto guard = Lock();
        for (int i = 0; m_layout && i < m_layout->GetColumnCount(); ++i)
            if (m_layout->GetColumn(i)->GetFrame() == this)
                m_layout->GetColumn(i)->SetFrame(nullptr);
        if (m_layout)
            m_story->Remove(m_layout.get());
    }
    // A story shared with nobody else leaves its root with its last attachment.
    if (Lettrix::CRoot* root = m_story->GetRoot()) {
        Lettrix::StoryRootLock lock(*root);
        if (m_story->GetLayoutCount() == 0)
            root->Remove(m_story.get());
    }
}

// Exchanges the layout: the old columns are unhooked and the old layout leaves the story before
// the new one is stored, appended and claimed. It takes no lock itself, so on an attachment in use
// the caller holds it.
void CTextAtt::AdoptLayout(CPtr<Lettrix::CLayout> layout)
{
    if (m_layout) {
        for (int i = 0; i < m_layout->GetColumnCount(); ++i)
            if (m_layout->GetColumn(i)->GetFrame() == this)
                m_layout->GetColumn(i)->SetFrame(nullptr);
        m_story->Remove(m_layout.get());
    }
    // GetColumn dereferences the first column without a test, so a layout without columns gets an
    // empty one.
    if (layout->GetColumnCount() == 0)
        layout->ClientAppend(MakePtr<Lettrix::CColumn>());
    m_layout = std::move(layout);
    m_story->Append(m_layout.get());
    ClaimColumns();
}

// This back link is what GetTextAttOfColumn follows from a column to its attachment.
void CTextAtt::ClaimColumns()
{
    for (int i = 0; i < m_layout->GetColumnCount(); ++i)
        m_layout->GetColumn(i)->SetFrame(this);
}

// The copy joins the same root as its source but has no owner. Its constructor makes a plain
// layout first, which AdoptLayout then replaces with the deep copy.
CPtr<CTextAtt> CTextAtt::Clone() const
{
    const auto guard = Lock();
    // The story's text alone: the copy takes a deep copy of this attachment's layout below, and a story that kept
    // copies of its layouts too would hold a second, unframed one and stay in the root after the copy goes.
    CPtr<Lettrix::CStory> story = m_story->Clone(false);
    if (Lettrix::CRoot* root = m_story->GetRoot())
        root->Append(story.get());
    auto copy = MakePtr<CTextAtt>(m_layout->IsArtisticHeight(), story.get());
    copy->AdoptLayout(m_layout->Clone(true));
    copy->m_transform = m_transform;
    copy->m_frame = m_frame;
    return copy;
}

// Takes over text, layout, settings and transform, while the owner and the story object of this
// attachment stay the same. A story without a root joins the other's root before the locks are
// taken.
void CTextAtt::Assign(const CTextAtt& other)
{
    if (&other == this)
        return;
    m_frame.CopyFrom(other.m_frame);
    m_transform = other.m_transform;
    if (!m_story->GetRoot() && other.GetRoot())
        other.GetRoot()->Append(m_story.get());
    // Both roots are the same now or this story is in none: one lock covers the copy, taken in one order.
    const auto source = other.Lock();
    const auto guard = Lock();
    // A selection in this story refers to text that is about to be replaced, so it is dropped
    // first.
    if (Lettrix::CRoot* root = m_story->GetRoot()) {
        const Lettrix::CSelection* current = root->GetCurrentSelection();
        if (current && current->GetStory() == m_story.get())
            root->SetCurrentSelection(nullptr);
    }
    *m_story = *other.m_story;
    AdoptLayout(other.m_layout->Clone(true));
}

// ---- Engine objects, owner and root ----

Lettrix::CColumn& CTextAtt::GetColumn() const { return *m_layout->GetFirstColumn(); }

Lettrix::CColumn* CTextAtt::GetColumn(int index) const { return m_layout->GetColumn(index); }

int CTextAtt::GetColumnCount() const { return m_layout->GetColumnCount(); }

Lettrix::CRoot* CTextAtt::GetRoot() const { return m_story->GetRoot(); }

// A root has one current selection for all its stories; it counts here only when it lies in this
// story. No lock is taken, so callers hold it while they use the pointer.
Lettrix::CSelection* CTextAtt::GetSelection() const
{
    Lettrix::CRoot* root = m_story->GetRoot();
    Lettrix::CSelection* current = root ? root->GetCurrentSelection() : nullptr;
    return current && current->GetStory() == m_story.get() ? current : nullptr;
}

void CTextAtt::SetOwner(ITextAttOwner* owner)
{
    if (owner == m_owner)
        return;
    // Losing the owner also drops a selection in this text. Passing from one owner straight to
    // another keeps it.
    if (m_owner && !owner) {
        const auto guard = Lock();
        if (GetSelection())
            m_story->GetRoot()->SetCurrentSelection(nullptr);
    }
    m_owner = owner;
}

void CTextAtt::NotifyOwner()
{
    if (m_owner && m_suppress.load() == 0)
        m_owner->OnTextChanged();
}

// Moves the story from one root to another. It leaves under the old root's lock and enters under
// the new one's, and the first lock is released before the second is taken, so this method does
// not hold both. A null root just takes the story out.
void CTextAtt::SetRoot(Lettrix::CRoot* root)
{
    Lettrix::CRoot* current = m_story->GetRoot();
    if (current == root)
        return;
    if (current) {
        {
            Lettrix::StoryRootLock lock(*current);
            m_layout->Uncompose();
            // An object that only moves keeps its selection aside in the root until it is back.
            if (const Lettrix::CSelection* selection = current->GetCurrentSelection();
                selection && selection->GetStory() == m_story.get() && !current->IsMoving())
                current->SetCurrentSelection(nullptr);
            // Leaving under the old root's lock: a drawing thread holding it still sees the story there.
            m_story->RemoveFromRoot();
        }
    }
    if (root) {
        Lettrix::StoryRootLock lock(*root);
        root->Append(m_story.get());
    }
}

// The lock is chosen by the root at the time of the call, so a guard taken before the story joins
// a root does not cover that root. The mutex is recursive, which lets a locked method call another
// one, as IsOverflowed does with Compose.
std::unique_lock<std::recursive_mutex> CTextAtt::Lock() const
{
    if (Lettrix::CRoot* root = m_story->GetRoot())
        return std::unique_lock(root->GetLock());
    return std::unique_lock(m_ownLock);
}

// ---- Composition ----

void CTextAtt::Compose()
{
    const auto guard = Lock();
    // A layout that is still composed is left as it is, so the geometry methods can call this
    // every time.
    if (!m_layout->IsComposedClient())
        m_layout->ComposeClient();
}

void CTextAtt::SpellCheckAndRedraw()
{
    const auto guard = Lock();
    // Checked before composing, so that the paragraphs whose marks change are shaped once.
    m_story->SpellCheck();
    DrawInvalidArea();
}

void CTextAtt::DrawInvalidArea()
{
    const auto guard = Lock();
    m_layout->DrawInvalidArea(0);
}

void CTextAtt::SetVInvalidater(std::unique_ptr<Lettrix::CVInvalidater> invalidater)
{
    const auto guard = Lock();
    m_layout->SetVInvalidater(std::move(invalidater));
}

void CTextAtt::SetFieldExpander(std::unique_ptr<Lettrix::CFieldExpander> expander)
{
    const auto guard = Lock();
    m_layout->SetFieldExpander(std::move(expander));
}

// The argument is ignored. The lines are dropped here and built again by the next Compose.
void CTextAtt::Uncompose(bool)
{
    const auto guard = Lock();
    m_layout->Uncompose();
}

bool CTextAtt::IsComposedClient() const
{
    const auto guard = Lock();
    return m_layout->IsComposedClient();
}

// An empty text is answered without composing. Otherwise the answer needs current lines, which is
// why the method is not const.
bool CTextAtt::IsOverflowed()
{
    if (IsEmpty())
        return false;
    const auto guard = Lock();
    Compose();
    return m_layout->IsOverflowed();
}

// ---- Text ----

Lettrix::CLogPos CTextAtt::GetLogPos(int index) const
{
    const auto guard = Lock();
    return m_story->gpos(index);
}

Lettrix::CLayPos CTextAtt::GetLayPos(int index) const
{
    const auto guard = Lock();
    return Lettrix::CLayPos(m_layout.get(), m_story->gpos(index).GetIndex());
}

int CTextAtt::GetGlyphCount() const
{
    const auto guard = Lock();
    return m_story->GetClientGlyphCount();
}

bool CTextAtt::IsEmpty() const
{
    const auto guard = Lock();
    return m_story->IsClientEmpty();
}

// True for an empty story, and for one whose glyphs are all outside words, such as blanks.
bool CTextAtt::HasNoWords() const
{
    const auto guard = Lock();
    for (int i = 0; i < m_story->GetClientGlyphCount(); ++i)
        if (m_story->GetGlyph(i).IsWordPart())
            return false;
    return true;
}

QString CTextAtt::GetText() const
{
    const auto guard = Lock();
    return m_story->GetText();
}

void CTextAtt::SetText(const QString& text)
{
    const auto guard = Lock();
    m_story->SetText(text);
}

void CTextAtt::SetText(const Lettrix::CGlyphString& text)
{
    const auto guard = Lock();
    m_story->SetText(text);
}

// Runs the command on a temporary selection of the whole story, so the root's current selection is
// not replaced. The result is the command's own, and a null command gives false.
bool CTextAtt::ApplyToAll(const CPtr<Lettrix::CCmd>& command)
{
    if (!command)
        return false;
    const auto guard = Lock();
    auto selection = MakePtr<Lettrix::CSelection>(m_story.get());
    selection->SelectAll();
    return command->Do(*selection);
}

bool CTextAtt::ApplyGlyphDeltaToAll(const Lettrix::CGlyphAttsDelta& delta)
{
    return ApplyToAll(MakePtr<Lettrix::CCmdApplyGlyphDelta>(delta));
}

bool CTextAtt::ApplyParaDeltaToAll(const Lettrix::CParaAttsDelta& delta)
{
    return ApplyToAll(MakePtr<Lettrix::CCmdApplyParaDelta>(delta));
}

// The integer is the paragraph alignment: it is packed into a delta that holds only ParaIntAlign,
// so other paragraph attributes stay.
bool CTextAtt::ApplyParaIntToAll(int value)
{
    return ApplyParaDeltaToAll(*Lettrix::Delta(Lettrix::ParaIntAlign, std::int32_t(value)));
}

// The leading :: is needed to reach the free function; without it the name would find this method.
void CTextAtt::ConvertAdvances() { ::ConvertAdvances(*m_story); }

// With selectionOnly set and no selection in this story nothing is visited; it does not fall back
// to the whole story.
void CTextAtt::ApplyVisitor(Lettrix::CVisitorLogical& visitor, bool selectionOnly)
{
    const auto guard = Lock();
    Lettrix::CSelection* selection = selectionOnly ? GetSelection() : nullptr;
    if (selectionOnly && !selection)
        return;
    if (selection)
        visitor.VisitSelection(*selection);
    else
        visitor.VisitStory(*m_story);
}

// ---- Text fills ----

void CTextAtt::EditTextFills(const std::function<void(CTextFillAtt&)>& change, bool selectionOnly)
{
    {
        const auto guard = Lock();
        Lettrix::CSelection* selection = GetSelection();
        // Nothing was changed in this case, so the owner is not told either.
        if (selectionOnly && !selection)
            return;
        CTextFillEditVisitor visitor(change);
        ApplyTextFillVisitor(*m_story, selection, visitor, selectionOnly);
    }
    // Outside the story's lock: the owner takes its own locks, which come before the story's.
    NotifyOwner();
}

void CTextAtt::ShadeShade(int amount, bool selectionOnly)
{
    EditTextFills([amount](CTextFillAtt& fill) { fill.AdjustShade(amount); }, selectionOnly);
}

void CTextAtt::SetShade(int shade, bool selectionOnly)
{
    EditTextFills(
        [shade](CTextFillAtt& fill) {
            // An attribute may hold no fill of its own, and then it has no shade to set.
            if (OrvexGDI::CFill* own = fill.GetFill())
                own->SetShade(shade);
        },
        selectionOnly);
}

void CTextAtt::SetFill(const OrvexGDI::CFill& fill, bool selectionOnly)
{
    EditTextFills([&fill](CTextFillAtt& att) { att.SetFill(fill); }, selectionOnly);
    // Glyphs without a fill of their own (an empty story's closing paragraph end, which gives text typed into it
    // its look) are not reached by the edit: the whole story takes the fill then, so that it reads back.
    if (selectionOnly || GetTextFill(false))
        return;
    {
        const auto guard = Lock();
        // The client count leaves out the closing paragraph end, so one is added to reach it: an
        // empty story passes 1 rather than 0.
        m_story->ApplyGlyphDelta(0, m_story->GetClientGlyphCount() + 1,
                                 *CTextFillAtt::MakeFillDelta(Lettrix::GlyphAttFill, fill));
    }
    Uncompose(false);
    // EditTextFills told the owner before this change was made, so it is told once more.
    NotifyOwner();
}

void CTextAtt::SetFillBlendMode(int mode, bool selectionOnly)
{
    EditTextFills([mode](CTextFillAtt& fill) { fill.SetBlendMode(mode); }, selectionOnly);
}

void CTextAtt::SetAlpha(int alpha, bool selectionOnly)
{
    // Only the low byte is kept: 255 stays 255 but 256 becomes 0, so the meaningful range is 0 to
    // 255.
    const BYTE value = static_cast<BYTE>(alpha & 0xFF);
    EditTextFills([value](CTextFillAtt& fill) { fill.SetAlpha(value); }, selectionOnly);
}

// Without a selection in this story the first glyph answers, even when fromSelection is set; in an
// empty story that is the closing paragraph end. The result is null when the attributes hold no
// text fill. The pointer belongs to the attribute, so it is not for keeping across edits.
const OrvexGDI::CFill* CTextAtt::GetTextFill(bool fromSelection) const
{
    const auto guard = Lock();
    CPtr<Lettrix::CGlyphAtts> atts;
    if (const Lettrix::CSelection* selection = fromSelection ? GetSelection() : nullptr)
        atts = selection->GetGlyphAtts();
    else
        atts = m_story->GetGlyph(0).GetAtts();
    const auto* fill = atts ? dynamic_cast<const CTextFillAtt*>(atts->Get(Lettrix::GlyphAttFill)) : nullptr;
    // The attribute is shared and frozen: the story or the selection keeps it alive beyond this set's reference.
    return fill ? fill->GetFill() : nullptr;
}

bool CTextAtt::NeedsBlendBackground() const { return TextNeedsBlendBackground(*m_story); }

bool CTextAtt::HasBlendMode() const { return TextHasBlendMode(*m_story); }

// ---- Transform ----

void CTextAtt::Transform(const O2DLtGeneral& t)
{
    m_transform += t;
    if (!t.IsIdentity()) {
        // The fills get only the new step t, not the whole m_transform, because they have followed
        // the earlier steps already. The visitor is run directly rather than through
        // EditTextFills, so the owner is not notified.
        CTextFillEditVisitor follow([&t](CTextFillAtt& fill) { fill.TransformFill(t); });
        ApplyTextFillVisitor(*m_story, nullptr, follow, false);
    }
    // A transform that cannot be undone, for instance one that scales a side to 0, stays as it is,
    // because the scale could not be taken out of it again.
    if (!m_transform.GetInverse())
        return;
    // Text that scales with its object has to be composed before it can be resized. When it is
    // empty or has no root, the scale simply stays in m_transform.
    if (m_frame.scaleWithObject) {
        if (IsEmpty() || !m_story->GetRoot())
            return;
        Compose();
    }
    const O2DLtScale scale = t.GetScale();
    // Only the new step is tested, so a plain move leaves the layout alone.
    if (scale.GetScaleX() != 1.0 || scale.GetScaleY() != 1.0)
        MoveScaleIntoLayout();
}

// Turns a scale in the transform into a larger or smaller layout, with the text ending up in the
// same place. With a transform of scale 2 and a box of 100 by 50, the box becomes 200 by 100, and
// the kept transform is scale 0.5 followed by scale 2, which is the identity.
void CTextAtt::MoveScaleIntoLayout()
{
    const auto guard = Lock();
    O2DLtScale scale(1.0);
    O2DLtGeneral rest;
    m_transform.DecomposeScaleGeometrically(scale, rest);
    // A mirror stays in the transform: the layout takes only the sizes.
    const double sx = std::abs(scale.GetScaleX());
    const double sy = std::abs(scale.GetScaleY());
    if (sx <= 0.0 || sy <= 0.0)
        return;
    const O2DLtGeneral sizes = O2DLtScale(sx, sy);
    const std::optional<O2DLtGeneral> unscale = sizes.GetInverse();
    if (!unscale)
        return;
    CRect box = TextAttRoundedRect(GetColumnRect());
    sizes.ApplyTo(box);
    box.NormalizeRect();
    // The inverse scale comes first and the old transform after it, so that the resized box lands
    // where the old one did.
    O2DLtGeneral kept = *unscale;
    kept += m_transform;
    FitToRect(box);
    // FitToRect sets a transform of its own, so the kept one has to be stored after that call.
    m_transform = kept;
}

// ---- Geometry ----

Lettrix::CLayRect CTextAtt::GetColumnRect() const
{
    const auto guard = Lock();
    return GetColumn().GetFlowBox();
}

Lettrix::CLayPoint CTextAtt::GetArtisticOrigin()
{
    const auto guard = Lock();
    Compose();
    return GetColumn().GetArtisticOrigin();
}

O2DDblPoint CTextAtt::GetLastBaseline()
{
    const auto guard = Lock();
    Compose();
    const Lettrix::CColumn& column = GetColumn();
    const Lettrix::CLayRect box = column.GetFlowBox();
    const auto& lines = column.Lines();
    // The point is the left edge of the first column at the baseline of its last line. Without
    // lines the bottom of the flow box stands in for the baseline.
    O2DDblPoint point(box.left, lines.empty() ? box.bottom : lines.back().GetBaselinePos().y);
    m_transform.ApplyTo(point);
    return point;
}

CRect CTextAtt::GetBBox()
{
    const auto guard = Lock();
    Compose();
    CRect box = TextAttRoundedRect(GetColumn().GetBBox());
    m_transform.ApplyToMaxRect(box);
    return box;
}

void CTextAtt::GetGlyphOutlines(O2DPolyPolyCurve& out, int first, int count, const O2DLtGeneral& transform)
{
    const auto guard = Lock();
    Compose();
    CPlainTextOutlineGetter getter(out, &transform);
    // The end of the range is exclusive: first 3 and count 2 pass 3 and 5, for glyphs 3 and 4. The
    // range may cross columns, so each column is visited.
    getter.SetGlyphRange(first, first + count);
    for (int i = 0; i < m_layout->GetColumnCount(); ++i)
        getter.VisitColumn(*m_layout->GetColumn(i));
}

void CTextAtt::GetTextOutline(O2DPolyPolyCurve& out)
{
    const auto guard = Lock();
    // A story without a root is not composed for its glyph shapes; the column's rectangle is given
    // instead.
    if (!m_story->GetRoot()) {
        AddTextAttRect(out, TextAttRoundedRect(GetColumnRect()), m_transform);
        return;
    }
    GetGlyphOutlines(out, 0, GetGlyphCount(), m_transform);
}

// The result is in layout coordinates: m_transform is not applied here, unlike in GetTextOutline.
void CTextAtt::GetGlyphOutline(O2DPolyPolyCurve& out, int index, bool boxOnly)
{
    const auto guard = Lock();
    Compose();
    if (!boxOnly) {
        GetGlyphOutlines(out, index, 1, O2DLtGeneral());
        return;
    }
    for (int c = 0; c < m_layout->GetColumnCount(); ++c) {
        for (const Lettrix::CLinePart& line : m_layout->GetColumn(c)->Lines()) {
            // The first line that holds the glyph ends the search. When no line has it, nothing is
            // added to out.
            const Lettrix::CLaidGlyph* laid = line.GetLaid(index);
            if (!laid)
                continue;
            // As wide as the glyph's advance and as high as its line, with y growing downwards: a
            // baseline at 100 with ascent 12 and descent 4 gives 88 to 104.
            const Lettrix::CLayRect box {laid->x, line.GetBaselinePos().y - line.GetAscent(), laid->x + laid->advance,
                                         line.GetBaselinePos().y + line.GetDescent()};
            AddTextAttRect(out, TextAttRoundedRect(box), O2DLtGeneral());
            return;
        }
    }
}

void CTextAtt::GetOutline(O2DPolyPolyCurve& out, bool exact)
{
    const auto guard = Lock();
    // Glyph shapes are costly for long text, so from kExactOutlineGlyphs glyphs on only the
    // column's rectangle is given, unless the caller asks for the exact outline.
    if (exact || GetGlyphCount() < kExactOutlineGlyphs) {
        GetTextOutline(out);
        return;
    }
    AddTextAttRect(out, TextAttRoundedRect(GetColumnRect()), m_transform);
}

double CTextAtt::GetTextWidth()
{
    const auto guard = Lock();
    Compose();
    if (!IsWrapping())
        return GetColumn().GetTextWidthUsed(false);
    // Wrapping text: the paragraphs as they would stand on one line each.
    double widest = 0.0;
    double sum = 0.0;
    for (int c = 0; c < m_layout->GetColumnCount(); ++c) {
        for (const Lettrix::CLinePart& line : m_layout->GetColumn(c)->Lines()) {
            const bool ends = line.EndsParagraph() || line.IsHardLineEnd();
            // A line broken at a blank keeps the blank when the paragraph stands on one line.
            sum += line.GetWidthUsed(!ends);
            if (ends) {
                // A paragraph broken into lines of 40 and 30 with a left indent of 5 counts as 75.
                // The indents are added once, from the line that ends the paragraph, and not for
                // each line.
                widest = std::max(widest, sum + line.GetLeftIndent() + line.GetRightIndent());
                sum = 0.0;
            }
        }
    }
    // The sum still holds the lines of a last paragraph whose end was not met, so it takes part in
    // the comparison. One unit is added as slack: a widest paragraph of 75 returns 76.
    return std::max(widest, sum) + 1.0;
}

double CTextAtt::GetMeasure()
{
    const auto guard = Lock();
    // Artistic text sizes its own column, so its measure is known only after composing. For other
    // text the column already has it.
    if (m_layout->IsArtisticHeight())
        Compose();
    return GetColumn().GetMeasure();
}

// The owner decides, and text without an owner is not hit.
bool CTextAtt::HitTest(const CPoint& point, int tolerance)
{
    return m_owner && m_owner->HitTestText(this, point, tolerance);
}

// ---- Frame settings ----

void CTextAtt::SetAlign(int align)
{
    if (align == m_frame.align)
        return;
    const auto guard = Lock();
    // The lines are dropped before the value changes and are not rebuilt here; the next Compose
    // does that.
    m_layout->Uncompose();
    m_frame.align = align;
}

void CTextAtt::SetWrapMargins(double left, double top, double right, double bottom)
{
    if (left == m_frame.wrapLeft && top == m_frame.wrapTop && right == m_frame.wrapRight && bottom == m_frame.wrapBottom)
        return;
    // The margins are only recorded here. FlowIntoOutline copies them into the wrap shapes it
    // builds, so shapes that exist already keep their old borders.
    m_frame.wrapLeft = left;
    m_frame.wrapTop = top;
    m_frame.wrapRight = right;
    m_frame.wrapBottom = bottom;
    NotifyOwner();
}

void CTextAtt::SetMeasure(int measure)
{
    if (m_layout->IsArtisticHeight()) {
        const auto guard = Lock();
        Lettrix::CLayRect box = GetColumn().GetFlowBox();
        // The left edge stays and the right one moves: a left edge of 10 and a measure of 200 put
        // it at 210. For text that is not artistic only the setting changes.
        box.right = box.left + measure;
        GetColumn().SetFlowBox(box);
    }
    m_frame.measure = measure;
    NotifyOwner();
}

// The opposite direction of SetMeasure: the width found by composing is rounded and stored in the
// settings. The column is unchanged and the owner is not told.
void CTextAtt::UpdateMeasure()
{
    const auto guard = Lock();
    Compose();
    m_frame.measure = int(std::lround(GetColumn().GetMeasure()));
}

void CTextAtt::SetWrapping(int wrapping)
{
    if (wrapping == m_frame.GetWrapping())
        return;
    {
        const auto guard = Lock();
        Compose();
        // A copy taken before the lines are dropped, since the old left edge is needed below to
        // place the new box.
        Lettrix::CLayRect box = GetColumn().GetFlowBox();
        m_frame.SetWrappingValue(wrapping);
        m_layout->SetColumnWrapping(wrapping);
        m_layout->Uncompose();
        if (wrapping == 1) {
            // An unwrapped frame keeps its left edge and takes the width of its widest line.
            Compose();
            box.right = box.left + GetColumn().GetMeasure();
            GetColumn().SetFlowBox(box);
        }
    }
    // Called after the lock's scope has ended, for the same reason as in EditTextFills: the
    // owner's locks come before the story's.
    NotifyOwner();
}

// Only the settings named in the mask are taken over, through the setters where there is one, so
// that the layout follows. Wrapping goes before the measure because SetWrapping may resize the
// flow box, and the measure asked for should be the last word.
void CTextAtt::ApplyAtts(const CTextAttAtts& atts, std::uint32_t mask)
{
    if (mask & CTextAttAtts::ChangeAlign)
        SetAlign(atts.align);
    if (mask & CTextAttAtts::ChangeScaleWithObject)
        m_frame.scaleWithObject = atts.scaleWithObject;
    if (mask & CTextAttAtts::ChangeWrapping)
        SetWrapping(atts.GetWrapping());
    if (mask & CTextAttAtts::ChangeWrapMargins)
        SetWrapMargins(atts.wrapLeft, atts.wrapTop, atts.wrapRight, atts.wrapBottom);
    if (mask & CTextAttAtts::ChangeMeasure)
        SetMeasure(atts.measure);
}

void CTextAtt::SetColumnCount(int count)
{
    // At least one column stays, so 0 or -3 becomes 1.
    count = std::max(count, 1);
    const auto guard = Lock();
    // Columns are removed from the end: going from 4 to 2 removes indexes 2 and 3. The first one,
    // which holds the text frame, is kept.
    if (m_layout->GetColumnCount() > count)
        m_layout->Remove(count, m_layout->GetColumnCount() - 1);
    while (m_layout->GetColumnCount() < count)
        m_layout->ClientAppend(MakePtr<Lettrix::CColumn>());
}

// ---- Frame changes ----

void CTextAtt::ScaleText(const Lettrix::CLayRect& newRect, const Lettrix::CLayRect& oldRect)
{
    // The test for empty rectangles also protects the divisions below from a zero width or height.
    if (!m_frame.scaleWithObject || newRect.IsEmpty() || oldRect.IsEmpty())
        return;
    const double sx = newRect.Width() / oldRect.Width();
    const double sy = newRect.Height() / oldRect.Height();
    if (sx == 1.0 && sy == 1.0)
        return;
    // The margins follow the frame even when there is no text to scale. Going from 100 by 50 to
    // 200 by 50 doubles the left and right margins and leaves the top and bottom ones.
    m_frame.wrapLeft *= sx;
    m_frame.wrapRight *= sx;
    m_frame.wrapTop *= sy;
    m_frame.wrapBottom *= sy;
    if (IsEmpty())
        return;
    const TextAttNotifySuppressor quiet(m_suppress);
    const auto guard = Lock();
    ApplyToAll(MakePtr<Lettrix::CCmdScaleText>(sx, sy));
    // The command changed the attributes under the current selection, so the selection has to read
    // them again.
    if (Lettrix::CSelection* selection = GetSelection())
        selection->UpdateAtts();
}

// Makes the rectangle the first column's flow box, scaling the text with it when the settings say
// so. The former transform is replaced, not extended; a caller that wants to keep it stores it
// again afterwards, as MoveScaleIntoLayout does.
void CTextAtt::FitToRect(const CRect& rect, const O2DLtGeneral& extra)
{
    const auto guard = Lock();
    // ScaleText compares the new rectangle with the current column box, which for artistic text is
    // right only once the text is composed.
    Compose();
    CRect normal = rect;
    normal.NormalizeRect();
    ScaleText(TextAttLayRect(normal), GetColumnRect());
    Compose();
    GetColumn().SetFlowBox(TextAttLayRect(normal));
    // A rectangle given with swapped corners mirrors the text; the column keeps a normal box.
    m_transform.Set(rect, normal);
    m_transform += extra;
}

void CTextAtt::FlowIntoOutline(const O2DPolyPolyCurve& outline, const O2DLtGeneral& extra)
{
    const auto guard = Lock();
    // The box is fitted to the outline's bounds first; the shapes added afterwards then narrow the
    // lines within it.
    FitToRect(outline.GetBBox(), extra);
    const RECT margins = m_frame.GetWrapMarginsRect();
    std::vector<CPtr<Lettrix::CWrapShape>> shapes;
    for (int i = 0; i < outline.GetSize(); ++i) {
        std::vector<Lettrix::CLayPoint> points;
        std::vector<int> counts;
        O2DPolyPolygon rings;
        // Wrap shapes are made of polygons, so the curves are flattened. The rings of one curve
        // stay together in one shape, which lets an inner ring belong to its outer one.
        outline.GetAt(i).ExpandAdaptive(rings, 1);
        for (int r = 0; r < rings.GetPolyCount(); ++r) {
            const O2DArrayPoint ring = rings.GetPolyAt(r);
            for (int k = 0; k < ring.GetSize(); ++k)
                points.push_back({double(ring[k].x), double(ring[k].y)});
            // The points of all rings lie in one list, and the counts tell where each ring ends:
            // rings of 4 and 3 points give 7 points and the counts 4 and 3.
            counts.push_back(ring.GetSize());
        }
        auto shape = MakePtr<Lettrix::CWrapShape>();
        shape->SetWrapStyle(Lettrix::WrapStyle::Inside);
        shape->SetBorders({double(margins.left), double(margins.top), double(margins.right), double(margins.bottom)});
        shape->SetPolyPolygon(points, counts);
        shapes.push_back(shape);
    }
    GetColumn().SetWrapShapes(shapes, 0);
}

void CTextAtt::ConvertToArtistic()
{
    const auto guard = Lock();
    Lettrix::CColumn& column = GetColumn();
    column.OnWrapShapesChanged();
    column.RemoveWrapShapes(1);
    // From here the layout and the frame get the same artistic settings that the constructor gives
    // to text created as artistic.
    m_layout->SetArtisticAlignOveridesPara(false);
    m_layout->SetIsArtisticHeight(true);
    m_layout->SetIsArtistic(true);
    m_frame.scaleWithObject = true;
    SetColumnCount(1);
    GetColumn().SetIsSingleLineOnly(false);
    // Only the wrapping value 2 is replaced; other values stay.
    if (m_frame.GetWrapping() == 2)
        SetWrapping(1);
}

// ---- Persistence ----

bool CTextAtt::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const auto guard = Lock();
    // The class name written with the object is what ReadStory and ReadLayout use to tell this
    // form from the first one, which has none.
    node->PutChild("Story")->PutObject(m_story.get(), m_story->GetRuntimeClassName());
    node->PutChild("Layout")->PutObject(m_layout.get(), m_layout->GetRuntimeClassName());
    // The first column, whose flow box is the text frame (the layout keeps it too; a layout written without
    // its columns takes it from here).
    if (const Lettrix::CColumn* column = m_layout->GetFirstColumn()) {
        IClassProperty* columnNode = node->PutChild("Column");
        const Lettrix::CLayRect& box = column->GetFlowBox();
        columnNode->PutValue("Left", CVariant(box.left));
        columnNode->PutValue("Top", CVariant(box.top));
        columnNode->PutValue("Right", CVariant(box.right));
        columnNode->PutValue("Bottom", CVariant(box.bottom));
    } else if (node->WritesDefaults()) {
        node->PutChild("Column");
    }
    // An identity transform is left out unless defaults are wanted; SetProperties sets the
    // identity for a missing value when the node asks for resets.
    if (!m_transform.IsIdentity() || node->WritesDefaults())
        node->PutValue("Transform", m_transform.ToVariant());
    m_frame.GetProperties(node->PutChild("Atts"));
    // The owner is the object being written around this attachment: the node refers to it rather than
    // writing it again inside itself.
    if (m_owner || node->WritesDefaults()) {
        // When defaults are written without an owner the node stays empty, and readOwner takes
        // that as no owner.
        IClassProperty* owner = node->PutChild("Owner");
        if (m_owner)
            owner->PutValue(kTextAttOwnerReference, CVariant(QStringLiteral("Enclosing")));
    }
    return true;
}

void CTextAtt::ReadStory(IClassProperty* node)
{
    if (!node)
        return;
    if (!TextAttNodeNamesClass(node)) {
        // The first form: the story's own nodes, read into a copy so that a damaged story changes nothing.
        auto story = MakePtr<Lettrix::CStory>(m_story->GetRoot());
        // The contents are assigned into the existing story and the object is kept, because the
        // layout is attached to it.
        if (story->SetProperties(node))
            *m_story = *story;
        return;
    }
    CPtr<Lettrix::CStory> story(ReadChildObject<Lettrix::CStory>(node));
    if (!story)
        return;
    // The composed lines describe the old text, so they are dropped before the text is replaced.
    m_layout->Uncompose();
    *m_story = *story;
}

void CTextAtt::ReadLayout(IClassProperty* node)
{
    if (!node)
        return;
    if (!TextAttNodeNamesClass(node)) {
        auto layout = MakePtr<Lettrix::CLayout>();
        // A layout that cannot be read is discarded, and the attachment keeps the one it has.
        if (layout->SetProperties(node))
            AdoptLayout(layout);
        return;
    }
    CPtr<Lettrix::CLayout> layout(ReadChildObject<Lettrix::CLayout>(node));
    if (!layout)
        return;
    // Older files hold the program's own layout class: a plain engine layout with its settings takes its place.
    if (dynamic_cast<CVantilLayout*>(layout.get()))
        layout = layout->Clone(true);
    AdoptLayout(layout);
}

bool CTextAtt::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const auto guard = Lock();
    // The layout comes first: ReadStory uncomposes it and readColumn writes into its first column,
    // and both have to meet the layout just read.
    ReadLayout(node->GetChild("Layout"));
    ReadStory(node->GetChild("Story"));
    readColumn(node);
    CVariant value;
    // The second name is tried only when the first is missing, and the settings below follow the
    // same pattern. A value that cannot be converted leaves the transform as it was.
    if (node->GetValue("Transform", value) || node->GetValue("TextTransform", value)) {
        if (const auto t = O2DLtGeneral::FromVariant(value))
            m_transform = *t;
    } else if (node->ResetsMissing()) {
        m_transform.SetToIdentity();
    }
    if (IClassProperty* atts = node->GetChild("Atts"))
        m_frame.SetProperties(atts);
    else if (IClassProperty* old = node->GetChild("TextAttAtts"))
        m_frame.SetProperties(old);
    readOwner(node);
    // The transform, settings and column box may have changed since the layout was read, so
    // nothing composed until now is kept.
    m_layout->Uncompose();
    return true;
}

void CTextAtt::readColumn(IClassProperty* node)
{
    const IClassProperty* column = node->GetChild("Column");
    const IClassProperty* layout = node->GetChild("Layout");
    // A layout that brought its columns has the frame already.
    if (!column || (layout && layout->GetChild("Columns")))
        return;
    Lettrix::CColumn* first = m_layout->GetFirstColumn();
    double edges[4] = {};
    const char* const names[4] = {"Left", "Top", "Right", "Bottom"};
    // The box is set only after all four edges have passed. A single missing or unusable edge
    // leaves the column as it is.
    for (int i = 0; i < 4; ++i) {
        CVariant value;
        // Outside input: only finite edges of a sane size count.
        if (!first || !column->GetValue(names[i], value) || !value.ToDouble(edges[i]) || !std::isfinite(edges[i])
            || std::abs(edges[i]) > kTextAttLargestEdge)
            return;
    }
    first->SetFlowBox({edges[0], edges[1], edges[2], edges[3]});
}

void CTextAtt::readOwner(IClassProperty* node)
{
    // Only the enclosing object can be the owner, and it is the one reading: it keeps itself (a new attachment
    // gets it when the object takes it). Without the node the attachment has no owner.
    const IClassProperty* owner = node->GetChild("Owner");
    CVariant reference;
    // The presence of the reference is enough; its text is not compared. When it is there, the
    // current owner is left untouched.
    if (!owner || !owner->GetValue(kTextAttOwnerReference, reference))
        SetOwner(nullptr);
}

CPtr<CTextAtt> GetTextAttOfColumn(const Lettrix::CColumn* column)
{
    // Null for a null column, for a column without a frame, and for one whose frame is another
    // kind of object.
    auto* text = column ? dynamic_cast<CTextAtt*>(column->GetFrame()) : nullptr;
    return CPtr<CTextAtt>(text);
}

CPtr<CTextAtt> GetTextAttOfLogPos(const Lettrix::CLogPos& pos)
{
    const Lettrix::CStory* story = pos.GetStory();
    // A position names only a story, so the story's first layout and its first column stand for
    // it. Without a story or a layout the result is null.
    const Lettrix::CLayout* layout = story ? story->GetFirstLayout() : nullptr;
    return layout ? GetTextAttOfColumn(layout->GetFirstColumn()) : nullptr;
}
