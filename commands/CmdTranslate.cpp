/*
 * Moves the selected objects one by one through moveBy, which serves both directions, so no
 * earlier positions are stored.
 */
#include "commands/CmdTranslate.h"

#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kMoveText = 569;   // "Move"

} // namespace

CCmdTranslate::CCmdTranslate(const O2DLtTranslate& offset) : m_offset(offset) {}

CCmdTranslate::CCmdTranslate(const CCmdTranslate& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_offset(other.m_offset)
{
}

CCmdTranslate::~CCmdTranslate() = default;

QString CCmdTranslate::GetDescription(int) const { return LoadResString(kMoveText); }
CPtr<OCCmd> CCmdTranslate::Clone() const { return MakePtr<CCmdTranslate>(*this); }

void CCmdTranslate::InnerDo(CSelection& selection) { moveBy(selection, m_offset); }

void CCmdTranslate::InnerUndo(CSelection& selection)
{
    // Negating both shifts gives the inverse directly: an offset of 10 and -4 is undone by -10 and
    // 4. No matrix inversion that could fail is needed, unlike in CCmdTransform.
    moveBy(selection, O2DLtTranslate(-m_offset.GetM13(), -m_offset.GetM23()));
}

void CCmdTranslate::moveBy(CSelection& selection, const O2DLtGeneral& offset)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            object->Transform(offset);
    }
    selection.UpdateObjectSpreads(false);
}
