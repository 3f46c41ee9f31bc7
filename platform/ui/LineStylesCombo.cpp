/*
 * Keeps a QComboBox in step with the list of CLineStylesControl, which holds the real choice: list
 * changes come through OnContentChanged to refill, and a user's pick comes through the activated
 * signal to Pick.
 */
#include "platform/ui/LineStylesCombo.h"

#include <QIcon>
#include <QPixmap>

namespace OrvexUiGdi {

namespace {
constexpr int kLineStylesComboItemHeight = 14;
}

CLineStylesCombo::CLineStylesCombo(int mask, int width, QWidget* parent)
    : QComboBox(parent), m_width(width > 0 ? width : 100)
{
    SetMask(mask);
    setIconSize(QSize(m_width, kLineStylesComboItemHeight));
    QObject::connect(this, &QComboBox::activated, this, [this](int index) { Pick(index); });
}

CLineStylesCombo::~CLineStylesCombo() = default;

void CLineStylesCombo::Pick(int index)
{
    // Picking the entry already chosen changes nothing in the list, yet the handler still runs.
    SetCurSel(index);
    if (m_picked)
        m_picked(GetCurSel());
}

QPixmap CLineStylesCombo::DrawItem(int index, const QSize& size, const QColor& colour) const
{
    return DrawEntry(index, size, colour);
}

void CLineStylesCombo::OnContentChanged()
{
    if (!m_refilling)
        refill();
}

void CLineStylesCombo::refill()
{
    m_refilling = true;
    const QSize size(m_width, kLineStylesComboItemHeight);
    const QColor colour = palette().color(QPalette::Text);
    if (count() != GetCount()) {
        clear();
        for (int i = 0; i < GetCount(); ++i)
            addItem(QIcon(DrawItem(i, size, colour)), QString());
    }
    // Adding to an emptied box makes Qt select entry 0 by itself, so the index is set back to the
    // list's own choice, -1 included.
    if (currentIndex() != GetCurSel())
        setCurrentIndex(GetCurSel());
    m_refilling = false;
}

} // namespace OrvexUiGdi
