/*
 * Keeps a picture gallery on disk, where a folder is a category and a thumbnail file is an item,
 * and addresses both by index. Load scans the preset and user folders for names; pictures are read
 * from their files when asked for. A thumbnail file holds two path blocks, extra data and a BMP
 * block, and reader and writer must keep to that order. Changes write to disk first, then rescan
 * the category with RefreshCategory, then tell the active document through notifyChange. The two
 * functions at the end load their tables on first use.
 */
#include "controls/BitmapCategoryTable.h"

#include "document/CmdGroupScope.h"
#include "controls/BitmapCategoryChangeHint.h"
#include "document/ActiveVantilDoc.h"
#include "document/BroadcastCodes.h"
#include "document/VNProgress.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCFindFiles.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/ui/OCFileDialog.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

constexpr unsigned kGalleryThumbnailExtension = 1219;
constexpr unsigned kGalleryImportingTitle = 109;
constexpr unsigned kGalleryInvalidFileFormat = 918;
constexpr unsigned kGalleryAddPictureTitle = 33322;
constexpr unsigned kGalleryUnableToAdd = 889;
constexpr unsigned kGalleryAlreadyInGallery = 890;
constexpr int kGalleryJpegBpp = 24;

// Shared by the whole program, so it applies to the reflection map table as well. It selects which
// of the two path fields a new thumbnail fills.
bool s_galleryRelativePaths = false;

// Other setting names, such as AddBmDir or ReflectionMapsThumbnailDir, have no built-in folder and
// give an empty string, which ReadFolderSetting treats as no setting.
QString installedGalleryFolder(const QString& value)
{
    if (value == QLatin1String("PresetBitmapThumbnailDir"))
        return QStringLiteral("Bitmaps/Thumbnails");
    if (value == QLatin1String("PresetBitmapRelativeRootDir"))
        return QStringLiteral("Bitmaps/Originals");
    return {};
}

// RefreshCategory searches with this extension and AddBitmapToCategory writes with it; if the two
// differed, a new item would not show up.
QString galleryThumbnailExtension()
{
    const QString text = LoadResString(kGalleryThumbnailExtension);
    return text.isEmpty() ? QStringLiteral("thm") : text;
}

