// The commands that make, edit and remove decoupage sheets, run through a document's command stack.
#include "decor/DecoupageCommand.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/EditDecoupageCommand.h"
#include "decor/RemoveLayerEffectsCommand.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/raster/LayerEffect.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh document with one spread and a current layer. Place fills that layer and
// adds to the selection, Convert and Edit run a command on whatever is selected, and IndexInLayer
// and SheetAt tell what the layer holds afterwards.
class DecoupageCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layer() dereferences the current layer of spread 0 without a check, so the spread must
        // be in the document and its current layer set before a test places anything.
        CPtr<CSpread> spread = MakePtr<CSpread>();
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        spread->SetCurrentLayer(0, false);
    }

    CLayer& Layer() { return *doc.GetSpread(0)->GetCurrentLayer(); }

    // Adds a rectangle above the objects already in the layer. The selection is added to and not
    // cleared here, so objects placed one after another end up selected together unless select is
    // false.
    CPtr<CBaseDo> Place(const CRect& rect, bool select = true)
    {
        O2DPolyCurve curve;
        curve.AddRect(rect);
        CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(curve));
        Layer().AddObject(object);
        if (select)
            doc.GetSelection()->AddObjectOnSpread(object, 0);
        return object;
    }

    // Looks only at the layer's direct children. An object that is merely the base inside a sheet
    // gives -1.
    int IndexInLayer(const CBaseDo* object)
    {
        const auto& objects = Layer().GetObjects();
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == object)
                return int(i);
        return -1;
    }

    // Null when the object at this place is not a sheet, so a check for null also proves that a
    // conversion took place. An index past the end throws from at().
    DecoupageDrawObject* SheetAt(int index)
    {
        return dynamic_cast<DecoupageDrawObject*>(Layer().GetObjects().at(size_t(index)).get());
    }

    // Goes through DoCommand, so the conversion lands on the undo stack that the tests step
    // through.
    bool Convert() { return doc.DoCommand(CPtr<OCCmd>(MakePtr<DecoupageCommand>())); }

    bool Edit(const DecoupageEdit& edit)
    {
        auto command = MakePtr<EditDecoupageCommand>();
        command->Edit = edit;
        return doc.DoCommand(CPtr<OCCmd>(command));
    }

    CVantilDoc doc;
};

} // namespace

TEST_F(DecoupageCommands, ConvertingWrapsEachObjectInItsPlaceAndUndoPutsItBack)
{
    // The unselected objects below and above put the photo at index 1 of three, so a sheet added
    // at either end of the layer instead of in the photo's place would be noticed.
    Place(CRect(0, 0, 1000, 1000), false);
    const CPtr<CBaseDo> photo = Place(CRect(0, 0, 50000, 40000));
    Place(CRect(0, 0, 1000, 1000), false);
    ASSERT_TRUE(Convert());
    // Index 0 is the newest entry of the undo stack.
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("3D Decoupage"));
    DecoupageDrawObject* sheet = SheetAt(1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetBase(), photo);
    EXPECT_EQ(photo->GetParent().get(), sheet);
    ASSERT_EQ(doc.GetSelection()->GetCount(), 1);
    EXPECT_EQ(doc.GetSelection()->GetChild(0).get(), sheet) << "the new sheet is selected";

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(IndexInLayer(photo.get()), 1);
    EXPECT_EQ(photo->GetParent().get(), nullptr);
    EXPECT_EQ(photo->GetLayer().get(), &Layer());
    // Redo brings back the same sheet object and does not build a second one, so the pointer taken
    // before the undo is compared again.
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(SheetAt(1), sheet);
    EXPECT_EQ(sheet->GetBase(), photo);
}

