/*
 * Follows keyboard shortcuts from resource text to the command that reaches the main window: table
 * text is parsed, keys are mapped between virtual keys and Qt keys, and key events sent to real
 * widgets must arrive in OnCommand. The fixture registers the string and table texts, install()
 * loads them into two contexts and hands these to InitAccelerators, and press() sends a key and
 * gives back the recorded commands. Registered texts, saved shortcuts and the current context
 * belong to the process rather than to a test, so SetUp and TearDown put them in order around each
 * fixture test. Texts have to be registered before LoadTexts, and saved shortcuts written before
 * install(), because both are read at those moments.
 */
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Wnd.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include <functional>

#include <optional>
#include <vector>

namespace {

using OrvexACC::KeyStroke;

// Two contexts of a small program: "Main" (900) with two groups, "Typing" (901) on top of it, which excludes
// Enter; the second group of "Main" is empty.
const char* const kAccTestStrings = "900\tMain\n"
                                    "901\tTyping\n"
                                    "910\tFile\n"
                                    "911\tNothing\n"
                                    "912\tText\n"
                                    "101\tOpens a file\\nOpen\n"
                                    "102\tSaves the file\n"
                                    "103\tDeletes it\\n\n"
                                    "120\tMakes bold\\nBold\n"
                                    "130\tRuns from another text\n";

// A row holds the command, its identifier and the string id of its text, and an empty row ends the
// list, as the pointer carries no length. The odd rows are there on purpose: 104 takes the text of
// string 130, the command -1 must not be findable, and 105 has no entry in the string table, so
// its identifier has to stand in for the text.
const OrvexACC::AcceleratorDef kAccTestFileDefs[] = {
    {101, "ID_OPEN", 101, 0}, {102, "ID_SAVE", 102, 0}, {103, "ID_DELETE", 103, 0},
    {104, "ID_OTHER_TEXT", 130, 0}, {-1, "ID_NOTHING", 0, 0}, {105, "ID_NO_PROMPT", 105, 0}, {}};
// Holds the end row alone, which makes a group that has a caption but no commands.
const OrvexACC::AcceleratorDef kAccTestEmptyDefs[] = {{}};
// Save (102) is listed in both contexts, so a test can tell a key of its own from one passed on
// from Main.
const OrvexACC::AcceleratorDef kAccTestTypingDefs[] = {{120, "ID_BOLD", 120, 0}, {102, "ID_SAVE", 102, 0}, {}};
// Pairs the string id of a group's caption with its commands; an empty row ends this list as well.
const OrvexACC::SubContextDef kAccTestMainGroups[] = {{910, kAccTestFileDefs}, {911, kAccTestEmptyDefs}, {}};
const OrvexACC::SubContextDef kAccTestTypingGroups[] = {{912, kAccTestTypingDefs}, {}};
// 13 is 0x0D, the virtual key of Enter. There is no end row here, so the length 1 is passed to
// typingContext next to the pointer.
const OrvexACC::ShortcutExclusion kAccTestTypingExclusions[] = {{13, -1, 1}};

// SetUp registers the table texts under these ids and the contexts name the same ids, so the two
// uses have to agree. The table test uses 9150 and 9151 to keep clear of them.
constexpr UINT kAccTestMainResource = 9101;
constexpr UINT kAccTestTypingResource = 9102;

// Main: Ctrl+O open, Ctrl+S save, Delete delete, Ctrl+Shift+Down 104, '1' (no VIRTKEY) 105, Enter 103, and
// a key for a command with no definition. Typing: Ctrl+B bold, Ctrl+O save.
const char* const kAccTestMainTable = "# comment\n"
                                      "VIRTKEY+CONTROL\tO\t101\n"
                                      "VIRTKEY+CONTROL\tS\t102\n"
                                      "VIRTKEY\tVK_DELETE\t103\n"
                                      "VIRTKEY+CONTROL+SHIFT\tVK_DOWN\t104\n"
                                      "CONTROL+SHIFT\t1\t105\n"
                                      "VIRTKEY\tVK_RETURN\t103\n"
                                      "VIRTKEY\tB\t101\n"
                                      "VIRTKEY+ALT\tX\t999\n";
// Ctrl+O is bound here to 102 and in Main to 101, so the command that arrives shows which table
// was searched first.
const char* const kAccTestTypingTable = "VIRTKEY+CONTROL\tB\t120\n"
                                        "VIRTKEY+CONTROL\tO\t102\n";

// Stands in for the program's main window: install() names it as the target, so a translated key
// ends up in its list.
class AccTestMainWnd : public CWnd {
public:
    // In order of arrival. An accelerator sends the code 1, so Ctrl+O shows up as {101, 1}.
    std::vector<std::pair<UINT, UINT>> commands;   // id, code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The id is the low word and the code the high word: 0x00010065 splits into 101 and 1.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

// googletest builds a new fixture object for each test, so the windows are new and the contexts
// start without texts or keys. What is registered globally outlives the object and has to be
// cleared by hand.
class AcceleratorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCResString::SetTableText(QString::fromUtf8(kAccTestStrings));
        SetAcceleratorResourceText(kAccTestMainResource, QString::fromUtf8(kAccTestMainTable));
        SetAcceleratorResourceText(kAccTestTypingResource, QString::fromUtf8(kAccTestTypingTable));
        // The registry has to be set up before settings() is used on the following line.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        // InitAccelerators reads saved shortcuts, so values left by an earlier run would replace
        // the default keys that the tests expect.
        settings()->DeleteKey(QString::fromLatin1(OrvexACC::kShortcutSettingsKey));
        // If a window cannot be made, the fatal check keeps the test body from running; TearDown
        // still runs.
        ASSERT_TRUE(main.Create(nullptr, QStringLiteral("main"), 0, RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(inner.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &main, 5));
    }
    void TearDown() override
    {
        // Comes first because the installed contexts and the main window are members of the
        // fixture and are destroyed soon after. It also runs after tests that installed nothing or
        // have uninstalled already, so a further call must do no harm.
        OrvexACC::UninstallAccelerators();
        settings()->DeleteKey(QString::fromLatin1(OrvexACC::kShortcutSettingsKey));
        SetAcceleratorResourceText(kAccTestMainResource, QString());
        SetAcceleratorResourceText(kAccTestTypingResource, QString());
    }

