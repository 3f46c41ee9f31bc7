#pragma once
// The fonts the text tests see: a private fontconfig configuration naming only a temporary folder of Debian's
// font files (DejaVu, Amiri, Lohit Devanagari, Liberation) and fontconfig's own metric-compatible aliases, so that
// results do not depend on the fonts a machine has. "Liberation Mono" is there only as a copy that is cut short
// after fontconfig has read it: a file FreeType then refuses.
#include "platform/fonts/FontConfig.h"

#include "support/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

inline const QString kDejaVuSansFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
inline const QString kAmiriFile = QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf");
inline const QString kLohitFile = QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");

// Sets the private configuration up once per test program; the folder's path, empty when it failed.
inline QString UsePrivateFontConfig()
{
    static std::unique_ptr<QTemporaryDir> folder;
    static QString path;
    if (folder)
        return path;
    folder = std::make_unique<QTemporaryDir>();
    const QString fonts = folder->path() + QStringLiteral("/fonts");
    QDir().mkpath(fonts);
    const QString files[] = {
        kDejaVuSansFile,
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
        kAmiriFile,
        kLohitFile,
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"),
    };
    for (const QString& file : files) {
        if (!HasSystemFile(file)) {
            ADD_FAILURE() << MissingSystemFileMessage(file);
            return QString();
        }
        if (!QFile::link(file, fonts + QLatin1Char('/') + QFileInfo(file).fileName()))
            return QString();
    }
    const QString mono = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf");
    const QString broken = fonts + QStringLiteral("/LiberationMono-Regular.ttf");
    if (!QFile::copy(mono, broken)) {
        ADD_FAILURE() << MissingSystemFileMessage(mono);
        return QString();
    }
    QFile::setPermissions(broken, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString config = folder->path() + QStringLiteral("/fonts.conf");
    QFile out(config);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                             "  <dir>%1</dir>\n"
                             "  <cachedir>%2</cachedir>\n"
                             "  <include ignore_missing=\"yes\">/usr/share/fontconfig/conf.avail/30-metric-aliases.conf</include>\n"
                             "</fontconfig>\n")
                  .arg(fonts, folder->path() + QStringLiteral("/cache"))
                  .toUtf8());
    out.close();
    if (!OCFontConfig::UseConfigFile(config))
        return QString();
    QFile cut(broken);
    if (!cut.open(QIODevice::ReadWrite) || !cut.resize(64))
        return QString();
    path = fonts;
    return path;
}

// Tests that need the private configuration derive from this.
class PrivateFontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_FALSE(UsePrivateFontConfig().isEmpty()); }
};