// The order decides the indexes by which callers address categories and items. Names that differ
// only in case keep the order in which they were found.
void sortGalleryNames(QStringList& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Ties the wait cursor to a scope, so that early returns restore it too. Qt stacks override
// cursors, and a copy of this object would restore one more than was set; hence no copying.
class GalleryWaitCursor {
public:
    GalleryWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~GalleryWaitCursor() { QApplication::restoreOverrideCursor(); }
    GalleryWaitCursor(const GalleryWaitCursor&) = delete;
    GalleryWaitCursor& operator=(const GalleryWaitCursor&) = delete;
};

bool writeGalleryLength(QIODevice& file, quint32 length)
{
    const quint32 little = qToLittleEndian(length);
    return file.write(reinterpret_cast<const char*>(&little), 4) == 4;
}

// A block is a 4 byte little-endian length and then the bytes, so 5 bytes of text take 9 in the
// file. An empty array is valid and writes just its length of 0.
bool writeGalleryBlock(QIODevice& file, const QByteArray& bytes)
{
    return writeGalleryLength(file, quint32(bytes.size())) && file.write(bytes) == bytes.size();
}

// A length field; none when fewer than 4 bytes remain or it claims more than the file has left, so that a
// damaged file never makes us allocate what it says.
std::optional<quint32> readGalleryLength(QIODevice& file)
{
    quint32 little = 0;
    if (file.read(reinterpret_cast<char*>(&little), 4) != 4)
        return std::nullopt;
    const quint32 length = qFromLittleEndian(little);
    // The position is already past the length field here: with 10 bytes left, a length of 11 is
    // refused and 10 is accepted.
    if (qint64(length) > file.size() - file.pos())
        return std::nullopt;
    return length;
}

std::optional<QByteArray> readGalleryBlock(QIODevice& file)
{
    // An empty block comes back as an empty array, not as a failure. Callers depend on the
    // difference, since AddBitmapToCategory leaves one of the two path blocks empty.
    const std::optional<quint32> length = readGalleryLength(file);
    if (!length)
        return std::nullopt;
    QByteArray bytes = file.read(*length);
    if (bytes.size() != qsizetype(*length))
        return std::nullopt;
    return bytes;
}

// The two path fields at the start of a thumbnail file.
struct GalleryRecordedPaths {
    QString absolute;
    QString relative;
};

std::optional<GalleryRecordedPaths> readGalleryPaths(QIODevice& file)
{
    // The blocks lie back to back, so the second can be found only after the first was read. On
    // success the file stands at the extra data, where ReadThumbnailFile goes on.
    const std::optional<QByteArray> absolute = readGalleryBlock(file);
    const std::optional<QByteArray> relative = absolute ? readGalleryBlock(file) : std::nullopt;
    if (!relative)
        return std::nullopt;
    return GalleryRecordedPaths{QString::fromUtf8(*absolute), QString::fromUtf8(*relative)};
}

OrvexGDI::FilterManager* galleryFilters()
{
    return OrvexGDI::FilterManager::GetInstance();
}

CPtr<OrvexGDI::CLtBitmap> galleryLtBitmap(const CPtr<OrvexGDI::CBitmap>& bitmap)
{
    // Gives null for a failed load and also for a bitmap of another class, so callers need a
    // single test.
    return CPtr<OrvexGDI::CLtBitmap>(dynamic_cast<OrvexGDI::CLtBitmap*>(bitmap.get()));
}

template <class Fill>
std::unique_ptr<Fill> galleryFillOf(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    if (!bitmap)
        return nullptr;
    auto fill = std::make_unique<Fill>();
    fill->SetBitmapForFill(bitmap);
    return fill;
}

// The thumbnail picture of a source: a CMYK picture is drawn as RGB first; shrinking resamples smoothly.
CPtr<OrvexGDI::CLtBitmap> galleryThumbnailPicture(const OrvexGDI::CLtBitmap& source)
{
    // A source without width or height has no fitting size; the null result makes
    // AddBitmapToCategory fail before it touches a file.
    const QSize size = CBitmapCategoryTable::FitThumbnailSize({source.GetWidth(), source.GetHeight()});
    if (size.isEmpty())
        return nullptr;
    CPtr<OrvexGDI::CLtBitmap> rgb;
    if (dynamic_cast<const OrvexGDI::CCMYKBitmap*>(&source))
        rgb = source.CloneToSupported(Kernel::SupportedFormat::BGRA32);
    // If the conversion gives nothing, the source itself is resized.
    const OrvexGDI::CLtBitmap& from = rgb ? *rgb : source;
    const bool shrinks = size.width() < from.GetWidth() || size.height() < from.GetHeight();
    return from.CreateResizedClone(size.width(), size.height(), shrinks ? 2 : 0);
}

// Imported pictures are brought to a depth the thumbnail maker takes.
void normaliseGalleryDepth(OrvexGDI::CLtBitmap& bitmap)
{
    // CMYK pictures keep their depth because galleryThumbnailPicture converts them itself.
    if (dynamic_cast<OrvexGDI::CCMYKBitmap*>(&bitmap))
        return;
    // A 1 or 4 bit picture goes to 8 bits and a 16 bit one to 32; depths of 8, 24 and 32 stay as
    // they are.
    const int bpp = bitmap.GetBitsPerPixel();
    if (bpp < 8)
        bitmap.SetColourDepth(8);
    else if (bpp == 16)
        bitmap.SetColourDepth(32);
}

} // namespace

CBitmapCategoryTable::CBitmapCategoryTable(const QString& userFolderKey) : m_userFolderKey(userFolderKey) {}

CBitmapCategoryTable::~CBitmapCategoryTable() = default;

void CBitmapCategoryTable::SetRecordRelativePaths(bool relative) { s_galleryRelativePaths = relative; }

bool CBitmapCategoryTable::GetRecordRelativePaths() { return s_galleryRelativePaths; }

// ---- Loading ----

void CBitmapCategoryTable::Load()
{
    // Set before the scan and whatever it finds, so a gallery without folders is not searched
    // again at each access. Load appends to the table without clearing it, so a second call would
    // list the categories twice. Presets come first and take the lower indexes.
    m_loaded = true;
    const QString preset = GetPresetThumbnailDir();
    if (!preset.isEmpty())
        AddCategoriesFromFolder(preset, true);
    QString user;
    if (OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), m_userFolderKey, user, true))
        AddCategoriesFromFolder(user, false);
}

void CBitmapCategoryTable::AddCategoriesFromFolder(const QString& root, bool preset)
{
    QStringList names;
    OCFindFiles(root + QStringLiteral("/*.*"), names, false, true, true, false, false);
    sortGalleryNames(names);
    for (const QString& name : names) {
        auto category = std::make_unique<Category>();
        category->name = name;
        category->folder = root + QLatin1Char('/') + name;
        category->preset = preset;
        // The category has to be in the table before the rescan, because RefreshCategory finds it
        // by index and ignores an index out of range.
        m_categories.push_back(std::move(category));
        RefreshCategory(GetCategoryCount() - 1);
    }
}

