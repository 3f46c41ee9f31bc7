/*
 * Collects photo files in a thumbnail grid and returns their paths on OK, together with the
 * auto-flow options. A worker decodes the pictures and adds cells while the dialog stays usable,
 * so the worker's changes and the reading of the photo category go through the grid's lock. After
 * each change a signal leads to a fresh count in the caption, which is written on the
 * user-interface thread. A new import first ends the previous one, and closing the dialog ends the
 * worker before the window goes. The paths live in the cells and are gathered into m_files only on
 * OK.
 */
#include "newproject/InsertPhotobookDialog.h"

#include "dialogs/BitmapImportFileDialog.h"
#include "document/ImageManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCInUIThread.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/WebBrowser2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QThread>

#include <cmath>
#include <unordered_set>

using OrvexUiGdi::CBitmapCell;
using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr unsigned kIdsImportingPhotos = 2152;
constexpr unsigned kIdsCancellingPleaseWait = 2151;
constexpr unsigned kIdsRemove = 2739;
constexpr int kPhotoCategoryStyle = 8;
constexpr int kPhotoCellStyle = 3;
// Grid and file dialog flags: several files, each of which must exist.
constexpr quint32 kAddPhotosFlags = 0x1A00;

// Holds a grid's lock while it lives.
class GridLock {
public:
    explicit GridLock(CGridCategoryCtrl& grid) : m_grid(grid) { m_grid.Lock(); }
    ~GridLock() { m_grid.Unlock(); }
    // A copy would unlock the grid a second time.
    GridLock(const GridLock&) = delete;
    GridLock& operator=(const GridLock&) = delete;

private:
    CGridCategoryCtrl& m_grid;
};

// One rectangle shared by all runs of the dialog: finish writes it and OnInitDialog reads it.
QRect& InsertPhotobookDialogRect()
{
    static QRect rect;
    return rect;
}

// A photo of the grid: its thumbnail, its title as text and the file it stands for.
class PhotoCell final : public CBitmapCell {
public:
    // Only the last suffix is dropped from the title: "beach.old.jpg" is shown as "beach.old".
    PhotoCell(const QString& path, const QImage& thumbnail)
        : CBitmapCell(QFileInfo(path).completeBaseName()), m_path(path)
    {
        SetBitmap(thumbnail);
    }
    const QString& GetPath() const { return m_path; }

private:
    QString m_path;
};

// Rounds halves away from zero, as picture sizes are rounded everywhere in the program.
int RoundHalfAway(double value)
{
    // For example, 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(value));
}

// Finds the first top-level row that is a category, or null if there is none. It takes no lock
// itself; the callers here hold it, as rows may be added from the worker.
CGridCategoryInfo* PhotoCategory(const CGridCategoryCtrl& grid)
{
    for (int i = 0; i < grid.GetTopLevelCount(); ++i) {
        CGridCategoryCell* row = grid.GetRoot().GetAt(i);
        if (row->IsCategory())
            return static_cast<CGridCategoryInfo*>(row);
    }
    return nullptr;
}

// Takes the lock on its own and counts 0 while the category does not exist yet.
int PhotoCount(CGridCategoryCtrl& grid)
{
    const GridLock guard(grid);
    const CGridCategoryInfo* category = PhotoCategory(grid);
    return category ? category->GetCount() : 0;
}

} // namespace

// ---- The import worker ----

InsertPhotobookDialog::ImportThread::ImportThread(QWidget* owner, CGridCategoryCtrl* grid, const QStringList& files)
    : OCProgressThread(owner, false, 11, false), m_grid(grid), m_files(files)
{
    SetTitle(OCVersionString(QStringLiteral("%=ProductName% %=VersionName%")));
    SetLine(1, LoadResString(kIdsImportingPhotos));
    SetCancelText(LoadResString(kIdsCancellingPleaseWait));
}

InsertPhotobookDialog::ImportThread::~ImportThread()
{
    // The body uses this class's members: stop it before they go.
    AbortAndWait();
}

