#include "platform/ui/XTPControlComboBox.h"

#include "platform/fonts/FontManager.h"
#include "platform/ui/ComboWidth.h"
#include "platform/ui/Wnd.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLinearGradient>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace {

// A combo box that reports its list opening and closing to the control.
class XtpBarComboWidget : public QComboBox {
public:
    explicit XtpBarComboWidget(CXTPControlComboBox& control) : m_control(control)
    {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, qOverload<int>(&QComboBox::highlighted), this, [this](int index) {
            m_control.OnHighlight(index);
        });
        connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { m_control.OnPicked(index); });
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { m_control.OnTextEntered(lineEdit()->text()); });
    }

    void showPopup() override
    {
        m_control.OnDropDown();
        QComboBox::showPopup();
        m_control.OnListShown(*this);
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        m_control.OnCloseUp();
    }

private:
    CXTPControlComboBox& m_control;
};

const char* const kComboClassName = "CXTPControlComboBox";
const char* const kFontSizeClassName = "CXTPFontSizeToolBarCombo";

const bool kCombosRegistered = [] {
    CXTPControlFactory::Register(kComboClassName, [] { return std::make_unique<CXTPControlComboBox>(); });
    CXTPControlFactory::Register(kFontSizeClassName, [] { return std::make_unique<CXTPFontSizeToolBarCombo>(); });
    return true;
}();

// Marks a header line in the widget's model.
constexpr int kHeaderRole = Qt::UserRole + 1;
// How wide a bar's combo box may grow to show its longest item.
constexpr int kMaxGrownWidth = 320;

// A header: a band in the button colours blended with the highlight, its text in the window-text colour, neither
// highlighted nor picked.
void XtpStyleHeaderItem(QStandardItem& item, const QPalette& palette)
{
    const auto blend = [](const QColor& a, const QColor& b, double share) {
        return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                                float(a.greenF() * share + b.greenF() * (1 - share)),
                                float(a.blueF() * share + b.blueF() * (1 - share)));
    };
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor face = palette.color(QPalette::Button);
    QLinearGradient band(0.0, 0.0, 0.0, 1.0);
    band.setCoordinateMode(QGradient::ObjectBoundingMode);
    band.setColorAt(0.0, palette.color(QPalette::Light));
    band.setColorAt(0.33, palette.color(QPalette::Light));
    band.setColorAt(0.34, blend(highlight, face, 0.7));
    band.setColorAt(1.0, blend(highlight, face, 0.3));
    item.setData(QBrush(band), Qt::BackgroundRole);
    item.setData(palette.color(QPalette::WindowText), Qt::ForegroundRole);
    item.setData(true, kHeaderRole);
    item.setFlags(Qt::NoItemFlags);
}

QComboBox* comboOf(QAction* action)
{
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? qobject_cast<QComboBox*>(holder->defaultWidget()) : nullptr;
}

} // namespace

CXTPControlComboBox::CXTPControlComboBox()
{
    (void)kCombosRegistered;
    m_type = xtpControlComboBox;
    m_className = kComboClassName;
}

void CXTPControlComboBox::ResetContent()
{
    m_lines.clear();
    m_headers.clear();
    m_curSel = -1;
    showInWidget();
}

int CXTPControlComboBox::AddString(const QString& line)
{
    m_lines << line;
    m_headers << false;
    showInWidget();
    return GetCount() - 1;
}

int CXTPControlComboBox::AddHeader(const QString& text)
{
    m_lines << text;
    m_headers << true;
    showInWidget();
    return GetCount() - 1;
}

QComboBox* CXTPControlComboBox::GetComboWidget() const { return m_action ? comboOf(m_action.get()) : nullptr; }

QString CXTPControlComboBox::GetLBText(int index) const
{
    return index >= 0 && index < GetCount() ? m_lines.at(index) : QString();
}

void CXTPControlComboBox::SetCurSel(int index)
{
    m_curSel = index >= 0 && index < GetCount() ? index : -1;
    if (m_curSel >= 0)
        m_editText = m_lines.at(m_curSel);
    showInWidget();
}

void CXTPControlComboBox::SetEditText(const QString& text)
{
    m_editText = text;
    m_curSel = -1;
    for (int i = 0; i < GetCount() && m_curSel < 0; ++i) {
        if (!m_headers.at(i) && m_lines.at(i) == text)
            m_curSel = i;
    }
    showInWidget();
}

void CXTPControlComboBox::Init(const RECT& rect, const int* params)
{
    CXTPControl::Init(rect, params);
    m_width = rect.right - rect.left;
    if (QComboBox* combo = m_action ? comboOf(m_action.get()) : nullptr)
        fitWidth(*combo);
}

void CXTPControlComboBox::OnDropDown()
{
    m_dropped = true;
    m_highlighted = m_curSel;
    NotifySite(CBN_XTP_DROPDOWN);
}

void CXTPControlComboBox::OnListShown(QComboBox&) {}

