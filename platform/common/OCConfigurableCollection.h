#pragma once
// OCConfigurableCollection: one stored collection of a configurable set (a category of stencils, a collection of
// sentiments), kept as one archive file whose fork "document" holds the collection's properties. The derived
// class supplies the property handler and what an empty collection is.
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"

#include <QString>

class OCConfigurableCollection : public virtual Kernel::CRefCount, public virtual IPropHandler {
public:
    ~OCConfigurableCollection() override = default;

    // Inspect
    const QString& GetName() const { return m_name; }
    const QString& GetFilePath() const { return m_filePath; }
    // Whether a Load has read the file.
    bool IsLoaded() const { return m_loaded; }
    // A collection of a fixed node lives in the installation and is never written.
    bool IsReadOnly() const { return m_readOnly; }
    // Items of the last Load that could not be read (damaged, or of a class the collection does not hold).
    int GetSkippedCount() const { return m_skipped; }

    // Change
    void SetName(const QString& name) { m_name = name; }
    void SetFilePath(const QString& path) { m_filePath = path; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Empties the collection, then reads its file. False when the file is missing, is not an archive of a
    // collection or cannot be parsed: the collection is then empty. Unreadable items are left out and counted.
    bool Load();
    // Writes the collection whole through a temporary file that replaces the old one only once complete. False
    // (the old file untouched) when it could not be written.
    bool Save();

protected:
    // Empties the collection before a read.
    virtual void Clear() = 0;
    // Called by the derived handler for each item it had to leave out while reading.
    void CountSkipped() { ++m_skipped; }

private:
    QString m_name;
    QString m_filePath;
    bool m_loaded = false;
    bool m_readOnly = false;
    int m_skipped = 0;
};
