#pragma once
// CPaperTextureDlg: the paper texture of a layer: a picture from the transparency galleries, its scale
// (1.0 = 100 %), its opacity and whether it is laid on as a transparency, or the request to remove the layer's
// texture. The caller sets the present texture before showing it and reads the choice after OK.
#include "dialogs/BitmapSelectorDlg.h"
#include "controls/EditUnit.h"

#include <memory>

namespace OrvexGDI {
class CFill;
}

class CPaperTextureDlg : public CBitmapSelectorDlg {
public:
    static constexpr UINT IDD = 4493;
    static constexpr int kRemove = 4442;
    static constexpr int kScale = 4441;
    static constexpr int kOpacity = 4440;
    static constexpr int kTransparent = 4463;
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 1000;
    static constexpr int kMinOpacity = 1;
    static constexpr int kMaxOpacity = 100;

    explicit CPaperTextureDlg(QWidget* parent = nullptr);
    ~CPaperTextureDlg() override;

    // The layer's present texture (copied; null: none), scale and blend model.
    void SetCurrent(const OrvexGDI::CFill* texture, double scale, int blendModel);
    // After IDOK: the chosen texture (null: none), owned by the dialog. Without a new choice it is a copy of the
    // present one; either way it carries the opacity and the tiling of the scale set in the dialog.
    const OrvexGDI::CFill* GetTexture() const { return m_texture.get(); }

    // Percent values as the controls hold them.
    static int OpacityPercentOf(int alpha) { return (alpha * 100 + 127) / 255; }
    static int AlphaOfOpacityPercent(int percent) { return (percent * 255 + 50) / 100; }

    double m_scale = 1.0;
    int m_blendModel = 0;
    bool m_removeRequested = false;
    int m_scalePercent = 100;
    int m_opacityPercent = 100;

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void onTransparentClicked();
    void enableOpacity();
    // The texture OK gives; false (after telling the user) when the chosen picture cannot be loaded.
    bool makeTexture();

    std::unique_ptr<OrvexGDI::CFill> m_current;
    std::unique_ptr<OrvexGDI::CFill> m_texture;
    CEditUnit m_scaleEdit;
    CEditUnit m_opacityEdit;
};
