// Stored stencil categories: entries kept and read back, files of the older program, damaged items, and the
// install-time check that brings in new installed stencils.
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilSet.h"
#include "objects/PolyCurveDo.h"
#include "objects/StencilShape.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace stencilsettest {

// A stencil object as the set sees one: any draw object that offers a stencil outline.
class Shape : public CPolyCurveDo, public IStencilShape {
    // Reading creates objects from a stored class name, which is why this class needs the dynamic
    // creation macros and a default constructor besides the one that takes curves.
    OC_DECLARE_DYNCREATE()
public:
    Shape() = default;
    explicit Shape(const O2DPolyCurve& curves) : CPolyCurveDo(curves) {}
    int GetStencilKind() const override { return IStencilShape::Stencil; }
    // No outline is offered, as these tests look only at whether an object is accepted and at its
    // bounds.
    CPtr<O2DPolyCurve> GetStencilOutline() const override { return nullptr; }
};

} // namespace stencilsettest

// The class is registered under its own name, which must be known before a saved entry of this
// kind can be created again from a file.
OC_IMPLEMENT_DYNCREATE(stencilsettest::Shape, "StencilSetTest::Shape")

namespace {

// The width serves as the identity of an entry: objects read from a file are new ones, so pointers
// cannot be compared, but a width of 2000 still tells which entry came back.
CPtr<CBaseDo> MakeStencilObject(int width)
{
    O2DPolyCurve box;
    box.AddRect(CRect(0, 0, width, 1000));
    return MakePtr<stencilsettest::Shape>(box);
}

// Has curves like the stencil object but lacks the stencil interface, so an entry must refuse it.
CPtr<CBaseDo> MakePlainShape()
{
    O2DPolyCurve box;
    box.AddRect(CRect(0, 0, 500, 500));
    return MakePtr<CPolyCurveDo>(box);
}

// An entry without an object gives -1, which differs from every width used here, so a lost object
// shows up as a failed comparison and not as a null access.
int StencilWidth(const Stencil& stencil)
{
    return stencil.GetDrawObject() ? stencil.GetDrawObject()->GetGeometricBounds().Width() : -1;
}

// Writes the fork "document" that fill builds as a collection file.
template <class Fill>
void WriteCollectionFile(const QString& path, const Fill& fill)
{
    // The archive is declared first and so destroyed last, since the marshall keeps working on its
    // address. An assertion that fails in here ends only this helper; the calling test goes on.
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path, true, true));
    const CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall);
    session->SetPhase(1);
    fill(session->GetFork("document", true));
    // A negative result means that writing failed; zero and above are accepted.
    ASSERT_GE(XMLSaveAllUsedForksToArchive(session, &archive, true, false), 0);
    // The archive has to be closed before the test opens the same path for reading.
    ASSERT_TRUE(archive.CloseArchive(false));
}

void PutStencilItem(IClassProperty* list, CBaseDo* object, bool oldLayout)
{
    // In the new layout the object sits in a "DrawObject" child of the item; in the old one the
    // item itself is the object. The class name is stored with it either way, so the reader can
    // create the right type.
    IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
    if (!oldLayout)
        item = item->PutChild("DrawObject");
    item->PutObject(object, object->GetRuntimeClassName());
}

} // namespace

TEST(StencilEntries, CopiesShareTheObjectAndAMoveLeavesTheSourceEmpty)
{
    Stencil first(MakeStencilObject(1000));
    first.SetIsPunch(true);
    Stencil copy(first);
    EXPECT_EQ(copy.GetDrawObject(), first.GetDrawObject());
    EXPECT_TRUE(copy.IsPunch());
    // Clone returns a plain pointer of a base type that the caller owns, hence the cast and the
    // unique_ptr.
    std::unique_ptr<Stencil> clone(static_cast<Stencil*>(first.Clone()));
    EXPECT_EQ(clone->GetDrawObject(), first.GetDrawObject());

    Stencil taker;
    // The source is inspected after the move on purpose: an entry that was moved from must have
    // neither object nor punch flag.
    taker = std::move(first);
    EXPECT_EQ(taker.GetDrawObject(), copy.GetDrawObject());
    EXPECT_FALSE(first.HasDrawObject());
    EXPECT_FALSE(first.IsPunch());

    EXPECT_FALSE(Stencil(MakePlainShape()).HasDrawObject()) << "only stencil objects make entries";
    // A refused object leaves the entry as it was: the call returns false and the earlier object
    // stays.
    EXPECT_FALSE(taker.SetDrawObject(MakePlainShape()));
    EXPECT_TRUE(taker.HasDrawObject());
}

