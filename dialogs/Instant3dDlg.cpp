/*
 * Edits the 3D effect of the selected objects on a working parameter set, m_working, and shows the
 * outcome on the objects themselves. Controls built by BuildWindow send changes through Edit,
 * which accepts or refuses them and then runs the stored refreshers to bring the controls back in
 * line with m_working. UpdatePreview writes the working set into the objects without an undo step,
 * and restore puts back the state saved by the constructor. OnOK and OnCancel both restore first;
 * OnOK then issues a single command with the working set. If every selected object already had the
 * effect on, edits show at once, otherwise they wait for the update button.
 */
#include "dialogs/Instant3dDlg.h"

#include "commands/CmdInstant3d.h"
#include "controls/Instant3dValues.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/ProfileWnd.h"
#include "render/ViewRedrawHint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kInstant3dDlgTitle = 1557;
// Used for both the label and the bitmap drawn into it, so the picture fits without scaling.
constexpr int kInstant3dDlgPreviewPixels = 160;
constexpr unsigned kInstant3dDlgUpdatePreview = 1559;
// Tab titles in tab order. The tab numbers passed to addField, addFlag, addList and addProfile
// index this order, so moving an entry moves a title away from its fields.
constexpr unsigned kInstant3dDlgTabTexts[] = {8096, 8098, 8097, 8099, 8068, 8244};
// First of a run of consecutive ids, one per light: light 1 takes its name from 2108.
constexpr unsigned kInstant3dDlgFirstLight = 2107;
constexpr unsigned kInstant3dDlgProjectionTexts[] = {2115, 2116, 2117};
constexpr unsigned kInstant3dDlgOrientationTexts[] = {2118, 2119, 2120};
constexpr unsigned kInstant3dDlgProjectionLabel = 2265;
constexpr unsigned kInstant3dDlgOrientationLabel = 2267;
constexpr unsigned kInstant3dDlgLightLabel = 2090;

// A control's label: the last line of its string.
QString Instant3dDlgLabel(unsigned id)
{
    const QString text = LoadResString(id);
    return text.section(QLatin1Char('\n'), -1);
}

constexpr int kInstant3dDlgPresetIcon = 24;

// Reads the editor's nodes in order, the reverse of Instant3dDlgCurve, so a profile shown and read
// back can be compared point by point.
O3dApplet::Profile Instant3dDlgNodes(const OrvexUiGdi::CProfileWnd& editor)
{
    O3dApplet::Profile out;
    for (int i = 0; i < editor.GetNodeCount(); ++i)
        out.push_back({editor.GetNode(i).x, editor.GetNode(i).y});
    return out;
}

// The profile as the editor's curve: straight between its points, as the solid is built from them.
O2DDblCurve Instant3dDlgCurve(const O3dApplet::Profile& profile)
{
    O2DDblCurve curve;
    // An empty profile gives an empty curve that was never started. Otherwise n points give one
    // start and n - 1 lines.
    if (profile.empty())
        return curve;
    curve.StartCurve(O2DDblPoint{profile.front().x, profile.front().y});
    for (std::size_t i = 1; i < profile.size(); ++i)
        curve.AddLine(O2DDblPoint{profile[i].x, profile[i].y});
    curve.EndCurve();
    return curve;
}

QIcon Instant3dDlgPresetIcon(const O3dApplet::Profile& profile)
{
    QPixmap picture(kInstant3dDlgPresetIcon, kInstant3dDlgPresetIcon);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Two pixels are left free on each side, so the 24 pixel icon holds a 20 pixel drawing and the
    // line is not cut at the edge.
    OrvexUiGdi::CProfileWnd::DrawCurve(painter, Instant3dDlgCurve(profile),
                                       QRectF(2, 2, kInstant3dDlgPresetIcon - 4, kInstant3dDlgPresetIcon - 4), Qt::black);
    return QIcon(picture);
}

} // namespace

CInstant3dDlg::CInstant3dDlg(QWidget* parent, CVantilDoc& document, CSelection& selection)
    : OCBaseDialog(IDD, parent), m_document(document), m_selection(selection)
{
    // Saves one entry per object in selection order, with a default entry for a null object or one
    // without the effect. restore pairs entries and objects by position and relies on no object
    // being skipped here.
    for (const CPtr<CBaseDo>& object : m_selection.GetObjects()) {
        const CDo3dBaseEffects* effect = object ? object->Get3dEffects() : nullptr;
        m_saved.push_back(effect ? Saved{effect->IsEnabled(), effect->GetParameters(), CInner3dStates(*object)} : Saved{});
    }
    // The first object supplies the starting values for the whole selection. With no selection, or
    // no effect on the first object, m_working keeps its default values.
    const CBaseDo* first = m_selection.IsEmpty() ? nullptr : m_selection.GetObjects().front().get();
    if (const CDo3dBaseEffects* effect = first ? first->Get3dEffects() : nullptr)
        m_working = effect->GetParameterSet();
}

