#pragma once
// Drag and drop onto a window: COleDropTarget turns the Qt drag events of the window it is registered with into
// its OnDragEnter ... OnDragLeave operations; COleDataObject is what is dragged.
#include "platform/ui/Wnd.h"

#include <QString>

#include <memory>

class QMimeData;

using DROPEFFECT = DWORD;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
// OnDropEx's answer when it leaves the drop to OnDrop.
inline constexpr DROPEFFECT kDropExUnhandled = static_cast<DROPEFFECT>(-1);

class COleDataObject {
public:
    explicit COleDataObject(const QMimeData* data = nullptr) : m_data(data) {}
    const QMimeData* GetMimeData() const { return m_data; }
    // Whether the data offers that MIME type.
    bool IsDataAvailable(const QString& mimeType) const;

private:
    const QMimeData* m_data;
};

class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Takes drops on the window's widget from now on; FALSE without a widget or when already registered.
    BOOL Register(CWnd* wnd);
    void Revoke();
    CWnd* GetRegisteredWindow() const { return m_wnd; }

    // Key state is MK_* bits; points are in the window's client coordinates.
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    // kDropExUnhandled: OnDrop decides.
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT defaultEffect, DROPEFFECT allowed,
                                CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point);

private:
    class Events;
    std::unique_ptr<Events> m_events;
    CWnd* m_wnd = nullptr;
};
