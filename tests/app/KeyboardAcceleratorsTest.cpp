/*
 * Builds the program's keyboard accelerators on a small test window and checks them from both
 * ends: what the contexts hold, and which command a pressed key sends. The fixture makes a main
 * window that records accelerator commands and a child view that receives the key events, so a key
 * has to travel from the child to its parent's command handler. The accelerators object is made
 * per test and initialised with resource 1. The current context and the stored shortcuts live
 * outside that object, so tests set the context themselves and the fixture clears the stored
 * shortcuts before and after.
 */
#include "app/AcceleratorTables.h"
#include "app/KeyboardAccelerators.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/Wnd.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using OrvexACC::KeyStroke;

// Stands in for the program's main window and keeps the commands it is sent, in order, so that a
// test can tell one command, none and a repeated one apart.
class KbdAccMainWnd : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // In a command message the high word is 1 for an accelerator and 0 for a menu entry.
        // Counting only the 1 shows that the command came from a key.
        if (HIWORD(wParam) == 1)
            commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class KeyboardAcceleratorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        // Shortcuts stored by an earlier run would replace the defaults the tests compare with, so
        // they go before any accelerators object reads them.
        settings()->DeleteKey(QString::fromLatin1(OrvexACC::kShortcutSettingsKey));
        ASSERT_TRUE(main.Create(nullptr, QStringLiteral("main"), 0, RECT{0, 0, 300, 200}, nullptr, 0));
        // The view is a child of main, because the keys are sent to the view and the commands are
        // expected at main.
        ASSERT_TRUE(view.Create(nullptr, QString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &main, 7));
    }
    void TearDown() override { settings()->DeleteKey(QString::fromLatin1(OrvexACC::kShortcutSettingsKey)); }

    static OCRegistry* settings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

    // Sends a press and a release to the view and returns the commands main received for them. The
    // list is cleared first, so the result belongs to this key alone. sendEvent delivers before it
    // returns, and no event loop runs here, so a command that was only queued would be missing
    // from the result.
    std::vector<UINT> press(int key, Qt::KeyboardModifiers modifiers)
    {
        main.commands.clear();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view.GetWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(view.GetWidget(), &up);
        return main.commands;
    }

    KbdAccMainWnd main;
    CWnd view;
};

TEST_F(KeyboardAcceleratorsTest, ContextsAreBuiltFromTheTables)
{
    MivoKeyboardAccelerators accelerators(&main);
    accelerators.Init(1);
    const auto& contexts = accelerators.GetContexts();
    ASSERT_EQ(contexts.size(), 6U);
    EXPECT_EQ(contexts[0]->GetName(), QStringLiteral("Menus and Toolbars"));
    EXPECT_EQ(contexts[1]->GetName(), QStringLiteral("Text Editing"));
    EXPECT_EQ(contexts[2]->GetName(), QStringLiteral("Node Editing"));
    EXPECT_EQ(contexts[3]->GetName(), QStringLiteral("Remove Picture Background"));
    EXPECT_EQ(contexts[4]->GetName(), QStringLiteral("ZazodUvu"));
    EXPECT_EQ(contexts[5]->GetName(), QStringLiteral("Print Studio"));
    ASSERT_EQ(contexts[0]->GetGroups().size(), 11U);
    EXPECT_EQ(contexts[0]->GetGroups().front().caption, QStringLiteral("File Menu"));
    EXPECT_EQ(contexts[0]->GetGroups().back().caption, QStringLiteral("Miscellaneous"));
    // Node editing: one group with no commands, and still its Delete exclusion.
    ASSERT_EQ(contexts[2]->GetGroups().size(), 1U);
    EXPECT_TRUE(contexts[2]->GetGroups()[0].defs.empty());
    EXPECT_FALSE(contexts[2]->AllowShortcut(KeyStroke{0x2E, OrvexACC::kExtended}));
    EXPECT_FALSE(contexts[1]->AllowShortcut(KeyStroke{0x0D, 0}));
    EXPECT_EQ(OrvexACC::GetCurrentContext(), 0);

    size_t rows = 0;
    for (const auto& group : contexts[0]->GetGroups()) {
        rows += group.defs.size();
        for (const auto& def : group.defs)
            EXPECT_TRUE(def.GetIdentifier().startsWith(QStringLiteral("Menus and Toolbars_")));
    }
    EXPECT_EQ(rows, 211U);
    // A command in two contexts has a definition in each.
    EXPECT_NE(contexts[0]->FindAcceleratorByCommand(32904), nullptr);
    // Command 32904 is looked up in contexts 0 and 1 separately. A context finds just its own
    // definitions, so a command usable in both needs a row in both tables.
    EXPECT_NE(contexts[1]->FindAcceleratorByCommand(32904), nullptr);
    EXPECT_EQ(contexts[0]->FindAcceleratorByCommand(12030)->GetTextId(), 8064U);
}

