#pragma once
// CAssetLayout: a layout asset: one or more ready-made spreads (layers, each spread with its current layer,
// backgrounds, picture frames with placeholder pictures, embellishments, text) and the project kind of its
// page model. Its spreads are built on first use by the builder its pack gives it, or given in memory. Held
// counted, so that a pack reload cannot free a layout that a command still uses.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <functional>
#include <optional>
#include <vector>

class CSpread;

class CAssetLayout : public virtual Kernel::CRefCount {
public:
    using SpreadList = std::vector<CPtr<CSpread>>;
    using Builder = std::function<SpreadList()>;
    // The project kind of photobooks, where each spread of a template stands for one page.
    static constexpr int kProjectKindPhotobooks = 2;

    CAssetLayout();
    explicit CAssetLayout(Builder builder, int projectKind = 0);
    ~CAssetLayout() override;

    // Spreads: built on the first request (an empty list without a builder).
    const SpreadList& GetSpreads();
    int GetSpreadCount();
    // The spread at index; null out of range.
    CPtr<CSpread> GetSpread(int index);
    // Gives the layout its spreads directly (no builder runs afterwards).
    void SetSpreads(SpreadList spreads);

    // Project kind of the layout's page model; 0 is none.
    int GetProjectKind() const { return m_projectKind; }
    void SetProjectKind(int kind) { m_projectKind = kind; }
    bool IsPhotobook() const { return m_projectKind == kProjectKindPhotobooks; }

private:
    Builder m_builder;
    std::optional<SpreadList> m_spreads;
    int m_projectKind = 0;
};
