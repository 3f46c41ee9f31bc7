#include "assets/OnlineCatalogue.h"

#include "assets/AssetPackDesigner.h"

OnlineCatalogue& OnlineCatalogue::GetInstance()
{
    static OnlineCatalogue catalogue;
    return catalogue;
}

OnlineCatalogue::OnlineCatalogue(const OnlineContentAccess& access) : m_packService(access), m_categoryService(access)
{
    m_packService.Received.Add(OCFunctor<OnlineCatalogue, IClassProperty*>(this, &OnlineCatalogue::onPackList));
    m_categoryService.Received.Add(
        OCFunctor<OnlineCatalogue, IClassProperty*>(this, &OnlineCatalogue::onCategories));
}

OnlineCatalogue::~OnlineCatalogue() = default;

void OnlineCatalogue::Request()
{
    m_packService.RequestPackList();
    m_categoryService.RequestCategories();
}

std::vector<std::shared_ptr<AssetPackDesigner>> OnlineCatalogue::GetDesigners() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_designers;
}

AssetCategories OnlineCatalogue::GetCategories() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_categories;
}

void OnlineCatalogue::onPackList(OCEventDispatcher*, IClassProperty* root)
{
    std::vector<std::shared_ptr<AssetPackDesigner>> designers = AssetPackDesigner::ReadPackList(root);
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_designers = std::move(designers);
    }
    m_packListReady = true;
}

void OnlineCatalogue::onCategories(OCEventDispatcher*, IClassProperty* root)
{
    AssetCategories categories;
    categories.SetProperties(root);
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_categories = categories;
    }
    m_categoriesReady = true;
}
