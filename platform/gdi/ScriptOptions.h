#pragma once
// CScriptOptions: the script an animated object carries into a movie. A plain value; the default options carry
// no script.
#include <QString>

namespace OrvexGDI {

class CScriptOptions {
public:
    // Inspect and change
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& code) { m_code = code; }

    // Compare
    bool operator==(const CScriptOptions&) const = default;

private:
    QString m_code;
};

} // namespace OrvexGDI

using OrvexGDI::CScriptOptions;
