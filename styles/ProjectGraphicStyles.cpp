/*
 * Keeps graphic styles as assets in the document's own pack and exchanges them with callers as
 * copies. Load finds the asset through StyleAssetAt, takes its style through GetAssetStyle and
 * returns a clone; Add and Update put a clone into the asset through GiveStyle. The pack's list is
 * read and changed under an AssetPackLock. A successful Add, Update or Remove ends in MarkChanged,
 * while a failed one leaves the modified flag alone.
 */
#include "styles/ProjectGraphicStyles.h"

#include "platform/gdi/LtBitmap.h"
#include "assets/AssetRetainedContent.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/DocumentAssetPack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "styles/GraphicStyle.h"

#include <vector>

namespace ProjectGraphicStyles {

namespace {

constexpr UINT kProjectCategoryText = 1483;

// Null when the document has no pack, the index finds nothing or the asset is of another class.
// The sign is tested before the cast to size_t, which would turn -1 into a huge index.
CPtr<AssetGraphicStyle> StyleAssetAt(const CVantilDoc& document, int index)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    if (!pack || index < 0)
        return nullptr;
    const AssetPackLock lock(pack);
    const CPtr<CAsset> asset = pack->GetAsset(AssetType::GraphicStyle, size_t(index), false);
    return CPtr<AssetGraphicStyle>(dynamic_cast<AssetGraphicStyle*>(asset.get()));
}

// The asset gets a clone, so later changes to the caller's style don't reach it. A missing preview
// is made on the clone because the caller's style is const. SetStyleObject comes last: the move
// empties copy, whose tags are read just before.
void GiveStyle(AssetGraphicStyle& asset, const CGraphicStyle& style, const QString& name)
{
    std::shared_ptr<CGraphicStyle> copy(style.Clone());
    if (copy->GetPreview().isNull())
        copy->MakePreview(copy->GetPreviewKind());
    asset.SetName(name.trimmed());
    asset.SetTags(std::vector<QString>(copy->GetTags().begin(), copy->GetTags().end()));
    asset.SetStyleObject(std::move(copy));
}

// The project file holds these styles whole: the project has changes to save, the pack none of its own (closing
// asks only the project's question).
void MarkChanged(CVantilDoc& document)
{
    document.SetModifiedFlag(true);
}

} // namespace

QString CategoryName() { return LoadResString(kProjectCategoryText); }

bool IsProjectCategory(const QString& category)
{
    // Without the first test an empty category would match whenever the resource text came back
    // empty.
    return !category.isEmpty() && category.compare(CategoryName(), Qt::CaseInsensitive) == 0;
}

// Returns the asset's own object, not a copy, and sets the tags and any missing preview on that
// object. A caller that wants to change the style freely takes the clone from Load.
std::shared_ptr<CGraphicStyle> GetAssetStyle(AssetGraphicStyle& asset)
{
    std::shared_ptr<CGraphicStyle> style = std::dynamic_pointer_cast<CGraphicStyle>(asset.GetStyleObject());
    if (style) {
        QStringList tags;
        for (const QString& tag : asset.GetTags())
            tags << tag;
        style->SetTags(tags);
        // The project keeps no picture of the style: it is made again once read.
        if (style->GetPreview().isNull())
            style->MakePreview(style->GetPreviewKind());
    }
    return style;
}

int Count(const CVantilDoc& document)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    if (!pack)
        return 0;
    const AssetPackLock lock(pack);
    return int(pack->GetAssetCount(AssetType::GraphicStyle));
}

std::unique_ptr<CGraphicStyle> Load(const CVantilDoc& document, int index, QString* name)
{
    const CPtr<AssetGraphicStyle> asset = StyleAssetAt(document, index);
    const std::shared_ptr<CGraphicStyle> style = asset ? GetAssetStyle(*asset) : nullptr;
    if (!style)
        return nullptr;
    // name is written only on success; a failed Load leaves the caller's text as it was.
    if (name)
        *name = asset->GetName();
    return style->Clone();
}

int Add(CVantilDoc& document, const CGraphicStyle& style, const QString& name)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    if (!pack)
        return -1;
    const CPtr<AssetGraphicStyle> asset = MakePtr<AssetGraphicStyle>();
    GiveStyle(*asset, style, name);
    int index = -1;
    {
        const AssetPackLock lock(pack);
        if (!pack->AddAsset(AssetType::GraphicStyle, CPtr<CAsset>(asset.get())))
            return -1;
        // The count is read under the same lock as the addition, so it still describes this asset:
        // with three styles held before, the count is 4 and the new index 3.
        index = int(pack->GetAssetCount(AssetType::GraphicStyle)) - 1;
    }
    MarkChanged(document);
    return index;
}

// Changes the asset in place, so the style keeps its index.
bool Update(CVantilDoc& document, int index, const CGraphicStyle& style, const QString& name)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    const CPtr<AssetGraphicStyle> asset = StyleAssetAt(document, index);
    if (!pack || !asset)
        return false;
    // A copy of an installed pack's style becomes the project's own: it no longer is that pack's item.
    asset->SetOriginKey(QString());
    GiveStyle(*asset, style, name);
    MarkChanged(document);
    return true;
}

bool Remove(CVantilDoc& document, int index)
{
    DocumentAssetPack* pack = GetDocumentAssetPack(document);
    if (!pack || index < 0)
        return false;
    {
        // The lock covers the removal only and is released before the document is marked.
        const AssetPackLock lock(pack);
        if (!pack->RemoveAsset(AssetType::GraphicStyle, size_t(index)))
            return false;
    }
    MarkChanged(document);
    return true;
}

} // namespace ProjectGraphicStyles
