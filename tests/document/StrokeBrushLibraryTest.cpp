// The user's brush library: its folder list, the scan of the brush folder, the first brush of a folder, and the
// installed brushes mirrored into the user's folder without replacing what the user has.
#include "document/StrokeBrushManager_App.h"

#include "document/ObjectDefaults.h"
#include "document/StrokeGroup_App.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LineStyleStroke.h"

#include "platform/common/OCRegistry.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_Brush.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Writes a brush named label into folder/label.tvg (folders made); the brush.
CPtr<CStroke_Brush> WriteBrush(const QString& folder, const QString& label)
{
    // mkpath also succeeds when the folder is already there, so several brushes can go into one
    // folder.
    QDir().mkpath(folder);
    auto brush = MakePtr<CStroke_Brush>();
    brush->SetLabel(label);
    QImage texture(2, 2, QImage::Format_Grayscale8);
    texture.fill(Qt::black);
    brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(texture));
    // The file name has to be set before Save, which takes no path of its own.
    brush->SetFileName(QDir(folder).filePath(label + QStringLiteral(".tvg")));
    EXPECT_TRUE(brush->Save());
    return brush;
}

// Returns the first brush with this label, or null when there is none or the object is no
// CStroke_Brush. The pointer is borrowed from the library and must not outlive it.
CStroke_Brush* BrushLabelled(const OCCryptoObjectManager& library, const QString& label)
{
    for (int i = 0; i < library.GetCount(); ++i)
        if (library.GetAt(i)->GetLabel() == label)
            return dynamic_cast<CStroke_Brush*>(library.GetAt(i));
    return nullptr;
}

// Folders are sorted and compared without regard to case, so "/b/FOO" adds nothing beside
// "/b/Foo". "/b/Foobar" shares the letters but is no subfolder, so renaming or removing Foo must
// leave it alone.
TEST(StrokeBrushLibrary, FolderListKeepsItsOrderAndTreatsSubfoldersWithTheirParent)
{
    StrokeBrushManager_App library;
    for (const char* folder : {"/b/Foo", "/b/apple", "/b/Foobar", "/b/FOO", "/b/Foo/Bar", "/b/Zed"})
        library.AddFolder(QString::fromLatin1(folder));
    EXPECT_EQ(library.GetFolders(),
              QStringList({"/b/apple", "/b/Foo", "/b/Foo/Bar", "/b/Foobar", "/b/Zed"}));

    // The old name is matched in another case and "/b/Foo/Bar" moves along with its parent. The
    // renamed entries keep their places: Qux stays ahead of Foobar, so the list is not sorted
    // again.
    library.RenameFolders(QStringLiteral("/b/foo"), QStringLiteral("/b/Qux"));
    EXPECT_EQ(library.GetFolders(), QStringList({"/b/apple", "/b/Qux", "/b/Qux/Bar", "/b/Foobar", "/b/Zed"}));
    library.RemoveFolders(QStringLiteral("/b/QUX"));
    EXPECT_EQ(library.GetFolders(), QStringList({"/b/apple", "/b/Foobar", "/b/Zed"}));
}

