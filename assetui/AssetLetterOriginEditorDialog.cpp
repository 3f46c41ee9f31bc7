/*
 * Shows letters in a grid and lets the user tune one at a time, with an enlarged editor and a row
 * of fields following the grid's selection. Opening builds the controls, fills the grid from the
 * document's asset pack and then loads editor and fields from the selected cell. Edits travel the
 * other way: typed text and committed values both end in ApplyField, which updates the cell and
 * the editor together, while the character has its own handler. Accepting copies the cells into
 * the letters. Placement is done by hand in Layout, driven by an event filter on the dialog
 * window.
 */
#include "assetui/AssetLetterOriginEditorDialog.h"

#include "assets/AssetLetter.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPack.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetLetterAlignmentCell.h"
#include "assetui/AssetLetterAlignmentEditor.h"
#include "assetui/AssetLetterAlignmentGrid.h"
#include "dialogs/KeyboardDlg.h"
#include "document/DrawingScale.h"
#include "document/VantilDoc.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include <climits>

namespace {

// Cells, grid and editor are given their values in this unit; whatever a field shows is converted
// to it before ApplyField is called.
constexpr OCUnit::UnitId kOriginUnit{OCUnit::kInternal, 1.0};
constexpr int kOriginCellSide = 50;
constexpr int kOriginCellStyle = 4;
constexpr int kOriginCategoryStyle = 8;
constexpr int kOriginZoom = 50;
constexpr int kOriginRow = 20;
constexpr int kOriginFieldWidth = 70;
constexpr QSize kOriginStartSize(1024, 573);
// Dialog units of the margin and the gap, at the template font's 1.5 x 1.625 pixels a unit.
constexpr int kOriginMargin = 10;
constexpr int kOriginGap = 6;

// Where the dialog was when it last closed in this run of the program.
QRect& originLastPlace()
{
    // Shared by every instance of the dialog. It starts as a null rectangle, which is what
    // RzLoadPosition receives on the first opening.
    static QRect place;
    return place;
}

QString originFieldName(int id)
{
    // The vertical offset has no case of its own: its name is the default, so a new field id needs
    // a case here or it will share that name.
    switch (id) {
    case CAssetLetterOriginEditorDialog::kBaselineId:
        return QStringLiteral("baselineField");
    case CAssetLetterOriginEditorDialog::kLeftSpaceId:
        return QStringLiteral("leftSpaceField");
    case CAssetLetterOriginEditorDialog::kRightSpaceId:
        return QStringLiteral("rightSpaceField");
    default:
        return QStringLiteral("yOffsetField");
    }
}

} // namespace

// Watches the dialog window from outside: a resize lays the controls out again, and hiding the
// window, however it is closed, saves its place.
class CAssetLetterOriginEditorDialog::LayoutFilter : public QObject {
public:
    LayoutFilter(CAssetLetterOriginEditorDialog& owner, QObject* parent) : QObject(parent), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_owner.Layout();
        else if (event->type() == QEvent::Hide)
            m_owner.RememberPlace();
        // The base filter returns false, so the window still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned; the dialog object has to exist for as long as the window can send it events.
    CAssetLetterOriginEditorDialog& m_owner;
};

