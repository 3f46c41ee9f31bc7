#pragma once
// CStoryEditorCombo: an editable box of the Edit Text window's toolbar. It keeps the text it last showed for
// good (on getting the focus, after a choice, when leaving it) so that Escape puts it back; Enter and a choice
// from the list tell the window (the close-up), Up and Down open the list.
#include <QComboBox>

#include <functional>

class CStoryEditorCombo : public QComboBox {
public:
    explicit CStoryEditorCombo(QWidget* parent = nullptr);

    // Called when the user chose from the list or pressed Enter on a text the box takes.
    void SetCloseUpHandler(std::function<void()> handler) { m_closeUp = std::move(handler); }
    // Called when the focus leaves the box.
    void SetKillFocusHandler(std::function<void()> handler) { m_killFocus = std::move(handler); }

    const QString& GetSavedText() const { return m_saved; }
    void SaveText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Enter on the typed text: true when the box took it (the close-up is then sent).
    virtual bool OnEnter() = 0;
    void SendCloseUp();

private:
    QString m_saved;
    std::function<void()> m_closeUp;
    std::function<void()> m_killFocus;
};
