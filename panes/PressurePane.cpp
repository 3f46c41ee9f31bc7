/*
 * Keeps a curve editor, two percent fields and a combo of stored curves in step with the document.
 * Edits flow one way: a finished change in a control calls ApplyProfile, which reads all controls
 * through BuildProfile and writes to the selection or the defaults. Display flows the other way:
 * OnUpdatePane and the installed brush callback fill the controls under m_showing, which stops the
 * fields from applying what they are shown. The controls exist only from OnCreate on, so methods
 * that can run earlier test their pointers.
 */
#include "panes/PressurePane.h"

#include "controls/PressureProfileList.h"
#include "dialogs/PressureProfileManagerDlg.h"
#include "document/BrushPressureDisplay.h"
#include "document/ImageManager.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/FilledDo.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/uicore/CmdUI.h"
#include "view/PressureProfileTable.h"
#include "view/SelectionEditScope.h"
#include "view/UndoPressureEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include <cmath>
#include <memory>

namespace {

// The names a screen reader announces for controls shown by pictures.
constexpr UINT kIdsWidthFieldName = 62035;
constexpr UINT kIdsOpacityFieldName = 62036;
constexpr UINT kIdsProfileListName = 62037;


constexpr unsigned kPressurePaneTitle = 1897;      // "Pressure"
constexpr unsigned kPressureEditText = 124;        // "Pressure Edit"
constexpr unsigned kPressureResetCaption = 123;    // "Reset Pressure Profile"
// The size curvePicture draws at and the icon size given to the combo; the two have to agree or
// the icons are scaled.
const QSize kPressureItemPicture(48, 15);
constexpr int kPressureListItemHeight = 25;

// The combo's list: each item the curve of the stored profile whose index it holds.
class PressureComboItemPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Draws from the table at paint time, not from the item's icon. An item under the pointer
        // is drawn like the selected one.
        DrawPressureTableItem(*painter, option.rect, PressureProfileTable::Instance(), index.data(Qt::UserRole).toInt(),
                              option.state.testFlag(QStyle::State_Selected) ||
                                  option.state.testFlag(QStyle::State_MouseOver),
                              option.palette.color(QPalette::Base));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), kPressureListItemHeight};
    }
};

QSpinBox* percentField(QWidget* parent, int id, int value)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::number(id));
    // The range has to come before the value: a new QSpinBox stops at 99, so an initial 100 would
    // be cut to 99.
    field->setRange(0, 100);
    field->setSuffix(QStringLiteral("%"));
    field->setValue(value);
    return field;
}

QIcon curvePicture(const O2DDblCurve& curve)
{
    QPixmap picture(kPressureItemPicture);
    // A new QPixmap holds undefined pixels, so it is filled before the curve is drawn. The curve
    // keeps one pixel clear on each side, which leaves it 46 x 13 of the 48 x 15.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    OrvexUiGdi::CProfileWnd::DrawCurve(painter, curve, QRectF(QPointF(1, 1), QSizeF(kPressureItemPicture) - QSizeF(2, 2)),
                                       Qt::black);
    return QIcon(picture);
}

// Rounds instead of truncating: 0.29 * 100.0 is slightly below 29 in binary and a plain cast would
// show 28.
int percentOf(double scale) { return int(std::lround(scale * 100.0)); }

// A field's picture from the interface images, drawn opaque at its 16 x 15 size.
QLabel* fieldPicture(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    const CPtr<OrvexGDI::CLtBitmapDisposable> bitmap = ImageManager::Instance()->GetBitmap(QString::fromLatin1(name));
    // Without the bitmap the label stays empty but is still returned, so OnSize can place it
    // without a test.
    if (bitmap)
        label->setPixmap(QPixmap::fromImage(bitmap->ToImage()));
    return label;
}

} // namespace

