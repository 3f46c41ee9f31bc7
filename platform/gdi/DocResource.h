#pragma once
// DocResource: a resource a document uses (counted): its file, whether the document embeds it, and its
// encoded bytes. Kinds keep what they decode (BitmapResource).
#include "platform/gdi/BaseBitmap.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QDateTime>
#include <QString>

#include <mutex>

namespace OrvexGDI {

// The program's resource manager, as resources see it.
class IResManager {
public:
    virtual ~IResManager() = default;
    // Where a linked file has gone; empty when it cannot be found.
    virtual QString FindLinkedImage(const QString& path) = 0;
};

class DocResource : public virtual Kernel::CRefCount {
public:
    enum LoadState { NotLoaded = 0, Loaded = 1, LoadFailed = 2, Lazy = 3 };

    ~DocResource() override;

    virtual CPtr<DocResource> Clone() const = 0;

    // File and embedding
    QString GetFileName() const;
    void SetFileName(const QString& path);
    bool IsEmbedded() const;
    void SetEmbedding(bool embed);
    QDateTime GetTimeStamp() const;
    // The linked file changed since it was read.
    bool NeedUpdate() const;
    void AttachToManager(IResManager* manager);
    IResManager* GetManager() const;

    // Encoded bytes: those kept, else (for linked resources) the file's; null when there are none.
    virtual CPtr<Kernel::RefRawData> GetResourceData() const;
    qint64 GetDataSize() const;
    int GetLoadState() const;
    // Reads what is missing; false when it cannot.
    virtual bool DelayLoad() = 0;
    // After a print job: lets go of what only printing needed. Nothing is kept for printing by default.
    virtual void PostPrintTidyUp() {}

protected:
    DocResource() = default;
    DocResource(const DocResource& other);
    void SetResourceData(CPtr<Kernel::RefRawData> data);
    void SetLoadState(int state);
    void SetTimeStamp(const QDateTime& stamp);

    mutable std::recursive_mutex m_lock;

private:
    QString m_fileName;
    bool m_embedded = false;
    QDateTime m_timeStamp;
    IResManager* m_manager = nullptr;
    CPtr<Kernel::RefRawData> m_data;
    int m_loadState = NotLoaded;
};

} // namespace OrvexGDI

using OrvexGDI::DocResource;
using OrvexGDI::IResManager;
