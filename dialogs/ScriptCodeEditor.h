#pragma once
// CScriptCodeEditor: the "Script Code Editor", plain text for the code a snippet made. Tab, Enter and the arrows
// go into the text. Test compiles the code and tells the first line it does not know, or "No errors"; OK keeps
// the code, except that a frame's code may not define a function.
#include "platform/ui/Dialog.h"

#include <QString>

class CScriptCodeEditor : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4553;
    static constexpr int kCodeId = 4571;
    static constexpr int kTestId = 3;

    CScriptCodeEditor(const QString& code, bool frameAction, QWidget* parent = nullptr);

    const QString& GetCode() const { return m_code; }
    // Whether the code defines a function: the first "function " (in any case) starts the text or a line.
    static bool DefinesFunction(const QString& code);
    // Test: the text it shows (nothing for empty code).
    QString OnTest();
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    QString m_code;
    bool m_frameAction;
};
