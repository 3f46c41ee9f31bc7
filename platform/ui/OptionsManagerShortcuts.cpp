/*
 * Runs the shortcut page as a cascade: choosing a context refills the command tree, choosing a
 * command refills the key list, and each of these ends in updateControls, which sets the label and
 * the two buttons that depend on the selection. The edits go straight into the OrvexACC tables
 * through SetKeys and ResetToDefaults, so the widgets are only a view that is read again after
 * every change. The fill methods block the signals of the widget they rebuild and call the next
 * step themselves. OnOK and SetCurrentProfile close an editing round, by saving or by putting back
 * the profile taken earlier.
 */
#include "platform/ui/OptionsManagerShortcuts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// Only command rows carry this role. A group heading has no value under it, and that invalid
// QVariant is how the selection code tells a heading from a command.
constexpr int kShortcutCommandRole = Qt::UserRole + 1;

QString shortcutKeyText(const OrvexACC::KeyStroke& key)
{
    return OrvexACC::ToKeySequence(key).toString(QKeySequence::NativeText);
}

// The key field takes every key pressed in it (but plain Tab, which leaves it) as the key to assign.
class ShortcutKeyCatcher : public QObject {
public:
    // The callback runs only for presses that convert to a KeyStroke, so it is not called with an
    // empty optional from here.
    ShortcutKeyCatcher(QObject* parent, std::function<void(const std::optional<OrvexACC::KeyStroke>&)> found)
        : QObject(parent), m_found(std::move(found))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShortcutOverride before it tries its own shortcuts. Accepting it makes the key
        // arrive as an ordinary KeyPress, so a combination that is already a Qt shortcut can still
        // be caught.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // Shift is masked out so that Shift+Tab leaves the field backwards just as Tab leaves it
        // forwards, while Ctrl+Tab still counts as a key to assign.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(modifiers & ~Qt::ShiftModifier))
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            // A modifier pressed on its own gives no stroke, so holding Ctrl on the way to Ctrl+K
            // leaves the earlier pending key in place until K arrives.
            const auto stroke = OrvexACC::FromKeySequence(QKeySequence(QKeyCombination(modifiers, Qt::Key(key->key()))));
            if (stroke)
                m_found(stroke);
        }
        // Swallowing the event keeps the line edit from inserting the character; SetPendingKey
        // writes the field's text instead.
        return true;
    }

private:
    std::function<void(const std::optional<OrvexACC::KeyStroke>&)> m_found;
};

} // namespace

// The profile is copied before the page can change anything, because edits act on the live tables
// and this copy is the only way back.
OUIOptionsManagerShortcuts::OUIOptionsManagerShortcuts(QWidget* parent)
    : OUIPageDlg(kTemplateId, parent), m_startProfile(OrvexACC::GetProfile())
{
}

// Each control is looked up and cast before use, so one that the template lacks is simply left
// unconnected. The control is also the context object of its connection, which therefore ends with
// it. The first fill comes last, once all the handlers are in place.
BOOL OUIOptionsManagerShortcuts::OnInitDialog()
{
    OUIPageDlg::OnInitDialog();
    CheckDlgButton(kPanId, m_spacebarPan ? 1 : 0);
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kContextComboId)))
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                         [this, combo](int index) { SelectContext(combo->itemData(index).toInt()); });
    if (auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kCommandTreeId)))
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this] {
            fillKeys();
            updateControls();
        });
    if (auto* keys = qobject_cast<QListWidget*>(GetDlgItem(kKeyListId)))
        QObject::connect(keys, &QListWidget::currentRowChanged, keys, [this] { updateControls(); });
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(kKeyFieldId)))
        field->installEventFilter(new ShortcutKeyCatcher(field, [this](const auto& key) { SetPendingKey(key); }));
    const std::pair<int, void (OUIOptionsManagerShortcuts::*)()> buttons[] = {
        {kAssignId, &OUIOptionsManagerShortcuts::AssignPendingKey},
        {kRemoveId, &OUIOptionsManagerShortcuts::RemoveSelectedKey},
        {kResetAllId, &OUIOptionsManagerShortcuts::ResetAll}};
    for (const auto& entry : buttons) {
        const auto method = entry.second;
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(entry.first)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, method] { (this->*method)(); });
    }
    fillContexts();
    return TRUE;
}

