/*
 * Checks the colour settings of a document: the treatment of embedded profiles, the colour mode
 * and the names of the RGB and CMYK profiles. The settings arrive through setters, a property tree
 * or the user's stored defaults, and the last two differ in what they do about missing values. The
 * screen and print profiles and the proofing switch are state outside the manager, which its
 * constructor and the search for missing profiles depend on. The last part covers the transforms
 * the manager keeps, which must be dropped when a setting changes, even while other threads ask
 * for them.
 */
#include "colour/ColourManagement.h"

#include "colour/ColourSettings.h"
#include "colour/ColourTestSupport.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/ProfileHandling.h"
#include "support/VerifyRecorder.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

const QString kDefaultRGB = QStringLiteral("sRGB Color Space Profile.icm");
const QString kDefaultCMYK = QStringLiteral("CoatedFOGRA39.icc");

// A manager with every setting away from its default.
void MakeCustom(CColourManagement& cm)
{
    // These values are repeated in kCustom, and the two have to be changed together because
    // ExpectSettings compares one with the other. None may equal a default, or a test could not
    // tell a kept setting from a reset one.
    cm.SetEmbeddedProfileAction(ProfileHandling::Ask);
    cm.SetDocumentColourMode(IColourManager::ColourModeCMYK);
    cm.SetRGBProfile(QStringLiteral("Studio RGB.icc"));
    cm.SetCMYKProfile(QStringLiteral("Press CMYK.icc"));
}

struct Expected {
    int action;
    int mode;
    QString rgb;
    QString cmyk;
};

void ExpectSettings(const CColourManagement& cm, const Expected& e)
{
    EXPECT_EQ(cm.GetEmbeddedProfileAction(), e.action);
    EXPECT_EQ(cm.GetColourMode(), e.mode);
    EXPECT_EQ(cm.GetRGBProfileName(), e.rgb);
    EXPECT_EQ(cm.GetCMYKProfileName(), e.cmyk);
}

const Expected kCustom{ProfileHandling::Ask, IColourManager::ColourModeCMYK, QStringLiteral("Studio RGB.icc"),
                       QStringLiteral("Press CMYK.icc")};
// A new manager has empty profile names, whereas ResetToDefaults and LoadDefaults fill in the
// names of the default profiles.
const Expected kConstructed{ProfileHandling::Normalise, IColourManager::ColourModeRGB, QString(), QString()};

} // namespace

using ColourManagement = ColourTest;

// ---- Construction and defaults ----

TEST_F(ColourManagement, StartsEmptyAndLoadsTheApplicationSettingsOnlyWhileTheMonitorProfileIsUnknown)
{
    // Stored before a manager exists, since the constructor is what reads it. The first manager
    // finds a screen profile already set and leaves it alone; once that name is empty, the second
    // one loads Monitor A.icc. No print profile is stored, so that one falls back to the CMYK
    // default.
    User().Set(QStringLiteral("Colour Management"), QStringLiteral("Screen Profile"), QStringLiteral("Monitor A.icc"));
    SetScreenProfile(QStringLiteral("Already Set.icc"));
    {
        const CColourManagement cm;
        ExpectSettings(cm, kConstructed);
        EXPECT_EQ(GetScreenProfile(), QStringLiteral("Already Set.icc"));
    }
    SetScreenProfile(QString());
    const CColourManagement cm;
    EXPECT_EQ(GetScreenProfile(), QStringLiteral("Monitor A.icc"));
    EXPECT_EQ(GetPrintProfile(), kDefaultCMYK);
}

// The mode stays CMYK while the action returns to Normalise and both names to the default
// profiles. LoadDefaults differs in this, as it sets the mode as well.
TEST_F(ColourManagement, ResetToDefaultsKeepsTheColourMode)
{
    CColourManagement cm;
    MakeCustom(cm);
    cm.ResetToDefaults();
    ExpectSettings(cm, {ProfileHandling::Normalise, IColourManager::ColourModeCMYK, kDefaultRGB, kDefaultCMYK});
}

// Kinds 1 and 3 give the CMYK profile; the other numbers tried, -1 and 4 included, give the RGB
// one. GetColourTransform divides the kinds differently: there 3 goes with RGB.
TEST_F(ColourManagement, DefaultProfileNamesByKind)
{
    struct Case { int kind; QString name; };
    const Case kCases[] = {{0, kDefaultRGB}, {1, kDefaultCMYK}, {2, kDefaultRGB}, {3, kDefaultCMYK},
                           {4, kDefaultRGB}, {-1, kDefaultRGB}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(CColourManagement::GetDefaultProfile(c.kind), c.name);
    }
}