void CXTPControlComboBox::OnHighlight(int index)
{
    if (IsHeader(index))
        return;
    m_highlighted = index;
    if (m_dropped)
        NotifySite(CBN_XTP_HIGHLIGHT);
}

void CXTPControlComboBox::OnCloseUp()
{
    if (!m_dropped)
        return;
    m_dropped = false;
    m_highlighted = -1;
    NotifySite(CBN_XTP_CLOSEUP);
}

void CXTPControlComboBox::OnPicked(int index)
{
    if (IsHeader(index))
        return;
    SetCurSel(index);
    NotifySite(CBN_XTP_EXECUTE);
}

void CXTPControlComboBox::OnTextEntered(const QString& text)
{
    SetEditText(text);
    NotifySite(CBN_XTP_EXECUTE);
}

QAction* CXTPControlComboBox::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* combo = new XtpBarComboWidget(*this);
    if (m_width > 0)
        combo->setFixedWidth(m_width);
    fillWidget(*combo);
    action->setDefaultWidget(combo);
    return action;
}

void CXTPControlComboBox::SetRedraw(bool on)
{
    m_redraw = on;
    showInWidget();
}

void CXTPControlComboBox::showInWidget()
{
    if (!m_redraw)
        return;
    if (QComboBox* combo = GetComboWidget())
        fillWidget(*combo);
}

void CXTPControlComboBox::fillWidget(QComboBox& combo) const
{
    const QSignalBlocker quiet(&combo);
    const bool same = combo.count() == GetCount() && [&] {
        for (int i = 0; i < GetCount(); ++i) {
            if (combo.itemText(i) != m_lines.at(i) || combo.itemData(i, kHeaderRole).toBool() != m_headers.at(i))
                return false;
        }
        return true;
    }();
    if (!same) {
        combo.clear();
        combo.addItems(m_lines);
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        for (int i = 0; i < GetCount(); ++i) {
            QStandardItem* item = model ? model->item(i) : nullptr;
            if (!item)
                continue;
            if (m_headers.at(i)) {
                XtpStyleHeaderItem(*item, combo.palette());
            } else if (m_linesInOwnFont) {
                QFont face(combo.font());
                face.setFamilies({m_lines.at(i)});
                item->setData(face, Qt::FontRole);
            }
        }
    }
    if (m_dropDownItemCount > 0)
        combo.setMaxVisibleItems(m_dropDownItemCount);
    if (m_dropDownWidth > 0)
        combo.view()->setMinimumWidth(m_dropDownWidth);
    combo.setCurrentIndex(m_curSel);
    combo.setEditText(m_editText);
    // A text wider than the field shows its start: a size of 12.735 cut to "735" reads as another size. What a
    // person is typing keeps its caret.
    if (QLineEdit* edit = combo.lineEdit(); edit && !edit->hasFocus())
        edit->setCursorPosition(0);
    // Measured only when the list changed: a selection or text set on every idle pass leaves the width alone.
    if (!same)
        fitWidth(combo);
}

void CXTPControlComboBox::fitWidth(QComboBox& combo) const
{
    // The widths the bars give are for a smaller font than this desktop's: an item cut to ".ectangle" names
    // nothing. A list of faces drawn in their own fonts keeps its width, as its longest name can be very wide.
    if (m_linesInOwnFont) {
        if (m_width > 0)
            combo.setFixedWidth(m_width);
        return;
    }
    // A row that gives no width leaves the combo to its texts: Qt's own size, taken while the list was still
    // empty, cut "Quick Rectangle" to "Quick Re".
    if (m_width <= 0) {
        if (combo.count() > 0)
            combo.setFixedWidth(std::min(kMaxGrownWidth, ComboWidthForTexts(combo, 0)));
        return;
    }
    combo.setFixedWidth(std::min(std::max(m_width, kMaxGrownWidth), ComboWidthForTexts(combo, m_width)));
}

CXTPFontSizeToolBarCombo::CXTPFontSizeToolBarCombo()
{
    m_className = kFontSizeClassName;
    for (int i = 0; i < OCFontManager::GetNumPtSizes(); ++i)
        AddString(QString::number(OCFontManager::GetPtSize(i) / 10.0));
}

int CXTPFontSizeToolBarCombo::ParseFontSize(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1String("pt"), Qt::CaseInsensitive))
        number.chop(2);
    bool ok = false;
    const double points = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(points))
        return 0;
    // Beyond what the text engine sets (10 000 pt) a size is refused rather than wrapped.
    const double units = std::round(points * kUnitsPerPoint);
    return units >= 1 && units <= 10000.0 * kUnitsPerPoint ? int(units) : 0;
}

int CXTPFontSizeToolBarCombo::GetFontSize() const
{
    const int highlighted = GetHighlighted();
    return ParseFontSize(highlighted >= 0 ? GetLBText(highlighted) : GetEditText());
}

void CXTPFontSizeToolBarCombo::SetFontSize(int size)
{
    if (size <= 0) {
        SetEditText(QString());
        return;
    }
    SetEditText(QString::number(double(size) / kUnitsPerPoint, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
}
