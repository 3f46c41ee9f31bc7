/*
 * Opens each ICC file found in the profile folders with Little CMS and files it by device class
 * and colour space. All the work happens in the constructor; afterwards the lists do not change,
 * so profiles installed later need a new enumerator. Names are matched across folders in the order
 * CColourProfile gives them.
 */
#include "platform/gdi/ColourProfileEnumerator.h"

#include "platform/gdi/ColourProfile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <lcms2.h>

#include <array>

namespace OrvexGDI {

namespace {

// Larger files are not colour profiles anyone installs; they are not opened.
constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

// Looks in each folder and one level below it, the same depth and order as
// CColourProfile::FindProfile.
QStringList ProfileFiles()
{
    const QStringList filters{QStringLiteral("*.icc"), QStringLiteral("*.icm")};   // any case
    QStringList files;
    for (const QString& folder : CColourProfile::GetProfileFolders()) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        QStringList dirs{dir.path()};
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            dirs << dir.filePath(sub);
        for (const QString& d : dirs) {
            for (const QFileInfo& info : QDir(d).entryInfoList(filters, QDir::Files)) {
                // The size comes from the directory entry, so a large file is left out before
                // anything reads it.
                if (info.size() <= kMaxProfileBytes)
                    files << info.filePath();
            }
        }
    }
    return files;
}

QString Description(cmsHPROFILE profile, const QString& fallback)
{
    std::array<char, 256> text{};
    const cmsUInt32Number n = cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(),
                                                     cmsUInt32Number(text.size()));
    // The count includes the closing zero, so 1 means an empty text and 0 means none. A
    // description of blanks alone also gives way to the file name.
    const QString description = n > 1 ? QString::fromLatin1(text.data()).trimmed() : QString();
    return description.isEmpty() ? fallback : description;
}

} // namespace

CColourProfileEnumerator::CColourProfileEnumerator()
{
    QSet<QString> seen;   // the first folder holding a name wins, as CColourProfile finds it
    for (const QString& path : ProfileFiles()) {
        const QString name = QFileInfo(path).fileName();
        if (seen.contains(name))
            continue;
        // Little CMS takes a narrow path, so the name is put into the file system's encoding
        // first.
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        if (!profile)
            continue;
        seen.insert(name);
        const Profile entry{Description(profile, name), name};
        const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
        const cmsProfileClassSignature kind = cmsGetDeviceClass(profile);
        // Leaves out device links, abstract and named-colour profiles; colour-space profiles are
        // let in beside the three device classes.
        const bool device = kind == cmsSigInputClass || kind == cmsSigDisplayClass || kind == cmsSigOutputClass
                            || kind == cmsSigColorSpaceClass;
        if (device && space == cmsSigRgbData)
            m_rgb.push_back(entry);
        if (device && space == cmsSigCmykData)
            m_cmyk.push_back(entry);
        // The lists overlap: an RGB display profile is in both the RGB and the monitor list. The
        // printer list takes output profiles of any colour space.
        if (kind == cmsSigDisplayClass && space == cmsSigRgbData)
            m_monitor.push_back(entry);
        if (kind == cmsSigOutputClass)
            m_printer.push_back(entry);
        cmsCloseProfile(profile);
    }
}

const std::vector<CColourProfileEnumerator::Profile>& CColourProfileEnumerator::GetPrinterProfiles(int) const
{
    return m_printer;
}

QString CColourProfileEnumerator::GetProfileFromDescription(const QString& description) const
{
    // The order decides between profiles that share a description. The printer list still matters
    // at the end: an output profile that is neither RGB nor CMYK, such as a grey one, is only
    // there.
    for (const auto* list : {&m_rgb, &m_cmyk, &m_monitor, &m_printer}) {
        for (const Profile& p : *list) {
            if (p.description == description)
                return p.fileName;
        }
    }
    return {};
}

} // namespace OrvexGDI
