#pragma once
// CFillTableBase: a named, ordered list of preset fills behind a fill or transparency gallery, a swatch palette
// or a document's palette. A table with a file loads itself from the user folder its directory key names the
// first time its contents are asked for; a missing or empty file gives the built-in defaults, written back at
// once. A stored file that cannot be read is never written over by this table.
#include "attributes/IFillTable.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace OrvexGDI {
class CColourVisitor;
}
using OrvexGDI::CColour;
using OrvexGDI::CFill;

class CFillTableBase : public OCObject, public CConfigurableFromFile, public IFillTable {
    OC_DECLARE_DYNCREATE()
public:
    // A table in memory only (no file name), or one kept in fileName. The directory key is "FillsDir".
    CFillTableBase();
    explicit CFillTableBase(const QString& fileName);
    ~CFillTableBase() override;
    CFillTableBase(const CFillTableBase&) = delete;
    // Takes other's contents, names and defaults as copies; the file name and no-save flag stay this table's.
    CFillTableBase& operator=(const CFillTableBase& other);
    // A table of the same class with copies of everything but the file name and the no-save flag.
    std::unique_ptr<CFillTableBase> Clone() const;

    // Names and storage
    void SetTableName(const QString& name, bool alsoFileName);
    QString GetDirectoryKey() const { return m_directoryKey; }
    // An empty key stands for "FillsDir".
    void SetDirectoryKey(const QString& key);
    // A table that never writes its file (imported from outside the user folders).
    bool IsNoSave() const { return m_noSave; }
    void SetNoSave(bool noSave) { m_noSave = noSave; }
    bool IsLoaded() const { return m_loaded; }
    // Loads the table from its file the first time; later calls do nothing.
    void EnsureLoaded();
    // Writes a loaded table with a file name to its file; false when nothing was written.
    bool Save();

    // IFillTable
    int AddFill(std::unique_ptr<CFill> fill, const QString& name) override;
    // Only a loaded table is emptied; an unloaded one loads later as usual.
    void RemoveAll() override;
    // Does not load the table.
    int FindSolidColour(const CColour& colour) override;
    int FindFill(const CFill& fill) override;
    CFill* GetFill(int index) override;
    QString GetFillName(int index) override;
    int GetCount() override;
    QString GetName() const override { return m_tableName; }
    bool MoveFill(int from, int to) override;

    // Entries
    // Inserts at index (-1: at the end); returns the index used.
    int InsertFill(int index, std::unique_ptr<CFill> fill, const QString& name);
    // Replaces the fill at index, and its name when one is given.
    void SetFill(int index, std::unique_ptr<CFill> fill, const QString* name = nullptr);
    void RemoveFill(int index);
    // First entry named exactly text, or -1.
    int FindName(const QString& text);
    // First entry whose name after its last backslash equals text ignoring case, or -1.
    int FindFileTitle(const QString& text);
    // Appends a built-in default (never stored in the file); returns its index among the defaults.
    int AddDefaultFill(std::unique_ptr<CFill> fill, const QString& name);
    int GetDefaultCount() const { return int(m_defaultFills.size()); }
    // Passes the visitor to the fill at index; to every fill, then every default fill. True when any visit did.
    bool AcceptColourVisitor(int index, OrvexGDI::CColourVisitor& visitor);
    bool AcceptColourVisitor(OrvexGDI::CColourVisitor& visitor);
    // Nested tables stored under "SubCategories" (a slot is empty where a stored item was no table).
    int GetSubCategoryCount() const { return int(m_subCategories.size()); }
    CFillTableBase* GetSubCategory(int index) const;

    // CConfigurableSerializable
    QString GetValueName() const override { return m_directoryKey; }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    bool IsValid() const override { return m_loaded; }
    bool CanSave() const override { return !m_noSave && !m_keepUnreadableFile; }
    void ResetToDefaults() override;
    void ClearBeforeLoad() override { RemoveAll(); }
    bool LoadConfiguration(const QString& key) override;

    // Persist: the child "fills" with "TableName" and one item per entry (attribute "name", then the fill),
    // and the list "SubCategories". Data of another table class is not read.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void copyFrom(const CFillTableBase& other);
    bool isIndex(int index) const { return index >= 0 && index < int(m_fills.size()); }
    bool readSubCategories(IClassProperty* node);

    bool m_noSave = false;
    bool m_loaded = false;
    // The file exists but could not be read: it stays as the user left it.
    bool m_keepUnreadableFile = false;
    std::vector<std::unique_ptr<CFill>> m_fills;
    std::vector<std::unique_ptr<CFill>> m_defaultFills;
    QString m_tableName;
    QString m_directoryKey;
    QStringList m_names;
    QStringList m_defaultNames;
    std::vector<std::unique_ptr<CFillTableBase>> m_subCategories;
};
