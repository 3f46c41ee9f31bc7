/*
 * Collects fills, glyph attributes and group opacities while walking objects, and writes them back
 * on request. RecordSelection starts the walk, VisitObject stores what it is shown, and the
 * VisitChildren pair decides whether a group's contents are reached. The lists are tied together
 * by position: entry i of the fill and glyph lists belongs to m_objects[i], and entry i of
 * m_groupOpacities to m_groups[i]. SetRecordFlags has to come before recording, because Restore
 * reads the same flags to know which lists were filled.
 */
#include "view/FillVisitor.h"

#include "objects/BaseDo.h"
#include "objects/DoContainer.h"
#include "objects/FilledDo.h"
#include "objects/GroupDo.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/UndoGlyphAtts.h"
#include "text/TextAtt.h"
#include "document/Selection.h"

namespace {

// A null fill gives a null copy, so an object without one still takes its slot in the list.
std::unique_ptr<OrvexGDI::CFill> CopyOfFill(const OrvexGDI::CFill* fill)
{
    return fill ? fill->Clone() : nullptr;
}

} // namespace

CFillVisitor::CFillVisitor()
{
    // Groups are shown to the visitor themselves, so that their opacity is recorded.
    SetVisitContainers(true);
}

CFillVisitor::CFillVisitor(const CFillVisitor& other)
    : CObjectVisitor(), m_descendIntoGroups(other.m_descendIntoGroups), m_flags(other.m_flags),
      m_textTarget(other.m_textTarget), m_objects(other.m_objects), m_groups(other.m_groups),
      m_groupOpacities(other.m_groupOpacities)
{
    // The base part is built afresh rather than copied, so this setting has to be made again.
    SetVisitContainers(true);
    for (const auto& fill : other.m_penFills)
        m_penFills.push_back(CopyOfFill(fill.get()));
    for (const auto& fill : other.m_brushFills)
        m_brushFills.push_back(CopyOfFill(fill.get()));
    for (const auto& atts : other.m_glyphAtts)
        m_glyphAtts.push_back(atts ? std::make_unique<Lettrix::CUndoGlyphAtts>(*atts) : nullptr);
}

CFillVisitor::~CFillVisitor() { Clear(); }

void CFillVisitor::SetRecordFlags(int flags, bool textTarget)
{
    m_flags = flags;
    m_textTarget = textTarget;
}

void CFillVisitor::RecordSelection(CSelection* selection)
{
    if (!OC_VERIFY(selection))
        return;
    // Nothing is cleared here: a second recording adds to the first unless Clear comes between.
    VisitSelection(selection);
}

// Glyph attributes do not count: with flags 0 and a single text object recorded, this still
// returns true.
bool CFillVisitor::IsEmpty() const
{
    const bool noPen = !(m_flags & RecordPen) || m_penFills.empty();
    const bool noBrush = !(m_flags & RecordBrush) || m_brushFills.empty();
    return noPen && noBrush && m_groups.empty();
}

std::vector<CPtr<CBaseDo>> CFillVisitor::GetRecordedObjects() const
{
    std::vector<CPtr<CBaseDo>> all = m_objects;
    all.insert(all.end(), m_groups.begin(), m_groups.end());
    return all;
}

void CFillVisitor::VisitChildren(CDoContainer* container)
{
    // The group was shown to the visitor as an object already; its children stay out when not descending.
    if (!container || (!m_descendIntoGroups && dynamic_cast<CGroupDo*>(container)))
        return;
    // Children are visited from the last index down, and a stop request ends the walk between two
    // children.
    for (int i = container->GetCount() - 1; i >= 0 && !IsStopped(); --i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (child)
            child->Accept(*this);
    }
}

void CFillVisitor::VisitChildrenEx(CDoContainer* container)
{
    if (!container || (!m_descendIntoGroups && dynamic_cast<CGroupDo*>(container)))
        return;
    for (int i = container->GetCount() - 1; i >= 0 && !IsStopped(); --i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (child)
            child->AcceptEx(*this);
    }
}

void CFillVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object))
        return;
    // An object goes to the group lists when it is itself the group it reports; otherwise the fill
    // branch below decides.
    if (const CPtr<CGroupDo> group = object->AsGroup(); group && group.get() == object.get()) {
        m_groups.push_back(object);
        m_groupOpacities.push_back(group->GetOpacity());
        return;
    }
    // Leaving before the first push keeps the lists the same length.
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    if (!filled)
        return;
    if (m_flags & RecordPen)
        m_penFills.push_back(CopyOfFill(filled->GetPenFill()));
    if (m_flags & RecordBrush)
        m_brushFills.push_back(CopyOfFill(filled->GetBrushFill(m_textTarget, true)));
    std::unique_ptr<Lettrix::CUndoGlyphAtts> glyphs;
    if (CTextAtt* text = object->GetTextAtts()) {
        glyphs = std::make_unique<Lettrix::CUndoGlyphAtts>();
        glyphs->StoreRange(text->GetStory().GetAll());
    }
    // Pushed even when null, so that the index still matches m_objects.
    m_glyphAtts.push_back(std::move(glyphs));
    m_objects.push_back(object);
}

void CFillVisitor::Restore()
{
    // Opacities go back before the fill sizes are checked, so a mismatch there does not hold them
    // up.
    OC_VERIFY(m_groupOpacities.size() == m_groups.size());
    for (size_t i = 0; i < m_groups.size() && i < m_groupOpacities.size(); ++i) {
        if (const CPtr<CGroupDo> group = m_groups[i]->AsGroup())
            group->SetOpacity(m_groupOpacities[i]);
    }
    // A kind that was not asked for is not tested: with RecordBrush alone, three objects need
    // three brush fills and no pen fills.
    const bool penMatches = !(m_flags & RecordPen) || m_penFills.size() == m_objects.size();
    const bool brushMatches = !(m_flags & RecordBrush) || m_brushFills.size() == m_objects.size();
    if (!OC_VERIFY(penMatches && brushMatches))
        return;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        auto* filled = dynamic_cast<CFilledDo*>(m_objects[i].get());
        if (!OC_VERIFY(filled))
            return;
        if (m_flags & RecordPen)
            filled->SetPenFill(m_penFills[i].get());
        if (m_flags & RecordBrush)
            filled->SetBrushFill(m_brushFills[i].get(), m_textTarget, true);
        CTextAtt* text = m_objects[i]->GetTextAtts();
        if (text && i < m_glyphAtts.size() && m_glyphAtts[i])
            m_glyphAtts[i]->RestoreRange(text->GetStory().GetAll());
    }
}

void CFillVisitor::Clear()
{
    m_objects.clear();
    m_penFills.clear();
    m_brushFills.clear();
    m_glyphAtts.clear();
    m_groups.clear();
    m_groupOpacities.clear();
}