TEST(StrokeBrushLibrary, TheScanReadsEveryBrushFileAndMarksThoseDirectlyInEdges)
{
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("Brushes"));
    WriteBrush(user + QStringLiteral("/Natural Media"), QStringLiteral("b"));
    WriteBrush(user + QStringLiteral("/Natural Media"), QStringLiteral("a"));
    WriteBrush(user + QStringLiteral("/Natural Media/Wet"), QStringLiteral("0wet"));
    WriteBrush(user + QStringLiteral("/Edges"), QStringLiteral("edge"));
    WriteBrush(user + QStringLiteral("/Edges/Inner"), QStringLiteral("inner"));
    // Differs from "Edges" in case alone, which needs a file system that tells the two apart. The
    // edge mark goes by the exact name, so this brush must not get it.
    WriteBrush(user + QStringLiteral("/edges"), QStringLiteral("lower"));
    // Has the brush extension but no brush content, so the scan has to try to load it, fail and go
    // on.
    QFile junk(user + QStringLiteral("/junk.tvg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a brush");
    junk.close();

    StrokeBrushManager_App library;
    library.ScanFolder(user, true);
    // The six are b, a, 0wet, edge, inner and lower.
    EXPECT_EQ(library.GetCount(), 6) << "the file that is no brush is skipped";
    EXPECT_EQ(library.GetFolders().size(), 5);
    EXPECT_TRUE(library.GetFolders().contains(user + QStringLiteral("/Natural Media/Wet")));
    ASSERT_TRUE(BrushLabelled(library, QStringLiteral("edge")));
    EXPECT_TRUE(BrushLabelled(library, QStringLiteral("edge"))->IsEdge());
    // Being somewhere below "Edges" is not enough; the file must lie directly in that folder.
    EXPECT_FALSE(BrushLabelled(library, QStringLiteral("inner"))->IsEdge());
    EXPECT_FALSE(BrushLabelled(library, QStringLiteral("lower"))->IsEdge());
    EXPECT_FALSE(BrushLabelled(library, QStringLiteral("a"))->IsEdge());

    // The first by file name, subfolders included; a brush without a file never counts.
    auto loose = MakePtr<CStroke_Brush>();
    library.Add(CPtr<OCCryptoObject>(loose));
    // "0wet.tvg" wins over "a.tvg" although it lies one folder deeper, because the file names are
    // compared and a digit sorts before a letter.
    const CStroke_Brush* first = FindFirstBrushInFolder(library, user + QStringLiteral("/Natural Media"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLabel(), QStringLiteral("0wet"));
    first = FindFirstBrushInFolder(library, user + QStringLiteral("/Natural Media/Wet"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLabel(), QStringLiteral("0wet"));
    // "/Natural" is the beginning of "/Natural Media" as text but not a parent folder of it, so
    // nothing matches.
    EXPECT_EQ(FindFirstBrushInFolder(library, user + QStringLiteral("/Natural")), nullptr);
}

// The number passed stands for the time of the install and is compared with the one kept in the
// settings. 5 against nothing stored copies both brushes, 5 against 5 copies none, and 9 against 5
// looks through the folders again.
TEST(StrokeBrushLibrary, AnInstallCopiesOnlyTheBrushesTheUserLacks)
{
    QTemporaryDir root;
    const QString installed = root.filePath(QStringLiteral("share/Brushes"));
    const QString user = root.filePath(QStringLiteral("user/Brushes"));
    WriteBrush(installed, QStringLiteral("one"));
    WriteBrush(installed + QStringLiteral("/Edges"), QStringLiteral("two"));
    OCRegistry settings(root.filePath(QStringLiteral("user.ini")), false);

    EXPECT_EQ(StrokeBrushManager_App::SyncInstalledBrushes(user, installed, 5, &settings), 2) << "a first start";
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/Edges/two.tvg")));
    EXPECT_EQ(settings.GetInt(QStringLiteral("Install"), QStringLiteral("Brushes Install Time"), 0), 5);
    EXPECT_EQ(StrokeBrushManager_App::SyncInstalledBrushes(user, installed, 5, &settings), 0) << "nothing newer";

    // The user changed one brush and deleted the other; a newer install brings back only the missing one.
    const CPtr<CStroke_Brush> mine = CStroke_Brush::Load(user + QStringLiteral("/one.tvg"));
    ASSERT_TRUE(mine);
    mine->SetLabel(QStringLiteral("mine"));
    ASSERT_TRUE(mine->Save());
    ASSERT_TRUE(QFile::remove(user + QStringLiteral("/Edges/two.tvg")));
    // "one.tvg" exists in the user's folder and is left alone whatever it contains; "two.tvg" is
    // missing and is copied, which makes 1.
    EXPECT_EQ(StrokeBrushManager_App::SyncInstalledBrushes(user, installed, 9, &settings), 1);
    EXPECT_EQ(CStroke_Brush::Load(user + QStringLiteral("/one.tvg"))->GetLabel(), QStringLiteral("mine"));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/Edges/two.tvg")));
    // The newer time is stored as well, so a further start with 9 would have nothing to do.
    EXPECT_EQ(settings.GetInt(QStringLiteral("Install"), QStringLiteral("Brushes Install Time"), 0), 9);
}

// An empty result covers a null style as well as a style without a brush, so a test can ask
// without checking for either first.
QString BrushLabelOf(const OrvexGDI::CLineStyleStroke* style)
{
    const CStroke_Brush* brush = style ? style->GetStroke().GetBrush() : nullptr;
    return brush ? brush->GetLabel() : QString();
}

TEST(StrokeBrushLibrary, DefaultsTakeTheFirstNaturalMediaAndEdgesBrushesOnlyWhileTheyHaveNone)
{
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("Brushes"));
    WriteBrush(user + QStringLiteral("/Natural Media"), QStringLiteral("b"));
    WriteBrush(user + QStringLiteral("/Natural Media"), QStringLiteral("a"));
    WriteBrush(user + QStringLiteral("/Edges"), QStringLiteral("edge"));
    // Would come first by file name in the whole library, so picking it would show that the folder
    // had been ignored.
    WriteBrush(user + QStringLiteral("/Other"), QStringLiteral("0other"));
    StrokeBrushManager_App library;
    library.ScanFolder(user, true);

    CObjectDefaults defaults;
    StrokeBrushManager_App empty;
    defaults.AssignDefaultBrushes(true, true, &empty);
    EXPECT_TRUE(BrushLabelOf(defaults.GetLineStyleStroke()).isEmpty()) << "a library without folders gives none";

    // The first two arguments ask for the stroke and the edge separately. Asking for the edge
    // alone must leave the stroke without a brush.
    defaults.AssignDefaultBrushes(false, true, &library);
    EXPECT_TRUE(BrushLabelOf(defaults.GetLineStyleStroke()).isEmpty()) << "the stroke was not asked for";
    EXPECT_EQ(BrushLabelOf(defaults.GetLineStyleEdge()), QStringLiteral("edge"));
    defaults.AssignDefaultBrushes(true, false, &library);
    // "a" is taken although "b" was written first: the file name decides, not the order of
    // creation.
    EXPECT_EQ(BrushLabelOf(defaults.GetLineStyleStroke()), QStringLiteral("a"));
    const CStroke_Brush* taken = defaults.GetLineStyleStroke()->GetStroke().GetBrush();
    EXPECT_NE(taken, BrushLabelled(library, QStringLiteral("a"))) << "a copy: a project's edit stays its own";
    // The copy keeps the id of the library's brush, so the two can still be matched.
    EXPECT_EQ(taken->GetID(), BrushLabelled(library, QStringLiteral("a"))->GetID());

    // A brush the defaults already hold (a project's stored choice) is kept.
    CStroke_Brush* other = BrushLabelled(library, QStringLiteral("0other"));
    ASSERT_TRUE(other);
    OrvexGDI::CLineStyleStroke chosen(*defaults.GetLineStyleStroke());
    chosen.GetStroke().SetBrush(CPtr<CStroke_Brush>(other));
    // Puts a brush from a third folder into the defaults, one the automatic choice would not pick,
    // so that keeping it can be told from choosing again.
    defaults.SetLineStyleStroke(chosen, OrvexGDI::CLineStyle::MaskAll);
    defaults.AssignDefaultBrushes(true, true, &library);
    EXPECT_EQ(BrushLabelOf(defaults.GetLineStyleStroke()), QStringLiteral("0other"));
}

// Defaults read from settings or a project name their brush by id alone.
TEST(StrokeBrushLibrary, ADefaultBrushNamedByIdIsFoundInTheLibraryAndAnUnknownIdGivesWayToTheFirstBrush)
{
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("Brushes"));
    WriteBrush(user + QStringLiteral("/Natural Media"), QStringLiteral("a"));
    // Lies outside "Natural Media", so finding it shows that an id is looked up in the whole
    // library and not just in the folder of first choices.
    const CPtr<CStroke_Brush> chalk = WriteBrush(user + QStringLiteral("/Other"), QStringLiteral("chalk"));
    WriteBrush(user + QStringLiteral("/Edges"), QStringLiteral("edge"));
    StrokeBrushManager_App library;
    library.ScanFolder(user, true);

    const struct {
        OCCryptoID named;
        const char* expected;
    } cases[] = {
        {chalk->GetID(), "chalk"},
        {OCCryptoID(QUuid::createUuid()), "a"},
    };
    for (const auto& c : cases) {
        CObjectDefaults defaults;
        OrvexGDI::CLineStyleStroke stored(*defaults.GetLineStyleStroke());
        // Sets the id without a brush object. The assertion below makes sure that the style starts
        // out unresolved, or the lookup would not be tested.
        stored.GetStroke().SetBrushID(c.named);
        defaults.SetLineStyleStroke(stored, OrvexGDI::CLineStyle::MaskAll);
        ASSERT_EQ(defaults.GetLineStyleStroke()->GetStroke().GetBrush(), nullptr);
        defaults.AssignDefaultBrushes(true, true, &library);
        EXPECT_EQ(BrushLabelOf(defaults.GetLineStyleStroke()), QString::fromLatin1(c.expected));
        // The edge names no brush in either case, so it takes the first one from "Edges" whatever
        // becomes of the stroke.
        EXPECT_EQ(BrushLabelOf(defaults.GetLineStyleEdge()), QStringLiteral("edge"));
    }
}

