/*
 * Builds a form at run time from a snippet's parameters, choosing each row's control by the
 * parameter's kind. m_rows runs parallel to the parameters, so one index serves both, and every
 * parameter needs its row. Browse and TakeSound change a row, ValueOf reads a row back as text,
 * and only OnOK writes to the snippet, so Cancel leaves it untouched.
 */
#include "dialogs/ScriptSnippetDlg.h"

#include "dialogs/ColourPickerDlg.h"
#include "document/DocumentTempFiles.h"
#include "document/FrameMarker.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCFileDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <climits>

namespace {
constexpr unsigned kParametersCaption = 982;
constexpr unsigned kAllFieldsNeeded = 956;
constexpr unsigned kSoundFilter = 8247;
constexpr unsigned kSoundNotCopied = 4586;

// Names offered in the drop-down lists. Markers are gathered spread by spread, leaving out those
// without a name. A null document or another kind gives an empty list, and the user can still type
// a name.
QStringList namesFor(CVantilDoc* document, const QString& kind)
{
    QStringList names;
    if (!document)
        return names;
    if (kind == QLatin1String("OBJECT") || kind == QLatin1String("SUBMOVIE")) {
        document->GetObjectNames(names, kind == QLatin1String("SUBMOVIE"));
    } else if (kind == QLatin1String("MARKER")) {
        for (int f = 0; f < document->GetSpreadCount(); ++f) {
            const CPtr<CSpread> spread = document->GetSpread(f);
            if (spread && !spread->GetFrameMarker().GetName().isEmpty())
                names.push_back(spread->GetFrameMarker().GetName());
        }
    }
    return names;
}

// 0xRRGGBB text as a colour (black when it is not a number).
QColor colourOf(const QString& text)
{
    bool ok = false;
    // Base 16 takes the text with or without "0x": "0xFF8000" gives red 255, green 128, blue 0.
    const uint value = text.trimmed().toUInt(&ok, 16);
    return ok ? QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) : QColor(0, 0, 0);
}
} // namespace

CScriptSnippetDlg::CScriptSnippetDlg(CVantilDoc* document, CScriptSnippet& snippet, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_document(document), m_snippet(snippet)
{
}

BOOL CScriptSnippetDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QWidget* window = GetWidget();
    if (!window)
        return TRUE;
    window->setWindowTitle(m_snippet.GetName() + QLatin1Char(' ') + LoadResString(kParametersCaption));
    for (int i = 0; i < m_snippet.GetParameterCount(); ++i) {
        const CScriptSnippet::Parameter& p = m_snippet.GetParameter(i);
        Row row;
        row.label = new QLabel(p.label, window);
        if (p.kind == QLatin1String("PIXEL") || p.kind == QLatin1String("INT")) {
            auto* spin = new QSpinBox(window);
            const int low = p.minimum.isEmpty() ? INT_MIN : p.minimum.toInt();
            const int high = p.maximum.isEmpty() ? INT_MAX : p.maximum.toInt();
            // An empty bound leaves that side open. Swapped bounds are put in order, as Qt would
            // otherwise shrink the range to one value: minimum 100 with maximum 10 gives 10 to
            // 100. The range must precede setValue, which cuts the value to the range in force, at
            // first 0 to 99.
            spin->setRange(std::min(low, high), std::max(low, high));
            spin->setValue(p.value.toInt());
            row.control = spin;
        } else if (p.kind == QLatin1String("FLOAT")) {
            auto* spin = new QDoubleSpinBox(window);
            // Set before the range and value, because Qt rounds both to the decimals in force;
            // with its default of two, 0.001 would become 0. Six also matches what ValueOf writes
            // with "%f".
            spin->setDecimals(6);
            const double low = p.minimum.isEmpty() ? -1e9 : p.minimum.toDouble();
            const double high = p.maximum.isEmpty() ? 1e9 : p.maximum.toDouble();
            spin->setRange(std::min(low, high), std::max(low, high));
            spin->setValue(p.value.toDouble());
            row.control = spin;
        } else if (p.kind == QLatin1String("STRING") || p.kind == QLatin1String("VARIABLE")) {
            row.control = new QLineEdit(p.value, window);
        } else if (p.kind == QLatin1String("OBJECT") || p.kind == QLatin1String("SUBMOVIE") ||
                   p.kind == QLatin1String("MARKER")) {
            auto* combo = new QComboBox(window);
            combo->setEditable(true);
            combo->addItems(namesFor(m_document, p.kind));
            // Comes after addItems, since filling an empty combo box selects its first entry. The
            // value is shown even when the list lacks it.
            combo->setEditText(p.value);
            row.control = combo;
        } else if (p.kind == QLatin1String("SOUND")) {
            row.control = new QLineEdit(p.value, window);
            row.browse = new QPushButton(QStringLiteral("..."), window);
            // A SOUND parameter has no lower bound; its minimum field carries the base name of the
            // stored copy, and OnOK writes it back there.
            row.storedName = p.minimum;
        } else if (p.kind == QLatin1String("COLOUR")) {
            row.control = new QPushButton(window);
            // The button only displays the colour; the value itself lives in the row.
            row.colour = colourOf(p.value);
        } else {
            OC_VERIFY(CScriptSnippet::IsKnownKind(p.kind));
        }
        // A row is added even for a kind that got no control, so the indices still match the
        // parameters.
        m_rows.push_back(row);
        if (m_rows.back().colour.isValid())
            ShowColour(m_rows.back());
        // In a COLOUR row the control itself opens the picker; a SOUND row has a separate button.
        QPushButton* browse = p.kind == QLatin1String("COLOUR") ? qobject_cast<QPushButton*>(row.control) : row.browse;
        if (browse) {
            // Keeps Enter from pressing this button in place of the dialog's default one.
            browse->setAutoDefault(false);
            // The index is captured, not a reference to the row, because m_rows may still
            // reallocate as it grows.
            QObject::connect(browse, &QPushButton::clicked, browse, [this, i] { Browse(i); });
        }
    }
    window->resize(400, kRowHeight * m_snippet.GetParameterCount() + kButtonsHeight);
    Layout();
    for (const Row& row : m_rows) {
        if (row.control || row.browse) {
            (row.control ? row.control : row.browse)->setFocus();
            // FALSE tells the dialog that the focus has already been set.
            return FALSE;
        }
    }
    return TRUE;
}

