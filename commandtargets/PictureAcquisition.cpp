/*
 * Brings pictures from a scanner or a camera into the document. Acquire reads the preferences to
 * decide which kind of device to use, sends the user through SelectScanner or SelectCamera when a
 * device has yet to be picked, and then runs scan or takeFromCamera. Both end in a public placing
 * method that fills a PictureImportList and hands it to StartPlacing. The chosen device passes
 * between the methods through the user's settings, not through arguments, so a choice must be
 * stored before scan or takeFromCamera runs.
 */
#include "commandtargets/PictureAcquisition.h"

#include "dialogs/CameraPhotosDialog.h"
#include "dialogs/DevicePickerDialog.h"
#include "dialogs/ImageSourceQuestion.h"
#include "dialogs/ScanDialog.h"
#include "document/PictureImportList.h"
#include "document/Preferences.h"
#include "document/ResourceManager.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/CameraSession.h"
#include "platform/ui/SaneScanner.h"
#include "tools/PlacePictures.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr unsigned kNoScanner = 3063;
constexpr unsigned kNoCamera = 50151;
constexpr unsigned kLookingForScanners = 62010;
constexpr unsigned kLookingForCameras = 62011;
constexpr unsigned kSelectScannerTitle = 63545;
constexpr unsigned kSelectCameraTitle = 63546;
constexpr UINT kSelectScannerCommand = 33149;
constexpr UINT kSelectCameraCommand = 33150;
// A plain flag, not a count: a second ScanningScope inside the first would clear it while the
// outer scan still ran.
bool g_scanning = false;

OCRegistry* settings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Without a registry the result is an empty string, which Acquire reads as no device chosen yet.
QString setting(const char* section, const char* name)
{
    QString value;
    if (const OCRegistry* registry = settings())
        registry->Get(QLatin1String(section), QLatin1String(name), value);
    return value;
}

void storeSetting(const char* section, const char* name, const QString& value)
{
    if (OCRegistry* registry = settings())
        registry->Set(QLatin1String(section), QLatin1String(name), value);
}

QWidget* parentOf(CVantilView* view)
{
    return view ? view->GetWidget() : nullptr;
}

// Marks the scan as running for its scope.
class ScanningScope {
public:
    ScanningScope() { g_scanning = true; }
    ~ScanningScope() { g_scanning = false; }
    ScanningScope(const ScanningScope&) = delete;
    ScanningScope& operator=(const ScanningScope&) = delete;
};

