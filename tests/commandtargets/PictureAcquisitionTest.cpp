// Insert > Select Scanner, Select Camera and Acquire Picture through the view's routing, on SANE's "test"
// backend in a private configuration and gPhoto2's folder camera: each picture waits in the place tool at its
// true size, a cancelled scan places nothing, and the commands are disabled while a scan runs.
#include "TargetTestSupport.h"

#include "commandtargets/PictureAcquisition.h"
#include "dialogs/CameraPhotosDialog.h"
#include "dialogs/DevicePickerDialog.h"
#include "dialogs/ImageSourceQuestion.h"
#include "dialogs/ScanDialog.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"
#include "support/SaneBackends.h"
#include "support/SolidPng.h"
#include "tools/PlaceMt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace TargetTest;

namespace {

constexpr UINT kSelectScanner = 33149;
constexpr UINT kSelectCamera = 33150;
constexpr UINT kAcquire = 33151;

class PictureAcquisitionTest : public ::testing::Test {
protected:
    // The preferences are read before UseSource overwrites them, so TearDown can put the earlier
    // values back. With only the test backend configured, no scanner attached to the machine can
    // get into the results.
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        Backends("test\n");
        CPreferences* preferences = CPreferences::Instance();
        m_firstTime = preferences->GetFirstTimeScanning64();
        m_scanner = preferences->GetTwainDefaultSource();
        UseSource(true, QStringLiteral("test:0"));
    }
    // The modal hook goes first, since the one set by ScanWith refers to this fixture. The stored
    // scanner and camera names are emptied so that the next test does not find them.
    void TearDown() override
    {
        CDialog::SetModalHook({});
        CPreferences::Instance()->SetFirstTimeScanning64(m_firstTime);
        CPreferences::Instance()->SetTwainDefaultSource(m_scanner);
        Settings()->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), QString());
        Settings()->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Model"), QString());
    }

    static OCRegistry* Settings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    static void Backends(const QByteArray& text) { ASSERT_TRUE(SetSaneBackends(text)); }
    // The source chosen before: a scanner (by device name) or a camera (model and port).
    static void UseSource(bool scanner, const QString& device, const QString& port = QString())
    {
        // With the first-time mark off, Acquire goes straight to the stored source without asking
        // which kind to use.
        CPreferences::Instance()->SetFirstTimeScanning64(false);
        CPreferences::Instance()->SetTwainDefaultSource(scanner);
        // Only the entries of the chosen kind are written; those of the other kind stay as they
        // were.
        if (scanner) {
            Settings()->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), device);
            return;
        }
        Settings()->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Model"), device);
        Settings()->Set(QLatin1String(CPictureAcquisition::kCameraSection), QStringLiteral("Port"), port);
    }
    // The scan dialog scans at dpi; the other dialogs are left to the responder.
    void ScanWith(int dpi)
    {
        // The hook copies dpi but reaches m_scanned through the captured this, so it is valid only
        // while the fixture lives.
        CDialog::SetModalHook([=, this](CDialog& dialog) {
            auto* scan = dynamic_cast<CScanDialog*>(&dialog);
            if (!scan)
                return;
            auto* resolution = qobject_cast<QComboBox*>(scan->GetDlgItem(CScanDialog::kResolutionId));
            // The resolution is found by its data value; one the device does not offer would give
            // index -1 and clear the selection.
            resolution->setCurrentIndex(resolution->findData(dpi));
            scan->OnOK();
            // OnOK only starts the scan, so the result is read after the wait.
            scan->WaitUntilFinished();
            m_scanned = scan->GetResult().image.size();
        });
    }
    // Null means that the view's current tool is not the place tool, which the tests read as
    // nothing waiting to be placed.
    CPlaceMt* Place(TargetView& v) const { return dynamic_cast<CPlaceMt*>(v.view->GetMouseTool()); }

    QSize m_scanned;

private:
    bool m_firstTime = true;
    bool m_scanner = true;
};

TEST_F(PictureAcquisitionTest, AScanWaitsInThePlaceToolAtItsTrueSize)
{
    TargetView v;
    // The tree is noted before the scan, so that the last check can show that acquiring alone
    // leaves the document as it was.
    const QByteArray before = v.Tree();
    ScanWith(100);
    ASSERT_TRUE(v.Run(kAcquire));
    ASSERT_TRUE(m_scanned.isValid());
    CPlaceMt* place = Place(v);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetPlacementCount(), 1);
    // 72000 units an inch at 100 dpi.
    EXPECT_EQ(place->GetCurrentItem()->size, CSize(m_scanned.width() * 720, m_scanned.height() * 720));
    // Nothing is in the project until the picture is placed.
    EXPECT_EQ(v.UndoSize(), 0);
    EXPECT_EQ(v.Tree(), before);
}