void CBitmapCategoryTable::RefreshCategory(int c)
{
    if (!validCategory(c))
        return;
    Category& category = *m_categories[size_t(c)];
    // The list is rebuilt from the folder, so item indexes obtained earlier may point at another
    // item or past the end afterwards.
    category.items.clear();
    OCFindFiles(category.folder + QStringLiteral("/*.") + galleryThumbnailExtension(), category.items, true, false, true,
                false, false);
    sortGalleryNames(category.items);
}

QString CBitmapCategoryTable::ReadFolderSetting(const QString& value)
{
    const QString section = QStringLiteral("Directories");
    const OCAppRegistry* registry = OCAppRegistry::Instance();
    QString folder;
    // The user's own setting wins and is returned as written apart from its separators; it is not
    // resolved against the installation folder.
    if (const OCRegistry* user = registry->GetRegistry(OCAppRegistry::kUserSettings);
        user && user->LocalGet(section, value, folder) && !folder.isEmpty())
        return QDir::fromNativeSeparators(folder);
    const OCRegistry* install = registry->GetRegistry(OCAppRegistry::kInstallValues);
    if (!install || !install->LocalGet(section, value, folder) || folder.isEmpty()) {
        // The installation's own gallery, made with the program, when its values name none.
        folder = installedGalleryFolder(value);
        // The built-in folder counts only if it exists on disk. A folder named by a setting is not
        // checked here, so callers may get a path that is not there.
        if (folder.isEmpty() || !QFileInfo(QDir(registry->GetInstallFolder()).filePath(folder)).isDir())
            return {};
    }
    // A relative value is taken from the installation folder: with /opt/app, Bitmaps/Thumbnails
    // gives /opt/app/Bitmaps/Thumbnails. An absolute value stays as it is.
    return QDir::cleanPath(QDir(registry->GetInstallFolder()).absoluteFilePath(QDir::fromNativeSeparators(folder)));
}

QString CBitmapCategoryTable::GetUserThumbnailDir() const
{
    QString folder;
    if (!OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), m_userFolderKey, folder, false))
        return {};
    return folder;
}

QString CBitmapCategoryTable::GetPresetThumbnailDir() const
{
    return ReadFolderSetting(QStringLiteral("PresetBitmapThumbnailDir"));
}

QSize CBitmapCategoryTable::FitThumbnailSize(const QSize& source)
{
    const QSize cell = GetThumbnailSize();
    // The 64 bit type keeps the products below from overflowing with large pictures.
    const long long w = cell.width(), h = cell.height(), W = source.width(), H = source.height();
    if (W <= 0 || H <= 0)
        return {};
    // Compares the two aspect ratios without dividing. For a cell of 100 x 80, a 400 x 200 source
    // gives 20000 < 32000, is wider than the cell and becomes 100 x 50; a 100 x 400 source becomes
    // 20 x 80. The lower bound of 1 keeps a 1000 x 1 strip from ending with no height. Sources
    // smaller than the cell are enlarged by the same rule.
    if (H * w < W * h)
        return {int(w), std::max(1, int(H * w / W))};
    return {std::max(1, int(W * h / H)), int(h)};
}

// ---- Queries ----

QString CBitmapCategoryTable::GetCategoryName(int c) const
{
    return validCategory(c) ? m_categories[size_t(c)]->name : QString();
}

int CBitmapCategoryTable::GetItemCount(int c) const
{
    // The count of 0 for an unknown category lets the item range checks elsewhere catch a bad
    // category index as well, before m_categories is accessed.
    return validCategory(c) ? int(m_categories[size_t(c)]->items.size()) : 0;
}

bool CBitmapCategoryTable::IsUserCategory(int c) const
{
    // An unknown category gives false just like a preset one, so false does not prove that the
    // category exists.
    return validCategory(c) && !m_categories[size_t(c)]->preset;
}

void CBitmapCategoryTable::checkItem(int c, int i) const
{
    // GetItemTitle and GetItemPath throw through this check, while GetOriginalPath and
    // LoadItemBitmap test the range themselves and return an empty result.
    if (i < 0 || i >= GetItemCount(c))
        throw std::invalid_argument("gallery item out of range");
}

