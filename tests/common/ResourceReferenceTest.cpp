#include "PropertyTestObjects.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

// Crafted resource forks, as a hostile project would hold them: "resources/n" with its object, and a
// document node that refers to one of them.
class ResourceReferenceTest : public ::testing::Test {
protected:
    // resources/number holds an object of the class; returns its node.
    IClassProperty* Resource(int number, const char* className)
    {
        IClassProperty* fork = session->GetFork(QStringLiteral("resources/%1").arg(number), true);
        IClassProperty* object = fork->PutChild(OCClassPropertySession::OBJECT_TAG);
        object->PutValue(OCClassPropertyNode::CLASS_TAG, CVariant(className));
        return object;
    }

    // Adds to an album's items a reference to resource number.
    static void Refer(IClassProperty* album, int number)
    {
        IClassProperty* items = album->GetChild("Items");
        if (!items)
            items = album->PutChild("Items");
        items->PutChild(IClassProperty::ITEM_TAG)->PutValue(OCClassPropertySession::REF_TAG, CVariant(qint32(number)));
    }

    // Creates the object a document node referring to resource number gives.
    CPtr<Kernel::CRefCount> Open(int number, int* error = nullptr)
    {
        IClassProperty* node = session->GetFork("document", true)->PutChild("Picture");
        node->PutValue(OCClassPropertySession::REF_TAG, CVariant(qint32(number)));
        IPropHandler* handler = nullptr;
        int code = 0;
        const bool made = node->CreateObject(handler, code);
        if (error)
            *error = code;
        if (!made) {
            node->ReportLoadError(code, handler);
            return nullptr;
        }
        return CPtr<Kernel::CRefCount>(dynamic_cast<Kernel::CRefCount*>(handler));
    }

    int CountErrors(int code) const
    {
        int count = 0;
        for (const OCLoadError& error : session->GetLoadErrors())
            count += error.code == code;
        return count;
    }

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
};

TEST_F(ResourceReferenceTest, AResourceThatHoldsItselfLoadsWithoutTheReference)
{
    Refer(Resource(1, "PropTest::Album"), 1);
    const CPtr<Kernel::CRefCount> made = Open(1);
    auto* album = dynamic_cast<PropTest::Album*>(made.get());
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(album->items.empty());
    EXPECT_EQ(album->failedItems, 1);
    EXPECT_EQ(CountErrors(IClassProperty::BadResourceRef), 1);
}

TEST_F(ResourceReferenceTest, ResourcesNamingEachOtherLoadWithoutTheCycle)
{
    IClassProperty* first = Resource(1, "PropTest::Album");
    IClassProperty* second = Resource(2, "PropTest::Album");
    Refer(first, 2);
    Refer(second, 1);
    Resource(3, "PropTest::Picture")->PutValue("Path", CVariant("beach.jpg"));
    Refer(second, 3);
    const CPtr<Kernel::CRefCount> made = Open(1);
    auto* album = dynamic_cast<PropTest::Album*>(made.get());
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->items.size(), 1u);
    auto* inner = dynamic_cast<PropTest::Album*>(album->items[0].get());
    ASSERT_NE(inner, nullptr);
    // The way back to the first is refused; the rest of the second loads.
    EXPECT_EQ(inner->failedItems, 1);
    ASSERT_EQ(inner->items.size(), 1u);
    EXPECT_NE(dynamic_cast<PropTest::Picture*>(inner->items[0].get()), nullptr);
    EXPECT_EQ(CountErrors(IClassProperty::BadResourceRef), 1);
}

// Forty resources each naming the next twice would be 2^40 objects if each reference built its resource anew.
TEST_F(ResourceReferenceTest, EachResourceIsMadeOnceAndShared)
{
    constexpr int kChain = 40;
    for (int n = 1; n < kChain; ++n) {
        IClassProperty* album = Resource(n, "PropTest::Album");
        Refer(album, n + 1);
        Refer(album, n + 1);
    }
    Resource(kChain, "PropTest::Picture")->PutValue("Path", CVariant("leaf.jpg"));
    const CPtr<Kernel::CRefCount> made = Open(1);
    auto* album = dynamic_cast<PropTest::Album*>(made.get());
    ASSERT_NE(album, nullptr);
    for (int n = 1; n < kChain - 1; ++n) {
        ASSERT_EQ(album->items.size(), 2u);
        EXPECT_EQ(album->items[0], album->items[1]);
        album = dynamic_cast<PropTest::Album*>(album->items[0].get());
        ASSERT_NE(album, nullptr);
    }
    ASSERT_EQ(album->items.size(), 2u);
    EXPECT_EQ(album->items[0], album->items[1]);
    EXPECT_NE(dynamic_cast<PropTest::Picture*>(album->items[0].get()), nullptr);
    EXPECT_TRUE(session->GetLoadErrors().empty());
    // A second reference from the document gets the same object again.
    EXPECT_EQ(Open(1), made);
}

// Only classes that are stored apart are made from a resource fork: an object of any other kind there was not
// written by a save, and a group could hold references back to its own resource.
TEST_F(ResourceReferenceTest, AResourceForkHoldingAnOrdinaryObjectIsRefused)
{
    Resource(1, "PropTest::Group");
    int error = 0;
    EXPECT_EQ(Open(1, &error), nullptr);
    EXPECT_EQ(error, IClassProperty::BadResourceRef);
    EXPECT_EQ(CountErrors(IClassProperty::BadResourceRef), 1);
}

} // namespace
