#pragma once
// CSharedObjectList: a list of objects that copies share until one of them changes it, so that copying a
// selection of many objects (as every command on it does) touches none of them. Reading goes through the const
// members; a change goes through Edit, which first takes a list of its own when another copy shares it. Copies
// belong to one thread, as the selections that hold them do.
#include "platform/kernel/Ptr.h"

#include <cstddef>
#include <memory>
#include <vector>

class CBaseDo;

class CSharedObjectList {
public:
    using List = std::vector<CPtr<CBaseDo>>;

    CSharedObjectList() = default;

    // Read
    const List& Get() const { return m_list ? *m_list : EmptyList(); }
    operator const List&() const { return Get(); }
    List::const_iterator begin() const { return Get().begin(); }
    List::const_iterator end() const { return Get().end(); }
    std::size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const CPtr<CBaseDo>& front() const { return Get().front(); }
    const CPtr<CBaseDo>& operator[](std::size_t index) const { return Get()[index]; }

    // Change: the list of this copy alone.
    List& Edit();
    void swap(CSharedObjectList& other) noexcept { m_list.swap(other.m_list); }

private:
    // Out of line, where the objects' class is known.
    static const List& EmptyList();

    std::shared_ptr<List> m_list;
};
