/*
 * Builds a column of header and body pairs and keeps at most one body visible. AddPane wires each
 * header's buttons to the pane's index; a title click runs OpenPane, which sets the visibility of
 * every body and then tells the owner. The remove button only reports its click, so the filter
 * text stays until the owner calls SetFilterText. Each header composes its own caption and
 * shortens the filter to the width it has, again after each resize.
 */
#include "platform/ui/Accordion.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace OrvexUiGdi {

namespace {
// The title's left padding (its style sheet's) and a margin on its right.
constexpr int kTitlePadding = 4 + 8;

// A screen reader names what a person picks from in a pane (the body itself, or the lists, trees and grids it
// holds) by the pane's header unless the owner named it.
void NameByTitle(QWidget& body, const QString& title)
{
    // A plain list, tree or grid view counts in any case, but one of the program's own controls
    // only if it can take the focus.
    const auto isPickable = [](const QWidget& widget) {
        return qobject_cast<const QAbstractItemView*>(&widget) ||
               (dynamic_cast<const OUIControl*>(&widget) && widget.focusPolicy() != Qt::NoFocus);
    };
    QList<QWidget*> widgets = body.findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, so the body is added by hand.
    widgets.prepend(&body);
    for (QWidget* widget : widgets)
        if (isPickable(*widget) && widget->accessibleName().isEmpty())
            widget->setAccessibleName(title);
}
} // namespace

CAccordionHeader::CAccordionHeader(const QString& title, QWidget* parent)
    : QWidget(parent), m_titleText(title), m_title(new QPushButton(this)), m_remove(new QToolButton(this))
{
    setFixedHeight(CAccordion::kHeaderHeight);
    m_title->setFlat(true);
    m_title->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px; font-weight: bold;"));
    m_remove->setText(QStringLiteral("\u00d7"));
    m_remove->setObjectName(QStringLiteral("removeFilter"));
    m_remove->setAutoRaise(true);
    m_remove->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_remove);
    UpdateText();
}

void CAccordionHeader::SetTitle(const QString& title)
{
    m_titleText = title;
    UpdateText();
}

void CAccordionHeader::SetFilterText(const QString& text)
{
    m_filter = text;
    m_remove->setVisible(!text.isEmpty());
    UpdateText();
}

void CAccordionHeader::UpdateText()
{
    if (m_filter.isEmpty()) {
        m_title->setText(m_titleText);
        return;
    }
    // The style sheet draws the title bold, so the text must be measured in bold too; regular
    // widths would come out too small.
    QFont bold = m_title->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString prefix = m_titleText + QStringLiteral(" (");
    const QString suffix = QStringLiteral(")");
    // The title's room: the button less its left padding and a small right margin.
    const int room = std::max(0, m_title->width() - kTitlePadding);
    // What is left for the filter once the title and brackets have their space. With a 200 pixel
    // button, a 60 pixel prefix and a 5 pixel suffix, room is 188 and the filter gets 123.
    const int filterRoom =
        std::max(0, room - metrics.horizontalAdvance(prefix) - metrics.horizontalAdvance(suffix));
    m_title->setText(prefix + metrics.elidedText(m_filter, Qt::ElideMiddle, filterRoom) + suffix);
}

void CAccordionHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateText();
}

CAccordion::CAccordion(QWidget* parent) : OUIControl(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_layout->addStretch(1);
}

int CAccordion::AddPane(const QString& title, QWidget* body)
{
    // Taken before the pane is stored, so it is the new pane's position. Panes are only ever
    // appended, which keeps the indices captured by the click handlers right.
    const int index = GetPaneCount();
    auto* header = new CAccordionHeader(title, this);
    body->setParent(this);
    NameByTitle(*body, title);
    // Before the stretch that keeps closed panes at the top.
    m_layout->insertWidget(m_layout->count() - 1, header);
    m_layout->insertWidget(m_layout->count() - 1, body, 1);
    m_panes.push_back({header, body});
    QObject::connect(header->GetTitleButton(), &QPushButton::clicked, this, [this, index] { OpenPane(index); });
    QObject::connect(header->GetRemoveFilterButton(), &QToolButton::clicked, this, [this, index] {
        if (onFilterCleared)
            onFilterCleared(index);
    });
    // The first pane added opens at once and later ones start closed. onPaneOpened is not called
    // for this first opening.
    body->setVisible(m_open < 0);
    if (m_open < 0)
        m_open = index;
    return index;
}

// Null for an index out of range, and also once the header has been destroyed elsewhere, since the
// pane holds it by QPointer.
CAccordionHeader* CAccordion::GetHeader(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)].header.data() : nullptr;
}

QWidget* CAccordion::GetBody(int index) const
{
    return index >= 0 && index < GetPaneCount() ? m_panes[static_cast<size_t>(index)].body.data() : nullptr;
}

void CAccordion::OpenPane(int index)
{
    if (index < 0 || index >= GetPaneCount())
        return;
    // Compared before m_open is overwritten, so opening the pane that is already open does not
    // notify the owner.
    const bool changed = m_open != index;
    m_open = index;
    for (int i = 0; i < GetPaneCount(); ++i) {
        if (QWidget* body = GetBody(i))
            body->setVisible(i == index);
    }
    // Called last, so a handler that asks for the open pane or its body finds the new state.
    if (changed && onPaneOpened)
        onPaneOpened(index);
}

} // namespace OrvexUiGdi