    static OCRegistry* settings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

    // LoadTexts goes first because it turns ID_SAVE into Main_ID_SAVE, the name under which a
    // saved shortcut is looked up. A test that wants saved keys has to write them before calling
    // this.
    void install()
    {
        mainContext.LoadTexts();
        typingContext.LoadTexts();
        OrvexACC::InitAccelerators({&mainContext, &typingContext}, &main, false);
    }

    // Presses the key on the inner window; the commands the main window got from it.
    std::vector<std::pair<UINT, UINT>> press(int key, Qt::KeyboardModifiers modifiers, QWidget* on = nullptr)
    {
        // Drops the commands of earlier presses, so the result belongs to this key alone.
        main.commands.clear();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        // sendEvent returns after the event is delivered, so the commands can be read without
        // running an event loop.
        QApplication::sendEvent(on ? on : inner.GetWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        // The release is sent too, so a command that ran on both press and release would be
        // counted twice and fail the size checks.
        QApplication::sendEvent(on ? on : inner.GetWidget(), &up);
        return main.commands;
    }

    // Declared before inner, its child window, so that inner is destroyed first.
    AccTestMainWnd main;
    CWnd inner;
    // The arguments begin with the string id of the name, the context number and the table's
    // resource id. The -1 after the groups means that no context lies underneath.
    OrvexACC::ContextDef mainContext{900, 0, int(kAccTestMainResource), kAccTestMainGroups, -1, nullptr, 0, false};
    // The 0 after the groups puts this context on top of mainContext: a key without an entry here
    // is looked up there, unless it is excluded or types text.
    OrvexACC::ContextDef typingContext{901, 1, int(kAccTestTypingResource), kAccTestTypingGroups, 0,
                                       kAccTestTypingExclusions, 1, false};
};

// Parsing is all or nothing: one bad line leaves no entries at all, while comment lines are passed
// over. Five lines with one comment therefore give four entries.
TEST(AcceleratorTableText, EntriesAndMalformedTables)
{
    const auto entries = ParseAcceleratorText(QStringLiteral("# keys\n"
                                                             "VIRTKEY+CONTROL\tI\t32827\n"
                                                             "VIRTKEY\tVK_OEM_5\t1363\n"
                                                             "VIRTKEY+CONTROL\tVK_ADD\t32349\n"
                                                             "-\ta\t7\n"));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4U);
    EXPECT_EQ((*entries)[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ((*entries)[0].key, 'I');
    EXPECT_EQ((*entries)[0].cmd, 32827);
    // Key names become virtual key codes: VK_OEM_5 is 0xDC and VK_ADD is 0x6B.
    EXPECT_EQ((*entries)[1].key, 0xDC);
    EXPECT_EQ((*entries)[2].key, 0x6B);
    // A dash stands for no flags. Without FVIRTKEY the key is a character, so 'a' keeps its lower
    // case.
    EXPECT_EQ((*entries)[3].fVirt, 0);
    EXPECT_EQ((*entries)[3].key, 'a');

    // In turn: no command, an unknown flag, an unknown key name, command 0, and 70000, which is
    // above 65535 and does not fit the 16 bits of a command id.
    const char* const kBad[] = {"VIRTKEY\tB\n", "VIRTKEY+META\tB\t1\n", "VIRTKEY\tVK_NOPE\t1\n", "VIRTKEY\tB\t0\n",
                                "VIRTKEY\tB\t70000\n"};
    for (const char* bad : kBad) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseAcceleratorText(QString::fromUtf8(bad)).has_value());
    }

