#include "platform/gdi/TweenOptions.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTweenOptions, "CTweenOptions")

bool CTweenOptions::operator==(const CTweenOptions& other) const
{
    return m_shortestRotation == other.m_shortestRotation && m_decreasingAngle == other.m_decreasingAngle
           && m_curvedPath == other.m_curvedPath && m_durationTiming == other.m_durationTiming
           && m_rotateOnPath == other.m_rotateOnPath;
}

// One list for writing and reading, so that no setting is written without being read.
template <class Visit>
void CTweenOptions::VisitSettings(Visit&& visit)
{
    visit("ShortestRotation", m_shortestRotation);
    visit("DecreasingAngle", m_decreasingAngle);
    visit("CurvedPath", m_curvedPath);
    visit("DurationTiming", m_durationTiming);
    visit("RotateOnPath", m_rotateOnPath);
}

bool CTweenOptions::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    VisitSettings([node, all](const char* name, bool& on) {
        if (all || on)
            node->PutValue(name, CVariant(on));
    });
    return true;
}

bool CTweenOptions::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    VisitSettings([node, reset](const char* name, bool& on) {
        CVariant value;
        bool read = false;
        if (node->GetValue(name, value) && value.ToBool(read))
            on = read;
        else if (reset)
            on = false;
    });
    return true;
}

} // namespace OrvexGDI
