#include "PropertyTestObjects.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyLists.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class PropertyTreeTest : public ::testing::Test {
protected:
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork("document", true);
};

TEST_F(PropertyTreeTest, AValueNeverWrittenIsAbsentAndLeavesTheOutputAlone)
{
    fork->PutValue("Width", CVariant(qint32(5)));
    CVariant value(QStringLiteral("untouched"));
    EXPECT_FALSE(fork->GetValue("Height", value));
    EXPECT_EQ(value.ToString(), QStringLiteral("untouched"));
    EXPECT_FALSE(fork->GetValue("width", value)) << "names are case-sensitive";
}

// Names are found whatever form the lookup comes in, and never by a prefix, a longer name or another case.
TEST_F(PropertyTreeTest, NamesAreFoundInEveryFormAndOnlyWhole)
{
    fork->PutValue(u"Width", CVariant(qint32(1)));
    fork->PutValue(u"Größe", CVariant(qint32(2)));
    fork->PutValue(u"Ω", CVariant(qint32(3)));
    fork->PutValue(u"Randbreite Größe", CVariant(qint32(4)));
    fork->PutValue(u"Überlänge", CVariant(qint32(5)));
    fork->PutChild(u"Größe");
    struct Case {
        QAnyStringView name;
        int expected;   // 0: absent
    };
    const char latin1Size[] = "Gr\xf6\xdf" "e";
    const Case cases[] = {
        {"Width", 1},
        {QLatin1String("Width"), 1},
        {u"Width", 1},
        {"Widt", 0},
        {"Widths", 0},
        {"width", 0},
        {"", 0},
        {u8"Größe", 2},
        {QLatin1String(latin1Size), 2},
        {u"Größe", 2},
        {"Grosse", 0},
        {u8"Ω", 3},
        {u"Ω", 3},
        // Non-ASCII bytes after the first eight and inside them.
        {u8"Randbreite Größe", 4},
        {u"Randbreite Größe", 4},
        {"Randbreite Grosse", 0},
        {u8"Überlänge", 5},
        {u"Überlänge", 5},
        {"Uberlange", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toString().toStdString());
        CVariant value;
        qint32 number = 0;
        EXPECT_EQ(fork->GetValue(c.name, value) && value.ToInt32(number) ? number : 0, c.expected);
        CVariant scratch;
        const CVariant* peeked = fork->PeekValue(c.name, scratch);
        number = 0;
        EXPECT_EQ(peeked && peeked->ToInt32(number) ? number : 0, c.expected);
    }
    EXPECT_NE(fork->GetChild(QLatin1String(latin1Size)), nullptr);
    EXPECT_NE(fork->GetChild(u8"Größe"), nullptr);
    EXPECT_EQ(fork->GetChild("Gr"), nullptr);
}

TEST_F(PropertyTreeTest, PutValueReplacesAValueOfTheSameName)
{
    fork->PutValue("Width", CVariant(qint32(5)));
    fork->AddAttribute(QStringLiteral("Width"), QStringLiteral("7"));
    CVariant value;
    ASSERT_TRUE(fork->GetValue(u"Width", value));
    qint32 width = 0;
    EXPECT_TRUE(value.ToInt32(width));
    EXPECT_EQ(width, 7);
}

TEST_F(PropertyTreeTest, ItemsComeBackInWrittenOrderEmptyOnesIncluded)
{
    fork->PutChild(IClassProperty::ITEM_TAG)->PutValue("N", CVariant(qint32(1)));
    fork->PutChild("Other");
    IClassProperty* empty = fork->PutChild(IClassProperty::ITEM_TAG);
    fork->PutChild(IClassProperty::ITEM_TAG)->PutValue("N", CVariant(qint32(3)));

    std::vector<IClassProperty*> items{fork};   // GetItems replaces what the list held
    fork->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], empty);
    CVariant value;
    EXPECT_TRUE(items[0]->GetValue("N", value));
    EXPECT_EQ(value, CVariant(qint32(1)));
    EXPECT_FALSE(items[1]->GetValue("N", value));
    EXPECT_EQ(fork->GetChild("Other"), fork->GetChild(QStringLiteral("Other")));
    EXPECT_EQ(fork->GetChild("Missing"), nullptr);
}

