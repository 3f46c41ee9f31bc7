#pragma once
// The offscreen tool view of the text tools' tests: the text engine reads the test's key state, snapping is off,
// and keys are typed and Undo chosen as the window and the menu deliver them.
#include "SelectToolFixture.h"

#include "commandtargets/UndoCt.h"
#include "platform/textengine/ControllerKey.h"
#include "platform/ui/KeyState.h"
#include "view/SnappingManager.h"

#include <QKeyEvent>

namespace texttool_keys {

struct TextKeysView : selecttool_test::ToolView {
    TextKeysView()
    {
        KeyState::Reset();
        Lettrix::CControllerKey::SetKeyStateHook([](unsigned vk) { return KeyState::IsDown(vk); });
        view->GetSnappingManager()->SetOn(false);
    }
    ~TextKeysView()
    {
        Lettrix::CControllerKey::SetKeyStateHook(nullptr);
        KeyState::Reset();
    }
    // A key as the window delivers it: the key, then the characters it types.
    void Press(int key, const QString& text = QString(), Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, key, keys, text);
        QApplication::sendEvent(Viewport(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, keys, text);
        QApplication::sendEvent(Viewport(), &up);
    }
    void Type(const QString& text)
    {
        for (const QChar c : text)
            Press(c.toUpper().unicode(), QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // Undo as the menu runs it.
    void Undo() { view->OnCmdMsg(CUndoCt::kUndoCommand, CN_COMMAND, nullptr, nullptr); }
};

} // namespace texttool_keys