// Contexts that are not installed get no row, so a row number is not a context number. If context
// 1 is missing, row 1 holds context 2, which is why the context travels as item data.
void OUIOptionsManagerShortcuts::fillContexts()
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kContextComboId));
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    for (int i = 0; i < OrvexACC::kContextCount; ++i) {
        if (const OrvexACC::ContextDef* context = OrvexACC::GetContext(i))
            combo->addItem(context->GetName(), i);
    }
    m_context = combo->count() > 0 ? combo->itemData(0).toInt() : 0;
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    fillCommands();
}

// Serves both the combo's own signal and calls from code. The blocker keeps setCurrentIndex from
// coming back here through that signal; a context without a row leaves the combo with no
// selection.
void OUIOptionsManagerShortcuts::SelectContext(int context)
{
    m_context = context;
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kContextComboId))) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(combo->findData(context));
    }
    fillCommands();
}

void OUIOptionsManagerShortcuts::fillCommands()
{
    auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kCommandTreeId));
    if (!tree)
        return;
    {
        // The blocker lives only in this inner scope. While the tree is being cleared,
        // currentItemChanged would otherwise run fillKeys on a half-built tree; afterwards the key
        // list and buttons are refreshed once, explicitly.
        const QSignalBlocker block(tree);
        tree->clear();
        if (const OrvexACC::ContextDef* context = OrvexACC::GetContext(m_context)) {
            for (const OrvexACC::ContextDef::Group& group : context->GetGroups()) {
                auto* groupItem = new QTreeWidgetItem(tree, QStringList(group.caption));
                for (const OrvexACC::AcceleratorDef& def : group.defs) {
                    // -1 is the mark for "no command" here and in OrvexACC, so such an entry could
                    // be neither selected nor given keys.
                    if (def.GetCommandId() == -1)
                        continue;
                    auto* item = new QTreeWidgetItem(groupItem, QStringList(def.GetDisplayText()));
                    item->setData(0, kShortcutCommandRole, def.GetCommandId());
                }
            }
        }
    }
    fillKeys();
    updateControls();
}

// Signals stay on here, so setCurrentItem fills the key list and updates the buttons through the
// handler connected in OnInitDialog.
bool OUIOptionsManagerShortcuts::SelectCommand(int commandId)
{
    auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kCommandTreeId));
    if (!tree)
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QVariant data = (*it)->data(0, kShortcutCommandRole);
        if (data.isValid() && data.toInt() == commandId) {
            tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

// Gives -1 both when nothing is selected and when a group heading is; callers treat the two alike.
int OUIOptionsManagerShortcuts::GetSelectedCommand() const
{
    const auto* tree = qobject_cast<QTreeWidget*>(GetDlgItem(kCommandTreeId));
    const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    const QVariant data = item ? item->data(0, kShortcutCommandRole) : QVariant();
    return data.isValid() ? data.toInt() : -1;
}

// Row n of the list is element n of GetKeys, and RemoveSelectedKey depends on that order, so the
// list must not be sorted or filtered. The row signal is blocked here, so callers follow up with
// updateControls.
void OUIOptionsManagerShortcuts::fillKeys()
{
    auto* list = qobject_cast<QListWidget*>(GetDlgItem(kKeyListId));
    if (!list)
        return;
    const QSignalBlocker block(list);
    list->clear();
    const int command = GetSelectedCommand();
    if (command == -1)
        return;
    for (const OrvexACC::KeyStroke& key : OrvexACC::GetKeys(m_context, command))
        list->addItem(shortcutKeyText(key));
}

void OUIOptionsManagerShortcuts::SetPendingKey(const std::optional<OrvexACC::KeyStroke>& key)
{
    m_pendingKey = key;
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(kKeyFieldId)))
        field->setText(key ? shortcutKeyText(*key) : QString());
    updateControls();
}

