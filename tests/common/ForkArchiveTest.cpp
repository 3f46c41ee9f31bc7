#include "PropertyTestObjects.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a session into a ZIP file and opens a new session on it, as saving and opening a project do.
class ForkArchiveTest : public ::testing::Test {
protected:
    QString Save(OCClassPropertySession* session, const QString& name = QStringLiteral("project.mivo"))
    {
        const QString path = dir.filePath(name);
        OCCompressionArchive archive;
        EXPECT_TRUE(archive.CreateArchive(path, true, true));
        EXPECT_GE(XMLSaveAllUsedForksToArchive(session, &archive, true, false), 0);
        EXPECT_TRUE(archive.CloseArchive(false));
        return path;
    }

    CPtr<OCClassPropertySession> Load(const QString& path)
    {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        EXPECT_TRUE(reader.OpenArchive(path, false, false, nullptr, nullptr, true));
        EXPECT_GE(XMLLoadAllForksFromArchive(session, &reader), 0);
        session->SetPhase(2);
        return session;
    }

    QTemporaryDir dir;
    CPtr<OCClassPropertySession> writer = OCClassPropertySession::Create();
    OCCompressionArchive reader;
};

TEST_F(ForkArchiveTest, EveryValueKindSurvivesTheArchive)
{
    const QUuid id = QUuid::createUuid();
    const CVariant::Transform transform{0.5, -0.25, 0.25, 0.5, 72000.125, -1e-7};
    const std::vector<POINT> points{{0, 0}, {-100, 2147483647}};
    IClassProperty* fork = writer->GetFork("document", true);
    fork->PutValue("Text", CVariant(QStringLiteral("<tag> & \"quotes\"\ttab\nline ünï 😀")));
    fork->PutValue("Int", CVariant(qint32(-2147483647 - 1)));
    fork->PutValue("UInt", CVariant(quint32(4294967295u)));
    fork->PutValue("Long", CVariant(long(-12)));
    fork->PutValue("ULong", CVariant(static_cast<unsigned long>(12)));
    fork->PutValue("Bool", CVariant(true));
    fork->PutValue("Double", CVariant(1.0 / 3.0));
    fork->PutValue("Point", CVariant(POINT{-5, 6}));
    fork->PutValue("Rect", CVariant(RECT{1, 2, 3, 4}));
    fork->PutValue("Size", CVariant(SIZE{210000, 297000}));
    fork->PutValue("Guid", CVariant(id));
    fork->PutValue("Angle", CVariant::FromAngle(4500));
    fork->PutValue("Transform", CVariant(transform));
    fork->PutValue("Points", CVariant(points));
    fork->PutValue("Empty", CVariant());

    CPtr<OCClassPropertySession> read = Load(Save(writer));
    IClassProperty* node = read->GetFork("document", false);
    ASSERT_NE(node, nullptr);
    CVariant v;
    ASSERT_TRUE(node->GetValue("Text", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("<tag> & \"quotes\"\ttab\nline ünï 😀"));
    qint32 i = 0;
    ASSERT_TRUE(node->GetValue("Int", v) && v.ToInt32(i));
    EXPECT_EQ(i, -2147483647 - 1);
    quint32 u = 0;
    ASSERT_TRUE(node->GetValue("UInt", v) && v.ToUInt32(u));
    EXPECT_EQ(u, 4294967295u);
    long l = 0;
    ASSERT_TRUE(node->GetValue("Long", v) && v.ToLong(l));
    EXPECT_EQ(l, -12);
    unsigned long ul = 0;
    ASSERT_TRUE(node->GetValue("ULong", v) && v.ToULong(ul));
    EXPECT_EQ(ul, 12u);
    bool b = false;
    ASSERT_TRUE(node->GetValue("Bool", v) && v.ToBool(b));
    EXPECT_TRUE(b);
    double d = 0;
    ASSERT_TRUE(node->GetValue("Double", v) && v.ToDouble(d));
    EXPECT_EQ(d, 1.0 / 3.0);
    POINT p;
    ASSERT_TRUE(node->GetValue("Point", v) && v.ToPoint(p));
    EXPECT_EQ(p, (POINT{-5, 6}));
    RECT r;
    ASSERT_TRUE(node->GetValue("Rect", v) && v.ToRect(r));
    EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
    SIZE s;
    ASSERT_TRUE(node->GetValue("Size", v) && v.ToSize(s));
    EXPECT_EQ(s, (SIZE{210000, 297000}));
    QUuid readId;
    ASSERT_TRUE(node->GetValue("Guid", v) && v.ToGuid(readId));
    EXPECT_EQ(readId, id);
    qint32 angle = 0;
    ASSERT_TRUE(node->GetValue("Angle", v) && v.ToAngle(angle));
    EXPECT_EQ(angle, 4500);
    CVariant::Transform t;
    ASSERT_TRUE(node->GetValue("Transform", v) && v.ToTransform(t));
    EXPECT_EQ(t, transform);
    std::vector<POINT> readPoints;
    ASSERT_TRUE(node->GetValue("Points", v) && v.ToPointArray(readPoints));
    EXPECT_EQ(readPoints, points);
    ASSERT_TRUE(node->GetValue("Empty", v));
    EXPECT_EQ(v.ToString(), QString());
}

TEST_F(ForkArchiveTest, NestedObjectsAndListsWithEmptyItemsComeBack)
{
    PropTest::Group group;
    for (int k = 0; k < 3; ++k) {
        group.items.push_back(Kernel::MakePtr<PropTest::Shape>());
        group.items.back()->width = 100 + k;
        group.items.back()->label = QStringLiteral("shape %1").arg(k);
    }
    group.items[1] = nullptr;
    IClassProperty* fork = writer->GetFork("document", true);
    fork->PutChild("Group")->PutObject(&group, group.GetOutputRuntimeClassName());

    CPtr<OCClassPropertySession> read = Load(Save(writer));
    IClassProperty* node = read->GetFork("document", false)->GetChild("Group");
    ASSERT_NE(node, nullptr);
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error));
    CPtr<PropTest::Group> copy(dynamic_cast<PropTest::Group*>(handler));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->items.size(), 3u);
    EXPECT_EQ(copy->items[0]->width, 100);
    EXPECT_EQ(copy->items[0]->label, QStringLiteral("shape 0"));
    EXPECT_EQ(copy->items[1], nullptr);
    EXPECT_EQ(copy->items[2]->width, 102);
    EXPECT_TRUE(read->GetLoadErrors().empty());
}

