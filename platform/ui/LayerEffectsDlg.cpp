/*
 * Builds the effect pages and runs the dialog around them. An edit in a control goes through
 * ChangeEffect into the page's own copy, the controls are then filled again from that copy, and
 * onChanged leads to pageChanged, which updates the tick in the list and calls UpdateEffects. A
 * tick made in the list takes the same path through EnablePage. A page's index in m_pages is also
 * its row in the list, so the two must grow together. BuildWindow has to succeed before pages can
 * be added, since AddDialog needs the list and the stack it finds.
 */
#include "platform/ui/LayerEffectsDlg.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/OUIColourButton.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <cmath>
#include <numbers>

namespace OrvexUiGdi {

namespace {

// Effects store lengths in units and the controls show points: 2500 units appear as 2.5 pt, and
// typing 3 pt stores 3000.
constexpr double kLayerEffectUnitsPerPoint = 1000.0;
constexpr double kLayerEffectMostPoints = 500.0;
// The names of the kinds 0..10 and the field labels, from the string table.
constexpr unsigned kLayerEffectNameTexts[] = {7741, 7742, 7743, 7744, 7745, 7746, 7747, 7748, 7749, 0, 7750};
// Indexed by field id less kOpacityId, so the order must follow FieldId: kRadiusId, 1103, gives
// index 2 and text 7753. A new field id needs its entry at the matching place.
constexpr unsigned kLayerEffectFieldTexts[] = {7751, 7752, 7753, 7754, 7755, 7756, 7757, 7758, 7759, 7760, 7761,
                                               7762};
// The list's order: shadows and glows first, then the effects on the object itself.
constexpr LayerEffectKind kLayerEffectOrder[CLayerEffectsDlg::kEffectPositions] = {
    LayerEffectKind::DropShadow, LayerEffectKind::InnerShadow, LayerEffectKind::OuterGlow,
    LayerEffectKind::InnerGlow,  LayerEffectKind::BevelEmboss, LayerEffectKind::ThreeD,
    LayerEffectKind::ColourFill, LayerEffectKind::Feather,     LayerEffectKind::Outline,
    LayerEffectKind::Blur,       LayerEffectKind::Unused,
};

QString LayerEffectFieldLabel(int id)
{
    // The last id, kWidthId, gives 1112 - 1101 = 11, the final entry; an id outside the table gets
    // an empty label.
    const int at = id - CBaseLayerEffectDlg::kOpacityId;
    if (at < 0 || at >= int(std::size(kLayerEffectFieldTexts)))
        return {};
    return LoadResString(kLayerEffectFieldTexts[at]);
}

double LayerEffectDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double LayerEffectRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

// ---- CBaseLayerEffectDlg ----

CBaseLayerEffectDlg::CBaseLayerEffectDlg(const CLayerEffect& effect, QWidget* parent)
    : QWidget(parent), m_effect(effect.Clone())
{
    // The controls and their refreshers must exist before refresh can put the effect's values into
    // them.
    build();
    refresh();
}

CBaseLayerEffectDlg::~CBaseLayerEffectDlg() = default;

void CBaseLayerEffectDlg::SetEffect(const CLayerEffect& effect)
{
    // The fields were chosen for the kind the page was built with, and their getters and setters
    // cast to that kind's classes without checking, so an effect of another kind must not get in.
    if (!OC_VERIFY(effect.GetKind() == GetKind()))
        return;
    // The refreshers read through m_effect each time they run, so replacing the object needs no
    // new connections. onChanged is not called: a value set from outside does not count as an
    // edit.
    m_effect = effect.Clone();
    refresh();
}

void CBaseLayerEffectDlg::ChangeEffect(const std::function<void(CLayerEffect&)>& change)
{
    // Values being put into the controls must not come back as edits, so a change arriving during
    // a refresh is dropped.
    if (m_refreshing)
        return;
    change(*m_effect);
    // Shows what the effect really holds after the change, which may differ from what was typed,
    // and does so before the dialog is told.
    refresh();
    if (onChanged)
        onChanged();
}

bool CBaseLayerEffectDlg::HasField(int id) const
{
    return std::find(m_fields.begin(), m_fields.end(), id) != m_fields.end();
}

void CBaseLayerEffectDlg::refresh()
{
    m_refreshing = true;
    for (const auto& refresher : m_refreshers)
        refresher();
    m_refreshing = false;
}

// Each field reads its value from the page's effect through get and writes it through set, both in the units
// the person sees.
void CBaseLayerEffectDlg::build()
{
    auto* form = new QFormLayout(this);
    // Adds one labelled number field: the spin box writes through set when edited, and a refresher
    // reads it back through get.
    auto addNumber = [&](int id, double minimum, double maximum, int decimals, const QString& suffix,
                         std::function<double(const CLayerEffect&)> get,
                         std::function<void(CLayerEffect&, double)> set) {
        auto* spin = new QDoubleSpinBox(this);
        ::SetDlgCtrlID(spin, id);
        // The spin box holds its value to this range. An effect with a 600 pt length would show
        // 500 pt, yet keep 600 until someone edits the field.
        spin->setRange(minimum, maximum);
        spin->setDecimals(decimals);
        spin->setSuffix(suffix);
        // Without keyboard tracking a typed number is reported once it is finished, so typing 120
        // does not apply 1 and 12 on the way.
        spin->setKeyboardTracking(false);
        form->addRow(LayerEffectFieldLabel(id), spin);
        m_fields.push_back(id);
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, this, [this, set](double value) {
            ChangeEffect([&](CLayerEffect& e) { set(e, value); });
        });
        m_refreshers.push_back([this, spin = QPointer<QDoubleSpinBox>(spin), get] {
            if (!spin)
                return;
            // setValue would otherwise emit valueChanged, and the rounded display value would be
            // offered back to the effect as an edit.
            const QSignalBlocker block(spin);
            spin->setValue(get(*m_effect));
        });
    };
    auto addColour = [&](int id, std::function<COLORREF(const CLayerEffect&)> get,
                         std::function<void(CLayerEffect&, COLORREF)> set) {
        auto* button = new OUIColourButton(this);
        ::SetDlgCtrlID(button, id);
        form->addRow(LayerEffectFieldLabel(id), button);
        m_fields.push_back(id);
        QObject::connect(button, &QPushButton::clicked, this, [this, button, get, set] {
            // The chooser starts from the colour the effect has at the time of the click, and is
            // placed at the button's lower left corner. If it returns false the effect stays
            // untouched and nobody is told.
            COLORREF colour = get(*m_effect);
            const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
            if (chooseColour && chooseColour(colour, at))
                ChangeEffect([&](CLayerEffect& e) { set(e, colour); });
        });
        // Colour buttons follow the effect only through this refresher, so a newly chosen colour
        // appears on the button when ChangeEffect refreshes.
        m_refreshers.push_back([this, button = QPointer<OUIColourButton>(button), get] {
            if (button)
                button->SetColour(get(*m_effect));
        });
    };
    auto points = [](double units) { return units / kLayerEffectUnitsPerPoint; };
    auto units = [](double points) { return points * kLayerEffectUnitsPerPoint; };

