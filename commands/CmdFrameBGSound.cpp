#include "commands/CmdFrameBGSound.h"

#include "document/BroadcastCodes.h"
#include "document/DocumentExternalFileTable.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"

namespace {
constexpr unsigned kBackgroundSoundText = 300;
}

CCmdFrameBGSound::CCmdFrameBGSound(CVantilDoc* document, const CPtr<CSpread>& frame,
                                   const CDocumentExternalFile& sound)
    : m_document(document), m_frame(frame), m_sound(sound)
{
}

QString CCmdFrameBGSound::GetDescription(int) const { return LoadResString(kBackgroundSoundText); }

bool CCmdFrameBGSound::BaseDo(IOCCmdTarget*)
{
    if (!m_document || !m_frame)
        return false;
    swap();
    return true;
}

bool CCmdFrameBGSound::Undo()
{
    swap();
    return true;
}

bool CCmdFrameBGSound::Redo()
{
    swap();
    return true;
}

void CCmdFrameBGSound::swap()
{
    if (!m_frame)
        return;
    CDocumentExternalFile& sound = m_frame->GetSound();
    const CDocumentExternalFile old(sound);
    sound = m_sound;
    m_sound = old;
    // The project stores the file through its list of media files, which must know the frame's sound.
    CDocumentExternalFileTable* files = m_document ? m_document->GetExternalFileTable() : nullptr;
    if (files && !sound.GetSourceFile().Get().isEmpty())
        files->Register(sound);
    if (!m_document)
        return;
    CPagesEditHint hint(CPagesEditHint::SpreadChanged);
    hint.m_first = m_frame->GetIndex();
    m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
}
