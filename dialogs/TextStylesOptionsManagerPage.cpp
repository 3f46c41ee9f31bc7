/*
 * Gives the Text Style pages their live previews and the helpers that turn field text into numbers
 * and back. An edit in a control first runs the handlers connected before the watcher, then the
 * watcher, which lays the page's current values over the manager's attributes and hands the result
 * to the paragraph preview. The field helpers keep no values of their own: they work on the text
 * in the widget, so rounding for display also affects what is read back later.
 */
#include "dialogs/TextStylesOptionsManagerPage.h"

#include "controls/StoryPreviewChar.h"
#include "controls/StoryPreviewPara.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/VantilDoc.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

TextStylesOptionsManagerPage::TextStylesOptionsManagerPage(CVantilDoc* owner, UINT templateId,
                                                           TextStyleOptionsManager* manager)
    : OUIPageDlg(templateId), m_owner(owner), m_manager(manager)
{
}

// Both pointers are only stored, not owned. The preview code accepts null for either.
StoryPreviewChar* TextStylesOptionsManagerPage::CreateCharPreview(int placeholderId)
{
    QWidget* placeholder = GetDlgItem(placeholderId);
    if (!placeholder)
        return nullptr;
    // The placeholder keeps its template size, so the preview knows its height before the page is first shown.
    auto* preview = new StoryPreviewChar(placeholder);
    // Leaves one pixel free on each side: a 100 by 40 placeholder gives a 98 by 38 preview at (1,
    // 1).
    preview->setGeometry(placeholder->rect().adjusted(1, 1, -1, -1));
    return preview;
}

StoryPreviewPara* TextStylesOptionsManagerPage::CreateParaPreview(int placeholderId)
{
    QWidget* placeholder = GetDlgItem(placeholderId);
    if (!placeholder)
        return nullptr;
    m_paraPreview = new StoryPreviewPara(placeholder);
    m_paraPreview->setGeometry(placeholder->rect().adjusted(1, 1, -1, -1));
    // Slots run in the order they were connected, so a page must connect its own handlers before
    // this call; otherwise the preview would show the values from before the edit.
    WatchEdits([this] { UpdateParaPreview(); });
    return m_paraPreview;
}

void TextStylesOptionsManagerPage::UpdateParaPreview()
{
    if (!m_paraPreview || !m_manager)
        return;
    // Without an owner the attachment is skipped and tried again on the next update.
    if (!m_paraPreview->IsAttached() && m_owner)
        m_paraPreview->Attach(m_owner->GetTextRoot());
    // The page writes into local copies, so refreshing the preview does not store the edit in the
    // manager.
    Lettrix::CGlyphAttsFlat glyphs = m_manager->BuildGlyphAtts();
    SaveGlyphAtts(glyphs);
    Lettrix::CParaAttsFlat paras = m_manager->BuildParaAtts();
    SaveParaAtts(paras);
    m_paraPreview->SetParaAtts(paras);
    m_paraPreview->SetGlyphAtts(glyphs, true);
    m_paraPreview->UpdatePreview();
}

void TextStylesOptionsManagerPage::UpdateFontPreview(StoryPreviewChar* preview, const Lettrix::CGlyphAttsFlat& atts,
                                                     const QString& text)
{
    if (!preview)
        return;
    // The sample lives in the document's text root from the first refresh, and leaves it with the preview.
    if (!preview->IsAttached())
        preview->Attach(m_owner ? m_owner->GetTextRoot() : nullptr);
    preview->SetCharAtts(atts);
    preview->SetSampleText(text.isEmpty() ? atts.Get(Lettrix::GlyphStringFace) : text);
    preview->UpdatePreview();
}

// Finds the controls at any depth that exist at the time of the call; one added later is not
// watched. Each connection has its control as context and so ends with it.
void TextStylesOptionsManagerPage::WatchEdits(const std::function<void()>& changed)
{
    QWidget* page = GetWidget();
    if (!page)
        return;
    for (auto* button : page->findChildren<QAbstractButton*>())
        QObject::connect(button, &QAbstractButton::clicked, button, changed);
    for (auto* combo : page->findChildren<QComboBox*>())
        QObject::connect(combo, &QComboBox::activated, combo, changed);
    for (auto* edit : page->findChildren<QLineEdit*>())
        QObject::connect(edit, &QLineEdit::editingFinished, edit, changed);
    for (auto* list : page->findChildren<QListWidget*>())
        QObject::connect(list, &QListWidget::itemClicked, list, changed);
    for (auto* spin : page->findChildren<QSpinBox*>())
        QObject::connect(spin, &QSpinBox::valueChanged, spin, changed);
}

