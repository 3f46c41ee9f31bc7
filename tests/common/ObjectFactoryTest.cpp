/*
 * Checks that objects and property handlers are made from a registered class name, and only when
 * the whole name matches. Registrations are made through static calls on one shared factory, so
 * they are not tied to a single test; a name that is taken is refused, which is why each alias
 * here has a name of its own. Create takes a name and hands back an object, while CreateHandler
 * takes a view of a name in several encodings and hands back the property interface. Both results
 * are owned by the caller through a unique_ptr.
 */
#include "PropertyTestObjects.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectFactoryTest, CreatesOnlyExactRegisteredNames)
{
    struct Case {
        const char* name;
        bool created;
    };
    // Nothing is trimmed or completed: a different case, a missing namespace, a trailing blank and
    // leading colons each make another name.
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
    // The leading colons are simply part of the alias, not a scope to be resolved.
    ASSERT_TRUE(OCObjectFactory::Register(QStringLiteral("::PropTest::OldShape"), [] {
        auto* shape = new PropTest::Shape;
        shape->width = 1;   // an alias may construct the class differently
        // The cast makes OCObject* the lambda's return type, which would otherwise be deduced as
        // Shape*.
        return static_cast<OCObject*>(shape);
    }));
    const std::unique_ptr<OCObject> object = OCObjectFactory::Create(QStringLiteral("::PropTest::OldShape"));
    // Only a view of the object; the unique_ptr above keeps the ownership.
    auto* shape = dynamic_cast<PropTest::Shape*>(object.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->width, 1);
    // An object made through an alias reports its class's own name, not the alias.
    EXPECT_EQ(shape->GetRuntimeClassName(), QStringLiteral("PropTest::Shape"));
}

TEST(ObjectFactoryTest, ANameKeepsItsFirstRegistration)
{
    // Read before the refused registration, because only the difference counts: failures from
    // earlier on may already be included.
    const long failures = OCAssertFailureCount();
    EXPECT_FALSE(OCObjectFactory::Register(QStringLiteral("PropTest::Shape"), [] {
        return static_cast<OCObject*>(new PropTest::Group);
    }));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    // The first factory must still answer, so a Shape comes out and not the Group offered above.
    // The temporary unique_ptr lives to the end of the statement, long enough for the comparison.
    EXPECT_NE(dynamic_cast<PropTest::Shape*>(OCObjectFactory::Create(QStringLiteral("PropTest::Shape")).get()), nullptr);
    // This name is free, so it is the null factory that is refused.
    EXPECT_FALSE(OCObjectFactory::Register(QStringLiteral("PropTest::Nothing"), nullptr));
}

TEST(ObjectFactoryTest, HandlersAreMadeByTheirExactNameInEveryFormOfString)
{
    ASSERT_TRUE(OCObjectFactory::Register(QStringLiteral("::PropTest::OlderShape"), [] {
        auto* shape = new PropTest::Shape;
        // Differs from the default width, so the table can tell that the handler came from this
        // factory.
        shape->width = 2;
        return static_cast<OCObject*>(shape);
    }));
    // These strings back the views in the table below, which own no characters, so they have to
    // outlive the loop.
    const QString wide = QStringLiteral("PropTest::Group");
    const QString accented = QStringLiteral("PropTest::Sh\u00e4pe");
    const QByteArray accentedUtf8 = accented.toUtf8();
    struct Case {
        const char* label;
        QAnyStringView name;
        const char* made;   // the class made, or null
        qint32 width;       // a shape's width
    };
    // The cut name is 14 bytes of a 15-byte literal. The view ends without a terminator, so a
    // lookup that read on to the null byte would wrongly find Shape. NoHandler gives null because
    // its class is no property handler.
    const Case cases[] = {
        {"UTF-8 as a file holds it", QUtf8StringView("PropTest::Shape"), "PropTest::Shape", PropTest::Shape::kDefaultWidth},
        {"Latin-1", QLatin1StringView("PropTest::Shape"), "PropTest::Shape", PropTest::Shape::kDefaultWidth},
        {"UTF-16", QAnyStringView(wide), "PropTest::Group", 0},
        {"an alias without a handler factory", QUtf8StringView("::PropTest::OlderShape"), "PropTest::Shape", 2},
        {"a class that reads no properties", QUtf8StringView("PropTest::NoHandler"), nullptr, 0},
        {"a prefix of a name", QUtf8StringView("PropTest::Shap"), nullptr, 0},
        {"a name cut at a byte inside", QUtf8StringView("PropTest::Shape", 14), nullptr, 0},
        {"other case", QLatin1StringView("proptest::shape"), nullptr, 0},
        {"non-ASCII UTF-16", QAnyStringView(accented), nullptr, 0},
        {"non-ASCII UTF-8", QUtf8StringView(accentedUtf8), nullptr, 0},
        {"empty", QUtf8StringView(""), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<IPropHandler> handler = OCObjectFactory::CreateHandler(c.name);
        ASSERT_EQ(handler != nullptr, c.made != nullptr);
        if (!handler)
            continue;
        EXPECT_EQ(handler->GetRuntimeClassName(), QString::fromLatin1(c.made));
        // A Group fails this cast, so the 0 in its row is not compared with anything.
        if (const auto* shape = dynamic_cast<const PropTest::Shape*>(handler.get())) {
            EXPECT_EQ(shape->width, c.width);
        }
    }
}

TEST(ObjectFactoryTest, ANonAsciiNameIsFoundInEveryForm)
{
    // The first letter of the alias is one unit in UTF-16 but two bytes in UTF-8, so the forms can
    // only meet if the name is decoded, not compared byte by byte.
    const QString name = QStringLiteral("PropTest::\u00c4lias");
    ASSERT_TRUE(OCObjectFactory::Register(name, [] { return static_cast<OCObject*>(new PropTest::Shape); }));
    const QByteArray utf8 = name.toUtf8();
    EXPECT_NE(OCObjectFactory::CreateHandler(QUtf8StringView(utf8)), nullptr);
    EXPECT_NE(OCObjectFactory::CreateHandler(name), nullptr);
    EXPECT_NE(OCObjectFactory::Create(name), nullptr);
}

} // namespace
