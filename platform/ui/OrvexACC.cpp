/*
 * Turns key messages into WM_COMMAND messages for the main window, using key tables that belong to
 * numbered contexts. A ContextDef is built from static records, LoadTexts gives it its names and
 * default keys, and InitAccelerators then merges in the user's settings and hooks the key
 * messages. All functions share one state object, which holds for each context a list of keys per
 * command, the part that is edited and saved, and a key-to-command map derived from it for
 * lookups. From then on TranslateAccelerator sees each hooked message, leaves to text fields what
 * is theirs and asks FindCommand for the rest. Changes through SetKeys, SetProfile and
 * ResetToDefaults act at once but reach the settings only through SaveAssignments.
 */
#include "platform/ui/OrvexACC.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Wnd.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <map>

namespace OrvexACC {

namespace {

// What InitAccelerators installed: each context's keys, the user's assignments taken into account.
struct InstalledAccelerators {
    // The contexts are borrowed, not owned, so they must outlive the installation. The vector is
    // empty until InitAccelerators sizes it, so code must check installed before indexing it.
    std::vector<ContextDef*> contexts;             // by index; null where none is installed
    // Holds one command per key, while commandKeys may list the same key under several commands.
    // Whoever changes commandKeys has to bring this map into line, as rebuildContextKeys does.
    std::map<KeyStroke, int> keys[kContextCount];  // key -> command, per context
    std::map<int, std::vector<KeyStroke>> commandKeys[kContextCount];
    // Becomes null by itself when the widget is destroyed, and TranslateAccelerator checks it
    // before it uses the raw mainWnd.
    QPointer<QWidget> mainWindow;
    CWnd* mainWnd = nullptr;
    int current = 0;
    bool enabled = true;
    bool installed = false;
    bool passTypingKeys = false;   // of the current context
    QStringList skipped;
    std::map<QString, QString> unplaced;   // settings values naming no installed command, kept on save
    std::vector<QPointer<QWidget>> exempt;
};

// Created on first use and shared by the whole program. No lock guards it, so it belongs to the
// GUI thread, like the widgets it refers to.
InstalledAccelerators& installedAccelerators()
{
    static InstalledAccelerators state;
    return state;
}

int modifiersOfQt(Qt::KeyboardModifiers qt)
{
    int modifiers = 0;
    if (qt & Qt::ShiftModifier)
        modifiers |= kShift;
    if (qt & Qt::ControlModifier)
        modifiers |= kCtrl;
    if (qt & Qt::AltModifier)
        modifiers |= kAlt;
    return modifiers;
}

// Keys that type a character: without Ctrl or Alt they belong to whatever takes text.
bool isTypingKey(const KeyStroke& key)
{
    // Shift alone still types, so Shift+A is a typing key and Ctrl+A is not.
    if (key.modifiers & (kCtrl | kAlt))
        return false;
    const UINT vk = key.vk;
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || vk == 0x20 || (vk >= 0x60 && vk <= 0x6F) ||
           (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDF);
}

// Keys a text field edits with, besides typing ones.
bool isTextEditingKey(const KeyStroke& key)
{
    if (isTypingKey(key))
        return true;
    const UINT vk = key.vk;
    // Backspace, Delete, Enter and the paging and arrow keys count with Ctrl or Shift too, so
    // Ctrl+Left stays a move by one word inside the field; with Alt they are free for shortcuts.
    if (!(key.modifiers & kAlt) && (vk == 0x08 || vk == 0x2E || vk == 0x0D || (vk >= 0x21 && vk <= 0x28)))
        return true;
    // The standard clipboard and undo keys of a text field (redo is Ctrl+Y or Ctrl+Shift+Z).
    if ((key.modifiers & ~kExtended) == kCtrl)
        return vk == 'A' || vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Z' || vk == 'Y' || vk == 0x2D;
    if ((key.modifiers & ~kExtended) == (kCtrl | kShift))
        return vk == 'Z';
    // Shift+Insert is the older paste key. kExtended is masked off in these tests because it tells
    // which physical key was pressed, not which modifier was held.
    return (key.modifiers & ~kExtended) == kShift && (vk == 0x2D || vk == 0x2E);
}

// The line a text field types into: its own, a spin field's or an editable list's; null for others.
QLineEdit* lineOfField(const QWidget* widget)
{
    // Qt's editable combo and spin boxes type into an inner QLineEdit, so the typing state has to
    // be kept on that inner line whichever of the two widgets has the focus. A combo that is not
    // editable gives null.
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return const_cast<QLineEdit*>(line);
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->lineEdit();
    if (qobject_cast<const QAbstractSpinBox*>(widget))
        return widget->findChild<QLineEdit*>();
    return nullptr;
}

// Typing of the person's in a line that neither Enter nor leaving the field has committed yet. Every key reaches
// the shortcuts before the field, so a field is watched from its first key on.
const char* const kTypingProperty = "orvexUncommittedTyping";
// Marks a line that already has its connections. TranslateAccelerator calls watchTyping on every
// key, and without the mark each key would add another set.
const char* const kTypingWatchedProperty = "orvexTypingWatched";

void watchTyping(QLineEdit* line)
{
    if (!line || line->property(kTypingWatchedProperty).toBool())
        return;
    line->setProperty(kTypingWatchedProperty, true);
    // textEdited is emitted for the person's edits but not for setText, so a value filled in by
    // the program does not count as typing. The line is its own context object, so the connections
    // end with it.
    QObject::connect(line, &QLineEdit::textEdited, line, [line] { line->setProperty(kTypingProperty, true); });
    const auto committed = [line] { line->setProperty(kTypingProperty, false); };
    QObject::connect(line, &QLineEdit::returnPressed, line, committed);
    QObject::connect(line, &QLineEdit::editingFinished, line, committed);
}

bool hasUncommittedTyping(const QLineEdit& line) { return line.property(kTypingProperty).toBool(); }

// A read-only field is not a text field here, so its keys stay available as shortcuts.
bool isTextField(const QWidget* widget)
{
    if (!widget)
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return false;
}

// Whether the focused text field keeps key for itself. Undo and redo stay in a one-line field only while the
// person's typing there is not committed (by Enter or by leaving the field) and the field can take it back or
// give it again; otherwise they are the program's. A multi-line text keeps them while it has its own to undo.
bool textFieldTakes(const QWidget* widget, const KeyStroke& key)
{
    // A key that edits no text is left to the shortcuts at once. The checks that follow only
    // decide who gets undo and redo.
    if (!isTextField(widget) || !isTextEditingKey(key))
        return false;
    const int held = key.modifiers & ~kExtended;
    const bool undo = held == kCtrl && key.vk == 'Z';
    const bool redo = (held == kCtrl && key.vk == 'Y') || (held == (kCtrl | kShift) && key.vk == 'Z');
    if (!undo && !redo)
        return true;
    if (const QLineEdit* line = lineOfField(widget)) {
        // After Enter in a one-line field the mark is off, so the next Ctrl+Z is the program's
        // undo even if the line still has undo steps of its own.
        if (!hasUncommittedTyping(*line))
            return false;
        return undo ? line->isModified() && line->isUndoAvailable() : line->isRedoAvailable();
    }
    const QTextDocument* document = nullptr;
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        document = text->document();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        document = plain->document();
    // A text field with neither a line nor a document that can be asked keeps the key.
    return !document || (undo ? document->isUndoAvailable() : document->isRedoAvailable());
}

// Whether the widget is the main window's: inside it, or inside one of its panes or bars that floats as a window of
// its own (a pane dragged off, a pane shown from a minimised side).
bool inMainWindow(const QWidget& mainWindow, const QWidget* widget)
{
    // isAncestorOf only looks inside one window, so a floating pane fails the first test. The loop
    // then climbs from the pane's own window to its parent and tests again. A window that is
    // neither a dock nor a toolbar, such as a dialog, ends the search with false even if the main
    // window is its parent.
    while (widget) {
        if (widget == &mainWindow || mainWindow.isAncestorOf(widget))
            return true;
        const QWidget* window = widget->window();
        if (!qobject_cast<const QDockWidget*>(window) && !qobject_cast<const QToolBar*>(window))
            return false;
        widget = window->parentWidget();
    }
    return false;
}

// The context indexes a plain array without a check, so callers must pass one from 0 to
// kContextCount - 1.
std::optional<int> lookUp(const InstalledAccelerators& state, int context, const KeyStroke& key)
{
    const auto found = state.keys[context].find(key);
    if (found == state.keys[context].end())
        return std::nullopt;
    return found->second;
}

void addKey(InstalledAccelerators& state, int context, int commandId, const KeyStroke& key)
{
    // The first command given a key keeps it.
    state.keys[context].emplace(key, commandId);
    // The command lists the key even when another command already owns it in the map. GetKeys
    // therefore reports it for both, and GetActiveKeys filters out the loser.
    auto& keys = state.commandKeys[context][commandId];
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

// The user's keys of a command, from the settings value; none when a key cannot be read.
std::optional<std::vector<KeyStroke>> parseAssignment(const QString& text)
{
    // Empty parts are skipped, so an empty value gives an empty list and not nullopt: it means
    // that the user took all keys from the command. One unreadable part rejects the whole value,
    // so a command never ends up with half of its assignment.
    std::vector<KeyStroke> keys;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const QKeySequence sequence = QKeySequence::fromString(part.trimmed(), QKeySequence::PortableText);
        const std::optional<KeyStroke> key = FromKeySequence(sequence);
        if (!key)
            return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

// The key-to-command map of a context again from its commands' keys; where two commands list one key (defaults
// can), the one the context names first keeps it, as at installation.
void rebuildContextKeys(InstalledAccelerators& state, int index)
{
    // Clearing comes before the check, so a context that is not installed ends up without keys.
    state.keys[index].clear();
    const ContextDef* context = size_t(index) < state.contexts.size() ? state.contexts[size_t(index)] : nullptr;
    if (!context)
        return;
    // Walks the context's own order instead of the commandKeys map, which is sorted by command
    // number; emplace leaves the first holder of a key in place, so this order decides conflicts.
    for (const ContextDef::Group& group : context->GetGroups()) {
        for (const AcceleratorDef& def : group.defs) {
            const auto found = state.commandKeys[index].find(def.GetCommandId());
            if (found == state.commandKeys[index].end())
                continue;
            for (const KeyStroke& key : found->second)
                state.keys[index].emplace(key, def.GetCommandId());
        }
    }
}

// The inverse of parseAssignment. Portable text keeps the stored value independent of the
// platform's key names and the user's language.
QString assignmentText(const std::vector<KeyStroke>& keys)
{
    QStringList parts;
    for (const KeyStroke& key : keys)
        parts.push_back(ToKeySequence(key).toString(QKeySequence::PortableText));
    return parts.join(QStringLiteral("; "));
}

// Identifiers the user gave keys to, with their values.
std::map<QString, QString> readAssignments()
{
    std::map<QString, QString> values;
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!settings)
        return values;
    const QString section = QString::fromLatin1(kShortcutSettingsKey);
    QStringList names;
    if (!settings->GetValueNameList(section, names))
        return values;
    for (const QString& name : names) {
        QString text;
        if (settings->Get(section, name, text))
            values.emplace(name, text);
    }
    return values;
}

// LoadTexts must have run on the context, since it completes the identifiers that the settings are
// matched by and adds the default keys of the accelerator table.
void installContextKeys(InstalledAccelerators& state, const ContextDef& context, std::map<QString, QString>& user)
{
    const int index = context.GetIndex();
    for (const ContextDef::Group& group : context.GetGroups()) {
        for (const AcceleratorDef& def : group.defs) {
            if (def.GetCommandId() == -1)
                continue;
            std::vector<KeyStroke> keys = def.GetDefaultKeys();
            // The user's keys replace the defaults instead of adding to them. If the value cannot
            // be read, the defaults stay and the value is reported as skipped.
            if (const auto assigned = user.find(def.GetIdentifier()); assigned != user.end()) {
                if (auto parsed = parseAssignment(assigned->second))
                    keys = std::move(*parsed);
                else
                    state.skipped.push_back(assigned->first + u'=' + assigned->second);
                // Used entries are taken out of the map, so what is left after all contexts have
                // been installed names no installed command.
                user.erase(assigned);
            }
            for (const KeyStroke& key : keys)
                addKey(state, index, def.GetCommandId(), key);
        }
    }
}

bool isExempt(const InstalledAccelerators& state, const QWidget* widget)
{
    // Covers the exempt window and the widgets inside it. Entries whose window has been destroyed
    // are null and match nothing.
    return std::any_of(state.exempt.begin(), state.exempt.end(), [widget](const QPointer<QWidget>& window) {
        return window && (window == widget || window->isAncestorOf(widget));
    });
}

} // namespace

// ---- keys

QKeySequence ToKeySequence(const KeyStroke& key)
{
    const std::optional<QtKeyOfVk> qtKey = QtKeyOfVirtualKey(key.vk);
    // A virtual key without a Qt counterpart gives an empty sequence, whose text is empty too.
    if (!qtKey)
        return {};
    Qt::KeyboardModifiers modifiers = qtKey->modifiers;
    if (key.modifiers & kShift)
        modifiers |= Qt::ShiftModifier;
    if (key.modifiers & kCtrl)
        modifiers |= Qt::ControlModifier;
    if (key.modifiers & kAlt)
        modifiers |= Qt::AltModifier;
    int qt = qtKey->key;
    // The keypad's Enter is Qt's Enter; the main one is Return.
    if (key.vk == 0x0D && (key.modifiers & kExtended)) {
        qt = Qt::Key_Enter;
        modifiers |= Qt::KeypadModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(qt)));
}

std::optional<KeyStroke> FromKeySequence(const QKeySequence& sequence)
{
    // A sequence of several strokes, such as Ctrl+K followed by Ctrl+C, is refused because one
    // KeyStroke cannot hold it.
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination combination = sequence[0];
    const int qt = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const UINT vk = VirtualKeyOfQtKey(qt, modifiers);
    // Zero means that the key has no virtual key code; the other three are Shift, Ctrl and Alt,
    // which on their own are no shortcut.
    if (vk == 0 || vk == 0x10 || vk == 0x11 || vk == 0x12)
        return std::nullopt;
    int flags = modifiersOfQt(modifiers);
    if (IsExtendedQtKey(qt, modifiers))
        flags |= kExtended;
    return KeyStroke{vk, flags};
}

// ---- records

AcceleratorDef::AcceleratorDef(int commandId, const char* name, UINT textId, qint64 value)
    : m_commandId(commandId), m_name(name ? name : ""), m_textId(textId), m_value(value),
      m_identifier(QString::fromLatin1(m_name))
{
}

void AcceleratorDef::AddDefaultKey(UINT key, int modifiers)
{
    // Masking drops unknown modifier bits, which would otherwise make two equal strokes compare as
    // different.
    const KeyStroke stroke{key, modifiers & (kShift | kCtrl | kAlt | kExtended)};
    if (std::find(m_defaultKeys.begin(), m_defaultKeys.end(), stroke) == m_defaultKeys.end())
        m_defaultKeys.push_back(stroke);
}

bool AcceleratorDef::IsExtended(UINT vk)
{
    // The keys of the navigation block, as key messages flag them.
    return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E;
}

ContextDef::ContextDef(UINT nameId, int index, int accelResId, const SubContextDef* firstSub, int fifth,
                       const ShortcutExclusion* exclusions, int exclusionCount, bool requireModifier)
    : m_nameId(nameId), m_index(index), m_accelResId(accelResId), m_fifth(fifth), m_requireModifier(requireModifier)
{
    // Both tables end in an entry that is not valid instead of carrying a count, so that last
    // entry must be present. The records are copied, so later changes such as LoadTexts do not
    // touch the static tables.
    for (const SubContextDef* sub = firstSub; sub && sub->IsValid(); ++sub) {
        Group group;
        group.captionId = sub->GetCaptionId();
        for (const AcceleratorDef* def = sub->GetFirstDef(); def->IsValid(); ++def)
            group.defs.push_back(*def);
        m_groups.push_back(std::move(group));
    }
    if (exclusions && exclusionCount > 0)
        m_exclusions.assign(exclusions, exclusions + exclusionCount);
}

// Meant to run once per context and before InitAccelerators: each run puts the context name in
// front of the identifiers again.
void ContextDef::LoadTexts()
{
    m_name = OCVersionString(m_nameId);
    for (Group& group : m_groups) {
        group.caption = OCVersionString(group.captionId);
        for (AcceleratorDef& def : group.defs) {
            if (def.GetCommandId() == -1)
                continue;
            def.SetIdentifier(QStringLiteral("%1_%2").arg(m_name, def.GetIdentifier()));
            // A text id that differs from the command id names its own display text. When they are
            // equal, the text is taken from the command's prompt below.
            if (def.GetTextId() != UINT(def.GetCommandId())) {
                def.SetDisplayText(OCVersionString(def.GetTextId()));
                continue;
            }
            // A command without a prompt is shown by its symbolic name.
            if (!OCResString::Exists(UINT(def.GetCommandId()))) {
                // Cuts off the prefix that was just added: with the context name "Main",
                // "Main_ID_OPEN" loses five characters and shows as "ID_OPEN".
                def.SetDisplayText(def.GetIdentifier().mid(m_name.size() + 1));
                continue;
            }
            const QString prompt = OCVersionString(UINT(def.GetCommandId()));
            // A prompt can hold a long text and a short name separated by a line break, so "Opens
            // a file\nOpen" shows as "Open". Without a short name the whole prompt is shown.
            const qsizetype newline = prompt.indexOf(u'\n');
            const QString shortName = newline < 0 ? QString() : prompt.mid(newline + 1);
            def.SetDisplayText(shortName.isEmpty() ? prompt : shortName);
        }
    }
    if (m_accelResId == -1)
        return;
    const HACCEL table = LoadAccelerators(UINT(m_accelResId));
    // Called with a null buffer, CopyAcceleratorTable returns the number of entries, which sizes
    // the vector for the second call.
    std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(table, nullptr, 0)));
    CopyAcceleratorTable(table, entries.data(), int(entries.size()));
    for (const ACCEL& entry : entries) {
        AcceleratorDef* def = FindAcceleratorByCommand(entry.cmd);
        if (!def)
            continue;
        int modifiers = 0;
        if (entry.fVirt & FSHIFT)
            modifiers |= kShift;
        if (entry.fVirt & FCONTROL)
            modifiers |= kCtrl;
        if (entry.fVirt & FALT)
            modifiers |= kAlt;
        // An accelerator table has no extended flag, while GetShortcut sets one for keys whose
        // message carries it. Adding it here lets a default such as Delete match the key of the
        // navigation block.
        if ((entry.fVirt & FVIRTKEY) && AcceleratorDef::IsExtended(entry.key))
            modifiers |= kExtended;
        def->AddDefaultKey(entry.key, modifiers);
    }
}

