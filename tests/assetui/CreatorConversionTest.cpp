// Conversions in the Bravane Creator: an embellishment dropped on another kind's cell becomes a background
// (covering or fitting 12 inches), a frame, a material (at most 8 inches) or a letter (with its character, also
// as a tag), keeps its tags and leaves the embellishments; cancelling keeps it, and only embellishments convert.
#include "assets/AssetBackground.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetPackManagerDialog.h"
#include "dialogs/KeyboardDlg.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/Dialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

// Checks what ConvertScrap and a drop on the type list do to the two embellishments that SetUp
// puts into a fresh document's own asset pack. RunCreator opens the Creator modally and a modal
// hook plays the person, so the test steps run inside DoModal and the dialog closes after them.
// The steps change the pack reached through own, and the tests then read its counts, sizes and
// tags. Sizes are in units of 72000 to the inch, so 288000 by 144000 is the 4 x 2 inch
// embellishment.
CPtr<CAsset> Scrap(int width, int height)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, width, height));
    auto scrap = MakePtr<CAssetScrap>();
    scrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves))}, true);
    scrap->SetTags({QStringLiteral("rose")});
    return scrap;
}

class CreatorConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVnDocModel model(CVantilDoc::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        document.InitFromDocModel(model, false);
        own = GetDocumentAssetPack(document);
        ASSERT_TRUE(own);
        // Index 0 is the 4 x 2 inch embellishment and index 1 the 20 x 10 inch one; the tests
        // address them by these indexes.
        own->AddAsset(AssetType::Scrap, Scrap(288000, 144000));
        own->AddAsset(AssetType::Scrap, Scrap(1440000, 720000));
        // Cleared after the additions, so that a modified pack later on speaks of what the test
        // itself did.
        own->SetModified(false);
    }
    // The hook is shared by all dialogs and would otherwise outlive the test whose variables it
    // refers to.
    void TearDown() override { CDialog::SetModalHook({}); }

    // Runs steps from within the Creator's DoModal and returns once the dialog has ended. The hook
    // must be set before DoModal. It refers to steps by reference and stays installed afterwards,
    // until the next call replaces it or TearDown clears it.
    void RunCreator(const std::function<void(CAssetPackManagerDialog&)>& steps)
    {
        CDialog::SetModalHook([&](CDialog& dialog) {
            // Other dialogs reach the same hook and are passed over, so only the Creator is driven
            // and ended here.
            if (auto* creator = dynamic_cast<CAssetPackManagerDialog*>(&dialog)) {
                steps(*creator);
                creator->EndDialog(IDOK);
            }
        });
        CAssetPackManagerDialog dialog(&document, nullptr, CAssetPackManagerDialog::kModeCreator);
        dialog.DoModal();
    }

    // Gives the joint bounds of an asset's objects, whichever way the asset stores them: a list
    // asset by the union over its objects, a material by its single object. An asset that is
    // neither gives the empty starting rectangle.
    CRect ObjectsBounds(AssetType type, size_t index)
    {
        CRect bounds;
        const CPtr<CAsset> asset = own->GetAsset(type, index, false);
        if (auto* list = dynamic_cast<CObjectListAsset*>(asset.get()))
            for (const CPtr<CBaseDo>& object : list->GetObjects(true))
                bounds.UnionRect(bounds, object->GetBounds());
        if (auto* material = dynamic_cast<CAssetMaterial*>(asset.get()))
            bounds = material->GetObject(true)->GetBounds();
        return bounds;
    }

    CVantilDoc document;
    DocumentAssetPack* own = nullptr;
};

} // namespace

TEST_F(CreatorConversionTest, ABackgroundCoversOrFitsTwelveInchesAndCancelKeepsTheEmbellishment)
{
    struct Case {
        int answer;
        bool converted;
        CSize size;
    };
    // The 4 x 2 inch embellishment: Yes covers 12 x 12 (24 x 12), No fits inside (12 x 6).
    const Case cases[] = {{IDYES, true, CSize(1728000, 864000)}, {IDNO, true, CSize(864000, 432000)}, {IDCANCEL, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Drops the background left by the case before, so that the count below can only be 0 or
        // 1.
        while (own->GetAssetCount(AssetType::Background) > 0)
            own->RemoveAsset(AssetType::Background, 0);
        const unsigned scraps = own->GetAssetCount(AssetType::Scrap);
        // The scripted answer must be in place before the conversion asks, and is renewed for each
        // case so that the questions counted belong to that case alone.
        OCScopedResponder answers({c.answer});
        bool result = false;
        RunCreator([&](CAssetPackManagerDialog& creator) { result = creator.ConvertScrap(0, AssetType::Background); });
        EXPECT_EQ(result, c.converted);
        // The question is asked once in each case, also when the answer is to cancel.
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), c.converted ? scraps - 1 : scraps);
        ASSERT_EQ(own->GetAssetCount(AssetType::Background), c.converted ? 1u : 0u);
        if (!c.converted)
            continue;
        const CRect bounds = ObjectsBounds(AssetType::Background, 0);
        // Covering takes the larger factor, 864000 / 144000 = 6, which gives 1728000 by 864000;
        // fitting takes the smaller, 864000 / 288000 = 3, which gives 864000 by 432000. Two units
        // are allowed for rounding.
        EXPECT_NEAR(bounds.Width(), c.size.cx, 2);
        EXPECT_NEAR(bounds.Height(), c.size.cy, 2);
        EXPECT_EQ(own->GetAsset(AssetType::Background, 0, false)->GetTags(), std::vector<QString>{QStringLiteral("rose")});
        EXPECT_TRUE(own->IsModified());
        // Put one back for the next case.
        own->AddAsset(AssetType::Scrap, Scrap(288000, 144000));
        // The new embellishment is added at the end, and moving it to the front makes the next
        // ConvertScrap(0) take the 4 x 2 inch one and not the 20 x 10 inch one.
        own->MoveAsset(AssetType::Scrap, own->GetAssetCount(AssetType::Scrap) - 1, 0);
    }
}

