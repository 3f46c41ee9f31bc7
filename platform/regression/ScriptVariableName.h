#pragma once
// ScriptVariableName: a Lua variable of a recorded script, valid only for the recording (the ticket) it was made
// for. ScriptVariableNameCaddy: a name drawn from a record target for the span of one generated text.
#include <QByteArray>

namespace OrvexRegression {

class RecordTarget;

class ScriptVariableName {
public:
    ScriptVariableName() = default;
    ScriptVariableName(unsigned ticket, QByteArray name) : m_ticket(ticket), m_name(std::move(name)) {}

    // 0 means no name.
    unsigned GetTicket() const { return m_ticket; }
    bool HoldsTicket(unsigned ticket) const { return m_ticket != 0 && m_ticket == ticket; }
    // The name when it was made for this ticket, else empty.
    QByteArray GetName(unsigned ticket) const { return HoldsTicket(ticket) ? m_name : QByteArray(); }
    const QByteArray& GetRawName() const { return m_name; }
    void Reset()
    {
        m_ticket = 0;
        m_name.clear();
    }

private:
    unsigned m_ticket = 0;
    QByteArray m_name;
};

class ScriptVariableNameCaddy {
public:
    // A new name with the prefix from the target (none without a target); given back when the caddy goes.
    ScriptVariableNameCaddy(RecordTarget* target, const char* prefix, bool local);
    ~ScriptVariableNameCaddy();
    ScriptVariableNameCaddy(const ScriptVariableNameCaddy&) = delete;
    ScriptVariableNameCaddy& operator=(const ScriptVariableNameCaddy&) = delete;

    bool IsUsable() const { return m_name.GetTicket() != 0; }
    const QByteArray& GetName() const { return m_name.GetRawName(); }

private:
    RecordTarget* m_target;
    ScriptVariableName m_name;
};

} // namespace OrvexRegression