    VerifyRecorder verify;
    SetAcceleratorResourceText(9150, QStringLiteral("VIRTKEY\tB\n"));
    // A text that is registered but malformed gives no table and one failed check, which tells it
    // apart from an id that has no text.
    EXPECT_EQ(LoadAccelerators(9150), nullptr);
    EXPECT_EQ(verify.Count(), 1);
    // The registered text would otherwise stay in place for later tests in the same process.
    SetAcceleratorResourceText(9150, QString());
    EXPECT_EQ(LoadAccelerators(9151), nullptr);   // missing: no table, no failed check
    EXPECT_EQ(CopyAcceleratorTable(nullptr, nullptr, 0), 0);
}

TEST(AcceleratorKeys, VirtualKeysAndQtKeysBothWays)
{
    struct Case {
        UINT vk;
        int qtKey;
        // Part of the key's identity on the Qt side: Key_Minus is 0x6D with KeypadModifier and
        // 0xBD without it.
        Qt::KeyboardModifiers qtModifiers;
    };
    const Case kCases[] = {
        {'I', Qt::Key_I, Qt::NoModifier},           {'7', Qt::Key_7, Qt::NoModifier},
        {0x61, Qt::Key_1, Qt::KeypadModifier},      {0x6B, Qt::Key_Plus, Qt::KeypadModifier},
        {0x6D, Qt::Key_Minus, Qt::KeypadModifier},  {0xDC, Qt::Key_Backslash, Qt::NoModifier},
        {0xDE, Qt::Key_Apostrophe, Qt::NoModifier}, {0xBB, Qt::Key_Equal, Qt::NoModifier},
        {0xBD, Qt::Key_Minus, Qt::NoModifier},      {0x79, Qt::Key_F10, Qt::NoModifier},
        {0x2E, Qt::Key_Delete, Qt::NoModifier},     {0x22, Qt::Key_PageDown, Qt::NoModifier},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.vk);
        const auto qt = QtKeyOfVirtualKey(c.vk);
        ASSERT_TRUE(qt.has_value());
        EXPECT_EQ(qt->key, c.qtKey);
        EXPECT_EQ(qt->modifiers, c.qtModifiers);
        // The way back needs the modifiers as well, as the Qt key alone does not say whether it
        // came from the keypad.
        EXPECT_EQ(VirtualKeyOfQtKey(c.qtKey, c.qtModifiers), c.vk);
    }
    // Qt's '+' is the OEM_PLUS key shifted.
    EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Plus, Qt::ShiftModifier), 0xBBU);

    // Portable text round trip, with the extended flag for the navigation keys and keypad Enter.
    const KeyStroke kKeys[] = {{'I', OrvexACC::kCtrl},
                               {0x28, OrvexACC::kCtrl | OrvexACC::kShift | OrvexACC::kExtended},
                               {0x0D, OrvexACC::kExtended},
                               {0x0D, 0},
                               {0x6B, OrvexACC::kCtrl},
                               {0x2E, OrvexACC::kShift | OrvexACC::kExtended}};
    // Writes a key as text and reads it back, which is what saving and loading a shortcut rely on.
    // The two 0x0D rows must give different texts, Enter on the keypad and Return, and 0x6B must
    // not come back as the 0xBB of the main keys.
    for (const KeyStroke& key : kKeys) {
        SCOPED_TRACE(key.vk);
        const QString text = OrvexACC::ToKeySequence(key).toString(QKeySequence::PortableText);
        EXPECT_EQ(OrvexACC::FromKeySequence(QKeySequence::fromString(text, QKeySequence::PortableText)), key);
    }
    // A KeyStroke holds one key with its modifiers, so a sequence of two has no equivalent, and
    // neither has an empty one.
    EXPECT_FALSE(OrvexACC::FromKeySequence(QKeySequence(QStringLiteral("Ctrl+K, Ctrl+S"))).has_value());
    EXPECT_FALSE(OrvexACC::FromKeySequence(QKeySequence()).has_value());
}