namespace TextStyleFields {

namespace {

// Null for a combo that is not editable, which sends callers to its list items instead.
QLineEdit* textStyleEditOf(const QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(control)))
        return edit;
    auto* combo = qobject_cast<QComboBox*>(const_cast<QWidget*>(control));
    return combo ? combo->lineEdit() : nullptr;
}

// In a combo without an edit, text that matches no item gives index -1 and so clears the
// selection.
void textStyleSetText(QWidget* control, const QString& text)
{
    if (QLineEdit* edit = textStyleEditOf(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(combo->findText(text));
}

} // namespace

QString FieldText(const QWidget* control)
{
    if (const QLineEdit* edit = textStyleEditOf(control))
        return edit->text();
    const auto* combo = qobject_cast<const QComboBox*>(control);
    return combo ? combo->currentText() : QString();
}

Qt::CheckState CheckStateOf(bool known, bool on)
{
    if (!known)
        return Qt::PartiallyChecked;
    return on ? Qt::Checked : Qt::Unchecked;
}

void EnableControl(QWidget* control, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
}

// Rounds to hundredths and drops trailing zeros: 12.346 shows as "12.35" and 12.50 as "12.5".
void SetNumber(QWidget* control, double value, bool known)
{
    textStyleSetText(control, known ? QString::number(std::round(value * 100.0) / 100.0, 'g', 10) : QString());
}

void SetUnitInt(QWidget* control, int value, bool known)
{
    SetNumber(control, value / 1000.0, known);
}

Read GetNumber(const QWidget* control, double minimum, double maximum, double& value)
{
    QString text = FieldText(control).trimmed();
    if (text.isEmpty())
        return Read::Empty;
    // A unit typed after the number is the one the field shows.
    text.remove(QRegularExpression(QStringLiteral("\\s*(pt|%)$"), QRegularExpression::CaseInsensitiveOption));
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // The finite check is needed because a NaN fails both range comparisons and would otherwise
    // pass as a value.
    if (!ok || !std::isfinite(number) || number < minimum || number > maximum)
        return Read::Refused;
    value = number;
    return Read::Value;
}

void AttachFieldSpin(QWidget* spin, QWidget* field, double step, std::function<std::pair<double, double>()> range)
{
    auto* button = dynamic_cast<OUISpinButtonBuddy*>(spin);
    QLineEdit* edit = textStyleEditOf(field);
    if (!button || !edit || !range)
        return;
    button->AttachTo(edit);
    // The range is asked for at each press, so it can depend on other fields. Its minimum must not
    // exceed its maximum, as std::clamp requires.
    button->SetScrollHandler([edit, step, range = std::move(range)](int code) {
        if (code != OUISpinButtonBuddy::kLineUp && code != OUISpinButtonBuddy::kLineDown)
            return;
        const auto [minimum, maximum] = range();
        double value = std::clamp(0.0, minimum, maximum);
        const double unbounded = std::numeric_limits<double>::max();
        // Read without limits so that an out-of-range number still counts as the start: 150 in a 0
        // to 100 field steps down to 149 and is then clamped to 100. An empty or refused text
        // leaves the clamped zero in place.
        GetNumber(edit, -unbounded, unbounded, value);
        value += code == OUISpinButtonBuddy::kLineUp ? step : -step;
        SetNumber(edit, std::clamp(value, minimum, maximum), true);
        // setText does not emit this signal, so without it the page's handler would not take the
        // stepped value.
        Q_EMIT edit->editingFinished();
    });
}

void AttachFieldSpin(QWidget* spin, QWidget* field, double step, double minimum, double maximum)
{
    AttachFieldSpin(spin, field, step, [minimum, maximum] { return std::pair {minimum, maximum}; });
}

// The limits are checked in points, before rounding: "12.3456" becomes 12346 units. On Empty or
// Refused, value keeps what the caller put there.
Read GetUnitInt(const QWidget* control, double minimumPoints, double maximumPoints, int& value)
{
    double points = 0.0;
    const Read read = GetNumber(control, minimumPoints, maximumPoints, points);
    if (read == Read::Value)
        value = int(std::lround(points * 1000.0));
    return read;
}

} // namespace TextStyleFields