// The two menu commands arrive here as WM_COMMAND; the update entry lets the menu grey out the
// manager.
BEGIN_MESSAGE_MAP(PressurePane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(PressurePane::kAddProfile, &PressurePane::OnAddProfile)
    ON_COMMAND(PressurePane::kManageProfiles, &PressurePane::OnManageProfiles)
    ON_UPDATE_COMMAND_UI(PressurePane::kManageProfiles, &PressurePane::OnUpdateManageProfiles)
END_MESSAGE_MAP()

PressurePane::PressurePane()
    : VNDockPane(kPaneId, kPressurePaneTitle, CSize(250, 110), CSize(250, 250), CSize(250, 500))
{
}

// The callback installed in OnCreate captures this, so it has to be taken out before the pane is
// gone.
PressurePane::~PressurePane() { CBrushPressureDisplay::Remove(this); }

int PressurePane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    m_editor = new OrvexUiGdi::CProfileWnd(pane);
    m_editor->setObjectName(QString::number(kEditorId));
    m_editor->SetChangeHandler([this](OrvexUiGdi::CProfileWnd::Change change) {
        // A drag's release and a nudge finish an edit; a removed node waits for the next one.
        if (change == OrvexUiGdi::CProfileWnd::Change::Moved || change == OrvexUiGdi::CProfileWnd::Change::Nudged)
            ApplyProfile();
    });
    m_width = percentField(pane, kWidthFieldId, kInitialWidth);
    m_opacity = percentField(pane, kOpacityFieldId, kInitialOpacity);
    // editingFinished comes on Enter or when the field loses focus, so typing 75 applies once and
    // not first for the 7.
    for (QSpinBox* field : {m_width, m_opacity})
        QObject::connect(field, &QSpinBox::editingFinished, pane, [this] {
            if (!m_showing)
                ApplyProfile();
        });
    m_reset = new QPushButton(LoadResString(kPressureResetCaption), pane);
    QObject::connect(m_reset, &QPushButton::clicked, pane, [this] { Reset(); });
    m_widthPicture = fieldPicture(pane, "Brush Scale Width.png");
    m_opacityPicture = fieldPicture(pane, "Brush Scale Opacity.png");
    // The fields are told apart by pictures: a screen reader is given their names.
    m_width->setAccessibleName(LoadResString(kIdsWidthFieldName));
    m_opacity->setAccessibleName(LoadResString(kIdsOpacityFieldName));
    m_separator = new QFrame(pane);
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_profiles = new QComboBox(pane);
    m_profiles->setIconSize(kPressureItemPicture);
    m_profiles->setAccessibleName(LoadResString(kIdsProfileListName));
    m_profiles->setItemDelegate(new PressureComboItemPainter(m_profiles));
    FillProfiles();
    // activated is sent for a person's pick only, also when the same item is picked again; a
    // setCurrentIndex from code does not send it, which is why AddProfile calls profilePicked
    // itself.
    QObject::connect(m_profiles, &QComboBox::activated, pane, [this](int item) { profilePicked(item); });
    CBrushPressureDisplay::Install(this, [this](const OrvexGDI::CStrokeBrushParams& params) { ShowBrushPressure(params); });
    return 0;
}

void PressurePane::OnSize(UINT, int cx, int cy)
{
    // The size message can come before OnCreate has made the controls; the editor stands for them
    // all, since it is made first.
    if (cx <= 0 || cy <= 0 || !m_editor)
        return;
    // The controls below take the lowest 59 pixels less the margin. A pane of 250 x 250 gives an
    // editor of 244 x 191 that ends at 196, with the rows starting at 200 and 225. The max keeps
    // the height at least 1 in a pane lower than 60.
    m_editor->setGeometry(3, 5, cx - 6, std::max(1, cy - 59));
    m_editor->UpdatePreview();
    m_width->setGeometry(cx - 68, cy - 50, 65, 21);
    m_opacity->setGeometry(cx - 68, cy - 25, 65, 21);
    m_reset->setGeometry(3, cy - 50, cx - 96, 21);
    m_profiles->setGeometry(3, cy - 25, cx - 96, 21);
    m_widthPicture->setGeometry(cx - 87, cy - 47, 16, 15);
    m_opacityPicture->setGeometry(cx - 87, cy - 23, 16, 15);
    m_separator->setGeometry(cx - 89, cy - 50, 1, 46);
}

