/*
 * Holds one rectangle and moves it through two stored forms: a fixed-size binary record and a
 * named property. Save and Load must agree on the order of the fields and on their width. Both
 * loading paths leave the box alone when there is nothing to read, unless the property node asks
 * for a reset.
 */
#include "view/SelectionInfo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "view/ViewSpaces.h"

#include <QtEndian>

OC_IMPLEMENT_DYNCREATE(CSelectionInfo, "CSelectionInfo")

namespace {

constexpr const char* kBaseBoxProperty = "BaseBox";

void AppendSelectionInfoInt(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Does no range check of its own; Load makes sure the whole record is present first.
qint32 ReadSelectionInfoInt(const QByteArray& bytes, qsizetype pos)
{
    return qFromLittleEndian<qint32>(bytes.constData() + pos);
}

} // namespace

CPoint CSelectionInfo::GetBaseOrigin(const CViewSpaces& spaces, int spreadIndex) const
{
    // A copy, so the transform leaves the stored box unchanged.
    CPoint origin = m_baseBox.TopLeft();
    spaces.GetSpreadToTileTransform(spreadIndex, false).ApplyTo(origin);
    return origin;
}

void CSelectionInfo::Save(QByteArray& out) const
{
    AppendSelectionInfoInt(out, kSchema);
    for (const LONG value : {m_baseBox.left, m_baseBox.top, m_baseBox.right, m_baseBox.bottom})
        AppendSelectionInfoInt(out, qint32(value));
}

bool CSelectionInfo::Load(const QByteArray& bytes, qsizetype& pos)
{
    // Four bytes of schema and four values of four bytes: 20 in all, so 19 remaining bytes are
    // refused.
    constexpr qsizetype kStoredBytes = 4 + 16;
    if (pos < 0 || bytes.size() - pos < kStoredBytes)
        return false;
    m_baseBox = CRect(ReadSelectionInfoInt(bytes, pos + 4), ReadSelectionInfoInt(bytes, pos + 8),
                      ReadSelectionInfoInt(bytes, pos + 12), ReadSelectionInfoInt(bytes, pos + 16));
    // Moves past the record only on success, leaving pos ready for whatever follows.
    pos += kStoredBytes;
    return true;
}

bool CSelectionInfo::GetProperties(IClassProperty* node)
{
    if (!OC_VERIFY(node))
        return false;
    node->PutValue(kBaseBoxProperty, CVariant(RECT(m_baseBox)));
    return true;
}

bool CSelectionInfo::SetProperties(IClassProperty* node)
{
    if (!OC_VERIFY(node))
        return false;
    CVariant value;
    RECT box{};
    // A value that is present but does not convert to a rectangle is treated like a missing one.
    if (node->GetValue(kBaseBoxProperty, value) && value.ToRect(box))
        m_baseBox = box;
    else if (node->ResetsMissing())
        m_baseBox = CRect();
    return true;
}
