#pragma once
// CScriptOptions: the script an animated object carries into a movie. A value; the default options carry no
// script. Written by class name so that a reader can tell options from their absence.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

namespace OrvexGDI {

class CScriptOptions : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Inspect and change
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& code) { m_code = code; }

    // Compare
    bool operator==(const CScriptOptions& other) const { return m_code == other.m_code; }

    // Persist: "Script" when there is one (always when the node writes defaults); a missing one reads as
    // empty only when the node resets missing values.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_code;
};

} // namespace OrvexGDI

using OrvexGDI::CScriptOptions;