    addColour(
        kColourId, [](const CLayerEffect& e) { return e.GetColour(); },
        [](CLayerEffect& e, COLORREF c) { e.SetColour(c); });
    // Opacity is stored as 0..255 and shown as whole per cent: 50 % gives 127.5, stored as 128,
    // which reads back as 50.2 and shows as 50. One per cent spans 2.55 steps, so whole
    // percentages survive the round trip.
    addNumber(
        kOpacityId, 0, 100, 0, QStringLiteral(" %"),
        [](const CLayerEffect& e) { return std::round(e.GetOpacity() * 100.0 / 255.0); },
        [](CLayerEffect& e, double v) { e.SetOpacity(int(std::lround(v * 255.0 / 100.0))); });

    // From here the effect's class decides the fields. The tests are independent, so an effect
    // that passes several gets the fields of each, and a passed test is what makes the
    // static_casts in its group valid.
    if (dynamic_cast<CBlurredAlphaEffect*>(m_effect.get())) {
        addNumber(
            kRadiusId, 0, kLayerEffectMostPoints, 1, QStringLiteral(" pt"),
            [points](const CLayerEffect& e) { return points(static_cast<const CBlurredAlphaEffect&>(e).GetRadius()); },
            [units](CLayerEffect& e, double v) { static_cast<CBlurredAlphaEffect&>(e).SetRadius(units(v)); });
        const LayerEffectKind kind = GetKind();
        // Other blurred kinds get the radius alone, without an intensity.
        if (kind == LayerEffectKind::OuterGlow || kind == LayerEffectKind::InnerGlow
            || kind == LayerEffectKind::DropShadow || kind == LayerEffectKind::InnerShadow)
            addNumber(
                kIntensityId, 1, 10, 0, QString(),
                [](const CLayerEffect& e) { return double(static_cast<const CBlurredAlphaEffect&>(e).GetIntensity()); },
                [](CLayerEffect& e, double v) {
                    static_cast<CBlurredAlphaEffect&>(e).SetIntensity(int(std::lround(v)));
                });
    }
    if (dynamic_cast<CShadowEffect*>(m_effect.get())) {
        // Angles are held in radians and shown in whole degrees: 90 is stored as about 1.5708 and
        // rounds back to 90. A finer stored angle keeps its precision until this field is edited.
        addNumber(
            kAngleId, -180, 180, 0, QStringLiteral("°"),
            [](const CLayerEffect& e) { return std::round(LayerEffectDegrees(static_cast<const CShadowEffect&>(e).GetAngle())); },
            [](CLayerEffect& e, double v) { static_cast<CShadowEffect&>(e).SetAngle(LayerEffectRadians(v)); });
        addNumber(
            kDistanceId, 0, kLayerEffectMostPoints, 1, QStringLiteral(" pt"),
            [points](const CLayerEffect& e) { return points(static_cast<const CShadowEffect&>(e).GetDistance()); },
            [units](CLayerEffect& e, double v) { static_cast<CShadowEffect&>(e).SetDistance(units(v)); });
    }
    if (dynamic_cast<CLightingEffect*>(m_effect.get())) {
        addNumber(
            kSizeId, 0, kLayerEffectMostPoints, 1, QStringLiteral(" pt"),
            [points](const CLayerEffect& e) { return points(static_cast<const CLightingEffect&>(e).GetSize()); },
            [units](CLayerEffect& e, double v) { static_cast<CLightingEffect&>(e).SetSize(units(v)); });
        addNumber(
            kDepthId, 1, 100, 0, QStringLiteral(" %"),
            [](const CLayerEffect& e) { return double(static_cast<const CLightingEffect&>(e).GetDepth()); },
            [](CLayerEffect& e, double v) { static_cast<CLightingEffect&>(e).SetDepth(int(std::lround(v))); });
        addNumber(
            kLightAngleId, -180, 180, 0, QStringLiteral("°"),
            [](const CLayerEffect& e) {
                return std::round(LayerEffectDegrees(static_cast<const CLightingEffect&>(e).GetLightAngle()));
            },
            [](CLayerEffect& e, double v) { static_cast<CLightingEffect&>(e).SetLightAngle(LayerEffectRadians(v)); });
        // Elevation runs from 0 to 90 degrees, unlike the light angle, which covers the full turn
        // from -180 to 180.
        addNumber(
            kElevationId, 0, 90, 0, QStringLiteral("°"),
            [](const CLayerEffect& e) {
                return std::round(LayerEffectDegrees(static_cast<const CLightingEffect&>(e).GetElevation()));
            },
            [](CLayerEffect& e, double v) { static_cast<CLightingEffect&>(e).SetElevation(LayerEffectRadians(v)); });
        addColour(
            kShadowColourId, [](const CLayerEffect& e) { return static_cast<const CLightingEffect&>(e).GetShadowColour(); },
            [](CLayerEffect& e, COLORREF c) { static_cast<CLightingEffect&>(e).SetShadowColour(c); });
    }
    if (dynamic_cast<CStrokeEffect*>(m_effect.get()))
        addNumber(
            kWidthId, 0, kLayerEffectMostPoints, 1, QStringLiteral(" pt"),
            [points](const CLayerEffect& e) { return points(static_cast<const CStrokeEffect&>(e).GetWidth()); },
            [units](CLayerEffect& e, double v) { static_cast<CStrokeEffect&>(e).SetWidth(units(v)); });
}

// ---- CLayerEffectsDlg ----

CLayerEffectsDlg::CLayerEffectsDlg(QWidget* parent) : OCBaseDialog(IDD, parent) {}

CLayerEffectsDlg::~CLayerEffectsDlg() = default;

LayerEffectKind CLayerEffectsDlg::IndexToEffect(int position)
{
    // Any position outside the table answers Unused, the same value the last position holds, so
    // callers cannot tell the two apart.
    if (position < 0 || position >= kEffectPositions)
        return LayerEffectKind::Unused;
    return kLayerEffectOrder[position];
}

QString CLayerEffectsDlg::EffectName(LayerEffectKind kind)
{
    const int index = int(kind);
    // A zero in the name table marks a kind without a name; it gives an empty string, as does a
    // kind beyond the table.
    if (index < 0 || index >= int(std::size(kLayerEffectNameTexts)) || !kLayerEffectNameTexts[index])
        return {};
    return LoadResString(kLayerEffectNameTexts[index]);
}

CBaseLayerEffectDlg* CLayerEffectsDlg::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[std::size_t(index)] : nullptr;
}

