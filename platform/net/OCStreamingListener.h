#pragma once
// Told by the streaming queue, on the user-interface thread, that a blob it was asked for has arrived.
#include <memory>

class OCBlob;

class OCStreamingListener {
public:
    virtual ~OCStreamingListener() = default;
    // blob is the holder given when the download was registered, now filled; true when the listener used it.
    virtual bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) = 0;
};
