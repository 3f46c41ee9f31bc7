#pragma once
// AppFillTables: the fill tables of the application rather than of a document: the nine gradient galleries,
// the user's colour palettes (one file each in the palettes folder) and, while the border wizard runs, its own
// fill table. Palettes are saved with the "Save Fills" settings. No table is read until it is first used.
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CFillTable;
class CTransTable;
class IFillTable;
namespace OrvexGDI {
class CColour;
}

class AppFillTables {
public:
    // The object of the process, made on first use.
    static AppFillTables& Instance();

    // Makes the gradient galleries and, when there are user settings, one palette per file without extension
    // in the palettes folder, sorted by name (case-sensitive).
    AppFillTables();
    ~AppFillTables();
    AppFillTables(const AppFillTables&) = delete;
    AppFillTables& operator=(const AppFillTables&) = delete;

    // Palettes
    std::size_t GetTableCount() const { return m_palettes.size(); }
    // Palette index, or null when there is none.
    CFillTable* GetTable(std::size_t index) const;
    // Index of the first palette named exactly name, or -1.
    int IndexOf(const QString& name) const;
    // Appends a new palette (it becomes this object's) kept in the palettes folder; a null table is a failed
    // check.
    void AddTable(std::unique_ptr<CFillTable> table);

    // Lets the user edit a copy of colour in the colour selector (name field shown; the "Linked" box shown
    // when linked) and, on OK, appends a solid fill of the result to table under the name chosen. Nothing on
    // Cancel; a null table is a failed check.
    static void AddColourToPalette(IFillTable* table, const OrvexGDI::CColour& colour, bool linked);

    // The colour selector's answer: the colour and the name chosen.
    struct ChosenColour {
        std::unique_ptr<OrvexGDI::CColour> colour;
        QString name;
    };
    // Opens the colour selector for AddColourToPalette on colour (linked: with the "Linked" box); none when the
    // user cancels.
    using ColourChooser = std::function<std::optional<ChosenColour>(const OrvexGDI::CColour& colour, bool linked)>;
    // Installs the chooser and gives back the previous one; the interface installs the colour selector. Without
    // one, the question goes to the message responder as the selector's dialog, and OK keeps the colour as it is.
    static ColourChooser SetColourChooser(ColourChooser chooser);

    // Gradient galleries
    // The first gallery whose file name is fileName ("LinearFills", ...), or null.
    CFillTable* FindGradientTable(const QString& fileName) const;

    // Border wizard
    // The wizard's fill table ("WizardFills"), made on the first call after construction or release.
    CFillTable* GetWizardFillTable();
    void ReleaseWizardFillTable();

private:
    void insertPalette(const QString& name);
    void registerForSaving(CFillTable& palette);

    std::unique_ptr<CFillTable> m_wizardFillTable;
    std::vector<std::unique_ptr<CFillTable>> m_palettes;
    std::vector<std::unique_ptr<CFillTable>> m_gradientTables;
};

// The border wizard's transparencies ("WizardTrans"): the built-in presets and a flat "50%".
CTransTable* GetWizardTransTable();
// The default transparencies ("DefaultTrans").
CTransTable* GetDefaultTransTable();
// Both are made on first use, live until the program ends and are saved with the "Save Transparency" settings.
