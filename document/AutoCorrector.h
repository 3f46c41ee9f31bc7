#pragma once
// AutoCorrector: the document's auto-correct engine. It adds the correction rules in the order the options page
// lists them, makes each correction one undo step of the document named by the engine's session name, brings
// the text root up to date when a correction ends, and gives the engine the list presets when a rule starts a
// list. The text tool feeds it typed characters and keys; the document owns it.
#include "platform/textengine/AutoCorrect.h"

#include <memory>

class CCmdGroupScope;
class CVantilDoc;

class AutoCorrector : public Lettrix::AutoCorrectEngine {
public:
    explicit AutoCorrector(CVantilDoc* document);
    ~AutoCorrector() override;

    // Opens the document's command group on the first step of a correction, then does the step on the
    // selection, kept on the document's undo stack.
    bool DoCommand(const CPtr<OCCmd>& command, Lettrix::CSelection& selection) override;
    // Updates the text root and closes the group; nothing when no correction is open.
    void EndCommandSession() override;
    Lettrix::ProofReaderLanguages* GetProofReaderLanguages() override;
    CPtr<Lettrix::CParaAttsDelta> GetListPreset(const Lettrix::CListAtts* list, int index) override;

    // Whether a correction's command group is open.
    bool IsCommandSessionOpen() const { return m_commandScope != nullptr; }
    // The owner lets go (its destructor).
    void ClearDocument();

private:
    CVantilDoc* m_document;
    std::unique_ptr<CCmdGroupScope> m_commandScope;
};

// Sets English (UK) as the default language of the replacement map and the abbreviations, then loads them and
// the auto-correct settings. Once, at start-up.
void SetDefaultAutoCorrectLanguage();
