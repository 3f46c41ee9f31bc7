#pragma once
// CAssetFrame: one frame, a single draw object of which the frame pane places a copy where the user drops it.
// Copies share the frame object and the preview with their source.
#include "assets/SingleObjectAsset.h"

class CAssetFrame : public CSingleObjectAsset {
    OC_DECLARE_DYNCREATE()
public:
    CAssetFrame();
    CAssetFrame(const CAssetFrame& other);
    ~CAssetFrame() override;

    static constexpr AssetType kAssetType = AssetType::Frame;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetFrame* Clone() const override { return new CAssetFrame(*this); }

    // The frame object, read from the pack on first use (readMode kept for callers); null when there is none
    // or the stored object is not a draw object. It stays loaded until ReleaseFrame, CloneFrame or Dispose.
    CPtr<CBaseDo> GetFrame(bool readMode) { return GetContent(readMode); }
    // What is placed on a page: a new clone each time; the frame object is let go again after.
    CPtr<CBaseDo> CloneFrame() { return CloneContent(); }
    // The object becomes the frame; the one stored in the pack is forgotten.
    void SetFrame(const CPtr<CBaseDo>& frame) { SetContent(frame); }
    void ReleaseFrame() { ReleaseContent(); }
};