TEST_F(ForkArchiveTest, MissingValuesResetOrKeepAsTheSessionSays)
{
    PropTest::Shape shape;   // all defaults: nothing but the class name is written
    writer->GetFork("document", true)->PutObject(&shape, shape.GetRuntimeClassName());
    CPtr<OCClassPropertySession> read = Load(Save(writer));
    IClassProperty* node = read->GetFork("document", false);
    CVariant v;
    EXPECT_FALSE(node->GetValue("Width", v));

    struct Case {
        bool resets;
        qint32 width;
        QString label;
    };
    const Case cases[] = {{true, PropTest::Shape::kDefaultWidth, QString()}, {false, 55, QStringLiteral("mine")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resets);
        read->SetResetsMissing(c.resets);
        PropTest::Shape target;
        target.width = 55;
        target.label = QStringLiteral("mine");
        EXPECT_TRUE(target.SetProperties(node));
        EXPECT_EQ(target.width, c.width);
        EXPECT_EQ(target.label, c.label);
    }
}

TEST_F(ForkArchiveTest, DefaultsAreWrittenWhenTheSessionAsks)
{
    writer->SetWritesDefaults(true);
    PropTest::Shape shape;
    writer->GetFork("document", true)->PutObject(&shape, shape.GetRuntimeClassName());
    CPtr<OCClassPropertySession> read = Load(Save(writer));
    CVariant v;
    qint32 width = 0;
    ASSERT_TRUE(read->GetFork("document", false)->GetValue("Width", v));
    EXPECT_TRUE(v.ToInt32(width));
    EXPECT_EQ(width, PropTest::Shape::kDefaultWidth);
}