// Only stores the document, which may be null: the fields then keep their default display unit and
// the grid stays empty. Controls are created in OnInitDialog.
CAssetLetterOriginEditorDialog::CAssetLetterOriginEditorDialog(CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_document(document)
{
}

// Defined here because the header only forward-declares OUIUnitSpinningEdit, and destroying the
// unique_ptr members needs the complete type.
CAssetLetterOriginEditorDialog::~CAssetLetterOriginEditorDialog() = default;

// Null for a foreign id and for a field not yet created; OnNotify and OnFieldText use that to
// ignore what is not theirs.
OUIUnitSpinningEdit* CAssetLetterOriginEditorDialog::GetField(int id) const
{
    switch (id) {
    case kBaselineId:
        return m_baseline.get();
    case kLeftSpaceId:
        return m_leftSpace.get();
    case kRightSpaceId:
        return m_rightSpace.get();
    case kYOffsetId:
        return m_yOffset.get();
    default:
        return nullptr;
    }
}

// Null without a grid, without a selection, or when the selected cell is of another type, so
// callers test the result each time.
CAssetLetterAlignmentCell* CAssetLetterOriginEditorDialog::SelectedCell() const
{
    return m_grid ? dynamic_cast<CAssetLetterAlignmentCell*>(m_grid->GetCurSel()) : nullptr;
}

// The order matters: InitGrid adds the category FillGrid needs, and FillGrid settles selection and
// baseline before the three updates read them. SetInitialSelection has to be called before this
// runs.
BOOL CAssetLetterOriginEditorDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    m_initialised = true;
    QDialog* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    CreateControls();
    InitGrid();
    FillGrid();
    UpdateControlStates();
    UpdateEditor();
    UpdateFields();
    // The default size comes first so that a remembered place, loaded afterwards, can replace it.
    window->resize(kOriginStartSize);
    RzInit(window);
    RzLoadPosition(originLastPlace());
    // The filter goes in after the sizing above, so those resizes do not reach it and Layout has
    // to be called once by hand.
    window->installEventFilter(new LayoutFilter(*this, window));
    Layout();
    // By Win32 convention FALSE says that the focus has already been placed; UpdateFields puts it
    // in the character field when a letter is selected.
    return FALSE;
}

// Replaces the template's control of this id with a spinning unit edit. The old control is deleted
// first so that the id is free for the new one; deleting a null result does nothing.
std::unique_ptr<OUIUnitSpinningEdit> CAssetLetterOriginEditorDialog::MakeField(int id, bool baseline)
{
    delete GetDlgItem(id);
    auto field = std::make_unique<OUIUnitSpinningEdit>(-1);
    field->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kOriginFieldWidth, kOriginRow), this, UINT(id));
    field->SetUnit(kOriginUnit);
    // The baseline cannot go below 0, while the spaces and the offset may be negative.
    field->SetRange(OCUnit(baseline ? 0.0 : double(INT_MIN), kOriginUnit), OCUnit(double(INT_MAX), kOriginUnit));
    // Only the display follows the drawing scale's world unit; the field's own unit stays
    // kOriginUnit.
    if (m_document && m_document->GetDrawingScale()) {
        const CDrawingScale::Unit unit = m_document->GetDrawingScale()->GetWorldUnit();
        field->SetDisplayUnit({unit.first, unit.second});
    }
    if (QLineEdit* edit = field->GetEdit()) {
        edit->setObjectName(originFieldName(id));
        // textEdited is emitted for the user's typing but not for setText, unlike the textChanged
        // used for the character field.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, id](const QString& text) { OnFieldText(id, text); });
    }
    return field;
}

void CAssetLetterOriginEditorDialog::CreateControls()
{
    QDialog* window = GetDialogWindow();
    m_grid = new CAssetLetterAlignmentGrid;
    m_grid->CreateFromStatic(window, kGridId);
    m_grid->setObjectName(QStringLiteral("letterGrid"));
    // Code 0 is taken as a change of selection; other codes are ignored.
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint) -> long {
        if (code == 0)
            OnGridSelChange();
        return 0;
    });
    m_editor = new CAssetLetterAlignmentEditor;
    m_editor->CreateFromPlaceholder(window, kEditorId);
    m_editor->SetZoom(kOriginZoom);
    m_character = qobject_cast<QLineEdit*>(GetDlgItem(kCharacterId));
    if (m_character) {
        // One UTF-16 unit at most, matching the single char16_t a cell stores.
        m_character->setMaxLength(1);
        // textChanged also fires for setText, and OnChoose relies on this: it only sets the text,
        // and this handler carries the character into the cell.
        QObject::connect(m_character, &QLineEdit::textChanged, m_character,
                         [this](const QString& text) { OnCharacterChange(text); });
    }
    m_leftSpace = MakeField(kLeftSpaceId, false);
    m_rightSpace = MakeField(kRightSpaceId, false);
    m_baseline = MakeField(kBaselineId, true);
    m_yOffset = MakeField(kYOffsetId, false);
    if (auto* choose = qobject_cast<QAbstractButton*>(GetDlgItem(kChooseId)))
        QObject::connect(choose, &QAbstractButton::clicked, choose, [this] { OnChoose(); });
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpId)))
        QObject::connect(help, &QAbstractButton::clicked, help, [this] { OnHelp(); });
}

