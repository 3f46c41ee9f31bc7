/*
 * Edits one layer's name, switches, freeze resolution, mask depth, colour and paper texture, all
 * held in members of the dialog. m_layer stays null for a new layer, and the methods fall back to
 * defaults on that. DoDataExchange carries the name and the check boxes, while OnInitDialog and
 * OnOK move the resolution and mask depth by hand. Colour and texture change as their pickers
 * return, and m_textureChanged tells a pending texture, or a pending removal, from the layer's
 * own.
 */
#include "dialogs/LayerPropertiesDlg.h"

#include "dialogs/ColourPickerDlg.h"
#include "dialogs/PaperTextureDlg.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FillCellButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace {

constexpr int kLayerDlgTickDpi = 96;
constexpr const char* kLayerDlgDpiEntries[] = {"36", "72", "96", "144", "300"};
constexpr UINT kPaperTextureText = 447;

// DDX_Check works on an int, so the bool goes through one; this serves both directions, filling
// the box and reading it.
void LayerDlgCheck(CDataExchange* dx, int id, bool& value)
{
    int state = value ? 1 : 0;
    DDX_Check(dx, id, state);
    value = state != 0;
}

} // namespace

CLayerPropertiesDlg::CLayerPropertiesDlg(CSpread& spread, QWidget* parent) : OCBaseDialog(IDD, parent)
{
    m_spread = &spread;
    m_name = spread.MakeUniqueLayerName();
    m_colour = spread.NextLayerColour(false);
}

CLayerPropertiesDlg::CLayerPropertiesDlg(const CPtr<CLayer>& layer, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_layer(layer)
{
    // Without a layer nothing is copied and m_spread is not set here, which is why fillMaskDepths
    // tests it.
    if (!layer)
        return;
    m_spread = layer->GetSpread();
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

int CLayerPropertiesDlg::ClampFreezeDpi(const QString& text)
{
    // toInt gives 0 for empty or unreadable text, and the clamp brings that into range like any
    // other number.
    const int typed = text.trimmed().toInt();
    return std::clamp(typed, kMinFreezeDpi, kMaxFreezeDpi);
}

QComboBox* CLayerPropertiesDlg::dpiCombo() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(kFreezeDpi));
}

QSlider* CLayerPropertiesDlg::dpiSlider() const
{
    return qobject_cast<QSlider*>(GetDlgItem(kFreezeSlider));
}

BOOL CLayerPropertiesDlg::OnInitDialog()
{
    QSlider* slider = dpiSlider();
    QComboBox* combo = dpiCombo();
    if (slider) {
        slider->setRange(kMinFreezeDpi, kMaxFreezeDpi);
        slider->setTickPosition(QSlider::TicksBelow);
        // Ticks are drawn from the low end, so this interval puts the first one after it on 96.
        slider->setTickInterval(kLayerDlgTickDpi - kMinFreezeDpi);
        // Slider and text drive each other without a loop: setEditText raises neither
        // textActivated nor editingFinished, and setValue signals only a real change.
        QObject::connect(slider, &QSlider::valueChanged, slider, [this](int value) {
            if (QComboBox* dpi = dpiCombo())
                dpi->setEditText(QString::number(value));
        });
    }
    if (combo) {
        for (const char* entry : kLayerDlgDpiEntries)
            combo->addItem(QString::fromLatin1(entry));
        QObject::connect(combo, &QComboBox::textActivated, combo, [this](const QString& text) { takeDpiText(text); });
        if (QLineEdit* edit = combo->lineEdit())
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit] { takeDpiText(edit->text()); });
    }
    m_colourButton = new OUIColourButton();
    if (m_colourButton->CreateFromButton(GetDialogWindow(), kColour))
        QObject::connect(m_colourButton, &QPushButton::clicked, m_colourButton, [this] { chooseColour(); });
    else
        delete m_colourButton;
    m_textureButton = new OrvexUiGdi::FillCellButton(LoadResString(kPaperTextureText), 0, 0);
    // Without a control to stand in for, the button is dropped and the pointer cleared, as
    // showTexture tests it.
    if (!m_textureButton->CreateFromStatic(GetDialogWindow(), kTexturePreview)) {
        delete m_textureButton;
        m_textureButton = nullptr;
    }
    fillMaskDepths();
    OCBaseDialog::OnInitDialog();
    if (m_colourButton)
        m_colourButton->SetColour(m_colour);
    if (slider)
        slider->setValue(m_freezeDpi);
    if (combo)
        combo->setEditText(QString::number(m_freezeDpi));
    showTexture();
    const std::pair<int, void (CLayerPropertiesDlg::*)()> buttons[] = {
        {kEditTexture, &CLayerPropertiesDlg::editTexture},
        {kRemoveTexture, &CLayerPropertiesDlg::RemoveTexture},
        {kMask, &CLayerPropertiesDlg::enableMaskDepth}};
    for (const auto& [id, handler] : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
        // Lambdas cannot capture a structured binding before C++20, so the handler is copied to a
        // plain variable. The capture is by value and outlives the loop.
        void (CLayerPropertiesDlg::*slot)() = handler;
        if (button)
            QObject::connect(button, &QAbstractButton::clicked, button, [this, slot] { (this->*slot)(); });
    }
    // enableMaskDepth may switch the depth list on, while the two calls after it only switch
    // controls off, so they come last.
    enableMaskDepth();
    disableForDesignGuide();
    disableForWebLayer();
    if (auto* name = qobject_cast<QLineEdit*>(GetDlgItem(kName))) {
        name->setFocus();
        name->selectAll();
    }
    return FALSE;
}

void CLayerPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kName, m_name);
    LayerDlgCheck(dx, kVisible, m_visible);
    LayerDlgCheck(dx, kLocked, m_locked);
    LayerDlgCheck(dx, kMask, m_mask);
    LayerDlgCheck(dx, kFreeze, m_freeze);
}

// The entries "1" to N-1 for the spread's N layers; the layer's own depth chosen, the first for a new layer.
void CLayerPropertiesDlg::fillMaskDepths()
{
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kMaskDepth));
    if (!list)
        return;
    const int layers = m_spread ? m_spread->GetLayerCount() : 0;
    // Four layers give "1", "2" and "3"; a single layer or no spread gives an empty list.
    for (int depth = 1; depth < layers; ++depth)
        list->addItem(QString::number(depth));
    // Depth 2 is row 1. A depth past the end of the list selects no row, which OnOK turns into 1.
    const int chosen = m_layer ? m_layer->GetEffectiveMaskDepth() - 1 : 0;
    list->setCurrentIndex(chosen < list->count() ? chosen : -1);
}

void CLayerPropertiesDlg::enableMaskDepth()
{
    if (QWidget* list = GetDlgItem(kMaskDepth))
        list->setEnabled(IsDlgButtonChecked(kMask) != 0 && !(m_layer && m_layer->IsDesignGuideLayer()));
}

// The design guides' layer keeps only its name, visibility, colour and texture removal.
void CLayerPropertiesDlg::disableForDesignGuide()
{
    if (!m_layer || !m_layer->IsDesignGuideLayer())
        return;
    for (const int id : {kEditTexture, kMask, kFreeze, kLocked, kMaskDepth, kFreezeDpi, kFreezeSlider}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(false);
    }
}

// What the web layer shows is the exported page's own: it is always shown and never masks.
void CLayerPropertiesDlg::disableForWebLayer()
{
    if (!m_layer || (!m_layer->IsWebLayer() && m_layer->GetWebFlag() == 0))
        return;
    for (const int id : {kVisible, kMask}) {
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(false);
    }
}

void CLayerPropertiesDlg::takeDpiText(const QString& text)
{
    const int dpi = ClampFreezeDpi(text);
    // The text is corrected here even when the slider already stands at this value, since setValue
    // then signals nothing.
    if (QComboBox* combo = dpiCombo(); combo && combo->currentText() != QString::number(dpi))
        combo->setEditText(QString::number(dpi));
    if (QSlider* slider = dpiSlider())
        slider->setValue(dpi);
}