// Works on the context alone, without installing it: texts, identifiers and default keys are all
// there after LoadTexts.
TEST_F(AcceleratorsTest, TextsIdentifiersAndDefaultKeys)
{
    mainContext.LoadTexts();
    EXPECT_EQ(mainContext.GetName(), QStringLiteral("Main"));
    ASSERT_EQ(mainContext.GetGroups().size(), 2U);
    EXPECT_EQ(mainContext.GetGroups()[0].caption, QStringLiteral("File"));
    EXPECT_TRUE(mainContext.GetGroups()[1].defs.empty());

    struct Case {
        int command;
        const char* identifier;
        const char* text;
    };
    const Case kCases[] = {
        {101, "Main_ID_OPEN", "Open"},                     // the short name after the newline
        {102, "Main_ID_SAVE", "Saves the file"},           // no newline: the whole prompt
        {103, "Main_ID_DELETE", "Deletes it\n"},           // nothing after it: the whole prompt
        {104, "Main_ID_OTHER_TEXT", "Runs from another text"},
        {105, "Main_ID_NO_PROMPT", "ID_NO_PROMPT"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        const OrvexACC::AcceleratorDef* def = mainContext.FindAcceleratorByCommand(c.command);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->GetIdentifier(), QString::fromUtf8(c.identifier));
        EXPECT_EQ(def->GetDisplayText(), QString::fromUtf8(c.text));
    }
    // -1 does appear in the definitions, on the ID_NOTHING row, and must still find nothing.
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(-1), nullptr);
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(999), nullptr);

    using Keys = std::vector<KeyStroke>;
    // Keys keep the order of the table: Ctrl+O is listed there before B.
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(101)->GetDefaultKeys(),
              (Keys{{'O', OrvexACC::kCtrl}, {'B', 0}}));
    // Delete is stored with the extended flag and the main Return without it. That flag is what
    // separates Return from keypad Enter.
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(103)->GetDefaultKeys(),
              (Keys{{0x2E, OrvexACC::kExtended}, {0x0D, 0}}));
    // Ctrl and Shift: 3, and 11 with an extended key; a character entry never gets 8.
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(104)->GetDefaultKeys(), (Keys{{0x28, 11}}));
    EXPECT_EQ(mainContext.FindAcceleratorByCommand(105)->GetDefaultKeys(), (Keys{{'1', 3}}));

    // The static records stay as they were: a second context made from them starts without keys.
    OrvexACC::ContextDef again(900, 0, -1, kAccTestMainGroups, -1, nullptr, 0, false);
    // LoadTexts writes into the context's own copies. If it wrote into the shared arrays, this
    // second context would show keys and the prefix Main_ without having loaded anything.
    EXPECT_TRUE(again.FindAcceleratorByCommand(101)->GetDefaultKeys().empty());
    EXPECT_EQ(again.FindAcceleratorByCommand(101)->GetIdentifier(), QStringLiteral("ID_OPEN"));
}

// The current context's table is searched first and the one underneath second. In context 1,
// Ctrl+O stops at Typing's own 102, while Ctrl+S has no entry there and finds Main's 102.
TEST_F(AcceleratorsTest, KeysRunTheirCommandsPerContext)
{
    install();
    struct Case {
        int context;
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;   // 0: not translated
    };
    const Case kCases[] = {
        {0, Qt::Key_O, Qt::ControlModifier, 101},
        {0, Qt::Key_S, Qt::ControlModifier, 102},
        {0, Qt::Key_Delete, Qt::NoModifier, 103},
        {0, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 104},
        {0, Qt::Key_Return, Qt::NoModifier, 103},
        {0, Qt::Key_Enter, Qt::KeypadModifier, 0},   // keypad Enter is another key
        {0, Qt::Key_B, Qt::NoModifier, 101},
        {0, Qt::Key_B, Qt::ControlModifier, 0},
        {0, Qt::Key_X, Qt::AltModifier, 0},          // its command has no definition
        {1, Qt::Key_B, Qt::ControlModifier, 120},
        {1, Qt::Key_O, Qt::ControlModifier, 102},    // the context's own key comes first
        {1, Qt::Key_S, Qt::ControlModifier, 102},    // from context 0 underneath
        {1, Qt::Key_Delete, Qt::NoModifier, 103},
        {1, Qt::Key_Return, Qt::NoModifier, 0},      // excluded
        {1, Qt::Key_B, Qt::NoModifier, 0},           // types text
        {3, Qt::Key_O, Qt::ControlModifier, 101},    // reserved, not installed: context 0's keys
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "context " << c.context << " key " << c.key);
        OrvexACC::SetContext(c.context);
        const auto got = press(c.key, c.modifiers);
        if (c.command == 0) {
            EXPECT_TRUE(got.empty());
        } else {
            // Fatal, because the lines below read the first element.
            ASSERT_EQ(got.size(), 1U);
            EXPECT_EQ(got[0].first, UINT(c.command));
            EXPECT_EQ(got[0].second, 1U);
        }
    }
}

