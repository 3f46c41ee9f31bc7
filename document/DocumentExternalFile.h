#pragma once
// CDocumentExternalFile: a document's reference to a whole media file (a spread's sound, a movie clip). The
// file's bytes may travel inside the project (embedded); when a project is read they are written to a working
// copy in the instance's private temporary folder, from which the object plays or exports.
#include "platform/common/OCFileName.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

class CDocumentExternalFileTable;
class QDataStream;

class CDocumentExternalFile : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Schema of the stream form.
    static constexpr qint32 kStreamSchema = 2;

    // Create: no names, embedded.
    CDocumentExternalFile() = default;
    // Refers to name and registers in the owning document's table (when given).
    CDocumentExternalFile(CDocumentExternalFileTable* table, const OCFileName& name, bool embedded);
    CDocumentExternalFile(const CDocumentExternalFile& other);
    CDocumentExternalFile& operator=(const CDocumentExternalFile& other);

    // Names
    const OCFileName& GetSourceFile() const { return m_source; }
    void SetSourceFile(const OCFileName& name) { m_source = name; }
    // The working copy's name without folder; empty when there is none.
    const QString& GetWorkingName() const { return m_working; }
    bool IsEmbedded() const { return m_embedded; }
    void SetEmbedded(bool embedded) { m_embedded = embedded; }
    // The temporary folder followed by the working name.
    OCFileName GetWorkingPath() const;
    // The file to open: the source file without a working copy, else the working copy.
    OCFileName GetPath() const;
    // The working copy becomes the file part of path; with a table, registers there too.
    void SetWorkingFile(const OCFileName& path, CDocumentExternalFileTable* table);
    // The table of the document that owns this reference; null when none.
    CDocumentExternalFileTable* GetTable() const { return m_table; }

    // IPropHandler: "Embedded", "Original", "Working", and for an embedded file its bytes as the resource "File".
    // Reading writes the bytes to a new working copy whose name the program makes: the stored working name is
    // never used as a place to write.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // The stream form: flag, names and, for an embedded file, its length and bytes; a file already stored by
    // another reference of the same owning document is written with length 0 and shares that working copy.
    // False when the stream failed or was damaged.
    bool Serialize(QDataStream& stream, bool storing);

private:
    bool StoreBytes(QDataStream& stream);
    bool LoadBytes(QDataStream& stream);
    // Writes bytes to a new working copy; false (no working copy) when it cannot be made.
    bool MakeWorkingCopy(const QByteArray& bytes, const QString& extension);

    OCFileName m_source;
    QString m_working;
    bool m_embedded = true;
    CDocumentExternalFileTable* m_table = nullptr;   // not owned
};