TEST_F(ForkArchiveTest, UnknownClassIsSkippedAndTheLoadGoesOn)
{
    IClassProperty* list = writer->GetFork("document", true)->PutChild("Group");
    list->PutValue("_class", CVariant("PropTest::Group"));
    IClassProperty* items = list->PutChild("Items");
    items->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("PropTest::Shape"));
    items->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("PropTest::FromTheFuture"));
    IClassProperty* last = items->PutChild(IClassProperty::ITEM_TAG);
    last->PutValue("_class", CVariant("PropTest::Shape"));
    last->PutValue("Width", CVariant(qint32(9)));

    CPtr<OCClassPropertySession> read = Load(Save(writer));
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(read->GetFork("document", false)->GetChild("Group")->CreateObject(handler, error));
    CPtr<PropTest::Group> group(dynamic_cast<PropTest::Group*>(handler));
    ASSERT_EQ(group->items.size(), 3u);
    EXPECT_FALSE(group->allRead);
    EXPECT_NE(group->items[0], nullptr);
    EXPECT_EQ(group->items[1], nullptr);
    ASSERT_NE(group->items[2], nullptr);
    EXPECT_EQ(group->items[2]->width, 9);
    ASSERT_EQ(read->GetLoadErrors().size(), 1u);
    const OCLoadError& e = read->GetLoadErrors()[0];
    EXPECT_EQ(e.code, IClassProperty::UnknownClass);
    EXPECT_EQ(e.className, QStringLiteral("PropTest::FromTheFuture"));
    EXPECT_EQ(e.nodePath, QStringLiteral("document/Group/Items/_item"));
}

TEST_F(ForkArchiveTest, ListForkIsOneEntryPerItem)
{
    IClassProperty* spreads = writer->GetFork("Spreads", true);
    spreads->SetIsList(true);
    for (int k = 1; k <= 12; ++k) {
        IClassProperty* item = spreads->PutChild(IClassProperty::ITEM_TAG);
        if (k != 5)   // an empty spread place stays a place
            item->PutValue("Number", CVariant(qint32(k)));
    }
    writer->GetFork("document", true)->PutValue("Title", CVariant("Album"));
    writer->GetFork("unused", true);   // no content, no entry
    const QString path = Save(writer);

    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(path, false, false, nullptr, nullptr, true));
    EXPECT_TRUE(archive.FileExists(QStringLiteral("document.xml")));
    EXPECT_TRUE(archive.FileExists(QStringLiteral("Spreads/12.xml")));
    EXPECT_FALSE(archive.FileExists(QStringLiteral("Spreads.xml")));
    EXPECT_FALSE(archive.FileExists(QStringLiteral("unused.xml")));
    EXPECT_EQ(archive.GetFileCount(), 13);
    EXPECT_GE(archive.FindNext(QStringLiteral("Spreads/*"), -1), 0);
    EXPECT_EQ(GetXMLChildCountInArchive(QStringLiteral("Spreads"), &archive, true), 12);
    EXPECT_EQ(GetXMLChildCountInArchive(QStringLiteral("Pages"), &archive, true), 0);
    EXPECT_TRUE(XmlForkExists(QStringLiteral("Spreads"), &archive));
    EXPECT_TRUE(XmlForkExists(QStringLiteral("document"), &archive));
    EXPECT_FALSE(XmlForkExists(QStringLiteral("gallery"), &archive));
    archive.CloseArchive(false);

    // Numbers order the items, not the order of the entries (12 sorts before 2 as text).
    CPtr<OCClassPropertySession> read = Load(path);
    std::vector<IClassProperty*> items;
    read->GetFork("Spreads", false)->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        CVariant v;
        EXPECT_EQ(items[k - 1]->GetValue("Number", v), k != 5);
        if (k != 5) {
            EXPECT_EQ(v.ToString(), QString::number(k));
        }
    }
}

