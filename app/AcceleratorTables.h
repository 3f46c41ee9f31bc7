#pragma once
// The commands the user can give keys to, grouped as the keyboard-shortcut options show them: one run of groups
// for the main window, one for text editing, one for node editing (which has none yet). Each run and each
// group's run of commands ends with a default-constructed record. Static data: the contexts copy what they use.
#include "platform/ui/OrvexACC.h"

namespace AcceleratorTables {

const OrvexACC::SubContextDef* MainSubContexts();
const OrvexACC::SubContextDef* TextEditingSubContexts();
const OrvexACC::SubContextDef* NodeEditingSubContexts();
// The keys never translated while text is edited (Enter) and while nodes are edited (Delete); one each.
const OrvexACC::ShortcutExclusion* TextEditingExclusions();
const OrvexACC::ShortcutExclusion* NodeEditingExclusions();

} // namespace AcceleratorTables