// Keeps an existing category, so a further import adds to the photos already there. Go calls it
// under the grid's lock.
void InsertPhotobookDialog::ImportThread::EnsureCategory(CGridCategoryCtrl& grid)
{
    if (PhotoCategory(grid))
        return;
    auto category = std::make_unique<CGridCategoryInfo>();
    category->AddCategoryStyle(kPhotoCategoryStyle, true);
    category->SetCellStyle(kPhotoCellStyle);
    // The same side bounds MakeThumbnail, so a thumbnail fits its cell.
    category->SetCellWidth(kThumbnailSide);
    category->SetCellHeight(kThumbnailSide);
    const auto removeImage = ImageManager::Instance() ? ImageManager::Instance()->GetBitmap(
                                                            QStringLiteral("Buttons/Clear Category.png"))
                                                      : nullptr;
    // Without the picture the button is still added, with an empty image, its text and its id.
    category->AddCellButton(removeImage ? removeImage->ToImage() : QImage(), LoadResString(kIdsRemove),
                            kRemoveButtonId);
    grid.AddCategory(std::move(category));
}

QImage InsertPhotobookDialog::ImportThread::MakeThumbnail(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file while reading, so the width and height below are
    // those of the upright picture.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The smaller ratio makes both sides fit. If the side were 100, a 400 x 200 picture would get
    // min(0.25, 0.5) and become 100 x 50. Smaller pictures are enlarged, as the factor is not
    // capped at 1.
    const double factor = std::min(double(kThumbnailSide) / picture.width(), double(kThumbnailSide) / picture.height());
    // At least one pixel each way: at a side of 100, a 1000 x 2 strip would otherwise round to a
    // height of 0.
    const QSize size(std::max(1, RoundHalfAway(picture.width() * factor)),
                     std::max(1, RoundHalfAway(picture.height() * factor)));
    // The size is already in proportion, so Qt is told not to adjust it again.
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

CGridCategoryCell* InsertPhotobookDialog::ImportThread::MakeCell(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        // A negated string literal is false, so this check fails whenever it is reached and its
        // text says why.
        OC_VERIFY(!"a photo to import names no file");
        return nullptr;
    }
    // Decoding is the slow part and runs without the lock, so the grid stays free for the user
    // meanwhile.
    const QImage thumbnail = MakeThumbnail(path);
    // A file that cannot be read as a picture gets no cell; the import goes on with the next one.
    if (thumbnail.isNull())
        return nullptr;
    CGridCategoryCell* cell = nullptr;
    {
        const GridLock guard(*m_grid);
        // The absolute path is stored, so a later change of the working folder does not alter
        // which file the cell means.
        cell = m_grid->AddCell(std::make_unique<PhotoCell>(QFileInfo(path).absoluteFilePath(), thumbnail),
                               PhotoCategory(*m_grid));
    }
    // Fired after the lock is released, because the count that follows takes the lock again.
    PhotoCountChanged();
    return cell;
}

void InsertPhotobookDialog::ImportThread::Go()
{
    OCProgressThread::Go();
    {
        const GridLock guard(*m_grid);
        // The category must be there before the first MakeCell looks for it.
        EnsureCategory(*m_grid);
    }
    PhotoCountChanged();
    const int total = static_cast<int>(m_files.size());
    SetProgress(0, total);
    // Addresses for comparison only. The user may remove a cell at any moment, so these pointers
    // are not followed.
    std::unordered_set<const CGridCategoryCell*> made;
    // Cancelling is noticed between files: the picture in work is still finished and added, then
    // taken out below with the others.
    for (int i = 0; i < total && !HasUserCancelled(); ++i) {
        SetLine(2, m_files[i]);
        if (CGridCategoryCell* cell = MakeCell(m_files[i]))
            made.insert(cell);
        // Counts files dealt with, including those that gave no cell, so the bar reaches its end.
        SetProgress(i + 1, total);
    }
    // Asked again after the loop, so a cancel during the last file also undoes this run.
    if (!HasUserCancelled())
        return;
    // Only this run's photos go: the user may have removed some of them meanwhile, so the grid is searched
    // rather than the remembered cells touched.
    {
        const GridLock guard(*m_grid);
        if (CGridCategoryInfo* category = PhotoCategory(*m_grid)) {
            // Runs backwards, since removing a row shifts only the rows after it, which have been
            // visited.
            for (int i = category->GetCount() - 1; i >= 0; --i) {
                CGridCategoryCell* cell = category->GetAt(i);
                if (made.count(cell))
                    m_grid->RemoveRow(cell);
            }
        }
    }
    PhotoCountChanged();
}

