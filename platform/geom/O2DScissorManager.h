#pragma once
// The decorated edges a cut can take (waves, zigzags and the like). Each profile is one period of its motif:
// points (u 0..1 along the period, v -1..1 across it) joined by straight lines. Profiles keep their index for
// good, since projects store it. Immutable after its first use, which is thread-safe.
#include "platform/geom/O2DDblPoint.h"

#include <QString>

#include <vector>

struct O2DScissorProfile {
    QString name;
    // Ascending u from 0 to 1.
    std::vector<O2DDblPoint> motif;

    // v at u (wrapped into 0..1), by straight interpolation between the motif's points.
    double OffsetAt(double u) const;
};

class O2DScissorManager {
public:
    static const O2DScissorManager& GetInstance();

    int GetCount() const { return static_cast<int>(m_profiles.size()); }
    // Null out of range.
    const O2DScissorProfile* GetAt(int i) const;
    // Empty out of range.
    QString GetName(int i) const;

private:
    O2DScissorManager();

    std::vector<O2DScissorProfile> m_profiles;
};
