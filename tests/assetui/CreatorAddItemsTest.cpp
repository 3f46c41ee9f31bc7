// Import Item in the Bravane Creator for the kinds that are no pictures: the project's pages become layouts
// (one each or one template), a new brush from the brush editor is kept without the plain repeat areas, and the
// palette designer edits the pack's own swatches.
#include "assets/AssetBrush.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPaletteTable.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetPackManagerDialog.h"
#include "assetui/AssetGrid.h"
#include "dialogs/ColourPaletteDesigner.h"
#include "dialogs/GraphicStyleDlg.h"
#include "styles/GraphicStyle.h"
#include "styles/ProjectGraphicStyles.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCFileDialog.h"
#include "support/ContextMenuChoice.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Each test starts from a new project of three pages and works on that project's own pack. The
// modal hook and the spread chooser are static, so TearDown empties both; they refer to objects
// that die with the test.
class CreatorAddItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVnDocModel model(CVantilDoc::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(3);
        document.InitFromDocModel(model, false);
        own = GetDocumentAssetPack(document);
        ASSERT_TRUE(own);
    }
    void TearDown() override
    {
        CDialog::SetModalHook({});
        CAssetPackManagerDialog::SetSpreadChooser({});
    }

    // Runs the Creator on the kind; inner answers the dialogs the steps open.
    void RunCreator(AssetType type, const std::function<void(CAssetPackManagerDialog&)>& steps,
                    const std::function<void(CDialog&)>& inner = {})
    {
        // The hook is entered a second time, from within the steps, when they open another dialog.
        // The class tells the two apart: the Creator gets the steps, and anything else goes to
        // inner.
        CDialog::SetModalHook([&](CDialog& dialog) {
            if (auto* creator = dynamic_cast<CAssetPackManagerDialog*>(&dialog)) {
                // The kind is selected before the steps run, because Import Item acts on the kind
                // that is selected.
                creator->SelectAssetType(int(type));
                steps(*creator);
                creator->EndDialog(IDOK);
            } else if (inner) {
                // The hook ends the Creator alone, so inner has to close its own dialog, as the
                // tests do with OnOK.
                inner(dialog);
            }
        });
        CAssetPackManagerDialog dialog(&document, nullptr, CAssetPackManagerDialog::kModeCreator);
        dialog.DoModal();
    }

    // Collects every spread in document order, as a user who chose all pages would.
    std::vector<CPtr<CSpread>> Spreads()
    {
        std::vector<CPtr<CSpread>> spreads;
        for (int i = 0; i < document.GetSpreadCount(); ++i)
            spreads.push_back(document.GetSpread(i));
        return spreads;
    }

    CVantilDoc document;
    DocumentAssetPack* own = nullptr;
};

} // namespace

TEST_F(CreatorAddItemsTest, ChosenPagesBecomeALayoutEachOrOneTemplateAndCancelAddsNone)
{
    // With a single spread, one layout each and one template would add the same number, and the
    // cases could not be told apart.
    ASSERT_GE(document.GetSpreadCount(), 2);
    struct Case {
        bool answer;
        bool asTemplate;
        unsigned layoutsAfter;
    };
    const int spreads = document.GetSpreadCount();
    // The cases share one pack, so the counts add up. With 2 spreads they are 0 after the cancel,
    // 2 after one layout each, and 3 once the template joins.
    const Case cases[] = {{false, false, 0u}, {true, false, unsigned(spreads)}, {true, true, unsigned(spreads) + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asTemplate);
        CAssetPackManagerDialog::SetSpreadChooser(
            [&](CVantilDoc& project, QWidget*, std::vector<CPtr<CSpread>>& chosen, bool& asTemplate) {
                EXPECT_EQ(&project, &document);
                // The choice is filled in even when the answer is a cancel, so the false result
                // alone has to keep the layouts out.
                chosen = Spreads();
                asTemplate = c.asTemplate;
                return c.answer;
            });
        RunCreator(AssetType::Layout, [](CAssetPackManagerDialog& creator) { creator.OnImportItem(); });
        EXPECT_EQ(own->GetAssetCount(AssetType::Layout), c.layoutsAfter);
    }
    // New layouts go to the end, so the last one is the template. The CPtr holds the asset while
    // the plain pointer below is in use.
    const CPtr<CAsset> last = own->GetAsset(AssetType::Layout, own->GetAssetCount(AssetType::Layout) - 1, false);
    auto* layout = dynamic_cast<CAssetLayout*>(last.get());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetSpreadCount(), spreads) << "the template holds every chosen spread";
    EXPECT_TRUE(own->IsModified());
}

