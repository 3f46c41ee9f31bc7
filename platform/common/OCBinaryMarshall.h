#pragma once
// OCBinaryMarshall: the binary payloads of a session (pictures and other resources) as entries of the
// session's archive. Counted.
#include "platform/kernel/RefCount.h"

#include <QByteArray>
#include <QString>

class OCCloakroom;
class OCCompressionArchive;

class OCBinaryMarshall : public virtual Kernel::CRefCount {
public:
    // The archive is not owned and must outlive the marshall's use of it.
    explicit OCBinaryMarshall(OCCompressionArchive* archive);

    OCCompressionArchive* GetArchive() const { return m_archive; }

    // Adds the bytes as a new entry "binary/<n>.bin" (n from 1, skipping names the archive holds) and
    // returns its name; empty when the archive refused it.
    virtual QString WriteBlob(const QByteArray& bytes, bool compress);
    // The bytes of an entry; a null array when the archive has no such entry.
    virtual QByteArray ReadBlob(const QString& name);

    // State kept for the callers; none of it changes what the marshall does.
    void SetMode(int mode) { m_mode = mode; }               // 1 while a resource entry is read, else 2
    int GetMode() const { return m_mode; }
    void SetStartSave(int flag) { m_startSave = flag; }     // 1 save, 0 autosave
    int GetStartSave() const { return m_startSave; }
    void SetWriting(bool writing) { m_writing = writing; }
    bool IsWriting() const { return m_writing; }
    void SetCloakroom(OCCloakroom* cloakroom) { m_cloakroom = cloakroom; }
    OCCloakroom* GetCloakroom() const { return m_cloakroom; }

private:
    OCCompressionArchive* m_archive;
    OCCloakroom* m_cloakroom = nullptr;
    int m_nextBlob = 1;
    int m_mode = 2;
    int m_startSave = 1;
    bool m_writing = false;
};
