#include "view/CurveNodeIterator.h"

#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

CPtr<O2DPolyCurve> IteratorCurvesOf(CSelection* selection, int index)
{
    if (!selection || index < 0 || index >= selection->GetCount())
        return nullptr;
    const CPtr<CBaseDo> object = selection->GetChild(index);
    const auto* edit = dynamic_cast<const CCurveEditInterface*>(object.get());
    return edit ? edit->GetPolyCurve() : nullptr;
}

} // namespace

CurveNodeIterator::CurveNodeIterator() = default;
CurveNodeIterator::~CurveNodeIterator() = default;

void CurveNodeIterator::Init(CSelection* selection, bool onCurve, bool controlPoints, bool closingPoint)
{
    m_onCurve = onCurve;
    m_controlPoints = controlPoints;
    m_closingPoint = closingPoint;
    m_selection = selection;
    m_done = false;
    m_objectIndex = 0;
    m_curveIndex = 0;
    m_nodeIndex = -1;
    m_curves = nullptr;
    m_curve = nullptr;
    Next();
}

bool CurveNodeIterator::qualifies(int index) const
{
    const bool node = (m_curve->GetType(index) & O2DCurve::kKindMask) == O2DCurve::kNode;
    return (m_controlPoints || node) && (m_onCurve || !node);
}

void CurveNodeIterator::Next()
{
    if (m_done)
        return;
    while (m_selection && m_objectIndex < m_selection->GetCount()) {
        m_curves = IteratorCurvesOf(m_selection, m_objectIndex);
        for (; m_curves && m_curveIndex < m_curves->GetSize(); ++m_curveIndex, m_nodeIndex = -1) {
            m_curve = &m_curves->GetAt(m_curveIndex);
            int count = m_curve->GetPointCount();
            if (m_curve->IsClosed() && !m_closingPoint)
                --count;
            while (++m_nodeIndex < count) {
                if (qualifies(m_nodeIndex))
                    return;
            }
        }
        ++m_objectIndex;
        m_curveIndex = 0;
        m_nodeIndex = -1;
    }
    m_curves = nullptr;
    m_curve = nullptr;
    m_done = true;
}

CPtr<CBaseDo> CurveNodeIterator::GetObject() const
{
    if (!m_selection || m_objectIndex < 0 || m_objectIndex >= m_selection->GetCount())
        return nullptr;
    return m_selection->GetChild(m_objectIndex);
}

const O2DCurve* CurveNodeIterator::GetCurve() const
{
    if (!m_curves || m_curves->GetSize() == 0)
        return nullptr;
    return &m_curves->GetAt(std::min(m_curveIndex, m_curves->GetSize() - 1));
}

CPoint CurveNodeIterator::GetPoint() const
{
    const O2DCurve* curve = GetCurve();
    if (!curve || m_nodeIndex < 0 || m_nodeIndex >= curve->GetPointCount())
        return CPoint(0, 0);
    return curve->GetPoint(m_nodeIndex);
}

int CurveNodeIterator::GetPointMoveType() const
{
    const O2DCurve* curve = GetCurve();
    if (!curve || m_nodeIndex < 0 || m_nodeIndex >= curve->GetPointCount())
        return 0;
    return curve->GetPointMoveType(m_nodeIndex);
}

bool CurveNodeIterator::IsEndNode() const
{
    const O2DCurve* curve = GetCurve();
    return curve && (m_nodeIndex == 0 || m_nodeIndex == curve->GetPointCount() - 1);
}