TEST_F(DecoupageCommands, OnlyObjectsThatAreNotSheetsAreConverted)
{
    const CPtr<CBaseDo> first = Place(CRect(0, 0, 50000, 40000));
    ASSERT_TRUE(Convert());
    DecoupageDrawObject* sheet = SheetAt(0);
    ASSERT_TRUE(sheet);
    // The conversion left the new sheet selected, so this second object joins it and the command
    // meets a sheet and a plain shape together.
    const CPtr<CBaseDo> second = Place(CRect(0, 0, 20000, 20000));
    ASSERT_EQ(doc.GetSelection()->GetCount(), 2);
    ASSERT_TRUE(Convert());
    EXPECT_EQ(SheetAt(0), sheet) << "the sheet is left as it was";
    EXPECT_EQ(sheet->GetBase(), first);
    ASSERT_TRUE(SheetAt(1));
    EXPECT_EQ(SheetAt(1)->GetBase(), second);

    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(SheetAt(0)), 0);
    EXPECT_FALSE(MakePtr<DecoupageCommand>()->CanBaseDo(doc.GetSelection())) << "nothing to convert";
}

TEST_F(DecoupageCommands, APictureWhosePixelsCannotBeReadStaysAsItIs)
{
    // A file of bytes the filter manager refuses, embedded as a picture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->EmbedFile(path);
    CPtr<CBaseDo> unreadable(MakePtr<CNewBitmapDo>(resource));
    // Place builds only curves, so the picture is added by hand. It takes index 0, and the shape
    // placed later takes index 1.
    Layer().AddObject(unreadable);
    doc.GetSelection()->AddObjectOnSpread(unreadable, 0);
    EXPECT_FALSE(MakePtr<DecoupageCommand>()->CanBaseDo(doc.GetSelection()));

    // Beside a shape, only the shape becomes a sheet.
    const CPtr<CBaseDo> shape = Place(CRect(0, 0, 20000, 20000));
    // Both objects are selected here. One that can be converted is enough for the command to
    // succeed, and the other is passed over.
    ASSERT_TRUE(Convert());
    EXPECT_EQ(unreadable->GetParent().get(), nullptr);
    ASSERT_TRUE(SheetAt(1));
    EXPECT_EQ(SheetAt(1)->GetBase(), shape);
}

// Conversion splits the object's effects: the drop shadow goes to the sheet and is switched off on
// the base, while the inner shadow stays with the base. Undo has to join them again on the photo.
TEST_F(DecoupageCommands, OuterEffectsMoveToTheSheetAndInnerOnesStay)
{
    const CPtr<CBaseDo> photo = Place(CRect(0, 0, 50000, 40000));
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    CShadowEffect inner(LayerEffectKind::InnerShadow);
    inner.SetEnabled(true);
    photo->SetLayerEffect(shadow);
    photo->SetLayerEffect(inner);
    ASSERT_TRUE(Convert());
    DecoupageDrawObject* sheet = SheetAt(0);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->GetEffects().IsEffectEnabled(int(LayerEffectKind::DropShadow)));
    EXPECT_FALSE(sheet->GetEffects().IsEffectEnabled(int(LayerEffectKind::InnerShadow)));
    EXPECT_FALSE(photo->GetEffects().IsEffectEnabled(int(LayerEffectKind::DropShadow)));
    EXPECT_TRUE(photo->GetEffects().IsEffectEnabled(int(LayerEffectKind::InnerShadow)));

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_TRUE(photo->GetEffects().IsEffectEnabled(int(LayerEffectKind::DropShadow)));
    EXPECT_TRUE(photo->GetEffects().IsEffectEnabled(int(LayerEffectKind::InnerShadow)));
}

TEST_F(DecoupageCommands, RemovingAMovedAndTurnedSheetLeavesTheBaseWhereTheSheetShowedIt)
{
    const CPtr<CBaseDo> photo = Place(CRect(0, 0, 50000, 40000));
    ASSERT_TRUE(Convert());
    // The test holds its own CPtr because the command takes the sheet out of the layer, and the
    // sheet is still used after that.
    CPtr<DecoupageDrawObject> sheet(SheetAt(0));
    // A quarter turn about the photo's centre, then a shift to the right. The 50000 by 40000 photo
    // comes to stand 40000 wide and 50000 high, from 105000 to 145000 across.
    O2DLtGeneral move(CPoint(25000, 20000), O2DLtRotate(9000));
    move += O2DLtTranslate(100000, 0);
    // Transform is called directly and leaves no undo entry, so the single Undo below returns to
    // the moved sheet and not to the unmoved one.
    sheet->Transform(move);
    const CRect shown = sheet->GetBounds();
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<RemoveDecoupageCommand>())));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Remove Decoupage"));
    EXPECT_EQ(IndexInLayer(photo.get()), 0);
    EXPECT_EQ(photo->GetBounds(), shown);
    EXPECT_EQ(doc.GetSelection()->GetChild(0), photo);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(SheetAt(0), sheet.get());
    EXPECT_EQ(sheet->GetBase(), photo);
    EXPECT_EQ(sheet->GetBounds(), shown);
    EXPECT_EQ(photo->GetBounds(), CRect(0, 0, 50000, 40000)) << "back in the sheet's own coordinates";
}