AcceleratorDef* ContextDef::FindAcceleratorByCommand(int commandId)
{
    // The const overload does the search; dropping const is valid because this object is not
    // const.
    return const_cast<AcceleratorDef*>(std::as_const(*this).FindAcceleratorByCommand(commandId));
}

const AcceleratorDef* ContextDef::FindAcceleratorByCommand(int commandId) const
{
    // Several entries may carry -1 as "no command", so a search for it must not return the first
    // of them.
    if (commandId == -1)
        return nullptr;
    for (const Group& group : m_groups) {
        for (const AcceleratorDef& def : group.defs) {
            if (def.GetCommandId() == commandId)
                return &def;
        }
    }
    return nullptr;
}

const AcceleratorDef* ContextDef::FindAcceleratorByIdentifier(const QString& identifier) const
{
    for (const Group& group : m_groups) {
        for (const AcceleratorDef& def : group.defs) {
            if (def.GetCommandId() != -1 && def.GetIdentifier() == identifier)
                return &def;
        }
    }
    return nullptr;
}

bool ContextDef::AllowShortcut(const KeyStroke& key) const
{
    // kExtended is left out of the comparison, so an exclusion applies to both physical versions
    // of a key. A second value of -1 excludes the key with any modifiers; otherwise they must
    // match exactly, so excluding Ctrl+Shift leaves Ctrl alone allowed.
    const int modifiers = key.modifiers & (kShift | kCtrl | kAlt);
    return std::none_of(m_exclusions.begin(), m_exclusions.end(), [&](const ShortcutExclusion& exclusion) {
        return exclusion.type == 1 && exclusion.key == key.vk && (exclusion.second == -1 || exclusion.second == modifiers);
    });
}

