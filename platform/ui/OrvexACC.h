#pragma once
// OrvexACC: the program's keyboard shortcuts. The program describes its shortcut contexts (a context is a set of
// captioned groups of commands that is active in one situation, such as text editing) with static records; the
// library keeps the keys of each command (the defaults from accelerator resources, or the user's own from the
// settings) and turns the main window's key presses into commands before any window sees them.
//
// Keys are matched on the virtual key, Shift, Ctrl and Alt and the "extended" flag: keypad Enter is not Enter.
// The current context's keys come first; a key it does not know runs the key of the context underneath (context 0
// for the program's own), unless the current context excludes it (Delete while nodes are edited, Enter while text
// is typed) or it types a character.
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

class CWnd;
class QWidget;

namespace OrvexACC {

// The modifier set of a key: Shift 1, Ctrl 2, Alt 4, extended 8.
enum KeyModifier : int { kShift = 1, kCtrl = 2, kAlt = 4, kExtended = 8 };

// One key with its modifier set.
struct KeyStroke {
    UINT vk = 0;
    int modifiers = 0;
    bool operator==(const KeyStroke&) const = default;
    auto operator<=>(const KeyStroke&) const = default;
};

// The key as Qt writes it (empty for a key with no Qt form), and back (none for a sequence of more than one key,
// or a key with no virtual-key code).
QKeySequence ToKeySequence(const KeyStroke& key);
std::optional<KeyStroke> FromKeySequence(const QKeySequence& sequence);

// One command that can have keys. The default-constructed record closes a run of them.
class AcceleratorDef {
public:
    AcceleratorDef() = default;
    AcceleratorDef(int commandId, const char* name, UINT textId, qint64 value);

    // Create: the key a resource gives (modifiers: Shift 1 | Ctrl 2 | Alt 4 | extended 8); repeats are kept once.
    void AddDefaultKey(UINT key, int modifiers);
    // Whether a key message of this virtual key carries the extended flag.
    static bool IsExtended(UINT vk);

    // Inspect
    bool IsValid() const { return m_name != nullptr; }
    int GetCommandId() const { return m_commandId; }   // -1: a row without a command
    UINT GetTextId() const { return m_textId; }
    qint64 GetValue() const { return m_value; }
    const std::vector<KeyStroke>& GetDefaultKeys() const { return m_defaultKeys; }
    // The identifier (the symbolic name, prefixed with its context's name once texts are loaded) and the text
    // shown for the command.
    QString GetIdentifier() const { return m_identifier; }
    QString GetDisplayText() const { return m_displayText; }
    void SetIdentifier(const QString& identifier) { m_identifier = identifier; }
    void SetDisplayText(const QString& text) { m_displayText = text; }

private:
    int m_commandId = -1;
    const char* m_name = nullptr;
    UINT m_textId = 0;
    qint64 m_value = 0;
    QString m_identifier;
    QString m_displayText;
    std::vector<KeyStroke> m_defaultKeys;
};

// A captioned group of definitions: its caption's string id and the first of its run of definitions. The
// default-constructed record closes a run of groups.
class SubContextDef {
public:
    SubContextDef() = default;
    SubContextDef(UINT captionId, const AcceleratorDef* firstDef) : m_captionId(captionId), m_firstDef(firstDef) {}
    bool IsValid() const { return m_firstDef != nullptr; }
    UINT GetCaptionId() const { return m_captionId; }
    const AcceleratorDef* GetFirstDef() const { return m_firstDef; }

private:
    UINT m_captionId = 0;
    const AcceleratorDef* m_firstDef = nullptr;
};

// A key that a context never translates. second: the modifier set it applies to, -1 for any; type 1 keeps the key
// from being translated (the only type there is).
struct ShortcutExclusion {
    UINT key = 0;
    int second = -1;
    int type = 1;
};

// A context: its name's string id, its index, the accelerator resource with its default keys (-1 none), its
// groups, the context underneath it whose keys it passes on (-1 none), its exclusions and whether its keys need
// Ctrl or Alt. It copies the static
// records it is made from, so loading texts and keys never changes them.
class ContextDef {
public:
    struct Group {
        UINT captionId = 0;
        QString caption;
        std::vector<AcceleratorDef> defs;
    };

    ContextDef(UINT nameId, int index, int accelResId, const SubContextDef* firstSub, int fifth,
               const ShortcutExclusion* exclusions, int exclusionCount, bool requireModifier);

    // Display name, group captions, identifiers ("<context name>_<symbolic name>"), display texts (the short
    // name of the command's prompt, else the whole prompt; the text id's string when it differs from the
    // command), and the default keys of the accelerator resource. A missing or empty resource adds no keys.
    void LoadTexts();

