#pragma once
// CLayerPropertiesDlg: the settings of a layer: for a new layer of a spread (proposing a name and the spread's
// next layer colour) or for an existing layer (showing its settings). It edits its own copies of the values;
// the caller reads them after IDOK and makes the change one undo step.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIColourButton.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <memory>

class CLayer;
class CSpread;
class QComboBox;
class QSlider;
namespace OrvexGDI {
class CFill;
}
namespace OrvexUiGdi {
class FillCellButton;
}

class CLayerPropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4519;
    static constexpr int kMinFreezeDpi = 30;
    static constexpr int kMaxFreezeDpi = 300;
    static constexpr int kName = 3021;
    static constexpr int kVisible = 4424;
    static constexpr int kLocked = 4426;
    static constexpr int kColour = 4427;
    static constexpr int kMask = 4428;
    static constexpr int kRemoveTexture = 4442;
    static constexpr int kFreeze = 4524;
    static constexpr int kFreezeDpi = 4525;
    static constexpr int kEditTexture = 4626;
    static constexpr int kTexturePreview = 4629;
    static constexpr int kMaskDepth = 4664;
    static constexpr int kFreezeSlider = 3411;

    // A typed resolution as the dialog takes it: a number clamped to 30..300, text that is none as 30.
    static int ClampFreezeDpi(const QString& text);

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

    void OnOK() override;
    void OnCancel() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    QComboBox* dpiCombo() const;
    QSlider* dpiSlider() const;
    // The resolution combo's text taken: clamped, shown clamped, and the slider moved there.
    void takeDpiText(const QString& text);
    void fillMaskDepths();
    void showTexture();
    void editTexture();
    void chooseColour();
    void enableMaskDepth();
    void disableForDesignGuide();
    void disableForWebLayer();

    CPtr<CLayer> m_layer;
    CSpread* m_spread = nullptr;
    OUIColourButton* m_colourButton = nullptr;   // child of the dialog's window while it runs
    OrvexUiGdi::FillCellButton* m_textureButton = nullptr;   // child of the dialog's window while it runs
    bool m_textureChanged = false;
    std::unique_ptr<OrvexGDI::CFill> m_texture;
    double m_textureScale = 1.0;
    int m_textureBlendModel = 0;
};
