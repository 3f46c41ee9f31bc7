#pragma once
// A studio pane that writes down every call the farm makes on it, in one log shared by all recording panes.
#include "panes/VNDockPane.h"

#include <QString>
#include <QStringList>

namespace panes_test {

class RecordingPane : public VNDockPane {
public:
    RecordingPane(int id, QStringList& log, const QString& title = QString(), CSize size = CSize(250, 120))
        : VNDockPane(id, title.isEmpty() ? QStringLiteral("Pane %1").arg(id) : title, size, size, size), m_log(log)
    {
    }
    void OnUpdatePane(int hint, OCObject* object) override
    {
        m_log << QStringLiteral("%1:hint %2%3").arg(GetPaneId()).arg(hint).arg(object ? QStringLiteral("+") : QString());
    }
    void SetDocumentView(CVantilDoc* doc, CVantilView* view) override
    {
        m_log << QStringLiteral("%1:doc %2").arg(GetPaneId()).arg(doc ? QStringLiteral("set") : QStringLiteral("null"));
        VNDockPane::SetDocumentView(doc, view);
    }

private:
    QStringList& m_log;
};

} // namespace panes_test
