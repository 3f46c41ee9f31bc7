#pragma once
// CColourProfileEnumerator: the ICC profiles installed in the user's and the system's ICC folders, sorted into
// the lists the colour-management settings offer: RGB, CMYK, monitor and printer profiles.
#include <QString>

#include <vector>

namespace OrvexGDI {

class CColourProfileEnumerator {
public:
    struct Profile {
        QString description;   // the profile's own description, else its file name
        QString fileName;      // the name documents and settings store (CColourProfile finds it)
    };

    // Reads every profile once; files that are not profiles are passed over.
    CColourProfileEnumerator();

    // Input, display and output profiles of the colour space.
    const std::vector<Profile>& GetRGBProfiles() const { return m_rgb; }
    const std::vector<Profile>& GetCMYKProfiles() const { return m_cmyk; }
    // Display profiles.
    const std::vector<Profile>& GetMonitorProfiles() const { return m_monitor; }
    // Output profiles; kind is kept for callers.
    const std::vector<Profile>& GetPrinterProfiles(int kind = 0) const;
    // The file name of the first profile with that description; empty when none has it.
    QString GetProfileFromDescription(const QString& description) const;

private:
    std::vector<Profile> m_rgb;
    std::vector<Profile> m_cmyk;
    std::vector<Profile> m_monitor;
    std::vector<Profile> m_printer;
};

} // namespace OrvexGDI

using OrvexGDI::CColourProfileEnumerator;
