/*
 * Keeps the state that resources share (file name, embedding, time stamp, bytes, load state)
 * behind one lock. Each accessor locks for its own call, so a single read or write is consistent
 * but a sequence of calls is not one step. The lock is recursive, so a derived class may hold it
 * while calling these methods.
 */
#include "platform/gdi/DocResource.h"

#include <QFile>
#include <QFileInfo>

namespace OrvexGDI {

DocResource::DocResource(const DocResource& other) : CRefCount()
{
    // The fields are assigned in the body so that the source stays locked for all of them; the
    // copy gets a lock of its own.
    const std::lock_guard lock(other.m_lock);
    m_fileName = other.m_fileName;
    m_embedded = other.m_embedded;
    m_timeStamp = other.m_timeStamp;
    m_manager = other.m_manager;
    m_data = other.m_data;
    m_loadState = other.m_loadState;
}

DocResource::~DocResource() = default;

QString DocResource::GetFileName() const
{
    const std::lock_guard lock(m_lock);
    return m_fileName;
}

void DocResource::SetFileName(const QString& path)
{
    const std::lock_guard lock(m_lock);
    m_fileName = path;
}

bool DocResource::IsEmbedded() const
{
    const std::lock_guard lock(m_lock);
    return m_embedded;
}

void DocResource::SetEmbedding(bool embed)
{
    const std::lock_guard lock(m_lock);
    m_embedded = embed;
}

QDateTime DocResource::GetTimeStamp() const
{
    const std::lock_guard lock(m_lock);
    return m_timeStamp;
}

void DocResource::SetTimeStamp(const QDateTime& stamp)
{
    const std::lock_guard lock(m_lock);
    m_timeStamp = stamp;
}

bool DocResource::NeedUpdate() const
{
    const std::lock_guard lock(m_lock);
    if (m_embedded || m_fileName.isEmpty())
        return false;
    const QFileInfo info(m_fileName);
    // Any difference counts, so an older file put in place also needs an update. A file that has
    // gone does not.
    return info.exists() && info.lastModified() != m_timeStamp;
}

void DocResource::AttachToManager(IResManager* manager)
{
    const std::lock_guard lock(m_lock);
    // A bare pointer that is not deleted here, so the manager must outlive its use.
    m_manager = manager;
}

IResManager* DocResource::GetManager() const
{
    const std::lock_guard lock(m_lock);
    return m_manager;
}

CPtr<Kernel::RefRawData> DocResource::GetResourceData() const
{
    const std::lock_guard lock(m_lock);
    if (m_data || m_embedded || m_fileName.isEmpty())
        return m_data;
    QFile file(m_fileName);
    // The limit is 2147483647 bytes. What is read is not kept in m_data, so the next call reads
    // the file again.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1LL << 31) - 1)
        return nullptr;
    return MakePtr<Kernel::RefRawData>(file.readAll());
}

qint64 DocResource::GetDataSize() const
{
    // For a linked resource without kept bytes this reads the whole file just to learn its size.
    const CPtr<Kernel::RefRawData> data = GetResourceData();
    return data ? data->GetSize() : 0;
}

int DocResource::GetLoadState() const
{
    const std::lock_guard lock(m_lock);
    return m_loadState;
}

void DocResource::SetResourceData(CPtr<Kernel::RefRawData> data)
{
    const std::lock_guard lock(m_lock);
    m_data = std::move(data);
}

void DocResource::SetLoadState(int state)
{
    const std::lock_guard lock(m_lock);
    m_loadState = state;
}

} // namespace OrvexGDI
