// Graphic styles keep their content as read and write it back unchanged, with their stored
// preview; a preview given since replaces the stored one.
#include "AssetFixtures.h"
#include "assets/AssetPreview.h"
#include "assets/AssetRetainedContentTables.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

namespace {

// An item as a pack stores it: common properties, a stored preview and content of the kind's own.
IClassProperty* RetainedFixtureItem(IClassProperty* list)
{
    IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
    item->PutValue("Name", CVariant("Chrome"));
    item->PutValue("Style", CVariant(qint32(7)));
    IClassProperty* content = item->PutChild("GraphicStyle");
    content->PutValue("Fill", CVariant("gold"));
    // Nested one level below the kind's own node, so keeping just the direct values of
    // GraphicStyle would lose it.
    content->PutChild("Line")->PutValue("Width", CVariant(2.5));
    // No pixel is set here; the test looks at the size and at the stored text, not at colours.
    CPtr<OrvexGDI::CLtBitmap> preview = OrvexGDI::CLtBitmap::CreateNoFill(CSize(100, 100), 32);
    MarkAsAssetPreview(*preview);
    WriteAssetPreview(item, "Preview", preview.get());
    return item;
}

// A null node and a missing value both give an empty string, so callers can chain GetChild without
// a check of the last result.
QString RetainedFixtureValue(const IClassProperty* node, const char* name)
{
    CVariant value;
    return node && node->GetValue(name, value) ? value.ToString() : QString();
}

// Table needs SetProperties, GetProperties, GetCount and GetAt. The flow is read from In, write to
// Out, change the preview, write to Again. A failed ASSERT leaves this function but not the test
// that called it.
template <class Table>
void CheckContentWrittenBackAsRead()
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* list = session->GetRoot()->PutChild("In");
    const IClassProperty* item = RetainedFixtureItem(list);
    Table table;
    ASSERT_TRUE(table.SetProperties(list));
    ASSERT_EQ(table.GetCount(), 1u);
    const auto asset = table.GetAt(0);
    EXPECT_EQ(asset->GetName(), QStringLiteral("Chrome"));
    const CPtr<OrvexGDI::CLtBitmap> preview = asset->GetPreviewBitmap();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetSize(), CSize(100, 100));

    IClassProperty* out = session->GetRoot()->PutChild("Out");
    ASSERT_TRUE(table.GetProperties(out));
    std::vector<IClassProperty*> items;
    out->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(RetainedFixtureValue(items[0], "Style"), QStringLiteral("7"));
    EXPECT_EQ(RetainedFixtureValue(items[0]->GetChild("GraphicStyle"), "Fill"), QStringLiteral("gold"));
    EXPECT_EQ(RetainedFixtureValue(items[0]->GetChild("GraphicStyle")->GetChild("Line"), "Width"), QStringLiteral("2.5"));
    // Compared as text with what was read, so the stored picture has to come back the same to the
    // last character.
    EXPECT_EQ(RetainedFixtureValue(items[0]->GetChild("Preview"), "Data"), RetainedFixtureValue(item->GetChild("Preview"), "Data"));
    // The two children are GraphicStyle and Preview; Name and Style are values and do not count. A
    // third would mean something was written twice.
    EXPECT_EQ(static_cast<OCClassPropertyNode*>(items[0])->GetChildCount(), 2u);

    // A new preview is written in place of the stored one.
    asset->SetPreview(OrvexGDI::CLtBitmap::CreateNoFill(CSize(20, 10), 32));
    // A fresh node, so that nothing left from the first writing can satisfy the checks.
    IClassProperty* again = session->GetRoot()->PutChild("Again");
    ASSERT_TRUE(table.GetProperties(again));
    // The vector still holds the item from Out; a size of 1 below therefore also needs GetItems to
    // replace its contents rather than append.
    again->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 1u);
    // Still two: the new preview took the place of the stored one and was not added beside it.
    EXPECT_EQ(static_cast<OCClassPropertyNode*>(items[0])->GetChildCount(), 2u);
    EXPECT_EQ(ReadAssetPreview(items[0]->GetChild("Preview"))->GetSize(), CSize(20, 10));
    EXPECT_EQ(RetainedFixtureValue(items[0]->GetChild("GraphicStyle"), "Fill"), QStringLiteral("gold"));
}

} // namespace

TEST(AssetRetainedContent, GraphicStylesWriteTheirContentBackAsRead)
{
    CheckContentWrittenBackAsRead<AssetGraphicStyleTable>();
    EXPECT_EQ(AssetGraphicStyleTable().GetAssetType(), AssetType::GraphicStyle);
}
