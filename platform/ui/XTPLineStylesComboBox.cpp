/*
 * Puts a drop-down of line-style pictures on a command bar and keeps it matched to a list of
 * styles. createAction builds the combo and fills it from the list. A user's pick goes to
 * OnPicked, which stores the choice in the list and then notifies the site. Changes made to the
 * list come back through showInWidget, which does nothing until m_action holds a combo.
 */
#include "platform/ui/XTPLineStylesComboBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidgetAction>

namespace {

const char* const kLineStylesComboClassName = "CXTPLineStylesComboBox";
constexpr int kLineStylesComboWidth = 80;
constexpr QSize kLineStylesComboPicture(64, 14);

QComboBox* lineStylesComboOf(QAction* action)
{
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? qobject_cast<QComboBox*>(holder->defaultWidget()) : nullptr;
}

} // namespace

// The list redraws the combo whenever its entries or its choice change.
class CXTPLineStylesComboBox::List : public CLineStylesControl {
public:
    explicit List(CXTPLineStylesComboBox& owner) : m_owner(owner) {}

protected:
    void OnContentChanged() override { m_owner.showInWidget(); }

private:
    CXTPLineStylesComboBox& m_owner;
};

CXTPLineStylesComboBox::CXTPLineStylesComboBox() : m_list(std::make_unique<List>(*this))
{
    m_type = xtpControlComboBox;
    m_className = kLineStylesComboClassName;
}

// Defined here, where List is complete, because unique_ptr needs the full type to delete it.
CXTPLineStylesComboBox::~CXTPLineStylesComboBox() = default;

void CXTPLineStylesComboBox::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kLineStylesComboClassName)))
        CXTPControlFactory::Register(kLineStylesComboClassName,
                                     [] { return std::make_unique<CXTPLineStylesComboBox>(); });
}

CLineStylesControl& CXTPLineStylesComboBox::GetLineStylesControl()
{
    return *m_list;
}

void CXTPLineStylesComboBox::Init(const RECT& rect, const int* params)
{
    CXTPControl::Init(rect, params);
    m_width = rect.right - rect.left;
    // Init and createAction work in either order: with no widget yet, the stored width waits for
    // createAction.
    if (QComboBox* combo = m_action ? lineStylesComboOf(m_action.get()) : nullptr; combo && m_width > 0)
        combo->setFixedWidth(m_width);
}

void CXTPLineStylesComboBox::OnPicked(int index)
{
    if (index < 0 || index >= m_list->GetCount())
        return;
    // The choice is stored before the site is told, so a handler that reads the list finds the new
    // style.
    m_list->SetCurSel(index);
    NotifySite(CBN_XTP_EXECUTE);
}

QAction* CXTPLineStylesComboBox::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* combo = new QComboBox();
    combo->setIconSize(kLineStylesComboPicture);
    // With no width from the row this gives 80 + 64 / 2 = 112 pixels.
    combo->setFixedWidth(m_width > 0 ? m_width : kLineStylesComboWidth + kLineStylesComboPicture.width() / 2);
    // activated fires for user picks only, so setCurrentIndex in fillCombo does not come back to
    // OnPicked.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [this](int index) { OnPicked(index); });
    action->setDefaultWidget(combo);
    fillCombo(*combo);
    return action;
}

void CXTPLineStylesComboBox::showInWidget()
{
    if (QComboBox* combo = m_action ? lineStylesComboOf(m_action.get()) : nullptr)
        fillCombo(*combo);
}

void CXTPLineStylesComboBox::fillCombo(QComboBox& box) const
{
    QComboBox* combo = &box;
    const QSignalBlocker quiet(combo);
    const QColor ink = combo->palette().color(QPalette::Text);
    // A new choice alone leaves the count equal, so the pictures stay and just the index moves.
    if (combo->count() != m_list->GetCount()) {
        combo->clear();
        for (int i = 0; i < m_list->GetCount(); ++i)
            combo->addItem(QIcon(m_list->DrawEntry(i, kLineStylesComboPicture, ink)), QString());
    }
    combo->setCurrentIndex(m_list->GetCurSel());
}
