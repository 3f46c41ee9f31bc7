// Styles kept with the project: added, changed and removed in the document's own pack, written whole into the
// project file (they come from no installed pack) and read back equal.
#include "platform/gdi/LtBitmap.h"
#include "assets/AssetRetainedContent.h"
#include "assets/DocumentAssetPack.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/ProjectGraphicStyles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void BuildProject(CVantilDoc& doc)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}

// A drop shadow of a given colour, and nothing else.
CGraphicStyle ShadowStyle(COLORREF colour, const QStringList& tags)
{
    CGraphicStyle style;
    auto* shadow = style.Find<CGraphicStyleEffectComponent>(5);
    shadow->SetValue(26, 1.0);   // "DropShadowEnable"
    shadow->SetValue(33, double(colour));
    style.SetTags(tags);
    return style;
}

COLORREF ShadowColourAfterApplying(const CGraphicStyle& style)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 10000, 10000));
    const CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
    style.ApplyTo(*box);
    const CLayerEffects* effects = box->GetLayerEffects();
    const auto* shadow = effects ? dynamic_cast<const CShadowEffect*>(effects->GetEffect(int(LayerEffectKind::DropShadow)))
                                 : nullptr;
    return shadow && shadow->IsEnabled() ? shadow->GetColour() : COLORREF(-1);
}

} // namespace

TEST(ProjectGraphicStyles, StylesMadeInTheProjectAreSavedWithItAndReopenEqual)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CVantilDoc doc;
    BuildProject(doc);
    ASSERT_TRUE(GetDocumentAssetPack(doc));
    EXPECT_EQ(ProjectGraphicStyles::Add(doc, ShadowStyle(RGB(250, 0, 0), {QStringLiteral("red")}), QStringLiteral(" Glow ")), 0);
    EXPECT_EQ(ProjectGraphicStyles::Add(doc, ShadowStyle(RGB(0, 0, 250), {}), QStringLiteral("Sea")), 1);
    EXPECT_EQ(ProjectGraphicStyles::Add(doc, ShadowStyle(RGB(9, 9, 9), {}), QStringLiteral("Gone")), 2);
    EXPECT_TRUE(doc.IsModified()) << "the project file holds them";
    ASSERT_TRUE(ProjectGraphicStyles::Remove(doc, 2));
    ASSERT_TRUE(ProjectGraphicStyles::Update(doc, 1, ShadowStyle(RGB(0, 120, 0), {QStringLiteral("green")}), QStringLiteral("Leaf")));
    EXPECT_FALSE(ProjectGraphicStyles::Update(doc, 5, ShadowStyle(0, {}), QStringLiteral("x")));
    EXPECT_FALSE(ProjectGraphicStyles::Remove(doc, -1));

    // Made styles name no pack: they are not listed as pack items.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    doc.GetProperties(node);
    EXPECT_EQ(node->GetChild("GraphicStylesUsed"), nullptr);
    EXPECT_NE(node->GetChild(DocumentAssetPack::kOwnStylesKey), nullptr);

    const QString path = dir.filePath(QStringLiteral("styled.mivo"));
    ASSERT_TRUE(doc.DoSave(path, true));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(ProjectGraphicStyles::Count(reopened), 2);
    const struct {
        const char* name;
        COLORREF colour;
        QStringList tags;
    } expected[] = {{"Glow", RGB(250, 0, 0), {QStringLiteral("red")}}, {"Leaf", RGB(0, 120, 0), {QStringLiteral("green")}}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QString name;
        const std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(reopened, i, &name);
        ASSERT_TRUE(style);
        const std::unique_ptr<CGraphicStyle> before = ProjectGraphicStyles::Load(doc, i);
        EXPECT_EQ(name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(style->WriteMask(), before->WriteMask());
        EXPECT_EQ(style->GetTags(), expected[i].tags);
        EXPECT_FALSE(style->GetPreview().isNull());
        EXPECT_EQ(ShadowColourAfterApplying(*style), expected[i].colour);
    }

    // Saved again unchanged, the styles stay.
    const QString again = dir.filePath(QStringLiteral("again.mivo"));
    ASSERT_TRUE(reopened.DoSave(again, true));
    CVantilDoc third;
    ASSERT_TRUE(third.OnOpenDocument(again));
    EXPECT_EQ(ProjectGraphicStyles::Count(third), 2);
    EXPECT_EQ(ShadowColourAfterApplying(*ProjectGraphicStyles::Load(third, 1)), RGB(0, 120, 0));
}

TEST(ProjectGraphicStyles, AStyleAssetOfAnotherClassOrWithoutAStyleGivesNoStyle)
{
    AssetGraphicStyle empty;
    EXPECT_EQ(ProjectGraphicStyles::GetAssetStyle(empty), nullptr);
    // A stored node of another class is no style.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("item", true);
    node->PutChild(AssetGraphicStyle::kStyleNodeName)->PutObject(&empty, QStringLiteral("AssetGraphicStyle"));
    AssetGraphicStyle read;
    ASSERT_TRUE(read.SetProperties(node));
    EXPECT_EQ(ProjectGraphicStyles::GetAssetStyle(read), nullptr);
    EXPECT_EQ(ProjectGraphicStyles::Load(CVantilDoc(), 0), nullptr);
}
