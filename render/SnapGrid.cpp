/*
 * Joins two single-axis slices into one grid and handles its snapping, line colours and storage. A
 * snap request goes to the slice of its axis, which works in the plane's own units, and the result
 * is mapped back to the caller's. Storing gives each slice its own child node with the shared
 * colour and style beside them; loading tolerates absent parts.
 */
#include "render/SnapGrid.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CSnapGrid, "CSnapGrid")

namespace {

BYTE lightened(BYTE channel)
{
    // The product is an int, so it cannot wrap in a byte. The default 180, 180, 190 gives 216,
    // 216, 228; channels from 200 up all end at 240.
    return static_cast<BYTE>(std::min(channel * 6 / 5, 240));
}

} // namespace

bool ReadUIntProperty(IClassProperty* node, QAnyStringView name, quint32& value)
{
    CVariant stored;
    quint32 read = 0;
    if (!node || !node->GetValue(name, stored) || !stored.ToUInt32(read))
        return false;
    value = read;
    return true;
}

CSnapGrid::CSnapGrid() = default;

CPoint CSnapGrid::GetOrigin() const
{
    return {m_horizontal.GetOrigin(), m_vertical.GetOrigin()};
}

void CSnapGrid::SetOrigin(const CPoint& origin)
{
    m_horizontal.SetOrigin(origin.x);
    m_vertical.SetOrigin(origin.y);
}

COLORREF CSnapGrid::GetMinorColour() const
{
    return RGB(lightened(GetRValue(m_colour)), lightened(GetGValue(m_colour)), lightened(GetBValue(m_colour)));
}

int CSnapGrid::GetSnapOffset(const O2DLtBase& plane, bool horizontal, int v) const
{
    const CSnapGridSlice& slice = horizontal ? m_horizontal : m_vertical;
    const std::optional<O2DLtGeneral> inverse = plane.GetInverse();
    if (!inverse)
        return INT_MAX;
    // Snapping works on the plane's own lines: v is taken onto the plane as a length, snapped there and
    // brought back.
    const int onPlane = inverse->ApplyTo(v);
    const int offset = slice.GetSnapOffset(onPlane);
    if (offset == INT_MAX)
        return INT_MAX;
    // Summed in double, since a coordinate near the int limit plus an offset could overflow. On a
    // plane that doubles lengths, with gap 40 and origin 0, v = 100 becomes 50, the offset is -10,
    // and 40 maps back to 80: the move is -20.
    const double snapped = plane.ApplyTo(static_cast<double>(onPlane) + offset);
    const double move = std::round(snapped - v);
    // NaN fails this comparison too and so never reaches the cast.
    return std::fabs(move) < double(INT_MAX) ? static_cast<int>(move) : INT_MAX;
}

void CSnapGrid::ResetToDefaults()
{
    m_horizontal.ResetToDefaults();
    m_vertical.ResetToDefaults();
}

bool CSnapGrid::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (!m_horizontal.GetProperties(node->PutChild("Horizontal")) ||
        !m_vertical.GetProperties(node->PutChild("Vertical")))
        return false;
    node->PutValue("Colour", CVariant(static_cast<quint32>(m_colour)));
    if (m_style != kSolidLines || node->WritesDefaults())
        node->PutValue("Style", CVariant(m_style));
    return true;
}

bool CSnapGrid::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // A slice the tree lacks keeps its settings.
    if (IClassProperty* child = node->GetChild("Horizontal"))
        m_horizontal.SetProperties(child);
    if (IClassProperty* child = node->GetChild("Vertical"))
        m_vertical.SetProperties(child);
    quint32 colour = 0;
    if (ReadUIntProperty(node, "Colour", colour))
        m_colour = colour;
    else if (node->ResetsMissing())
        m_colour = 0;
    CVariant value;
    qint32 style = kSolidLines;
    if (node->GetValue("Style", value) && value.ToInt32(style))
        m_style = style;
    else if (node->ResetsMissing())
        m_style = kSolidLines;
    // Absent values are no failure; only a null node is.
    return true;
}
