#pragma once
// CTweenOptions: how the in-between frames of an animated object are computed: the rotation direction, the
// shape of the motion path and the timing. A value; runs and key objects hold copies. Written by class name so
// that a reader can tell options from their absence.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <array>
#include <memory>

class O2DDblCurve;

namespace OrvexGDI {

class CTweenOptions : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // What an envelope eases between two key objects.
    enum Envelope { Position = 0, Morph = 1, Scale = 2, Rotation = 3, Shear = 4, Colour = 5, Transparency = 6 };
    static constexpr int kEnvelopeCount = 7;

    CTweenOptions();
    CTweenOptions(const CTweenOptions& other);
    CTweenOptions& operator=(const CTweenOptions& other);
    ~CTweenOptions() override;

    // Envelopes: curves from (0,0) to (1,1), the diagonal unless set. A curve that does not run from (0,0) to
    // (1,1), or holds a point that is not a number, is taken as the diagonal.
    const O2DDblCurve& GetTweenEnvelope(int kind) const;
    void SetTweenEnvelope(int kind, const O2DDblCurve& curve);
    bool HasDefaultEnvelope(int kind) const;
    // The eased fraction at t: the y of the envelope's point at fraction t of its length, clamped to 0..1.
    double GetFactor(int kind, double t) const;
    // The diagonal every envelope starts as.
    static const O2DDblCurve& DiagonalEnvelope();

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

    // Persist: each setting that is on (every setting when the node writes defaults), and each envelope that is
    // not the diagonal ("Envelope0".."Envelope6"); a missing setting reads as off, a missing envelope as the
    // diagonal, only when the node resets missing values.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // Calls visit(name, member) for every setting, in the written order.
    template <class Visit>
    void VisitSettings(Visit&& visit);

    // An envelope with its points measured along its length once, when it is set: the factor is read off them.
    struct MeasuredEnvelope;
    // Null where the envelope is the diagonal; shared, as the curves never change once set.
    std::array<std::shared_ptr<const MeasuredEnvelope>, kEnvelopeCount> m_envelopes;
    bool m_shortestRotation = false;
    bool m_decreasingAngle = false;
    bool m_curvedPath = false;
    bool m_durationTiming = false;
    bool m_rotateOnPath = false;
};

} // namespace OrvexGDI

using OrvexGDI::CTweenOptions;
