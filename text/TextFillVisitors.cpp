/*
 * Walks the text of a story run by run and reads or replaces the fill of each run.
 * ApplyTextFillVisitor takes the lock and picks the range; the walk ends in VisitRun, which cuts
 * it where the attribute set changes. A reading visitor is handed the stored fill, a changing one
 * a clone that goes back into the story as a delta. The blend checks are reading walks that gather
 * one flag. The baseline conversion is a visitor of its own that works on numbers of the glyph set
 * and leaves fills alone.
 */
#include "text/TextFillVisitors.h"

#include "platform/kernel/Verify.h"
#include "platform/gdi/Fill.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextFillAtt.h"

#include <optional>

namespace {

constexpr int kBlendNeedsBackground = 16;

// A frozen changed copy of fill, as a delta of glyph attribute 1.
CPtr<Lettrix::CGlyphAttsDelta> changedFillDelta(const CTextFillAtt& fill, CTextFillAttVisitor& visitor)
{
    // The clone belongs to this call alone, so the visitor may write to it. It is frozen before
    // the delta takes it, because from then on glyph sets share it.
    const CPtr<Lettrix::CAtt> copy = fill.Clone();
    auto* mutableFill = static_cast<CTextFillAtt*>(copy.get());
    visitor.Visit(*mutableFill);
    mutableFill->MakeImmutable();
    return Lettrix::Delta(Lettrix::GlyphAttFill, copy.get());
}

// Holds the story's root lock when it has a root.
class TextFillRootLock {
public:
    explicit TextFillRootLock(Lettrix::CStory& story)
    {
        if (Lettrix::CRoot* root = story.GetRoot())
            m_lock.emplace(*root);
    }

private:
    std::optional<Lettrix::StoryRootLock> m_lock;
};

// Reports back a fill found by the blend checks.
bool anyTextFill(Lettrix::CStory& story, const std::function<bool(const CTextFillAtt&)>& test)
{
    bool found = false;
    // Once a fill has matched, found short-circuits the test; the walk still runs to its end.
    CTextFillInspectVisitor visitor([&](const CTextFillAtt& fill) { found = found || test(fill); });
    ApplyTextFillVisitor(story, nullptr, visitor, false);
    return found;
}

// The run-by-run change of the baseline shift into a relative offset.
class CConvertAdvancesVisitor : public Lettrix::CVisitorLogical {
public:
    bool IsConst() const override { return false; }
    void VisitRun(const Lettrix::CLogPos& first, const Lettrix::CLogPos& end) override
    {
        Lettrix::CStory* story = first.GetStory();
        int at = first.GetIndex();
        while (at < end.GetIndex()) {
            const CPtr<Lettrix::CGlyphAtts> atts = story->GetGlyph(at).GetAtts();
            // The end of the run is found before convert is called, because convert gives these
            // glyphs another set and they would no longer match atts.
            int stop = at + 1;
            while (stop < end.GetIndex() && story->GetGlyph(stop).GetAtts() == atts)
                ++stop;
            convert(story->gpos(at), story->gpos(stop), *atts);
            at = stop;
        }
    }

private:
    void convert(const Lettrix::CLogPos& first, const Lettrix::CLogPos& end, const Lettrix::CGlyphAtts& atts)
    {
        const std::int32_t shift = atts.Get(Lettrix::GlyphIntBaselineShift);
        const std::int32_t size = atts.Get(Lettrix::GlyphIntSize);
        // The size is the divisor below, so zero must not get past here. A run without a shift is
        // left as it is, its absolute offset included.
        if (shift == 0 || size == 0)
            return;
        if (!m_delta)
            m_delta = Lettrix::CGlyphAttsDelta::Make();
        // One delta serves all runs of the walk, so the values of the run before are cleared
        // first.
        m_delta->clear();
        m_delta->Add(Lettrix::GlyphIntBaselineShift, 0);
        // The shift is set to zero in the same delta that adds it to the offset, so it counts
        // once. A shift of 200 and an offset of 100 at size 1200 give (200 + 100) / 1200 = 0.25.
        m_delta->Add(Lettrix::GlyphFloatOffsetY, (double(shift) + atts.GetFlat().GetAbsOffsetY()) / double(size));
        ApplyGlyphDelta(first, end, *m_delta);
    }

