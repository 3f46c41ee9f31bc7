#pragma once
// A block of downloaded bytes that can be filled later, on another thread than the one that made it: a picture
// shows a placeholder with an empty blob, and the streaming queue fills that blob when the download arrives.
#include <QByteArray>

#include <mutex>

class OCBlob {
public:
    OCBlob() = default;
    explicit OCBlob(QByteArray data) : m_data(std::move(data)) {}

    QByteArray GetData() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_data;
    }
    void SetData(QByteArray data)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_data = std::move(data);
    }
    bool IsEmpty() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_data.isEmpty();
    }

private:
    mutable std::mutex m_lock;
    QByteArray m_data;   // guarded by m_lock
};
