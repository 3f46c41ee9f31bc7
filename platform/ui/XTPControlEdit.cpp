#include "platform/ui/XTPControlEdit.h"

#include <QLineEdit>
#include <QWidgetAction>

CXTPControlEdit::CXTPControlEdit() : m_ownedEdit(std::make_unique<QLineEdit>())
{
    m_type = xtpControlEdit;
    m_className = "CXTPControlEdit";
    m_edit = m_ownedEdit.get();
    m_edit->setMinimumWidth(64);
    m_edit->setMaximumWidth(96);
    m_changed = QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { NotifySite(kNotifyChanged); });
}

CXTPControlEdit::~CXTPControlEdit()
{
    // The bar's action may keep the field after the control is gone.
    QObject::disconnect(m_changed);
}

void CXTPControlEdit::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QStringLiteral("CXTPControlEdit")))
        CXTPControlFactory::Register("CXTPControlEdit", [] { return std::make_unique<CXTPControlEdit>(); });
}

bool CXTPControlEdit::HasFocus() const
{
    return m_edit && m_edit->hasFocus();
}

QAction* CXTPControlEdit::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    // The action owns its default widget from here on.
    if (m_ownedEdit)
        action->setDefaultWidget(m_ownedEdit.release());
    return action;
}