TEST(StrokeBrushLibrary, OnlyTheProcessLibraryTellsWhenItHasLoaded)
{
    QTemporaryDir root;
    // This is the one shared instance of the process, so what is loaded here remains visible to
    // tests that run later.
    StrokeBrushManager_App& process = StrokeBrushManager_App::Instance();
    int told = 0;
    // The callback refers to a local variable, so it has to be taken out again before the test
    // ends. The checks in between are EXPECTs, which do not return early and skip that.
    StrokeBrushManager_App::SetLoadedNotifier([&told] { ++told; });
    StrokeBrushManager_App own;
    own.Load(root.filePath(QStringLiteral("Brushes")));
    EXPECT_EQ(told, 0);
    process.Load(root.filePath(QStringLiteral("Brushes")));
    EXPECT_EQ(told, 1);
    EXPECT_NE(StrokeBrushManager_App::LoadedInstance(), nullptr);
    StrokeBrushManager_App::SetLoadedNotifier({});
}

} // namespace

// A brush group met in an archive is made again by its class name.
TEST(StrokeGroupApp, IsMadeByItsClassName)
{
    const std::unique_ptr<OCObject> made = OCObjectFactory::Create(QStringLiteral("StrokeGroup_App"));
    // A null result from the factory or an object of another class both end as null here, and the
    // assertion below catches either.
    const auto* group = dynamic_cast<const StrokeGroup_App*>(made.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetRuntimeClassName(), QStringLiteral("StrokeGroup_App"));
    // A group made by name has an id from the start, before any stored properties are read into
    // it.
    EXPECT_FALSE(group->GetID().IsNull());
}
