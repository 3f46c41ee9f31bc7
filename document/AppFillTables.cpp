/*
 * Builds and owns the fill tables that belong to the program rather than to a document. The
 * constructor makes the gradient galleries from a fixed list, then turns palette file names into
 * tables kept in name order; palettes added later go at the end. Palettes are owned here but also
 * handed to the preferences as plain pointers, so the preferences must exist first and the
 * destructor must take the palettes out again. The transparency tables at the end follow the same
 * rule through a small holder class.
 */
#include "document/AppFillTables.h"

#include "attributes/FillTable.h"
#include "attributes/TransTable.h"
#include "document/Preferences.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCFindFiles.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kSaveFills = 4;
// The colour selector's dialog, as the message responder knows it.
constexpr int kColourSelectorDialog = 4556;
const QString kPalettesDir = QStringLiteral("PalettesDir");

// fileName is the key FindGradientTable compares with; nameId is the string resource whose text
// becomes the table's name.
struct Gallery {
    const char* fileName;
    unsigned nameId;
};

constexpr Gallery kGalleries[] = {
    {"LinearFills", 136},     {"RadialFills", 137},      {"EllipseFills", 138},
    {"SquareFills", 932},     {"FourColourFills", 931},  {"ThreeColourFills", 936},
    {"ConicalFills", 139},    {"FractalFills", 140},     {"MeshFills", 951},
};

// Gives an empty list when the folder cannot be obtained, so the constructor then adds no
// palettes.
QStringList paletteFileNames()
{
    QString folder;
    if (!OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), kPalettesDir, folder, true, false))
        return {};
    QStringList names;
    OCFindFiles(folder + QStringLiteral("/*.*"), names, true, false, true, false, false);
    return names;
}

// A static inside the function is built on first use, and the reference lets SetColourChooser
// replace the stored chooser in place.
AppFillTables::ColourChooser& colourChooser()
{
    static AppFillTables::ColourChooser chooser;
    return chooser;
}

std::optional<AppFillTables::ChosenColour> askResponder(const CColour& colour)
{
    OCModalRequest request;
    request.kind = QStringLiteral("dialog");
    request.id = kColourSelectorDialog;
    request.type = MB_OKCANCEL;
    // Every answer other than IDOK counts as a cancel.
    if (OCGetResponder().Respond(request) != IDOK)
        return std::nullopt;
    // The answer owns its colour, so the caller's colour is cloned rather than pointed to.
    return AppFillTables::ChosenColour{colour.Clone(), colour.GetName()};
}

} // namespace

AppFillTables& AppFillTables::Instance()
{
    static AppFillTables tables;
    return tables;
}

