#pragma once
// CAssetTable: the ordered assets of one kind in a pack, with change signals, lookups by pointer, position and
// identity, and reading and writing of the whole list as one property node. The table holds its assets
// counted: removing one drops the table's reference, so whoever still uses it keeps it alive. A named class
// derives from each instance and gives the run-time class name; T names its kind as T::kAssetType.
#include "assets/Asset.h"
#include "document/UsedAssetKey.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IDisposable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/Verify.h"

#include <boost/signals2/signal.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

template <class T>
class CAssetTable : public OCObject, public IDisposable, public virtual IPropHandler {
public:
    using AssetList = std::vector<CPtr<T>>;
    using iterator = typename AssetList::iterator;
    using const_iterator = typename AssetList::const_iterator;

    // Fired by Add (and by Insert into an empty table), synchronously, in the caller's thread.
    boost::signals2::signal<void(T*)> AssetAdded;
    // Fired by Insert before an existing asset, with the new asset's position.
    boost::signals2::signal<void(T*, std::uint64_t)> AssetInserted;

    CAssetTable() = default;
    CAssetTable(const CAssetTable&) = delete;
    CAssetTable& operator=(const CAssetTable&) = delete;
    ~CAssetTable() override = default;

    AssetType GetAssetType() const { return T::kAssetType; }
    size_t GetCount() const { return m_assets.size(); }
    // Never read since construction or the last Dispose.
    bool IsUnloaded() const { return m_unloaded; }
    // Last read from a session in summary mode (also after Dispose).
    bool IsSummary() const { return m_summary; }

    // Adding: false for null and for an asset already in the table.
    bool Add(const CPtr<T>& asset)
    {
        if (!asset || IndexOf(asset.get()))
            return false;
        m_assets.push_back(asset);
        AssetAdded(asset.get());
        return true;
    }
    // Adds a clone of the asset.
    bool AddCopy(const T& asset)
    {
        const CPtr<CAsset> clone(asset.Clone());
        return Add(clone.template Cast<T>());
    }
    // Before the asset at position; into an empty table only at 0, which adds. False at or past the end, for
    // null and for an asset already in the table.
    bool Insert(const CPtr<T>& asset, size_t position)
    {
        if (position == 0 && m_assets.empty())
            return Add(asset);
        if (position >= m_assets.size() || !asset || IndexOf(asset.get()))
            return false;
        m_assets.insert(m_assets.begin() + static_cast<std::ptrdiff_t>(position), asset);
        AssetInserted(asset.get(), position);
        return true;
    }
    // Takes the asset out at from and puts it back at to (counted in the shortened list). No signal.
    bool Move(size_t from, size_t to)
    {
        if (to >= m_assets.size() || from >= m_assets.size())
            return false;
        CPtr<T> asset = std::move(m_assets[from]);
        m_assets.erase(m_assets.begin() + static_cast<std::ptrdiff_t>(from));
        m_assets.insert(m_assets.begin() + static_cast<std::ptrdiff_t>(to), std::move(asset));
        return true;
    }
    // Putting in place of the asset at position; false for a bad position, null, or an asset held elsewhere in
    // the table. No signal.
    bool Replace(size_t position, const CPtr<T>& asset)
    {
        const std::optional<size_t> held = IndexOf(asset.get());
        if (position >= m_assets.size() || !asset || (held && *held != position))
            return false;
        m_assets[position] = asset;
        return true;
    }

    // Removing (no signal)
    bool Erase(const_iterator where)
    {
        if (where == m_assets.cend())
            return false;
        m_assets.erase(where);
        return true;
    }
    bool Remove(const T* asset)
    {
        const std::optional<size_t> index = IndexOf(asset);
        return index && RemoveAt(*index);
    }
    bool RemoveAt(size_t position)
    {
        return position < m_assets.size() && Erase(m_assets.cbegin() + static_cast<std::ptrdiff_t>(position));
    }
    // Every asset whose identity key names the pack before its first "|"; an empty id removes nothing.
    void RemovePackAssets(const QString& packId)
    {
        if (packId.isEmpty())
            return;
        std::erase_if(m_assets, [&packId](const CPtr<T>& asset) {
            const QString& key = asset->GetIdentityKey();
            return key.section(QLatin1Char('|'), 0, 0) == packId;
        });
    }
    void Clear() { m_assets.clear(); }

