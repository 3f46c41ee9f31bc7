#pragma once
// CLayersEditHint: the payload of notification 10 (layers edited): what changed and which layers. Senders build
// it on the stack for one broadcast; receivers never keep it.
#include "platform/common/OCObject.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CLayer;

class CLayersEditHint : public OCObject {
public:
    // Change flags
    static constexpr int kAdded = 0x01;
    static constexpr int kRemoved = 0x02;
    static constexpr int kChanged = 0x04;
    static constexpr int kDisplay = 0x08;
    static constexpr int kInserted = 0x10;

    explicit CLayersEditHint(int flags);
    ~CLayersEditHint() override;

    QString GetRuntimeClassName() const override;
    // Null layers are skipped.
    void AddLayer(const CPtr<CLayer>& layer);
    bool IsEmpty() const { return m_layers.empty(); }

    int m_flags;
    std::vector<CPtr<CLayer>> m_layers;
};
