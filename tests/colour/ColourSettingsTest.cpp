/*
 * Checks the colour settings, the blend mode names and the mapping table path against a user
 * settings file that starts out empty. The profiles and the proofing flag are set and read through
 * free functions, so a value left by one step is visible to the next. The load tests therefore put
 * differing values in place before they call LoadColourSettings, which shows that the load itself
 * replaced them. The path test writes straight to the user settings and clears its keys before
 * every case.
 */
#include "colour/BlendModeName.h"
#include "colour/ColourMappingTable.h"
#include "colour/ColourSettings.h"
#include "colour/ColourTestSupport.h"

#include <QCoreApplication>

using ColourSettings = ColourTest;

TEST_F(ColourSettings, LoadingEmptySettingsGivesTheDefaults)
{
    // The fixture has already set the defaults, so without these three calls the expectations
    // below would hold even if the load changed nothing.
    SetScreenProfile(QStringLiteral("A.icc"));
    SetPrintProfile(QStringLiteral("B.icc"));
    SetProofToPrint(true);
    LoadColourSettings();
    EXPECT_EQ(GetScreenProfile(), QStringLiteral("sRGB Color Space Profile.icm"));
    EXPECT_EQ(GetPrintProfile(), QStringLiteral("CoatedFOGRA39.icc"));
    EXPECT_FALSE(GetProofToPrint());
    EXPECT_EQ(GetDefaultScreenProfile(), QStringLiteral("sRGB Color Space Profile.icm"));
    EXPECT_EQ(GetDefaultPrintProfile(), QStringLiteral("CoatedFOGRA39.icc"));
}

TEST_F(ColourSettings, SavedSettingsLoadBack)
{
    SetScreenProfile(QStringLiteral("Monitor.icc"));
    SetPrintProfile(QStringLiteral("Press.icc"));
    SetProofToPrint(true);
    ASSERT_TRUE(SaveColourSettings());
    const QString section = QStringLiteral("Colour Management");
    EXPECT_TRUE(User().GetBool(section, QStringLiteral("Proof to Print Profile"), false));

    // Clears the values in memory, so the ones expected below can come only from what was saved.
    SetScreenProfile(QString());
    SetPrintProfile(QString());
    SetProofToPrint(false);
    LoadColourSettings();
    EXPECT_EQ(GetScreenProfile(), QStringLiteral("Monitor.icc"));
    EXPECT_EQ(GetPrintProfile(), QStringLiteral("Press.icc"));
    EXPECT_TRUE(GetProofToPrint());
}

TEST_F(ColourSettings, BlendModeNames)
{
    struct Case { int mode; const char* name; };
    // Modes 0 and 16 are the ends of the named range; 17 and -1 lie just outside it and give an
    // empty name.
    const Case kCases[] = {{0, "Normal"}, {3, "Colour Burn"}, {14, "Colour"}, {16, "Erase"}, {17, ""}, {-1, ""}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(GetBlendModeName(c.mode), QString::fromLatin1(c.name));
    }
}

TEST_F(ColourSettings, MappingTablePath)
{
    const QString program = QCoreApplication::applicationDirPath();
    const QTemporaryDir required;
    struct Case {
        const char* label;
        QString folder;   // "Directories"/"REQUIRED_FILES"; empty: not set
        QString file;     // "Misc"/"MappingTable"; empty: not set
        QString expected;
    };
    // Folder and file fall back separately: a folder that does not exist is replaced by the
    // program's while "Mine.dat" is kept, and a file name that climbs out with "../" is replaced
    // by the default name while the folder is kept.
    const Case kCases[] = {
        {"nothing set", {}, {}, program + QStringLiteral("/Euroscale Coated.dat")},
        {"folder set", required.path(), {}, required.path() + QStringLiteral("/Euroscale Coated.dat")},
        {"folder gone", required.path() + QStringLiteral("/gone"), QStringLiteral("Mine.dat"),
         program + QStringLiteral("/Mine.dat")},
        {"file set", required.path(), QStringLiteral("Mine.dat"), required.path() + QStringLiteral("/Mine.dat")},
        {"file outside the folder", required.path(), QStringLiteral("../Mine.dat"),
         required.path() + QStringLiteral("/Euroscale Coated.dat")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // Both keys go before each case, since a case with an empty field writes nothing and would
        // otherwise read the value of the case before it.
        User().DeleteKey(QStringLiteral("Directories"));
        User().DeleteKey(QStringLiteral("Misc"));
        if (!c.folder.isEmpty())
            User().Set(QStringLiteral("Directories"), QStringLiteral("REQUIRED_FILES"), c.folder);
        if (!c.file.isEmpty())
            User().Set(QStringLiteral("Misc"), QStringLiteral("MappingTable"), c.file);
        EXPECT_EQ(GetColourMappingTablePath(), c.expected);
    }
}