    // Lookups
    CPtr<T> GetAt(size_t position) const { return position < m_assets.size() ? m_assets[position] : nullptr; }
    // The asset at the position the text gives in plain decimal digits; null for any other text.
    CPtr<T> GetAtIndexText(const QString& text) const
    {
        const std::optional<int> index = UsedAssetKey::ParseIndex(text);
        return index ? GetAt(static_cast<size_t>(*index)) : nullptr;
    }
    std::optional<size_t> IndexOf(const T* asset) const
    {
        const auto found = std::find(m_assets.begin(), m_assets.end(), asset);
        if (!asset || found == m_assets.end())
            return std::nullopt;
        return static_cast<size_t>(found - m_assets.begin());
    }
    std::optional<size_t> FindSameAsset(const CAsset& other) const
    {
        for (size_t i = 0; i < m_assets.size(); ++i) {
            if (m_assets[i]->IsSameAsset(other))
                return i;
        }
        return std::nullopt;
    }
    // The asset with its position, then every other asset of exactly the same key, in table order. An asset
    // without a key stands alone; one not in the table gives nothing.
    std::vector<std::pair<CPtr<T>, size_t>> GetWithSameKey(const T* asset) const
    {
        const std::optional<size_t> index = IndexOf(asset);
        if (!index) {
            OC_VERIFY(!asset || asset->GetKey().isEmpty());
            return {};
        }
        std::vector<std::pair<CPtr<T>, size_t>> found{{m_assets[*index], *index}};
        if (asset->GetKey().isEmpty())
            return found;
        for (size_t i = 0; i < m_assets.size(); ++i) {
            if (i != *index && m_assets[i]->GetKey() == asset->GetKey())
                found.emplace_back(m_assets[i], i);
        }
        return found;
    }

    iterator begin() { return m_assets.begin(); }
    iterator end() { return m_assets.end(); }
    const_iterator begin() const { return m_assets.begin(); }
    const_iterator end() const { return m_assets.end(); }

    // Content
    // Forgets every asset's retained trees: what is loaded stays, what is not is gone.
    void DiscardRetainedProperties()
    {
        for (const CPtr<T>& asset : m_assets)
            asset->ClearProperties();
    }
    // Lets every asset's content go and marks the table for reading again.
    void Dispose() override
    {
        for (const CPtr<T>& asset : m_assets)
            asset->Dispose();
        m_unloaded = true;
        m_summary = true;
    }

    // One ITEM_TAG child per asset, in order, without class names: the table knows its kind.
    bool GetProperties(IClassProperty* node) override
    {
        if (!node)
            return false;
        for (const CPtr<T>& asset : m_assets)
            asset->GetProperties(node->PutChild(IClassProperty::ITEM_TAG));
        node->SetIsList(true);
        return true;
    }
    // Replaces every asset by one new asset per item, kept whatever its read gave. No signal fires; the pack
    // assigns keys afterwards.
    bool SetProperties(IClassProperty* node) override
    {
        if (!node)
            return false;
        m_unloaded = false;
        m_summary = CAsset::IsSummaryMode(node);
        m_assets.clear();
        std::vector<IClassProperty*> items;
        node->GetItems(IClassProperty::ITEM_TAG, items);
        m_assets.reserve(items.size());
        for (IClassProperty* item : items) {
            CPtr<T> asset = MakePtr<T>();
            asset->SetProperties(item);
            m_assets.push_back(std::move(asset));
        }
        return true;
    }

protected:
    AssetList& Assets() { return m_assets; }

private:
    AssetList m_assets;
    bool m_unloaded = true;
    bool m_summary = false;
};
