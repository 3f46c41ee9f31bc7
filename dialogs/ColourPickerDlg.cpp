/*
 * Edits one colour, held in m_colour, through a list of interchangeable model controls and a
 * separate picker control. The model shown in the list gets a clone of m_colour, and a finished
 * change in it replaces m_colour, after which linking is applied again and the swatch and name
 * field follow. The picker works the other way round: it sets m_colour first and passes it to the
 * current model when the pick is finished. OnInitDialog has to create the controls and models
 * before any of this can run, and OnOK settles the name before the dialog closes.
 */
#include "dialogs/ColourPickerDlg.h"

#include "attributes/LinkedColour.h"
#include "controls/ColourPaletteCtrl.h"
#include "controls/ColourRegistrationCtrl.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/ColourBoxCtrl.h"
#include "platform/ui/ColourCMYKSliderCtrl.h"
#include "platform/ui/ColourCellButton.h"
#include "platform/ui/ColourHSLSliderCtrl.h"
#include "platform/ui/ColourPickerCtrl.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

constexpr int kModelInset = 25;   // the models leave this much of the placeholder free at top and bottom
constexpr COLORREF kWhite = 0xFFFFFF;

} // namespace

// Takes ownership of the colour. Null is allowed here, as OnInitDialog puts white in its place.
CColourPickerDlg::CColourPickerDlg(std::unique_ptr<CColour> colour, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_colour(std::move(colour))
{
}

CColourPickerDlg::CColourPickerDlg(COLORREF value, QWidget* parent)
    : CColourPickerDlg(std::make_unique<CRGBColour>(value, QString(), 0, 255), parent)
{
}

CColourPickerDlg::~CColourPickerDlg() = default;

// The result is set directly as the list's index, so the Model values must match the order in
// which createModels builds the controls. A colour that passes none of the tests starts on the
// triangle.
CColourPickerDlg::Model CColourPickerDlg::FirstModelFor(const CColour& colour)
{
    if (dynamic_cast<const CRGBColour*>(&colour))
        return ModelRGBSliders;
    if (dynamic_cast<const CCMYKColour*>(&colour))
        return ModelCMYKSliders;
    if (colour.IsRegistration())
        return ModelRegistration;
    return ModelTriangle;
}

// Works on a clone, so the caller's colour stays as it was even when the user edits and then
// cancels. Cancelling gives nullopt.
std::optional<AppFillTables::ChosenColour> CColourPickerDlg::ChooseColourToAdd(const CColour& colour, bool linked)
{
    CColourPickerDlg dialog(colour.Clone());
    dialog.m_strName = colour.GetName();
    dialog.m_bShowName = true;
    dialog.m_bShowLinked = linked;
    if (dialog.DoModal() != IDOK || !dialog.GetColour())
        return std::nullopt;
    return AppFillTables::ChosenColour{dialog.GetColour()->Clone(), dialog.m_strName};
}

OrvexUiGdi::ColourControl* CColourPickerDlg::GetCurrentModel() const
{
    return m_currentModel;
}

// An empty combo box reports index -1, which gives null here instead of reading outside the
// vector; with eight models, 0 to 7 are valid.
OrvexUiGdi::ColourControl* CColourPickerDlg::GetModel(int index) const
{
    if (index < 0 || index >= int(m_models.size()))
        return nullptr;
    return m_models[std::size_t(index)];
}

OrvexUiGdi::CColourPickerCtrl* CColourPickerDlg::GetPicker() const
{
    return m_picker;
}

OrvexUiGdi::ColourCellButton* CColourPickerDlg::GetSwatch() const
{
    return m_swatch;
}

BOOL CColourPickerDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        SetWindowText(m_strCaption);
    // The steps below dereference m_colour without testing it, so it must be set before the models
    // are filled.
    if (!m_colour)
        m_colour = std::make_unique<CRGBColour>(kWhite, QString(), 0, 255);

    m_swatch = new OrvexUiGdi::ColourCellButton(QString(), 0, 0, GetDialogWindow());
    m_swatch->CreateFromStatic(GetDialogWindow(), kSwatchId);
    m_picker = new OrvexUiGdi::CColourPickerCtrl(GetDialogWindow());
    m_picker->CreateFromStatic(GetDialogWindow(), kPickerId);
    m_picker->OnColourPicked.connect([this](bool finished) { onColourPicked(finished); });

    createModels();
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kModelListId));
    if (OC_VERIFY(list)) {
        {
            // The handler is connected only after the index is set, and onModelChange is then
            // called directly. The first model is therefore shown even when the wanted index is
            // already 0 and the list would signal no change.
            const QSignalBlocker block(list);
            list->setCurrentIndex(FirstModelFor(*m_colour));
        }
        QObject::connect(list, &QComboBox::currentIndexChanged, GetDialogWindow(), [this] { onModelChange(); });
    }
    onModelChange();
    if (m_currentModel && m_currentModel->GetColour())
        showOnSwatch(m_currentModel->GetColour()->GetRGB());

    if (QWidget* name = GetDlgItem(kNameId))
        name->setVisible(m_bShowName);
    if (QWidget* linked = GetDlgItem(kLinkedId))
        linked->setVisible(m_bShowLinked);
    if (m_strName.isEmpty()) {
        m_strName = m_colour->GetName();
        SetDlgItemText(kNameId, m_strName);
    }
    // The box is ticked before applyLinking reads it; with the box still clear, the linked colour
    // would be unwrapped.
    if (dynamic_cast<const CLinkedColour*>(m_colour.get())) {
        CheckDlgButton(kLinkedId, 1);
        applyLinking();
    }
    if (auto* linked = qobject_cast<QAbstractButton*>(GetDlgItem(kLinkedId)))
        QObject::connect(linked, &QAbstractButton::clicked, GetDialogWindow(), [this] { applyLinking(); });
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpId)))
        QObject::connect(help, &QAbstractButton::clicked, GetDialogWindow(), [this] { OnHelp(); });
    return TRUE;
}

