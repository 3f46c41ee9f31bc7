// Picture adjustments and layer-effect commands: each picture or object gets its own state back on undo.
#include "CommandTestSupport.h"

#include "commands/CmdAdjustImage.h"
#include "commands/CmdMaterialEffects.h"
#include "commands/CmdReplaceFilter.h"
#include "commands/CmdShadow.h"
#include "commands/CmdTransparencyAtts.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "document/VantilCmdStack.h"
#include "objects/DoFX.h"
#include "objects/PictureTestSupport.h"
#include "platform/raster/FilterParams.h"
#include "platform/raster/LayerEffect.h"

using namespace CommandTest;
using OrvexGDI::CBrightnessContrastParams;
using OrvexGDI::CCompositeFilterParams;
using OrvexGDI::CFilterParams;
using OrvexGDI::CHSLParams;

namespace {

// "BC(b,c)", "HSL(h,s,l)" or "[a, b]" for a chain; "none" for null.
std::string DescribeParams(const CFilterParams* params)
{
    if (!params)
        return "none";
    if (const auto* bc = dynamic_cast<const CBrightnessContrastParams*>(params))
        return "BC(" + std::to_string(bc->GetBrightness()) + "," + std::to_string(bc->GetContrast()) + ")";
    if (const auto* hsl = dynamic_cast<const CHSLParams*>(params))
        return "HSL(" + std::to_string(hsl->GetHue()) + ")";
    if (const auto* chain = dynamic_cast<const CCompositeFilterParams*>(params)) {
        std::string out = "[";
        for (int i = 0; i < chain->GetCount(); ++i)
            out += (i ? ", " : "") + DescribeParams(chain->GetAt(i));
        return out + "]";
    }
    return "?";
}

std::string AdjustmentsOf(const CNewBitmapDo& picture) { return DescribeParams(picture.GetAdjustments().get()); }

class PictureEffectCommands : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = AddSpread()->GetLayer(0);
    }
    CPtr<CNewBitmapDo> AddPicture(const CFilterParams* params)
    {
        CPtr<CNewBitmapDo> picture = PictureTest::SolidPicture(8, 6, RGB(10, 20, 30));
        picture->SetAdjustments(params);
        return picture;
    }
    bool Submit(const CPtr<OCCmd>& command, const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->Add(object);
        return doc.DoCommand(command);
    }
    QString NewestText() const
    {
        const OCCmd* newest = doc.GetCmdStack()->GetUndo(0);
        return newest ? newest->GetDescription(255) : QString();
    }
    CPtr<CLayer> layer;
};

TEST_F(PictureEffectCommands, AdjustingAGroupOfPicturesGivesEachItsOwnChainBackOnUndo)
{
    const CBrightnessContrastParams dim(-30, 5);
    const CHSLParams hue(40, 0, 0);
    const CPtr<CNewBitmapDo> first = AddPicture(&dim);
    const CPtr<CNewBitmapDo> second = AddPicture(nullptr);
    const CPtr<CGroupDo> group = MakeGroup({CPtr<CBaseDo>(first.get()), CPtr<CBaseDo>(second.get())});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CNewBitmapDo> loose = AddPicture(&hue);
    layer->AddObject(CPtr<CBaseDo>(loose.get()));

    const CBrightnessContrastParams bright(50, 10);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAdjustImage>(&bright, nullptr)),
                       {CPtr<CBaseDo>(group.get()), CPtr<CBaseDo>(loose.get())}));
    EXPECT_EQ(NewestText(), QStringLiteral("Adjust Picture"));
    for (const auto& picture : {first, second, loose})
        EXPECT_EQ(AdjustmentsOf(*picture), "BC(50,10)");

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(AdjustmentsOf(*first), "BC(-30,5)");
    EXPECT_EQ(AdjustmentsOf(*second), "none");
    EXPECT_FALSE(second->GetAdjustedResource());
    EXPECT_EQ(AdjustmentsOf(*loose), "HSL(40)");

    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(AdjustmentsOf(*second), "BC(50,10)");
    // No adjustments at all removes them.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAdjustImage>(nullptr, nullptr)), {CPtr<CBaseDo>(loose.get())}));
    EXPECT_EQ(AdjustmentsOf(*loose), "none");
}