// ---- installation

void InitAccelerators(const std::vector<ContextDef*>& contexts, CWnd* mainWnd, bool /*flag*/)
{
    // Starts from an empty state, so calling this again replaces the earlier installation instead
    // of adding to it.
    UninstallAccelerators();
    InstalledAccelerators& state = installedAccelerators();
    state.contexts.assign(kContextCount, nullptr);
    std::map<QString, QString> user = readAssignments();
    for (ContextDef* context : contexts) {
        if (!context || !OC_VERIFY(context->GetIndex() >= 0 && context->GetIndex() < kContextCount))
            continue;
        state.contexts[size_t(context->GetIndex())] = context;
        installContextKeys(state, *context, user);
    }
    for (const auto& [name, value] : user)
        state.skipped.push_back(name + u'=' + value);
    // Kept aside because SaveAssignments deletes the whole section before writing and would
    // otherwise lose these values.
    state.unplaced = user;
    if (!state.skipped.isEmpty())
        qWarning().noquote() << "Keyboard shortcuts: skipped settings naming unknown commands or keys:"
                             << state.skipped.join(QStringLiteral(", "));
    state.mainWnd = mainWnd;
    state.mainWindow = mainWnd ? mainWnd->GetWidget() : nullptr;
    state.current = 0;
    state.enabled = true;
    state.installed = true;
    // The hook captures nothing and reads the shared state at each key, so changes of context or
    // keys need no new hook.
    CWnd::SetKeyMessageHook([](const MSG& msg, unsigned modifiers) { return TranslateAccelerator(msg, modifiers); });
}

