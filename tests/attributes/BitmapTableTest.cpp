// The shared-bitmap table and references: sharing, ids, purging, and references written and read back.
#include "AttributeTestSupport.h"
#include "SharedBitmapTestSupport.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "attributes/SharedBitmapRef.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/Variant.h"

#include <QTemporaryDir>

namespace {

using SharedBitmapTest::UniqueBitmap;
using SharedBitmapTest::UniquePictureFile;

// One table serves the whole process and keeps entries from earlier tests. Tests therefore compare
// counts with a value taken beforehand and use unique pictures, which cannot fold into an entry
// left by another test.
CBitmapTableVn& Table() { return CBitmapTableVn::Instance(); }

// A reference written into a fork and read back into a default reference.
struct RefTree {
    // node is a plain pointer into this session and is good only as long as the session lives.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = nullptr;

    explicit RefTree(bool writesDefaults = false)
    {
        session->SetWritesDefaults(writesDefaults);
        node = session->GetFork("test", true);
    }
    void Write(const CSharedBitmapRef& ref) { EXPECT_TRUE(ref.GetProperties(node)); }
    // Starts from a new reference on each call, so one tree can be read repeatedly to see whether
    // separate readers end up with the same entry. Missing values are reset, not kept.
    CSharedBitmapRef Read()
    {
        session->SetResetsMissing(true);
        CSharedBitmapRef ref;
        EXPECT_TRUE(ref.SetProperties(node));
        return ref;
    }
};

TEST(BitmapTableTest, ReferencesToOnePictureShareOneCountedEntry)
{
    QTemporaryDir folder;
    const QString path = UniquePictureFile(folder.path(), "PNG");
    const int before = Table().GetCount();
    CSharedBitmapRef first(path);
    CSharedBitmapRef second(path);
    EXPECT_EQ(Table().GetCount(), before + 1);
    ASSERT_TRUE(first.GetBitmap());
    EXPECT_EQ(first.GetBitmap(), second.GetBitmap());
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(CBitmapTableVn::IsGuidId(first.GetBitmap()->GetId()));
    EXPECT_EQ(Table().Find(first.GetBitmap()->GetId()), first.GetBitmap());

    // A raw pointer, so that watching the entry does not itself add to the count.
    CSharedBitmap* entry = first.GetBitmap().get();
    // The baseline already includes first, second and whatever the table holds. Inside the block
    // copy and assigned add one each, giving counted + 2, and both are released at the closing
    // brace.
    const long counted = entry->GetRefCount();
    {
        CSharedBitmapRef copy(first);
        CSharedBitmapRef assigned;
        assigned = second;
        EXPECT_EQ(entry->GetRefCount(), counted + 2);
        EXPECT_EQ(assigned.GetBitmap(), copy.GetBitmap());
    }
    EXPECT_EQ(entry->GetRefCount(), counted) << "released when the references go";
}

TEST(BitmapTableTest, EqualPicturesFoldIntoTheFirstEntry)
{
    CPtr<CLtBitmap> picture = UniqueBitmap();
    CSharedBitmapRef byBitmap(picture.get());
    // A clone is a different object with the same pixels, so it can only fold into the first entry
    // if contents are compared. The resource below wraps another clone and must reach that entry
    // too.
    CSharedBitmapRef byCopy(picture->Clone().get());
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(picture->Clone().get(), true);
    CSharedBitmapRef byResource(resource.get());
    EXPECT_EQ(byBitmap.GetBitmap(), byCopy.GetBitmap());
    EXPECT_EQ(byBitmap.GetBitmap(), byResource.GetBitmap());
    EXPECT_FALSE(byBitmap == CSharedBitmapRef(UniqueBitmap().get()));
}

TEST(BitmapTableTest, IdsAreBracedGuids)
{
    const QString id = CBitmapTableVn::NewId();
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(id.size(), 38);
    EXPECT_NE(id, CBitmapTableVn::NewId());
    struct Case {
        QString text;
        bool isId;
    };
    // The refused GUID texts each break one rule: no braces, no closing brace, or an x where the
    // first hyphen belongs. That last one still has 38 characters, so checking length and braces
    // alone would let it through.
    const Case kCases[] = {
        {id, true},
        {QStringLiteral("{12345678-1234-1234-1234-123456789ABC}"), true},
        {QStringLiteral("12345678-1234-1234-1234-123456789ABC"), false},
        {QStringLiteral("{12345678-1234-1234-1234-123456789ABC"), false},
        {QStringLiteral("{12345678x1234-1234-1234-123456789ABC}"), false},
        {QStringLiteral("/home/user/pictures/{some}.png"), false},
        {QString(), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CBitmapTableVn::IsGuidId(c.text), c.isId);
    }
}

TEST(BitmapTableTest, FindAndAppendUseTheExactId)
{
    CPtr<CSharedBitmap> bitmap = MakePtr<CSharedBitmap>(UniqueBitmap().get());
    // Append takes the id as given, even one that is no GUID, and lookup distinguishes upper and
    // lower case.
    Table().Append(QStringLiteral("Case-Id"), bitmap);
    EXPECT_EQ(Table().Find(QStringLiteral("Case-Id")), bitmap);
    EXPECT_FALSE(Table().Find(QStringLiteral("case-id")));
    EXPECT_FALSE(Table().Find(QStringLiteral("no such id")));

    const int before = Table().GetCount();
    // Carries a different picture under the same id, so the final Find shows that the entry
    // already in the table wins over the newcomer.
    CPtr<CSharedBitmap> sameId = MakePtr<CSharedBitmap>(UniqueBitmap().get());
    sameId->SetId(QStringLiteral("Case-Id"));
    Table().AddBitmapById(sameId);
    EXPECT_EQ(Table().GetCount(), before) << "an entry with that id is there already";
    EXPECT_EQ(Table().Find(QStringLiteral("Case-Id")), bitmap);
}

TEST(BitmapTableTest, ReferencesResolveToTheSameEntryAfterARoundTrip)
{
    CSharedBitmapRef ref(UniqueBitmap().get());
    RefTree tree;
    tree.Write(ref);
    CVariant id;
    // The stored BitmapId is the table's own id. ref keeps the entry alive during the read, so the
    // id leads straight back to it.
    ASSERT_TRUE(tree.node->GetValue("BitmapId", id));
    EXPECT_EQ(id.ToString(), ref.GetBitmap()->GetId());
    const CSharedBitmapRef read = tree.Read();
    EXPECT_EQ(read.GetBitmap(), ref.GetBitmap());
}

TEST(BitmapTableTest, AReferenceWhoseEntryIsGoneIsRebuiltFromItsStoredPicture)
{
    CPtr<CLtBitmap> picture = UniqueBitmap();
    RefTree tree;
    QString id;
    {
        // Stores a clone because picture itself stays held for the comparison at the end, and a
        // picture held elsewhere can keep its entry through a purge. When this block ends, nothing
        // but the table holds the entry.
        CSharedBitmapRef ref(picture->Clone().get());
        id = ref.GetBitmap()->GetId();
        tree.Write(ref);
    }
    // Without the purge the read would find the old entry by id and never need the stored picture.
    Table().PurgeUnreferenced();
    ASSERT_FALSE(Table().Find(id)) << "as in a new session";

    const CSharedBitmapRef read = tree.Read();
    ASSERT_FALSE(read.IsDefault());
    EXPECT_EQ(read.GetBitmap()->GetId(), id) << "keeps the id it was stored with";
    EXPECT_EQ(Table().Find(id), read.GetBitmap());
    const auto* image = dynamic_cast<const CLtBitmap*>(read.GetImage());
    ASSERT_TRUE(image);
    // Compares pixels, since the rebuilt image is a new object.
    EXPECT_TRUE(*image == *picture);
    EXPECT_EQ(tree.Read().GetBitmap(), read.GetBitmap()) << "a second reader shares the entry";
}

TEST(BitmapTableTest, UnresolvableReferencesReadAsTheDefaultBitmap)
{
    // A null id leaves BitmapId out of the node altogether, which differs from storing an id that
    // the table does not know.
    struct Case {
        const char* name;
        const char* id;
        bool resourceChild;   // an empty "Resource" child
    };
    const Case kCases[] = {
        {"unknown id, no picture", "{00000000-0000-0000-0000-000000000001}", false},
        {"unknown id, empty picture child", "{00000000-0000-0000-0000-000000000002}", true},
        {"no id at all", nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefTree tree;
        if (c.id)
            tree.node->PutValue("BitmapId", QString::fromLatin1(c.id));
        if (c.resourceChild)
            tree.node->PutChild("Resource");
        const CSharedBitmapRef read = tree.Read();
        EXPECT_TRUE(read.IsDefault());
        // The fallback still has an image, so code that draws through a reference has something to
        // draw.
        EXPECT_TRUE(read.GetImage());
    }
}

TEST(BitmapTableTest, APictureThatDoesNotLoadIsInvalidAndReadsBackAsTheDefault)
{
    QTemporaryDir folder;
    CSharedBitmapRef broken(folder.filePath("missing.png"));
    ASSERT_TRUE(broken.GetBitmap());
    EXPECT_FALSE(broken.GetBitmap()->IsValid());
    // A failed load is not the same as the default: the reference has its own entry, and only
    // IsValid tells that the picture is absent. Reading it back below does give the default, so
    // that state does not survive being stored.
    EXPECT_FALSE(broken.IsDefault());
    CSharedBitmapRef againBroken(folder.filePath("also-missing.png"));
    EXPECT_EQ(againBroken.GetBitmap(), broken.GetBitmap()) << "folds into the first entry without a picture";

    RefTree tree;
    tree.Write(broken);
    EXPECT_TRUE(tree.Read().IsDefault());
}

TEST(BitmapTableTest, TheDefaultReferenceWritesNoIdUnlessEveryValueIsWritten)
{
    const CSharedBitmapRef fallback;
    ASSERT_TRUE(fallback.IsDefault());
    EXPECT_EQ(fallback.GetImage()->GetWidth(), 320);
    EXPECT_EQ(fallback.GetImage()->GetHeight(), 240);
    // With defaults left out the node has no BitmapId, and with them written it has one; both
    // forms must read back as the default reference.
    for (const bool writesDefaults : {false, true}) {
        SCOPED_TRACE(writesDefaults);
        RefTree tree(writesDefaults);
        tree.Write(fallback);
        CVariant id;
        EXPECT_EQ(tree.node->GetValue("BitmapId", id), writesDefaults);
        EXPECT_TRUE(tree.Read().IsDefault());
    }
}

TEST(BitmapTableTest, PurgingDropsPicturesNothingHoldsAndTheirCaches)
{
    QString dropped, kept;
    CSharedBitmapRef keptRef(UniqueBitmap().get());
    kept = keptRef.GetBitmap()->GetId();
    {
        CSharedBitmapRef droppedRef(UniqueBitmap().get());
        dropped = droppedRef.GetBitmap()->GetId();
        // Both entries get a cache, so the checks below can tell a purge that drops one entry's
        // cache from one that clears them together.
        Table().SetTransparencyCache(*droppedRef.GetBitmap(), UniqueBitmap());
        Table().SetTransparencyCache(*keptRef.GetBitmap(), UniqueBitmap());
    }
    // A fill still drawing with the picture keeps it, even without a reference.
    CPtr<CSharedBitmap> inUse = CSharedBitmapRef(UniqueBitmap().get()).GetBitmap();
    const QString inUseId = inUse->GetId();
    // Once inUse is cleared, drawing holds only the image and no longer the shared bitmap around
    // it. The purge therefore has to consider who holds the image as well as who holds the entry.
    CPtr<OrvexGDI::CBitmap> drawing(inUse->GetImage());
    inUse = nullptr;

    Table().PurgeUnreferenced();
    EXPECT_FALSE(Table().Find(dropped));
    EXPECT_FALSE(Table().HasTransparencyCache(dropped));
    EXPECT_EQ(Table().Find(kept), keptRef.GetBitmap());
    EXPECT_TRUE(Table().HasTransparencyCache(kept));
    EXPECT_TRUE(Table().Find(inUseId));
    EXPECT_TRUE(Table().GetDefaultBitmap());
    EXPECT_EQ(Table().Find(QString()), Table().GetDefaultBitmap()) << "the default is never purged";
}

} // namespace

namespace {

// Does no lookup; the test needs nothing from a manager but its address, to tell the two apart.
struct FakeManager : OrvexGDI::IResManager {
    QString FindLinkedImage(const QString&) override { return {}; }
};

TEST(BitmapTableTest, DetachingADocumentsManagerKeepsItsPictures)
{
    FakeManager documentManager, otherManager;
    const CSharedBitmapRef mine(UniqueBitmap().get());
    const CSharedBitmapRef theirs(UniqueBitmap().get());
    mine.GetBitmap()->GetResource()->AttachToManager(&documentManager);
    theirs.GetBitmap()->GetResource()->AttachToManager(&otherManager);
    // Only resources attached to this manager lose it. The entry stays in the table under its id,
    // so a document can go without taking its pictures along.
    Table().DetachResourceManager(&documentManager);
    EXPECT_EQ(mine.GetBitmap()->GetResource()->GetManager(), nullptr);
    EXPECT_EQ(theirs.GetBitmap()->GetResource()->GetManager(), &otherManager);
    EXPECT_EQ(Table().Find(mine.GetBitmap()->GetId()), mine.GetBitmap());
    // The table can hold this entry after the test ends, while otherManager is a local, so the
    // resource must let go of it first.
    theirs.GetBitmap()->GetResource()->AttachToManager(nullptr);
}

} // namespace