TEST_F(ForkArchiveTest, ItemsStreamedWhileBuildingAreNumberedBeforeThoseLeftInTheTree)
{
    const QString path = dir.filePath(QStringLiteral("streamed.mivo"));
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(path, true, true));
        IClassProperty* spreads = writer->GetFork("Spreads", true);
        spreads->SetIsList(true);
        // Without a stream archive an item stays in the tree.
        IClassProperty* kept = spreads->PutChild(IClassProperty::ITEM_TAG);
        kept->PutValue("Number", CVariant(qint32(1)));
        EXPECT_FALSE(XMLStreamListItem(*writer, spreads, kept));
        writer->SetStreamArchive(&archive);
        for (int k = 2; k <= 4; ++k) {
            IClassProperty* item = spreads->PutChild(IClassProperty::ITEM_TAG);
            item->PutValue("Number", CVariant(qint32(k)));
            // The first item still stands in the tree; the streamed ones leave it at once.
            if (k != 2)
                EXPECT_TRUE(XMLStreamListItem(*writer, spreads, item));
        }
        std::vector<IClassProperty*> left;
        spreads->GetItems(IClassProperty::ITEM_TAG, left);
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(writer->GetStreamedItemCount(QStringLiteral("Spreads")), 2);
        EXPECT_EQ(XMLSaveAllUsedForksToArchive(writer, &archive, true, false), 2);
        EXPECT_TRUE(archive.CloseArchive(false));
    }
    // Streamed items take the first numbers; the two left in the tree follow them.
    CPtr<OCClassPropertySession> read = Load(path);
    std::vector<IClassProperty*> items;
    read->GetFork("Spreads", false)->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 4u);
    const int expected[] = {3, 4, 1, 2};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        CVariant v;
        ASSERT_TRUE(items[i]->GetValue("Number", v));
        EXPECT_EQ(v.ToString(), QString::number(expected[i]));
    }
}

TEST_F(ForkArchiveTest, OneForkIsReadAlone)
{
    writer->GetFork("summary", true)->PutValue("Title", CVariant("Trip"));
    writer->GetFork("document", true)->PutValue("Pages", CVariant(qint32(4)));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Save(writer), false, false, nullptr, nullptr, true));
    CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
    IClassProperty* summary = GetFromXMLInArchive(read, QStringLiteral("summary"), &archive, true, true, 0);
    ASSERT_NE(summary, nullptr);
    CVariant v;
    EXPECT_TRUE(summary->GetValue("Title", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Trip"));
    EXPECT_EQ(read->GetFork("document", false), nullptr);
    EXPECT_EQ(GetFromXMLInArchive(read, QStringLiteral("gallery"), &archive, true, true, 0), nullptr);
    IClassProperty* byEntry = GetFromXMLInArchive(read, QStringLiteral("document.xml"), &archive, false, true, 0);
    ASSERT_NE(byEntry, nullptr);
    EXPECT_EQ(read->GetFork("document", false), byEntry);
}

TEST_F(ForkArchiveTest, SharedResourcesAreWrittenOnceAndFoundByReference)
{
    OCCompressionArchive archive;
    const QString path = dir.filePath(QStringLiteral("res.mivo"));
    ASSERT_TRUE(archive.CreateArchive(path, true, true));
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    writer->SetMarshall(marshall);
    ASSERT_TRUE(writer->GetKeepsResourcesSeparate());
    PropTest::Picture picture;
    picture.path = QStringLiteral("beach.jpg");
    IClassProperty* fork = writer->GetFork("document", true);
    fork->PutChild("First")->PutObject(&picture, picture.GetRuntimeClassName());
    fork->PutChild("Second")->PutObject(&picture, picture.GetRuntimeClassName());
    CVariant v;
    EXPECT_TRUE(fork->GetChild("First")->GetValue(OCClassPropertySession::ID_TAG, v));
    EXPECT_TRUE(fork->GetChild("Second")->GetValue(OCClassPropertySession::REF_TAG, v));
    EXPECT_EQ(v.ToString(), QStringLiteral("1"));
    EXPECT_FALSE(fork->GetChild("Second")->GetValue("_class", v));
    const QString blob = marshall->WriteBlob(QByteArray("pixels"), true);
    EXPECT_EQ(blob, QStringLiteral("binary/1.bin"));
    ASSERT_GE(XMLSaveAllUsedForksToArchive(writer, &archive, true, false), 0);
    ASSERT_TRUE(archive.CloseArchive(false));

    ASSERT_TRUE(reader.OpenArchive(path, false, false, nullptr, nullptr, true));
    EXPECT_TRUE(reader.FileExists(QStringLiteral("resources/1.xml")));
    CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
    read->SetMarshall(MakePtr<OCBinaryMarshall>(&reader));
    // Only the document fork: the resource is fetched from the archive on demand.
    IClassProperty* document = GetFromXMLInArchive(read, QStringLiteral("document"), &reader, true, true, 0);
    ASSERT_NE(document, nullptr);
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        IPropHandler* handler = nullptr;
        int error = 0;
        ASSERT_TRUE(document->GetChild(name)->CreateObject(handler, error));
        CPtr<PropTest::Picture> copy(dynamic_cast<PropTest::Picture*>(handler));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->path, QStringLiteral("beach.jpg"));
    }
    EXPECT_EQ(read->GetMarshall()->ReadBlob(blob), QByteArray("pixels"));
    EXPECT_TRUE(read->GetMarshall()->ReadBlob(QStringLiteral("binary/9.bin")).isNull());

    // References that lead nowhere: a missing number, a bad one, and a resource that refers to itself.
    read->GetFork("resources/2", true)->PutChild(OCClassPropertySession::OBJECT_TAG)->PutValue(
        OCClassPropertySession::REF_TAG, CVariant(qint32(2)));
    for (const char* number : {"7", "0", "x", "2"}) {
        SCOPED_TRACE(number);
        IClassProperty* dangling = document->PutChild("Dangling");
        dangling->PutValue(OCClassPropertySession::REF_TAG, CVariant(number));
        IPropHandler* handler = nullptr;
        int error = 0;
        EXPECT_FALSE(dangling->CreateObject(handler, error));
        EXPECT_EQ(error, IClassProperty::BadResourceRef);
        EXPECT_EQ(handler, nullptr);
    }
}

