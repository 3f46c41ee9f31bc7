#pragma once
// CCmdUI: one command's state in an update pass. The pass sets m_nID (and where the command shows: m_nIndex,
// m_pMenu, m_pOther), then DoUpdate asks the target's update handler to Enable, SetCheck or SetText it.
// The base keeps what was asked; the kinds for menus, bars and dialog controls apply it to their item.
#include "platform/win/WinTypes.h"

#include <QString>

#include <optional>

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    // Set by Enable during a pass; a handler that enables nothing leaves the item to the no-handler rule.
    BOOL m_bEnableChanged = FALSE;
    // Set by ContinueRouting: the handler ran but the next target on the route is asked as well.
    BOOL m_bContinueRouting = FALSE;

    // Ask
    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 mixed.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const QString& text);
    // Shows or hides the control (commands that share one place on a bar); menus ignore it.
    virtual void SetVisible(bool visible);
    void ContinueRouting();

    // Runs the update of m_nID through target. With disableIfNoHandler, a command that no update handler enabled
    // or disabled is enabled exactly when some target on the route would run it. TRUE when an update handler
    // took it.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // What the last Enable, SetCheck and SetText asked for; none when nothing asked.
    std::optional<bool> GetRequestedEnable() const { return m_requestedEnable; }
    std::optional<int> GetRequestedCheck() const { return m_requestedCheck; }
    std::optional<QString> GetRequestedText() const { return m_requestedText; }
    std::optional<bool> GetRequestedVisible() const { return m_requestedVisible; }

private:
    std::optional<bool> m_requestedEnable;
    std::optional<int> m_requestedCheck;
    std::optional<QString> m_requestedText;
    std::optional<bool> m_requestedVisible;
};
