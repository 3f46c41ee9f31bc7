#pragma once
// The online side of the installed packs: asks the web for the pack list and the category catalogue, and keeps
// the designers (with their online packs) and the categories they gave. Requests and answers run on the
// user-interface thread; other threads read through the getters, which copy under a lock once a part is ready.
#include "assets/AssetCategories.h"
#include "assets/AssetCategoryService.h"
#include "assets/AssetPackService.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class AssetPackDesigner;
class IClassProperty;

class OnlineCatalogue {
public:
    static OnlineCatalogue& GetInstance();
    explicit OnlineCatalogue(const OnlineContentAccess& access = OnlineContentAccess::Program());
    ~OnlineCatalogue();
    OnlineCatalogue(const OnlineCatalogue&) = delete;
    OnlineCatalogue& operator=(const OnlineCatalogue&) = delete;

    // Asks for the pack list and the categories; the installed categories arrive even when the web is not asked.
    void Request();

    bool IsPackListReady() const { return m_packListReady; }
    bool AreCategoriesReady() const { return m_categoriesReady; }
    std::vector<std::shared_ptr<AssetPackDesigner>> GetDesigners() const;
    AssetCategories GetCategories() const;

private:
    void onPackList(OCEventDispatcher* sender, IClassProperty* root);
    void onCategories(OCEventDispatcher* sender, IClassProperty* root);

    Web::CAssetPackService m_packService;
    Web::CAssetCategoryServiceRedundant m_categoryService;
    mutable std::mutex m_lock;
    std::vector<std::shared_ptr<AssetPackDesigner>> m_designers;   // guarded by m_lock
    AssetCategories m_categories;                                  // guarded by m_lock
    std::atomic<bool> m_packListReady{false};
    std::atomic<bool> m_categoriesReady{false};
};
