/*
 * Passes the selected objects through one stored matrix, or on undo through its inverse, and then
 * has the selection update its objects' spreads. No earlier geometry is kept, so undo depends on
 * the matrix alone.
 */
#include "commands/CmdTransform.h"

#include "platform/common/OCResString.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kTransformText = 831;   // "Transform"

} // namespace

CCmdTransform::CCmdTransform(const O2DLtGeneral& transform, int textId) : m_transform(transform), m_textId(textId) {}

CCmdTransform::CCmdTransform(const CCmdTransform& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_transform(other.m_transform), m_textId(other.m_textId)
{
}

CCmdTransform::~CCmdTransform() = default;

QString CCmdTransform::GetDescription(int) const
{
    return LoadResString(m_textId > 0 ? static_cast<unsigned>(m_textId) : kTransformText);
}

CPtr<OCCmd> CCmdTransform::Clone() const { return MakePtr<CCmdTransform>(*this); }

void CCmdTransform::InnerDo(CSelection& selection)
{
    selection.TransformObjects(m_transform);
    selection.UpdateObjectSpreads(false);
}

void CCmdTransform::InnerUndo(CSelection& selection)
{
    const std::optional<O2DLtGeneral> inverse = m_transform.GetInverse();
    if (!inverse)
        return;
    selection.TransformObjects(*inverse);
    selection.UpdateObjectSpreads(false);
}

// The identity is ruled out on its own, so that a transform that changes nothing does not count as
// a move.
bool CCmdTransform::IsMoveOnly() const { return !m_transform.IsIdentity() && m_transform.IsTranslation(); }
