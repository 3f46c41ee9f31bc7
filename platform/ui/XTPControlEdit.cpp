/*
 * Builds a caption label and a line edit inside one holder widget as soon as the control is
 * constructed, so both can be used before any bar exists. createAction then hands the holder to a
 * QWidgetAction, and from there Qt decides how long the widgets live. Attaching to a bar, a style
 * change and a change of the action all end in showCaption.
 */
#include "platform/ui/XTPControlEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidgetAction>

CXTPControlEdit::CXTPControlEdit() : m_ownedHolder(std::make_unique<QWidget>())
{
    m_type = xtpControlEdit;
    m_className = "CXTPControlEdit";
    auto* row = new QHBoxLayout(m_ownedHolder.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_caption = new QLabel(m_ownedHolder.get());
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->hide();
    m_edit = new QLineEdit(m_ownedHolder.get());
    row->addWidget(m_caption);
    row->addWidget(m_edit);
    m_edit->setMinimumWidth(64);
    m_edit->setMaximumWidth(96);
    // textEdited stays silent on setText, unlike textChanged, so only typing reaches the site.
    m_changed = QObject::connect(m_edit, &QLineEdit::textEdited, m_edit, [this] { NotifySite(kNotifyChanged); });
}

CXTPControlEdit::~CXTPControlEdit()
{
    // The bar's action may keep the field after the control is gone.
    QObject::disconnect(m_changed);
    // This lambda captures the control too, and its context object is the action, which can
    // outlive it.
    QObject::disconnect(m_captionWatch);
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
    if (m_ownedHolder)
        action->setDefaultWidget(m_ownedHolder.release());
    m_captionWatch = QObject::connect(action, &QAction::changed, action, [this] { showCaption(); });
    return action;
}

QLabel* CXTPControlEdit::GetCaptionLabel() const { return m_caption; }

void CXTPControlEdit::attachedTo(CXTPCommandBar&) { showCaption(); }

void CXTPControlEdit::styleChanged() { showCaption(); }

// A field on a bar says what it holds when its style asks for the caption ("Layers:" before "4").
void CXTPControlEdit::showCaption()
{
    // The label dies with the action's widget, and the QPointer then reads null.
    if (!m_caption)
        return;
    const QString caption = GetCaption();
    // An empty caption hides the label even in a caption style, so the layout leaves no 4-pixel
    // gap before the field.
    const bool shown = (m_style == xtpButtonCaption || m_style == xtpButtonIconAndCaption) && !caption.isEmpty();
    m_caption->setText(caption);
    m_caption->setVisible(shown);
}
