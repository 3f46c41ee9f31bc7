/*
 * Runs the symbol picker as one conversation between a grid, a row of recent symbols and a few
 * ordinary controls. The two symbol controls report back through the owner callbacks: OnSymbolInfo
 * mirrors the current cell into the code field and subset box, and OnSymbolChosen stores the
 * result and ends the dialog. A font change goes through OnFontChanged, which reloads the
 * character table and map, hands them to the picker and rebuilds the subset list. View, cell size,
 * last symbol and window place live in one static run state that all instances share. OnInitDialog
 * must create the controls before it selects a font, and select a font before it selects a symbol.
 */
#include "dialogs/InsertSymbolDlg.h"

#include "controls/SymbolFontList.h"
#include "controls/SymbolHistoryCtrl.h"
#include "controls/SymbolPickerCtrl.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontConfig.h"
#include "platform/ui/OUIMonitor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// String id of the face name to open on when no symbol with a face name is remembered.
constexpr UINT kDefaultFaceText = 12154;
constexpr UINT kInvalidCodeText = 12155;
constexpr int kSmallCell = 32;
constexpr int kLargeCell = 64;
// Highest value ParseCode accepts, for characters and glyphs alike: FFFF passes, 10000 does not.
constexpr int kLastCode = 0xFFFF;
constexpr int kRegularWeight = 400;

// What the dialog keeps from one opening to the next while the program runs.
struct InsertSymbolRunState {
    InsertSymbol last;
    bool glyphView = false;
    bool large = false;
    // Empty until a place is loaded or saved; setUpResizing reads the user's settings only while
    // it is empty.
    QRect place;
};

// A function-local static is built on first use, so the setters work before any dialog exists.
// Callers get a reference and write straight into the shared state.
InsertSymbolRunState& RunState()
{
    static InsertSymbolRunState state;
    return state;
}

const QString kPlaceSection = QStringLiteral("Settings");
const QString kPlaceValue = QStringLiteral("Insert Symbol Place");

// Null when the application registry has not been set up; both callers then carry on without a
// stored place.
OCRegistry* UserSettings()
{
    const OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

// Where the dialog was last closed, as "left,top,width,height"; a place off every screen moves onto the
// nearest one. Empty when none is stored or it does not read.
QRect StoredPlace()
{
    const OCRegistry* settings = UserSettings();
    QString text;
    if (!settings || !settings->Get(kPlaceSection, kPlaceValue, text))
        return {};
    const QStringList fields = text.split(QLatin1Char(','));
    // Reads all or nothing: a wrong number of fields, a field that is no integer or a size that is
    // not positive drops the whole text, so no half-read rectangle gets out.
    if (fields.size() != 4)
        return {};
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    if (values[2] <= 0 || values[3] <= 0)
        return {};
    // RECT keeps right and bottom one past the last pixel, while QRect's corner points are
    // inclusive, hence the -1 on the way back. "10,20,300,200" becomes right 310 and bottom 220,
    // then the corners (10,20) and (309,219), which QRect again measures as 300 by 200.
    RECT place {values[0], values[1], values[0] + values[2], values[1] + values[3]};
    if (!OUIIsOnScreen(place))
        OUIMoveToNearestMonitor(place);
    return QRect(QPoint(place.left, place.top), QPoint(place.right - 1, place.bottom - 1));
}

void StorePlace(const QRect& place)
{
    if (OCRegistry* settings = UserSettings())
        settings->Set(kPlaceSection, kPlaceValue,
                      QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()));
}

