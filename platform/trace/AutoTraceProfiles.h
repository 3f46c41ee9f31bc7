#pragma once
// The settings of an auto-trace and the named profiles that hold them. The installation's profiles live in
// "Profiles.xml" of the profiles folder, a person's own ones in their user profiles file, in the same form:
//   <AutoTraceProfiles><Profile name="Logo" colours="8" smoothing="30" detail="80"/></AutoTraceProfiles>
// ("mono" set to 1 traces the dark parts of a picture as black shapes, its light parts left out).
// TraceWithProfile turns a picture into one filled outline per colour, reported to a TraceCurveNotify.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;
class TraceCurveNotify;
namespace OrvexGDI {
class CLtBitmap;
}

struct AutoTraceProfile {
    QString name;
    int colours = 8;      // at most this many colours, 2..64
    int smoothing = 30;   // 0..100: merges near colours and drops small specks
    int detail = 70;      // 0..100: how large the traced picture is and how sharp its corners stay
    bool mono = false;
};

// What a trace is given: the folders, the picture, where its outlines go and the profile asked for (empty: the
// dialog's own choice).
struct AutoTraceUtilityParameters {
    QString profilesFolder;
    QString userProfilesFile;
    QString howToPath;
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    TraceCurveNotify* store = nullptr;
    QString profileName;
    QWidget* parent = nullptr;
    bool autoExpandFull = false;
    int autoExpandStyle = 0;
};

class AutoTraceProfiles {
public:
    static constexpr int kMaxMenuProfiles = 16;

    // Reads the installation's profiles, then the person's; 0 when at least one was read.
    int Load(const AutoTraceUtilityParameters& parameters);
    const std::vector<AutoTraceProfile>& GetProfiles() const { return m_profiles; }
    // The profile of that name, null when there is none.
    const AutoTraceProfile* Find(const QString& name) const;

    // The profiles of one file; none when it cannot be read.
    static std::vector<AutoTraceProfile> ReadFile(const QString& path);

private:
    std::vector<AutoTraceProfile> m_profiles;
};

// Traces picture with profile's settings: each colour's outline (holes kept) goes to store as one curve, most used
// colour first, each later one drawn over the ones before it, so colours meet without gaps. Points are picture
// pixels mapped by the store's transform. progress(0..100) may stop the trace by answering false. 0 when some
// outline was reported.
int TraceWithProfile(const OrvexGDI::CLtBitmap& picture, const AutoTraceProfile& profile, TraceCurveNotify& store,
                     const std::function<bool(int)>& progress = {});