QString CBitmapCategoryTable::GetItemTitle(int c, int i) const
{
    checkItem(c, i);
    // Takes off just the last extension: sunset_jpg.thm has the title sunset_jpg.
    return QFileInfo(m_categories[size_t(c)]->items[i]).completeBaseName();
}

QString CBitmapCategoryTable::GetItemPath(int c, int i) const
{
    checkItem(c, i);
    const Category& category = *m_categories[size_t(c)];
    return category.folder + QLatin1Char('/') + category.items[i];
}

int CBitmapCategoryTable::FindCategory(const QString& name) const
{
    for (int c = 0; c < GetCategoryCount(); ++c) {
        // The comparison respects case, and the first match wins.
        if (m_categories[size_t(c)]->name == name)
            return c;
    }
    return -1;
}

QString CBitmapCategoryTable::GetOriginalPath(int c, int i) const
{
    if (i < 0 || i >= GetItemCount(c))
        return {};
    return GetOriginalPathFromFile(c, i);
}

QString CBitmapCategoryTable::GetOriginalPathFromFile(int c, int i) const
{
    QFile file(GetItemPath(c, i));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<GalleryRecordedPaths> paths = readGalleryPaths(file);
    if (!paths)
        return {};
    // User items name their original by its absolute path. Preset items are resolved against the
    // configured root, so the installation can sit in any folder.
    if (IsUserCategory(c))
        return paths->absolute;
    const QString root = ReadFolderSetting(GetRelativeRootValue());
    if (root.isEmpty() || paths->relative.isEmpty())
        return {};
    // No separator is added because the recorded relative path begins with one: /Wood/oak.jpg is
    // joined to the root as it stands.
    return root + paths->relative;
}

// ---- Pictures ----

CPtr<OrvexGDI::CLtBitmap> CBitmapCategoryTable::ReadThumbnailFile(const QString& path) const
{
    QFile file(path);
    // The paths are read to move past them, and ReadExtraData has to consume what WriteExtraData
    // wrote, since the image block starts right behind it. A failure in any of these steps gives
    // null.
    if (!file.open(QIODevice::ReadOnly) || !readGalleryPaths(file) || !ReadExtraData(file))
        return nullptr;
    const std::optional<QByteArray> image = readGalleryBlock(file);
    if (!image || image->isEmpty() || !galleryFilters())
        return nullptr;
    // The container format is named because the data comes from memory and was saved as BMP by
    // AddBitmapToCategory.
    return galleryLtBitmap(galleryFilters()->Load(reinterpret_cast<const BYTE*>(image->constData()), image->size(), -1,
                                      &OrvexGDI::ContainerFormat::Bmp, true));
}

CPtr<OrvexGDI::CLtBitmap> CBitmapCategoryTable::LoadItemBitmap(int c, int i) const
{
    if (i < 0 || i >= GetItemCount(c))
        return nullptr;
    return ReadThumbnailFile(GetItemPath(c, i));
}

std::unique_ptr<OrvexGDI::CFillBitmap> CBitmapCategoryTable::CreateFillBitmap(int c, int i) const
{
    // The fill gets the small thumbnail picture; CreateOriginalFillBitmap is the one that reads
    // the full original. Both give null when the picture cannot be loaded.
    return galleryFillOf<OrvexGDI::CFillBitmap>(LoadItemBitmap(c, i));
}

std::unique_ptr<OrvexGDI::CTransparencyBitmap> CBitmapCategoryTable::CreateTransparencyBitmap(int c, int i) const
{
    return galleryFillOf<OrvexGDI::CTransparencyBitmap>(LoadItemBitmap(c, i));
}

CPtr<OrvexGDI::CLtBitmap> CBitmapCategoryTable::LoadOriginalBitmap(int c, int i) const
{
    // The path is empty when the thumbnail is unreadable or records no usable path. The original
    // may also have been moved since, in which case the load decides the result.
    const QString path = GetOriginalPath(c, i);
    if (path.isEmpty() || !galleryFilters())
        return nullptr;
    return galleryLtBitmap(galleryFilters()->Load(path, -1, nullptr, true));
}

std::unique_ptr<OrvexGDI::CFillBitmap> CBitmapCategoryTable::CreateOriginalFillBitmap(int c, int i) const
{
    return galleryFillOf<OrvexGDI::CFillBitmap>(LoadOriginalBitmap(c, i));
}

