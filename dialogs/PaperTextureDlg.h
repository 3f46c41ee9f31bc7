#pragma once
// CPaperTextureDlg: the paper texture of a layer: a texture picture, its scale (1.0 = 100 %) and how it blends
// with the layer, or the request to remove the layer's texture. The caller sets the present texture before
// showing it and reads the choice after OK.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <memory>

namespace OrvexGDI {
class CFill;
}

class CPaperTextureDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4493;

    explicit CPaperTextureDlg(QWidget* parent = nullptr);
    ~CPaperTextureDlg() override;

    // The layer's present texture (copied; null: none), scale and blend model.
    void SetCurrent(const OrvexGDI::CFill* texture, double scale, int blendModel);
    // The chosen texture (null: none), owned by the dialog.
    const OrvexGDI::CFill* GetTexture() const { return m_texture.get(); }
    void SetTexture(std::unique_ptr<OrvexGDI::CFill> texture);

    double m_scale = 1.0;
    int m_blendModel = 0;
    bool m_removeRequested = false;

private:
    std::unique_ptr<OrvexGDI::CFill> m_texture;
};
