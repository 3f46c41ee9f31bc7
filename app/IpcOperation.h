#pragma once
// A request of another program, queued on the application until it is carried out at idle time.
#include "platform/geom/O2DLtGeneral.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

struct IpcOperation {
    struct Item {
        QString fileName;
        O2DLtGeneral placement;
    };
    // What the request asks for.
    static constexpr std::int32_t kAddFiles = 0;       // the files into the current project
    static constexpr std::int32_t kStartProject = 1;   // a project from the page setup
    static constexpr std::int32_t kGreetingCard = 2;
    static constexpr std::int32_t kPhotobook = 3;      // the files become its photos
    static constexpr std::int32_t kTavellePage = 4;
    std::int32_t kind = kAddFiles;
    std::vector<Item> items;
};

// The application's first-in first-out queue of operations; user-interface thread only.
class IpcOperationQueue {
public:
    // Appends; false (and nothing queued) for a null operation.
    bool Push(std::shared_ptr<IpcOperation> operation);
    // The front operation, removed; null when there is none.
    std::shared_ptr<IpcOperation> TakeNext();
    bool IsEmpty() const { return m_operations.empty(); }
    int GetCount() const { return static_cast<int>(m_operations.size()); }

private:
    std::deque<std::shared_ptr<IpcOperation>> m_operations;
};
