#pragma once
// A node of a plain in-memory tree: owned data (or none) and owned children in the order they were added.
// Node is the derived node type (its children are of that type), Data what each node carries.
#include <algorithm>
#include <memory>
#include <vector>

template <typename Node, typename Data>
class OCTreeNode {
public:
    OCTreeNode() = default;
    virtual ~OCTreeNode() = default;
    OCTreeNode(const OCTreeNode&) = delete;
    OCTreeNode& operator=(const OCTreeNode&) = delete;

    // Deletes every child with its subtree, then the node's data.
    virtual void Clear()
    {
        m_children.clear();
        m_data.reset();
    }

    // Data
    Data* GetData() const { return m_data.get(); }
    void SetData(std::unique_ptr<Data> data) { m_data = std::move(data); }

    // Children
    const std::vector<std::unique_ptr<Node>>& GetChildren() const { return m_children; }
    std::size_t GetChildCount() const { return m_children.size(); }
    Node* GetChild(std::size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    Node* AddChild(std::unique_ptr<Node> child)
    {
        m_children.push_back(std::move(child));
        return m_children.back().get();
    }
    // Appends this node's children, in order, to other's and leaves this node without children.
    void MoveChildrenTo(OCTreeNode& other)
    {
        if (&other == this)
            return;
        for (std::unique_ptr<Node>& child : m_children)
            other.m_children.push_back(std::move(child));
        m_children.clear();
    }
    // Sorts this node's own children (not their children); before(a, b) says whether a goes first.
    template <typename Before>
    void SortChildren(Before before)
    {
        std::sort(m_children.begin(), m_children.end(),
                  [&before](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) { return before(*a, *b); });
    }

private:
    std::unique_ptr<Data> m_data;
    std::vector<std::unique_ptr<Node>> m_children;
};
