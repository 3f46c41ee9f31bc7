// The older undo events of layer attributes, paper textures and connector layout settings, and the stored
// undo list.
#include "CommandTestSupport.h"

#include "connectors/ConnectorMan.h"
#include "document/Preferences.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "view/ConnectorHint.h"
#include "view/UndoChangeLayoutPrefs.h"
#include "view/UndoEditLayer.h"
#include "view/UndoEditLayerTexture.h"
#include "view/UndoStack.h"

using namespace CommandTest;

namespace {

class LayoutEvents : public DocFixture {
protected:
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
};

} // namespace

TEST_F(LayoutEvents, UndoOfAPaperTextureGivesBackItsScaleAndBlend)
{
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CLayer> layer = spread->GetLayer(0);
    OrvexGDI::CTransparencyBitmap paper;
    paper.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(1, 1), Kernel::SupportedFormat::BGRA32));
    layer->SetPaperTexture(&paper, 2.5, 3);

    doc.BeginCommand();
    auto event = std::make_unique<CUndoEditLayerTexture>(&doc, spread.get());
    event->AddLayer(layer);
    CUndoEditLayerTexture* recorded = event.get();
    doc.AddUndoEvent(std::move(event), QStringLiteral("Apply Paper Texture"));
    recorded->SetTexture(true, nullptr, 1.0, 0);
    doc.EndCommand();
    ASSERT_EQ(layer->GetPaperTexture(), nullptr);

    ASSERT_TRUE(Undo());
    ASSERT_NE(layer->GetPaperTexture(), nullptr);
    EXPECT_DOUBLE_EQ(layer->GetPaperTextureScale(), 2.5);
    EXPECT_EQ(layer->GetPaperTextureBlendModel(), 3);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layer->GetPaperTexture(), nullptr);
}

TEST_F(LayoutEvents, ALayerEditKeepsThePrintableSwitchWhileWysiwygIsOn)
{
    // On by default: printable then reads the visible switch.
    ASSERT_TRUE(CPreferences::Instance()->GetWYSIWYG());
    const CPtr<CSpread> spread = AddSpread();
    const CPtr<CLayer> layer = spread->GetLayer(0);
    layer->SetFlag(CLayer::kPrintable, true);
    layer->SetFlag(CLayer::kVisible, true);
    const quint32 before = layer->GetFlags();

    doc.BeginCommand();
    auto event = std::make_unique<CUndoEditLayer>(&doc, spread.get());
    event->AddLayer(layer);
    doc.AddUndoEvent(std::move(event), QStringLiteral("Edit Layer"));
    layer->SetFlag(CLayer::kVisible, false);
    doc.EndCommand();
    const quint32 after = layer->GetFlags();

    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer->GetFlags(), before);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(layer->GetFlags(), after) << "hidden, still printable";
}

TEST_F(LayoutEvents, LayoutSettingsFlipBackAndForthAndTellTheConnectors)
{
    CConnectorMan& manager = doc.GetConnectorManager();
    manager.SetStandoff(100);
    manager.SetBridgeRadius(200);
    manager.SetBridgeGap(300);
    doc.BeginCommand();
    auto event = std::make_unique<CUndoChangeLayoutPrefs>(&doc, 0);
    event->SetValues(100, 200, 300);
    EXPECT_TRUE(event->IsSet());
    doc.AddUndoEvent(std::move(event));
    manager.SetStandoff(111);
    manager.SetBridgeGap(333);
    doc.EndCommand();

    listener.heard.clear();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(manager.GetStandoff(), 100);
    EXPECT_EQ(manager.GetBridgeRadius(), 200);
    EXPECT_EQ(manager.GetBridgeGap(), 300);
    EXPECT_TRUE(listener.HasCode(15));
    ASSERT_TRUE(Redo());
    EXPECT_EQ(manager.GetStandoff(), 111);
    EXPECT_EQ(manager.GetBridgeGap(), 333);
}

TEST(UndoStackRecord, WritesOnlyItsSchemaAndRefusesAnother)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("undo", true);
    CUndoStack stack;
    ASSERT_TRUE(stack.GetProperties(node));
    QString text;
    DumpNode(*dynamic_cast<const OCClassPropertyNode*>(node), 0, text);
    EXPECT_EQ(text, QStringLiteral("Schema = 11\n"));
    CUndoStack read;
    EXPECT_TRUE(read.SetProperties(node));
    EXPECT_EQ(read.GetUndoCount(), 0);

    const CPtr<OCClassPropertySession> other = OCClassPropertySession::Create();
    IClassProperty* wrong = other->GetFork("undo", true);
    wrong->PutValue("Schema", CVariant(qint32(12)));
    EXPECT_FALSE(read.SetProperties(wrong));
    EXPECT_EQ(CConnectorHint().GetKind(), 0);
}