// Leaves exactly one open category of 50 by 50 cells. FillGrid returns early without it, and OnOK
// collects its letters from the first category.
void CAssetLetterOriginEditorDialog::InitGrid()
{
    m_grid->Clear();
    auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>(QString());
    category->SetCellStyle(kOriginCellStyle);
    category->SetCellWidth(kOriginCellSide);
    category->SetCellHeight(kOriginCellSide);
    category->AddCategoryStyle(kOriginCategoryStyle, false);
    category->SetOpen(true);
    m_grid->AddCategory(std::move(category));
}

void CAssetLetterOriginEditorDialog::FillGrid()
{
    AssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
    if (!m_grid || !pack || m_grid->GetTopLevelCount() == 0)
        return;
    auto* category = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(m_grid->GetRoot().GetAt(0));
    int count = 0;
    {
        // The lock covers the reading of the letter table and ends before the grid works out its
        // scales.
        const AssetPackLock lock(pack);
        CAssetLetterTable* letters = pack->GetLetterTable();
        for (size_t i = 0; letters && i < letters->GetCount(); ++i)
            if (const CPtr<CAssetLetter> letter = letters->GetAt(i))
                m_grid->AddCell(std::make_unique<CAssetLetterAlignmentCell>(letter.get()), category);
        // Counts table entries, including null ones that got no cell, so the selection below is
        // also checked against the category's own count. With 5 entries of which one is null,
        // there are 4 cells and index 4 selects nothing.
        count = letters ? int(letters->GetCount()) : 0;
    }
    m_grid->UpdateCellScales();
    // Sets the grid's shared baseline, which UpdateEditor and UpdateFields read, so it has to run
    // before them and after the cells are added.
    m_grid->ComputeBaseline();
    m_grid->RecalcScrollbar();
    if (count > 0 && m_initialSelection >= 0 && m_initialSelection < category->GetCount())
        m_grid->SetCurSel(category->GetAt(m_initialSelection), false, false, true);
}

void CAssetLetterOriginEditorDialog::UpdateControlStates()
{
    // The baseline belongs to all letters and stays editable without a selection; the other
    // controls act on one cell and need it.
    const bool chosen = SelectedCell() != nullptr;
    if (m_baseline)
        m_baseline->EnableWindow(TRUE);
    for (OUIUnitSpinningEdit* field : {m_leftSpace.get(), m_rightSpace.get(), m_yOffset.get()})
        if (field)
            field->EnableWindow(chosen);
    for (const int id : {kCharacterId, kChooseId})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(chosen);
}

void CAssetLetterOriginEditorDialog::UpdateEditor()
{
    if (!m_editor || !m_grid)
        return;
    // The baseline is passed on even without a selection. In that case the editor keeps the letter
    // it had.
    m_editor->SetBaseline(m_grid->GetBaseline());
    CAssetLetterAlignmentCell* cell = SelectedCell();
    if (!cell)
        return;
    m_editor->SetLetter(cell->GetLetter());
    m_editor->SetLeftSpace(cell->GetLeftSpace());
    m_editor->SetRightSpace(cell->GetRightSpace());
    m_editor->SetYOffset(cell->GetYOffset());
}

void CAssetLetterOriginEditorDialog::UpdateFields()
{
    if (m_baseline && m_grid)
        m_baseline->SetValue(m_grid->GetBaseline());
    CAssetLetterAlignmentCell* cell = SelectedCell();
    if (!cell)
        return;
    if (m_character) {
        // Character 0 means none and shows as empty text; OnCharacterChange maps it back the same
        // way. A differing text triggers that handler at once, which writes the character back
        // into the same cell, so the selection must already be the new one.
        m_character->setText(cell->GetCharacter() ? QString(QChar(cell->GetCharacter())) : QString());
        m_character->setFocus();
    }
    m_leftSpace->SetValue(cell->GetLeftSpace());
    m_rightSpace->SetValue(cell->GetRightSpace());
    m_yOffset->SetValue(cell->GetYOffset());
}