CBaseLayerEffectDlg* CLayerEffectsDlg::FindPage(LayerEffectKind kind) const
{
    for (CBaseLayerEffectDlg* page : m_pages)
        if (page->GetKind() == kind)
            return page;
    return nullptr;
}

int CLayerEffectsDlg::GetCurrentPage() const { return m_current; }

void CLayerEffectsDlg::SelectPage(int index)
{
    // An index without a page is ignored, including the -1 the list reports when no row is
    // current.
    if (index < 0 || index >= GetPageCount())
        return;
    m_current = index;
    if (m_stack)
        m_stack->setCurrentWidget(m_pages[std::size_t(index)]);
    // When the person picked the row, the list is already there and is left alone. When code picks
    // the page, the row is moved with signals blocked so that currentRowChanged does not call back
    // in here.
    if (m_list && m_list->currentRow() != index) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(index);
    }
}

void CLayerEffectsDlg::EnablePage(int index, bool on)
{
    CBaseLayerEffectDlg* page = GetPage(index);
    // Stops when the effect already has the wanted state. The list's itemChanged signal also fires
    // for changes other than the tick, and those must not cause an update.
    if (!page || page->GetEffect().IsEnabled() == on)
        return;
    // Going through ChangeEffect makes a tick count as an ordinary edit, so UpdateEffects is
    // called for it too.
    page->ChangeEffect([on](CLayerEffect& e) { e.SetEnabled(on); });
}

