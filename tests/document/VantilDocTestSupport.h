#pragma once
// Helpers for tests of the document's command and notification flow: a listener that logs what it is told and a
// command that logs what is done to it.
#include "document/DocListener.h"
#include "document/Preferences.h"
#include "platform/common/OCCmd.h"
#include "render/ViewRedrawHint.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace doctest {

// Sets the undo-levels preference for the life of a test (before the settings are read it holds 1).
class UndoLevelsScope {
public:
    explicit UndoLevelsScope(int levels) : m_saved(CPreferences::Instance()->GetUndoOrderingLevel())
    {
        CPreferences::Instance()->SetUndoOrderingLevel(levels);
    }
    ~UndoLevelsScope() { CPreferences::Instance()->SetUndoOrderingLevel(m_saved); }
    UndoLevelsScope(const UndoLevelsScope&) = delete;
    UndoLevelsScope& operator=(const UndoLevelsScope&) = delete;

private:
    int m_saved;
};

// Logs codes as "38", and redraws as "30/<flags>".
class LogListener : public IDocListener {
public:
    explicit LogListener(int result = 0) : m_result(result) {}

    int OnDocUpdate(CVantilDoc* document, int code, OCObject* payload) override
    {
        m_document = document;
        const auto* redraw = code == 30 ? dynamic_cast<const CViewRedrawHint*>(payload) : nullptr;
        m_log.append(redraw ? QStringLiteral("30/%1").arg(redraw->GetFlags()) : QString::number(code));
        return m_result;
    }

    QStringList m_log;
    CVantilDoc* m_document = nullptr;
    int m_result;
};

// Writes "do x", "undo x", "redo x" into a shared log. The do step fails when asked to.
class LogCmd : public OCCmd {
public:
    LogCmd(QString name, QStringList* log, bool edit = true) : m_name(std::move(name)), m_log(log), m_edit(edit) {}

    QString GetDescription(int) const override { return m_name; }
    bool IsEdit() const override { return m_edit; }
    bool BaseDo(IOCCmdTarget*) override
    {
        m_log->append(QStringLiteral("do ") + m_name);
        return !m_failDo;
    }
    bool Undo() override
    {
        m_log->append(QStringLiteral("undo ") + m_name);
        return true;
    }
    bool Redo() override
    {
        m_log->append(QStringLiteral("redo ") + m_name);
        return true;
    }

    QString m_name;
    QStringList* m_log;
    bool m_edit;
    bool m_failDo = false;
};

// A drag step of its own class: only drags replace a temporary drag.
class DragCmd : public LogCmd {
public:
    using LogCmd::LogCmd;
};

} // namespace doctest