void CColourPickerDlg::createModels()
{
    QWidget* placeholder = GetDlgItem(kModelId);
    if (!OC_VERIFY(placeholder))
        return;
    QWidget* container = placeholder->parentWidget();
    // The geometry is read before the placeholder is deleted. A placeholder 200 high at y 40 gives
    // models 150 high at y 65.
    const QRect area = placeholder->geometry().adjusted(0, kModelInset, 0, -kModelInset);
    delete placeholder;

    // This order fixes both the list entries and the indexes GetModel takes, so a model added or
    // moved here needs the Model values kept in step.
    const std::vector<OrvexUiGdi::ColourControl*> made = {
        new OrvexUiGdi::ColourTriangleCtrl(true),
        new OrvexUiGdi::ColourBoxCtrl(0),
        new OrvexUiGdi::ColourHSLSliderCtrl(),
        new OrvexUiGdi::ColourRGBSliderCtrl(10),
        new OrvexUiGdi::ColourRGBSliderCtrl(16),
        new OrvexUiGdi::ColourCMYKSliderCtrl(false),
        new CColourPaletteCtrl(),
        new CColourRegistrationCtrl(),
    };
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kModelListId));
    for (OrvexUiGdi::ColourControl* model : made) {
        // The models share the placeholder's id and area, and each starts hidden; onModelChange
        // shows one at a time.
        model->FastCreate(kModelId, container, area);
        model->hide();
        model->OnColourChanged.connect([this, model] { onModelColourChanged(model); });
        if (list)
            list->addItem(model->GetDescription());
        m_models.emplace_back(model);
    }
}

void CColourPickerDlg::onModelChange()
{
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(kModelListId));
    OrvexUiGdi::ColourControl* chosen = list ? GetModel(list->currentIndex()) : nullptr;
    if (!OC_VERIFY(chosen))
        return;
    if (m_currentModel && m_currentModel != chosen)
        m_currentModel->hide();
    chosen->show();
    // Set before the colour is handed over, because onModelColourChanged ignores a model that is
    // not current. Passing m_colour on carries the edits made so far from one model to the next.
    m_currentModel = chosen;
    chosen->SetNewColour(m_colour->Clone());
}

