#pragma once
// The tool-change brackets a view opens for document notices: a "before" notice (selection changing, objects
// editing, transform) opens one and its "after" notice closes it. CHintToolChanges counts the brackets the
// notices left open, so that a full reset can close those whose "after" never came. CToolChangeScope is the
// bracket of the view's own code: whatever way the scope is left, the bracket closes.

class CHintToolChanges {
public:
    void Opened() { ++m_open; }
    // False for an "after" without its "before": the view closes no bracket it did not open.
    bool Closed()
    {
        if (m_open == 0)
            return false;
        --m_open;
        return true;
    }
    // How many brackets are still open; they count as closed from now on.
    int TakeOpen()
    {
        const int open = m_open;
        m_open = 0;
        return open;
    }
    int GetOpen() const { return m_open; }

private:
    int m_open = 0;
};

// View: anything with BeginToolChange() and EndToolChange(bool contextBar).
template <class View>
class CToolChangeScope {
public:
    CToolChangeScope(View& view, bool contextBar) : m_view(view), m_contextBar(contextBar)
    {
        m_view.BeginToolChange();
    }
    ~CToolChangeScope() { m_view.EndToolChange(m_contextBar); }
    CToolChangeScope(const CToolChangeScope&) = delete;
    CToolChangeScope& operator=(const CToolChangeScope&) = delete;

private:
    View& m_view;
    bool m_contextBar;
};