void PressurePane::FillProfiles()
{
    if (!m_profiles)
        return;
    const QSignalBlocker quiet(m_profiles);
    m_profiles->clear();
    const PressureProfileTable& table = PressureProfileTable::Instance();
    for (int i = 0; i < table.GetCount(); ++i) {
        const O2DDblCurve* curve = table.GetCurve(i);
        // Entries without a curve are left out, so a row of the combo can differ from the table
        // index; the index therefore travels as item data.
        if (!curve)
            continue;
        const OrvexGDI::CPressureProfile* profile = table.GetProfile(i);
        m_profiles->addItem(curvePicture(*curve), profile ? profile->GetLabel() : QString(), i);
    }
    // QComboBox makes the first item added to an empty combo current; -1 takes that away, so no
    // stored profile appears to be picked after a fill.
    m_profiles->setCurrentIndex(-1);
}

void PressurePane::profilePicked(int item)
{
    if (!m_editor || item < 0)
        return;
    // Items hold indexes, never curves: the table may have changed since the combo was filled.
    const O2DDblCurve* curve = PressureProfileTable::Instance().GetCurve(m_profiles->itemData(item).toInt());
    if (!curve)
        return;
    // Only the curve changes: the editor's range and both fields stay, and go into the applied
    // profile with it.
    m_editor->SetPressure(curve);
    ApplyProfile();
}

OrvexGDI::CPressureProfile PressurePane::BuildProfile() const
{
    OrvexGDI::CPressureProfile profile;
    // Fields of 100% and 10% give 1.0 and 0.1, which are also the values used before the fields
    // exist.
    profile.SetWidthScale(m_width ? m_width->value() / 100.0 : 1.0);
    profile.SetOpacityScale(m_opacity ? m_opacity->value() / 100.0 : 0.1);
    if (m_editor) {
        profile.SetRangeUpper(m_editor->GetUpperRange());
        profile.SetRangeLower(m_editor->GetLowerRange());
        // Without a curve in the editor the profile keeps the curve it was constructed with.
        if (const O2DDblCurve* curve = m_editor->GetPressure())
            profile.SetProfile(*curve);
    }
    return profile;
}

void PressurePane::ApplyProfile()
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_editor)
        return;
    const OrvexGDI::CPressureProfile profile = BuildProfile();
    CSelection* selection = document->GetSelection();
    if (selection && !selection->IsEmpty()) {
        // The step keeps only the lines' profiles, not copies of the objects: an edit of many lines stays quick.
        const CSelectionEditScope edit(document);
        document->DoEdit(
            [&profile, selection] {
                // Made before the visitor because the visitor's callback writes into it: each line
                // the visitor reports is kept for undo. It is moved out only after the whole
                // selection has been visited.
                auto undo = std::make_unique<CUndoPressureEdit>(*selection);
                CPressureProfileUpdateVisitor visitor(
                    &profile, [&undo](const CPtr<CBaseDo>& object, const OrvexGDI::CLineStyle& line) {
                        undo->KeepLine(object, line);
                    });
                visitor.VisitSelection(selection);
                return std::unique_ptr<CUndoEvent>(std::move(undo));
            },
            LoadResString(kPressureEditText));
        return;
    }
    // Reached only with no selection or an empty one, so an edit never changes both the selected
    // lines and the defaults.
    if (CObjectDefaults* defaults = document->GetObjectDefaults())
        defaults->SetPressureProfile(profile);
}

void PressurePane::Reset()
{
    if (!m_editor)
        return;
    // The upper bound comes first, here 1.0 over 0.0. The width and opacity fields are left alone,
    // so the profile applied below still carries their values.
    m_editor->SetPressureRange(1.0, 0.0);
    m_editor->SetPressure(nullptr);
    ApplyProfile();
}

