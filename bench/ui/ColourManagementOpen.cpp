// Tools > Colour Management opening on a folder of 100 fixture profiles (50 display and 20 input RGB profiles,
// 30 output CMYK profiles, each with its own description): the dialog is made, reads every profile, fills its
// four lists and is cancelled. Every opening reads the folder afresh, so each iteration is a first opening.
#include "bench/ui/ViewBenchSupport.h"
#include "dialogs/ColourSpaceDlg.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCInUIThread.h"
#include "platform/gdi/ColourProfile.h"
#include "platform/ui/Dialog.h"

#include <QFile>
#include <QTemporaryDir>

#include <lcms2.h>

#include <cstdio>

namespace {

// Writes the fixture profiles with Little CMS into a temporary folder, points the profile search
// at it and times the dialog from construction to cancel. A modal hook stands in for the user: it
// runs when the dialog is shown, counts the listed profiles and cancels. Both the hook and the
// folder list are global state, so they are put back after the loop.
constexpr int kColourBenchProfiles = 100;

void DescribeProfile(cmsHPROFILE profile, const QString& description)
{
    // Little CMS keeps its own copy of a written tag, so the text is freed here and not left to
    // the profile.
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
}

// Profile i of the fixture: display RGB, input RGB, or output CMYK.
bool WriteFixtureProfile(const QString& folder, int i)
{
    cmsHPROFILE profile = nullptr;
    QString kind;
    // Indices 0 to 49 are display profiles, 50 to 69 input and 70 to 99 output. The first two
    // kinds share the sRGB content and differ only in device class and description.
    if (i < 70) {
        profile = cmsCreate_sRGBProfile();
        const bool display = i < 50;
        cmsSetDeviceClass(profile, display ? cmsSigDisplayClass : cmsSigInputClass);
        kind = display ? QStringLiteral("Display") : QStringLiteral("Scanner");
    } else {
        // An empty profile: only the header fields set here and the description go into the file,
        // with no colour tables.
        profile = cmsCreateProfilePlaceholder(nullptr);
        cmsSetProfileVersion(profile, 4.3);
        cmsSetDeviceClass(profile, cmsSigOutputClass);
        cmsSetColorSpace(profile, cmsSigCmykData);
        cmsSetPCS(profile, cmsSigLabData);
        kind = QStringLiteral("Press");
    }
    if (!profile)
        return false;
    DescribeProfile(profile, QStringLiteral("Fixture %1 %2").arg(kind).arg(i, 3, 10, QLatin1Char('0')));
    const QString path = QStringLiteral("%1/fixture-%2.icc").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
    // The result is kept so that the profile is closed whether or not the save worked.
    const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return saved;
}

void BM_OpenColourManagementOn100Profiles(benchmark::State& state)
{
    QTemporaryDir folder;
    const int count = int(BenchSize(kColourBenchProfiles));
    for (int i = 0; i < count; ++i) {
        // Spreads a smaller count over all 100 indices so the mix holds: with 10 files the indices
        // are 0, 10 to 90, giving five display, two input and three output profiles.
        if (!WriteFixtureProfile(folder.path(), i * kColourBenchProfiles / count)) {
            state.SkipWithError("a fixture profile could not be written");
            return;
        }
    }
    OrvexGDI::CColourProfile::SetProfileFolders({folder.path()});
    CVantilDoc doc;
    AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
    doc.SetNotReady(false);
    std::unique_ptr<CVantilView> view = OpenBenchView(doc, 800, 600);

    std::size_t listed = 0;
    // The hook captures listed by reference, so it must be removed before this function returns.
    // The reference cast throws if any other dialog comes up.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&listed](CDialog& dialog) {
        auto& colour = dynamic_cast<ColourSpaceDlg&>(dialog);
        // Overwritten at each opening, so the counter reports the last one.
        listed = colour.GetRGBProfiles().size() + colour.GetCMYKProfiles().size();
        dialog.OnCancel();
    });
    for (auto _ : state) {
        ColourSpaceDlg dialog(&doc, view->GetWidget());
        dialog.DoModal();
    }
    CDialog::SetModalHook(previous);
    // The temporary folder is deleted on return, so the search must not keep pointing at it.
    OrvexGDI::CColourProfile::SetProfileFolders({});
    CloseBenchView(doc, *view);
    state.counters["profiles_listed"] = double(listed);
}
BENCHMARK(BM_OpenColourManagementOn100Profiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    OCInUIThreadInit();
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    return RunBenchmarksAndReportPeak(argc, argv);
}