TEST_F(CreatorAddItemsTest, SavingWithoutLayoutsOffersThePagesAndYesAddsThemInPlaceOfSaving)
{
    int pagesOffered = 0;
    CAssetPackManagerDialog::SetSpreadChooser(
        [&](CVantilDoc&, QWidget*, std::vector<CPtr<CSpread>>& chosen, bool& asTemplate) {
            ++pagesOffered;
            chosen = Spreads();
            asTemplate = false;
            return true;
        });
    int fileDialogs = 0;
    // Counts any file dialog and cancels it, so a save attempted by mistake would show in the
    // count without writing a file.
    OCFileDialog::SetChooser([&fileDialogs](OCFileDialog&) {
        ++fileDialogs;
        return IDCANCEL;
    });
    int typeAfter = -1;
    // A single answer, since one question is expected: whether to add layouts.
    OCScopedResponder answers({IDYES});
    // Starts on another kind, so that ending on Layout shows the dialog made the switch itself.
    RunCreator(AssetType::Scrap, [&](CAssetPackManagerDialog& creator) {
        creator.OnSavePack();
        // Read within the steps, because the dialog is gone once RunCreator returns.
        typeAfter = creator.GetCurrentAssetType();
    });
    // Cleared here because TearDown does not touch this chooser, which refers to a local counter.
    OCFileDialog::SetChooser({});
    EXPECT_EQ(answers->Asked().size(), 1u) << "only the question whether to add layouts";
    EXPECT_EQ(typeAfter, int(AssetType::Layout));
    EXPECT_EQ(pagesOffered, 1);
    EXPECT_EQ(own->GetAssetCount(AssetType::Layout), unsigned(document.GetSpreadCount()));
    EXPECT_EQ(fileDialogs, 0) << "nothing is saved on Yes";
}

TEST_F(CreatorAddItemsTest, ANewBrushIsKeptInThePackUnderItsName)
{
    // The choice is set up beforehand, because the popup comes up inside OnImportItem and has to
    // find its answer waiting.
    contextmenu_test::ChooseInNextPopup(3010);
    RunCreator(AssetType::Brush, [](CAssetPackManagerDialog& creator) { creator.OnImportItem(); },
               [](CDialog& dialog) {
                   auto* editor = dynamic_cast<CStrokeBrushEditDlgBase*>(&dialog);
                   ASSERT_TRUE(editor);
                   auto* name = qobject_cast<QLineEdit*>(editor->GetDlgItem(CStrokeBrushEditDlgBase::kName));
                   ASSERT_TRUE(name);
                   name->setText(QStringLiteral("Ribbon"));
                   // Accepts and closes the editor, which lets OnImportItem go on and keep the
                   // brush.
                   editor->OnOK();
               });
    ASSERT_EQ(own->GetAssetCount(AssetType::Brush), 1u);
    const CPtr<CAsset> asset = own->GetAsset(AssetType::Brush, 0, false);
    auto* item = dynamic_cast<CAssetBrush*>(asset.get());
    ASSERT_TRUE(item && item->GetBrush());
    EXPECT_EQ(item->GetBrush()->GetLabel(), QStringLiteral("Ribbon"));
    // The brush lives in the pack, so no file name may remain with it.
    EXPECT_TRUE(item->GetBrush()->GetFileName().isEmpty());
    EXPECT_TRUE(item->GetBrush()->GetRepeatAreas().empty()) << "the three plain areas are no areas";
}

