/*
 * Supplies the defaults a command inherits: an edit that can be undone but not repeated, merged or
 * cloned, and whose BaseDo, Undo and Redo do nothing and report success.
 */
#include "platform/common/OCCmd.h"

#include <QByteArray>

// CRefCount is a virtual base, so a derived command's constructor initializes it and the call here
// is then skipped. m_recordPos is not listed and takes its default.
OCCmd::OCCmd(const OCCmd& other)
    : Kernel::CRefCount(other), m_oldEditVersion(other.m_oldEditVersion), m_temporary(other.m_temporary)
{
}

QString OCCmd::GetDescription(int) const { return {}; }
bool OCCmd::IsEdit() const { return true; }
bool OCCmd::IsSelectOnly() const { return false; }
bool OCCmd::ChangedNothing() const { return false; }
bool OCCmd::CanBaseDo(IOCCmdTarget*) const { return true; }

bool OCCmd::CanUndo() const { return true; }
bool OCCmd::CanRepeat(IOCCmdTarget*) const { return false; }
bool OCCmd::CanMerge(const OCCmd*) const { return false; }
bool OCCmd::CanClone() const { return false; }

int OCCmd::GetOldEditVersion() const { return m_oldEditVersion; }
int OCCmd::GetSize() const { return 1; }
bool OCCmd::IsTemporary() const { return m_temporary; }
void OCCmd::SetOldEditVersion(int version) { m_oldEditVersion = version; }
void OCCmd::SetTemporary(bool temporary) { m_temporary = temporary; }

bool OCCmd::BaseDo(IOCCmdTarget*) { return true; }
bool OCCmd::Undo() { return true; }
bool OCCmd::Redo() { return true; }
bool OCCmd::Merge(OCCmd*) { return false; }

bool OCCmd::GenerateScript(OrvexRegression::RecordTarget&, const OCObject*, QByteArray&) const { return false; }
// OCCmdStack::Repeat takes null as a refusal and returns false before opening a group.
CPtr<OCCmd> OCCmd::Clone() const { return nullptr; }
