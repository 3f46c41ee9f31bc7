/*
 * Builds small packs in memory and carries them to disk and back for the pack tests. A pack is
 * filled through its table getters and saved by its own SaveAs, and reading takes the schema check
 * first and Open second. The fixture installs one such file in the manager shared by the whole
 * process, so it has to take the pack out again after the test.
 */
#include "AssetPackSupport.h"

#include "ContentAssetSupport.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/ContentAssetTables.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

void FillSamplePack(AssetPack& pack, const QString& name, int scrapCount)
{
    pack.SetName(name);
    CAssetScrapTable* scraps = pack.GetScrapTable(false);
    for (int i = 0; i < scrapCount; ++i) {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetName(QStringLiteral("%1 %2").arg(name).arg(i));
        // The side grows with the position, 36000, 37000, 38000 and so on, so two scraps of a pack
        // differ in content as well as in name.
        scrap->SetObjects({CountedSquare(0, 0, 36000 + 1000 * i)}, true);
        scraps->Add(scrap);
    }
    CPtr<CAssetBackground> background = MakePtr<CAssetBackground>();
    background->SetObjects({CountedSquare(0, 0, 72000)}, true);
    pack.GetBackgroundTable(false)->Add(background);
    CPtr<CAssetFrame> frame = MakePtr<CAssetFrame>();
    frame->SetFrame(CountedSquare(0, 0, 50000, 2000));
    pack.GetFrameTable(false)->Add(frame);
    pack.GetEffectTable(false)->Add(MakePtr<CAssetEffect>());
}

bool WriteSamplePack(const QString& path, const QString& name, int scrapCount)
{
    AssetPack pack;
    FillSamplePack(pack, name, scrapCount);
    return pack.SaveAs(path);
}

std::unique_ptr<AssetPack> OpenInstalledPack(const QString& path, const QString& name)
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetPath(path);
    // A refused pack is destroyed here together with its refusal text; a test that wants the
    // reason has to call CheckSchema on a pack of its own.
    if (!pack->CheckSchema(false))
        return nullptr;
    pack->SetName(name);
    return pack->Open() ? std::move(pack) : nullptr;
}

QByteArray MakeTagsDocument(const std::optional<QString>& packTags, const std::vector<QString>& brushTags)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("tags", true);
    // Without a value the entry is left out altogether, which OnTagsDocument treats differently
    // from one that is present.
    if (packTags)
        root->PutValue("packtags", CVariant(*packTags));
    if (!brushTags.empty()) {
        IClassProperty* brushes = root->PutChild("Brush");
        for (const QString& text : brushTags)
            brushes->PutChild(IClassProperty::ITEM_TAG)->WriteClass(text);
    }
    QByteArray bytes;
    OCXmlErrorInfo error;
    WriteProperties(root, bytes, error);
    return bytes;
}

void InstalledPackP::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("P.pack"));
    ASSERT_TRUE(WriteSamplePack(path, QStringLiteral("P"), 5));
    ASSERT_TRUE(AssetPackManager::GetInstance().LoadPackFile(path, false));
    pack = AssetPackManager::GetInstance().FindPack(QStringLiteral("P"));
    ASSERT_TRUE(pack);
}

// The manager outlives the test, so a pack left in it would be found by later tests.
void InstalledPackP::TearDown() { AssetPackManager::GetInstance().RemovePack(pack); }

void InstalledPackP::BuildDocument(CVantilDoc& doc)
{
    CVnDocModel model(CVantilDoc::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
}