TEST(ReplaceFilter, PutsTheFilterInPlaceOfItsTypeOrAtTheEndOfTheChain)
{
    const CBrightnessContrastParams bc(1, 2);
    const CBrightnessContrastParams oldBc(7, 7);
    const CHSLParams hsl(9, 0, 0);
    CCompositeFilterParams both;
    both.AddParams(oldBc.Clone());
    both.AddParams(hsl.Clone());
    CCompositeFilterParams hueOnly;
    hueOnly.AddParams(hsl.Clone());
    CCompositeFilterParams nested;
    nested.AddParams(hueOnly.Clone());
    nested.AddParams(oldBc.Clone());

    struct Case {
        const char* name;
        const CFilterParams* current;
        const char* expected;
    };
    const Case cases[] = {
        {"no chain", nullptr, "BC(1,2)"},
        {"same type alone", &oldBc, "BC(1,2)"},
        {"same type in a chain keeps the order", &both, "[BC(1,2), HSL(9)]"},
        {"other type alone becomes a chain, old first", &hsl, "[HSL(9), BC(1,2)]"},
        {"chain without the type grows at the end", &hueOnly, "[HSL(9), BC(1,2)]"},
        {"nested chains are searched", &nested, "[[HSL(9)], BC(1,2)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribeParams(CCmdReplaceFilter::MergeFilter(c.current, bc).get()), c.expected);
    }
}

TEST_F(PictureEffectCommands, ReplaceFilterAdjustsTheSelectedPictureAndNothingWithoutOne)
{
    const CHSLParams hue(12, 0, 0);
    const CPtr<CNewBitmapDo> picture = AddPicture(&hue);
    layer->AddObject(CPtr<CBaseDo>(picture.get()));
    const CBrightnessContrastParams bc(20, 0);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdReplaceFilter>(bc)), {CPtr<CBaseDo>(picture.get())}));
    EXPECT_EQ(AdjustmentsOf(*picture), "[HSL(12), BC(20,0)]");
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(AdjustmentsOf(*picture), "HSL(12)");
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(AdjustmentsOf(*picture), "[HSL(12), BC(20,0)]");

    // A curve is no picture: nothing changes, and undo has nothing to give back.
    const CPtr<CBaseDo> curve = Fill(*layer, 1).front();
    const QString before = DocumentText(doc);
    const CPtr<CCmdReplaceFilter> none = MakePtr<CCmdReplaceFilter>(bc);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(none.get()), {curve}));
    EXPECT_EQ(DocumentText(doc), before);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(DocumentText(doc), before);
    EXPECT_EQ(AdjustmentsOf(*picture), "[HSL(12), BC(20,0)]");
}

TEST_F(PictureEffectCommands, TransparencyAttributesChangeOnlyASinglePictureAndUndoGivesNoneBack)
{
    const CPtr<CNewBitmapDo> picture = AddPicture(nullptr);
    layer->AddObject(CPtr<CBaseDo>(picture.get()));
    const CPtr<CBaseDo> curve = Fill(*layer, 1).front();
    const OrvexGDI::CTransparencyAttributes white(RGB(255, 255, 255), -1);

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdTransparencyAtts>(&white)), {CPtr<CBaseDo>(picture.get())}));
    EXPECT_EQ(NewestText(), QStringLiteral("Transparency Attributes"));
    ASSERT_TRUE(picture->GetTransparencyAttributes());
    EXPECT_EQ(picture->GetTransparencyAttributes()->GetTransparentColour(), RGB(255, 255, 255));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FALSE(picture->GetTransparencyAttributes());

    // With a curve beside it the picture is not the single object: nothing changes.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdTransparencyAtts>(&white)), {CPtr<CBaseDo>(picture.get()), curve}));
    EXPECT_FALSE(picture->GetTransparencyAttributes());
}

// ---- Layer effects ----

CDropShadowEffect ShadowOf(COLORREF colour, double radius)
{
    CDropShadowEffect shadow;
    shadow.SetColour(colour);
    shadow.SetRadius(radius);
    shadow.SetOpacity(200);
    shadow.SetDistance(3000);
    shadow.SetEnabled(true);
    return shadow;
}

TEST_F(PictureEffectCommands, ShadowColourSkipsObjectsWithoutAShadowAndUndoGivesEachItsColour)
{
    const std::vector<CPtr<CBaseDo>> objects = Fill(*layer, 3);
    objects[0]->SetLayerEffect(ShadowOf(RGB(255, 0, 0), 4000));
    objects[2]->SetLayerEffect(ShadowOf(RGB(0, 0, 255), 9000));

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdShadow>(RGB(0, 200, 0))), objects));
    EXPECT_EQ(NewestText(), QStringLiteral("Shadow Colour"));
    EXPECT_EQ(objects[0]->GetEffects().GetDropShadow()->GetColour(), RGB(0, 200, 0));
    EXPECT_FALSE(objects[1]->GetEffects().GetDropShadow());
    EXPECT_EQ(objects[2]->GetEffects().GetDropShadow()->GetColour(), RGB(0, 200, 0));
    EXPECT_EQ(objects[2]->GetEffects().GetDropShadow()->GetRadius(), 9000);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(objects[0]->GetEffects().GetDropShadow()->GetColour(), RGB(255, 0, 0));
    EXPECT_FALSE(objects[1]->GetEffects().GetDropShadow());
    EXPECT_EQ(objects[2]->GetEffects().GetDropShadow()->GetColour(), RGB(0, 0, 255));
}

