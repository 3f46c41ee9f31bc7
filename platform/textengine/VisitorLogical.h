#pragma once
// CVisitorLogical: a walk over the logical text of roots, stories, paragraphs, selections and ranges, down to
// runs: stretches of one paragraph's glyphs [first, end). Each level calls the next; a visitor overrides the
// levels it cares about. A visitor that is not const may change attributes of what it visits through
// ApplyGlyphDelta (the walk's positions stay valid: attribute changes keep every glyph where it is).
#include "platform/kernel/Ptr.h"
#include "platform/textengine/LogPos.h"

#include <QString>

#include <vector>

namespace Lettrix {

class CGlyphAttsDelta;
class CParagraph;
class CRoot;
class CSelection;
class CStory;

class CVisitorLogical {
public:
    virtual ~CVisitorLogical() = default;

    // True for visitors that only read.
    virtual bool IsConst() const { return true; }
    // Every story of the root that is not temporary.
    virtual void VisitRoot(CRoot& root);
    // Every paragraph of the story.
    virtual void VisitStory(CStory& story);
    // The paragraph's glyphs, its paragraph end included, as one run (the story end, which no position lies
    // past, is not visited).
    virtual void VisitParagraph(CParagraph& paragraph);
    // The selection's range; the smart form stops before a paragraph end the range takes in last.
    virtual void VisitSelection(CSelection& sel);
    virtual void VisitSelectionSmart(CSelection& sel);
    // [begin, end) cut at paragraph boundaries into runs.
    virtual void VisitRange(const CLogPos& begin, const CLogPos& end);
    void VisitRange(const CLogRange& range) { VisitRange(range.gbegin(), range.gend()); }
    // One stretch of one paragraph; nothing by default.
    virtual void VisitRun(const CLogPos& first, const CLogPos& end);
    // The selection's typing attributes; nothing by default.
    virtual void VisitSelectionAtts(CSelection& sel);

protected:
    // Applies delta to the glyphs [first, end) of their story (reports a failed check on a const visitor).
    void ApplyGlyphDelta(const CLogPos& first, const CLogPos& end, const CGlyphAttsDelta& delta);
};

// Collects the faces the visited text uses, in the order met, each once: face name, weight and italic.
class CVAddFontsUsed : public CVisitorLogical {
public:
    struct Face {
        QString name;
        int weight = 400;
        bool italic = false;
        friend bool operator==(const Face&, const Face&) = default;
    };

    void VisitRun(const CLogPos& first, const CLogPos& end) override;
    const std::vector<Face>& GetFaces() const { return m_faces; }

private:
    std::vector<Face> m_faces;
};

} // namespace Lettrix
