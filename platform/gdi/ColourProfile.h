#pragma once
// CColourProfile: finding ICC colour profiles by the file names documents and settings store. Profiles are
// looked up in the user's and the system's ICC folders; a name is a plain file name, never a path, so a name
// read from a file cannot reach elsewhere.
#include <QString>
#include <QStringList>

#include <functional>

namespace OrvexGDI {

class CColourProfile {
public:
    // Whether a profile file of that name is in one of the ICC folders.
    static bool ProfileExists(const QString& name);
    // The full path of the profile of that name; empty when there is none (or the name is not a plain file
    // name).
    static QString FindProfile(const QString& name);
    // The folders searched, user folders first.
    static QStringList GetProfileFolders();
    // Searches only these folders from now on (tests that need a known set of profiles); an empty list goes
    // back to the system's folders. User-interface thread, before profiles are looked up.
    static void SetProfileFolders(const QStringList& folders);

    // A profile that cannot be used is replaced by built-in sRGB (RGB) or the naive CMYK mapping, and reported
    // once per name: to the hook when one is installed (tests, the program's message), else to the log.
    using FallbackHook = std::function<void(const QString& name)>;
    static void SetFallbackHook(FallbackHook hook);
    // Reports name unless it was reported before in this process. Any thread.
    static void ReportFallback(const QString& name);
};

} // namespace OrvexGDI

using OrvexGDI::CColourProfile;
