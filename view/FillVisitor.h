#pragma once
// CFillVisitor: a snapshot of the fill-related state of the objects it visits (brush and pen fills, the glyph
// attributes of their text, groups' opacities) that can be put back. The colour pane changes the selected
// objects directly during a live preview and restores the snapshot when the preview ends. A copy holds copies
// of the snapshot's fills and glyph attributes of its own.
#include "objects/ObjectVisitor.h"

#include <memory>
#include <vector>

class CSelection;

namespace OrvexGDI {
class CFill;
}
namespace Lettrix {
class CUndoGlyphAtts;
}

class CFillVisitor : public CObjectVisitor {
public:
    enum RecordFlag { RecordBrush = 1, RecordPen = 2 };

    CFillVisitor();
    CFillVisitor(const CFillVisitor& other);
    CFillVisitor& operator=(const CFillVisitor&) = delete;
    ~CFillVisitor() override;

    // flags: RecordBrush and RecordPen; textTarget: the brush fills of text glyphs rather than of shapes.
    void SetRecordFlags(int flags, bool textTarget);
    // Off: a selected group is recorded as a group (its opacity) and its children are not.
    bool m_descendIntoGroups = true;

    // Records the selection's objects; a null selection is a failed check and records nothing.
    void RecordSelection(CSelection* selection);
    // Nothing that matters was recorded: no fills of the kinds asked for and no groups.
    bool IsEmpty() const;
    // The recorded filled objects, then the recorded groups.
    std::vector<CPtr<CBaseDo>> GetRecordedObjects() const;
    // Puts the snapshot back; it stays valid until Clear.
    void Restore();
    void Clear();

    void VisitChildren(CDoContainer* container) override;
    void VisitChildrenEx(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

private:
    int m_flags = 0;
    bool m_textTarget = false;
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<std::unique_ptr<OrvexGDI::CFill>> m_penFills;     // one per object with RecordPen
    std::vector<std::unique_ptr<OrvexGDI::CFill>> m_brushFills;   // one per object with RecordBrush
    std::vector<std::unique_ptr<Lettrix::CUndoGlyphAtts>> m_glyphAtts;   // per object; null without text
    std::vector<CPtr<CBaseDo>> m_groups;
    std::vector<int> m_groupOpacities;   // parallel to m_groups, 0..255
};