TEST_F(KeyboardAcceleratorsTest, ResourceKeysBecomeDefaultsOnlyForDefinedCommands)
{
    ASSERT_NE(LoadAccelerators(1), nullptr);
    // With a null buffer CopyAcceleratorTable copies nothing and returns the number of entries,
    // here 96 for resource 1.
    EXPECT_EQ(CopyAcceleratorTable(LoadAccelerators(1), nullptr, 0), 96);
    EXPECT_EQ(CopyAcceleratorTable(LoadAccelerators(12229), nullptr, 0), 6);

    MivoKeyboardAccelerators accelerators(&main);
    accelerators.Init(1);
    using Keys = std::vector<KeyStroke>;
    EXPECT_EQ(OrvexACC::GetKeys(0, 32827), (Keys{{'I', OrvexACC::kCtrl}}));
    EXPECT_EQ(OrvexACC::GetKeys(1, 32902), (Keys{{'I', OrvexACC::kCtrl}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 32796), (Keys{{0x28, 11}}));
    // Comparing whole vectors checks the order too, so a second key that came out ahead of the
    // first would fail here.
    EXPECT_EQ(OrvexACC::GetKeys(0, 57643), (Keys{{'Z', OrvexACC::kCtrl}, {0x08, OrvexACC::kAlt}}));
    // Redo has the desktop's Ctrl+Shift+Z after its own Ctrl+Y, which the menus show.
    EXPECT_EQ(OrvexACC::GetKeys(0, 57644), (Keys{{'Y', OrvexACC::kCtrl}, {'Z', OrvexACC::kCtrl | OrvexACC::kShift}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 57665), (Keys{{'Q', OrvexACC::kCtrl}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 57602), (Keys{{'W', OrvexACC::kCtrl}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 62600), (Keys{{0x7A, 0}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 32803), (Keys{{'Z', 0}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 32799), (Keys{{'R', 0}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 2538), (Keys{{'T', OrvexACC::kShift}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 2512), (Keys{{0x0D, OrvexACC::kAlt}}));
    EXPECT_EQ(OrvexACC::GetKeys(0, 1363), (Keys{{0xDC, 0}}));   // the backslash key takes the straight line tool
    EXPECT_EQ(OrvexACC::GetKeys(0, 32832), (Keys{{0xDE, 0}}));
    // Zoom in has two strokes for plus, one on the keypad and one on the main keys. The key cases
    // of the next test send both and expect 32349 each time.
    EXPECT_EQ(OrvexACC::GetKeys(0, 32349), (Keys{{0x6B, OrvexACC::kCtrl}, {0xBB, OrvexACC::kCtrl}}));
}

TEST_F(KeyboardAcceleratorsTest, KeysReachTheMainWindowPerContext)
{
    // The user gave Enter to New, so that Enter has a command to be kept from while text is typed.
    settings()->Set(QString::fromLatin1(OrvexACC::kShortcutSettingsKey),
                    QStringLiteral("Menus and Toolbars_ID_FILE_NEW"), QStringLiteral("Ctrl+N; Return"));
    MivoKeyboardAccelerators accelerators(&main);
    accelerators.Init(1);

    struct Case {
        int context;
        int key;
        Qt::KeyboardModifiers modifiers;
        UINT command;   // 0: untranslated
        bool passTypingKeys = false;   // nothing is typed where the context is current
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // One key is tried in several contexts on purpose. Plain B gives 1749 in context 0, nothing in
    // context 1 where it is typed as text, and 1749 again in context 1 once typing keys are passed
    // on. Ctrl+Z with that same flag still gives 57643.
    const Case kCases[] = {
        {0, Qt::Key_I, ctrl, 32827},
        {1, Qt::Key_I, ctrl, 32902},
        {0, Qt::Key_N, ctrl, 57600},
        {0, Qt::Key_Return, Qt::NoModifier, 57600},
        {1, Qt::Key_Return, Qt::NoModifier, 0},
        {1, Qt::Key_S, ctrl, 57603},
        {0, Qt::Key_Delete, Qt::NoModifier, 57632},
        {1, Qt::Key_Delete, Qt::NoModifier, 57632},
        {2, Qt::Key_Delete, Qt::NoModifier, 0},
        {2, Qt::Key_Delete, Qt::ShiftModifier, 0},
        {2, Qt::Key_Z, ctrl, 57643},
        {0, Qt::Key_1, ctrl | Qt::KeypadModifier, 32352},
        {0, Qt::Key_Plus, ctrl | Qt::KeypadModifier, 32349},
        {0, Qt::Key_Minus, ctrl | Qt::KeypadModifier, 32356},
        {0, Qt::Key_Equal, ctrl, 32349},
        {0, Qt::Key_Minus, ctrl, 32356},
        {0, Qt::Key_Backslash, Qt::NoModifier, 1363},
        {0, Qt::Key_Apostrophe, Qt::NoModifier, 32832},
        {0, Qt::Key_V, Qt::NoModifier, 32786},
        {0, Qt::Key_Down, ctrl | Qt::ShiftModifier, 32796},
        {0, Qt::Key_PageDown, Qt::NoModifier, 32785},
        {0, Qt::Key_B, Qt::NoModifier, 1749},
        {1, Qt::Key_B, Qt::NoModifier, 0},
        {1, Qt::Key_B, Qt::NoModifier, 1749, true},
        {0, Qt::Key_Z, Qt::NoModifier, 32803},
        {1, Qt::Key_Z, Qt::NoModifier, 0},
        {1, Qt::Key_Z, Qt::NoModifier, 32803, true},
        {1, Qt::Key_Z, ctrl, 57643, true},
        {0, Qt::Key_R, Qt::NoModifier, 32799},
        {1, Qt::Key_R, Qt::NoModifier, 0},
        {0, Qt::Key_T, Qt::ShiftModifier, 2538},
        {0, Qt::Key_Return, Qt::AltModifier, 2512},
        {1, Qt::Key_Return, Qt::AltModifier, 0},
        {4, Qt::Key_S, ctrl, 57603},
        // The desktop's keys: Quit, Close, Redo beside Ctrl+Y, Full Screen; while text is edited as well.
        {0, Qt::Key_Q, ctrl, 57665},
        {0, Qt::Key_W, ctrl, 57602},
        {0, Qt::Key_Z, ctrl | Qt::ShiftModifier, 57644},
        {0, Qt::Key_Y, ctrl, 57644},
        {0, Qt::Key_F11, Qt::NoModifier, 62600},
        {1, Qt::Key_Z, ctrl | Qt::ShiftModifier, 57644},
        {1, Qt::Key_W, ctrl, 57602},
        {1, Qt::Key_F11, Qt::NoModifier, 62600},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "context " << c.context << " key " << c.key);
        // The current context is shared state, not part of the accelerators object, so each case
        // sets both the context and the typing flag and inherits nothing from the row before.
        OrvexACC::SetContext(c.context, c.passTypingKeys);
        // A command of 0 expects an empty list. Otherwise the list must hold exactly one entry, so
        // a key that fired on press and again on release would fail.
        EXPECT_EQ(press(c.key, c.modifiers), c.command ? std::vector<UINT>{c.command} : std::vector<UINT>());
    }
}

TEST_F(KeyboardAcceleratorsTest, TheEditorsContextsHoldTheirCommandsWithTheirKeys)
{
    MivoKeyboardAccelerators accelerators(&main);
    accelerators.Init(1);
    struct Case {
        int context;
        int command;
        const char* text;
        KeyStroke key;
    };
    const Case cases[] = {
        {kCropContext, 36106, "Larger Brush", KeyStroke{0xDD, 0}},
        {kCropContext, 36107, "Smaller Brush", KeyStroke{0xDB, 0}},
        {kCropContext, 36104, "Undo", KeyStroke{'Z', OrvexACC::kCtrl}},
        {kCropContext, 36105, "Redo", KeyStroke{'Z', OrvexACC::kCtrl | OrvexACC::kShift}},
        {kPhotoEditingContext, 36005, "Redo", KeyStroke{'Z', OrvexACC::kCtrl | OrvexACC::kShift}},
        {kPhotoEditingContext, 36006, "Next Photo", KeyStroke{0x22, OrvexACC::kCtrl | OrvexACC::kExtended}},
        {kPhotoEditingContext, 36001, "Zoom In", KeyStroke{0xBB, OrvexACC::kCtrl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const OrvexACC::ContextDef* context = OrvexACC::GetContext(c.context);
        ASSERT_NE(context, nullptr);
        const OrvexACC::AcceleratorDef* def = context->FindAcceleratorByCommand(c.command);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->GetDisplayText(), QString::fromLatin1(c.text));
        // Looks the other way round from the definition: from the stroke to the command. Both
        // directions have to agree for a menu to show the key that really runs its entry.
        EXPECT_EQ(OrvexACC::GetCommandOfKey(c.context, c.key), c.command);
    }
    // The editors' keys are theirs alone: the main window's context keeps its own.
    EXPECT_NE(OrvexACC::GetCommandOfKey(kMenusAndToolbarsContext, KeyStroke{0xDD, 0}), 36106);
}

TEST_F(KeyboardAcceleratorsTest, TheTablesHoldEachCommandOncePerContext)
{
    // Both runs of sub-contexts, and the definitions inside them, are plain arrays that end at the
    // first entry whose IsValid is false. A table without that closing entry would be read past
    // its end.
    for (const OrvexACC::SubContextDef* run :
         {AcceleratorTables::MainSubContexts(), AcceleratorTables::TextEditingSubContexts()}) {
        // A fresh set per run lets a command stand in both contexts while a repeat within one
        // context makes insert report false.
        std::set<int> seen;
        for (const OrvexACC::SubContextDef* sub = run; sub->IsValid(); ++sub) {
            for (const OrvexACC::AcceleratorDef* def = sub->GetFirstDef(); def->IsValid(); ++def)
                EXPECT_TRUE(seen.insert(def->GetCommandId()).second) << def->GetCommandId();
        }
    }
}

// A key of an accelerator resource is lost when its command has no row in the context that loads it: every
// key of every resource must come out as a default key of its command.
TEST_F(KeyboardAcceleratorsTest, EveryResourceKeyIsLoaded)
{
    MivoKeyboardAccelerators accelerators(&main);
    accelerators.Init(1);
    for (const auto& context : accelerators.GetContexts()) {
        const int resource = context->GetAcceleratorResourceId();
        // A context with -1 has no accelerator resource, so there are no keys to look for.
        if (resource == -1)
            continue;
        const HACCEL table = LoadAccelerators(UINT(resource));
        ASSERT_NE(table, nullptr) << resource;
        // Two calls are needed: the first only counts, so that the buffer has room for what the
        // second copies.
        std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(table, nullptr, 0)));
        CopyAcceleratorTable(table, entries.data(), int(entries.size()));
        ASSERT_FALSE(entries.empty()) << resource;
        for (const ACCEL& entry : entries) {
            // Resource flags and KeyStroke modifiers are separate sets of bits, so each flag is
            // translated. An entry with FCONTROL and FSHIFT becomes kCtrl | kShift.
            int modifiers = (entry.fVirt & FSHIFT ? OrvexACC::kShift : 0) | (entry.fVirt & FCONTROL ? OrvexACC::kCtrl : 0)
                            | (entry.fVirt & FALT ? OrvexACC::kAlt : 0);
            // The resource entry has no flag for an extended key, so it is worked out from the key
            // code. Without it such an entry would not equal the loaded stroke, which carries
            // kExtended.
            if (OrvexACC::AcceleratorDef::IsExtended(entry.key))
                modifiers |= OrvexACC::kExtended;
            const std::vector<KeyStroke> keys = OrvexACC::GetKeys(context->GetIndex(), entry.cmd);
            // A command may have more keys than this resource entry, such as the two of Undo, so
            // the entry is searched for rather than compared with the whole list.
            EXPECT_NE(std::find(keys.begin(), keys.end(), KeyStroke{entry.key, modifiers}), keys.end())
                << "resource " << resource << ": key 0x" << std::hex << entry.key << " modifiers " << modifiers
                << std::dec << " of command " << entry.cmd << " is not loaded";
        }
    }
}

} // namespace