// Pushes the wait cursor for as long as the object lives, so early returns in SelectFont restore
// it too. Qt keeps override cursors on a stack; a copy would pop it twice, which is why copying is
// deleted.
class WaitCursorScope {
public:
    WaitCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorScope() { QApplication::restoreOverrideCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// Puts control in the place of the template's placeholder, under the placeholder's id.
void ReplacePlaceholder(QWidget* placeholder, QWidget* control, int id)
{
    // The geometry is relative to the parent, so control must have been created with the
    // placeholder's own parent, as makeControls does.
    control->setGeometry(placeholder->geometry());
    control->setProperty("ctrlId", id);
    control->setObjectName(placeholder->objectName());
    // The placeholder gives up its id and name, so that a lookup by id finds the new control and
    // not the hidden one.
    placeholder->setProperty("ctrlId", -1);
    placeholder->setObjectName(QString());
    placeholder->hide();
    // The placeholder stays in the tab chain, hidden; placing the control right after it keeps the
    // template's tab order.
    QWidget::setTabOrder(placeholder, control);
    control->show();
}

} // namespace

InsertSymbolDlg::InsertSymbolDlg(QWidget* parent) : OUIResizeDlg(IDD, parent) {}

InsertSymbolDlg::~InsertSymbolDlg() = default;

// Takes effect at the next OnInitDialog; a dialog already open does not move to it.
void InsertSymbolDlg::SetLastSymbol(const InsertSymbol& symbol)
{
    RunState().last = symbol;
}

const InsertSymbol& InsertSymbolDlg::GetLastSymbol()
{
    return RunState().last;
}

// Clears the remembered place as well, so the next opening reads it from the user's settings
// again.
void InsertSymbolDlg::ResetRunState()
{
    RunState() = InsertSymbolRunState();
}

// Upper-cases first, so "u+20ac" reads like "U+20AC": prefix "U+", digits "20AC", value 8364, a
// character. "G+0003" gives glyph 3. Without a prefix glyphView decides, so "41" is character 65
// in one view and glyph 65 in the other.
std::optional<InsertSymbolDlg::TypedCode> InsertSymbolDlg::ParseCode(const QString& text, bool glyphView)
{
    static const QRegularExpression kCode(QStringLiteral("^\\s*([UG]\\+)?([0-9A-F]+)\\s*$"));
    const QRegularExpressionMatch match = kCode.match(text.toUpper());
    if (!match.hasMatch())
        return std::nullopt;
    const QString digits = match.captured(2);
    bool ok = false;
    // Eight hexadecimal digits always fit the number type. A longer text leaves ok false and is
    // refused, leading zeros counted.
    const qulonglong value = digits.size() <= 8 ? digits.toULongLong(&ok, 16) : 0;
    if (!ok || value > kLastCode)
        return std::nullopt;
    const QString prefix = match.captured(1);
    const bool glyph = prefix.isEmpty() ? glyphView : prefix.startsWith(QLatin1Char('G'));
    return TypedCode {int(value), glyph};
}

SymbolPickerCtrl* InsertSymbolDlg::GetPicker() const
{
    return m_picker;
}

SymbolHistoryCtrl* InsertSymbolDlg::GetHistory() const
{
    return m_history;
}

QComboBox* InsertSymbolDlg::fontBox() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(kFont));
}

QComboBox* InsertSymbolDlg::subsetBox() const
{
    return qobject_cast<QComboBox*>(GetDlgItem(kSubset));
}

BOOL InsertSymbolDlg::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    m_active = nullptr;
    makeControls();
    // makeControls creates both controls or neither. Without them the rest of the setup is skipped
    // and TRUE leaves the initial focus to the framework.
    if (!m_picker || !m_history)
        return TRUE;
    m_picker->Init();
    m_history->SetCellSize(kSmallCell, kSmallCell);
    if (QWidget* name = GetDlgItem(kName))
        name->hide();
    InsertSymbolRunState& state = RunState();
    setGlyphView(state.glyphView, false);
    connectControls();
    // The font comes before the symbol, because SelectChar and SetCurrent below work on the font
    // the picker holds by then.
    SelectFont(state.last.faceName.isEmpty() ? LoadResString(kDefaultFaceText) : state.last.faceName);
    // A symbol with a character is found by that character. Character 0 with a glyph index of 0 or
    // more means a glyph without one, which can be shown in glyph view only, so the view is
    // switched before the cell is set.
    if (state.last.character != 0 || state.last.glyphIndex < 0) {
        m_picker->SelectChar(state.last.character, false);
    } else {
        setGlyphView(true, false);
        m_picker->SetCurrent(state.last.glyphIndex);
    }
    setLarge(state.large);
    setUpResizing();
    m_picker->setFocus(Qt::OtherFocusReason);
    // FALSE tells the framework that the focus has been set here and must not be moved to the
    // first control.
    return FALSE;
}

