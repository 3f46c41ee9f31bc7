#pragma once
// AssetPackVisitor: any object visitor extended with a walk over every table of a pack and the draw objects of
// each asset: background, scrap and letter objects, frames, materials, layout spreads and stencil objects. Kinds
// without draw objects of their own (brushes, effects, palettes, photos, graphic styles) are passed over. The
// walk loads every table in full and leaves it loaded; the caller holds the pack lock when other threads may
// use the pack.
#include "assets/AssetBrushTable.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPack.h"
#include "assets/AssetPaletteTable.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/AssetStencilContent.h"
#include "assets/ContentAssetTables.h"

#include <utility>

template <class T>
class AssetPackVisitor : public T {
public:
    template <class... Args>
    explicit AssetPackVisitor(Args&&... args) : T(std::forward<Args>(args)...) {}

    virtual void VisitPack(AssetPack* pack)
    {
        if (!pack)
            return;
        VisitBackgrounds(pack->GetBackgroundTable(false));
        VisitFrames(pack->GetFrameTable(false));
        VisitLayouts(pack->GetLayoutTable(false));
        VisitLetters(pack->GetLetterTable(false));
        VisitMaterials(pack->GetMaterialTable(false));
        VisitScraps(pack->GetScrapTable(false));
        VisitStencils(pack->GetStencilTable(false));
    }
    virtual void VisitBackgrounds(CAssetBackgroundTable* table) { VisitObjectLists(table); }
    virtual void VisitScraps(CAssetScrapTable* table) { VisitObjectLists(table); }
    virtual void VisitLetters(CAssetLetterTable* table) { VisitObjectLists(table); }
    virtual void VisitFrames(CAssetFrameTable* table)
    {
        VisitEach(table, [this](CAssetFrame& frame) { VisitOne(frame.GetFrame(false)); });
    }
    virtual void VisitMaterials(CAssetMaterialTable* table)
    {
        VisitEach(table, [this](CAssetMaterial& material) { VisitOne(material.GetObject(false)); });
    }
    virtual void VisitStencils(AssetStencilTable* table)
    {
        const auto drawObject = AssetStencilContent::Get().drawObject;
        VisitEach(table, [this, drawObject](AssetStencil& asset) {
            const std::shared_ptr<Stencil> entry = asset.GetStencil();
            if (entry && drawObject)
                VisitOne(drawObject(*entry));
        });
    }
    virtual void VisitLayouts(CAssetLayoutTable* table)
    {
        VisitEach(table, [this](CAssetLayout& layout) { this->VisitSpreads(layout.GetSpreads()); });
    }

private:
    template <class Table, class F>
    void VisitEach(Table* table, F&& visit)
    {
        if (!table)
            return;
        const size_t count = table->GetCount();
        for (size_t i = 0; i < count && !this->IsStopped(); ++i) {
            if (const auto asset = table->GetAt(i))
                visit(*asset);
        }
    }
    template <class Table>
    void VisitObjectLists(Table* table)
    {
        VisitEach(table, [this](auto& asset) {
            for (const CPtr<CBaseDo>& object : asset.GetObjects(false)) {
                if (this->IsStopped())
                    return;
                VisitOne(object);
            }
        });
    }
    void VisitOne(const CPtr<CBaseDo>& object)
    {
        if (object)
            this->VisitObject(object);
    }
};