void CColourPickerDlg::onModelColourChanged(OrvexUiGdi::ColourControl* model)
{
    // Hidden models never hold the edited colour.
    if (model != m_currentModel || !model->GetColour())
        return;
    // During a drag only the swatch follows; the colour is taken when the drag ends.
    if (!model->IsDragging()) {
        m_colour = model->GetColour()->Clone();
        // The colour just taken from the model replaces the one held, wrapper included, so it has
        // to be wrapped again when the linked box is ticked.
        applyLinking();
        followName(model->GetColour()->GetName());
    }
    showOnSwatch(model->GetColour()->GetRGB());
}

// Unlike a drag in a model, a pick still in progress already replaces m_colour. The current model
// gets the colour only at the end, and the name then comes from the colour that model holds, which
// need not be named like the picked one.
void CColourPickerDlg::onColourPicked(bool finished)
{
    if (!m_picker || !m_picker->GetColour())
        return;
    m_colour = m_picker->GetColour()->Clone();
    applyLinking();
    showOnSwatch(m_colour->GetRGB());
    if (!finished) {
        followName(m_colour->GetName());
        return;
    }
    if (!m_currentModel)
        return;
    m_currentModel->SetNewColour(m_colour->Clone());
    if (const CColour* shown = m_currentModel->GetColour())
        followName(shown->GetName());
}

// Brings m_colour into line with the linked box, wrapping or unwrapping it. When the two already
// agree nothing changes, so it can be called after every change.
void CColourPickerDlg::applyLinking()
{
    if (!m_colour)
        return;
    const bool linkedWanted = IsDlgButtonChecked(kLinkedId) == 1;
    const auto* linked = dynamic_cast<const CLinkedColour*>(m_colour.get());
    if (linkedWanted && !linked) {
        m_colour = std::make_unique<CLinkedColour>(m_colour.get(), m_colour->GetName(), 0);
        return;
    }
    if (!linkedWanted && linked) {
        const CColour* held = linked->GetReferenceColour();
        // The clone is made before the assignment destroys the linked colour that held was
        // obtained from. Without a reference colour, a plain RGB colour keeps the same value and
        // name.
        m_colour = held ? held->Clone() : std::make_unique<CRGBColour>(linked->GetRGB(), linked->GetName(), 0, 255);
    }
}

void CColourPickerDlg::showOnSwatch(COLORREF value)
{
    if (m_swatch)
        m_swatch->SetNewColour(std::make_unique<CRGBColour>(value));
}

// Writes only to the field; m_strName takes the text up when OnOK calls UpdateData.
void CColourPickerDlg::followName(const QString& name)
{
    if (m_bShowName && m_bFollowName)
        SetDlgItemText(kNameId, name);
}

void CColourPickerDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, kNameId, m_strName);
}

void CColourPickerDlg::OnOK()
{
    // A failed exchange leaves the dialog open with the colour's name untouched.
    if (!UpdateData(TRUE))
        return;
    // An empty field falls back to the colour's own name, while typed text renames the colour, so
    // m_strName and the colour agree on closing.
    if (m_strName.isEmpty())
        m_strName = m_colour->GetName();
    else
        m_colour->SetName(m_strName);
    EndDialog(IDOK);
}

void CColourPickerDlg::OnHelp()
{
    OCWinHelp(kHelpContext, HELP_CONTEXT);
}

bool CColourPickerDlg::PreTranslateInput(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_currentModel)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    // Qt usually reports Shift+Tab as Key_Backtab, but Tab with the Shift modifier counts as
    // backwards too. The model's answer becomes the result, so it decides whether the key was
    // used.
    const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    return m_currentModel->HandleTab(shift);
}
