#pragma once
// CAssetMaterial: a sheet of material to cut shapes from (a patterned paper, a fabric), one draw object. The
// materials pane places a clone of the object, scaled to the document's paper. A copy shares the object and
// has its own copy of the preview.
#include "assets/SingleObjectAsset.h"

class CAssetMaterial : public CSingleObjectAsset {
    OC_DECLARE_DYNCREATE()
public:
    // A material holding the object (none by default, as tables make them).
    explicit CAssetMaterial(const CPtr<CBaseDo>& object = nullptr);
    CAssetMaterial(const CAssetMaterial& other);
    ~CAssetMaterial() override;

    static constexpr AssetType kAssetType = AssetType::Material;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetMaterial* Clone() const override { return new CAssetMaterial(*this); }

    // The object, read from the pack on first use (readMode kept for callers); null when there is none.
    CPtr<CBaseDo> GetObject(bool readMode) { return GetContent(readMode); }
    // The object itself becomes the material; the one stored in the pack is forgotten.
    void SetObject(const CPtr<CBaseDo>& object) { SetContent(object); }
    void ReleaseObject() { ReleaseContent(); }
};
