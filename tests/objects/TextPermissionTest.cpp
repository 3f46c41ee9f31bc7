// The child-list interface's text questions, class name, change passing and colour walk.
#include "support/VerifyRecorder.h"
#include "BaseDoTestObjects.h"
#include "FilledDoTestSupport.h"

#include "document/Layer.h"
#include "objects/CombineDo.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A shape that carries text when asked to. No text engine is needed: the containers only ask whether there is
// an attachment, never what it holds, so the object's own address stands in for it.
class CTextShapeDo : public CPolyCurveDo {
public:
    CTextShapeDo(bool hasText, bool holdsSelection = false)
        : CPolyCurveDo(FilledTest::Rect(CRect(0, 0, 100, 100))), m_hasText(hasText), m_holdsSelection(holdsSelection)
    {
    }
    const CTextAtt* GetTextAttsConst() const override
    {
        return m_hasText ? reinterpret_cast<const CTextAtt*>(this) : nullptr;
    }
    bool HasCurrentTextSelection() const override { return m_holdsSelection; }

private:
    bool m_hasText;
    bool m_holdsSelection;
};

// A container whose children are never counted for text, as a border's are.
class CClosedContainerDo : public CContainerDo {
public:
    bool CountsForTextPermission(int) override { return false; }
};

// Counts the changes that reach it.
class CChangeCountingGroupDo : public CGroupDo {
public:
    int changes = 0;
    void ContentChanged() override
    {
        ++changes;
        CGroupDo::ContentChanged();
    }
};

CPtr<CBaseDo> Text() { return CPtr<CBaseDo>(MakePtr<CTextShapeDo>(true)); }
CPtr<CBaseDo> Plain() { return CPtr<CBaseDo>(MakePtr<CTextShapeDo>(false)); }

CPtr<CGroupDo> GroupOf(std::initializer_list<CPtr<CBaseDo>> children)
{
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    for (const CPtr<CBaseDo>& child : children)
        group->Add(child);
    return group;
}

TEST(TextPermission, KindsAreAnsweredFromTheFilledChildren)
{
    struct Case {
        const char* name;
        CPtr<CGroupDo> group;
        bool kinds[5];
    };
    const Case kCases[] = {
        {"two text objects", GroupOf({Text(), Text()}), {false, false, true, false, false}},
        {"one text object", GroupOf({Text()}), {false, true, true, true, true}},
        {"one text object and a plain shape", GroupOf({Text(), Plain()}), {false, true, true, true, true}},
        {"one plain shape", GroupOf({Plain()}), {true, false, false, false, false}},
        {"two plain shapes", GroupOf({Plain(), Plain()}), {false, false, false, false, false}},
        {"empty", GroupOf({}), {false, false, false, false, false}},
        {"text inside a nested group", GroupOf({CPtr<CBaseDo>(GroupOf({Text()}).get())}),
         {false, true, true, true, true}},
    };
    for (const Case& c : kCases) {
        for (int kind = 0; kind < 5; ++kind) {
            SCOPED_TRACE(testing::Message() << c.name << ", kind " << kind);
            EXPECT_EQ(c.group->HasTextPermission(kind), c.kinds[kind]);
            EXPECT_EQ(c.group->SupportsTextKind(kind), c.kinds[kind]) << "the group as a draw object answers alike";
        }
    }
}

TEST(TextPermission, ChildrenOfAContainerThatDoesNotCountAreLeftOut)
{
    CPtr<CClosedContainerDo> closed = MakePtr<CClosedContainerDo>();
    closed->Add(Text());
    const CPtr<CGroupDo> group = GroupOf({CPtr<CBaseDo>(closed.get())});
    EXPECT_FALSE(group->HasTextPermission(2));
    EXPECT_TRUE(CPtr<CContainerDo>(MakePtr<CContainerDo>())->CountsForTextPermission(4));
}

TEST(TextPermission, AKindOutsideTheRangeIsAFailedCheckAndFalse)
{
    const CPtr<CGroupDo> group = GroupOf({Text()});
    VerifyRecorder checks;
    EXPECT_FALSE(group->HasTextPermission(5));
    EXPECT_EQ(checks.failures.size(), 1u);
}