TEST(StencilCollections, EntriesAreSavedAndReadBackInOrderWithoutThePunchFlag)
{
    QTemporaryDir folder;
    StencilCollection collection;
    collection.SetFilePath(folder.path() + QStringLiteral("/Flowers.ocol"));
    for (const int width : {1000, 2000, 3000}) {
        Stencil stencil(MakeStencilObject(width));
        // Only the middle entry is a punch, so finding it without the flag after reading shows
        // that the flag is not stored, while its place and object are.
        stencil.SetIsPunch(width == 2000);
        collection.Add(stencil);
    }
    ASSERT_TRUE(collection.Save());

    StencilCollection read;
    read.SetFilePath(collection.GetFilePath());
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(StencilWidth(read.GetStencils()[0]), 1000);
    EXPECT_EQ(StencilWidth(read.GetStencils()[1]), 2000);
    EXPECT_EQ(StencilWidth(read.GetStencils()[2]), 3000);
    EXPECT_FALSE(read.GetStencils()[1].IsPunch());
    EXPECT_EQ(read.GetSkippedCount(), 0);
}

TEST(StencilCollections, OlderFilesAndDamagedItemsReadWhatTheyCan)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/Old.ocol");
    struct Case {
        const char* what;
        const char* className;
        // Widths in the new list and in the old one; 0 is a shape that is not a stencil.
        std::vector<int> stencils;
        std::vector<int> stamps;
        std::vector<int> expected;
        int skipped;
    };
    // In the third case the widths 1000, 0, 2000 give a stencil, a plain shape and a stencil: the
    // middle one is counted as skipped and the others keep their order. In the last case the class
    // of the whole collection is wrong, so nothing is read and its item is not counted as skipped
    // either.
    const Case kCases[] = {
        {"older program's file", "CStencilStampTable", {}, {1000, 2000}, {1000, 2000}, 0},
        {"both lists: only the new one", "StencilCollection", {3000}, {1000, 2000}, {3000}, 0},
        {"an item of another class", "StencilCollection", {1000, 0, 2000}, {}, {1000, 2000}, 1},
        {"a collection of another class", "CSomethingElse", {1000}, {}, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        WriteCollectionFile(path, [&c](IClassProperty* node) {
            node->PutValue("_class", CVariant(QString::fromLatin1(c.className)));
            const auto putList = [node](const char* name, const std::vector<int>& widths, bool oldLayout) {
                // An empty vector writes no list node at all, so the older program's case has only
                // "StencilStamps" and the reader has to fall back to it.
                if (widths.empty())
                    return;
                IClassProperty* list = node->PutChild(name);
                for (const int width : widths) {
                    const CPtr<CBaseDo> object = width ? MakeStencilObject(width) : MakePlainShape();
                    PutStencilItem(list, object.get(), oldLayout);
                }
            };
            putList("Stencils", c.stencils, false);
            putList("StencilStamps", c.stamps, true);
        });
        StencilCollection read;
        read.SetFilePath(path);
        // The result is not asserted; each case is judged by the entries and the skipped count.
        read.Load();
        std::vector<int> widths;
        for (const Stencil& stencil : read.GetStencils())
            widths.push_back(StencilWidth(stencil));
        EXPECT_EQ(widths, c.expected);
        EXPECT_EQ(read.GetSkippedCount(), c.skipped);
    }
}

TEST(StencilCollections, AnEmptyCategoryWritesItsListOnlyWhenDefaultsAreWritten)
{
    for (const bool defaults : {false, true}) {
        SCOPED_TRACE(defaults);
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // The same empty collection is written twice: the "Stencils" node must be missing when
        // defaults are left out and present when they are written.
        session->SetWritesDefaults(defaults);
        IClassProperty* node = session->GetFork("document", true);
        StencilCollection empty;
        ASSERT_TRUE(empty.GetProperties(node));
        EXPECT_EQ(node->GetChild("Stencils") != nullptr, defaults);
    }
}