void InsertSymbolDlg::makeControls()
{
    QWidget* pickerPlace = GetDlgItem(kPicker);
    QWidget* recentPlace = GetDlgItem(kRecent);
    if (!pickerPlace || !recentPlace)
        return;
    // The Qt parent owns the new controls; the dialog holds them through QPointer, which turns
    // null if they are destroyed first. The picker must exist before the history, whose
    // constructor takes it.
    m_picker = new SymbolPickerCtrl(pickerPlace->parentWidget());
    m_picker->SetOwner(this);
    ReplacePlaceholder(pickerPlace, m_picker, kPicker);
    m_history = new SymbolHistoryCtrl(m_picker, recentPlace->parentWidget());
    m_history->SetOwner(this);
    ReplacePlaceholder(recentPlace, m_history, kRecent);
}

void InsertSymbolDlg::connectControls()
{
    const auto onClick = [this](int id, void (InsertSymbolDlg::*handler)()) {
        // An id with no button behind it is skipped. The button is also the connection's context,
        // so the handler is disconnected when the button goes.
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, handler] { (this->*handler)(); });
    };
    onClick(kGo, &InsertSymbolDlg::OnGo);
    onClick(kInsert, &InsertSymbolDlg::OnInsert);
    onClick(kLarge, &InsertSymbolDlg::OnLarge);
    onClick(kUnicode, &InsertSymbolDlg::OnUnicode);
    onClick(kGlyphs, &InsertSymbolDlg::OnGlyphs);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the code
    // that fills or selects in these boxes does not call the handlers this way.
    if (QComboBox* fonts = fontBox())
        QObject::connect(fonts, &QComboBox::activated, fonts, [this] { OnFontChanged(); });
    if (QComboBox* subsets = subsetBox())
        QObject::connect(subsets, &QComboBox::activated, subsets, [this] { OnSubsetChosen(); });
}

void InsertSymbolDlg::setUpResizing()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    RzInit(window, true);
    const struct {
        int id;
        int flags;
    } kAnchors[] = {{5152, 0},     {kFont, 0},       {kSubset, 0x1},   {5153, 0x1},      {kPicker, 0x1100},
                    {kRecent, 0x110}, {kName, 0x110}, {5148, 0x11},     {kUnicode, 0x11}, {kGlyphs, 0x11},
                    {kLarge, 0x11}, {5154, 0x10},     {kCode, 0x10},    {kGo, 0x10},      {int(IDCANCEL), 0x11},
                    {kInsert, 0x11}};
    for (const auto& anchor : kAnchors)
        RzAddControl(anchor.id, anchor.flags);
    // A reference into the run state: a place loaded from the settings is remembered there at
    // once, and later openings in the same run use it without reading the settings again.
    QRect& place = RunState().place;
    if (place.isEmpty())
        place = StoredPlace();
    RzLoadPosition(place);
    // finished comes after acceptance and rejection alike, so cancelling keeps the window's place
    // too. The settings are written only when RzSavePosition reports success.
    QObject::connect(window, &QDialog::finished, window, [this] {
        if (RzSavePosition(RunState().place))
            StorePlace(RunState().place);
    });
}