// The key field tells whose the pending key is now; Assign needs a command and a key the context lets through.
void OUIOptionsManagerShortcuts::updateControls()
{
    const int command = GetSelectedCommand();
    const OrvexACC::ContextDef* context = OrvexACC::GetContext(m_context);
    QString holder;
    bool usable = false;
    if (m_pendingKey && context) {
        // Shift does not count as the required modifier: in a context that demands one, Shift+F5
        // is refused and Ctrl+F5 passes unless it is excluded.
        usable = context->AllowShortcut(*m_pendingKey) &&
                 (!context->RequiresModifier() || (m_pendingKey->modifiers & (OrvexACC::kCtrl | OrvexACC::kAlt)));
        const std::optional<int> owner = OrvexACC::GetCommandOfKey(m_context, *m_pendingKey);
        const OrvexACC::AcceleratorDef* def = owner ? context->FindAcceleratorByCommand(*owner) : nullptr;
        holder = !usable ? QStringLiteral("This key cannot be a shortcut here.")
                 : def   ? QStringLiteral("Currently assigned to: %1").arg(def->GetDisplayText())
                         : QStringLiteral("Currently unassigned.");
    }
    if (auto* label = qobject_cast<QLabel*>(GetDlgItem(kAssignedToId)))
        label->setText(holder);
    const auto* keys = qobject_cast<QListWidget*>(GetDlgItem(kKeyListId));
    if (QWidget* assign = GetDlgItem(kAssignId))
        assign->setEnabled(command != -1 && usable);
    if (QWidget* remove = GetDlgItem(kRemoveId))
        remove->setEnabled(command != -1 && keys && keys->currentRow() >= 0);
}

// The enabled state of the Assign button stands for the key check made in updateControls, so that
// method has to run whenever the pending key, command or context changes. The key is appended to
// those the command has; SetKeys drops a duplicate and takes the key from its former command.
void OUIOptionsManagerShortcuts::AssignPendingKey()
{
    const int command = GetSelectedCommand();
    const QWidget* assign = GetDlgItem(kAssignId);
    if (command == -1 || !m_pendingKey || !assign || !assign->isEnabled())
        return;
    std::vector<OrvexACC::KeyStroke> keys = OrvexACC::GetKeys(m_context, command);
    keys.push_back(*m_pendingKey);
    OrvexACC::SetKeys(m_context, command, keys);
    SetPendingKey(std::nullopt);
    keysChanged();
}

void OUIOptionsManagerShortcuts::RemoveSelectedKey()
{
    const int command = GetSelectedCommand();
    const auto* list = qobject_cast<QListWidget*>(GetDlgItem(kKeyListId));
    const int row = list ? list->currentRow() : -1;
    std::vector<OrvexACC::KeyStroke> keys = command == -1 ? std::vector<OrvexACC::KeyStroke>()
                                                          : OrvexACC::GetKeys(m_context, command);
    // Covers no selected row, no selected command and a row beyond the stored keys, since the list
    // is empty when the command is -1.
    if (row < 0 || row >= int(keys.size()))
        return;
    keys.erase(keys.begin() + row);
    OrvexACC::SetKeys(m_context, command, keys);
    keysChanged();
}

// Affects every installed context, not just the one shown.
void OUIOptionsManagerShortcuts::ResetAll()
{
    OrvexACC::ResetToDefaults();
    keysChanged();
}

// The modified flag set here is what makes OnOK write the settings. Refilling the list drops its
// current row, so Remove turns off until a key is chosen again.
void OUIOptionsManagerShortcuts::keysChanged()
{
    SetModified(true);
    fillKeys();
    updateControls();
}

// The tables are restored even if the page's window was never created; only the refresh of the
// widgets needs one.
void OUIOptionsManagerShortcuts::SetCurrentProfile()
{
    OrvexACC::SetProfile(m_startProfile);
    SetModified(false);
    if (GetSafeHwnd()) {
        fillKeys();
        updateControls();
    }
}

// Without a window the check box cannot be read, so m_spacebarPan keeps its value. The modified
// flag must be tested before it is cleared. Taking a new start profile makes the accepted keys the
// ones that a later SetCurrentProfile returns to.
void OUIOptionsManagerShortcuts::OnOK()
{
    if (GetSafeHwnd())
        m_spacebarPan = IsDlgButtonChecked(kPanId) != 0;
    if (IsModified())
        OrvexACC::SaveAssignments();
    m_startProfile = OrvexACC::GetProfile();
    SetModified(false);
    OUIPageDlg::OnOK();
}
