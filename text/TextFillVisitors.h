#pragma once
// Walks over the text fills of a story (glyph attribute 1, a CTextFillAtt), to change them (shade, fill,
// opacity, blend mode, transform) or to look at them (colours, blend checks), over the whole text or only the
// selection. Changes go through frozen copies applied as deltas, so the stories' shared sets stay untouched.
#include "platform/textengine/VisitorLogical.h"

#include <functional>

class CTextFillAtt;
namespace Lettrix {
class CStory;
class CSelection;
} // namespace Lettrix

class CTextFillAttVisitor : public Lettrix::CVisitorLogical {
public:
    // Changes one fill (a mutable copy); a visitor that changes overrides it. The default is a failed check.
    virtual void Visit(CTextFillAtt& fill);
    // Looks at one fill; a visitor that only reads answers IsConst true and overrides it.
    virtual void VisitConst(const CTextFillAtt& fill);

    // Cuts the stretch into runs of one attribute set and visits the fill of each.
    void VisitRun(const Lettrix::CLogPos& first, const Lettrix::CLogPos& end) override;
    // The typing attributes of the selection (changing visitors only).
    void VisitSelectionAtts(Lettrix::CSelection& sel) override;
};

// A changing visitor that calls change on every fill.
class CTextFillEditVisitor : public CTextFillAttVisitor {
public:
    explicit CTextFillEditVisitor(std::function<void(CTextFillAtt&)> change) : m_change(std::move(change)) {}
    bool IsConst() const override { return false; }
    void Visit(CTextFillAtt& fill) override { m_change(fill); }

private:
    std::function<void(CTextFillAtt&)> m_change;
};

// A reading visitor that calls look on every fill.
class CTextFillInspectVisitor : public CTextFillAttVisitor {
public:
    explicit CTextFillInspectVisitor(std::function<void(const CTextFillAtt&)> look) : m_look(std::move(look)) {}
    void VisitConst(const CTextFillAtt& fill) override { m_look(fill); }

private:
    std::function<void(const CTextFillAtt&)> m_look;
};

// Visits the fills of story under its root's lock. With selectionOnly, the selection's range (a paragraph mark
// is taken in when a caret or a selection from a paragraph's start ends just before it) and, for a caret, its
// typing attributes; otherwise the whole story, after which a changing visit refreshes the selection's attributes.
void ApplyTextFillVisitor(Lettrix::CStory& story, Lettrix::CSelection* sel, CTextFillAttVisitor& visitor,
                          bool selectionOnly);

// Blend checks over the whole story: some fill blends in mode 16 (it needs what lies behind); some fill uses
// a mode other than 0 and 16.
bool TextNeedsBlendBackground(Lettrix::CStory& story);
bool TextHasBlendMode(Lettrix::CStory& story);

// Moves each run's baseline shift (glyph integer 14) and vertical offset into a relative vertical offset (glyph
// float 3, a share of the size), as text coming from elsewhere needs. A run of size 0 keeps its values: there
// is no share of nothing.
void ConvertAdvances(Lettrix::CStory& story);
