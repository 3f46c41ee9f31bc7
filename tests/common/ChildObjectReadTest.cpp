// Reading a nested object: the object when it is of the wanted kind, otherwise nothing and the reason recorded.
#include "PropertyTestObjects.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One node and what reading it must give. The object and the error are stated apart because a
// quiet read of a node without a class gives neither.
struct ChildObjectReadCase {
    const char* className;   // null: the node names no class
    ChildWithoutClass withoutClass;
    bool objectGiven;
    int recorded;            // the load error recorded, 0 for none
};

// Quiet covers just the missing class name: the last row names an unknown class and is recorded
// all the same. A Group read as a Shape gets the same code as a name that stands for no class.
const ChildObjectReadCase kChildObjectReadCases[] = {
    {"PropTest::Shape", ChildWithoutClass::Reported, true, 0},
    {"PropTest::Group", ChildWithoutClass::Reported, false, IClassProperty::UnknownClass},
    {"PropTest::Nothing", ChildWithoutClass::Reported, false, IClassProperty::UnknownClass},
    {"PropTest::Broken", ChildWithoutClass::Reported, false, IClassProperty::ReadFailed},
    {nullptr, ChildWithoutClass::Reported, false, IClassProperty::NoClassName},
    {nullptr, ChildWithoutClass::Quiet, false, 0},
    {"PropTest::Nothing", ChildWithoutClass::Quiet, false, IClassProperty::UnknownClass},
};

TEST(ChildObjectRead, GivesTheObjectOfTheWantedKindOrRecordsWhyNot)
{
    for (const ChildObjectReadCase& c : kChildObjectReadCases) {
        SCOPED_TRACE(c.className ? c.className : "(no class)");
        // A session for each row keeps earlier errors out, which the check for exactly one error
        // relies on.
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* fork = session->GetFork("document", true);
        IClassProperty* child = fork->PutChild("Child");
        // Left out, the node still exists but names no class, which is not the same as an absent
        // child.
        if (c.className)
            child->PutValue("_class", CVariant(c.className));
        const CPtr<PropTest::Shape> read(ReadChildObject<PropTest::Shape>(fork, "Child", c.withoutClass));
        EXPECT_EQ(read != nullptr, c.objectGiven);
        if (c.recorded == 0) {
            EXPECT_TRUE(session->GetLoadErrors().empty());
            continue;
        }
        // Asserted and not just expected, because front() of an empty list is undefined.
        ASSERT_EQ(session->GetLoadErrors().size(), 1u);
        EXPECT_EQ(session->GetLoadErrors().front().code, c.recorded);
        EXPECT_EQ(session->GetLoadErrors().front().nodePath, QStringLiteral("document/Child"));
    }
}

TEST(ChildObjectRead, AMissingChildIsNoErrorAndAFailedReadLetsTheObjectGo)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork("document", true);
    EXPECT_EQ(ReadChildObject<PropTest::Shape>(fork, "Absent"), nullptr);
    EXPECT_TRUE(session->GetLoadErrors().empty());

    fork->PutChild("Child")->PutValue("_class", CVariant("PropTest::Broken"));
    // The count is shared by all objects of the class, so the difference is what tells. One more
    // means the object was made, failed to read and was released once, although the caller got
    // null.
    const int before = PropTest::Broken::destroyed;
    EXPECT_EQ(ReadChildObject<PropTest::Broken>(fork, "Child"), nullptr);
    EXPECT_EQ(PropTest::Broken::destroyed, before + 1);
}

} // namespace
