#pragma once
// What the tests read from the system rather than make: each file with the Debian package that brings it, which
// scripts/setup-deps installs. A test that misses one says which package to install instead of failing on a
// missing face or an empty path.
#include <QFile>
#include <QString>

#include <string>

// The package that brings a system file the tests read; empty for a file this table does not know.
inline QString PackageOfSystemFile(const QString& path)
{
    struct Owner {
        const char* prefix;
        const char* package;
    };
    // Longest prefixes first: DejaVu's core faces are a few files of a folder that the extra faces share.
    static const Owner kOwners[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/dejavu/", "fonts-dejavu-extra"},
        {"/usr/share/fonts/opentype/fonts-hosny-amiri/", "fonts-hosny-amiri"},
        {"/usr/share/fonts/truetype/lohit-devanagari/", "fonts-lohit-deva"},
        {"/usr/share/fonts/truetype/liberation2/", "fonts-liberation2"},
        {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"},
        {"/usr/share/fonts/type1/urw-base35/", "fonts-urw-base35"},
        {"/usr/share/fonts/opentype/urw-base35/", "fonts-urw-base35"},
        {"/usr/share/hunspell/", "hunspell-en-us"},
        {"/usr/share/fontconfig/conf.avail/", "fontconfig-config"},
    };
    for (const Owner& owner : kOwners)
        if (path.startsWith(QLatin1String(owner.prefix)))
            return QString::fromLatin1(owner.package);
    return QString();
}

// What a test says when a system file it reads is missing: the file and the package that brings it.
inline std::string MissingSystemFileMessage(const QString& path)
{
    const QString package = PackageOfSystemFile(path);
    QString text = QStringLiteral("the test reads %1 from the system").arg(path);
    if (!package.isEmpty())
        text += QStringLiteral(", which Debian's %1 brings (scripts/setup-deps installs it)").arg(package);
    return text.toStdString();
}

// What a test says when fontconfig finds no face of a family that a package of the tests brings.
inline std::string MissingSystemFaceMessage(const char* family, const char* package)
{
    return std::string("the test needs the face \"") + family + "\" installed, which Debian's " + package +
           " brings (scripts/setup-deps installs it)";
}

// True when the system file is there; a test asserts it with MissingSystemFileMessage as its message.
inline bool HasSystemFile(const QString& path) { return QFile::exists(path); }
