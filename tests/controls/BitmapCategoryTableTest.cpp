// The picture galleries: categories found in folders, thumbnails written and read back, the full-size picture
// each one names, imports and new categories.
#include "controls/BitmapCategoryTable.h"

#include "attributes/AttributeTestSupport.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/ui/OCFileDialog.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const QString kDirectories = QStringLiteral("Directories");

// A failed ASSERT leaves this helper but not the test that called it, so the failure is recorded
// and the caller goes on. mkpath also makes missing parent folders and succeeds when the folder
// already exists.
void MakeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

// The file is flushed and closed when the local QFile goes out of scope, so its content can be
// read as soon as this returns. Empty bytes still leave a file behind, which the listing test
// relies on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString SavePicture(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 90));
    // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that returns
    // void. The format is named, so the path may have any ending.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

CPtr<OrvexGDI::CLtBitmap> Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(20, 140, 60));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// Gives the four bytes of a length as a thumbnail file stores them, low byte first on any machine.
// The QByteArray constructor copies the bytes, so the result does not refer to the local variable.
QByteArray Length(quint32 length)
{
    const quint32 little = qToLittleEndian(length);
    return QByteArray(reinterpret_cast<const char*>(&little), 4);
}

// Settings of a fresh user, a filter manager, and a preset root and a user root of gallery folders.
class BitmapCategoryTableTest : public AttributeTest::FreshUserSettings {
protected:
    void SetUp() override
    {
        // The base class comes first, since the User() calls below write into the settings it
        // prepares.
        FreshUserSettings::SetUp();
        // The global instance now points at a member of this fixture, so TearDown has to clear it
        // before the member is destroyed.
        OrvexGDI::FilterManager::SetInstance(&m_filters);
        m_preset = m_folders.filePath(QStringLiteral("preset"));
        m_user = m_folders.filePath(QStringLiteral("user"));
        MakeFolder(m_preset);
        MakeFolder(m_user);
        ASSERT_TRUE(User().Set(kDirectories, QStringLiteral("PresetBitmapThumbnailDir"), m_preset));
        ASSERT_TRUE(User().Set(kDirectories, QStringLiteral("UserBitmapThumbnailDir"), m_user));
    }
    void TearDown() override { OrvexGDI::FilterManager::SetInstance(nullptr); }

    OrvexGDI::FilterManager m_filters;
    // The directory is removed with its contents when the fixture goes, so a test may leave files
    // behind in either root.
    QTemporaryDir m_folders;
    QString m_preset;
    QString m_user;
};

} // namespace

TEST_F(BitmapCategoryTableTest, PresetCategoriesComeFirstInNameOrderAndOnlyThumbnailFilesAreItems)
{
    // Names of mixed case, created out of order: sorting by character code would put "Paper"
    // before "brick". "Mine" would fall between them by name, but it lies in the user root and so
    // comes last.
    for (const char* name : {"wood", "Paper", "brick"})
        MakeFolder(m_preset + QLatin1Char('/') + QLatin1String(name));
    MakeFolder(m_user + QStringLiteral("/Mine"));
    const QString paper = m_preset + QStringLiteral("/Paper");
    // Empty files are enough here, because the list is made from file names and no thumbnail is
    // opened. The folder inner.thm has the right ending and still must not count.
    WriteBytes(paper + QStringLiteral("/b_png.thm"), {});
    WriteBytes(paper + QStringLiteral("/A_jpg.thm"), {});
    WriteBytes(paper + QStringLiteral("/notes.txt"), "x");
    MakeFolder(paper + QStringLiteral("/inner.thm"));

    CBitmapCategoryTable table;
    table.Load();
    ASSERT_EQ(table.GetCategoryCount(), 4);
    const char* expected[] = {"brick", "Paper", "wood", "Mine"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table.GetCategoryName(c).toStdString(), expected[c]);
    EXPECT_FALSE(table.IsUserCategory(1));
    EXPECT_TRUE(table.IsUserCategory(3));
    EXPECT_FALSE(table.IsUserCategory(4));

    ASSERT_EQ(table.GetItemCount(1), 2) << "the subfolder and the text file are no items";
    EXPECT_EQ(table.GetItemTitle(1, 0), QStringLiteral("A_jpg"));
    EXPECT_EQ(table.GetItemPath(1, 1), paper + QStringLiteral("/b_png.thm"));
    // Asking for a count is allowed with any category index and gives 0 outside the range. Titles
    // and paths are stricter and throw for an item index that does not exist.
    EXPECT_EQ(table.GetItemCount(0), 0);
    EXPECT_EQ(table.GetItemCount(-1), 0);
    EXPECT_EQ(table.GetItemCount(9), 0);
    EXPECT_THROW(table.GetItemTitle(1, 2), std::invalid_argument);
    EXPECT_THROW(table.GetItemPath(1, -1), std::invalid_argument);
    // Finding a category minds the case of letters, although the sorting above does not.
    EXPECT_EQ(table.FindCategory(QStringLiteral("paper")), -1);
    EXPECT_EQ(table.FindCategory(QStringLiteral("Paper")), 1);
}