// SetContext returns the context that was current before the call: from 0, going to 2 returns 0,
// and going on to 1 returns 2.
TEST_F(AcceleratorsTest, ContextsSwitchAndStayInRange)
{
    install();
    // Another test may have left a different context current in the same process, so a new
    // installation has to begin at 0.
    EXPECT_EQ(OrvexACC::GetCurrentContext(), 0);
    EXPECT_EQ(OrvexACC::SetContext(2), 0);
    EXPECT_EQ(OrvexACC::SetContext(1), 2);
    VerifyRecorder verify;
    // A number out of range changes nothing: the call returns the current 1 and counts one failed
    // check, so the two calls make two.
    EXPECT_EQ(OrvexACC::SetContext(6), 1);
    EXPECT_EQ(OrvexACC::SetContext(-1), 1);
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_EQ(OrvexACC::GetCurrentContext(), 1);
}

// A widget that takes every key itself, as the drawing view does: nothing travels on to its parents.
class AccTestKeyTaker final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
};

// Guards the rule that decides whether a key event has been seen before: its address and receiver
// are not enough, as both stay the same from one key to the next.
TEST_F(AcceleratorsTest, EveryKeyOfAChordIsOfferedWhenQtBuildsEachEventInTheSamePlace)
{
    install();
    auto* taker = new AccTestKeyTaker(inner.GetWidget());
    taker->show();
    // The window system's key events are built one after another in the same storage: Ctrl, then O with Ctrl
    // held, reach the same widget at the same address. The second is a new key, not the first travelling on.
    std::optional<QKeyEvent> slot;
    // reset() and emplace() build the new event inside the optional's own storage, so the address
    // does not change between deliveries.
    const auto deliver = [&](QEvent::Type type, int key) {
        slot.reset();
        slot.emplace(type, key, Qt::ControlModifier);
        QApplication::sendEvent(taker, &*slot);
    };
    main.commands.clear();
    deliver(QEvent::KeyPress, Qt::Key_Control);
    deliver(QEvent::KeyPress, Qt::Key_O);
    deliver(QEvent::KeyRelease, Qt::Key_O);
    deliver(QEvent::KeyPress, Qt::Key_S);
    // Four events give two commands: Ctrl alone has no table entry, and the release of O must not
    // run Open again.
    EXPECT_EQ(main.commands, (std::vector<std::pair<UINT, UINT>>{{101, 1}, {102, 1}}));
}

// Goes through the ways a key can be left untranslated, and after switching off or exempting turns
// translation back on, so that an empty result cannot come from an earlier step.
TEST_F(AcceleratorsTest, KeysOutsideTheMainWindowOrSwitchedOffAreLeftAlone)
{
    install();
    CWnd other;
    // Made without a parent, so it has no tie to the main window.
    ASSERT_TRUE(other.Create(nullptr, QStringLiteral("other"), 0, RECT{0, 0, 50, 50}, nullptr, 0));
    EXPECT_TRUE(press(Qt::Key_O, Qt::ControlModifier, other.GetWidget()).empty());

    OrvexACC::EnableAccelerators(false);
    EXPECT_TRUE(press(Qt::Key_O, Qt::ControlModifier).empty());
    OrvexACC::EnableAccelerators(true);

    // Exempting applies to the widget given until it is undone; the press after UnexemptDialog
    // shows that the keys work again.
    OrvexACC::ExemptDialog(inner.GetWidget());
    EXPECT_TRUE(press(Qt::Key_O, Qt::ControlModifier).empty());
    OrvexACC::UnexemptDialog(inner.GetWidget());
    EXPECT_EQ(press(Qt::Key_O, Qt::ControlModifier).size(), 1U);

    // A text field keeps its typing and editing keys; other keys still run commands.
    auto* field = new QLineEdit(inner.GetWidget());
    field->show();
    field->setFocus();
    // Focus goes to a widget of the active window, so the main window has to be made active first.
    QApplication::setActiveWindow(main.GetWidget());
    // Where the platform does not give the field the focus, these three checks are left out rather
    // than failed.
    if (QApplication::focusWidget() == field) {
        EXPECT_TRUE(press(Qt::Key_B, Qt::NoModifier, field).empty());
        EXPECT_TRUE(press(Qt::Key_Delete, Qt::NoModifier, field).empty());
        EXPECT_EQ(press(Qt::Key_O, Qt::ControlModifier, field).size(), 1U);
    }

    OrvexACC::UninstallAccelerators();
    EXPECT_TRUE(press(Qt::Key_O, Qt::ControlModifier).empty());
}