std::unique_ptr<OrvexGDI::CTransparencyBitmap> CBitmapCategoryTable::CreateOriginalTransparencyBitmap(int c,
                                                                                                     int i) const
{
    return galleryFillOf<OrvexGDI::CTransparencyBitmap>(LoadOriginalBitmap(c, i));
}

// ---- Changes ----

bool CBitmapCategoryTable::AddBitmapToCategory(const QString& source, int c, const OrvexGDI::CLtBitmap& bitmap)
{
    if (!validCategory(c) || !galleryFilters())
        return false;
    const Category& category = *m_categories[size_t(c)];
    const QFileInfo info(source);
    // The source's extension becomes part of the name, so oak.jpg and oak.png get oak_jpg.thm and
    // oak_png.thm and do not replace each other.
    const QString name = info.completeBaseName() + QLatin1Char('_') + info.suffix() + QLatin1Char('.')
                         + galleryThumbnailExtension();
    const CPtr<OrvexGDI::CLtBitmap> picture = galleryThumbnailPicture(bitmap);
    QByteArray encoded;
    if (!picture || !galleryFilters()->Save(picture.get(), encoded, OrvexGDI::ContainerFormat::Bmp, -1, 10002, 0))
        return false;
    // One of the two stays empty but is still written as a block, so the file layout is the same
    // in both modes.
    QByteArray absolute, relative;
    if (s_galleryRelativePaths)
        relative = (QLatin1Char('/') + category.name + QLatin1Char('/') + info.fileName()).toUtf8();
    else
        absolute = QDir::fromNativeSeparators(info.absoluteFilePath()).toUtf8();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a return before
    // that leaves an existing thumbnail of the same name as it was.
    QSaveFile file(category.folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || !writeGalleryBlock(file, absolute) || !writeGalleryBlock(file, relative))
        return false;
    // Has to stand between the paths and the image, matching the order in ReadThumbnailFile. The
    // new item is not in the table yet; callers follow up with RefreshCategory.
    WriteExtraData(file);
    return writeGalleryBlock(file, encoded) && file.commit();
}

int CBitmapCategoryTable::ImportFiles(int c, const QStringList& files)
{
    if (!validCategory(c) || files.isEmpty())
        return 0;
    int imported = 0;
    {
        const GalleryWaitCursor wait;
        VNProgress progress(0, int(files.size()), 1);
        progress.AttachToFrame(VNProgress::GetMainFrame(), LoadResString(kGalleryImportingTitle));
        progress.Begin();
        for (const QString& path : files) {
            const CPtr<OrvexGDI::CLtBitmap> bitmap =
                galleryFilters() ? galleryLtBitmap(galleryFilters()->Load(path, -1, nullptr, true)) : nullptr;
            // A file that cannot be read is reported and skipped, and the remaining ones are still
            // imported.
            if (!bitmap) {
                OCMessageBox(LoadResString(kGalleryInvalidFileFormat), MB_OK | MB_ICONWARNING);
                continue;
            }
            normaliseGalleryDepth(*bitmap);
            if (AddBitmapToCategory(path, c, *bitmap))
                ++imported;
            progress.Step();
        }
        // One rescan after the loop is enough, since adding a picture does not need the item list.
        RefreshCategory(c);
        progress.End();
    }
    // Sent after the inner scope has closed, so the wait cursor is gone before observers react. It
    // goes out even when nothing was imported.
    notifyChange(int(Broadcast::BitmapCategoryChanged), c);
    return imported;
}

bool CBitmapCategoryTable::ImportBitmaps(int c)
{
    if (!validCategory(c))
        return false;
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(),
                        OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                        galleryFilters() ? galleryFilters()->GetImportFilterString() : QString());
    dialog.SetTitle(LoadResString(kGalleryAddPictureTitle));
    // Preselects the last filter in the list.
    dialog.SetSelectedFilter(dialog.GetFilterCount());
    QStringList files;
    if (dialog.DoModal() != IDOK || !dialog.GetResults(files) || files.isEmpty())
        return false;
    ImportFiles(c, files);
    // True means that files were chosen and handed on, not that they could be imported; the count
    // from ImportFiles is dropped.
    return true;
}

