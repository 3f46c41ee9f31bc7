#include "PropertyTestObjects.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectFactoryTest, CreatesOnlyExactRegisteredNames)
{
    struct Case {
        const char* name;
        bool created;
    };
    const Case cases[] = {
        {"PropTest::Shape", true}, {"PropTest::shape", false}, {"Shape", false},
        {"PropTest::Shape ", false}, {"", false}, {"::PropTest::Shape", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<OCObject> object = OCObjectFactory::Create(QString::fromUtf8(c.name));
        EXPECT_EQ(object != nullptr, c.created);
        if (object) {
            EXPECT_EQ(object->GetRuntimeClassName(), QString::fromUtf8(c.name));
        }
    }
}

TEST(ObjectFactoryTest, AliasesCreateTheClassTheyStandFor)
{
    ASSERT_TRUE(OCObjectFactory::Register(QStringLiteral("::PropTest::OldShape"), [] {
        auto* shape = new PropTest::Shape;
        shape->width = 1;   // an alias may construct the class differently
        return static_cast<OCObject*>(shape);
    }));
    const std::unique_ptr<OCObject> object = OCObjectFactory::Create(QStringLiteral("::PropTest::OldShape"));
    auto* shape = dynamic_cast<PropTest::Shape*>(object.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->width, 1);
    EXPECT_EQ(shape->GetRuntimeClassName(), QStringLiteral("PropTest::Shape"));
}

TEST(ObjectFactoryTest, ANameKeepsItsFirstRegistration)
{
    const long failures = OCAssertFailureCount();
    EXPECT_FALSE(OCObjectFactory::Register(QStringLiteral("PropTest::Shape"), [] {
        return static_cast<OCObject*>(new PropTest::Group);
    }));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    EXPECT_NE(dynamic_cast<PropTest::Shape*>(OCObjectFactory::Create(QStringLiteral("PropTest::Shape")).get()), nullptr);
    EXPECT_FALSE(OCObjectFactory::Register(QStringLiteral("PropTest::Nothing"), nullptr));
}

} // namespace
