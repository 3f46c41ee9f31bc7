#pragma once
// CTweenOptions: how the in-between frames of an animated object are computed: the rotation direction, the
// shape of the motion path and the timing. A value; runs and key objects hold copies. Written by class name so
// that a reader can tell options from their absence.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

namespace OrvexGDI {

class CTweenOptions : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Inspect and change
    bool GetShortestRotation() const { return m_shortestRotation; }
    void SetShortestRotation(bool on) { m_shortestRotation = on; }
    // The rotation direction when the shortest rotation is off.
    bool GetDecreasingAngle() const { return m_decreasingAngle; }
    void SetDecreasingAngle(bool on) { m_decreasingAngle = on; }
    bool GetCurvedPath() const { return m_curvedPath; }
    void SetCurvedPath(bool on) { m_curvedPath = on; }
    bool GetDurationTiming() const { return m_durationTiming; }
    void SetDurationTiming(bool on) { m_durationTiming = on; }
    bool GetRotateOnPath() const { return m_rotateOnPath; }
    void SetRotateOnPath(bool on) { m_rotateOnPath = on; }

    // Compare
    bool operator==(const CTweenOptions& other) const;

    // Persist: each setting that is on (every setting when the node writes defaults); a missing one reads as
    // off only when the node resets missing values.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // Calls visit(name, member) for every setting, in the written order.
    template <class Visit>
    void VisitSettings(Visit&& visit);

    bool m_shortestRotation = false;
    bool m_decreasingAngle = false;
    bool m_curvedPath = false;
    bool m_durationTiming = false;
    bool m_rotateOnPath = false;
};

} // namespace OrvexGDI

using OrvexGDI::CTweenOptions;