TEST_F(PropertyTreeTest, PutObjectWithoutHandlerOrNameWritesNothing)
{
    PropTest::Shape shape;
    shape.width = 3;
    fork->PutObject(nullptr, QStringLiteral("PropTest::Shape"));
    fork->PutObject(&shape, QString());
    CVariant value;
    EXPECT_FALSE(fork->GetValue("_class", value));
    EXPECT_FALSE(fork->GetValue("Width", value));
    EXPECT_EQ(session->GetClassList(), QString());
}

TEST_F(PropertyTreeTest, CreateObjectErrors)
{
    struct Case {
        const char* className;   // null: no class name at all
        int error;
        bool objectGiven;
    };
    const Case cases[] = {
        {nullptr, IClassProperty::NoClassName, false},
        {"PropTest::Nothing", IClassProperty::UnknownClass, false},
        {"proptest::shape", IClassProperty::UnknownClass, false},
        {"PropTest::NoHandler", IClassProperty::UnknownClass, false},
        {"PropTest::Broken", IClassProperty::ReadFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className ? c.className : "(none)");
        IClassProperty* node = fork->PutChild("Object");
        if (c.className)
            node->PutValue("_class", CVariant(c.className));
        IPropHandler* handler = nullptr;
        int error = 0;
        EXPECT_FALSE(node->CreateObject(handler, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(handler != nullptr, c.objectGiven);
        node->ReportLoadError(error, handler);
    }
    ASSERT_EQ(session->GetLoadErrors().size(), std::size(cases));
    EXPECT_EQ(session->GetLoadErrors()[1].className, QStringLiteral("PropTest::Nothing"));
    EXPECT_EQ(session->GetLoadErrors()[1].nodePath, QStringLiteral("document/Object"));
}

TEST_F(PropertyTreeTest, ReportLoadErrorDestroysOnlyWhatNobodyHolds)
{
    IClassProperty* node = fork->PutChild("Object");
    node->PutValue("_class", CVariant("PropTest::Broken"));
    IPropHandler* handler = nullptr;
    int error = 0;
    node->CreateObject(handler, error);
    const int before = PropTest::Broken::destroyed;
    node->ReportLoadError(error, handler);
    EXPECT_EQ(PropTest::Broken::destroyed, before + 1);

    // A counted object that is already held stays alive.
    CPtr<PropTest::Shape> held = Kernel::MakePtr<PropTest::Shape>();
    held->label = QStringLiteral("kept");
    node->ReportLoadError(IClassProperty::ReadFailed, held.get());
    EXPECT_EQ(held->label, QStringLiteral("kept"));
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(session->GetLoadErrors().back().className, QStringLiteral("PropTest::Broken"));
}

TEST_F(PropertyTreeTest, CreatedObjectsReadThemselvesAndAreUnheld)
{
    PropTest::Shape shape;
    shape.width = 25;
    shape.label = QStringLiteral("Élan");
    fork->PutObject(&shape, shape.GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = -1;
    ASSERT_TRUE(fork->CreateObject(handler, error));
    EXPECT_EQ(error, 0);
    CPtr<PropTest::Shape> created(dynamic_cast<PropTest::Shape*>(handler));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetRefCount(), 1);
    EXPECT_EQ(created->width, 25);
    EXPECT_EQ(created->label, QStringLiteral("Élan"));
}

TEST_F(PropertyTreeTest, StringItemsReadBothWritersForms)
{
    IClassProperty* list = fork->PutChild("Names");
    list->PutChild(IClassProperty::ITEM_TAG)->WriteClass(QStringLiteral("by WriteClass"));
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant("by value"));
    list->PutChild(IClassProperty::ITEM_TAG)->PutValue("_class", CVariant("ClassNamed"));
    QStringList names;
    EXPECT_TRUE(ReadStringList(fork, "Names", names));
    EXPECT_EQ(names, (QStringList{"by WriteClass", "by value", "ClassNamed"}));

    list->PutChild(IClassProperty::ITEM_TAG);   // unreadable: an empty string and a false result
    EXPECT_FALSE(ReadStringList(fork, "Names", names));
    EXPECT_EQ(names.size(), 4);
    EXPECT_EQ(names.back(), QString());
}

TEST_F(PropertyTreeTest, StringListsRoundTripAndSkipEmptyOnes)
{
    EXPECT_TRUE(WriteStringList(fork, "Empty", {}));
    EXPECT_EQ(fork->GetChild("Empty"), nullptr);
    EXPECT_TRUE(WriteStringList(fork, "Names", {"a", "", "c"}));
    QStringList names{"old"};
    EXPECT_TRUE(ReadStringList(fork, "Names", names));
    EXPECT_EQ(names, (QStringList{"a", "", "c"}));

    // A missing list: kept when building, emptied when reading resets missing values.
    EXPECT_FALSE(ReadStringList(fork, "Missing", names));
    EXPECT_EQ(names.size(), 3);
    session->SetResetsMissing(true);
    EXPECT_FALSE(ReadStringList(fork, "Missing", names));
    EXPECT_TRUE(names.isEmpty());

    session->SetWritesDefaults(true);
    EXPECT_TRUE(WriteStringList(fork, "Empty", {}));
    EXPECT_NE(fork->GetChild("Empty"), nullptr);
}

TEST_F(PropertyTreeTest, ClassListIsSortedAndUnique)
{
    PropTest::Shape shape;
    PropTest::Group group;
    fork->PutChild("a")->PutObject(&shape, shape.GetRuntimeClassName());
    fork->PutChild("b")->PutObject(&group, group.GetRuntimeClassName());
    fork->PutChild("c")->PutObject(&shape, shape.GetRuntimeClassName());
    EXPECT_EQ(session->GetClassList(), QStringLiteral("PropTest::Group\nPropTest::Shape\n"));
}

TEST(SessionTest, EnteringPhaseTwoRunsPostReadActionsOnce)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(u"Selection");
    EXPECT_EQ(session->GetName(), QStringLiteral("Selection"));
    EXPECT_EQ(session->GetPhase(), 1);
    int runs = 0;
    session->AddPostReadAction([&] {
        ++runs;
        session->AddPostReadAction([&] { runs += 10; });   // added while running: runs in the same pass
    });
    session->SetPhase(2);
    EXPECT_EQ(runs, 11);
    session->RunPostRead();
    session->SetPhase(2);
    EXPECT_EQ(runs, 11);
}