// The wait cursor for its scope.
class WaitCursorScope {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy of the
    // scope would restore twice, hence no copying.
    WaitCursorScope() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursorScope() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Looking for devices takes seconds: the list is made on a worker while a note says what the program is doing,
// and the windows keep drawing but take no input until it is there.
template <class Device>
std::vector<Device> listWithNote(unsigned note, CVantilView* view, std::vector<Device> (*list)())
{
    QWidget* owner = view ? view->GetWidget()->window() : nullptr;
    QWidget shown(owner, Qt::Dialog | Qt::WindowTitleHint);
    shown.setWindowTitle(QGuiApplication::applicationDisplayName());
    shown.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&shown);
    layout->addWidget(new QLabel(LoadResString(note), &shown));
    shown.adjustSize();
    if (owner)
        shown.move(owner->geometry().center() - shown.rect().center());
    shown.show();
    const WaitCursorScope wait;
    // Written by the worker and read here only after join, so it needs no lock.
    std::vector<Device> devices;
    QEventLoop loop;
    // No exception may leave list: escaping from a std::thread it would end the program.
    std::thread worker([&devices, &loop, list] {
        devices = list();
        // Queued, so that quit runs on the loop's own thread. If the worker is done before exec
        // starts, the call waits in the event queue and ends the loop once it runs, so a quick
        // search cannot leave the note standing.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The worker refers to devices and loop, so it must be over before they go out of scope.
    // Destroying a thread that was not joined would also end the program.
    worker.join();
    return devices;
}

CameraInfo chosenCamera()
{
    return {setting(CPictureAcquisition::kCameraSection, "Model"), setting(CPictureAcquisition::kCameraSection, "Port")};
}

} // namespace

bool CPictureAcquisition::IsBusy()
{
    return g_scanning;
}

// No fallback is applied here: a dpi of zero or less goes on to NaturalSize as it is.
CSize CPictureAcquisition::TrueSize(const QSize& pixels, int dpi)
{
    return PictureImportList::NaturalSize(CSize(pixels.width(), pixels.height()), dpi, CRect());
}

// Settings and preferences are written only after the picker is confirmed, so cancelling keeps the
// earlier device.
bool CPictureAcquisition::SelectScanner(CVantilView* view)
{
    const std::vector<ScannerInfo> scanners = listWithNote(kLookingForScanners, view, &CSaneScanner::ListScanners);
    if (scanners.empty()) {
        OCMessageBox(LoadResString(kNoScanner), MB_OK | MB_ICONERROR);
        return false;
    }
    const QString current = setting(kScannerSection, "Device");
    QStringList labels;
    int currentRow = 0;
    for (const ScannerInfo& scanner : scanners) {
        // The labels made so far count the scanners already passed, which is this scanner's row:
        // if the stored device is second in the list, the size is 1 and row 1 is preselected. A
        // stored device that is not listed leaves row 0.
        if (scanner.name == current)
            currentRow = int(labels.size());
        labels << QStringLiteral("%1 (%2)").arg(scanner.label, scanner.name);
    }
    CDevicePickerDialog picker(kSelectScannerCommand, LoadResString(kSelectScannerTitle), labels, currentRow,
                               parentOf(view));
    // The choice indexes scanners, which works because the labels were added in the same order. A
    // negative choice has to be refused before that.
    if (picker.DoModal() != IDOK || picker.GetChoice() < 0)
        return false;
    storeSetting(kScannerSection, "Device", scanners[size_t(picker.GetChoice())].name);
    // Makes the scanner the source for Acquire and keeps it from asking, even for a user who
    // picked a scanner without ever seeing the question.
    CPreferences::Instance()->SetTwainDefaultSource(true);
    CPreferences::Instance()->SetFirstTimeScanning64(false);
    return true;
}

bool CPictureAcquisition::SelectCamera(CVantilView* view)
{
    const std::vector<CameraInfo> cameras = listWithNote(kLookingForCameras, view, &CCameraSession::ListCameras);
    if (cameras.empty()) {
        OCMessageBox(LoadResString(kNoCamera), MB_OK | MB_ICONERROR);
        return false;
    }
    const CameraInfo current = chosenCamera();
    QStringList labels;
    int currentRow = 0;
    for (const CameraInfo& camera : cameras) {
        if (camera == current)
            currentRow = int(labels.size());
        labels << QStringLiteral("%1 (%2)").arg(camera.model, camera.port);
    }
    CDevicePickerDialog picker(kSelectCameraCommand, LoadResString(kSelectCameraTitle), labels, currentRow,
                               parentOf(view));
    if (picker.DoModal() != IDOK || picker.GetChoice() < 0)
        return false;
    const CameraInfo& chosen = cameras[size_t(picker.GetChoice())];
    // Model and port are stored apart and joined again by chosenCamera, so both have to be
    // written.
    storeSetting(kCameraSection, "Model", chosen.model);
    storeSetting(kCameraSection, "Port", chosen.port);
    CPreferences::Instance()->SetTwainDefaultSource(false);
    CPreferences::Instance()->SetFirstTimeScanning64(false);
    return true;
}

void CPictureAcquisition::Acquire(CVantilView& view)
{
    CPreferences* preferences = CPreferences::Instance();
    // Forces the device picker after a fresh answer, even when an earlier device is still stored.
    bool chosenNow = false;
    if (preferences->GetFirstTimeScanning64()) {
        CImageSourceQuestion question(parentOf(&view));
        const int answer = question.DoModal();
        // Any other answer leaves the preferences alone, so the question comes back next time.
        if (answer != CImageSourceQuestion::kScanner && answer != CImageSourceQuestion::kCamera)
            return;
        preferences->SetTwainDefaultSource(answer == CImageSourceQuestion::kScanner);
        // Set before the picker opens: if that is cancelled, the next Acquire skips the question
        // and, with no device stored, goes straight to the picker.
        preferences->SetFirstTimeScanning64(false);
        chosenNow = true;
    }
    if (preferences->GetTwainDefaultSource()) {
        // A source chosen just now, or none chosen yet, is picked first.
        if ((chosenNow || setting(kScannerSection, "Device").isEmpty()) && !SelectScanner(&view))
            return;
        scan(view);
        return;
    }
    if ((chosenNow || chosenCamera().model.isEmpty()) && !SelectCamera(&view))
        return;
    takeFromCamera(view);
}

bool CPictureAcquisition::scan(CVantilView& view)
{
    const QString device = setting(kScannerSection, "Device");
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Only a scanner SANE lists now is opened: a device name alone would load its driver behind the
    // configuration's back.
    const std::vector<ScannerInfo> scanners = CSaneScanner::ListScanners();
    const bool listed = std::any_of(scanners.begin(), scanners.end(),
                                    [&device](const ScannerInfo& scanner) { return scanner.name == device; });
    const std::optional<ScannerChoices> choices = listed ? CSaneScanner::ReadChoices(device) : std::nullopt;
    QGuiApplication::restoreOverrideCursor();
    // Covers both a device that is not listed and a listed one whose choices could not be read.
    if (!choices) {
        OCMessageBox(LoadResString(kNoScanner), MB_OK | MB_ICONERROR);
        return false;
    }
    int result = IDCANCEL;
    ScanResult scanned;
    {
        // Made before the dialog and so destroyed after it: IsBusy stays true until the dialog is
        // gone.
        const ScanningScope busy;
        CScanDialog dialog(device, *choices, parentOf(&view));
        result = dialog.DoModal();
        // The result is read only after this wait, so that it is final even when the dialog closes
        // early.
        dialog.WaitUntilFinished();
        scanned = dialog.GetResult();
    }
    // Both are needed: a finished scan whose dialog was not confirmed is dropped without a
    // message.
    if (result == IDOK && scanned.status == ScanResult::Status::Done)
        return PlaceScannedPicture(view, scanned.image, scanned.resolution);
    if (scanned.status == ScanResult::Status::Failed && scanned.message != 0) {
        QString text = LoadResString(scanned.message);
        if (scanned.message == CSaneScanner::kUnsupportedFormat)
            text.replace(QLatin1String("%d"), QString::number(scanned.unsupportedFormat));
        const unsigned icon = scanned.message == CSaneScanner::kScanFailed ? 0 : MB_ICONERROR;
        OCMessageBox(text, MB_OK | icon);
    }
    return false;
}

bool CPictureAcquisition::takeFromCamera(CVantilView& view)
{
    const CameraInfo camera = chosenCamera();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const std::optional<std::vector<CameraFileEntry>> files = CCameraSession::ListFiles(camera);
    std::vector<QImage> thumbnails;
    if (files)
        thumbnails = CCameraSession::ReadThumbnails(camera, *files, CCameraPhotosDialog::kThumbnailSide);
    QGuiApplication::restoreOverrideCursor();
    // An empty list is not this case: it has a value, and the dialog opens without photos.
    if (!files) {
        OCMessageBox(LoadResString(kNoCamera), MB_OK | MB_ICONERROR);
        return false;
    }
    CCameraPhotosDialog dialog(*files, parentOf(&view), std::move(thumbnails));
    if (dialog.DoModal() != IDOK || dialog.GetChosen().empty())
        return false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const std::vector<QByteArray> contents = CCameraSession::ReadFiles(camera, dialog.GetChosen());
    QGuiApplication::restoreOverrideCursor();
    return PlaceCameraFiles(view, contents) > 0;
}

bool CPictureAcquisition::PlaceScannedPicture(CVantilView& view, const QImage& image, int dpi)
{
    CVantilDoc* document = view.GetDocument();
    CResourceManager* manager = document ? document->GetResourceManager() : nullptr;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
    if (!manager || !bitmap)
        return false;
    // Decides the placed size: 960 pixels at 300 dpi are 3.2 inches wide, while a dpi of 0 counts
    // as 96 and gives 10 inches.
    const int resolution = dpi > 0 ? dpi : 96;
    bitmap->SetResolution(resolution, resolution);
    const CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    // The resource is given no file name, so the project has to hold the pixels itself.
    resource->SetEmbedding(true);
    // The manager and the import list get the same resource, so the placed picture uses the one
    // the document manages.
    const CPtr<OrvexGDI::DocResource> held(resource.get());
    manager->Add(held);
    PictureImportList pictures(document, nullptr);
    pictures.AddPictureResource(held);
    return StartPlacing(view, pictures) > 0;
}

int CPictureAcquisition::PlaceCameraFiles(CVantilView& view, const std::vector<QByteArray>& files)
{
    CVantilDoc* document = view.GetDocument();
    if (!document || files.empty())
        return 0;
    // The photos are read from files of their own in the private folder, so that each keeps its bytes as the
    // project's copy; the folder goes once they are read.
    QTemporaryDir folder(OCPrivateFolders::Instance() + QStringLiteral("camera-XXXXXX"));
    if (!folder.isValid())
        return 0;
    QStringList paths;
    for (size_t i = 0; i < files.size(); ++i) {
        // A skipped entry still uses up its number: a photo, an empty entry and a photo become
        // photo-0 and photo-2, in their old order.
        if (files[i].isEmpty())
            continue;
        const QString path = folder.filePath(QStringLiteral("photo-%1").arg(i));
        QSaveFile file(path);
        // QSaveFile puts the file at its path only on commit, so a short write leaves no partial
        // picture there. That photo is left out and the others go on.
        if (file.open(QIODevice::WriteOnly) && file.write(files[i]) == files[i].size() && file.commit())
            paths << path;
    }
    PictureImportList pictures(document, nullptr);
    for (const QString& path : paths) {
        // Only pictures: a drawing or a note on the card is not what a camera import is for.
        if (!CVantilDoc::IsSvgFile(path))
            pictures.ImportFile(path);
    }
    // The folder is removed when this method returns, so whatever needs the files must have read
    // them by then.
    return StartPlacing(view, pictures);
}