// Resets everything to its initial value, including the current context and the list of exempt
// dialogs. The hook is taken out only if this code put one in.
void UninstallAccelerators()
{
    InstalledAccelerators& state = installedAccelerators();
    if (state.installed)
        CWnd::SetKeyMessageHook({});
    state = InstalledAccelerators();
}

QStringList GetSkippedAssignments() { return installedAccelerators().skipped; }

// The short form also turns passTypingKeys off.
int SetContext(int index) { return SetContext(index, false); }

int SetContext(int index, bool passTypingKeys)
{
    InstalledAccelerators& state = installedAccelerators();
    const int previous = state.current;
    // An index out of range changes nothing, and the return value is still the current context,
    // which a caller can use to switch back later.
    if (OC_VERIFY(index >= 0 && index < kContextCount)) {
        state.current = index;
        state.passTypingKeys = passTypingKeys;
    }
    return previous;
}

int GetCurrentContext() { return installedAccelerators().current; }

bool AllowedInCurrentContext(const KeyStroke& key)
{
    const InstalledAccelerators& state = installedAccelerators();
    // The contexts vector may be indexed only once installed. Without an installed context nothing
    // is excluded, so every key is allowed.
    const ContextDef* context = state.installed ? state.contexts[size_t(state.current)] : nullptr;
    return !context || context->AllowShortcut(key);
}