// A one-line field of each kind a pane or bar has, made on parent.
struct AccTestFieldKind {
    // Names the field in the trace of a failed check.
    const char* name;
    // The parent owns the widget that is returned.
    std::function<QWidget*(QWidget*)> make;
};

// Ctrl+Z belongs to the field while it holds typing that has not been committed, and to the
// program otherwise. The steps go through that change in both directions for each kind of field,
// since each one holds its text differently.
TEST_F(AcceleratorsTest, UndoStaysInAFieldOnlyWhileItsTypingIsNotCommitted)
{
    install();
    const KeyStroke ctrlZ{'Z', OrvexACC::kCtrl};
    // Replaces both default keys of Open for the session. Nothing is saved, so the change ends
    // with the test.
    OrvexACC::SetKeys(0, 101, {ctrlZ});
    // Redo as the desktop has it, Ctrl+Shift+Z, follows the same rule as undo.
    OrvexACC::SetKeys(0, 103, {KeyStroke{'Z', OrvexACC::kCtrl | OrvexACC::kShift}});
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    using Commands = std::vector<std::pair<UINT, UINT>>;
    const Commands undone{{101, 1}};
    const Commands redone{{103, 1}};
    const AccTestFieldKind kKinds[] = {
        {"line", [](QWidget* parent) { return new QLineEdit(parent); }},
        {"spin", [](QWidget* parent) { return new QSpinBox(parent); }},
        {"list", [](QWidget* parent) {
             auto* combo = new QComboBox(parent);
             combo->setEditable(true);
             return combo;
         }},
    };
    for (const AccTestFieldKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QWidget* field = kind.make(inner.GetWidget());
        field->show();
        QApplication::setActiveWindow(main.GetWidget());
        field->setFocus();
        // Fatal here, as the rule under test depends on the focused field.
        ASSERT_TRUE(field->hasFocus());
        // The event carries its text, unlike those of press(), because a field inserts the text
        // and not the key code. Digits are used since the spin box takes numbers.
        const auto type = [field](Qt::Key key, const char* text) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
            QApplication::sendEvent(field, &down);
        };

        EXPECT_EQ(press(Qt::Key_Z, Qt::ControlModifier, field), undone) << "nothing typed: the program's";
        type(Qt::Key_5, "5");
        EXPECT_TRUE(press(Qt::Key_Z, Qt::ControlModifier, field).empty()) << "typing undone in the field";
        EXPECT_TRUE(press(Qt::Key_Z, ctrlShift, field).empty()) << "and given again there";
        // Typing again after the undo and redo gives the field something uncommitted for Enter to
        // commit.
        type(Qt::Key_7, "7");
        type(Qt::Key_Return, "\r");
        EXPECT_EQ(press(Qt::Key_Z, Qt::ControlModifier, field), undone) << "Enter committed the typing";
        EXPECT_EQ(press(Qt::Key_Z, ctrlShift, field), redone) << "redo is the program's too";
        // Ctrl+S edits nothing in a field, so it runs its command whatever the typing state.
        EXPECT_EQ(press(Qt::Key_S, Qt::ControlModifier, field), (Commands{{102, 1}}));
        type(Qt::Key_8, "8");
        EXPECT_TRUE(press(Qt::Key_Z, Qt::ControlModifier, field).empty()) << "new typing is the field's again";
        // Removed before the next kind is made, so that one field at a time sits in the inner
        // window.
        delete field;
    }
}

