/*
 * Lets the person pick a paper texture with its scale and opacity, and builds the resulting fill
 * when OK is pressed. The fields hold whole percentages; SetCurrent turns the layer's scale and
 * alpha into them, and OnOK turns them back after the exchange has accepted them. The Remove
 * button goes through the same OnOK with a flag set, which skips building the texture.
 */
#include "dialogs/PaperTextureDlg.h"

#include "controls/BitmapCategoryTable.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr int kPaperTextureNumberUnit = 12;
// Internal units to the inch, the side of one tile at 100 %.
constexpr double kPaperTextureInch = 72000.0;
constexpr int kPaperTextureKind = 1;

// Does nothing for a control that is no line edit or a field already attached, so a second call
// adds no second spin button. The spin button is placed against the edit's right side.
void preparePaperTextureEdit(CEditUnit& field, QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || field.GetEdit())
        return;
    field.Attach(edit);
    field.SetUnit(kPaperTextureNumberUnit);
    auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
    spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
    field.AttachSpin(spin);
}

} // namespace

CPaperTextureDlg::CPaperTextureDlg(QWidget* parent) : CBitmapSelectorDlg(kPaperTextureKind, IDD, parent) {}

CPaperTextureDlg::~CPaperTextureDlg() = default;

void CPaperTextureDlg::SetCurrent(const OrvexGDI::CFill* texture, double scale, int blendModel)
{
    // The dialog keeps its own copy. Without a texture the opacity percentage stays as it was,
    // since there is no alpha to read.
    m_current = texture ? texture->Clone() : nullptr;
    if (m_current)
        m_opacityPercent = OpacityPercentOf(m_current->GetAlpha());
    m_scale = scale;
    m_scalePercent = int(scale * 100.0);
    m_blendModel = blendModel;
    m_removeRequested = false;
}

BOOL CPaperTextureDlg::OnInitDialog()
{
    preparePaperTextureEdit(m_scaleEdit, GetDlgItem(kScale));
    preparePaperTextureEdit(m_opacityEdit, GetDlgItem(kOpacity));
    CBitmapSelectorDlg::OnInitDialog();
    CheckDlgButton(kTransparent, m_blendModel == 0 ? 1 : 0);
    enableOpacity();
    if (auto* transparent = qobject_cast<QAbstractButton*>(GetDlgItem(kTransparent)))
        QObject::connect(transparent, &QAbstractButton::clicked, transparent, [this] { onTransparentClicked(); });
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kRemove)))
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] {
            // Set before OnOK, which reads it to decide whether a texture is needed.
            m_removeRequested = true;
            OnOK();
        });
    return TRUE;
}

void CPaperTextureDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_EditUnit(m_scaleEdit, dx, kScale, m_scalePercent, kPaperTextureNumberUnit);
    DDX_EditUnitStep(m_scaleEdit, dx, 1.0);
    DDV_EditUnit(m_scaleEdit, dx, m_scalePercent, kMinScale, kMaxScale);
    DDX_EditUnit(m_opacityEdit, dx, kOpacity, m_opacityPercent, kPaperTextureNumberUnit);
    DDX_EditUnitStep(m_opacityEdit, dx, 1.0);
    DDV_EditUnit(m_opacityEdit, dx, m_opacityPercent, kMinOpacity, kMaxOpacity);
}

void CPaperTextureDlg::onTransparentClicked()
{
    m_blendModel = IsDlgButtonChecked(kTransparent) ? 0 : 1;
    enableOpacity();
}

// Opacity can be edited only while the texture is laid on as a transparency, which is blend model
// 0.
void CPaperTextureDlg::enableOpacity()
{
    const bool on = IsDlgButtonChecked(kTransparent) != 0;
    if (QWidget* edit = GetDlgItem(kOpacity))
        edit->setEnabled(on);
    if (m_opacityEdit.GetSpin())
        m_opacityEdit.GetSpin()->setEnabled(on);
}

void CPaperTextureDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        // The dialog stays open after a refused value; a flag left set would turn the next plain
        // OK into a removal.
        m_removeRequested = false;
        return;
    }
    m_blendModel = IsDlgButtonChecked(kTransparent) ? 0 : 1;
    m_scale = m_scalePercent / 100.0;
    RecordSelection();
    // A picture that cannot be loaded keeps the dialog open rather than clearing the layer's texture.
    if (!m_removeRequested && !makeTexture())
        return;
    CBitmapSelectorDlg::OnOK();
}

// With nothing selected in the gallery the present texture is cloned; if there is none, the result
// is null and still counts as success. Only a selected picture that cannot be loaded gives false.
bool CPaperTextureDlg::makeTexture()
{
    m_texture.reset();
    if (GetSelectedCategory() < 0 || GetSelectedItem() < 0) {
        m_texture = m_current ? m_current->Clone() : nullptr;
    } else {
        m_texture = GetTable().CreateOriginalTransparencyBitmap(GetSelectedCategory(), GetSelectedItem());
        if (!m_texture) {
            ReportLoadFailure(GetSelectedPath());
            return false;
        }
    }
    if (!m_texture)
        return true;
    // 50 % becomes (50 x 255 + 50) / 100 = 128, which OpacityPercentOf turns back into 50.
    m_texture->SetAlpha(BYTE(AlphaOfOpacityPercent(m_opacityPercent)));
    if (auto* bitmap = dynamic_cast<OrvexGDI::CFillBitmap*>(m_texture.get())) {
        // The three points are the tile's origin and the ends of its two sides: 250 % gives a
        // square of 180000 units. A fill that is no bitmap gets the opacity alone.
        const double side = m_scalePercent / 100.0 * kPaperTextureInch;
        bitmap->SetControlsForTiling(O2DDblPoint(0, 0), O2DDblPoint(side, 0), O2DDblPoint(0, side));
    }
    return true;
}
