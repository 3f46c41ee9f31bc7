#include "dialogs/LayerPropertiesDlg.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/gdi/Fill.h"

#include <algorithm>

CLayerPropertiesDlg::CLayerPropertiesDlg(CSpread& spread, QWidget* parent) : OCBaseDialog(IDD, parent)
{
    m_name = spread.MakeUniqueLayerName();
    m_colour = spread.NextLayerColour(false);
}

CLayerPropertiesDlg::CLayerPropertiesDlg(const CPtr<CLayer>& layer, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_layer(layer)
{
    if (!layer)
        return;
    m_name = layer->GetName();
    m_visible = layer->IsVisible();
    m_locked = layer->HasFlag(0);
    m_mask = layer->HasFlag(4);
    m_freeze = layer->GetFrozen();
    m_freezeDpi = layer->GetFreezeDPI();
    m_maskDepth = layer->GetMaskDepth();
    m_colour = layer->GetColour();
}

CLayerPropertiesDlg::~CLayerPropertiesDlg() = default;

void CLayerPropertiesDlg::ChooseTexture(std::unique_ptr<OrvexGDI::CFill> texture, double scale, int blendModel)
{
    m_texture = std::move(texture);
    m_textureScale = scale;
    m_textureBlendModel = blendModel;
    m_textureChanged = true;
}

void CLayerPropertiesDlg::RemoveTexture()
{
    m_texture.reset();
    m_textureChanged = true;
}

void CLayerPropertiesDlg::OnOK()
{
    m_freezeDpi = std::clamp(m_freezeDpi, kMinFreezeDpi, kMaxFreezeDpi);
    m_maskDepth = std::max(m_maskDepth, 1);
    OCBaseDialog::OnOK();
}
