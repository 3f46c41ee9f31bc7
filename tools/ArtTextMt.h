#pragma once
// CArtTextMt: a text tool (artistic, frame or curved text, by its class). It may show an on-canvas Back button
// (2799), which goes when the tool is activated, and may be told to keep the text caret's mode on its next
// activation.
#include "tools/PlaceholderMt.h"

class CArtTextMt : public CPlaceholderMt {
public:
    explicit CArtTextMt(QString className = QStringLiteral("CArtTextMt"))
        : CPlaceholderMt(std::move(className), {QStringLiteral("CTextMt")})
    {
    }
    bool HandlesTextInput() const override { return true; }
    void OnActivate() override
    {
        CPlaceholderMt::OnActivate();
        m_backButton = false;
        m_keepCaretMode = false;
    }
    void ShowBackButton(bool show) { m_backButton = show; }
    bool IsBackButtonShown() const { return m_backButton; }
    void SetKeepCaretMode(bool keep) { m_keepCaretMode = keep; }
    bool GetKeepCaretMode() const { return m_keepCaretMode; }

private:
    bool m_backButton = false;
    bool m_keepCaretMode = false;
};