// Enumerates the installed fonts if that has not happened yet, then fills the box once; a box that
// already has rows is left as it is.
void InsertSymbolDlg::refreshFonts()
{
    FontList& installed = FontList::Installed();
    if (installed.IsEmpty())
        installed.EnumerateInstalled();
    QComboBox* fonts = fontBox();
    if (!fonts || fonts->count() > 0)
        return;
    const QString remembered = fonts->currentText();
    std::vector<int> order(installed.Items().size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // Sorts indexes and leaves the font list itself alone. The index travels as the row's data, so
    // with the list "Zeta", "alpha" the box shows alpha with data 1, then Zeta with data 0.
    // OnFontChanged must therefore read the data and never the row number.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return installed.Items()[a].GetFaceName().compare(installed.Items()[b].GetFaceName(), Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker blocker(fonts);
    for (const int i : order)
        fonts->addItem(installed.Items()[i].GetFaceName(), i);
    const int again = fonts->findText(remembered, Qt::MatchExactly);
    fonts->setCurrentIndex(again);
    if (again < 0)
        OnFontChanged();
}

void InsertSymbolDlg::SelectFont(const QString& name)
{
    const WaitCursorScope wait;
    QComboBox* fonts = fontBox();
    if (!fonts)
        return;
    if (fonts->count() == 0)
        refreshFonts();
    int found = fonts->findText(name, Qt::MatchExactly);
    if (found < 0 && !name.isEmpty()) {
        // A name no family carries (a Windows face on this desktop) opens on the family fontconfig stands in.
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(name, kRegularWeight, false);
        if (!matches.empty() && matches.front().familyFound)
            found = fonts->findText(matches.front().family, Qt::MatchExactly);
    }
    {
        const QSignalBlocker blocker(fonts);
        fonts->setCurrentIndex(found);
    }
    // Called directly because the selection above was made with signals blocked. With no match the
    // index is -1, and this clears the picker.
    OnFontChanged();
}

void InsertSymbolDlg::OnFontChanged()
{
    QComboBox* fonts = fontBox();
    QComboBox* subsets = subsetBox();
    if (!fonts || !subsets || !m_picker)
        return;
    const FontList& installed = FontList::Installed();
    const int row = fonts->currentIndex() >= 0 ? fonts->currentData().toInt() : -1;
    const FontListItem* font = row >= 0 && row < int(installed.Items().size()) ? &installed.Items()[row] : nullptr;
    // Compares item addresses: choosing the same font again keeps the loaded table and the current
    // cell. A null font does not return here, so that the picker is cleared below.
    if (font && font == m_picker->GetFontItem())
        return;
    m_mapLoaded = false;
    const QSignalBlocker blocker(subsets);
    subsets->clear();
    // A font can load its table while m_mapLoaded stays false. Its characters are then shown, but
    // both view buttons are disabled and the view is forced back to characters.
    if (font && font->LoadCharacterTable(m_table, m_map, &m_mapLoaded)) {
        m_picker->SetFont(font, &m_table, &m_map, m_mapLoaded);
        // Lists just the subsets in which the font has characters. Each row carries its subset
        // number as data, since row and number differ once a subset is left out.
        for (int subset = 0; subset < GetUnicodeSubsetCount(); ++subset)
            if (m_table.CountInSubset(subset) > 0)
                subsets->addItem(GetUnicodeSubsetName(subset), subset);
        subsets->setCurrentIndex(subsets->count() > 0 ? 0 : -1);
    } else {
        m_picker->SetFont(nullptr, nullptr, nullptr, false);
    }
    if (QWidget* unicode = GetDlgItem(kUnicode))
        unicode->setEnabled(m_mapLoaded);
    if (QWidget* glyphs = GetDlgItem(kGlyphs))
        glyphs->setEnabled(m_mapLoaded);
    if (!m_mapLoaded)
        setGlyphView(false, false);
}

void InsertSymbolDlg::OnSubsetChosen()
{
    QComboBox* subsets = subsetBox();
    if (!subsets || subsets->currentIndex() < 0 || !m_picker)
        return;
    // Read first: leaving glyph view moves the current cell, which selects its own subset in the box.
    const int subset = subsets->currentData().toInt();
    setGlyphView(false, false);
    m_picker->SelectChar(GetUnicodeSubsetFirstChar(subset), true);
}

void InsertSymbolDlg::OnSymbolInfo(SymbolCtrlBase&, const InsertSymbol& symbol)
{
    // Writes a form ParseCode reads back the same in either view: character 0x20AC gives "U+20AC",
    // glyph 3 without a character gives "G+0003". Hexadecimal digits come out in lower case, so
    // the whole text is upper-cased afterwards.
    const QString code = symbol.character ? QStringLiteral("U+%1").arg(int(symbol.character), 4, 16, QLatin1Char('0'))
                                          : QStringLiteral("G+%1").arg(symbol.glyphIndex, 4, 16, QLatin1Char('0'));
    SetDlgItemText(kCode, code.toUpper());
    if (QComboBox* subsets = subsetBox()) {
        const int subset = symbol.character ? FindUnicodeSubset(symbol.character) : -1;
        const QSignalBlocker blocker(subsets);
        // A subset missing from the box makes findData return -1, which leaves the box with no
        // selection, as for a glyph without a character.
        subsets->setCurrentIndex(subset >= 0 ? subsets->findData(subset) : -1);
    }
    if (QWidget* insert = GetDlgItem(kInsert))
        insert->setEnabled(symbol.IsValid());
}

// Result, run state and history are all updated before EndDialog, so a caller that sees IDOK can
// read GetResult at once.
void InsertSymbolDlg::OnSymbolChosen(SymbolCtrlBase&, const InsertSymbol& symbol)
{
    RunState().last = symbol;
    m_result = symbol;
    if (m_history)
        m_history->AddSymbol(symbol);
    EndDialog(IDOK);
}

void InsertSymbolDlg::OnGo()
{
    if (!m_picker)
        return;
    const std::optional<TypedCode> code = ParseCode(GetDlgItemText(kCode), RunState().glyphView);
    if (!code) {
        // An unreadable code leaves view, cell and typed text as they were, and the dialog stays
        // open.
        OCMessageBox(LoadResString(kInvalidCodeText), MB_OK);
        return;
    }
    if (code->glyph) {
        setGlyphView(true, false);
        m_picker->SetCurrent(code->value);
    } else {
        m_picker->SelectChar(char32_t(code->value), false);
    }
    m_picker->setFocus(Qt::OtherFocusReason);
}

void InsertSymbolDlg::OnInsert()
{
    QWidget* code = GetDlgItem(kCode);
    // While the code field has the focus, Insert acts as Go: it moves to the typed code and does
    // not end the dialog.
    if (code && code->hasFocus()) {
        OnGo();
        return;
    }
    // The grid or the recent row, whichever last reported the focus; nothing happens before one of
    // them has.
    if (m_active)
        m_active->Activate();
}

void InsertSymbolDlg::OnLarge()
{
    setLarge(IsDlgButtonChecked(kLarge) == 1);
    if (m_picker)
        m_picker->setFocus(Qt::OtherFocusReason);
}

// The one place where the view changes, which keeps the run state, the two buttons and the picker
// in step. Setting the buttons from code emits no clicked signal, so OnUnicode and OnGlyphs are
// not called again.
void InsertSymbolDlg::setGlyphView(bool glyphs, bool focusPicker)
{
    RunState().glyphView = glyphs;
    CheckDlgButton(kUnicode, glyphs ? 0 : 1);
    CheckDlgButton(kGlyphs, glyphs ? 1 : 0);
    if (!m_picker)
        return;
    m_picker->SetGlyphMode(glyphs);
    if (focusPicker)
        m_picker->setFocus(Qt::OtherFocusReason);
}

void InsertSymbolDlg::setLarge(bool large)
{
    RunState().large = large;
    CheckDlgButton(kLarge, large ? 1 : 0);
    if (m_picker) {
        const int size = large ? kLargeCell : kSmallCell;
        m_picker->SetCellSize(size, size);
    }
    // The recent row keeps its small cells and is just repainted.
    if (m_history)
        m_history->update();
}

void InsertSymbolDlg::OnSymbolCtrlFocus(SymbolCtrlBase& control)
{
    if (m_active == &control)
        return;
    // The control losing the active role has to repaint too. update() only schedules that, so
    // m_active already names the new control when the painting happens.
    if (m_active)
        m_active->update();
    m_active = &control;
}

bool InsertSymbolDlg::IsActiveSymbolCtrl(const SymbolCtrlBase& control) const
{
    return m_active == &control;
}
