/*
 * Connects the text engine's auto-correction to a document's undo stack. The first command of a
 * correction opens a command group, later commands join it, and EndCommandSession refreshes the
 * text and closes it. The open group is the only state kept between calls, and it must be closed
 * before the document pointer is dropped.
 */
#include "document/AutoCorrector.h"

#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "text/ListPresetSet.h"

AutoCorrector::AutoCorrector(CVantilDoc* document) : m_document(document)
{
    AddRule(std::make_unique<Lettrix::AtCorrectListEnd>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectParaStart>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectTextReplace>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectQuote>(this));
    AddRule(std::make_unique<Lettrix::AtCorrect2Caps>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectWeekday>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectOrdinals>(this));
    AddRule(std::make_unique<Lettrix::AtCorrectSentence>(this));
    Init();
}

AutoCorrector::~AutoCorrector()
{
    ClearDocument();
}

void AutoCorrector::ClearDocument()
{
    // The group was opened on the document, so it is closed before the pointer is cleared. After
    // this, DoCommand returns false.
    m_commandScope.reset();
    m_document = nullptr;
}

bool AutoCorrector::DoCommand(const CPtr<OCCmd>& command, Lettrix::CSelection& selection)
{
    if (!m_document)
        return false;
    // Only the first step finds no group open; the following steps reuse it, so the whole
    // correction is undone at once.
    if (!m_commandScope)
        m_commandScope = std::make_unique<CCmdGroupScope>(m_document, GetCommandSessionName());
    return m_document->DoTextCommand(command, &selection);
}

void AutoCorrector::EndCommandSession()
{
    if (!m_commandScope)
        return;
    if (Lettrix::CRoot* root = m_document ? m_document->GetTextRoot() : nullptr) {
        // The lock covers just the update and is released at the end of this block, before the
        // group closes.
        Lettrix::StoryRootLock lock(*root);
        root->FastUpdate();
    }
    m_commandScope.reset();
}

Lettrix::ProofReaderLanguages* AutoCorrector::GetProofReaderLanguages()
{
    return Lettrix::ProofReaderLanguages::GetInstance();
}

// Picks one of three preset sets from the list: 2 for a multi-level list, 1 when the first level
// is a number, otherwise 0. An index outside 0 to kPresetCount - 1, or a null list, gives null.
CPtr<Lettrix::CParaAttsDelta> AutoCorrector::GetListPreset(const Lettrix::CListAtts* list, int index)
{
    if (!list || index < 0 || index >= CListPresetSet::kPresetCount)
        return nullptr;
    // A first level that is neither a bullet nor a number starts a bulleted list.
    int kind = 0;
    if (list->IsMulti())
        kind = 2;
    else if (const CPtr<Lettrix::CListAtt> first = list->GetAt(0); first && first->GetType() == Lettrix::ParaList::Number)
        kind = 1;
    const CPtr<Lettrix::CParaAttsDelta> preset = CListPresetSet(kind).GetPreset(index);
    return preset ? preset->GetMutable() : nullptr;
}

void SetDefaultAutoCorrectLanguage()
{
    // Both dictionaries get their default language before their configurations are loaded below.
    const std::int32_t english = Lettrix::ProofReaderLanguages::GetCodeByKey(QStringLiteral("English (UK)"));
    Lettrix::AutoCorrectReplacementMap::Instance()->SetDefaultLanguage(english);
    Lettrix::AbbreviationsDictionary::Instance()->SetDefaultLanguage(english);
    Lettrix::AutoCorrectReplacementMap::Instance()->LoadDefaultConfiguration();
    Lettrix::AbbreviationsDictionary::Instance()->LoadDefaultConfiguration();
    Lettrix::AutoCorrectCfgOptions::Instance()->LoadDefaultConfiguration();
}