    // Inspect
    UINT GetNameId() const { return m_nameId; }
    QString GetName() const { return m_name; }
    int GetIndex() const { return m_index; }
    int GetAcceleratorResourceId() const { return m_accelResId; }
    int GetFifthValue() const { return m_fifth; }
    bool RequiresModifier() const { return m_requireModifier; }
    const std::vector<Group>& GetGroups() const { return m_groups; }
    const std::vector<ShortcutExclusion>& GetExclusions() const { return m_exclusions; }
    // The first definition of the command in this context, or null.
    AcceleratorDef* FindAcceleratorByCommand(int commandId);
    const AcceleratorDef* FindAcceleratorByCommand(int commandId) const;
    // The definition with this identifier, or null.
    const AcceleratorDef* FindAcceleratorByIdentifier(const QString& identifier) const;
    // False when the context keeps the key from being translated.
    bool AllowShortcut(const KeyStroke& key) const;

private:
    UINT m_nameId;
    QString m_name;
    int m_index;
    int m_accelResId;
    int m_fifth;
    bool m_requireModifier;
    std::vector<Group> m_groups;
    std::vector<ShortcutExclusion> m_exclusions;
};

// The section of the user settings that holds the user's keys: one value per command, named by its identifier,
// holding its keys as Qt's portable text joined by "; " (empty: the command has no keys).
inline constexpr const char* kShortcutSettingsKey = "Keyboard Shortcuts";
// Contexts 3 to 5 belong to modules that may be absent: their ids are reserved.
inline constexpr int kContextCount = 6;

// Installs the contexts (which must outlive the installation; null entries are skipped) for the main window and
// reads the user's keys from the settings. A value naming an unknown command, or a key that cannot be read, is
// skipped; all such values are reported once, together. Context 0 becomes current. The last argument is kept.
void InitAccelerators(const std::vector<ContextDef*>& contexts, CWnd* mainWnd, bool flag);
// Removes the installation: no key is translated afterwards.
void UninstallAccelerators();
// The settings values skipped by the last InitAccelerators.
QStringList GetSkippedAssignments();

// Selects context index (0 to 5; a reserved one that is not installed has no keys of its own) and returns the
// previous one; an index out of range is a failed check and changes nothing.
int SetContext(int index);
// As SetContext; with passTypingKeys, plain typing keys the context has no key for reach the context underneath
// as well, for a context made current where no text is being typed. SetContext(index) keeps them back.
int SetContext(int index, bool passTypingKeys);
int GetCurrentContext();
// Whether the current context lets the key act as a shortcut (ContextDef::AllowShortcut); true while no
// context is installed.
bool AllowedInCurrentContext(const KeyStroke& key);
// Whether the current context's keys need Ctrl or Alt.
bool ShortcutsRequireModifier();
// Turns translation off and on (while a key is being recorded, for example).
void EnableAccelerators(bool enable);

// The key of a key-down message (WM_KEYDOWN, WM_SYSKEYDOWN) pressed with the given Qt modifiers; none for other
// messages and keys without a virtual-key code.
std::optional<KeyStroke> GetShortcut(UINT message, WPARAM wParam, LPARAM lParam, unsigned qtModifiers);
// The command the key runs in the current context; none when no key of it (or of context 0) matches, or the
// current context excludes it.
std::optional<int> FindCommand(const KeyStroke& key);
// The keys of a command in a context, as they are installed (the user's, else the defaults).
std::vector<KeyStroke> GetKeys(int context, int commandId);
// The keys that run the command now: its keys in the current context, then those of the context underneath that
// the current one passes on (not a key the current context gives another command, or excludes). What menus and
// tips show.
std::vector<KeyStroke> GetActiveKeys(int commandId);

// The installed context of an index; null for none.
const ContextDef* GetContext(int index);
// The command that has the key in the context (its own keys only); none when no command has it.
std::optional<int> GetCommandOfKey(int context, const KeyStroke& key);

// The keys of every command of every context, as the shortcut options edit them and Cancel puts them back.
using ShortcutProfile = std::array<std::map<int, std::vector<KeyStroke>>, kContextCount>;
ShortcutProfile GetProfile();
void SetProfile(const ShortcutProfile& profile);
// Gives the command these keys in the context, at once; a key another command of the context had is taken from
// it, so a key always runs one command. A command the context does not have is a failed check.
void SetKeys(int context, int commandId, const std::vector<KeyStroke>& keys);
// Every command of every installed context gets its default keys back.
void ResetToDefaults();
// Writes the user's keys to the settings: one value per command whose keys differ from its defaults; values
// InitAccelerators could not place (commands of modules not installed) are kept as they were.
void SaveAssignments();

// Keys in the exempted window (a modeless dialog, say) are never translated.
void ExemptDialog(QWidget* window);
void UnexemptDialog(QWidget* window);

// A key message bound for the main window (or a window inside it, not an exempt one, not while a modal dialog is
// up) whose key runs a command: the command goes to the main window as WM_COMMAND (id, code 1) and the result is
// true. The main window's key messages pass through here before any window's PreTranslateMessage.
bool TranslateAccelerator(const MSG& msg, unsigned qtModifiers);

} // namespace OrvexACC
