#pragma once
// CKeyCameraDo: the key-frame camera: a rectangle saying which part of a frame the movie shows, at which size
// and turn. Its copies on the frames form a run like any animated object, so the camera pans, zooms and turns
// between key frames. On screen it is an editing aid drawn as an outline; it has no fill or line of its own
// and draws nothing into prints and exports.
#include "objects/QShapeDo.h"

class CKeyCameraDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    // Render flag that asks for the camera's area filled in a faint black.
    static constexpr unsigned kShowCameraAreaFlag = 0x200;
    // Command "Reset Camera" on the camera's context menu.
    static constexpr int kCmdResetCamera = 2404;

    CKeyCameraDo();
    ~CKeyCameraDo() override;

    // A camera over the rectangle.
    static CPtr<CKeyCameraDo> Create(const CRect& rect);

    QString GetTypeName() const override;
    void GetContextCommands(std::vector<int>& commands) const override;
    void FitToRect(const CRect& rect) override;
    const CFill* GetBrushFill(bool fromText, bool selectionOnly) override;
    const CFill* GetPenFill() override;
    void DrawContent(CRenderContextStack* stack) override;
};