// Null stands for a line without a profile and shows the full range, no curve and the initial 100%
// and 10%.
void PressurePane::showProfile(const OrvexGDI::CPressureProfile* profile)
{
    // The rollback restores the previous value on leaving, not simply false, so nested use keeps
    // the flag set until the outermost call ends.
    const QScopedValueRollback showing(m_showing, true);
    m_editor->SetPressureRange(profile ? profile->GetRangeUpper() : 1.0, profile ? profile->GetRangeLower() : 0.0);
    // A profile may hold a curve with no points; the editor is then given null, as for no curve at
    // all.
    m_editor->SetPressure(profile && profile->GetProfile().GetPointCount() > 0 ? &profile->GetProfile() : nullptr);
    m_width->setValue(profile ? percentOf(profile->GetWidthScale()) : kInitialWidth);
    m_opacity->setValue(profile ? percentOf(profile->GetOpacityScale()) : kInitialOpacity);
}

void PressurePane::ShowBrushPressure(const OrvexGDI::CStrokeBrushParams& params)
{
    // The editor's curve is not touched, since the brush settings bring only a range and two
    // variances.
    const QScopedValueRollback showing(m_showing, true);
    if (m_editor)
        m_editor->SetPressureRange(params.pressureUpper, params.pressureLower);
    if (m_width)
        m_width->setValue(percentOf(params.widthVariance));
    if (m_opacity)
        m_opacity->setValue(percentOf(params.opacityVariance));
}

void PressurePane::OnUpdatePane(int hint, OCObject*)
{
    if ((hint != 0 && hint != 2 && hint != 3) || !m_editor)
        return;
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // With none or several objects selected the controls keep what they last showed; the same goes
    // for an object that is not a CFilledDo. The count test also guards the front() below.
    if (!selection || selection->GetCount() != 1)
        return;
    const auto* filled = dynamic_cast<const CFilledDo*>(selection->GetObjects().front().get());
    if (!filled)
        return;
    const OrvexGDI::CLineStyle* line = filled->GetLineStyleForRead();
    showProfile(line ? line->GetPressureProfile() : nullptr);
}

CMenu* PressurePane::GetPaneMenu()
{
    return OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_PressurePane"));
}

void PressurePane::OnUpdateManageProfiles(CCmdUI* ui) { ui->Enable(PressureProfileTable::Instance().GetCount() > 0); }

void PressurePane::AddProfile()
{
    if (!m_profiles || !m_editor)
        return;
    // The curve runs level from (0, 1) to (1, 1). It is declared outside the choice below because
    // only its address is passed on.
    O2DDblCurve flat;
    flat.StartCurve({0.0, 1.0});
    flat.AddLine({1.0, 1.0});
    const O2DDblCurve* curve = m_editor->GetPressure() ? m_editor->GetPressure() : &flat;
    PressureProfileTable& table = PressureProfileTable::Instance();
    if (!table.AddProfile(curve, true, QString()))
        return;
    FillProfiles();
    // The new profile is looked up by table index, taken to be the last one, not by row. If no
    // item holds it, findData gives -1, which clears the pick and makes profilePicked return.
    const int added = m_profiles->findData(table.GetCount() - 1);
    m_profiles->setCurrentIndex(added);
    // Picking also applies, so adding a profile changes the selected lines or the defaults too.
    profilePicked(added);
}

void PressurePane::ManageProfiles()
{
    if (!m_profiles)
        return;
    CPressureProfileManagerDlg manager(GetWidget());
    const int picked = m_profiles->currentIndex();
    // The dialog is given a table index, not a combo row; with nothing picked it starts at entry
    // 0.
    manager.SetInitialSelection(picked >= 0 ? m_profiles->itemData(picked).toInt() : 0);
    manager.DoModal();
    FillProfiles();
}
