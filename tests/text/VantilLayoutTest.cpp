// Layouts written and read back, and the layout class older projects name: read by name, then replaced by a plain
// engine layout with the same content.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "text/VantilLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace Lettrix;

// Writes the layout under the class name it is given, not under its own, and lets the tree create
// an object from that name. The same content can so be read back as either class. The result is
// null if nothing could be created or the object is no CLayout, and the caller has to check it.
CPtr<CLayout> LayoutThroughTree(CLayout& layout, const QString& className)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Layout");
    node->PutObject(&layout, className);
    IPropHandler* handler = nullptr;
    int error = 0;
    EXPECT_TRUE(node->CreateObject(handler, error)) << error;
    return CPtr<CLayout>(dynamic_cast<CLayout*>(handler));
}

TEST(VantilLayoutTest, LayoutsReadBackAndOldLayoutsBecomePlainOnes)
{
    CLayout layout;
    layout.SetColumnWrapping(ColumnWrapping::NoWrapKeepFlowBox);
    layout.SetIsArtisticHeight(true);
    // The columns differ in left edge and alignment, so the checks on column 1 (left 1000,
    // alignment 2) also catch a swapped order. The 80000.5 shows that fractions survive.
    for (int i = 0; i < 2; ++i) {
        auto column = MakePtr<CColumn>();
        column->SetFlowBox({1000.0 * i, 20, 50000, 80000.5});
        column->SetFrameAlign(i + 1);
        layout.ClientAppend(column);
    }
    struct Case {
        const char* className;
        bool old;
    };
    for (const Case c : {Case {"Lettrix::CLayout", false}, Case {"CVantilLayout", true}}) {
        SCOPED_TRACE(c.className);
        const CPtr<CLayout> back = LayoutThroughTree(layout, QString::fromLatin1(c.className));
        ASSERT_TRUE(back);
        EXPECT_EQ(dynamic_cast<CVantilLayout*>(back.get()) != nullptr, c.old);
        // Whichever class was read, the clone must report the plain class name. Both objects then
        // go through the same checks, so neither reading nor cloning may lose content.
        const CPtr<CLayout> plain = back->Clone(true);
        EXPECT_EQ(plain->GetRuntimeClassName(), QStringLiteral("Lettrix::CLayout"));
        for (const CLayout* l : {back.get(), plain.get()}) {
            EXPECT_EQ(l->GetColumnWrapping(), ColumnWrapping::NoWrapKeepFlowBox);
            EXPECT_TRUE(l->IsArtisticHeight());
            ASSERT_EQ(l->GetColumnCount(), 2);
            EXPECT_EQ(l->GetColumn(1)->GetFlowBox(), (CLayRect {1000, 20, 50000, 80000.5}));
            EXPECT_EQ(l->GetColumn(1)->GetFrameAlign(), 2);
        }
    }
}

} // namespace