namespace {

// An installation that last added stencils at "Stencils Install Time" 5, with one installed category.
class StencilInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter lives across tests and gives each run of SetUp its own application name, so
        // an install time stored by one test is not seen by the next.
        static int run = 0;
        // The file must be in place before Init is called for the registry. The spaces of the key
        // are written as %20, and the tests read the value as "Stencils Install Time".
        WriteAll(m_install.path() + QStringLiteral("/install.ini"),
                 "[directories]\nStencils=Stencils\n[Install]\nStencils%20Install%20Time=5\n");
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("StencilInstall%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        // Copies left in the user folder by an earlier run would look like freshly copied
        // stencils, so the folder is emptied first.
        QDir(OCAppUserFile::Instance()->GetUserFolder()).removeRecursively();
        StencilCollection installed;
        installed.SetFilePath(m_install.path() + QStringLiteral("/Stencils/Flowers.ocol"));
        installed.Add(Stencil(MakeStencilObject(1000)));
        ASSERT_TRUE(installed.Save());
    }
    static OCRegistry& user() { return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }
    // Each call builds a new set, as a fresh program start would, so the answer depends on the
    // files and the stored install time and not on an earlier load.
    static bool LoadShowsFlowers()
    {
        StencilSet set;
        set.Load(QStringLiteral("directories"));
        return set.FindCollection(QStringLiteral("Flowers")) != nullptr;
    }
    static QString UserCopy()
    {
        return OCAppUserFile::Instance()->GetUserFolder() + QStringLiteral("/Stencils/Flowers.ocol");
    }

    // Created before SetUp runs and deleted with the fixture. The registry is a singleton that
    // outlives it, so each SetUp has to point it to the new folder.
    QTemporaryDir m_install;
};

} // namespace

TEST_F(StencilInstall, NewerInstalledStencilsAreCopiedOnce)
{
    // The stored 3 is older than the installation's 5, so the category is copied and 5 is stored.
    // The next load compares 5 with 5 and copies nothing.
    ASSERT_TRUE(user().Set("Install", "Stencils Install Time", 3));
    EXPECT_TRUE(LoadShowsFlowers());
    EXPECT_EQ(user().GetInt("Install", "Stencils Install Time", 0), 5);

    // Deleted by the user, it stays deleted until the installer adds stencils again.
    ASSERT_TRUE(QFile::remove(UserCopy()));
    EXPECT_FALSE(LoadShowsFlowers());
    // Putting the stored time back to 4 has the same effect as an installer raising its own: the
    // installation is newer again, and the deleted category returns.
    ASSERT_TRUE(user().Set("Install", "Stencils Install Time", 4));
    EXPECT_TRUE(LoadShowsFlowers());
}

TEST_F(StencilInstall, WithoutAUserValueTheInstalledStencilsAreCopied)
{
    // No install time has been stored for this user, and that counts as older than any
    // installation: the copy is made and 5 is stored.
    EXPECT_TRUE(LoadShowsFlowers());
    EXPECT_TRUE(QFileInfo(UserCopy()).isFile());
    EXPECT_EQ(user().GetInt("Install", "Stencils Install Time", 0), 5);
}

TEST_F(StencilInstall, ThriftyInstallationsShowInstalledStencilsInPlace)
{
    WriteAll(m_install.path() + QStringLiteral("/install.ini"),
             "[directories]\nStencils=Stencils\n[Install]\nStencils%20Install%20Time=5\n[Misc]\nThriftyUserData=1\n");
    // Init runs again after the file was rewritten so that the new setting is picked up, and under
    // another name so that the values from SetUp's name stay out of it.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                    QStringLiteral("StencilThrifty"), QStringLiteral("1.0"), QStringLiteral("Misc"));
    StencilSet set;
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    OCConfigurableCollectionNode* flowers = set.FindCollection(QStringLiteral("Flowers"));
    ASSERT_NE(flowers, nullptr);
    EXPECT_TRUE(flowers->IsFixed());
    EXPECT_FALSE(QFileInfo::exists(UserCopy()));
    auto* collection = dynamic_cast<StencilCollection*>(flowers->GetCollection().get());
    ASSERT_NE(collection, nullptr);
    // Finding the node is not enough to count its entries; the collection is loaded first, here
    // straight from the installed file.
    ASSERT_TRUE(collection->Load());
    EXPECT_EQ(collection->GetCount(), 1);
}