// The switch is only remembered here when the preview waits for the button; OnOK reads it in
// either case.
void CInstant3dDlg::SetOn(bool on)
{
    m_on = on;
    if (!CanUpdatePreview())
        UpdatePreview();
}

// The edit runs on a copy and a negative result drops that copy, so a refused change cannot leave
// m_working half altered. An accepted one replaces m_working, reaches the objects if the preview
// is immediate, and refreshes the controls, since one edit may change values that other controls
// show.
bool CInstant3dDlg::Edit(const std::function<int(O3dApplet::Parameters&)>& edit)
{
    O3dApplet::Parameters changed = m_working;
    if (edit(changed) < 0)
        return false;
    m_working = changed;
    if (!CanUpdatePreview())
        UpdatePreview();
    refreshControls();
    drawPreview();
    return true;
}

// True when at least one object did not have the effect on at the start. With saved states on and
// off, the button is enabled and edits stay in m_working; with on and on, it is disabled and an
// edit previews at once. An empty selection also gives false. The answer rests on the saved
// states, not on the present ones, so a preview does not change it.
bool CInstant3dDlg::CanUpdatePreview() const
{
    for (const Saved& saved : m_saved)
        if (!saved.on)
            return true;
    return false;
}

// The preview changes the objects outside the undo stack: OK and Cancel both put them back first, so the stack
// only ever sees the one step OK makes.
void CInstant3dDlg::UpdatePreview()
{
    // Converted once and used for all objects, so after the preview they share the same
    // parameters.
    const CPropertySubtree block = CDo3dBaseEffects::ToBlock(m_working);
    for (const CPtr<CBaseDo>& object : m_selection.GetObjects()) {
        CDo3dBaseEffects* effect = object ? object->Get3dEffects() : nullptr;
        if (!effect)
            continue;
        effect->SetParameters(block);
        object->Set3dEffectsEnabled(m_on);
        // Comes after both changes, so geometry cached under the old parameters or switch is not
        // used for the redraw.
        object->InvalidateCachedGeometry();
    }
    // Tells restore that there is something to put back; without it OK and Cancel would leave the
    // previewed state in the objects.
    m_previewed = true;
    redraw();
    drawPreview();
}

// The first object as the page now shows it, fitted into a square with a margin.
void CInstant3dDlg::drawPreview()
{
    // Draws the object itself and not m_working. While the preview waits for the button, an edit
    // therefore leaves the picture as it was until UpdatePreview runs.
    if (!m_preview || m_selection.IsEmpty())
        return;
    const CPtr<CBaseDo>& first = m_selection.GetObjects().front();
    if (!first)
        return;
    const CRect bounds = first->GetBounds();
    // The longer side plus a fifth: bounds of 1000 by 500 give a side of 1200, which leaves 100
    // free at each end of the long side. The world is square like the label, so the object keeps
    // its proportions. Empty bounds give 0, and the old picture stays.
    const int side = std::max(bounds.Width(), bounds.Height()) * 6 / 5;
    if (side <= 0)
        return;
    const CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    const CRect world(centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2);
    OrvexGDI::CBitmapRC context;
    if (!context.Create(CSize(kInstant3dDlgPreviewPixels, kInstant3dDlgPreviewPixels), 32, world))
        return;
    first->Draw(&context);
    // copy() gives the image its own pixels, since the context that drew them ends with this
    // function.
    m_preview->setPixmap(QPixmap::fromImage(context.PremultipliedView().copy()));
}

