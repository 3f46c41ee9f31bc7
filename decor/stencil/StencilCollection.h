#pragma once
// StencilCollection: one category of stored stencils, in the order they were added. Files of the older program
// (class "CStencilStampTable", list "StencilStamps") read into it too.
#include "decor/stencil/Stencil.h"
#include "platform/common/OCConfigurableCollection.h"
#include "platform/common/OCObject.h"

#include <vector>

class StencilCollection : public OCConfigurableCollection, public OCObject {
public:
    StencilCollection();
    ~StencilCollection() override;

    // Inspect
    const std::vector<Stencil>& GetStencils() const { return m_stencils; }
    int GetCount() const { return static_cast<int>(m_stencils.size()); }
    bool IsEmpty() const { return m_stencils.empty(); }

    // Change
    void Add(const Stencil& stencil) { m_stencils.push_back(stencil); }
    // False outside 0..count-1.
    bool RemoveAt(int index);

    // Persistence: a list "Stencils" with one item per entry. Items that give no stencil object are left out
    // (counted as skipped); the read itself always succeeds.
    QString GetRuntimeClassName() const override;
    bool IsValidClassName(const QString& name) const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void Clear() override { m_stencils.clear(); }

private:
    void readItems(const IClassProperty* list);

    std::vector<Stencil> m_stencils;
};
