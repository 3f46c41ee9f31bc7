#pragma once
// CNotificationWindowManager: short notices ("toasts") shown in the bottom right corner of a parent window (or
// of bounds set on screen), newest at the bottom, each closing itself after its time or on a click. They hide
// while the parent is inactive and come back when it is activated again.
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QString>

#include <vector>

class CWnd;
class QWidget;

namespace OrvexGDI {
class CLtBitmap;
}

class CNotificationWindowManager {
public:
    static constexpr CSize kDefaultSize{225, 67};
    static constexpr int kMargin = 8;              // from the corner and between toasts
    static constexpr int kDefaultMilliseconds = 4000;

    CNotificationWindowManager();
    ~CNotificationWindowManager();
    CNotificationWindowManager(const CNotificationWindowManager&) = delete;
    CNotificationWindowManager& operator=(const CNotificationWindowManager&) = delete;

    // The window the toasts belong to (not owned); toasts shown for another parent are closed.
    void SetParent(CWnd* parent);
    CWnd* GetParent() const { return m_parent; }
    // The screen rectangle whose corner the toasts sit in; an empty one means the parent's window.
    void SetBounds(const RECT& screen);
    // Shows a toast of the current size with title, text and icon (may be null) for ms milliseconds (0 or less:
    // the default). flags are kept for callers. FALSE without a parent.
    BOOL Add(const QString& text, const QString& title, const OrvexGDI::CLtBitmap* icon, int ms, int flags);
    // Hides the toasts while the parent is inactive; shows them again on activation.
    void OnActivate(bool active);
    // The size of toasts added from now on; Reset goes back to the default.
    void SetNotificationSize(const CSize& size);
    void ResetNotificationSize() { m_size = kDefaultSize; }
    CSize GetNotificationSize() const { return m_size; }

    // The toasts open now, oldest first.
    std::vector<QWidget*> GetToasts() const;

private:
    // Places the toasts from the corner upwards.
    void Layout();
    CRect Corner() const;

    CWnd* m_parent = nullptr;
    CRect m_bounds;
    CSize m_size = kDefaultSize;
    bool m_active = true;
    std::vector<QPointer<QWidget>> m_toasts;
};
