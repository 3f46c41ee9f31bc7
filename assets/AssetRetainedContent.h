#pragma once
// CAssetRetainedContent: an asset whose own content this program does not read yet (graphic styles):
// the item's tree is kept as read and written back unchanged around the common properties, with its stored
// preview and mip map served as they are.
#include "assets/Asset.h"

#include <memory>

class CAssetRetainedContent : public CAsset {
public:
    CAssetRetainedContent();
    CAssetRetainedContent(const CAssetRetainedContent& other);
    ~CAssetRetainedContent() override;

    // The stored "Preview", read on first use, or one given since.
    CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() override;
    void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) override;
    // Lets the decoded preview go; the retained tree stays, so the content is written back intact.
    void Dispose() override { m_preview = nullptr; }

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<OrvexGDI::CLtBitmap> m_preview;
};

// The graphic-style asset. Read from a table, its style stays in the retained tree until first asked for;
// made in memory (a style kept with the project) it holds the style itself. This floor knows the style only as
// a stored object of the class kStyleClassName: the styles floor gives it its type. Copies share the style
// object, so a holder replaces the style (SetStyleObject) and never changes a shared one in place.
class AssetGraphicStyle : public CAssetRetainedContent {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr AssetType kAssetType = AssetType::GraphicStyle;
    static constexpr const char* kStyleNodeName = "GraphicStyle";
    static constexpr const char* kStyleClassName = "::CGraphicStyle";
    AssetType GetAssetType() const override { return kAssetType; }
    CAsset* Clone() const override { return new AssetGraphicStyle(*this); }

    // The style, read from the retained "GraphicStyle" node on first use; null when there is none or the node
    // holds an object of another class.
    std::shared_ptr<OCObject> GetStyleObject();
    // Holds style from now on (an object of kStyleClassName, or null) in place of what was read, and drops the
    // preview, which was the old style's.
    void SetStyleObject(std::shared_ptr<OCObject> style);
    // Lets a style that was read go again; one set in memory stays, as nothing could bring it back.
    void UnloadStyle();

    void Dispose() override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::shared_ptr<OCObject> m_style;
    // True once the style was set in memory: the retained tree no longer describes it.
    bool m_ownStyle = false;
};