TEST_F(ForkArchiveTest, MalformedEntriesAreSkippedWithALoadError)
{
    const QString path = dir.filePath(QStringLiteral("damaged.mivo"));
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(path, true, true));
    QByteArray deep;
    for (int k = 0; k < 65; ++k)
        deep += "<a>";
    for (int k = 0; k < 65; ++k)
        deep += "</a>";
    archive.AddFile(QStringLiteral("broken.xml"), QByteArray("<document a=\"1\"><unclosed></document>"));
    archive.AddFile(QStringLiteral("deep.xml"), deep);
    archive.AddFile(QStringLiteral("empty.xml"), QByteArray());
    archive.AddFile(QStringLiteral("good.xml"), QByteArray("<good Title=\"ok\"/>"));
    archive.AddFile(QStringLiteral("Spreads/1.xml"), QByteArray("<_item N=\"1\"/>"));
    archive.AddFile(QStringLiteral("Spreads/2.xml"), QByteArray("<_item N=\"2\""));
    ASSERT_TRUE(archive.CloseArchive(false));

    CPtr<OCClassPropertySession> read = Load(path);
    CVariant v;
    ASSERT_NE(read->GetFork("good", false), nullptr);
    EXPECT_TRUE(read->GetFork("good", false)->GetValue("Title", v));
    EXPECT_EQ(read->GetFork("broken", false), nullptr);
    EXPECT_EQ(read->GetFork("deep", false), nullptr);
    std::vector<IClassProperty*> items;
    read->GetFork("Spreads", false)->GetItems(IClassProperty::ITEM_TAG, items);
    EXPECT_EQ(items.size(), 1u);
    QStringList bad;
    for (const OCLoadError& e : read->GetLoadErrors()) {
        EXPECT_EQ(e.code, OCLoadError::MalformedEntry);
        bad << e.nodePath;
    }
    bad.sort();
    EXPECT_EQ(bad, (QStringList{"Spreads/2.xml", "broken.xml", "deep.xml", "empty.xml"}));
}

TEST_F(ForkArchiveTest, TreesTooDeepToReadBackAreNotSaved)
{
    IClassProperty* node = writer->GetFork("document", true);
    for (int depth = 1; depth < 64; ++depth)
        node = node->PutChild("Level");
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(dir.filePath(QStringLiteral("deep.mivo")), true, true));
    EXPECT_EQ(XMLSaveAllUsedForksToArchive(writer, &archive, true, false), 1) << "64 levels still fit";
    node->PutChild("Level");
    EXPECT_LT(XMLSaveAllUsedForksToArchive(writer, &archive, true, false), 0);
    EXPECT_LT(archive.GetError(), 0);
    EXPECT_FALSE(archive.CloseArchive(false));
}