TEST(SessionTest, ForksAreTheRootsChildren)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    EXPECT_EQ(session->GetFork("summary", false), nullptr);
    IClassProperty* fork = session->GetFork("summary", true);
    EXPECT_EQ(session->GetFork(QStringLiteral("summary"), false), fork);
    EXPECT_EQ(session->GetRoot()->GetChild("summary"), fork);
    EXPECT_EQ(fork->GetSession(), session.get());
}

TEST(SessionTest, ResourcesAreFoundAgainAndKeptAlive)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    EXPECT_FALSE(session->GetKeepsResourcesSeparate());
    CPtr<PropTest::Picture> picture = Kernel::MakePtr<PropTest::Picture>();
    picture->path = QStringLiteral("a.png");
    session->AddResource(CPtr<Kernel::CRefCount>(picture.get()));
    const auto samePath = [](Kernel::CRefCount* r) {
        auto* p = dynamic_cast<PropTest::Picture*>(r);
        return p && p->path == QStringLiteral("a.png");
    };
    EXPECT_EQ(session->FindResource(samePath).get(), static_cast<Kernel::CRefCount*>(picture.get()));
    EXPECT_EQ(session->FindResource([](Kernel::CRefCount*) { return false; }), nullptr);
    EXPECT_EQ(picture->GetRefCount(), 2);
}

// Packs are read in parallel, one session each: sessions share only the class registry.
TEST(SessionTest, SessionsOnSeveralThreadsReadIndependently)
{
    QByteArray xml = "<document><Items>";
    for (int i = 0; i < 500; ++i)
        xml += "<_item _class=\"PropTest::Shape\" Width=\"" + QByteArray::number(i) + "\" Label=\"s\"/>";
    xml += "</Items></document>";
    std::atomic<int> created{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(u"Pack");
            OCStreamMemory stream;
            stream.OpenFile(xml.constData(), xml.size());
            OCXmlErrorInfo error;
            if (ReadProperties(session->GetRoot(), stream, error, true) < 0)
                return;
            std::vector<IClassProperty*> items;
            session->GetRoot()->GetChild("Items")->GetItems(IClassProperty::ITEM_TAG, items);
            for (IClassProperty* item : items) {
                IPropHandler* handler = nullptr;
                int code = 0;
                if (item->CreateObject(handler, code))
                    ++created;
                CPtr<PropTest::Shape> hold(dynamic_cast<PropTest::Shape*>(handler));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(created.load(), 4 * 500);
}

} // namespace