TEST_F(ColourManagement, AssignCopiesEverySettingAndIsEqualComparesNamesExactly)
{
    CColourManagement source;
    MakeCustom(source);
    CColourManagement target;
    EXPECT_FALSE(target.IsEqual(source));
    target.Assign(source);
    ExpectSettings(target, kCustom);
    EXPECT_TRUE(target.IsEqual(source));

    target.SetRGBProfile(QStringLiteral("studio rgb.icc"));
    EXPECT_FALSE(target.IsEqual(source));
    // Assigning again undoes the name change, so the action is the one difference left for the
    // last check.
    target.Assign(source);
    target.SetEmbeddedProfileAction(ProfileHandling::Ignore);
    EXPECT_FALSE(target.IsEqual(source));
}

TEST_F(ColourManagement, ValuesOutsideTheEnumerationsAreRefused)
{
    CColourManagement cm;
    MakeCustom(cm);
    // Has to exist before the calls, as it counts the failed checks they raise: one for each of
    // the three refused values. A refused value leaves the earlier setting in place.
    VerifyRecorder checks;
    cm.SetDocumentColourMode(2);
    cm.SetDocumentColourMode(-1);
    cm.SetEmbeddedProfileAction(3);
    EXPECT_EQ(checks.Count(), 3);
    ExpectSettings(cm, kCustom);
}

// ---- Document properties ----

TEST_F(ColourManagement, ADefaultManagerWritesNothingUnlessTheTreeAsksForEveryValue)
{
    const CColourManagement cm;
    PropertyTree sparse;
    ASSERT_TRUE(cm.GetProperties(sparse.node));
    EXPECT_TRUE(sparse.ValueNames().isEmpty());

    // The first argument makes the tree ask for every value, so settings at their defaults are
    // written too, in the order listed. The mode is stored by its name and not as a number.
    PropertyTree all(true);
    ASSERT_TRUE(cm.GetProperties(all.node));
    EXPECT_EQ(all.ValueNames(), QStringList({"EmbeddedProfileAction", "DocumentColourMode", "DocumentRGBProfile",
                                             "DocumentCMYKProfile"}));
    EXPECT_EQ(all.Text("DocumentColourMode"), QStringLiteral("RGB"));
    EXPECT_EQ(all.Text("DocumentRGBProfile"), QString());
}