// Being in another top-level window does not decide the matter: a floating dock widget of the main
// window still counts as part of it, a plain window owned by it does not.
TEST_F(AcceleratorsTest, KeysInAPaneFloatingOffTheMainWindowRunItsCommands)
{
    install();
    // A pane (a window of the program's) in a dock widget of the main window, floated off as a window of its own.
    auto* dock = new QDockWidget(main.GetWidget());
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 40}, &main, 7));
    dock->setWidget(pane.GetWidget());
    dock->setFloating(true);
    dock->show();
    auto* field = new QLineEdit(pane.GetWidget());
    field->show();
    // Makes sure the pane has really left the main window; otherwise the press below would prove
    // nothing new.
    ASSERT_NE(field->window(), main.GetWidget());
    EXPECT_EQ(press(Qt::Key_S, Qt::ControlModifier, field), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));

    // A window that is only owned by the main window (a dialog without its own keys, say) keeps to itself.
    auto* owned = new QWidget(main.GetWidget(), Qt::Window);
    CWnd ownedPane;
    ASSERT_TRUE(ownedPane.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 40}, &main, 8));
    // Create put the pane under the main window, so it is moved by hand into the owned one.
    ownedPane.GetWidget()->setParent(owned);
    owned->show();
    EXPECT_TRUE(press(Qt::Key_S, Qt::ControlModifier, ownedPane.GetWidget()).empty());
}

// A key is shown for a command when pressing it now would run that command. Open has Ctrl+O and B
// in Main, but in Typing the first runs Save and the second types a letter, so nothing is left to
// show.
TEST_F(AcceleratorsTest, TheKeysShownForACommandAreTheOnesThatRunItInTheCurrentContext)
{
    install();
    using Keys = std::vector<KeyStroke>;
    const KeyStroke ctrlO{'O', OrvexACC::kCtrl};
    const KeyStroke ctrlS{'S', OrvexACC::kCtrl};
    const KeyStroke ctrlB{'B', OrvexACC::kCtrl};
    const KeyStroke letterB{'B', 0};
    struct Case {
        int context;
        // True lets plain typing keys go on to the context underneath, for a state in which no
        // text is being entered.
        bool passTypingKeys;
        int command;
        Keys shown;
    };
    const Case kCases[] = {
        {0, false, 101, {ctrlO, letterB}},
        {0, false, 120, {}},                  // bold is no command of the main context
        {1, false, 120, {ctrlB}},
        {1, false, 102, {ctrlO, ctrlS}},      // its own key first, then the one it passes on
        {1, false, 101, {}},                  // Ctrl+O is Save here, and B types
        {1, true, 101, {letterB}},            // where nothing is typed, B still reaches Open
        {1, false, 103, {{0x2E, OrvexACC::kExtended}}},   // Enter is kept from the context underneath
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "context " << c.context << " command " << c.command);
        OrvexACC::SetContext(c.context, c.passTypingKeys);
        EXPECT_EQ(OrvexACC::GetActiveKeys(c.command), c.shown);
    }
}

// A saved value replaces the whole list of default keys. An empty value is a valid choice of no
// keys, while one that cannot be read leaves the defaults in force.
TEST_F(AcceleratorsTest, UserKeysReplaceTheDefaultsAndBadOnesAreSkipped)
{
    const QString section = QString::fromLatin1(OrvexACC::kShortcutSettingsKey);
    // Several keys are separated by semicolons, and their order is kept.
    settings()->Set(section, QStringLiteral("Main_ID_SAVE"), QStringLiteral("Ctrl+Shift+S; F12"));
    settings()->Set(section, QStringLiteral("Main_ID_OPEN"), QString());   // the user took its keys away
    settings()->Set(section, QStringLiteral("Main_ID_GONE"), QStringLiteral("Ctrl+G"));
    settings()->Set(section, QStringLiteral("Main_ID_DELETE"), QStringLiteral("Ctrl+Nonsense"));
    install();

    // The two are Main_ID_GONE, which matches no command, and Main_ID_DELETE, whose text is not a
    // key. The empty value of Main_ID_OPEN is not counted.
    EXPECT_EQ(OrvexACC::GetSkippedAssignments().size(), 2);
    EXPECT_TRUE(press(Qt::Key_S, Qt::ControlModifier).empty());
    EXPECT_EQ(press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));
    EXPECT_EQ(press(Qt::Key_F12, Qt::NoModifier), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));
    EXPECT_TRUE(press(Qt::Key_O, Qt::ControlModifier).empty());
    EXPECT_TRUE(press(Qt::Key_B, Qt::NoModifier).empty());
    // A value that cannot be read leaves the defaults.
    EXPECT_EQ(press(Qt::Key_Delete, Qt::NoModifier), (std::vector<std::pair<UINT, UINT>>{{103, 1}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 102),
              (std::vector<KeyStroke>{{'S', OrvexACC::kCtrl | OrvexACC::kShift}, {0x7B, 0}}));
}