// ---- The dialog ----

InsertPhotobookDialog::InsertPhotobookDialog(QWidget* parent) : OUIResizeDlg(IDD, parent) {}

InsertPhotobookDialog::~InsertPhotobookDialog()
{
    // The worker goes before the grid it fills.
    m_import.reset();
}

CGridCategoryCtrl* InsertPhotobookDialog::GetPhotoGrid() const
{
    return m_grid;
}

QString InsertPhotobookDialog::PathOf(const CGridCategoryCell* cell)
{
    // A null cell or one of another kind gives an empty path.
    const auto* photo = dynamic_cast<const PhotoCell*>(cell);
    return photo ? photo->GetPath() : QString();
}

void InsertPhotobookDialog::DoDataExchange(CDataExchange* dx)
{
    OUIResizeDlg::DoDataExchange(dx);
    int autoFlow = m_autoFlow;
    int autoMatch = m_autoMatch;
    int randomize = m_randomize;
    DDX_Check(dx, kAutoFlowId, autoFlow);
    DDX_Check(dx, kAutoMatchId, autoMatch);
    DDX_Check(dx, kRandomizeId, randomize);
    m_autoFlow = autoFlow != 0;
    m_autoMatch = autoMatch != 0;
    m_randomize = randomize != 0;
    // The two refinements only mean something while auto-flow is on; they keep their values meanwhile.
    for (const int id : {kAutoMatchId, kRandomizeId}) {
        // Runs on every exchange in either direction, so the two boxes follow auto-flow at opening
        // and after each click on it.
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(m_autoFlow);
    }
}

BOOL InsertPhotobookDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());

    // Stays empty when the settings or the value are missing, and then the page below is not
    // opened.
    QString howTo;
    if (const OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Get(QStringLiteral("Directories"), QStringLiteral("HowToDir"), howTo);
    // The stored folder may or may not end with a separator.
    m_introPage = howTo.isEmpty() ? QString::fromLatin1(kIntroPage) : QDir(howTo).filePath(QString::fromLatin1(kIntroPage));

    m_grid = new CGridCategoryCtrl;
    m_grid->CreateFromStatic(window, kPhotoGridId);
    m_grid->setObjectName(QStringLiteral("photoGrid"));
    // The grid reports all its events here; only a press of the cell's Remove button is acted on.
    m_grid->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint) -> long {
        if (code == CGridCategoryCtrl::kNotifyButton && m_grid && m_grid->GetLastButton() == kRemoveButtonId)
            OnRemovePhoto(cell);
        return 0;
    });
    m_browser = new CWebBrowser2;
    m_browser->CreateFromStatic(window, kBrowserId);
    m_browser->setObjectName(QStringLiteral("introBrowser"));
    // The page is a local file of the how-to folder; without that folder there is nothing to show, and a bare
    // name would be taken for a web address.
    if (!howTo.isEmpty())
        m_browser->Navigate(m_introPage);

    auto connectButton = [this](int id, void (InsertPhotobookDialog::*handler)()) {
        // The window is the connection's context, so the handler is no longer called once the
        // window is gone. An id without a button is passed over.
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this, handler] { (this->*handler)(); });
    };
    connectButton(kAddId, &InsertPhotobookDialog::OnAddPhotos);
    connectButton(kRemoveAllId, &InsertPhotobookDialog::OnRemoveAll);
    // Reading the controls at once makes DoDataExchange enable or disable the two refinements.
    if (auto* autoFlow = qobject_cast<QAbstractButton*>(GetDlgItem(kAutoFlowId)))
        QObject::connect(autoFlow, &QAbstractButton::clicked, window, [this] { UpdateData(TRUE); });

    RzInit(window);
    RzAddControl(kBrowserId, 0x1001);
    RzAddControl(IDOK, 0x11);
    RzAddControl(IDCANCEL, 0x11);
    RzAddControl(kOptionsGroupId, 0x0110);
    RzAddControl(kAutoFlowId, 0x10);
    RzAddControl(kAutoMatchId, 0x10);
    RzAddControl(kRandomizeId, 0x10);
    RzAddControl(kPhotosGroupId, 0x1100);
    RzAddControl(kPhotoGridId, 0x1100);
    RzLoadPosition(InsertPhotobookDialogRect());

    m_countGroup = qobject_cast<QGroupBox*>(GetDlgItem(kPhotosGroupId));
    // The title holds the %d pattern only until the first UpdatePhotoCount overwrites it, so it is
    // kept beforehand.
    if (m_countGroup)
        m_countFormat = m_countGroup->title();
    UpdatePhotoCount();
    // Imports the paths the caller put into m_files. With an empty list the worker still creates
    // the category.
    StartImport(m_files);
    return TRUE;
}

