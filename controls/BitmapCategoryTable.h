#pragma once
// CBitmapCategoryTable: the picture galleries used for bitmap fills and transparencies. Every category is a
// folder; every item is a thumbnail file (".thm") in it that records where its full-size picture lies. Preset
// categories come first, then the user's, then those added later. The table is loaded once, on first use;
// the items of a category are read again after each change to it. User-interface thread only.
//
// A thumbnail file holds, in order: a 32-bit little-endian length and that many bytes of the full-size
// picture's absolute path, the same for its path below the preset root, the subclass's extra data, and a
// 32-bit length with the thumbnail encoded as BMP. Paths are UTF-8 joined with "/"; exactly one is filled.
#include "platform/kernel/Ptr.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class CVantilDoc;
namespace OrvexGDI {
class CBitmap;
class CFillBitmap;
class CLtBitmap;
class CTransparencyBitmap;
}

class CBitmapCategoryTable {
public:
    struct Category {
        QString name;
        QString folder;   // root + "/" + name
        bool preset = false;
        QStringList items;   // thumbnail file names, without the folder
    };

    // The registry value of "Directories" that names the user thumbnail folder.
    explicit CBitmapCategoryTable(const QString& userFolderKey = QStringLiteral("UserBitmapThumbnailDir"));
    virtual ~CBitmapCategoryTable();
    CBitmapCategoryTable(const CBitmapCategoryTable&) = delete;
    CBitmapCategoryTable& operator=(const CBitmapCategoryTable&) = delete;

    // Load: the preset folder's categories, then the user folder's.
    virtual void Load();
    bool IsLoaded() const { return m_loaded; }
    // Adds the folders directly under root, in case-insensitive name order, as categories.
    void AddCategoriesFromFolder(const QString& root, bool preset);
    // Reads the item list of category c again.
    virtual void RefreshCategory(int c);

    // Folders, as the settings name them; empty when unset.
    virtual QString GetUserThumbnailDir() const;
    virtual QString GetPresetThumbnailDir() const;
    // The cell a thumbnail fits in: 85 x 64.
    static QSize GetThumbnailSize() { return {85, 64}; }
    // A source of that size fitted into the thumbnail cell (integer division, aspect ratio kept).
    static QSize FitThumbnailSize(const QSize& source);

    // Queries (category c, item i). Category indexes are checked only where said.
    int GetCategoryCount() const { return int(m_categories.size()); }
    QString GetCategoryName(int c) const;
    int GetItemCount(int c) const;            // 0 for a category out of range
    bool IsUserCategory(int c) const;         // false out of range
    // The item's file name without folder or extension; std::invalid_argument for an item out of range.
    QString GetItemTitle(int c, int i) const;
    QString GetItemName(int c, int i) const { return GetItemTitle(c, i); }
    // The item's thumbnail file; std::invalid_argument for an item out of range.
    QString GetItemPath(int c, int i) const;
    // The first category of exactly that name, or -1.
    int FindCategory(const QString& name) const;
    // The item's full-size picture, or empty when its thumbnail does not say or cannot be read.
    QString GetOriginalPath(int c, int i) const;
    // The category last chosen from the galleries (0 at start).
    int GetCurrentCategory() const { return m_currentCategory; }
    void SetCurrentCategory(int c) { m_currentCategory = c; }

    // Pictures: null when they cannot be read.
    CPtr<OrvexGDI::CLtBitmap> LoadItemBitmap(int c, int i) const;
    std::unique_ptr<OrvexGDI::CFillBitmap> CreateFillBitmap(int c, int i) const;
    std::unique_ptr<OrvexGDI::CTransparencyBitmap> CreateTransparencyBitmap(int c, int i) const;
    CPtr<OrvexGDI::CLtBitmap> LoadOriginalBitmap(int c, int i) const;
    std::unique_ptr<OrvexGDI::CFillBitmap> CreateOriginalFillBitmap(int c, int i) const;
    std::unique_ptr<OrvexGDI::CTransparencyBitmap> CreateOriginalTransparencyBitmap(int c, int i) const;

    // Changes
    // Asks for picture files and imports them into c; false when none was chosen.
    virtual bool ImportBitmaps(int c);
    // Imports the files into c: a file that is no picture is reported and skipped. The number imported.
    int ImportFiles(int c, const QStringList& files);
    // Asks for a file name, writes the bitmap there as JPEG and adds it to c; false when cancelled or failed.
    bool AddBitmapToGallery(int c, const OrvexGDI::CLtBitmap& bitmap);
    // A new user category, its folder made under the user thumbnail folder. False when the name is taken, is
    // no plain folder name (empty, a separator, "." or "..") or the folder cannot be made.
    bool AddCategory(const QString& name);
    // Writes the thumbnail file of the picture at source into c; false when it cannot be written.
    bool AddBitmapToCategory(const QString& source, int c, const OrvexGDI::CLtBitmap& bitmap);

    // Thumbnails record paths relative to the preset root while set (used when making the preset galleries).
    static void SetRecordRelativePaths(bool relative);
    static bool GetRecordRelativePaths();

    // The thumbnail of a file, or null when it is missing, damaged or not ours.
    CPtr<OrvexGDI::CLtBitmap> ReadThumbnailFile(const QString& path) const;

protected:
    virtual void WriteExtraData(QIODevice&) const {}
    virtual bool ReadExtraData(QIODevice&) const { return true; }
    // The full-size picture the item's thumbnail names, resolved against the root the table keeps.
    virtual QString GetOriginalPathFromFile(int c, int i) const;
    // The setting of "Directories" that names the root of relative original paths.
    virtual QString GetRelativeRootValue() const { return QStringLiteral("PresetBitmapRelativeRootDir"); }
    // Reads a "Directories" setting: the user's, else the installation's (relative to its folder); the gallery
    // folders default to the one installed with the program.
    static QString ReadFolderSetting(const QString& value);
    void MarkLoaded() { m_loaded = true; }

private:
    bool validCategory(int c) const { return c >= 0 && c < GetCategoryCount(); }
    void checkItem(int c, int i) const;
    // The document told about a gallery change, if one is active.
    static void notifyChange(int code, int c);

    bool m_loaded = false;
    QString m_userFolderKey;
    int m_currentCategory = 0;
    std::vector<std::unique_ptr<Category>> m_categories;
};

// The reflection maps: their own preset folder and original root, no user categories.
class CReflectionMapCategoryTable : public CBitmapCategoryTable {
public:
    void Load() override;
    QString GetPresetThumbnailDir() const override;

protected:
    QString GetRelativeRootValue() const override { return QStringLiteral("ReflectionMapsOriginalDir"); }
};

// The program's two tables, each loaded on first use.
CBitmapCategoryTable& GetBitmapCategoryTable();
CBitmapCategoryTable& GetReflectionMapCategoryTable();
