// Saving a document's settings as the defaults of new documents.
#include "document/VantilDoc.h"

#include "colour/ColourManagement.h"
#include "document/BroadcastCodes.h"
#include "document/DefaultFontMap.h"
#include "document/DrawingScale.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontMap.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "render/SnapGrid.h"

#include <array>

namespace {

// Saves a document's settings as defaults for new documents and loads the text defaults back.
// SaveSettings works by category, following flags in the preferences, and SaveSettingsNow reuses
// it by changing those flags for one call. The default language is kept in the user settings as a
// key, written by SetDefaultLanguage and turned back into a code by GetDefaultLanguage.
constexpr int kSaveOptions = 0;
constexpr int kSavePageSetup = 1;
constexpr int kSaveObjects = 2;
constexpr int kNoProofingLanguage = 1024;

OCRegistry* userSettingsForLanguage()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

void CVantilDoc::SaveSettings(bool force)
{
    if (!OC_VERIFY(!IsAuxiliary()))
        return;
    CPreferences* preferences = CPreferences::Instance();
    // Force overrides the flag for this group only; the object and option groups below still
    // follow theirs.
    if (preferences->GetSaveCategory(kSavePageSetup) || force) {
        if (CVnDocModel* model = GetDocModel()) {
            // The default is kept per model type, so it is replaced for this type first and then
            // saved from there.
            CVnDocModel::SetDefaultModel(model->GetType(), *model);
            CVnDocModel::GetDefaultModel(model->GetType())->SaveDefaultConfiguration();
        }
        if (m_printInfo) {
            CVnDocPrintInfo::SetDefaultPrintInfo(*m_printInfo);
            m_printInfo->SaveDefaultConfiguration();
        }
        if (m_drawingScale)
            m_drawingScale->SaveDefaultConfiguration();
        if (m_colourManagement)
            m_colourManagement->SaveDefaults();
    }
    if (preferences->GetSaveCategory(kSaveObjects)) {
        if (CObjectDefaults* defaults = GetObjectDefaults())
            defaults->SaveDefaultConfiguration();
        if (const OCFontMap* fontMap = m_textRoot ? m_textRoot->GetFontMap() : nullptr)
            SaveDefaultFontMap(*fontMap);
    }
    preferences->SaveSettings();
    if (preferences->GetSaveCategory(kSaveOptions)) {
        if (m_textRoot)
            SetDefaultLanguage(m_textRoot->GetCurrentLanguage());
        if (m_snapGrid)
            m_snapGrid->SaveDefaultConfiguration();
    }
}

void CVantilDoc::SaveSettingsNow(bool force)
{
    CPreferences* preferences = CPreferences::Instance();
    // With saving on exit turned off, only a forced call saves, and it follows the user's own
    // flags.
    if (!preferences->GetSaveOnExit()) {
        if (force)
            SaveSettings(true);
        return;
    }
    // Only the options now; the rest is saved at exit. The stored flags stay the user's.
    std::array<bool, CPreferences::kSaveCategoryCount> chosen{};
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category) {
        chosen[category] = preferences->GetSaveCategory(category);
        preferences->SetSaveCategory(category, category == kSaveOptions);
    }
    // SaveSettings also writes the preferences, at that point with the temporary flags. The
    // restored flags must therefore be saved again below, or the user's choice would be lost.
    SaveSettings(force);
    for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
        preferences->SetSaveCategory(category, chosen[category]);
    preferences->SaveSettings();
}

int CVantilDoc::GetDefaultLanguage()
{
    const Lettrix::ProofReaderLanguages* languages = Lettrix::ProofReaderLanguages::GetInstance();
    const int count = languages->GetCount();
    if (count == 0)
        return kNoProofingLanguage;
    // One language gives index 0 and two give index 1, without asking the stored setting; it
    // counts only from three languages on.
    if (count <= 2)
        return languages->GetCodeAt(count - 1);
    QString key;
    const OCRegistry* registry = userSettingsForLanguage();
    if (!registry || !registry->Get(Lettrix::ProofReaderLanguages::GetBaseKey(), QStringLiteral("DefaultLanguage"), key))
        return kNoProofingLanguage;
    return Lettrix::ProofReaderLanguages::GetCodeByKey(key);
}

int CVantilDoc::GetStartLanguage()
{
    const int language = GetDefaultLanguage();
    // The marker for no language is replaced here, so callers get a code they can set on the text
    // root.
    return language == kNoProofingLanguage ? int(Lettrix::LanguageCode::EnglishUK) : language;
}

void CVantilDoc::ReloadTextDefaults()
{
    SetNotReady(true);
    if (m_textRoot) {
        m_textRoot->SetFontMap(LoadDefaultFontMap().get());
        m_textRoot->SetCurrentLanguage(GetStartLanguage());
    }
    if (m_snapGrid)
        m_snapGrid->LoadDefaultConfiguration();
    CreateFillTable();
    // Auxiliary documents reload their defaults too, but do not announce it.
    if (!IsAuxiliary())
        BroadcastHint(Broadcast::PaletteChanged);
    SetNotReady(false);
}

void CVantilDoc::SetDefaultLanguage(int language)
{
    const QString key = Lettrix::ProofReaderLanguages::GetKey(language);
    OCRegistry* registry = userSettingsForLanguage();
    // A language without a key leaves the stored default as it was.
    if (key.isEmpty() || !registry)
        return;
    registry->Set(Lettrix::ProofReaderLanguages::GetBaseKey(), QStringLiteral("DefaultLanguage"), key);
}
