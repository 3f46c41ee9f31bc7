/*
 * Swaps a document's colour settings between a new set, fixed at construction, and an old set
 * copied in BaseDo. BaseDo finds the document and takes that copy before it hands over to Redo;
 * Redo and Undo both go through apply, which changes the settings and then broadcasts the change.
 * Without a successful BaseDo there is no document, and both refuse.
 */
#include "commands/CmdColourMode.h"

#include "colour/ColourManagement.h"
#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kColourModeText = 35181;   // "Colour management"

// The command can be performed on a document or on a selection, which leads to its document. A
// null target or one of another kind gives null.
CVantilDoc* DocumentOfColourTarget(IOCCmdTarget* target)
{
    if (auto* document = dynamic_cast<CVantilDoc*>(target))
        return document;
    auto* selection = dynamic_cast<CSelection*>(target);
    return selection ? selection->GetDocument() : nullptr;
}

} // namespace

CmdColourMode::CmdColourMode(int colourMode)
    : m_newSettings(std::make_unique<CColourManagement>()), m_modeOnly(true),
      m_valid(OC_VERIFY(colourMode == OrvexGDI::IColourManager::ColourModeRGB
                        || colourMode == OrvexGDI::IColourManager::ColourModeCMYK))
{
    if (m_valid)
        m_newSettings->SetDocumentColourMode(colourMode);
}

CmdColourMode::CmdColourMode(const CColourManagement& settings)
    : m_newSettings(std::make_unique<CColourManagement>()), m_modeOnly(false)
{
    m_newSettings->Assign(settings);
}

CmdColourMode::~CmdColourMode() = default;

QString CmdColourMode::GetDescription(int) const { return LoadResString(kColourModeText); }
bool CmdColourMode::IsEdit() const { return true; }
bool CmdColourMode::IsSelectOnly() const { return false; }
// A command built with an unknown mode is turned away here, so its new settings, still the
// defaults, are never applied.
bool CmdColourMode::CanBaseDo(IOCCmdTarget*) const { return m_valid; }
bool CmdColourMode::CanUndo() const { return true; }
bool CmdColourMode::CanRepeat(IOCCmdTarget*) const { return false; }
bool CmdColourMode::CanMerge(const OCCmd*) const { return false; }
bool CmdColourMode::CanClone() const { return false; }
CPtr<OCCmd> CmdColourMode::Clone() const { return nullptr; }

bool CmdColourMode::BaseDo(IOCCmdTarget* target)
{
    CVantilDoc* document = DocumentOfColourTarget(target);
    if (!target || !CanBaseDo(target) || !OC_VERIFY(document && document->GetColourManager()))
        return false;
    m_document = document;
    m_oldSettings = std::make_unique<CColourManagement>();
    // Copied before Redo overwrites the manager. Later redos do not copy again, so undo returns to
    // the state before the first performance.
    m_oldSettings->Assign(*document->GetColourManager());
    return Redo();
}

bool CmdColourMode::Redo()
{
    if (!m_document)
        return false;
    apply(*m_newSettings);
    return true;
}

bool CmdColourMode::Undo()
{
    if (!m_document || !m_oldSettings)
        return false;
    apply(*m_oldSettings);
    return true;
}

void CmdColourMode::apply(const CColourManagement& settings)
{
    CColourManagement* current = m_document->GetColourManager();
    if (!OC_VERIFY(current))
        return;
    // In a mode-only change, the other fields of either set are ignored, and profile names set in
    // the document stay through do and undo.
    if (m_modeOnly)
        current->SetDocumentColourMode(settings.GetColourMode());
    else
        current->Assign(settings);
    m_document->BroadcastHint(Broadcast::ColoursChanged);
}