TEST_F(CreatorAddItemsTest, TheSwatchesOpenInThePaletteDesignerAsThePacksOwn)
{
    IFillTable* edited = nullptr;
    // Starts with the value the test must not end with, so the false checked below has to come
    // from the designer.
    bool selector = true;
    RunCreator(AssetType::Palette, [](CAssetPackManagerDialog& creator) { creator.OnImportItem(); },
               [&](CDialog& dialog) {
                   auto* designer = dynamic_cast<ColourPaletteDesigner*>(&dialog);
                   ASSERT_TRUE(designer);
                   edited = designer->GetPalette();
                   // More than one entry would mean a choice between palettes; here the pack's
                   // table has to be the sole one.
                   selector = designer->GetPaletteEntryCount() > 1;
                   designer->OnOK();
               });
    const AssetPackLock lock(own);
    // The cast turns the table into the same interface type that the designer returned, so the two
    // addresses can be compared.
    EXPECT_EQ(edited, static_cast<IFillTable*>(own->GetPaletteTable()));
    EXPECT_FALSE(selector);
    // Accepting the designer marks the pack as changed, even though no swatch was touched here.
    EXPECT_TRUE(own->IsModified());
}

TEST_F(CreatorAddItemsTest, GraphicStylesAreMadeAndTweakedInTheStyleEditorAsThePacksOwn)
{
    const auto answer = [](const QString& name) {
        // The name is captured by value, because the returned function runs after this call has
        // ended.
        return [name](CDialog& dialog) {
            auto* editor = dynamic_cast<CGraphicStyleDlg*>(&dialog);
            ASSERT_TRUE(editor);
            auto* field = qobject_cast<QLineEdit*>(editor->GetDlgItem(CGraphicStyleDlg::kName));
            ASSERT_TRUE(field);
            field->setText(name);
            editor->OnOK();
        };
    };
    RunCreator(AssetType::GraphicStyle, [](CAssetPackManagerDialog& creator) { creator.OnImportItem(); },
               answer(QStringLiteral("  Glow ")));
    ASSERT_EQ(ProjectGraphicStyles::Count(document), 1);
    QString name;
    ASSERT_TRUE(ProjectGraphicStyles::Load(document, 0, &name));
    // Spaces around the typed name are dropped: "  Glow " is stored as "Glow".
    EXPECT_EQ(name, QStringLiteral("Glow"));
    EXPECT_TRUE(own->IsModified());

    // Cleared so that the last check of the flag speaks for the tweak and not for the import.
    own->SetModified(false);
    RunCreator(AssetType::GraphicStyle, [](CAssetPackManagerDialog& creator) {
        CAssetGrid& grid = *creator.GetAssetGrid();
        grid.WaitForFill();
        {
            // The lock covers the search and the selection. The braces release it before OnTweak
            // opens the editor.
            const AssetGridLock lock(grid);
            OrvexUiGdi::CGridCategoryCell* first = nullptr;
            grid.GetRoot().ForEachRow([&first](OrvexUiGdi::CGridCategoryCell& row) {
                // Category rows are passed over, so the first real item is selected, which is the
                // style made above.
                if (!first && !row.IsCategory())
                    first = &row;
            });
            ASSERT_TRUE(first);
            grid.SetCurSel(first, true, false, true);
        }
        creator.OnTweak();
    }, answer(QStringLiteral("Soft Glow")));
    ASSERT_TRUE(ProjectGraphicStyles::Load(document, 0, &name));
    EXPECT_EQ(name, QStringLiteral("Soft Glow"));
    // Still one style: the tweak changed it in place and added no second one.
    EXPECT_EQ(ProjectGraphicStyles::Count(document), 1);
    EXPECT_TRUE(own->IsModified());
}