TEST(TextPermission, TheCurrentTextSelectionIsAskedOfTheFirstChildWithText)
{
    const CPtr<CGroupDo> holding =
        GroupOf({Plain(), CPtr<CBaseDo>(MakePtr<CTextShapeDo>(true, true))});
    EXPECT_TRUE(holding->HasCurrentTextSelection());
    const CPtr<CGroupDo> notHolding = GroupOf({Plain(), Text()});
    EXPECT_FALSE(notHolding->HasCurrentTextSelection());
    // Two text objects grant no kind 4, whatever they hold.
    const CPtr<CGroupDo> two = GroupOf({CPtr<CBaseDo>(MakePtr<CTextShapeDo>(true, true)), Text()});
    EXPECT_FALSE(two->HasCurrentTextSelection());
}

TEST(DoContainerInterface, TheFirstOperationNamesTheClassOfTheContainer)
{
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    const CPtr<CCombineDo> combined = MakePtr<CCombineDo>();
    EXPECT_EQ(group->GetRuntimeClass(), QStringLiteral("CGroupDo"));
    EXPECT_EQ(combined->GetRuntimeClass(), combined->GetRuntimeClassName());
    EXPECT_FALSE(combined->GetRuntimeClass().isEmpty());
}

TEST(DoContainerInterface, AChangeOfACombinedShapeIsPassedToTheContainerItSitsIn)
{
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CChangeCountingGroupDo> group = MakePtr<CChangeCountingGroupDo>();
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    CPtr<CCombineDo> combined = MakePtr<CCombineDo>();
    group->Add(CPtr<CBaseDo>(combined.get()));
    EXPECT_EQ(combined->GetParentContainer(), static_cast<CDoContainer*>(group.get()));
    combined->ContentChanged();
    EXPECT_EQ(group->changes, 1);
    EXPECT_EQ(group->GetParentContainer(), nullptr) << "a top-level group has no container above it";
}

// Records the children that were shown the visitor.
class CColourRecordingDo : public CTestRectDo {
public:
    CColourRecordingDo(QStringList& log, const char* name) : CTestRectDo(CRect(0, 0, 10, 10)), m_log(log), m_name(name) {}
    void AcceptAttributeVisitor(CAttributeVisitor&) override { m_log << QString::fromLatin1(m_name); }

private:
    QStringList& m_log;
    const char* m_name;
};

TEST(DoContainerInterface, TheColourVisitorIsShownToEveryChildInOrder)
{
    QStringList log;
    const CPtr<CGroupDo> group = GroupOf({CPtr<CBaseDo>(MakePtr<CColourRecordingDo>(log, "a")),
                                          CPtr<CBaseDo>(MakePtr<CColourRecordingDo>(log, "b"))});
    // The children only record that they were reached; the visitor itself is never used.
    struct NoVisitor {} none;
    group->AcceptColourVisitor(reinterpret_cast<CAttributeVisitor&>(none));
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

} // namespace

// A text swatch dropped on the page goes only to what holds text: a text object, or a group with text inside.
TEST(TextPermission, OnlyObjectsWithTextAcceptATextSwatch)
{
    struct Case {
        const char* name;
        CPtr<CBaseDo> object;
        bool accepts;
    };
    const Case kCases[] = {
        {"text object", Text(), true},
        {"plain shape", Plain(), false},
        {"group with one text object", CPtr<CBaseDo>(GroupOf({Plain(), Text()})), true},
        {"group with two text objects", CPtr<CBaseDo>(GroupOf({Text(), Text()})), true},
        {"group of plain shapes", CPtr<CBaseDo>(GroupOf({Plain(), Plain()})), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->SupportsAttribute(CBaseDo::kTextAttributeKind), c.accepts);
        // No other attribute kind is taken by dropping it on an object.
        for (const int kind : {0, 1, 3, 4})
            EXPECT_FALSE(c.object->SupportsAttribute(kind)) << kind;
    }
}