namespace {

// A node and everything under it as text: names, values in order, children.
QString TreeText(const OCClassPropertyNode& node)
{
    QString text = node.GetName() + u'(';
    for (const OCClassPropertyNode::Value& value : node.GetValues())
        text += *value.name + u'=' + value.value.ToString() + u' ';
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        text += TreeText(*node.GetChildAt(i));
    return text + u')';
}

QStringList SortedLoadErrors(const OCClassPropertySession& session)
{
    QStringList errors;
    for (const OCLoadError& error : session.GetLoadErrors())
        errors << QString::number(error.code) + u' ' + error.nodePath;
    errors.sort();
    return errors;
}

QString ForkText(OCClassPropertySession& session, const char* name)
{
    const auto* fork = static_cast<const OCClassPropertyNode*>(session.GetFork(name, false));
    return fork ? QString::number(fork->IsList()) + TreeText(*fork) : QStringLiteral("none");
}

} // namespace

// A deferred list is read one entry at a time and must give what a whole read gives: the same items in number
// order (whatever the entries' order in the archive), the same skipped entries and errors, the same other forks.
TEST_F(ForkArchiveTest, ADeferredListGivesItsItemsOneByOneAsAWholeReadHasThem)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> entries;
    };
    const Case kCases[] = {
        {"out of order, damaged, foreign and plain entries",
         {{"Spreads/10.xml", "<_item N=\"10\"><Layer Name=\"a\"/><Layer Name=\"b\"/></_item>"},
          {"document.xml", "<document Title=\"t\"/>"},
          {"Spreads/3.xml", "<_item N=\"3\""},
          {"Spreads/2.xml", "<_item N=\"2\"/>"},
          {"Spreads.xml", "<Spreads><_item N=\"plain\"/></Spreads>"},
          {"Spreads/4.xml", "<Other X=\"1\"/>"},
          {"Spreads/x.xml", "<_item N=\"x\"/>"},
          {"Pages/2.xml", "<_item P=\"2\"/>"},
          {"Pages/1.xml", "<_item P=\"1\"/>"},
          {"Spreads/1.xml", "<_item N=\"1\"/>"}}},
        {"no sound item keeps the plain fork",
         {{"Spreads.xml", "<Spreads><_item N=\"plain\"/></Spreads>"}, {"Spreads/1.xml", "<_item"}}},
        {"nothing but damage", {{"Spreads/1.xml", ""}, {"Spreads/2.xml", "<a><b></a>"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        OCCompressionArchive writing;
        ASSERT_TRUE(writing.NewArchive(&bytes));
        for (const auto& [entry, xml] : c.entries)
            ASSERT_TRUE(writing.AddFile(entry, xml));
        ASSERT_TRUE(writing.CloseArchive(false));

        OCCompressionArchive wholeArchive;
        ASSERT_TRUE(wholeArchive.OpenArchive(bytes));
        CPtr<OCClassPropertySession> whole = OCClassPropertySession::Create();
        ASSERT_GE(XMLLoadAllForksFromArchive(whole, &wholeArchive), 0);
        QStringList wholeItems;
        if (const auto* fork = static_cast<const OCClassPropertyNode*>(whole->GetFork("Spreads", false))) {
            for (size_t i = 0; i < fork->GetChildCount(); ++i)
                wholeItems << fork->GetChildAt(i)->GetPath() + u' ' + TreeText(*fork->GetChildAt(i));
        }

        OCCompressionArchive deferredArchive;
        ASSERT_TRUE(deferredArchive.OpenArchive(bytes));
        CPtr<OCClassPropertySession> deferred = OCClassPropertySession::Create();
        ASSERT_GE(XMLLoadAllForksFromArchive(deferred, &deferredArchive, QStringLiteral("Spreads")), 0);
        EXPECT_EQ(ForkText(*deferred, "Pages"), ForkText(*whole, "Pages"));
        QStringList visited;
        const int count = XMLReadDeferredListItems(deferred, QStringLiteral("Spreads"), [&](IClassProperty& item) {
            auto& node = static_cast<OCClassPropertyNode&>(item);
            // The item stands in its fork while it is read, alone.
            EXPECT_EQ(node.GetParent(), deferred->GetFork("Spreads", false));
            EXPECT_EQ(node.GetParent()->GetChildCount(), 1u);
            visited << node.GetPath() + u' ' + TreeText(node);
        });
        EXPECT_EQ(count, int(visited.size()));
        if (count == 0) {
            EXPECT_EQ(ForkText(*deferred, "Spreads"), ForkText(*whole, "Spreads"));
        } else {
            EXPECT_EQ(visited, wholeItems);
            EXPECT_EQ(ForkText(*deferred, "Spreads"), QStringLiteral("1Spreads()"));
        }
        for (const char* fork : {"document", "Pages", "Spreads/4", "Spreads/x"})
            EXPECT_EQ(ForkText(*deferred, fork), ForkText(*whole, fork)) << fork;
        EXPECT_EQ(SortedLoadErrors(*deferred), SortedLoadErrors(*whole));
        // Read once: a second call finds nothing deferred.
        EXPECT_EQ(XMLReadDeferredListItems(deferred, QStringLiteral("Spreads"), [](IClassProperty&) {}), -1);
    }
}

// Values are looked up from where the last one was found; a name a file repeats still gives its first value,
// and values asked for in any order, or missing, are found as they stand.
TEST_F(ForkArchiveTest, ValuesAreFoundInAnyOrderAndARepeatedNameGivesItsFirstValue)
{
    CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
    IClassProperty* node = GetFromXMLBytes(read, QStringLiteral("node"),
                                           QByteArray("<node p=\"1\" q=\"2\" r=\"3\"/>"));
    ASSERT_NE(node, nullptr);
    const char* const kOrder[] = {"r", "p", "q", "r", "r", "missing", "q", "p"};
    const char* const kExpected[] = {"3", "1", "2", "3", "3", "", "2", "1"};
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        CVariant v;
        EXPECT_EQ(node->GetValue(kOrder[i], v), *kExpected[i] != 0) << kOrder[i];
        EXPECT_EQ(v.ToString(), QString::fromLatin1(kExpected[i])) << kOrder[i];
    }
    // Names beyond ASCII are found however the name is spelt.
    node->PutValue(QStringLiteral("a\u00E9b"), CVariant(qint32(7)));
    node->PutValue(QStringLiteral("\u00E9"), CVariant(qint32(8)));
    const QByteArray latin1("a\xE9" "b");
    const QAnyStringView kSpellings[] = {QUtf8StringView("a\xC3\xA9" "b"), QLatin1StringView(latin1),
                                         QStringView(u"a\u00E9b")};
    for (const QAnyStringView spelling : kSpellings) {
        CVariant v;
        ASSERT_TRUE(node->GetValue(spelling, v));
        EXPECT_EQ(v.ToString(), QStringLiteral("7"));
    }
    CVariant e;
    ASSERT_TRUE(node->GetValue(QUtf8StringView("\xC3\xA9"), e));
    EXPECT_EQ(e.ToString(), QStringLiteral("8"));
    EXPECT_FALSE(node->GetValue(QUtf8StringView("a\xC3\xA9"), e));
    // A file that names "x" twice: after "y" and "z" are found, "x" is still the first one.
    IClassProperty* twice = GetFromXMLBytes(read, QStringLiteral("twice"),
                                            QByteArray("<twice x=\"first\" y=\"2\" z=\"3\" x=\"second\"/>"));
    if (!twice)
        GTEST_SKIP() << "the parser refuses a repeated attribute";
    CVariant v;
    ASSERT_TRUE(twice->GetValue("y", v));
    ASSERT_TRUE(twice->GetValue("z", v));
    ASSERT_TRUE(twice->GetValue("x", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("first"));
    twice->PutValue("x", CVariant(QStringLiteral("put")));
    ASSERT_TRUE(twice->GetValue("z", v));
    ASSERT_TRUE(twice->GetValue("x", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("put"));
}

TEST_F(ForkArchiveTest, ForksRoundTripThroughAMemoryArchive)
{
    writer->GetFork("document", true)->PutValue("Name", CVariant("Font Map"));
    QByteArray memFile;
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.NewArchive(&memFile));
    ASSERT_EQ(XMLSaveAllUsedForksToArchive(writer, &archive, true, false), 1);
    ASSERT_TRUE(archive.CloseArchive(false));
    ASSERT_TRUE(OCCompressionArchive::IsArchiveData(memFile));

    OCCompressionArchive copy;
    ASSERT_TRUE(copy.OpenArchive(memFile));
    CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
    EXPECT_EQ(XMLLoadAllForksFromArchive(read, &copy), 1);
    EXPECT_TRUE(read->ResetsMissing());
    CVariant v;
    EXPECT_TRUE(read->GetFork("document", false)->GetValue("Name", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("Font Map"));
}

} // namespace