void CScriptSnippetDlg::Layout()
{
    QWidget* window = GetWidget();
    if (!window)
        return;
    const int w = window->width();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int top = 8 + kRowHeight * static_cast<int>(i);
        Row& row = m_rows[i];
        row.label->setGeometry(8, top, w - 16, 14);
        // In a window 400 wide, a control alone is 384 wide and ends at 392. Beside a browse
        // button it is 344 wide and ends at 352, and the button spans 356 to 392.
        if (row.control)
            row.control->setGeometry(8, top + 14, (row.browse ? w - 48 : w - 8) - 8, 22);
        if (row.browse)
            row.browse->setGeometry(w - 44, top + 14, 36, 22);
    }
    // The buttons sit below the last row. At width 400, Cancel spans 320 to 392 and OK 244 to 316.
    const int buttons = 8 + kRowHeight * static_cast<int>(m_rows.size());
    if (QWidget* cancel = GetDlgItem(IDCANCEL))
        cancel->setGeometry(w - 8 - 72, buttons, 72, 24);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setGeometry(w - 8 - 72 - 4 - 72, buttons, 72, 24);
}

void CScriptSnippetDlg::ShowColour(Row& row)
{
    if (auto* button = qobject_cast<QPushButton*>(row.control)) {
        button->setText(row.colour.name());
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(row.colour.name()));
    }
}

QWidget* CScriptSnippetDlg::GetParameterControl(int i) const
{
    // Null for an index outside the rows, and also for a row whose kind has no control.
    return i >= 0 && i < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(i)].control : nullptr;
}

QPushButton* CScriptSnippetDlg::GetBrowseButton(int i) const
{
    return i >= 0 && i < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(i)].browse : nullptr;
}

