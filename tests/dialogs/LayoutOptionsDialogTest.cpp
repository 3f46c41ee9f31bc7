// Tweak Layout: a layout's name, project kind and category path change only on OK, the path stored without
// doubled or outer backslashes; the other layouts' paths are offered once each.
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/DocumentAssetPack.h"
#include "dialogs/LayoutOptionsDialog.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

CPtr<CAssetLayout> MakeLayout(const QString& name, const QString& path, int kind)
{
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->SetName(name);
    layout->SetCategoryPath(path);
    layout->SetProjectKind(kind);
    return layout;
}

class LayoutOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document is given a model with one page before its asset pack is asked for. The pack
        // is a borrowed pointer into the document and is not deleted here.
        CVnDocModel model(CVantilDoc::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        document.InitFromDocModel(model, false);
        pack = GetDocumentAssetPack(document);
        ASSERT_TRUE(pack);
    }
    // The hook set by Run refers to locals of that call, so it must not remain for a dialog opened
    // by a later test.
    void TearDown() override { CDialog::SetModalHook({}); }

    int Run(CAssetLayout* layout, const std::function<void(CLayoutOptionsDialog&)>& steps, bool ok)
    {
        // Takes the place of the person: DoModal calls the hook, which carries out the steps and
        // then ends the dialog by OK or Cancel. It captures by reference and is valid only while
        // Run is active.
        CDialog::SetModalHook([&](CDialog& dialog) {
            // The cast holds because the only dialog run under this hook is the one created below.
            auto& options = static_cast<CLayoutOptionsDialog&>(dialog);
            steps(options);
            if (ok)
                options.OnOK();
            else
                options.OnCancel();
        });
        CLayoutOptionsDialog dialog(layout, pack, nullptr);
        return dialog.DoModal();
    }

    CVantilDoc document;
    DocumentAssetPack* pack = nullptr;
};

} // namespace

TEST(LayoutOptions, APathLosesDoubledAndOuterBackslashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\\Cards\\\\Birthday\\", "Cards\\Birthday"},
        {"Cards\\\\\\Birthday", "Cards\\Birthday"},
        {"  \\ \\\\ ", " "},
        {"\\\\\\", ""},
        {"Plain", "Plain"},
        {"", ""},
    };
    // Both sides are trimmed, so blanks at the ends are left out of the comparison: the third row
    // only has to lose its backslashes, whatever blanks remain.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CLayoutOptionsDialog::NormalisePath(QString::fromUtf8(in)).trimmed(), QString::fromUtf8(out).trimmed())
            << in;
}

TEST_F(LayoutOptionsTest, OkWritesTheThreeValuesAndCancelKeepsThem)
{
    CPtr<CAssetLayout> layout = MakeLayout(QStringLiteral("Old"), QStringLiteral("A"), 2);
    pack->AddAsset(AssetType::Layout, layout);
    const auto edit = [](CLayoutOptionsDialog& dialog) {
        auto* name = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CLayoutOptionsDialog::kNameId));
        auto* type = qobject_cast<QComboBox*>(dialog.GetDlgItem(CLayoutOptionsDialog::kTypeId));
        auto* path = qobject_cast<QComboBox*>(dialog.GetDlgItem(CLayoutOptionsDialog::kCategoryId));
        ASSERT_TRUE(name && type && path);
        EXPECT_EQ(name->text(), QStringLiteral("Old"));
        // The kind is kept as the entry's data and not as its position, which is why the new one
        // is chosen through findData and not by index.
        EXPECT_EQ(type->currentData().toInt(), 2);
        EXPECT_EQ(type->count(), 7);
        EXPECT_EQ(path->currentText(), QStringLiteral("A"));
        name->setText(QStringLiteral("  New name "));
        type->setCurrentIndex(type->findData(4));
        path->setEditText(QStringLiteral(" \\Cards\\\\Birthday\\ "));
    };
    // Cancel comes first on the same layout. Had it written anything, both the checks after it and
    // the starting values expected by edit in the second run would fail.
    EXPECT_EQ(Run(layout.get(), edit, false), IDCANCEL);
    EXPECT_EQ(layout->GetName(), QStringLiteral("Old"));
    EXPECT_EQ(layout->GetProjectKind(), 2);
    EXPECT_EQ(layout->GetCategoryPath(), QStringLiteral("A"));

    EXPECT_EQ(Run(layout.get(), edit, true), IDOK);
    // The name loses its outer blanks, "  New name " becoming "New name", and the path loses its
    // blanks as well as its outer and doubled backslashes.
    EXPECT_EQ(layout->GetName(), QStringLiteral("New name"));
    EXPECT_EQ(layout->GetProjectKind(), 4);
    EXPECT_EQ(layout->GetCategoryPath(), QStringLiteral("Cards\\Birthday"));
}

TEST_F(LayoutOptionsTest, ThePathListHoldsEachPathOnceAndALongerOneMetFirstCoversItsStart)
{
    struct Case {
        const char* name;
        std::vector<const char*> paths;
        QStringList listed;
    };
    // In the first row "Cards" begins the path already listed and "cards\birthday" differs only in
    // case, so neither is added. In the second row the longer path comes later and is no start of
    // "Cards", so both stay; the empty path adds nothing.
    const Case cases[] = {
        {"longer first", {"Cards\\Birthday", "Cards", "cards\\birthday"}, {QStringLiteral("Cards\\Birthday")}},
        {"shorter first", {"Cards", "Cards\\Birthday", ""}, {QStringLiteral("Cards"), QStringLiteral("Cards\\Birthday")}},
        {"sorted", {"Zoo", "Animals"}, {QStringLiteral("Animals"), QStringLiteral("Zoo")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pack serves all rows, so the layouts of the previous row go first. Removing index 0
        // until none is left needs no count that shifts along the way.
        while (pack->GetAssetCount(AssetType::Layout) > 0)
            pack->RemoveAsset(AssetType::Layout, 0);
        for (const char* path : c.paths)
            pack->AddAsset(AssetType::Layout, MakeLayout(QStringLiteral("L"), QString::fromUtf8(path), 0));
        // This layout is not in the pack, so the list is made from the row's paths alone. Kind 9
        // is none of the kinds offered.
        CPtr<CAssetLayout> edited = MakeLayout(QStringLiteral("E"), QString(), 9);
        Run(edited.get(), [&](CLayoutOptionsDialog& dialog) {
            auto* path = qobject_cast<QComboBox*>(dialog.GetDlgItem(CLayoutOptionsDialog::kCategoryId));
            ASSERT_TRUE(path);
            QStringList listed;
            for (int i = 0; i < path->count(); ++i)
                listed << path->itemText(i);
            EXPECT_EQ(listed, c.listed);
            auto* type = qobject_cast<QComboBox*>(dialog.GetDlgItem(CLayoutOptionsDialog::kTypeId));
            EXPECT_EQ(type->currentIndex(), -1) << "a kind outside the list shows no choice";
        }, true);
        EXPECT_EQ(edited->GetProjectKind(), 9) << "left unchosen, OK keeps it";
    }
}