TEST_F(AcceleratorsTest, EditedKeysActAtOnceAKeyRunsOneCommandAndTheStartingKeysComeBack)
{
    install();
    // Has to be a copy that later edits do not touch, as it is put back further down.
    const OrvexACC::ShortcutProfile start = OrvexACC::GetProfile();
    const KeyStroke ctrlO{'O', OrvexACC::kCtrl};
    // Save takes Ctrl+O from Open, which keeps its other key.
    OrvexACC::SetKeys(0, 102, {ctrlO, ctrlO});
    EXPECT_EQ(OrvexACC::GetKeys(0, 102), std::vector<KeyStroke>{ctrlO});
    EXPECT_EQ(OrvexACC::GetKeys(0, 101), (std::vector<KeyStroke>{{'B', 0}}));
    EXPECT_EQ(press(Qt::Key_O, Qt::ControlModifier), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));
    EXPECT_TRUE(press(Qt::Key_S, Qt::ControlModifier).empty());
    // Another context's keys are its own.
    EXPECT_EQ(OrvexACC::GetCommandOfKey(1, ctrlO), 102);
    EXPECT_EQ(OrvexACC::GetCommandOfKey(1, {'B', OrvexACC::kCtrl}), 120);

    // Brings back both sides of the move: Ctrl+O returns to Open and Ctrl+S to Save.
    OrvexACC::SetProfile(start);
    EXPECT_EQ(press(Qt::Key_O, Qt::ControlModifier), (std::vector<std::pair<UINT, UINT>>{{101, 1}}));
    EXPECT_EQ(press(Qt::Key_S, Qt::ControlModifier), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));

    OrvexACC::SetKeys(0, 103, {});
    OrvexACC::ResetToDefaults();
    EXPECT_EQ(press(Qt::Key_Delete, Qt::NoModifier), (std::vector<std::pair<UINT, UINT>>{{103, 1}}));

    VerifyRecorder verify;
    // Refused with one failed check and without side effects: Ctrl+O is not taken from Open.
    OrvexACC::SetKeys(0, 120, {ctrlO});   // bold is not a command of the main context
    EXPECT_EQ(verify.Count(), 1);
    EXPECT_EQ(press(Qt::Key_O, Qt::ControlModifier), (std::vector<std::pair<UINT, UINT>>{{101, 1}}));
}

TEST_F(AcceleratorsTest, SavedKeysAreTheChangedOnesAndComeBackAtTheNextStart)
{
    const QString section = QString::fromLatin1(OrvexACC::kShortcutSettingsKey);
    // Saving must leave a value alone when its identifier belongs to none of the installed
    // contexts, or that module would lose its keys.
    settings()->Set(section, QStringLiteral("Crop_ID_TRIM"), QStringLiteral("Ctrl+T"));   // a module not here
    install();
    OrvexACC::SetKeys(0, 102, {{'S', OrvexACC::kCtrl}, {0x7B, 0}});
    // Having no keys is a change too and has to be stored, or Delete would be back at the next
    // start.
    OrvexACC::SetKeys(0, 103, {});
    OrvexACC::SaveAssignments();

    QStringList names;
    ASSERT_TRUE(settings()->GetValueNameList(section, names));
    // Sorted so that the comparison does not depend on the order in which the registry lists
    // names.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Crop_ID_TRIM"), QStringLiteral("Main_ID_DELETE"),
                                  QStringLiteral("Main_ID_SAVE")}));
    QString text;
    ASSERT_TRUE(settings()->Get(section, QStringLiteral("Main_ID_SAVE"), text));
    // The whole list is written, with the unchanged Ctrl+S, because it takes the place of the
    // defaults when read.
    EXPECT_EQ(text, QStringLiteral("Ctrl+S; F12"));

    // The next start: the same contexts (their texts and default keys are loaded already) read the settings.
    OrvexACC::UninstallAccelerators();
    OrvexACC::InitAccelerators({&mainContext, &typingContext}, &main, false);
    EXPECT_EQ(press(Qt::Key_F12, Qt::NoModifier), (std::vector<std::pair<UINT, UINT>>{{102, 1}}));
    EXPECT_TRUE(press(Qt::Key_Delete, Qt::NoModifier).empty());

    // Back at the defaults, only the other module's value is left.
    OrvexACC::ResetToDefaults();
    // Saving also removes the stored values of commands that are back at their defaults.
    OrvexACC::SaveAssignments();
    names.clear();
    ASSERT_TRUE(settings()->GetValueNameList(section, names));
    EXPECT_EQ(names, QStringList{QStringLiteral("Crop_ID_TRIM")});
}

} // namespace