AppFillTables::AppFillTables()
{
    // Made first, so that the preferences outlive this object and its palettes can leave them at exit.
    CPreferences::Instance();
    for (const Gallery& gallery : kGalleries) {
        auto table = std::make_unique<CFillTable>(QString::fromLatin1(gallery.fileName));
        table->SetTableName(LoadResString(gallery.nameId), false);
        m_gradientTables.push_back(std::move(table));
    }
    // Without user settings the galleries above still exist, but the palette list stays empty.
    if (!OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
        return;
    for (const QString& name : paletteFileNames()) {
        // A file named "Reds" becomes a palette, while "Reds.bak" is skipped.
        if (OCFileName(name).GetExt().isEmpty())
            insertPalette(name);
    }
}

AppFillTables::~AppFillTables()
{
    // The preferences outlive this object; they must not keep pointers to palettes that are gone.
    for (const auto& palette : m_palettes)
        CPreferences::Instance()->RemoveSettingsClient(palette.get());
}

CFillTable* AppFillTables::GetTable(std::size_t index) const
{
    // The index is unsigned, so a -1 from IndexOf turns into a huge value, fails the test and
    // gives null.
    return index < m_palettes.size() ? m_palettes[index].get() : nullptr;
}

int AppFillTables::IndexOf(const QString& name) const
{
    for (std::size_t i = 0; i < m_palettes.size(); ++i) {
        if (m_palettes[i]->GetName() == name)
            return int(i);
    }
    return -1;
}

void AppFillTables::AddTable(std::unique_ptr<CFillTable> table)
{
    if (!OC_VERIFY(table))
        return;
    table->SetDirectoryKey(kPalettesDir);
    registerForSaving(*table);
    // Appending leaves the indexes of existing palettes unchanged. Moving the pointer, or growing
    // the vector later, does not move the table itself, so the address registered above stays
    // good.
    m_palettes.push_back(std::move(table));
}

void AppFillTables::AddColourToPalette(IFillTable* table, const CColour& colour, bool linked)
{
    if (!OC_VERIFY(table))
        return;
    const ColourChooser& chooser = colourChooser();
    const std::optional<ChosenColour> chosen = chooser ? chooser(colour, linked) : askResponder(colour);
    // An answer without a colour adds nothing, just like a cancel.
    if (!chosen || !chosen->colour)
        return;
    table->AddFill(std::make_unique<OrvexGDI::CFillSolid>(*chosen->colour), chosen->name);
}

AppFillTables::ColourChooser AppFillTables::SetColourChooser(ColourChooser chooser)
{
    // The caller can put the previous chooser back by passing the returned one in again.
    return std::exchange(colourChooser(), std::move(chooser));
}

CFillTable* AppFillTables::FindGradientTable(const QString& fileName) const
{
    for (const auto& table : m_gradientTables) {
        if (table->GetFileName().Get() == fileName)
            return table.get();
    }
    return nullptr;
}

CFillTable* AppFillTables::GetWizardFillTable()
{
    // The pointer returned stays good until ReleaseWizardFillTable; a call after that makes a new
    // table.
    if (!m_wizardFillTable)
        m_wizardFillTable = std::make_unique<CFillTable>(QStringLiteral("WizardFills"));
    return m_wizardFillTable.get();
}

void AppFillTables::ReleaseWizardFillTable()
{
    m_wizardFillTable.reset();
}

void AppFillTables::insertPalette(const QString& name)
{
    // Finds the first palette whose name sorts after the new one. With "Blue" and "Red" present,
    // "Green" stops at "Red" and goes in at index 1. If no name sorts after it, the position is
    // the end. Case counts, so "apple" comes after "Zebra".
    const auto at = std::find_if(m_palettes.begin(), m_palettes.end(), [&name](const auto& palette) {
        return palette->GetName().compare(name, Qt::CaseSensitive) > 0;
    });
    auto palette = std::make_unique<CFillTable>(name);
    palette->SetDirectoryKey(kPalettesDir);
    palette->SetTableName(name, false);
    registerForSaving(*palette);
    m_palettes.insert(at, std::move(palette));
}

void AppFillTables::registerForSaving(CFillTable& palette)
{
    CPreferences::Instance()->AddSettingsClient(&palette, kSaveFills);
}

namespace {

constexpr int kSaveTransparency = 5;

// A transparency gallery that lives until the program ends and is saved with the "Save Transparency" settings.
// The preferences are made first, so that they outlive the table, which leaves them before it goes.
class SavedTransTable {
public:
    explicit SavedTransTable(std::unique_ptr<CTransTable> table) : m_table(std::move(table))
    {
        CPreferences::Instance()->AddSettingsClient(m_table.get(), kSaveTransparency);
    }
    ~SavedTransTable() { CPreferences::Instance()->RemoveSettingsClient(m_table.get()); }
    SavedTransTable(const SavedTransTable&) = delete;
    SavedTransTable& operator=(const SavedTransTable&) = delete;

    CTransTable* Get() const { return m_table.get(); }

private:
    std::unique_ptr<CTransTable> m_table;
};

std::unique_ptr<CTransTable> makeTransTable(const char* fileName)
{
    // Called only to have the preferences constructed; the result is not needed.
    CPreferences::Instance();
    return std::make_unique<CTransTable>(QString::fromLatin1(fileName));
}

} // namespace

CTransTable* GetWizardTransTable()
{
    // The lambda runs once, on the first call, and adds the flat preset before the holder's
    // constructor registers the table with the preferences. The static keeps ownership, so callers
    // must not delete the result.
    static const SavedTransTable table([] {
        auto made = makeTransTable("WizardTrans");
        made->AddDefaultFill(std::make_unique<OrvexGDI::CTransparencyFlat>(128), QStringLiteral("50%"));
        return made;
    }());
    return table.Get();
}

CTransTable* GetDefaultTransTable()
{
    static const SavedTransTable table(makeTransTable("DefaultTrans"));
    return table.Get();
}