bool ShortcutsRequireModifier()
{
    const InstalledAccelerators& state = installedAccelerators();
    const ContextDef* context = state.installed ? state.contexts[size_t(state.current)] : nullptr;
    return context && context->RequiresModifier();
}

void EnableAccelerators(bool enable) { installedAccelerators().enabled = enable; }

std::optional<KeyStroke> GetShortcut(UINT message, WPARAM wParam, LPARAM lParam, unsigned qtModifiers)
{
    // WM_SYSKEYDOWN is needed as well, because Windows sends it instead of WM_KEYDOWN for keys
    // pressed with Alt.
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN)
        return std::nullopt;
    const UINT vk = UINT(wParam);
    if (vk == 0 || vk == 0x10 || vk == 0x11 || vk == 0x12)
        return std::nullopt;
    int modifiers = modifiersOfQt(Qt::KeyboardModifiers(int(qtModifiers)));
    // Bit 24 of lParam is the extended-key flag, which is bit 8 (0x100) of its high word.
    if (HIWORD(std::uintptr_t(lParam)) & 0x100)
        modifiers |= kExtended;
    return KeyStroke{vk, modifiers};
}

std::optional<int> FindCommand(const KeyStroke& key)
{
    const InstalledAccelerators& state = installedAccelerators();
    if (!state.installed)
        return std::nullopt;
    const int current = state.current;
    const ContextDef* context = state.contexts[size_t(current)];
    // A key excluded by the current context is refused outright; it is not passed on to the
    // context underneath either. The modifier rule that follows works in the same way.
    if (context && !context->AllowShortcut(key))
        return std::nullopt;
    if (ShortcutsRequireModifier() && !(key.modifiers & (kCtrl | kAlt)))
        return std::nullopt;
    if (auto command = lookUp(state, current, key))
        return command;
    // The context underneath answers the rest (a reserved context that is not installed stands on context 0),
    // but what types text stays with the editor that has it, when there is one.
    const int below = context ? context->GetFifthValue() : 0;
    // Only one step down is taken, and the lower context's own fifth value is not followed. With 0
    // underneath, Ctrl+S unknown to the current context is looked up in context 0, while a plain S
    // is not unless passTypingKeys is set.
    if (below < 0 || below >= kContextCount || below == current || (isTypingKey(key) && !state.passTypingKeys))
        return std::nullopt;
    return lookUp(state, below, key);
}

