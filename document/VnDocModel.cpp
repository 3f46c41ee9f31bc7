/*
 * Keeps one default page layout per document type, reads and writes those layouts in the user
 * settings, and turns page and spread numbers into objects of the owning document. A default is
 * built on first request: its type is set, the stored value is read, and the built-in layout steps
 * in when the read fails. Assigning a layout goes through a clone and a swap, so the receiving
 * model keeps its owner and document type property. Lookups run from page id to spread id to
 * spread, and end in null without an owner.
 */
#include "document/VnDocModel.h"

#include "platform/common/Configurable.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QLocale>

#include <map>
#include <memory>
#include <optional>

OC_IMPLEMENT_DYNCREATE(CVnDocModel, "CVnDocModel")

namespace {

constexpr const char* kDocumentType = "DocumentType";
constexpr int kOneInch = 72000;
// Lengths count 72000 to the inch, so 12 mm is 12 / 25.4 * 72000 = 34015.7, cut to 34015.
constexpr int kTwelveMillimetres = 34015;

// Three states are needed: told inches, told not inches, and not told yet. Only the empty state
// lets MeasuresInInches fall back on the locale.
std::optional<bool>& measuresInInches()
{
    static std::optional<bool> inches;
    return inches;
}

// One default model per type, kept until the process ends.
std::map<int, std::unique_ptr<CVnDocModel>>& defaultModels()
{
    static std::map<int, std::unique_ptr<CVnDocModel>> models;
    return models;
}

// Saving and loading both take their registry from here, so they cannot drift apart.
OCRegistry* userSettingsVnDocModel()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CVnDocModel::CVnDocModel(int type) : CDocModel(type) {}

CVnDocModel::CVnDocModel(const CVnDocModel& other)
    : CDocModel(other), m_documentType(other.m_documentType), m_document(other.m_document)
{
}

CVnDocModel::~CVnDocModel() = default;

void CVnDocModel::swap(CDocModel& other)
{
    CDocModel::swap(other);
}

// Works on a temporary clone, so other stays unchanged and the previous layout goes away with the
// clone. A plain swap would push this model's old layout into other.
void CVnDocModel::AssignLayout(const CDocModel& other)
{
    std::unique_ptr<CDocModel> layout(static_cast<CDocModel*>(other.Clone()));
    swap(*layout);
}

ICloneable* CVnDocModel::Clone() const
{
    return new CVnDocModel(*this);
}

// Defaults

void CVnDocModel::SetMeasuresInInches(bool inches)
{
    measuresInInches() = inches;
}

// The locale is asked again on each call until SetMeasuresInInches has run. Only the US system
// counts as inches there; a UK imperial locale gets A4 and 12 mm margins.
bool CVnDocModel::MeasuresInInches()
{
    // Until the units module is told, the user's locale decides.
    if (!measuresInInches())
        return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return *measuresInInches();
}

void CVnDocModel::ResetToDefaults()
{
    // The type is kept: an In-Place model that found nothing stored must stay In-Place and get its own sheet.
    if (GetType() == TypeInPlace) {
        SetSheetSize(CSize(kOneInch, kOneInch));
        SetMargins(CRect());
    } else {
        // No printer layer yet: the paper of the measuring system.
        const bool inches = MeasuresInInches();
        SetPaperSize(OCPaperSize::FromCode(inches ? OCPaperSize::kLetter : OCPaperSize::kA4));
        const int margin = inches ? kOneInch : kTwelveMillimetres;
        SetMargins(CRect(margin, margin, margin, margin));
    }
    // These flags are set for both kinds of model, so values from an earlier layout do not survive
    // a reset.
    SetOptionalFacingPages(false);
    SetBalancedMargins(false);
    SetMirroredMargins(false);
    SetLeftStart(false);
}

// The map owns the model, and callers share the one object. A new entry starts as TypeNone, which
// marks it as not loaded yet.
CVnDocModel* CVnDocModel::GetDefaultModel(int type)
{
    std::unique_ptr<CVnDocModel>& entry = defaultModels()[type];
    if (!entry)
        entry = std::make_unique<CVnDocModel>();
    if (entry->GetType() == TypeNone) {
        // The type must be set before loading, because both the registry key and the value name
        // are chosen from it. For TypeInPlace, loading as TypeNone would look under the ordinary
        // key for "Normal".
        entry->SetType(type);
        entry->LoadDefaultConfiguration();
        // Types share the value "Normal": whatever type that value was saved with, this is the type's model.
        entry->SetType(type);
    }
    return entry.get();
}

// Goes through GetDefaultModel so that the entry exists and is already loaded; a later first
// request then cannot overwrite the new layout with the stored one.
void CVnDocModel::SetDefaultModel(int type, const CDocModel& model)
{
    CVnDocModel* entry = GetDefaultModel(type);
    entry->AssignLayout(model);
    entry->SetPageCount(0);
    // Comes after the layout copy so that the entry ends with the type it is filed under, whatever
    // type model had.
    entry->SetType(type);
}

// Registry

QString CVnDocModel::GetDefaultKey() const
{
    return GetType() == TypeInPlace ? QStringLiteral("Document Preferences In-Place")
                                    : QStringLiteral("Document Preferences");
}

// TypeNone, TypeNormal and unlisted numbers all share "Normal". For example 3 gives "Animation",
// while 1 and 2 both give "Normal". Stored settings are found by these names, so changing one
// orphans what was saved under it.
QString CVnDocModel::GetValueNameForType(int type)
{
    switch (type) {
    case TypeAnimation:
        return QStringLiteral("Animation");
    case TypeInPlace:
        return QStringLiteral("In Place");
    case TypeKeyframeAnimation:
        return QStringLiteral("Keyframe Animation");
    default:
        return QStringLiteral("Normal");
    }
}

bool CVnDocModel::SaveConfiguration(const QString& key) const
{
    // Writing does not change the model; the property interface is not const.
    return WriteRegistryConfigurable(userSettingsVnDocModel(), key, GetValueNameForType(GetType()),
                                     const_cast<CVnDocModel*>(this));
}

bool CVnDocModel::LoadConfiguration(const QString& key)
{
    // The value name follows the model's current type, so the caller must have set the type first.
    // False still leaves a usable model: it tells only that the built-in layout was taken.
    if (ReadRegistryConfigurable(userSettingsVnDocModel(), key, GetValueNameForType(GetType()), this))
        return true;
    ResetToDefaults();
    return false;
}

// Lookups

int CVnDocModel::GetLastPageIdOfSpread(int spreadId) const
{
    const int first = GetFirstPageIdOfSpread(spreadId);
    const int count = GetPageCountOfSpread(spreadId);
    // With first page 3 and two pages the last is 3 + 2 - 1 = 4. An empty spread gives its first
    // id rather than the id before it.
    return count > 0 ? first + count - 1 : first;
}

// The caller gets a plain pointer and no share in the ownership of the spread.
CSpread* CVnDocModel::GetSpreadObject(int spreadIndex) const
{
    if (!m_document)
        return nullptr;
    return m_document->GetSpread(spreadIndex).get();
}

CSpread* CVnDocModel::GetSpreadObjectForPage(int pageId) const
{
    return GetSpreadObject(GetSpreadIdForPageId(pageId));
}

IPage* CVnDocModel::GetPage(int pageId) const
{
    const CSpread* spread = GetSpreadObjectForPage(pageId);
    if (!spread)
        return nullptr;
    // Spreads number their own pages from 0: page 4 in a spread that starts at page 3 has index 1.
    const int index = pageId - GetFirstPageIdOfSpread(GetSpreadIdForPageId(pageId));
    return spread->GetPage(index).get();
}

bool CVnDocModel::GetSheetPlacements(std::vector<Placement>& list, int sheetId, int value) const
{
    // The layout knows spreads only by index, so its answer is gathered here first and then
    // resolved to spread objects by appendPlacements.
    std::vector<OrvexUiGdi::PagePlacement> pages;
    if (!AppendPlacementsForSheetId(pages, sheetId, value))
        return false;
    appendPlacements(list, pages);
    return true;
}

bool CVnDocModel::GetPagePlacement(std::vector<Placement>& list, int pageId, int value) const
{
    std::vector<OrvexUiGdi::PagePlacement> pages;
    if (!AppendPlacementForPageId(pages, pageId, value))
        return false;
    appendPlacements(list, pages);
    return true;
}

void CVnDocModel::appendPlacements(std::vector<Placement>& list,
                                   const std::vector<OrvexUiGdi::PagePlacement>& pages) const
{
    for (const OrvexUiGdi::PagePlacement& page : pages) {
        Placement placement;
        placement.spread = GetSpreadObject(page.spreadIndex);
        // The offset becomes a pure shift: an offset of (72000, 0) moves the spread one inch to
        // the right on the sheet.
        placement.transform = O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(),
                                                                   CSize(page.offset.x, page.offset.y));
        placement.rect = page.rect;
        placement.value = page.value;
        list.push_back(placement);
    }
}

// Properties

bool CVnDocModel::GetProperties(IClassProperty* node)
{
    if (!CDocModel::GetProperties(node))
        return false;
    // A zero is normally left out to keep the stored data short; SetProperties has to treat a
    // missing entry accordingly.
    if (m_documentType != 0 || node->WritesDefaults())
        node->PutValue(kDocumentType, CVariant(static_cast<long>(m_documentType)));
    return true;
}

bool CVnDocModel::SetProperties(IClassProperty* node)
{
    if (!CDocModel::SetProperties(node))
        return false;
    CVariant value;
    long type = 0;
    // A value that is present but does not convert to a number leaves the current type alone. A
    // missing one means 0 only when the node resets missing properties; otherwise the current type
    // stays.
    if (node->GetValue(kDocumentType, value)) {
        if (value.ToLong(type))
            m_documentType = static_cast<int>(type);
    } else if (node->ResetsMissing()) {
        m_documentType = 0;
    }
    return true;
}