// The controls are enabled first because Qt ignores setFocus on a disabled widget, and
// UpdateFields moves the focus to the character field.
void CAssetLetterOriginEditorDialog::OnGridSelChange()
{
    UpdateControlStates();
    UpdateEditor();
    UpdateFields();
}

void CAssetLetterOriginEditorDialog::OnCharacterChange(const QString& text)
{
    if (CAssetLetterAlignmentCell* cell = SelectedCell())
        cell->SetCharacter(text.isEmpty() ? char16_t(0) : text.at(0).unicode());
}

// Follows the typing live. Text that does not parse, such as a half-finished entry, leaves the
// last applied value in place, and the field itself is not rewritten, so the cursor is
// undisturbed. Holding to the range is left to the commit in OnNotify.
void CAssetLetterOriginEditorDialog::OnFieldText(int id, const QString& text)
{
    OUIUnitSpinningEdit* field = GetField(id);
    if (!field)
        return;
    OCUnit value;
    if (!value.ParseUnits(text, field->GetUnitCtrl().GetShownUnit()))
        return;
    value.Convert(kOriginUnit);
    ApplyField(id, value);
}

// Expects a value in kOriginUnit. The baseline goes to grid and editor and needs no selection;
// other ids change the selected cell and the editor, which must stay in step because the editor
// holds its own copies.
void CAssetLetterOriginEditorDialog::ApplyField(int id, const OCUnit& value)
{
    if (id == kBaselineId) {
        m_grid->SetBaseline(value);
        m_editor->SetBaseline(value);
        return;
    }
    CAssetLetterAlignmentCell* cell = SelectedCell();
    if (!cell)
        return;
    if (id == kLeftSpaceId) {
        cell->SetLeftSpace(value);
        m_editor->SetLeftSpace(value);
    } else if (id == kRightSpaceId) {
        cell->SetRightSpace(value);
        m_editor->SetRightSpace(value);
    } else if (id == kYOffsetId) {
        cell->SetYOffset(value);
        m_editor->SetYOffset(value);
    }
    m_grid->update();
}

BOOL CAssetLetterOriginEditorDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == OUIUnitSpinningEdit::kNotifyCommitted) {
        // A committed value is held to the field's range; take it as the field shows it.
        if (OUIUnitSpinningEdit* field = GetField(int(header->idFrom))) {
            OCUnit value;
            // A field without a readable value changes nothing, but the notification still counts
            // as handled.
            if (field->GetValue(value)) {
                value.Convert(kOriginUnit);
                ApplyField(int(header->idFrom), value);
            }
            if (result)
                *result = 1;
            return TRUE;
        }
    }
    return OUIResizeDlg::OnNotify(wParam, lParam, result);
}

void CAssetLetterOriginEditorDialog::OnChoose()
{
    CAssetLetterAlignmentCell* cell = SelectedCell();
    if (!cell)
        return;
    const QSize size(kOriginCellSide, kOriginCellSide);
    // The picker starts from the cell's present character and a picture of the letter at cell
    // size.
    KeyboardDlg picker(cell->GetCharacter(), cell->Picture(size), GetDialogWindow());
    if (picker.DoModal() != IDOK || !m_character)
        return;
    // Setting the text is enough: the field's textChanged handler stores it in the cell. A picked
    // character of 0 clears it.
    m_character->setText(picker.GetChar() ? QString(QChar(picker.GetChar())) : QString());
}

// Writes each cell's four values to its letter: left space becomes the A width, right space the C
// width. The baseline is not stored in the letters. The base call comes last, once all letters are
// written.
void CAssetLetterOriginEditorDialog::OnOK()
{
    if (m_grid) {
        for (CAssetLetterAlignmentCell* cell : m_grid->LetterCells()) {
            CAssetLetter* letter = cell->GetLetter();
            if (!letter)
                continue;
            letter->SetChar(cell->GetCharacter());
            letter->SetAWidth(cell->GetLeftSpace());
            letter->SetCWidth(cell->GetRightSpace());
            letter->SetYOffset(cell->GetYOffset());
        }
    }
    OUIResizeDlg::OnOK();
}

void CAssetLetterOriginEditorDialog::OnHelp() { OCWinHelp(kHelpContext, HELP_CONTEXT); }