bool CBitmapCategoryTable::AddBitmapToGallery(int c, const OrvexGDI::CLtBitmap& bitmap)
{
    if (!validCategory(c) || !galleryFilters())
        return false;
    // For a category Wood with five items the suggestion is Wood 6.
    const QString suggested = QStringLiteral("%1 %2").arg(GetCategoryName(c)).arg(GetItemCount(c) + 1);
    QString path;
    for (;;) {
        OCFileDialog dialog(OCFileDialog::KindSave, QStringLiteral("jpg"), suggested,
                            OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, QStringLiteral("JPEG|*.jpg;*.jpeg||"));
        // This setting has no built-in fallback, so without a configured value the dialog keeps
        // its own starting folder.
        const QString folder = ReadFolderSetting(QStringLiteral("AddBmDir"));
        if (!folder.isEmpty())
            dialog.SetFolder(folder);
        if (dialog.DoModal() != IDOK)
            return false;
        path = OCFileDialog::AddDefaultExtension(dialog.GetPathName(), dialog.GetSelectedFilterExtension());
        const QString base = QFileInfo(path).completeBaseName();
        bool taken = false;
        for (int i = 0; i < GetItemCount(c) && !taken; ++i)
            taken = GetItemTitle(c, i).compare(base, Qt::CaseInsensitive) == 0;
        if (!taken)
            break;
        // Yes opens a new dialog with the first suggestion again; another answer abandons the
        // whole operation.
        if (OCMessageBox(LoadResString(kGalleryAlreadyInGallery), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    {
        const GalleryWaitCursor wait;
        // The order matters: the picture is saved as a JPEG first, because the thumbnail then
        // records the path of that file as its original.
        if (!galleryFilters()->Save(&bitmap, path, OrvexGDI::ContainerFormat::Jpeg, kGalleryJpegBpp)
            || !AddBitmapToCategory(path, c, bitmap)) {
            OCMessageBox(LoadResString(kGalleryUnableToAdd), MB_OK | MB_ICONWARNING);
            return false;
        }
        RefreshCategory(c);
    }
    notifyChange(int(Broadcast::BitmapCategoryChanged), c);
    return true;
}

bool CBitmapCategoryTable::AddCategory(const QString& name)
{
    // The name becomes one folder below the user's root. A separator or .. would make the path
    // lead elsewhere, and a blank name would give no usable folder.
    const bool plainName = !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/'))
                           && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
                           && name != QLatin1String("..") && !name.contains(QChar(0));
    if (!plainName || FindCategory(name) >= 0)
        return false;
    QString root;
    if (!OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), m_userFolderKey, root, true))
        return false;
    const QString folder = root + QLatin1Char('/') + name;
    // mkpath also succeeds for a folder that already exists, and the rescan below then picks up
    // the thumbnails in it.
    if (!QDir().mkpath(folder))
        return false;
    auto category = std::make_unique<Category>();
    category->name = name;
    category->folder = folder;
    // Appended at the end, so the indexes of existing categories stay valid; the sorted order
    // applies to a fresh Load.
    m_categories.push_back(std::move(category));
    RefreshCategory(GetCategoryCount() - 1);
    notifyChange(int(Broadcast::BitmapCategoryCommand), -1);
    return true;
}

void CBitmapCategoryTable::notifyChange(int code, int c)
{
    // Without an active document nobody is told, but the change to the table and the disk stands.
    CVantilDoc* document = GetActiveVantilDoc();
    if (!document)
        return;
    // Lives until the function returns, so the broadcast in either branch runs inside the group.
    const CCmdGroupScope group(document);
    // A negative index stands for the list of categories as a whole, as after AddCategory, and is
    // sent without a hint.
    if (c >= 0) {
        CBitmapCategoryChangeHint hint(c);
        document->BroadcastHint(code, &hint);
    } else {
        document->BroadcastHint(code);
    }
}

// ---- Reflection maps ----

void CReflectionMapCategoryTable::Load()
{
    // Does what the base Load does with its flag, so the accessor below scans once. No user folder
    // is read, so the table starts with preset categories alone.
    MarkLoaded();
    const QString preset = GetPresetThumbnailDir();
    if (!preset.isEmpty())
        AddCategoriesFromFolder(preset, true);
}

QString CReflectionMapCategoryTable::GetPresetThumbnailDir() const
{
    return ReadFolderSetting(QStringLiteral("ReflectionMapsThumbnailDir"));
}

// ---- The program's tables ----

CBitmapCategoryTable& GetBitmapCategoryTable()
{
    // Created on the first call and kept until the program ends, so the returned reference can be
    // held. Scanning waits until this point because the constructor merely stores the folder key.
    static CBitmapCategoryTable table;
    if (!table.IsLoaded())
        table.Load();
    return table;
}

CBitmapCategoryTable& GetReflectionMapCategoryTable()
{
    static CReflectionMapCategoryTable table;
    if (!table.IsLoaded())
        table.Load();
    return table;
}