// Does nothing unless a preview was made, and clears the flag at the end, so a second call is
// harmless.
void CInstant3dDlg::restore()
{
    if (!m_previewed)
        return;
    std::size_t next = 0;
    for (const CPtr<CBaseDo>& object : m_selection.GetObjects()) {
        // Stops if the selection now holds more objects than were saved.
        if (next >= m_saved.size())
            break;
        // Advances before the effect is checked. An object that is skipped still uses up its
        // entry, otherwise the following objects would get their neighbour's parameters.
        const Saved& saved = m_saved[next++];
        CDo3dBaseEffects* effect = object ? object->Get3dEffects() : nullptr;
        if (!effect)
            continue;
        effect->SetParameters(saved.parameters);
        object->Set3dEffectsEnabled(saved.on);
        // The inner states were captured by the constructor together with the parameters and the
        // switch, and return with them before the cached geometry is dropped.
        saved.inner.Restore();
        object->InvalidateCachedGeometry();
    }
    m_previewed = false;
    redraw();
}

// Shared by preview and restore: the selection is marked changed first, then the document's
// listeners are told to redraw the selection's area.
void CInstant3dDlg::redraw()
{
    m_selection.MarkChanged(true);
    CViewRedrawHint hint(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kSelectionArea);
    m_document.BroadcastHint(Broadcast::Redraw, &hint);
}

void CInstant3dDlg::OnOK()
{
    // Must come before the command, which would otherwise start from the previewed state and take
    // it for the original. restore leaves m_working and m_on alone, so the command still carries
    // the edits.
    restore();
    // With nothing selected the dialog closes without a command, and no undo step appears.
    if (!m_selection.IsEmpty()) {
        const int kind = m_on ? CCmdInstant3d::On : CCmdInstant3d::Off;
        m_document.DoCommand(MakePtr<CCmdInstant3d>(kind, CDo3dBaseEffects::ToBlock(m_working), false), &m_selection);
    }
    OCBaseDialog::OnOK();
}

void CInstant3dDlg::OnCancel()
{
    restore();
    OCBaseDialog::OnCancel();
}

// Each refresher blocks its control's signals or uses a signal that code does not trigger, so
// showing m_working does not start another Edit.
void CInstant3dDlg::refreshControls()
{
    for (const auto& refresh : m_refreshers)
        refresh();
}

