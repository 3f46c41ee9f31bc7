#pragma once
// How many windows have handed their widgets to the event loop for deletion since the program started. Code that
// deletes released widgets ahead of the loop (a script's steps, which run inside one event) asks the posted
// events for deferred deletions only when this count moved: walking them costs as much as the events waiting.
#include <QtGlobal>

namespace OUI {

quint64 ReleasedWindowCount();

} // namespace OUI