// Returns a copy, so a caller can change it and hand it to SetKeys. These are the keys listed for
// the command, even those that another command wins.
std::vector<KeyStroke> GetKeys(int context, int commandId)
{
    const InstalledAccelerators& state = installedAccelerators();
    if (context < 0 || context >= kContextCount)
        return {};
    const auto found = state.commandKeys[context].find(commandId);
    return found == state.commandKeys[context].end() ? std::vector<KeyStroke>() : found->second;
}

std::vector<KeyStroke> GetActiveKeys(int commandId)
{
    const InstalledAccelerators& state = installedAccelerators();
    if (!state.installed)
        return {};
    const ContextDef* context = state.contexts[size_t(state.current)];
    std::vector<KeyStroke> candidates = GetKeys(state.current, commandId);
    const int below = context ? context->GetFifthValue() : 0;
    if (below != state.current) {
        // GetKeys checks the range, so a fifth value such as -1 simply adds no keys.
        const std::vector<KeyStroke> passed = GetKeys(below, commandId);
        candidates.insert(candidates.end(), passed.begin(), passed.end());
    }
    std::vector<KeyStroke> active;
    for (const KeyStroke& key : candidates) {
        // Each candidate is put through the same lookup as a real key press, so a key that is
        // excluded, overridden by the current context or won by another command is left out.
        if (FindCommand(key) == commandId && std::find(active.begin(), active.end(), key) == active.end())
            active.push_back(key);
    }
    return active;
}

