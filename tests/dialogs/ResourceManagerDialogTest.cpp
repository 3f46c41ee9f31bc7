/*
 * Checks the text the size formatter returns at its unit boundaries, and the rows the dialog's
 * list shows for a document's resources. The row test reads the list from inside a modal hook,
 * while DoModal is running, and compares the collected names and paths after the dialog has
 * closed. It ends with a dialog given no resource manager at all, which must still open and close.
 */
#include "dialogs/ResourceManagerDialog.h"
#include "document/ResourceManager.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCScriptedResponder.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace {

CPtr<OrvexGDI::BitmapResource> Picture(const QString& file)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(4, 4), Kernel::SupportedFormat::BGRA32);
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    resource->SetFileName(file);
    return resource;
}

} // namespace

TEST(ResourceManagerDialog, SizesAreShownInBytesKilobytesAndMegabytes)
{
    struct Case {
        qint64 bytes;
        const char* shown;
    };
    // Each unit is tried at its first value and just below the next one. 1048575 / 1024 is
    // 1023.999, shown as 1023 KB, so kilobytes are cut and not rounded. Megabytes keep two
    // decimals: 5 * 1048576 + 524288 is 5.5 MB, shown as 5.50 MB.
    for (const Case c : {Case{0, "0 bytes"}, Case{1023, "1023 bytes"}, Case{1024, "1 KB"}, Case{1048575, "1023 KB"},
                         Case{1048576, "1.00 MB"}, Case{5 * 1048576 + 524288, "5.50 MB"}})
        EXPECT_EQ(CResourceManagerDialog::FormatSize(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
}

// One row a resource, in the table's order; a picture without a file is "<Unknown>" with the path "None".
TEST(ResourceManagerDialog, ListsEachResourceWithItsNameAndPath)
{
    CResourceManager resources;
    ASSERT_TRUE(resources.Add(Picture(QStringLiteral("/photos/summer/beach.jpg"))));
    ASSERT_TRUE(resources.Add(Picture(QString())));
    CResourceManagerDialog dialog(&resources);
    QStringList names, paths;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
        auto* list = qobject_cast<QTreeWidget*>(d.GetDlgItem(CResourceManagerDialog::kList));
        // A failed ASSERT leaves this lambda and not the test, so the comparisons after DoModal
        // still run.
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            names << list->topLevelItem(row)->text(CResourceManagerDialog::NameColumn);
            paths << list->topLevelItem(row)->text(CResourceManagerDialog::PathColumn);
        }
        d.OnOK();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(names, (QStringList{QStringLiteral("beach.jpg"), QStringLiteral("<Unknown>")}));
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/photos/summer/"), QStringLiteral("None")}));

    CResourceManagerDialog none(nullptr);
    OCScopedResponder closing({IDOK});
    EXPECT_EQ(none.DoModal(), IDOK) << "a project without resources shows an empty list";
}
