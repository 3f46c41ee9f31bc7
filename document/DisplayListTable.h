#pragma once
// CDisplayListTable: the stored list of display lists, kept as a file in the folder the "DisplayListsDir"
// setting names. It owns a text root of its own, which it hands to the property session whenever its lists are
// read or written, so that text in their elements has a root.
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"

#include <memory>
#include <vector>

class CDisplayList;
class CStoryFactory;
namespace Lettrix {
class CRoot;
}

class CDisplayListTable : public OCObject, public CConfigurableFromFile {
    OC_DECLARE_DYNCREATE()
public:
    CDisplayListTable();
    ~CDisplayListTable() override;
    CDisplayListTable(const CDisplayListTable&) = delete;
    CDisplayListTable& operator=(const CDisplayListTable&) = delete;

    // The lists; a slot is null when its stored item was not a display list.
    const std::vector<std::unique_ptr<CDisplayList>>& GetLists() const { return m_lists; }
    void Add(std::unique_ptr<CDisplayList> list) { m_lists.push_back(std::move(list)); }
    Lettrix::CRoot* GetTextRoot() const { return m_textRoot.get(); }

    // CConfigurableSerializable
    QString GetValueName() const override { return QStringLiteral("DisplayListsDir"); }
    QString GetObjectRuntimeClass() const override { return GetRuntimeClassName(); }
    void ResetToDefaults() override {}

    // Persist: the list "DisplayLists".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void RegisterTextRoot(IClassProperty* node) const;

    std::vector<std::unique_ptr<CDisplayList>> m_lists;
    // The factory outlives the root built on it.
    std::unique_ptr<CStoryFactory> m_storyFactory;
    std::unique_ptr<Lettrix::CRoot> m_textRoot;
};
