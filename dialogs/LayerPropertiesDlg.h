#pragma once
// CLayerPropertiesDlg: the settings of a layer: for a new layer of a spread (proposing a name and the spread's
// next layer colour) or for an existing layer (showing its settings). It edits its own copies of the values;
// the caller reads them after IDOK and makes the change one undo step.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <memory>

class CLayer;
class CSpread;
namespace OrvexGDI {
class CFill;
}

class CLayerPropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4519;
    static constexpr int kMinFreezeDpi = 30;
    static constexpr int kMaxFreezeDpi = 300;

    // A new layer of the spread.
    CLayerPropertiesDlg(CSpread& spread, QWidget* parent = nullptr);
    // An existing layer.
    CLayerPropertiesDlg(const CPtr<CLayer>& layer, QWidget* parent = nullptr);
    ~CLayerPropertiesDlg() override;

    // A copy of the name the dialog holds.
    QString GetName() const { return m_name; }

    // The paper texture the user chose: a texture (null with removal asked) with its scale and blend, applied
    // only when changed.
    void ChooseTexture(std::unique_ptr<OrvexGDI::CFill> texture, double scale, int blendModel);
    void RemoveTexture();
    bool IsTextureChanged() const { return m_textureChanged; }
    const OrvexGDI::CFill* GetTexture() const { return m_texture.get(); }
    double GetTextureScale() const { return m_textureScale; }
    int GetTextureBlendModel() const { return m_textureBlendModel; }

    QString m_name;
    bool m_visible = true;
    bool m_locked = false;
    bool m_mask = false;
    bool m_freeze = false;
    int m_freezeDpi = 96;
    int m_maskDepth = 1;
    quint32 m_colour = 0;

protected:
    void OnOK() override;

private:
    CPtr<CLayer> m_layer;
    bool m_textureChanged = false;
    std::unique_ptr<OrvexGDI::CFill> m_texture;
    double m_textureScale = 1.0;
    int m_textureBlendModel = 0;
};