TEST(BitmapCategoryThumbnailSize, TheThumbnailFitsTheCellKeepingTheShape)
{
    struct Case {
        QSize source;
        QSize thumbnail;
    };
    // The cell is 85 by 64. For 170 x 64 the width allows a scale of 0.5 and the height 1, so the
    // smaller gives 85 x 32. 40 x 30 is enlarged by 2.125 to 85 x 63.75, cut to 63. 10000 x 1
    // would have a height below one pixel and is held at 1. A source without width gives a default
    // QSize, which is not a valid size.
    const Case kCases[] = {
        {{170, 64}, {85, 32}}, {{64, 128}, {32, 64}}, {{40, 30}, {85, 63}}, {{85, 64}, {85, 64}},
        {{10000, 1}, {85, 1}}, {{0, 10}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << " x " << c.source.height());
        EXPECT_EQ(CBitmapCategoryTable::FitThumbnailSize(c.source), c.thumbnail);
    }
}

TEST_F(BitmapCategoryTableTest, AThumbnailKeepsItsPictureAndTheOriginalPathEvenAfterTheFileMoved)
{
    MakeFolder(m_user + QStringLiteral("/Mine"));
    CBitmapCategoryTable table;
    table.Load();
    ASSERT_EQ(table.GetCategoryCount(), 1);
    // The upper-case ending is deliberate: the title keeps its case and turns the dot into an
    // underscore, giving "photo_PNG".
    const QString source = SavePicture(m_folders.filePath(QStringLiteral("photo.PNG")), 170, 64);
    const CPtr<OrvexGDI::CLtBitmap> picture = Picture(170, 64);
    ASSERT_TRUE(table.AddBitmapToCategory(source, 0, *picture));
    // Adding writes the thumbnail file; refreshing reads the folder again so that the new item can
    // be reached by index.
    table.RefreshCategory(0);
    ASSERT_EQ(table.GetItemCount(0), 1);
    EXPECT_EQ(table.GetItemTitle(0, 0), QStringLiteral("photo_PNG"));

    const CPtr<OrvexGDI::CLtBitmap> thumbnail = table.LoadItemBitmap(0, 0);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetWidth(), 85);
    EXPECT_EQ(thumbnail->GetHeight(), 32);
    const std::unique_ptr<OrvexGDI::CTransparencyBitmap> transparency = table.CreateTransparencyBitmap(0, 0);
    ASSERT_TRUE(transparency);
    // A width of 85 shows that the fill was made from the thumbnail and not from the picture of
    // 170.
    EXPECT_EQ(transparency->GetBitmapForFill()->GetWidth(), 85);

    // The path is stored in the thumbnail, so it can still be read once the file has another name.
    // Opening the picture does need the file and gives null.
    ASSERT_TRUE(QFile::rename(source, m_folders.filePath(QStringLiteral("moved.png"))));
    EXPECT_EQ(table.GetOriginalPath(0, 0), source);
    EXPECT_FALSE(table.CreateOriginalFillBitmap(0, 0)) << "the original is gone";
}

