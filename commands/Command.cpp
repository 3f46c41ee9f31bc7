#include "commands/Command.h"

bool Command::CanBaseDo(IOCCmdTarget* target) const { return CanDo(target); }
bool Command::BaseDo(IOCCmdTarget* target) { return Do(target); }
CPtr<OCCmd> Command::Clone() const { return nullptr; }
bool Command::CanDo(IOCCmdTarget* target) const { return OCCmd::CanBaseDo(target); }