// Return in the resolution field takes the text and moves on, without closing the dialog.
bool CLayerPropertiesDlg::PreTranslateInput(QObject* target, QEvent* event)
{
    QComboBox* combo = dpiCombo();
    // The key may reach the combo box or its inner edit field, so both count. Other keys and
    // controls pass through.
    if (!combo || event->type() != QEvent::KeyPress || (target != combo && target != combo->lineEdit()))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    takeDpiText(combo->currentText());
    if (QWidget* next = combo->nextInFocusChain())
        next->setFocus(Qt::TabFocusReason);
    return true;
}

void CLayerPropertiesDlg::showTexture()
{
    // After a change m_texture counts even when null: that is a removal, and the layer's own
    // texture must not show again.
    const OrvexGDI::CFill* texture = m_textureChanged ? m_texture.get()
                                                      : (m_layer ? m_layer->GetPaperTexture() : nullptr);
    if (m_textureButton)
        m_textureButton->SetFill(texture);
    if (QWidget* remove = GetDlgItem(kRemoveTexture))
        remove->setEnabled(texture != nullptr);
}

void CLayerPropertiesDlg::editTexture()
{
    CPaperTextureDlg selector(GetDialogWindow());
    // The selector opens on the pending texture first, then the layer's; a new layer starts with
    // none, scale 1.0 and blend model 0.
    if (m_textureChanged)
        selector.SetCurrent(m_texture.get(), m_textureScale, m_textureBlendModel);
    else if (m_layer)
        selector.SetCurrent(m_layer->GetPaperTexture(), m_layer->GetPaperTextureScale(),
                            m_layer->GetPaperTextureBlendModel());
    else
        selector.SetCurrent(nullptr, 1.0, 0);
    if (selector.DoModal() != IDOK)
        return;
    // OK without a texture is taken as a removal. The texture is cloned because the selector goes
    // at the end of this method.
    if (selector.m_removeRequested || !selector.GetTexture())
        RemoveTexture();
    else
        ChooseTexture(selector.GetTexture()->Clone(), selector.m_scale, selector.m_blendModel);
}

void CLayerPropertiesDlg::chooseColour()
{
    CColourPickerDlg picker(COLORREF(m_colour), GetDialogWindow());
    if (picker.DoModal() != IDOK || !picker.GetColour())
        return;
    m_colour = picker.GetColour()->GetRGB();
    if (m_colourButton)
        m_colourButton->SetColour(m_colour);
}

void CLayerPropertiesDlg::ChooseTexture(std::unique_ptr<OrvexGDI::CFill> texture, double scale, int blendModel)
{
    m_texture = std::move(texture);
    m_textureScale = scale;
    m_textureBlendModel = blendModel;
    m_textureChanged = true;
    showTexture();
}

void CLayerPropertiesDlg::RemoveTexture()
{
    m_texture.reset();
    m_textureScale = 1.0;
    m_textureBlendModel = 1;
    // A null texture with the flag set means remove; a null one without it means unchanged.
    m_textureChanged = true;
    showTexture();
}

void CLayerPropertiesDlg::OnOK()
{
    // The typed text goes through the clamp into the slider first, so a number whose editing never
    // finished is still taken when the slider is read.
    if (QComboBox* combo = dpiCombo())
        takeDpiText(combo->currentText());
    if (QSlider* slider = dpiSlider())
        m_freezeDpi = slider->value();
    // Needed where there is no slider and the value from the constructor stands.
    m_freezeDpi = std::clamp(m_freezeDpi, kMinFreezeDpi, kMaxFreezeDpi);
    // Row 2 gives depth 3. No chosen row is -1 and gives 0, which the max below raises to 1.
    if (auto* list = qobject_cast<QComboBox*>(GetDlgItem(kMaskDepth)))
        m_maskDepth = list->currentIndex() + 1;
    m_maskDepth = std::max(m_maskDepth, 1);
    OCBaseDialog::OnOK();
}

// A texture chosen and then cancelled goes with the dialog; the layer never saw it.
void CLayerPropertiesDlg::OnCancel()
{
    m_texture.reset();
    m_textureChanged = false;
    OCBaseDialog::OnCancel();
}