TEST_F(BitmapCategoryTableTest, PresetThumbnailsNameTheirOriginalBelowTheRelativeRoot)
{
    MakeFolder(m_preset + QStringLiteral("/Paper"));
    const QString originals = m_folders.filePath(QStringLiteral("originals"));
    MakeFolder(originals + QStringLiteral("/Paper"));
    const QString source = SavePicture(originals + QStringLiteral("/Paper/grain.png"), 40, 30);
    CBitmapCategoryTable table;
    table.Load();
    // The switch is static and would carry over into other tests. The result is kept in a variable
    // and the switch turned off before ASSERT_TRUE, which could otherwise leave the test with it
    // still on.
    CBitmapCategoryTable::SetRecordRelativePaths(true);
    const bool written = table.AddBitmapToCategory(source, 0, *Picture(40, 30));
    CBitmapCategoryTable::SetRecordRelativePaths(false);
    ASSERT_TRUE(written);
    table.RefreshCategory(0);
    ASSERT_EQ(table.GetItemCount(0), 1);

    EXPECT_EQ(table.GetOriginalPath(0, 0), QString()) << "no relative root is set";
    // The root is looked up when the path is asked for: the same thumbnail gave no path a moment
    // ago and gives the full one now, with no reload of the table.
    ASSERT_TRUE(User().Set(kDirectories, QStringLiteral("PresetBitmapRelativeRootDir"), originals));
    EXPECT_EQ(table.GetOriginalPath(0, 0), source);
    const std::unique_ptr<OrvexGDI::CFillBitmap> original = table.CreateOriginalFillBitmap(0, 0);
    ASSERT_TRUE(original);
    // 40 is the width of the original. The thumbnail would be 85 wide, since small pictures are
    // enlarged to the cell.
    EXPECT_EQ(original->GetBitmapForFill()->GetWidth(), 40);
}

TEST_F(BitmapCategoryTableTest, DamagedThumbnailsGiveNoPictureAndNoPath)
{
    const QString folder = m_user + QStringLiteral("/Mine");
    MakeFolder(folder);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The damage gets deeper from case to case. The two-byte case states its size because the
    // literal contains a zero byte. The third claims 2147483647 bytes where three follow. The last
    // two pass two zero lengths first, so that reading gets as far as the picture length;
    // 0xfffffff0 would be -16 if taken as a signed number.
    const Case kCases[] = {
        {"empty", {}},
        {"short length", QByteArray("\x01\x00", 2)},
        {"a path longer than the file", Length(0x7fffffff) + "abc"},
        {"a picture longer than the file", Length(0) + Length(0) + Length(0xfffffff0) + "BM"},
        {"a picture that is no BMP", Length(0) + Length(0) + Length(4) + "abcd"},
    };
    for (const Case& c : kCases)
        WriteBytes(folder + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".thm"), c.bytes);
    CBitmapCategoryTable table;
    table.Load();
    // Damaged files are still listed, as the list goes by name; the damage shows when an item is
    // opened.
    ASSERT_EQ(table.GetItemCount(0), int(std::size(kCases)));
    for (int i = 0; i < table.GetItemCount(0); ++i) {
        // Items are sorted by name and not in the order of kCases, so the trace uses the title to
        // tell which file failed.
        SCOPED_TRACE(table.GetItemTitle(0, i).toStdString());
        EXPECT_FALSE(table.LoadItemBitmap(0, i));
        EXPECT_FALSE(table.CreateFillBitmap(0, i));
    }
    // Item 0 is "a path longer than the file", the first of the five names in sorted order.
    EXPECT_EQ(table.GetOriginalPath(0, 0), QString());
}

