#include "dialogs/PaperTextureDlg.h"

#include "platform/gdi/Fill.h"

CPaperTextureDlg::CPaperTextureDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

CPaperTextureDlg::~CPaperTextureDlg() = default;

void CPaperTextureDlg::SetCurrent(const OrvexGDI::CFill* texture, double scale, int blendModel)
{
    m_texture = texture ? texture->Clone() : nullptr;
    m_scale = scale;
    m_blendModel = blendModel;
    m_removeRequested = false;
}

void CPaperTextureDlg::SetTexture(std::unique_ptr<OrvexGDI::CFill> texture) { m_texture = std::move(texture); }
