// Styles kept with the project: added, changed and removed in the document's own pack, written whole into the
// project file (they come from no installed pack) and read back equal, every value the mask lists included.
#include "platform/gdi/LtBitmap.h"
#include "assets/AssetRetainedContent.h"
#include "assets/DocumentAssetPack.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectBaseComponent.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleInstant3DComponent.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStyleTextComponent.h"
#include "styles/ProjectGraphicStyles.h"

#include <QTemporaryDir>

#include <functional>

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

// Every id a component owns (1..219) in the mask.
void MaskEverything(CGraphicStyle& style)
{
    for (int id = 1; id < GraphicStyleProperty::kAll; ++id)
        style.SetInMask(id, true);
}

// Gives the plain value of id (a number or flag a component keeps, not an attribute object) value; ids that
// name objects are left alone.
void SetPlainValue(CGraphicStyle& style, int id, double value)
{
    using Text = CGraphicStyleTextComponent;
    auto* fill = style.Find<CGraphicStyleFillComponent>(1);
    auto* text = style.Find<Text>(3);
    if (id == CGraphicStyleFillComponent::kAlpha)
        fill->SetAlpha(int(value));
    else if (id == CGraphicStyleFillComponent::kBlendMode)
        fill->SetBlendMode(int(value));
    else if (id >= CGraphicStyleLineComponent::kAlpha && id <= CGraphicStyleLineComponent::kInnerEdge)
        style.Find<CGraphicStyleLineComponent>(2)->SetValue(id, value);
    else if (id == Text::kSize)
        text->SetSize(int(value * 1000));
    else if (id == Text::kBold)
        text->SetBold(value != 0.0);
    else if (id == Text::kItalic)
        text->SetItalic(value != 0.0);
    else if (id == Text::kUnderline)
        text->SetUnderline(value != 0.0);
    else if (id == Text::kAlignment)
        text->SetAlignment(int(value));
    else if (id == CGraphicStyleEffectBaseComponent::kScaledId)
        style.Find<CGraphicStyleEffectBaseComponent>(4)->SetScaled(value == 0.0);
    else if (id >= CGraphicStyleInstant3DComponent::kFirstId && id < CGraphicStyleInstant3DComponent::kFirstLightId)
        style.Find<CGraphicStyleInstant3DComponent>(15)->SetValue(id, value);
    for (int kind = 5; kind <= 14; ++kind) {
        const auto [first, last] = CGraphicStyleEffectComponent::IdRange(kind);
        if (id >= first && id <= last)
            style.Find<CGraphicStyleEffectComponent>(kind)->SetValue(id, value);
    }
}

// The style as a node that writes every value its mask lists, defaults included: two styles that set the same
// values give the same text.
QByteArray EveryMaskedValue(CGraphicStyle& style)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetWritesDefaults(true);
    IClassProperty* node = session->GetFork("document", true);
    style.GetProperties(node);
    QByteArray xml;
    OCXmlErrorInfo error;
    EXPECT_TRUE(WriteProperties(node, xml, error));
    return xml;
}

// The style kept in a project that is saved and opened again, read back from the reopened project.
std::unique_ptr<CGraphicStyle> ThroughProject(const CGraphicStyle& style, const QString& folder)
{
    CVantilDoc doc;
    BuildProject(doc);
    if (ProjectGraphicStyles::Add(doc, style, QStringLiteral("My style")) != 0)
        return nullptr;
    const QString path = folder + QStringLiteral("/kept.mivo");
    if (!doc.DoSave(path, true))
        return nullptr;
    CVantilDoc reopened;
    if (!reopened.OnOpenDocument(path))
        return nullptr;
    return ProjectGraphicStyles::Load(reopened, 0);
}

// The style saved as a style file and read into held.
std::unique_ptr<CGraphicStyle> ThroughStyleFile(CGraphicStyle& style, const QString& folder,
                                                std::unique_ptr<CGraphicStyle> held)
{
    const QString path = folder + QStringLiteral("/kept.gstyle");
    if (style.SaveToFile(path) != S_OK || !held->LoadFromFile(path))
        return nullptr;
    return held;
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
    EXPECT_FALSE(GetDocumentAssetPack(doc)->IsModified()) << "no Bravane edit: closing asks only the project's question";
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

// A value the mask lists is read back as it was written, whether it is its default (which the writer leaves out)
// or not, into a new style or one that held other values, from the project file and from a style file.
TEST(ProjectGraphicStyles, EveryValueTheMaskListsReadsBackEqual)
{
    const struct {
        const char* name;
        std::function<void(CGraphicStyle&)> make;
    } kStyles[] = {
        {"a new style with a 4 pt line, every other value at its default",
         [](CGraphicStyle& style) {
             style.InitNew();
             MaskEverything(style);
             style.Find<CGraphicStyleLineComponent>(2)->SetValue(CGraphicStyleLineComponent::kWidth, 4000.0);
         }},
        {"every plain value away from its default",
         [](CGraphicStyle& style) {
             style.InitNew();
             MaskEverything(style);
             for (int id = 1; id < GraphicStyleProperty::kAll; ++id)
                 SetPlainValue(style, id, 1.0);
         }},
    };
    const struct {
        const char* name;
        std::function<std::unique_ptr<CGraphicStyle>(CGraphicStyle&, const QString&)> carry;
    } kCarriers[] = {
        {"the project file", [](CGraphicStyle& style, const QString& folder) { return ThroughProject(style, folder); }},
        {"a style file into a new style",
         [](CGraphicStyle& style, const QString& folder) {
             return ThroughStyleFile(style, folder, std::make_unique<CGraphicStyle>());
         }},
        {"a style file into a style holding other values",
         [](CGraphicStyle& style, const QString& folder) {
             auto held = std::make_unique<CGraphicStyle>();
             for (int id = 1; id < GraphicStyleProperty::kAll; ++id)
                 SetPlainValue(*held, id, 2.0);
             return ThroughStyleFile(style, folder, std::move(held));
         }},
    };
    for (const auto& made : kStyles) {
        for (const auto& carrier : kCarriers) {
            SCOPED_TRACE(std::string(made.name) + " through " + carrier.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            CGraphicStyle style;
            made.make(style);
            const std::unique_ptr<CGraphicStyle> read = carrier.carry(style, dir.path());
            ASSERT_TRUE(read);
            EXPECT_EQ(read->WriteMask(), style.WriteMask());
            EXPECT_EQ(EveryMaskedValue(*read).toStdString(), EveryMaskedValue(style).toStdString());
            // The values a person met as a shape made invisible: opacities and the line's mitre and width.
            const auto* fill = read->Find<CGraphicStyleFillComponent>(1);
            const auto* line = read->Find<CGraphicStyleLineComponent>(2);
            EXPECT_EQ(fill->GetAlpha(), style.Find<CGraphicStyleFillComponent>(1)->GetAlpha());
            for (const int id : {CGraphicStyleLineComponent::kAlpha, CGraphicStyleLineComponent::kMitre,
                                 CGraphicStyleLineComponent::kWidth})
                EXPECT_EQ(line->GetValue(id), style.Find<CGraphicStyleLineComponent>(2)->GetValue(id)) << id;
        }
    }
}