TEST_F(BitmapCategoryTableTest, AnImportTellsOfTheFileThatIsNoPictureAndAddsTheOthers)
{
    MakeFolder(m_user + QStringLiteral("/Mine"));
    CBitmapCategoryTable table;
    table.Load();
    const QString broken = m_folders.filePath(QStringLiteral("broken.png"));
    WriteBytes(broken, "not a picture");
    // The broken file stands between two good ones, so a count of 2 proves that the import goes on
    // after the failure.
    const QStringList files{SavePicture(m_folders.filePath(QStringLiteral("one.png")), 64, 128), broken,
                            SavePicture(m_folders.filePath(QStringLiteral("two.png")), 20, 20)};
    // One answer is scripted for the one message expected; the check of Asked() below confirms
    // that no second message came.
    OCScopedResponder answers({IDOK});
    EXPECT_EQ(table.ImportFiles(0, files), 2);
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_EQ(answers->Asked()[0].text, QStringLiteral("Invalid File Format"));
    // No RefreshCategory is needed here: ImportFiles leaves the category's list up to date.
    ASSERT_EQ(table.GetItemCount(0), 2);
    EXPECT_EQ(table.GetItemTitle(0, 0), QStringLiteral("one_png"));
    EXPECT_EQ(table.LoadItemBitmap(0, 0)->GetWidth(), 32);
}

TEST_F(BitmapCategoryTableTest, ImportingAsksForFilesThroughTheFileChooser)
{
    MakeFolder(m_user + QStringLiteral("/Mine"));
    CBitmapCategoryTable table;
    table.Load();
    const QString picture = SavePicture(m_folders.filePath(QStringLiteral("leaf.png")), 30, 30);
    QString title;
    // The chooser stands in for the dialog and captures locals of this test by reference, so it
    // must be replaced before they go out of scope. The checks up to the restoring call are
    // EXPECTs, which do not leave the test early.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        title = dialog.GetTitle();
        dialog.SetResults({picture});
        return IDOK;
    });
    EXPECT_TRUE(table.ImportBitmaps(0));
    // A cancelled dialog makes the import return false and adds nothing, so the count below stays
    // at 1.
    OCFileDialog::SetChooser([](OCFileDialog&) { return IDCANCEL; });
    EXPECT_FALSE(table.ImportBitmaps(0));
    OCFileDialog::SetChooser(previous);
    EXPECT_EQ(title, QStringLiteral("Add Picture To Gallery"));
    EXPECT_EQ(table.GetItemCount(0), 1);
}

TEST_F(BitmapCategoryTableTest, ANewCategoryIsAFolderOfAPlainNameAddedLast)
{
    MakeFolder(m_preset + QStringLiteral("/Paper"));
    CBitmapCategoryTable table;
    table.Load();
    ASSERT_EQ(table.GetCategoryCount(), 1);
    // Refused are a name already used by a preset category, empty and blank names, the two dot
    // names, and names with either kind of slash.
    for (const char* refused : {"Paper", "", " ", "..", ".", "a/b", "..\\up"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(table.AddCategory(QString::fromLatin1(refused)));
    }
    EXPECT_EQ(table.GetCategoryCount(), 1);
    EXPECT_FALSE(QDir(m_folders.filePath(QStringLiteral("up"))).exists());

    // The name sorts before "Paper", yet the category is added at the end, which keeps user
    // categories behind the preset ones.
    ASSERT_TRUE(table.AddCategory(QStringLiteral("Aardvarks")));
    ASSERT_EQ(table.GetCategoryCount(), 2);
    EXPECT_EQ(table.GetCategoryName(1), QStringLiteral("Aardvarks"));
    EXPECT_TRUE(table.IsUserCategory(1));
    EXPECT_TRUE(QDir(m_user + QStringLiteral("/Aardvarks")).exists());
}
