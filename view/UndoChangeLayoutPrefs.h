#pragma once
// CUndoChangeLayoutPrefs: the connector layout settings of the document (standoff, bridge radius, bridge gap)
// as they were before the options changed them; applying it puts them back and returns the way forward.
#include "document/UndoEvent.h"

#include <QtGlobal>

class CUndoChangeLayoutPrefs : public CUndoEvent {
public:
    CUndoChangeLayoutPrefs(CVantilDoc* document, int spreadIndex);

    // Stores the settings to restore and marks them set.
    void SetValues(qint32 standoff, qint32 bridgeRadius, qint32 bridgeGap);
    bool IsSet() const { return m_set; }

    std::unique_ptr<CUndoEvent> Apply() override;

private:
    qint32 m_standoff = 0;
    qint32 m_bridgeRadius = 0;
    qint32 m_bridgeGap = 0;
    bool m_set = false;
};