    CPtr<Lettrix::CGlyphAttsDelta> m_delta;
};

} // namespace

void CTextFillAttVisitor::Visit(CTextFillAtt&) { OC_VERIFY(false); }

void CTextFillAttVisitor::VisitConst(const CTextFillAtt&) { OC_VERIFY(false); }

void CTextFillAttVisitor::VisitRun(const Lettrix::CLogPos& first, const Lettrix::CLogPos& end)
{
    Lettrix::CStory* story = first.GetStory();
    int at = first.GetIndex();
    while (at < end.GetIndex()) {
        const CPtr<Lettrix::CGlyphAtts> atts = story->GetGlyph(at).GetAtts();
        int stop = at + 1;
        while (stop < end.GetIndex() && story->GetGlyph(stop).GetAtts() == atts)
            ++stop;
        // A run without a fill attribute, or with one of another class, is passed over unchanged.
        if (const auto* fill = atts ? dynamic_cast<const CTextFillAtt*>(atts->Get(Lettrix::GlyphAttFill)) : nullptr) {
            // atts holds the fill alive while the delta replaces it in the story.
            if (IsConst())
                VisitConst(*fill);
            else
                ApplyGlyphDelta(story->gpos(at), story->gpos(stop), *changedFillDelta(*fill, *this));
        }
        at = stop;
    }
}

void CTextFillAttVisitor::VisitSelectionAtts(Lettrix::CSelection& sel)
{
    // VisitConst is called from VisitRun alone, so a reading visitor is not shown the typing fill.
    if (IsConst())
        return;
    const CPtr<Lettrix::CGlyphAtts> atts = sel.GetGlyphAtts();
    if (const auto* fill = atts ? dynamic_cast<const CTextFillAtt*>(atts->Get(Lettrix::GlyphAttFill)) : nullptr)
        sel.ApplyToGlyphAtts(*changedFillDelta(*fill, *this));
}

void ApplyTextFillVisitor(Lettrix::CStory& story, Lettrix::CSelection* sel, CTextFillAttVisitor& visitor, bool selectionOnly)
{
    // Held until return, so the range, the deltas and the refresh of the selection all see one
    // state of the story.
    const TextFillRootLock lock(story);
    if (selectionOnly) {
        if (!OC_VERIFY(sel && sel->GetStory() == &story))
            return;
        const Lettrix::CLogPos begin = sel->gbegin();
        Lettrix::CLogPos end = sel->gend_smart();
        // A caret, or a selection from a paragraph's start, at a paragraph's mark takes the mark in.
        const Lettrix::CParagraph* para = end.GetParagraph();
        // With a caret at index 5 on a paragraph mark the range grows from the empty 5 to 5 into 5
        // to 6, so the mark's own fill is visited.
        if (end.GetGlyph().GetKind() == Lettrix::CGlyph::ParaEnd && para == begin.GetParagraph()
            && (begin == end || begin.GetOffset() == 0))
            ++end;
        visitor.VisitRange(begin, end);
        // A selection's typing attributes are those of its first glyph, just changed; a caret's are its own.
        if (sel->empty())
            visitor.VisitSelectionAtts(*sel);
        return;
    }
    visitor.VisitStory(story);
    if (!visitor.IsConst() && sel)
        sel->UpdateAtts();
}

bool TextNeedsBlendBackground(Lettrix::CStory& story)
{
    return anyTextFill(story, [](const CTextFillAtt& fill) {
        return fill.GetFill() && fill.GetFill()->GetBlendMode() == kBlendNeedsBackground;
    });
}

bool TextHasBlendMode(Lettrix::CStory& story)
{
    return anyTextFill(story, [](const CTextFillAtt& fill) {
        // A text fill that holds no fill counts as mode 0, which is no blend.
        const int mode = fill.GetFill() ? fill.GetFill()->GetBlendMode() : 0;
        return mode != 0 && mode != kBlendNeedsBackground;
    });
}

void ConvertAdvances(Lettrix::CStory& story)
{
    // This walk calls VisitStory directly and not through ApplyTextFillVisitor, so it takes the
    // lock itself.
    const TextFillRootLock lock(story);
    CConvertAdvancesVisitor visitor;
    visitor.VisitStory(story);
}