// By default no colour is chosen, so a click on a colour button changes nothing until a derived
// dialog overrides this.
bool CLayerEffectsDlg::ChooseColour(COLORREF&, const QPoint&) { return false; }

bool CLayerEffectsDlg::WantsPage(LayerEffectKind kind) const { return kind != LayerEffectKind::Unused; }

std::unique_ptr<CBaseLayerEffectDlg> CLayerEffectsDlg::NewEffectDialog(const CLayerEffect& effect)
{
    auto page = std::make_unique<CBaseLayerEffectDlg>(effect);
    // The call goes to the virtual ChooseColour, so the derived dialog's chooser is used. The page
    // keeps a pointer to this dialog and must not be clicked after the dialog is gone.
    page->chooseColour = [this](COLORREF& colour, const QPoint& at) { return ChooseColour(colour, at); };
    return page;
}

int CLayerEffectsDlg::AddDialog(std::unique_ptr<CBaseLayerEffectDlg> page)
{
    // On failure the page is destroyed with its unique_ptr and -1 is returned, so callers must not
    // use a pointer they kept to it.
    if (!OC_VERIFY(page && m_stack && m_list))
        return -1;
    // Ownership passes to the stack widget, which becomes the page's parent; m_pages keeps plain
    // pointers.
    CBaseLayerEffectDlg* added = page.release();
    m_stack->addWidget(added);
    m_pages.push_back(added);
    added->onChanged = [this, added] { pageChanged(added); };
    // Making the item is no person's tick: its box is set from the page below.
    const bool previous = std::exchange(m_updatingList, true);
    auto* item = new QListWidgetItem(EffectName(added->GetKind()), m_list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    m_updatingList = previous;
    // The page and its list item were both appended, so the last page index is also the new item's
    // row.
    const int index = GetPageCount() - 1;
    refreshEnableBox(index);
    return index;
}

void CLayerEffectsDlg::refreshEnableBox(int index)
{
    QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    CBaseLayerEffectDlg* page = GetPage(index);
    if (!item || !page)
        return;
    // setCheckState emits itemChanged at once, and the flag keeps that handler from treating it as
    // a person's tick. The former value is put back instead of false, so a call made while the
    // flag is already set does not clear it early.
    const bool previous = std::exchange(m_updatingList, true);
    item->setCheckState(page->GetEffect().IsEnabled() ? Qt::Checked : Qt::Unchecked);
    m_updatingList = previous;
}

void CLayerEffectsDlg::pageChanged(CBaseLayerEffectDlg* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    // Keeps the tick right when the enabled state was changed on the page and not in the list.
    if (found != m_pages.end())
        refreshEnableBox(int(found - m_pages.begin()));
    UpdateEffects(true, true);
}

bool CLayerEffectsDlg::BuildWindow(QDialog& window)
{
    // Starts each run empty, so pages of an earlier window are not counted or selected.
    m_pages.clear();
    m_current = -1;
    if (!LoadDialogTemplate(IDD, window))
        return false;
    m_list = qobject_cast<QListWidget*>(FindDlgItem(&window, kEffectListId));
    m_stack = qobject_cast<QStackedWidget*>(FindDlgItem(&window, kPagesId));
    m_previewHost = FindDlgItem(&window, kPreviewId);
    // A control that is absent, or a list or stack of another widget type, comes back null and
    // stops the dialog from being built.
    if (!OC_VERIFY(m_list && m_stack && m_previewHost))
        return false;
    window.setWindowTitle(GetTitle());
    QObject::connect(m_list, &QListWidget::currentRowChanged, &window, [this](int row) { SelectPage(row); });
    QObject::connect(m_list, &QListWidget::itemChanged, &window, [this](QListWidgetItem* item) {
        // Ignores item changes made by AddDialog and refreshEnableBox; only what remains is passed
        // on as a tick.
        if (m_updatingList || !m_list)
            return;
        EnablePage(m_list->row(item), item->checkState() == Qt::Checked);
    });
    // The window and everything in it go when DoModal ends: the dialog must not keep pointing into it.
    QObject::connect(&window, &QObject::destroyed, [this] {
        // Forgets the pointers without deleting anything, as the widgets belong to the window. The
        // handler uses this, so the dialog object must outlive the window.
        m_pages.clear();
        m_list = nullptr;
        m_stack = nullptr;
        m_previewHost = nullptr;
        m_current = -1;
    });
    return true;
}

BOOL CLayerEffectsDlg::OnInitDialog()
{
    const BOOL focus = OCBaseDialog::OnInitDialog();
    CreateEffectPages();
    // Page 0 is the fallback when CreateEffectPages selected none. With no pages at all SelectPage
    // does nothing and the current page stays -1.
    if (m_current < 0)
        SelectPage(0);
    return focus;
}

void CLayerEffectsDlg::OnOK()
{
    // Comes before the base class's handling, while the pages can still be read.
    ApplyToSelection();
    OCBaseDialog::OnOK();
}

void CLayerEffectsDlg::OnCancel()
{
    // The selection is put back first, undoing what UpdateEffects may have shown on the document,
    // and then the base class handles the cancel.
    RestoreSelection();
    OCBaseDialog::OnCancel();
}

} // namespace OrvexUiGdi