void CScriptSnippetDlg::Browse(int i)
{
    if (i < 0 || i >= static_cast<int>(m_rows.size()))
        return;
    Row& row = m_rows[static_cast<size_t>(i)];
    const QString& kind = m_snippet.GetParameter(i).kind;
    if (kind == QLatin1String("COLOUR")) {
        CColourPickerDlg picker(RGB(row.colour.red(), row.colour.green(), row.colour.blue()), GetWidget());
        // An OK without a colour counts as a cancel and keeps the old one.
        if (picker.DoModal() != IDOK || !picker.GetColour())
            return;
        const COLORREF chosen = picker.GetColour()->GetRGB();
        row.colour = QColor(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
        ShowColour(row);
        return;
    }
    if (kind != QLatin1String("SOUND"))
        return;
    OCFileDialog dialog(OCFileDialog::KindOpen, QStringLiteral("mp3"), QString(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, LoadResString(kSoundFilter), GetWidget());
    dialog.SetSelectedFilter(4);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    TakeSound(i, dialog.GetPathName());
}

// Copies the chosen file to a temporary one and notes the copy's base name in the row. The field
// shows the original path, while storedName points to the copy. Until the copy has succeeded the
// row is not touched, so a failure keeps the earlier sound.
bool CScriptSnippetDlg::TakeSound(int i, const QString& path)
{
    if (i < 0 || i >= static_cast<int>(m_rows.size()))
        return false;
    Row& row = m_rows[static_cast<size_t>(i)];
    const OCFileName copy = CDocumentTempFiles::Application().CreateTempFileName(QFileInfo(path).suffix());
    // QFile::copy does not overwrite, so a file already present under the temporary name has to go
    // first.
    QFile::remove(copy.Get());
    if (copy.Get().isEmpty() || !QFile::copy(path, copy.Get())) {
        OCMessageBox(LoadResString(kSoundNotCopied).arg(path), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Folder and suffix are dropped: "/tmp/a1.mp3" is kept as "a1".
    row.storedName = QFileInfo(copy.Get()).completeBaseName();
    if (auto* edit = qobject_cast<QLineEdit*>(row.control))
        edit->setText(path);
    return true;
}

QString CScriptSnippetDlg::ValueOf(int i) const
{
    // The index must be that of an existing row; it is not checked here. The class of the control
    // decides how the value is read.
    const Row& row = m_rows[static_cast<size_t>(i)];
    if (auto* spin = qobject_cast<QSpinBox*>(row.control))
        return QString::asprintf("%d", spin->value());
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(row.control))
        return QString::asprintf("%f", spin->value());
    // A sound's path is kept exactly, since blanks can belong to a file name. Other text is
    // trimmed, so a field of blanks counts as empty in OnOK.
    if (auto* edit = qobject_cast<QLineEdit*>(row.control))
        return m_snippet.GetParameter(i).kind == QLatin1String("SOUND") ? edit->text() : edit->text().trimmed();
    if (auto* combo = qobject_cast<QComboBox*>(row.control))
        return combo->currentText().trimmed();
    // Red 255, green 128, blue 0 gives "0xff8000", a form colourOf reads back.
    if (m_snippet.GetParameter(i).kind == QLatin1String("COLOUR"))
        return QString::asprintf("0x%.2x%.2x%.2x", row.colour.red(), row.colour.green(), row.colour.blue());
    // A row without a control returns the parameter's value unchanged.
    return m_snippet.GetParameter(i).value;
}

void CScriptSnippetDlg::OnOK()
{
    // Every required value is checked before any is written: a refused OK leaves the snippet as it was.
    std::vector<QString> values;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        values.push_back(ValueOf(i));
        const CScriptSnippet::Parameter& p = m_snippet.GetParameter(i);
        // Unknown kinds are let through, as their rows have no control the user could fill in.
        if (CScriptSnippet::IsKnownKind(p.kind) && !CScriptSnippet::MayBeEmpty(p.kind) && values.back().isEmpty()) {
            OCMessageBox(LoadResString(kAllFieldsNeeded), MB_OK);
            if (m_rows[static_cast<size_t>(i)].control)
                m_rows[static_cast<size_t>(i)].control->setFocus();
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        CScriptSnippet::Parameter& p = m_snippet.GetParameter(i);
        if (!CScriptSnippet::IsKnownKind(p.kind))
            continue;
        // Uses the text gathered in the first pass, so what was checked is exactly what is
        // written.
        p.value = values[static_cast<size_t>(i)];
        if (p.kind == QLatin1String("SOUND"))
            p.minimum = m_rows[static_cast<size_t>(i)].storedName;
    }
    EndDialog(IDOK);
}