void InsertPhotobookDialog::UpdatePhotoCount()
{
    // The worker fires this: the caption changes on the user-interface thread, and only while the dialog's
    // grid and caption still exist.
    QPointer<CGridCategoryCtrl> grid = m_grid;
    QPointer<QGroupBox> group = m_countGroup;
    const QString format = m_countFormat;
    // Captures copies and guarded pointers instead of the dialog, so an update still queued when
    // the dialog closes finds them null and does nothing.
    auto update = [grid, group, format] {
        if (!grid || !group)
            return;
        group->setTitle(QString(format).replace(QLatin1String("%d"), QString::number(PhotoCount(*grid))));
        grid->RecalcScrollbar();
    };
    // On the user-interface thread the caption changes before the call returns; from the worker
    // the update is queued.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        update();
    else
        OCInUIThreadPost(update);
}

void InsertPhotobookDialog::StartImport(const QStringList& files)
{
    // Destroying the previous worker waits for it to end, so two never fill the grid at once.
    m_import.reset();
    if (!m_grid)
        return;
    m_import = std::make_unique<ImportThread>(GetDialogWindow(), m_grid, files);
    // Connected before Start, or the worker's first signal could be missed.
    m_import->PhotoCountChanged.connect([this] { UpdatePhotoCount(); });
    m_import->Start();
}

void InsertPhotobookDialog::OnAddPhotos()
{
    CBitmapImportFileDialog chooser(kAddPhotosFlags, GetDialogWindow());
    if (chooser.DoModal() != IDOK)
        return;
    QStringList paths;
    if (!OC_VERIFY(chooser.GetResults(paths)))
        return;
    // Reached only with a confirmed choice, so dismissing the chooser leaves a running import
    // alone.
    StartImport(paths);
}

void InsertPhotobookDialog::OnRemovePhoto(CGridCategoryCell* cell)
{
    if (!m_grid || !cell)
        return;
    m_grid->RemoveRow(cell);
    UpdatePhotoCount();
}

void InsertPhotobookDialog::OnRemoveAll()
{
    if (!m_grid)
        return;
    m_grid->Clear();
    UpdatePhotoCount();
}

void InsertPhotobookDialog::collectPaths()
{
    // The list the caller passed in is replaced by what the grid shows, in the grid's order.
    m_files.clear();
    if (!m_grid)
        return;
    // The worker may still be adding cells while the paths are read.
    const GridLock guard(*m_grid);
    const CGridCategoryInfo* category = PhotoCategory(*m_grid);
    if (!category)
        return;
    for (int i = 0; i < category->GetCount(); ++i) {
        const QString path = PathOf(category->GetAt(i));
        if (OC_VERIFY(!path.isEmpty()))
            m_files.append(path);
    }
}

// Has to run before the base class closes the dialog: the worker uses the grid, and the place is
// read from the open window.
void InsertPhotobookDialog::finish()
{
    m_import.reset();
    RzSavePosition(InsertPhotobookDialogRect());
}

void InsertPhotobookDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The photos still being made are not waited for: the grid holds what is there now.
    collectPaths();
    // Follows collectPaths, so whatever the worker does to the grid while ending no longer affects
    // the result.
    finish();
    OUIResizeDlg::OnOK();
}

void InsertPhotobookDialog::OnCancel()
{
    finish();
    // After a cancel the caller finds no paths, not even those it passed in.
    m_files.clear();
    OUIResizeDlg::OnCancel();
}