TEST_F(PictureAcquisitionTest, TrueSizeTakesNinetySixDpiWithoutAResolution)
{
    struct Case {
        QSize pixels;
        int dpi;
        CSize size;
    };
    // Size is pixels / dpi * 72000: 2550 / 300 is 8.5 inches or 612000 units. For 0 and -5 the
    // resolution becomes 96, so 96 pixels make one inch and 48 make 36000 units.
    const Case kCases[] = {
        {{2550, 3300}, 300, {612000, 792000}},
        {{96, 48}, 0, {72000, 36000}},
        {{96, 48}, -5, {72000, 36000}},
        {{50, 50}, 50, {72000, 72000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(CPictureAcquisition::TrueSize(c.pixels, c.dpi), c.size);
    }
}

TEST_F(PictureAcquisitionTest, ACancelledScanPlacesNothingAndTheCommandsWaitForIt)
{
    TargetView v;
    const QByteArray before = v.Tree();
    std::vector<bool> enabledWhileScanning;
    CDialog::SetModalHook([&](CDialog& dialog) {
        auto* scan = dynamic_cast<CScanDialog*>(&dialog);
        if (!scan)
            return;
        // The first lines read: the user presses Cancel.
        scan->SetWorkerProgressHook([scan](int) { scan->RequestCancel(); });
        scan->OnOK();
        // The states are asked between the start and the wait, while the scan still holds the
        // commands.
        for (UINT id : {kSelectScanner, kSelectCamera, kAcquire})
            enabledWhileScanning.push_back(v.Update(id).enabled);
        scan->WaitUntilFinished();
    });
    ASSERT_TRUE(v.Run(kAcquire));
    EXPECT_EQ(enabledWhileScanning, std::vector<bool>({false, false, false}));
    EXPECT_EQ(Place(v), nullptr);
    EXPECT_EQ(v.Tree(), before);
    // Cancelling is the user's own choice, so no message may follow it.
    EXPECT_TRUE(v.asked.isEmpty()) << v.asked.join(QLatin1Char('|')).toStdString();
    // Once the scan has ended all three commands must be available again, or one cancelled scan
    // would block them.
    for (UINT id : {kSelectScanner, kSelectCamera, kAcquire})
        EXPECT_TRUE(v.Update(id).enabled) << id;
}

TEST_F(PictureAcquisitionTest, WithoutAScannerOrCameraTheUserIsTold)
{
    TargetView v;
    // An empty configuration leaves SANE without any backend, so no scanner can be found.
    Backends("");
    ASSERT_TRUE(v.Run(kSelectScanner));
    ASSERT_TRUE(v.Run(kAcquire));
    UseSource(false, QStringLiteral("No Such Camera 9000"), QStringLiteral("usb:"));
    ASSERT_TRUE(v.Run(kAcquire));
    // The messages come in the order of the runs: selecting and acquiring without a scanner give
    // the same text, the camera that is not there gives another.
    EXPECT_EQ(v.asked, QStringList({LoadResString(3063), LoadResString(3063), LoadResString(50151)}));
    EXPECT_EQ(Place(v), nullptr);
}

TEST_F(PictureAcquisitionTest, TheFirstAcquireAsksForTheSource)
{
    struct Case {
        const char* name;
        int answer;
        bool firstTimeAfter;
        bool scannerAfter;
        QString nextDialog;   // what is asked after the question
    };
    const Case kCases[] = {
        {"scanner", CImageSourceQuestion::kScanner, false, true, QStringLiteral("dialog 33149")},
        // gPhoto2 finds no camera on this machine.
        {"camera", CImageSourceQuestion::kCamera, false, false, LoadResString(50151)},
        {"cancel", IDCANCEL, true, false, QString()},
    };
    // Both preferences are set anew for each case. The scanner preference starts as false, so only
    // the scanner case has to change it, and a true value must come from the answer.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TargetView v;
        CPreferences::Instance()->SetFirstTimeScanning64(true);
        CPreferences::Instance()->SetTwainDefaultSource(false);
        QStringList asked;
        // The question, then the scanner's picker is cancelled.
        OCSetResponder(std::make_unique<OCScriptedResponder>(std::initializer_list<int>{c.answer, IDCANCEL}));
        ASSERT_TRUE(v.Run(kAcquire));
        const auto& requests = dynamic_cast<OCScriptedResponder&>(OCGetResponder()).Asked();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].id, int(CImageSourceQuestion::IDD));
        // After Cancel nothing more may be asked, so the question is the only request.
        if (c.nextDialog.isEmpty()) {
            EXPECT_EQ(requests.size(), 1u);
        } else {
            ASSERT_EQ(requests.size(), 2u);
            // A dialog is compared by its id and a message by its text, both brought into one
            // string so that a single expected value serves either.
            const QString next = requests[1].kind == QLatin1String("dialog") ? QStringLiteral("dialog %1").arg(requests[1].id)
                                                                              : requests[1].text;
            EXPECT_EQ(next, c.nextDialog);
        }
        EXPECT_EQ(CPreferences::Instance()->GetFirstTimeScanning64(), c.firstTimeAfter);
        // The preference is checked only where a source was chosen; after Cancel the first-time
        // mark stays on and the question comes again.
        if (!c.firstTimeAfter)
            EXPECT_EQ(CPreferences::Instance()->GetTwainDefaultSource(), c.scannerAfter);
        EXPECT_EQ(Place(v), nullptr);
    }
}