TEST_F(PictureEffectCommands, AWholeShadowKeepsEachObjectsColourAndUndoingTheFirstShadowSwitchesItOff)
{
    const std::vector<CPtr<CBaseDo>> objects = Fill(*layer, 2);
    objects[0]->SetLayerEffect(ShadowOf(RGB(1, 2, 3), 4000));
    const QString before = DocumentText(doc);

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdShadow>(874u, ShadowOf(RGB(250, 250, 250), 12000))), objects));
    EXPECT_EQ(NewestText(), QStringLiteral("Shadow's Blur"));
    for (const CPtr<CBaseDo>& object : objects) {
        ASSERT_TRUE(object->GetEffects().GetDropShadow());
        EXPECT_EQ(object->GetEffects().GetDropShadow()->GetRadius(), 12000);
        EXPECT_EQ(object->GetEffects().GetDropShadow()->GetDistance(), 3000);
    }
    EXPECT_EQ(objects[0]->GetEffects().GetDropShadow()->GetColour(), RGB(1, 2, 3));

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(objects[0]->GetEffects().GetDropShadow()->GetRadius(), 4000);
    EXPECT_FALSE(objects[1]->GetEffects().GetDropShadow());
    EXPECT_EQ(DocumentText(doc), before);
}

TEST_F(PictureEffectCommands, MaterialDepthUndoKeepsBothBevelValues)
{
    const std::vector<CPtr<CBaseDo>> objects = Fill(*layer, 3);
    CBevelEmbossEffect bevel;
    bevel.SetSize(4000);
    bevel.SetDepth(40);
    bevel.SetEnabled(true);
    objects[0]->SetLayerEffect(bevel);
    bevel.SetSize(7000);
    bevel.SetDepth(70);
    objects[1]->SetLayerEffect(bevel);
    const QString before = DocumentText(doc);

    // Depth 7 points is object 1's own depth: it is left as it is.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdSetMaterialDepth>(7.0)), objects));
    for (const CPtr<CBaseDo>& object : objects)
        EXPECT_EQ(object->GetEffects().GetBevelEmboss()->GetSize(), 7000);
    EXPECT_EQ(objects[0]->GetEffects().GetBevelEmboss()->GetDepth(), 40) << "the bevel keeps its proportions";

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(objects[0]->GetEffects().GetBevelEmboss()->GetSize(), 4000);
    EXPECT_EQ(objects[0]->GetEffects().GetBevelEmboss()->GetDepth(), 40);
    EXPECT_EQ(objects[1]->GetEffects().GetBevelEmboss()->GetSize(), 7000);
    EXPECT_EQ(objects[1]->GetEffects().GetBevelEmboss()->GetDepth(), 70);
    EXPECT_FALSE(objects[2]->GetEffects().GetBevelEmboss()) << "an object without a bevel gets none back";
    EXPECT_EQ(DocumentText(doc), before);

    EXPECT_EQ(CCmdSetMaterialDepth(-3.0).GetValue(), 0.0);
}

TEST_F(PictureEffectCommands, MaterialSliderStepsFoldIntoOneStepThatUndoesToBeforeTheDrag)
{
    const std::vector<CPtr<CBaseDo>> objects = Fill(*layer, 2);
    const QString before = DocumentText(doc);
    const int steps = doc.GetCmdStack()->UndoSize();
    for (double radius : {2.0, 5.0, 9.0})
        ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdSetMaterialFeather>(radius)), objects));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(NewestText(), QStringLiteral("Feather Edge"));
    EXPECT_EQ(objects[1]->GetEffects().GetFeather()->GetRadius(), 9000);

    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FALSE(objects[0]->GetEffects().GetFeather());
    EXPECT_EQ(DocumentText(doc), before);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(objects[0]->GetEffects().GetFeather()->GetRadius(), 9000);

    // Another object set starts a new step.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdSetMaterialFeather>(1.0)), {objects[0]}));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 2);
}

} // namespace