void CAssetLetterOriginEditorDialog::RememberPlace() { RzSavePosition(originLastPlace()); }

// Places everything in pixels from the window's present size, bottom up: buttons, then the field
// row's space, then the views. It does nothing until grid and editor exist.
void CAssetLetterOriginEditorDialog::Layout()
{
    QDialog* window = GetDialogWindow();
    if (!m_initialised || !window || !m_grid || !m_editor)
        return;
    const QRect inner = window->rect().adjusted(kOriginMargin, kOriginMargin, -kOriginMargin, -kOriginMargin);
    // Cancel in the bottom-right corner, OK and Help to its left.
    int right = inner.right() + 1;
    int buttonsTop = inner.bottom() + 1;
    // Cancel has to come first: its height sets the top edge the other buttons share. QRect's
    // right() and bottom() are the last pixel inside, hence the + 1 in the edges.
    for (const int id : {int(IDCANCEL), int(IDOK), kHelpId}) {
        QWidget* button = GetDlgItem(id);
        if (!button)
            continue;
        const QSize size = button->size();
        if (id == IDCANCEL)
            buttonsTop = inner.bottom() + 1 - size.height();
        button->move(right - size.width(), buttonsTop);
        right -= size.width() + kOriginGap;
    }
    // The views: the grid in whole 50-pixel columns over about half the width, the editor beside it.
    const int viewsBottom = buttonsTop - kOriginGap - kOriginMargin - kOriginRow;
    const int scrollWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // At a window width of 1024 the inner width is 1004, so (1004 - 6) / 2 - 4 = 495 gives 9
    // columns, 450 pixels of cells. A very narrow window still gets one.
    const int columns = std::max(1, ((inner.width() - kOriginGap) / 2 - 4) / kOriginCellSide);
    const QRect gridRect(inner.left(), inner.top(), scrollWidth + 4 + kOriginCellSide * columns, viewsBottom - inner.top());
    m_grid->setGeometry(gridRect);
    const int editorLeft = gridRect.right() + 1 + kOriginGap;
    m_editor->setGeometry(editorLeft, inner.top(), inner.right() + 1 - editorLeft, gridRect.height());
    // One row of labelled fields below the views.
    const int rowTop = viewsBottom + kOriginGap;
    const QFontMetrics metrics(window->font());
    // Puts an optional label and its field at left and returns the field's right edge, counting
    // the 70 pixels even if the field is missing. A label 15 pixels high starts at rowTop + 11 - 8
    // = rowTop + 3, centred on the row.
    const auto place = [&](int labelId, OUIUnitSpinningEdit* field, int left) {
        int x = left;
        if (auto* label = qobject_cast<QLabel*>(GetDlgItem(labelId))) {
            const QSize text(metrics.horizontalAdvance(label->text()) + 4, metrics.height());
            label->setGeometry(x, rowTop + 11 - (text.height() + 1) / 2, text.width(), text.height());
            x += text.width();
        }
        if (field && field->GetWidget())
            field->GetWidget()->setGeometry(x, rowTop, kOriginFieldWidth, kOriginRow);
        return x + kOriginFieldWidth;
    };
    const int afterBaseline = place(5271, m_baseline.get(), inner.left());
    // The spaces and the offset start at the editor's left edge, below the view they affect;
    // baseline and character stay below the grid.
    const int afterLeft = place(5265, m_leftSpace.get(), editorLeft);
    const int afterRight = place(5268, m_rightSpace.get(), afterLeft + kOriginGap);
    place(5273, m_yOffset.get(), afterRight + kOriginGap);
    // Label, character field and button follow one another without gaps; x advances only past the
    // ones that exist.
    int x = afterBaseline + kOriginGap;
    if (QWidget* label = GetDlgItem(5275)) {
        const int w = metrics.horizontalAdvance(static_cast<QLabel*>(label)->text()) + 4;
        label->setGeometry(x, rowTop + 11 - (metrics.height() + 1) / 2, w, metrics.height());
        x += w;
    }
    if (m_character) {
        m_character->setGeometry(x, rowTop, 23, 19);
        x += 23;
    }
    if (QWidget* choose = GetDlgItem(kChooseId))
        choose->move(x, rowTop - 2);
}
