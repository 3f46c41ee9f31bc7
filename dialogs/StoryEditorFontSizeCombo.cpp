/*
 * Converts between sizes in text units and the text in the box. FormatSize and ParseText do the
 * conversion; SetSize shows a size with signals blocked, so setting it from code does not look
 * like a user's choice.
 */
#include "dialogs/StoryEditorFontSizeCombo.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/fonts/FontManager.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

constexpr unsigned kStoryEditorPointsText = 8128;   // "pt"
constexpr OCUnit::UnitId kStoryEditorPoints {OCUnit::kPoints, 1.0};
constexpr OCUnit::UnitId kStoryEditorTextUnits {OCUnit::kInternal, 1.0};
constexpr int kStoryEditorStartSize = 10000;

} // namespace

CStoryEditorFontSizeCombo::CStoryEditorFontSizeCombo(QWidget* parent) : CStoryEditorCombo(parent) {}

void CStoryEditorFontSizeCombo::FillSizes()
{
    const QSignalBlocker blocker(this);
    clear();
    for (int i = 0; i < OCFontManager::GetNumPtSizes(); ++i) {
        // A table entry of 100, which is 10 points, becomes 10000.
        const int size = OCFontManager::GetPtSize(i) * 100;   // tenths of a point to text units
        addItem(FormatSize(size), size);
    }
    SetSize(kStoryEditorStartSize);
    SaveText();
}

QString CStoryEditorFontSizeCombo::FormatSize(int size)
{
    if (size < 0)
        return QString();
    const OCUnit value(double(size), kStoryEditorTextUnits);
    return value.FormatNum(kStoryEditorPoints, 0, 2) + QLatin1Char(' ') + LoadResString(kStoryEditorPointsText);
}

std::optional<int> CStoryEditorFontSizeCombo::ParseText(const QString& text)
{
    OCUnit value(0.0, kStoryEditorPoints);
    if (text.trimmed().isEmpty() || !value.ParseUnits(text.trimmed(), kStoryEditorPoints))
        return std::nullopt;
    const double points = value.GetValue();
    if (!std::isfinite(points))
        return std::nullopt;
    // Rounding comes before the range check: 12.5 points give 12500, while 0.0004 points round to
    // 0 and are refused. Exactly 10 000 points are refused too.
    const double units = std::round(points * 1000.0);
    if (units < 1.0 || units >= double(kMaxSizeExclusive))
        return std::nullopt;
    return int(units);
}

bool CStoryEditorFontSizeCombo::SetSize(int size)
{
    const QString shown = FormatSize(size);
    // Sizes are compared as shown, so two that format alike count as no change.
    if (currentText() == shown)
        return false;
    const QSignalBlocker blocker(this);
    const int item = findText(shown, Qt::MatchExactly);
    // With no matching item this is -1, which clears the field; the text has to be set after it.
    setCurrentIndex(item);
    if (item < 0)
        setEditText(shown);
    return true;
}

bool CStoryEditorFontSizeCombo::OnEnter()
{
    const std::optional<int> size = ParseSize();
    if (!size)
        return false;
    // Rewrites the typed text in the box's own format, so "12.5" ends up with its unit.
    SetSize(*size);
    return true;
}