TEST_F(DecoupageCommands, AnEditRecordsAndRestoresEachSheetsOwnValues)
{
    Place(CRect(0, 0, 50000, 40000));
    Place(CRect(0, 0, 30000, 30000));
    ASSERT_TRUE(Convert());
    // Set outside the command stack, so the two sheets hold different counts, 5 and 3, when the
    // edit runs. An undo that stored one value for the whole selection would fail on one of them.
    SheetAt(1)->SetLayerCount(3);
    DecoupageEdit edit;
    edit.LayerCount = 20;
    ASSERT_TRUE(Edit(edit));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Edit 3D Decoupage"));
    // The 20 asked for is limited to 11, the largest count a sheet takes.
    EXPECT_EQ(SheetAt(0)->GetLayerCount(), 11);
    EXPECT_EQ(SheetAt(1)->GetLayerCount(), 11);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(SheetAt(0)->GetLayerCount(), 5);
    EXPECT_EQ(SheetAt(1)->GetLayerCount(), 3);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(SheetAt(1)->GetLayerCount(), 11);
}

TEST_F(DecoupageCommands, UndoingAnEditOfBothEndsGivesBackBothStoredValues)
{
    Place(CRect(0, 0, 50000, 40000));
    ASSERT_TRUE(Convert());
    DecoupageDrawObject* sheet = SheetAt(0);
    sheet->SetLayerWidth(0, 0.85f);
    sheet->SetLayerWidth(1, 0.3f);
    DecoupageEdit edit;
    // Selector 2 sets both ends from one value: the first layer gets 0.9 and the top follows three
    // steps of 0.1 below it, at 0.6.
    edit.LayerWidth = DecoupageEdit::Pair(2, 0.9f);
    ASSERT_TRUE(Edit(edit));
    EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(1), 0.6f);
    // Undo has to put back each end by itself. Replaying 0.85 through selector 2 would give a top
    // of 0.55 instead of the 0.3 that was stored.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(0), 0.85f);
    EXPECT_FLOAT_EQ(sheet->GetStoredLayerWidth(1), 0.3f);
}

TEST(RemoveLayerEffects, ModesKeepTheirKindOfEffects)
{
    struct Case {
        // The mode is a set of flags, and an effect is kept when it is of a kind whose flag is
        // set. One that is both inner and outer survives on a single matching flag, and mode 0
        // keeps nothing.
        int mode;
        bool inner;
        bool outer;
        bool kept;
    };
    const Case cases[] = {
        {RemoveLayerEffectsCommand::kKeepInner, true, false, true},
        {RemoveLayerEffectsCommand::kKeepInner, false, true, false},
        {RemoveLayerEffectsCommand::kKeepInner, true, true, true},
        {RemoveLayerEffectsCommand::kKeepOuter, true, false, false},
        {RemoveLayerEffectsCommand::kKeepOuter | RemoveLayerEffectsCommand::kKeepInner, false, true, true},
        {0, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveLayerEffectsCommand::Keeps(c.mode, c.inner, c.outer), c.kept) << c.mode;
    RemoveLayerEffectsCommand command(RemoveLayerEffectsCommand::kKeepInner);
    // A bare command target, to show that BaseDo returns false for a target of the wrong type.
    struct NotASelection : IOCCmdTarget {
    } other;
    EXPECT_FALSE(command.BaseDo(&other)) << "a target that is no selection";
}
