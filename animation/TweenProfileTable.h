#pragma once
// TweenProfileTable: the process-wide list of tween profiles, easing curves in the unit square from (0, 0) to
// (1, 1) that map the elapsed share of a tween to the share of the change. Kept in the user's settings as the
// binary value "TweenProfiles/TweenTable"; a missing or malformed value gives the straight default, which is
// stored at once.
#include "platform/geom/O2DDblCurve.h"

#include <QByteArray>

#include <vector>

class OCRegistry;

class TweenProfileTable {
public:
    // The table of the user's settings, read on first use.
    static TweenProfileTable& Instance();

    // An empty table; Load fills it.
    TweenProfileTable() = default;

    int GetCount() const { return static_cast<int>(m_profiles.size()); }
    const O2DDblCurve& GetProfile(int index) const { return m_profiles.at(static_cast<size_t>(index)); }
    // One straight profile.
    void SetDefaults();
    // A profile not from (0, 0) to (1, 1), or with a point that is not a number, is refused (false).
    bool Add(const O2DDblCurve& profile);

    // uint32 schema 1, uint32 count, then each profile as a uint32 size and its curve's bytes; little-endian.
    QByteArray ToBinary() const;
    // False, with the table unchanged, for another schema, a short value, bad counts or a refused profile.
    bool FromBinary(const QByteArray& bytes);

    // From the settings; without a readable value the defaults, saved back at once. True when the value was read.
    bool Load(OCRegistry& registry);
    bool Save(OCRegistry& registry) const;

private:
    std::vector<O2DDblCurve> m_profiles;
};