const ContextDef* GetContext(int index)
{
    const InstalledAccelerators& state = installedAccelerators();
    if (!state.installed || index < 0 || index >= kContextCount)
        return nullptr;
    return state.contexts[size_t(index)];
}

// Looks in the given context alone, without the exclusions and the fallback of FindCommand.
std::optional<int> GetCommandOfKey(int context, const KeyStroke& key)
{
    if (context < 0 || context >= kContextCount)
        return std::nullopt;
    return lookUp(installedAccelerators(), context, key);
}

// Copies only the keys per command, because the reverse map can be rebuilt from them.
ShortcutProfile GetProfile()
{
    ShortcutProfile profile;
    const InstalledAccelerators& state = installedAccelerators();
    for (int i = 0; i < kContextCount; ++i)
        profile[size_t(i)] = state.commandKeys[i];
    return profile;
}

// Replaces the keys of all contexts in memory; the settings stay as they are.
void SetProfile(const ShortcutProfile& profile)
{
    InstalledAccelerators& state = installedAccelerators();
    for (int i = 0; i < kContextCount; ++i) {
        state.commandKeys[i] = profile[size_t(i)];
        rebuildContextKeys(state, i);
    }
}

void SetKeys(int context, int commandId, const std::vector<KeyStroke>& keys)
{
    InstalledAccelerators& state = installedAccelerators();
    const ContextDef* def = GetContext(context);
    // Only a command of an installed context may get keys, since rebuildContextKeys and
    // SaveAssignments walk the context's records and would pass over any other.
    if (!OC_VERIFY(def && def->FindAcceleratorByCommand(commandId)))
        return;
    auto& commandKeys = state.commandKeys[context];
    // Takes the keys from the other commands of this context first, because the rebuild gives a
    // shared key to the command named first, which might not be this one. Other contexts keep
    // theirs. An empty list takes nothing and leaves the command without keys.
    for (auto& [command, held] : commandKeys) {
        if (command == commandId)
            continue;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&keys](const KeyStroke& key) {
                                      return std::find(keys.begin(), keys.end(), key) != keys.end();
                                  }),
                   held.end());
    }
    std::vector<KeyStroke>& own = commandKeys[commandId];
    own.clear();
    for (const KeyStroke& key : keys) {
        if (std::find(own.begin(), own.end(), key) == own.end())
            own.push_back(key);
    }
    rebuildContextKeys(state, context);
}