TEST_F(CreatorConversionTest, AMaterialShrinksToEightInchesOnlyWhenLarger)
{
    RunCreator([&](CAssetPackManagerDialog& creator) {
        // The higher index goes first: a conversion removes its embellishment, so starting with 0
        // would shift the large one down to 0. The order also makes the large one material 0 and
        // the small one material 1.
        EXPECT_TRUE(creator.ConvertScrap(1, AssetType::Material));
        EXPECT_TRUE(creator.ConvertScrap(0, AssetType::Material));
    });
    ASSERT_EQ(own->GetAssetCount(AssetType::Material), 2u);
    EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 0u);
    const CRect large = ObjectsBounds(AssetType::Material, 0);
    // Eight inches are 576000 units, so 1440000 shrinks by 0.4 and the height follows from 720000
    // to 288000.
    EXPECT_NEAR(large.Width(), 576000, 2);
    EXPECT_NEAR(large.Height(), 288000, 2);
    const CRect small = ObjectsBounds(AssetType::Material, 1);
    EXPECT_NEAR(small.Width(), 288000, 2) << "a smaller one keeps its size";
}

TEST_F(CreatorConversionTest, ALetterTakesThePickedCharacterAsItsOwnAndAsATagAndCancelKeepsTheEmbellishment)
{
    // Cancelling comes first and must leave embellishment 0 in place for the second pass, which
    // converts it; one of the two is left at the end.
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick);
        RunCreator([&](CAssetPackManagerDialog& creator) {
            // The keyboard dialog opens while the Creator's own hook is still running, so a second
            // hook takes over for the conversion and the outer one is put back afterwards.
            const CDialog::ModalHook outer = CDialog::SetModalHook([pick](CDialog& dialog) {
                if (auto* keyboard = dynamic_cast<KeyboardDlg*>(&dialog)) {
                    keyboard->SetChar(u'R');
                    pick ? keyboard->OnOK() : keyboard->OnCancel();
                }
            });
            EXPECT_EQ(creator.ConvertScrap(0, AssetType::Letter), pick);
            CDialog::SetModalHook(outer);
        });
    }
    EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
    ASSERT_EQ(own->GetAssetCount(AssetType::Letter), 1u);
    const CPtr<CAsset> asset = own->GetAsset(AssetType::Letter, 0, false);
    auto* letter = dynamic_cast<CAssetLetter*>(asset.get());
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->GetChar(), u'R');
    // The tag is the character in lower case, r for R, and stands before the tag the embellishment
    // already had.
    EXPECT_EQ(letter->GetTags(), (std::vector<QString>{QStringLiteral("r"), QStringLiteral("rose")}));
}

TEST_F(CreatorConversionTest, ADropOnTheLettersCellConvertsOnlyFromTheEmbellishments)
{
    RunCreator([&](CAssetPackManagerDialog& creator) {
        auto* types = creator.GetDialogWindow()->findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("assetTypes"));
        CAssetGrid* grid = creator.GetAssetGrid();
        // A failed ASSERT leaves only this lambda; RunCreator still ends the dialog after it.
        ASSERT_TRUE(types && grid);
        OrvexUiGdi::CGridCategoryCell* materials = nullptr;
        types->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
            if (!materials && !row.IsCategory() && row.GetData() == quintptr(AssetType::Material))
                materials = &row;
        });
        ASSERT_TRUE(materials);
        // The drop point is expected in the grid's coordinates, so the middle of the materials row
        // goes from the type list through global coordinates into the grid.
        const QPoint onMaterials = grid->mapFromGlobal(types->mapToGlobal(types->GetRowRect(materials).center()));
        grid->WaitForFill();
        // Nothing chosen: nothing converts.
        creator.OnCellDroppedOnType(onMaterials);
        QCoreApplication::processEvents();
        EXPECT_EQ(own->GetAssetCount(AssetType::Material), 0u);
        OrvexUiGdi::CGridCategoryCell* first = nullptr;
        {
            // The lock covers only the search for the first asset row and its selection; the block
            // ends it before the drop.
            const AssetGridLock lock(*grid);
            grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
                if (!first && !row.IsCategory())
                    first = &row;
            });
            ASSERT_TRUE(first);
            grid->SetCurSel(first, true, false, true);
        }
        creator.OnCellDroppedOnType(onMaterials);
        const QDeadlineTimer deadline(30000);
        // The conversion may finish only while events are handled, so this polls for up to 30
        // seconds and leaves as soon as the material is there.
        while (own->GetAssetCount(AssetType::Material) == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(own->GetAssetCount(AssetType::Material), 1u);
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
        // Backgrounds shown: a drop converts nothing.
        creator.SelectAssetType(int(AssetType::Background));
        creator.OnCellDroppedOnType(onMaterials);
        QCoreApplication::processEvents();
        EXPECT_EQ(own->GetAssetCount(AssetType::Material), 1u);
    });
}