bool CInstant3dDlg::BuildWindow(QDialog& window)
{
    // Refreshers belong to the window being built; those of an earlier window are dropped before
    // new ones are added.
    m_refreshers.clear();
    window.setWindowTitle(LoadResString(kInstant3dDlgTitle));
    auto* layout = new QVBoxLayout(&window);
    auto* on = new QCheckBox(LoadResString(kInstant3dDlgTitle), &window);
    ::SetDlgCtrlID(on, int(kSwitchId));
    // Set before the connection is made, so the starting state does not count as a switch by the
    // user.
    on->setChecked(m_on);
    QObject::connect(on, &QCheckBox::toggled, &window, [this](bool checked) { SetOn(checked); });
    layout->addWidget(on);

    auto* tabs = new QTabWidget(&window);
    ::SetDlgCtrlID(tabs, int(kTabsId));
    std::vector<QFormLayout*> forms;
    for (unsigned text : kInstant3dDlgTabTexts) {
        auto* page = new QWidget(tabs);
        forms.push_back(new QFormLayout(page));
        tabs->addTab(page, LoadResString(text));
    }
    auto* preview = new QLabel(&window);
    preview->setFixedSize(kInstant3dDlgPreviewPixels, kInstant3dDlgPreviewPixels);
    preview->setAlignment(Qt::AlignCenter);
    m_preview = preview;
    auto* middle = new QHBoxLayout;
    middle->addWidget(tabs, 1);
    middle->addWidget(preview);
    layout->addLayout(middle);

    auto addField = [&](int tab, unsigned id) {
        double minimum = 0, maximum = 0;
        // The range is widened to whole numbers, so -0.5 to 0.5 becomes -1 to 1. It is set before
        // valueChanged is connected, because a range that excludes the spin box's initial 0
        // changes the value and would otherwise cause an edit.
        CInstant3dValues::FieldRange(id, minimum, maximum);
        auto* spin = new QSpinBox(tabs);
        ::SetDlgCtrlID(spin, int(id));
        spin->setRange(int(std::floor(minimum)), int(std::ceil(maximum)));
        forms[tab]->addRow(Instant3dDlgLabel(id), spin);
        QObject::connect(spin, &QSpinBox::valueChanged, &window, [this, id](int value) {
            // m_light is read when the edit happens, so the same spin box serves whichever light
            // is selected by then.
            Edit([&](O3dApplet::Parameters& p) { return CInstant3dValues::SetFieldValue(p, id, value, m_light); });
        });
        m_refreshers.push_back([this, spin = QPointer<QSpinBox>(spin), id] {
            if (!spin)
                return;
            // The box shows a rounded value, for example 13 for 12.6. Without the blocker, showing
            // it would emit valueChanged and write 13 back into m_working.
            const QSignalBlocker block(spin);
            spin->setValue(int(std::lround(CInstant3dValues::FieldValue(m_working, id, m_light))));
        });
    };
    auto addFlag = [&](int tab, unsigned id) {
        auto* box = new QCheckBox(Instant3dDlgLabel(id), tabs);
        ::SetDlgCtrlID(box, int(id));
        forms[tab]->addRow(box);
        // clicked comes from the user and not from setChecked. The handler ignores the box's state
        // and toggles the flag in the parameters; the refresher then sets the box from the result.
        QObject::connect(box, &QCheckBox::clicked, &window, [this, id](bool) {
            Edit([&](O3dApplet::Parameters& p) { return CInstant3dValues::ToggleFlag(p, id, m_light); });
        });
        m_refreshers.push_back([this, box = QPointer<QCheckBox>(box), id] {
            if (!box)
                return;
            const QSignalBlocker block(box);
            O3dApplet::Parameters p = m_working;
            // Null when m_light names no light; the two light boxes then show unchecked.
            const O3dApplet::Light* light =
                m_light >= 0 && m_light < O3dApplet::Parameters::kLightCount ? &p.lights[m_light] : nullptr;
            bool checked = false;
            switch (id) {
            case CInstant3dValues::kLightActive: checked = light && light->active; break;
            case CInstant3dValues::kLightInvert: checked = light && light->inverted; break;
            // Stored the other way round: the box is checked when noTile is false.
            case CInstant3dValues::kTile: checked = !p.noTile; break;
            case CInstant3dValues::kAxial: checked = p.axial; break;
            // Takes any id without a case of its own, so a new flag needs its own case or its box
            // would show the radial flag.
            default: checked = p.radial; break;
            }
            box->setChecked(checked);
        });
    };
    auto addList = [&](int tab, unsigned label, const unsigned* texts, int count, bool projection) {
        auto* combo = new QComboBox(tabs);
        for (int i = 0; i < count; ++i)
            combo->addItem(LoadResString(texts[i]));
        forms[tab]->addRow(Instant3dDlgLabel(label), combo);
        QObject::connect(combo, &QComboBox::activated, &window, [this, projection](int index) {
            Edit([&](O3dApplet::Parameters& p) {
                return projection ? CInstant3dValues::SetProjection(p, index) : CInstant3dValues::SetOrientation(p, index);
            });
        });
        m_refreshers.push_back([this, combo = QPointer<QComboBox>(combo), projection] {
            if (!combo)
                return;
            const QSignalBlocker block(combo);
            // The stored value is used directly as the row, so the order of the text ids must
            // match the values of projection and orientation.
            combo->setCurrentIndex(projection ? m_working.projection : m_working.orientation);
        });
    };

    // A profile editor: an edit tells its points once it is done (a node let go, added, removed or nudged).
    auto addProfile = [&](int tab, unsigned id) {
        // One builder serves both profiles; this flag selects which profile is read and written,
        // and whether presets follow.
        const bool bevel = id == kBevelProfileId;
        auto* editor = new OrvexUiGdi::CProfileWnd(tabs);
        ::SetDlgCtrlID(editor, int(id));
        editor->setMinimumSize(160, 96);
        forms[tab]->addRow(Instant3dDlgLabel(id), editor);
        editor->SetChangeHandler([this, editor, bevel](OrvexUiGdi::CProfileWnd::Change change) {
            // Moving and Added do not reach Edit, so the solid is not rebuilt for each step of a
            // drag; the other kinds of change pass the full list of nodes.
            if (change == OrvexUiGdi::CProfileWnd::Change::Moving || change == OrvexUiGdi::CProfileWnd::Change::Added)
                return;
            const O3dApplet::Profile profile = Instant3dDlgNodes(*editor);
            Edit([&](O3dApplet::Parameters& p) {
                return bevel ? CInstant3dValues::SetBevelProfile(p, profile) : CInstant3dValues::SetLatheProfile(p, profile);
            });
        });
        m_refreshers.push_back([this, editor = QPointer<OrvexUiGdi::CProfileWnd>(editor), bevel] {
            // During a drag the curve is left alone, since replacing it would take the node from
            // under the mouse.
            if (!editor || editor->IsDragging())
                return;
            const O3dApplet::Profile shown = bevel ? m_working.BevelProfile() : m_working.latheCurve;
            // After an edit made in this editor its nodes already equal the stored profile, and
            // setting the curve again is skipped. The curve must exist as well, so an editor that
            // has none yet is not taken as up to date.
            if (editor->GetPressure() && Instant3dDlgNodes(*editor) == shown)
                return;
            if (shown.empty()) {
                editor->SetPressure(nullptr);
                return;
            }
            const O2DDblCurve curve = Instant3dDlgCurve(shown);
            editor->SetPressure(&curve);
        });
        if (!bevel)
            return;
        auto* presets = new QHBoxLayout;
        // Presets run from 0 to kCustomBevel - 1; kCustomBevel itself gets no button. A click goes
        // through Edit, and the refresher then shows the preset's points in the editor above.
        for (int i = 0; i < O3dApplet::Parameters::kCustomBevel; ++i) {
            auto* button = new QToolButton(tabs);
            ::SetDlgCtrlID(button, kFirstPresetId + i);
            button->setIcon(Instant3dDlgPresetIcon(O3dApplet::Parameters::PresetProfile(i)));
            button->setIconSize(QSize(kInstant3dDlgPresetIcon, kInstant3dDlgPresetIcon));
            QObject::connect(button, &QToolButton::clicked, &window, [this, i] {
                Edit([&](O3dApplet::Parameters& p) {
                    return CInstant3dValues::SetBevelProfile(p, O3dApplet::Parameters::PresetProfile(i));
                });
            });
            presets->addWidget(button);
        }
        presets->addStretch(1);
        forms[tab]->addRow(presets);
    };

    addProfile(0, kBevelProfileId);
    addField(0, CInstant3dValues::kDepth);
    addField(0, CInstant3dValues::kOuterArea);
    addField(0, CInstant3dValues::kInner);

    auto* lights = new QComboBox(tabs);
    for (int i = 0; i < O3dApplet::Parameters::kLightCount; ++i)
        lights->addItem(LoadResString(kInstant3dDlgFirstLight + unsigned(i)));
    forms[1]->addRow(Instant3dDlgLabel(kInstant3dDlgLightLabel), lights);
    QObject::connect(lights, &QComboBox::activated, &window, [this](int index) {
        // Choosing a light changes no parameters, so it skips Edit. The refresh makes the light
        // fields show the new light's values, and later edits go to that light.
        m_light = index;
        refreshControls();
    });
    addFlag(1, CInstant3dValues::kLightActive);
    addFlag(1, CInstant3dValues::kLightInvert);
    addField(1, CInstant3dValues::kLightAngle);
    addField(1, CInstant3dValues::kLightElevation);

    addProfile(2, kLatheProfileId);
    addField(2, CInstant3dValues::kOuter);
    addField(2, CInstant3dValues::kExtrude);

    addList(3, kInstant3dDlgProjectionLabel, kInstant3dDlgProjectionTexts, 3, true);
    addList(3, kInstant3dDlgOrientationLabel, kInstant3dDlgOrientationTexts, 3, false);
    addFlag(3, CInstant3dValues::kTile);
    addFlag(3, CInstant3dValues::kAxial);
    addFlag(3, CInstant3dValues::kRadial);

    addField(4, CInstant3dValues::kLens);
    addField(4, CInstant3dValues::kRotationX);
    addField(4, CInstant3dValues::kRotationY);
    addField(4, CInstant3dValues::kRotationZ);

    addField(5, CInstant3dValues::kBase);
    addField(5, CInstant3dValues::kHighlight);
    addField(5, CInstant3dValues::kShininess);
    addField(5, CInstant3dValues::kAmbient);

    auto* buttons = new QDialogButtonBox(&window);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Ok), IDOK);
    ::SetDlgCtrlID(buttons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    auto* update = buttons->addButton(LoadResString(kInstant3dDlgUpdatePreview), QDialogButtonBox::ActionRole);
    ::SetDlgCtrlID(update, int(kUpdatePreviewId));
    // Set once, because the states saved at the start decide it and do not change while the window
    // is open.
    update->setEnabled(CanUpdatePreview());
    QObject::connect(update, &QPushButton::clicked, &window, [this] { UpdatePreview(); });
    layout->addWidget(buttons);
    // First filling of the controls, done after all of them have registered a refresher. Nothing
    // in this method changes the objects, so the first picture shows them as they were.
    refreshControls();
    drawPreview();
    return true;
}