// The defaults meant here are the values of a new manager. Each pass changes one setting of a
// fresh manager, so exactly that one value may appear in the tree.
TEST_F(ColourManagement, EachValueIsWrittenOnlyWhenItDiffersFromItsDefault)
{
    struct Case {
        const char* name;
        std::function<void(CColourManagement&)> change;
        QString text;
    };
    const Case kCases[] = {
        {"EmbeddedProfileAction", [](CColourManagement& cm) { cm.SetEmbeddedProfileAction(ProfileHandling::Ignore); },
         ProfileHandling::GetName(ProfileHandling::Ignore)},
        {"DocumentColourMode", [](CColourManagement& cm) { cm.SetDocumentColourMode(1); }, QStringLiteral("CMYK")},
        {"DocumentRGBProfile", [](CColourManagement& cm) { cm.SetRGBProfile(QStringLiteral("A.icc")); },
         QStringLiteral("A.icc")},
        {"DocumentCMYKProfile", [](CColourManagement& cm) { cm.SetCMYKProfile(QStringLiteral("B.icc")); },
         QStringLiteral("B.icc")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CColourManagement cm;
        c.change(cm);
        PropertyTree tree;
        cm.GetProperties(tree.node);
        EXPECT_EQ(tree.ValueNames(), QStringList{QString::fromLatin1(c.name)});
        EXPECT_EQ(tree.Text(c.name), c.text);
    }
}

TEST_F(ColourManagement, PropertiesReadBackWhatWasWritten)
{
    CColourManagement written;
    MakeCustom(written);
    for (const bool resets : {true, false}) {
        SCOPED_TRACE(resets);
        PropertyTree tree(false, resets);
        written.GetProperties(tree.node);
        CColourManagement read;
        EXPECT_TRUE(read.SetProperties(tree.node));
        ExpectSettings(read, kCustom);
    }
}

// An unknown name is handled like a missing value: the tree's reset flag decides between the
// default and the present value, and the read still succeeds. In the last case the action becomes
// Ignore and the mode RGB, while the profile names, absent from the tree and not reset, remain
// Studio RGB.icc and Press CMYK.icc.
TEST_F(ColourManagement, MissingAndUnknownValuesTakeTheirDefaultsOnlyWhenTheTreeResetsMissingValues)
{
    struct Case {
        const char* label;
        bool resets;
        QString action;   // empty: not in the node
        QString mode;
        Expected expected;
    };
    const Expected reset{ProfileHandling::Normalise, IColourManager::ColourModeRGB, QString(), QString()};
    const Case kCases[] = {
        {"missing, reset", true, {}, {}, reset},
        {"missing, kept", false, {}, {}, kCustom},
        {"unknown, reset", true, QStringLiteral("Sometimes"), QStringLiteral("Greyscale"), reset},
        {"unknown, kept", false, QStringLiteral("Sometimes"), QStringLiteral("Greyscale"), kCustom},
        {"numbers are no names", true, QStringLiteral("0"), QStringLiteral("1"), reset},
        {"known", false, ProfileHandling::GetName(ProfileHandling::Ignore), QStringLiteral("RGB"),
         {ProfileHandling::Ignore, IColourManager::ColourModeRGB, kCustom.rgb, kCustom.cmyk}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        PropertyTree tree(false, c.resets);
        if (!c.action.isEmpty())
            tree.node->PutValue("EmbeddedProfileAction", CVariant(c.action));
        if (!c.mode.isEmpty())
            tree.node->PutValue("DocumentColourMode", CVariant(c.mode));
        CColourManagement cm;
        MakeCustom(cm);
        EXPECT_TRUE(cm.SetProperties(tree.node));
        ExpectSettings(cm, c.expected);
    }
}

// An empty name that is present counts as a value and replaces the old one, although this tree
// keeps settings whose values are missing. The CMYK name is absent and therefore stays.
TEST_F(ColourManagement, AnEmptyProfileNameInTheTreeIsReadAsEmpty)
{
    PropertyTree tree(false, false);
    tree.node->PutValue("DocumentRGBProfile", CVariant(QString()));
    CColourManagement cm;
    MakeCustom(cm);
    cm.SetProperties(tree.node);
    EXPECT_EQ(cm.GetRGBProfileName(), QString());
    EXPECT_EQ(cm.GetCMYKProfileName(), kCustom.cmyk);
}

TEST_F(ColourManagement, NullNodesAreRefused)
{
    CColourManagement cm;
    MakeCustom(cm);
    EXPECT_FALSE(cm.GetProperties(nullptr));
    EXPECT_FALSE(cm.SetProperties(nullptr));
    EXPECT_FALSE(cm.ReadColourMode(nullptr, "DocModel"));
    ExpectSettings(cm, kCustom);
}

// The result says whether a mode value was found, not whether it was understood. With Lab the call
// returns true, and the mode becomes RGB if the tree resets or stays CMYK if it does not. Without
// the child or the value it returns false and keeps the mode, even in a tree that resets.
TEST_F(ColourManagement, ReadColourModeReadsOnlyTheModeOfTheNamedChild)
{
    struct Case {
        const char* label;
        const char* child;     // the child written into the tree
        QString mode;          // empty: no mode value in the child
        bool resets;
        bool read;
        int expectedMode;
    };
    const Case kCases[] = {
        {"RGB", "DocModel", QStringLiteral("RGB"), false, true, 0},
        {"CMYK", "DocModel", QStringLiteral("CMYK"), false, true, 1},
        {"no mode value", "DocModel", {}, true, false, 1},
        {"other child", "Scale", QStringLiteral("RGB"), true, false, 1},
        {"unknown, reset", "DocModel", QStringLiteral("Lab"), true, true, 0},
        {"unknown, kept", "DocModel", QStringLiteral("Lab"), false, true, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        PropertyTree tree(false, c.resets);
        IClassProperty* child = tree.node->PutChild(c.child);
        child->PutValue("EmbeddedProfileAction", CVariant(QStringLiteral("Ignore")));
        child->PutValue("DocumentRGBProfile", CVariant(QStringLiteral("Other.icc")));
        if (!c.mode.isEmpty())
            child->PutValue("DocumentColourMode", CVariant(c.mode));
        CColourManagement cm;
        MakeCustom(cm);
        // Holding the old transform keeps its address in use, so a different pointer afterwards
        // proves a new object. The transform is dropped whenever a value was read, even if the
        // mode stays the same, as when CMYK is read over CMYK.
        const CPtr<CGDIColourTransform> before = cm.GetColourTransform(0);
        EXPECT_EQ(cm.ReadColourMode(tree.node, "DocModel"), c.read);
        ExpectSettings(cm, {kCustom.action, c.expectedMode, kCustom.rgb, kCustom.cmyk});
        EXPECT_EQ(cm.GetColourTransform(0) != before, c.read);
    }
}

// ---- Defaults in the user's settings ----

TEST_F(ColourManagement, RegistryDefaultsRoundTrip)
{
    CColourManagement saved;
    MakeCustom(saved);
    ASSERT_TRUE(saved.SaveDefaults());

    QString stored;
    ASSERT_TRUE(User().Get(QStringLiteral("Colour Management"), QStringLiteral("Document RGBP rofile"), stored));
    EXPECT_EQ(stored, kCustom.rgb);
    ASSERT_TRUE(User().Get(QStringLiteral("Colour Management"), QStringLiteral("Document Colour Mode"), stored));
    EXPECT_EQ(stored, QStringLiteral("CMYK"));

    CColourManagement loaded;
    loaded.LoadDefaults();
    EXPECT_TRUE(loaded.IsEqual(saved));
}

// Each stored value is judged by itself: the unknown action and mode fall back, the missing RGB
// name becomes the default, and Mine.icc is taken as it is. Unlike a read from a property tree, a
// missing name becomes the default profile here and not an empty name.
TEST_F(ColourManagement, MissingOrUnknownRegistryDefaultsTakeTheBuiltInOnes)
{
    const Expected builtIn{ProfileHandling::Normalise, IColourManager::ColourModeRGB, kDefaultRGB, kDefaultCMYK};
    {
        CColourManagement cm;
        MakeCustom(cm);
        cm.LoadDefaults();
        ExpectSettings(cm, builtIn);
    }
    const QString section = QStringLiteral("Colour Management");
    User().Set(section, QStringLiteral("Embedded Profile Action"), QStringLiteral("Whenever"));
    User().Set(section, QStringLiteral("Document Colour Mode"), QStringLiteral("Greyscale"));
    User().Set(section, QStringLiteral("Document CMYK Profile"), QStringLiteral("Mine.icc"));
    CColourManagement cm;
    MakeCustom(cm);
    cm.LoadDefaults();
    ExpectSettings(cm, {builtIn.action, builtIn.mode, kDefaultRGB, QStringLiteral("Mine.icc")});
}

// ---- Missing profiles ----

TEST_F(ColourManagement, MissingProfiles)
{
    // When every name that counts is a default, nothing is reported, even with none installed.
    // Once one differs, each profile that is not installed is listed, defaults included: with
    // Installed.icc for RGB the result is the CMYK default followed by the screen's RGB default.
    // The print profile counts only while proofing, so changing it at other times has no effect on
    // the result.
    struct Case {
        const char* label;
        QString rgb;
        QString cmyk;
        QString screen;
        QString print;
        bool proof;
        bool defaultsInstalled;
        QString expected;
    };
    const QString gone = QStringLiteral("Gone.icc");
    const QString gonePress = QStringLiteral("Gone Press.icc");
    const QString installed = QStringLiteral("Installed.icc");
    const Case kCases[] = {
        {"all defaults, none installed", kDefaultRGB, kDefaultCMYK, kDefaultRGB, kDefaultCMYK, true, false, {}},
        {"two missing", gone, QStringLiteral("Gone CMYK.icc"), kDefaultRGB, kDefaultCMYK, false, true,
         QStringLiteral("Gone.icc\nGone CMYK.icc")},
        {"one changed: missing defaults are listed", installed, kDefaultCMYK, kDefaultRGB, kDefaultCMYK, false, false,
         QStringLiteral("CoatedFOGRA39.icc\nsRGB Color Space Profile.icm")},
        {"changed but installed", installed, kDefaultCMYK, kDefaultRGB, kDefaultCMYK, false, true, {}},
        {"monitor", kDefaultRGB, kDefaultCMYK, QStringLiteral("Gone Screen.icc"), kDefaultCMYK, false, true,
         QStringLiteral("Gone Screen.icc")},
        {"printer while proofing", kDefaultRGB, kDefaultCMYK, kDefaultRGB, gonePress, true, true, gonePress},
        {"printer not proofing", gone, kDefaultCMYK, kDefaultRGB, gonePress, false, true, gone},
        {"only the printer changed, not proofing", kDefaultRGB, kDefaultCMYK, kDefaultRGB, gonePress, false, false, {}},
        {"empty names are the built-in spaces", QString(), QString(), kDefaultRGB, kDefaultCMYK, false, true, {}},
    };
    InstallProfile(installed);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // Each pass begins without the default profiles, as files installed for an earlier case
        // would otherwise hide missing ones. Removing a file that does not exist merely returns
        // false, which is of no interest here.
        QFile::remove(ProfileFolder() + QLatin1Char('/') + kDefaultRGB);
        QFile::remove(ProfileFolder() + QLatin1Char('/') + kDefaultCMYK);
        if (c.defaultsInstalled) {
            InstallProfile(kDefaultRGB);
            InstallProfile(kDefaultCMYK);
        }
        // Set before the manager is built, and not empty in any of the cases: with an empty screen
        // profile the constructor would load the application settings and could replace the values
        // of the case.
        SetScreenProfile(c.screen);
        SetPrintProfile(c.print);
        SetProofToPrint(c.proof);
        CColourManagement cm;
        cm.SetRGBProfile(c.rgb);
        cm.SetCMYKProfile(c.cmyk);
        EXPECT_EQ(cm.FindMissingProfiles(), c.expected);
        EXPECT_EQ(cm.MissingProfileNames().join(QLatin1Char('\n')), c.expected);
    }
}

// ---- Transforms ----

TEST_F(ColourManagement, EveryKindButCMYKSharesTheKeptRGBTransform)
{
    CColourManagement cm;
    MakeCustom(cm);
    const CPtr<CGDIColourTransform> rgb = cm.GetColourTransform(0);
    const CPtr<CGDIColourTransform> cmyk = cm.GetColourTransform(1);
    ASSERT_TRUE(rgb);
    ASSERT_TRUE(cmyk);
    EXPECT_NE(rgb, cmyk);
    for (const int kind : {0, 2, 3, -1, 7})
        EXPECT_EQ(cm.GetColourTransform(kind), rgb) << kind;
    EXPECT_EQ(cm.GetColourTransform(1), cmyk);
    EXPECT_EQ(cm.GetScreenTransform(), cm.GetScreenTransform());
    // The raw pointer taken from the temporary stays valid because the manager itself keeps the
    // screen transform until a setting changes.
    for (const CGDIColourTransform* t : {rgb.get(), cmyk.get(), cm.GetScreenTransform().get()}) {
        EXPECT_EQ(t->GetRGBProfileName(), kCustom.rgb);
        EXPECT_EQ(t->GetCMYKProfileName(), kCustom.cmyk);
    }
    EXPECT_EQ(cm.GetRGBProfile(), rgb->GetRGBProfile());
    EXPECT_EQ(cm.GetCMYKProfile(), cmyk->GetCMYKProfile());
}

TEST_F(ColourManagement, KeptTransformsAreDroppedByEveryChangeOfASetting)
{
    // The table's lambdas refer to this manager and to the tree, so both have to outlive it. The
    // tree stays empty: a read drops the kept transforms even when it brings no values.
    CColourManagement other;
    MakeCustom(other);
    PropertyTree tree;
    struct Case {
        const char* label;
        std::function<void(CColourManagement&)> change;
    };
    const Case kCases[] = {
        {"RGB profile", [](CColourManagement& cm) { cm.SetRGBProfile(QStringLiteral("New.icc")); }},
        {"CMYK profile", [](CColourManagement& cm) { cm.SetCMYKProfile(QStringLiteral("New.icc")); }},
        {"mode", [](CColourManagement& cm) { cm.SetDocumentColourMode(1); }},
        {"action", [](CColourManagement& cm) { cm.SetEmbeddedProfileAction(2); }},
        {"assign", [&](CColourManagement& cm) { cm.Assign(other); }},
        {"properties", [&](CColourManagement& cm) { cm.SetProperties(tree.node); }},
        {"registry defaults", [](CColourManagement& cm) { cm.LoadDefaults(); }},
        {"reset to defaults", [](CColourManagement& cm) { cm.ResetToDefaults(); }},
        {"reset caches", [](CColourManagement& cm) { cm.ResetCaches(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        CColourManagement cm;
        // The old transforms are held until the end of the pass, so a new one cannot be given the
        // address of an old one and fail the comparisons by chance.
        const CPtr<CGDIColourTransform> rgb = cm.GetColourTransform(0);
        const CPtr<CGDIColourTransform> cmyk = cm.GetColourTransform(1);
        const CPtr<CGDIColourTransform> screen = cm.GetScreenTransform();
        c.change(cm);
        EXPECT_NE(cm.GetColourTransform(0), rgb);
        EXPECT_NE(cm.GetColourTransform(1), cmyk);
        EXPECT_NE(cm.GetScreenTransform(), screen);
        EXPECT_EQ(cm.GetColourTransform(0)->GetRGBProfileName(), cm.GetRGBProfileName());
        EXPECT_EQ(cm.GetColourTransform(1)->GetCMYKProfileName(), cm.GetCMYKProfileName());
    }
}

// The name given to CreateProfileTransform does not show in the transform's profile names, which
// remain those of the document, and a profile that is not installed still yields a transform. None
// of these calls may replace the kept one, which is compared again at the end.
TEST_F(ColourManagement, CreatedTransformsAreNewEveryTimeAndNeverKept)
{
    InstallProfile(QStringLiteral("Proof.icc"));
    CColourManagement cm;
    MakeCustom(cm);
    const CPtr<CGDIColourTransform> kept = cm.GetColourTransform(0);
    const CPtr<CGDIColourTransform> a = cm.CreateRGBTransform();
    const CPtr<CGDIColourTransform> b = cm.CreateRGBTransform();
    const CPtr<CGDIColourTransform> named = cm.CreateProfileTransform(3, QStringLiteral("Proof.icc"));
    const CPtr<CGDIColourTransform> unknown = cm.CreateProfileTransform(1, QStringLiteral("Nowhere.icc"));
    for (const CGDIColourTransform* t : {a.get(), b.get(), named.get(), unknown.get()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t, kept.get());
        EXPECT_EQ(t->GetRGBProfileName(), kCustom.rgb);
        EXPECT_EQ(t->GetCMYKProfileName(), kCustom.cmyk);
    }
    EXPECT_NE(a, b);
    EXPECT_EQ(cm.GetColourTransform(0), kept);
}

// Rendering threads ask for transforms while the user-interface thread changes the profiles: nothing built from
// an old setting may stay kept after the change.
TEST_F(ColourManagement, TransformsAskedForFromOtherThreadsFollowTheLastChange)
{
    CColourManagement cm;
    std::atomic<bool> stop{false};
    std::atomic<int> running{0};
    std::vector<std::thread> renderers;
    for (int i = 0; i < 3; ++i) {
        // The index is copied because the loop variable changes while the threads run. Each thread
        // counts itself before its first check, so a failed assertion, which ends only that
        // thread's function, cannot leave the wait below hanging.
        renderers.emplace_back([&cm, &stop, &running, i] {
            ++running;
            while (!stop.load()) {
                const CPtr<CGDIColourTransform> t = i == 2 ? cm.GetScreenTransform() : cm.GetColourTransform(i);
                ASSERT_TRUE(t);
                t->GetRGBProfileName();
            }
        });
    }
    // Without this wait the changes could be over before a renderer had asked for anything, and
    // nothing would overlap.
    while (running.load() < 3)
        std::this_thread::yield();
    for (int n = 0; n < 2000; ++n)
        cm.SetRGBProfile(QStringLiteral("Profile %1.icc").arg(n));
    // Has to come before the joins, which would otherwise wait forever. The joins in turn come
    // before the checks, so no renderer can still be storing a transform by then.
    stop = true;
    for (std::thread& t : renderers)
        t.join();
    // The loop ends at n = 1999. A transform built from an earlier name but stored after the
    // change that replaced it would still show that earlier name here.
    const QString last = QStringLiteral("Profile 1999.icc");
    EXPECT_EQ(cm.GetColourTransform(0)->GetRGBProfileName(), last);
    EXPECT_EQ(cm.GetColourTransform(1)->GetRGBProfileName(), last);
    EXPECT_EQ(cm.GetScreenTransform()->GetRGBProfileName(), last);
}