void ResetToDefaults()
{
    InstalledAccelerators& state = installedAccelerators();
    for (int i = 0; i < kContextCount; ++i) {
        state.commandKeys[i].clear();
        state.keys[i].clear();
        if (const ContextDef* context = GetContext(i)) {
            // An empty map stands for "no user assignments", so the same routine as at
            // installation puts in the defaults alone.
            std::map<QString, QString> none;
            installContextKeys(state, *context, none);
        }
    }
}

void SaveAssignments()
{
    const InstalledAccelerators& state = installedAccelerators();
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // Must come before DeleteKey: without installed contexts there would be nothing to write back,
    // and the stored assignments would be lost.
    if (!state.installed || !settings)
        return;
    const QString section = QString::fromLatin1(kShortcutSettingsKey);
    OCRegistryBatch batch(settings);
    // Clearing the section first removes the values of commands that are back at their defaults,
    // since only differences are written below.
    settings->DeleteKey(section);
    for (int i = 0; i < kContextCount; ++i) {
        const ContextDef* context = state.contexts[size_t(i)];
        if (!context)
            continue;
        for (const ContextDef::Group& group : context->GetGroups()) {
            for (const AcceleratorDef& def : group.defs) {
                const auto found = state.commandKeys[i].find(def.GetCommandId());
                const std::vector<KeyStroke> keys =
                    found == state.commandKeys[i].end() ? std::vector<KeyStroke>() : found->second;
                // The comparison includes the order of the keys. A command stripped of its default
                // keys is stored with an empty text, which parseAssignment reads as "no keys";
                // leaving it out would bring the defaults back at the next start.
                if (def.GetCommandId() != -1 && keys != def.GetDefaultKeys())
                    settings->Set(section, def.GetIdentifier(), assignmentText(keys));
            }
        }
    }
    for (const auto& [name, value] : state.unplaced)
        settings->Set(section, name, value);
}

void ExemptDialog(QWidget* window)
{
    if (window)
        installedAccelerators().exempt.emplace_back(window);
}

// Also sweeps out entries whose window is already gone, so the list does not grow with dialogs
// that were destroyed without this call.
void UnexemptDialog(QWidget* window)
{
    auto& exempt = installedAccelerators().exempt;
    exempt.erase(std::remove_if(exempt.begin(), exempt.end(),
                                [window](const QPointer<QWidget>& w) { return !w || w == window; }),
                 exempt.end());
}

bool TranslateAccelerator(const MSG& msg, unsigned qtModifiers)
{
    InstalledAccelerators& state = installedAccelerators();
    // While a modal dialog is open, no key becomes a command of the main window.
    if (!state.installed || !state.enabled || !state.mainWindow || QApplication::activeModalWidget())
        return false;
    const std::optional<KeyStroke> key = GetShortcut(msg.message, msg.wParam, msg.lParam, qtModifiers);
    if (!key)
        return false;
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    QWidget* widget = target ? target->GetWidget() : nullptr;
    // Judges the window that the message was sent to, whereas the text field check below looks at
    // the widget with the focus.
    if (!widget || !inMainWindow(*state.mainWindow, widget) || isExempt(state, widget))
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Must come before textFieldTakes and for every key: the key that starts the typing passes
    // here first, and a watch set up later would miss that edit.
    watchTyping(lineOfField(focus));
    if (textFieldTakes(focus, *key))
        return false;
    const std::optional<int> command = FindCommand(*key);
    if (!command)
        return false;
    // The 1 in the high word tells the handler that the command comes from an accelerator, as in
    // Win32. Only the low 16 bits of the command number travel, so command ids have to fit into a
    // WORD. The key counts as used whatever the handler answers.
    state.mainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(*command), 1), 0);
    return true;
}

} // namespace OrvexACC