TEST_F(PictureAcquisitionTest, SelectScannerKeepsTheChosenDevice)
{
    TargetView v;
    // SetUp stored this same device, so it is emptied first; otherwise the check below would pass
    // without the command writing anything.
    Settings()->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), QString());
    CPreferences::Instance()->SetFirstTimeScanning64(true);
    ASSERT_TRUE(v.Run(kSelectScanner));
    EXPECT_EQ(v.asked, QStringList({QStringLiteral("dialog 33149")}));
    QString device;
    Settings()->Get(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), device);
    EXPECT_EQ(device, QStringLiteral("test:0"));
    // Choosing a scanner here also answers the first-time question, so a later Acquire does not
    // ask it.
    EXPECT_FALSE(CPreferences::Instance()->GetFirstTimeScanning64());
    EXPECT_TRUE(CPreferences::Instance()->GetTwainDefaultSource());
}

TEST_F(PictureAcquisitionTest, TheCamerasPicturesArePlacedAndOtherFilesSkipped)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    QDir(card.path()).mkpath(QStringLiteral("DCIM"));
    // 96 by 48 and 192 by 96 pixels at 96 dpi: one by a half and two by one inches.
    for (const auto& [name, w, h] : {std::tuple{"a.png", 96, 48}, std::tuple{"b.png", 192, 96}}) {
        // Each file is closed by its destructor at the end of its round, so the pictures are
        // complete before the camera is read.
        QFile file(card.filePath(QStringLiteral("DCIM/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SolidPng(w, h, 96, qRgb(200, 30, 30)));
    }
    // This file lies among the pictures, so a count of two placements shows that it was left out.
    QFile note(card.filePath(QStringLiteral("DCIM/readme.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("no picture here");
    note.close();

    TargetView v;
    // The folder camera takes the temporary folder as its port, after the "disk:" prefix.
    UseSource(false, QStringLiteral("Directory Browse"), QStringLiteral("disk:") + card.path());
    ASSERT_TRUE(v.Run(kAcquire));
    EXPECT_EQ(v.asked, QStringList({QStringLiteral("dialog %1").arg(CCameraPhotosDialog::IDD)}));
    CPlaceMt* place = Place(v);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetPlacementCount(), 2);
    std::vector<CSize> sizes;
    // The tool gives the size of its current item only, so each one is made current in turn.
    for (int i = 0; i < 2; ++i) {
        place->SetCurrentIndex(i);
        sizes.push_back(place->GetCurrentItem()->size);
    }
    // Sorting by width frees the check from the order in which the camera lists its files. The
    // wider picture is 192 / 96 = 2 inches, or 144000 units.
    std::sort(sizes.begin(), sizes.end(), [](const CSize& a, const CSize& b) { return a.cx < b.cx; });
    EXPECT_EQ(sizes, std::vector<CSize>({CSize(72000, 36000), CSize(144000, 72000)}));
}

// The photos' dialog shows each photo's small picture beside its tick.
TEST_F(PictureAcquisitionTest, TheCameraDialogShowsASmallPictureOfEachPhoto)
{
    QTemporaryDir card;
    ASSERT_TRUE(card.isValid());
    for (const char* name : {"a.png", "b.png"}) {
        QFile file(card.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SolidPng(200, 100, 96, qRgb(30, 200, 30)));
    }
    TargetView v;
    UseSource(false, QStringLiteral("Directory Browse"), QStringLiteral("disk:") + card.path());
    std::vector<QSize> icons;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(CCameraPhotosDialog::kListId));
        // If the dialog has no such list the loop does not run, and the empty icon list fails the
        // final check instead of crashing here.
        for (int i = 0; list && i < list->count(); ++i)
            icons.push_back(list->item(i)->icon().availableSizes().value(0));
        // The icons are read while the dialog is open; Cancel then ends it without fetching the
        // photos into the place tool.
        dialog.OnCancel();
    });
    v.Run(kAcquire);
    CDialog::SetModalHook(previous);
    // The 200 by 100 photos are reduced with their proportions kept: 200 * 0.48 = 96 and 100 *
    // 0.48 = 48.
    EXPECT_EQ(icons, std::vector<QSize>(2, QSize(96, 48)));
}

} // namespace
