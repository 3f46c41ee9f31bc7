#pragma once
// XtpProfilePopup: the drop-down of a profile button. A curve editor over the full width, then a row of buttons
// of one width: one per preset curve (a press puts the preset into the editor), OK and Cancel. OK closes it
// with the edited curve; Cancel, Escape or a click outside close it and the curve it opened with stands.
#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class O2DDblCurve;

namespace OrvexUiGdi {
class CProfileWnd;
}

class XtpProfilePopup : public QFrame {
public:
    // The buttons that close it, by the ids the bars know them under; 0 when it closed any other way.
    static constexpr int kOkId = 190;
    static constexpr int kCancelId = 543;
    static constexpr int kEditorHeight = 96;
    static constexpr int kButtonWidth = 40;
    static constexpr int kButtonHeight = 24;

    // The popup's width for that many presets on buttons of that width: 227, or wider when the row of presets,
    // OK and Cancel needs it.
    static int PopupWidth(int presets, int buttonWidth);

    // curve may be null (the editor shows the diagonal); presets are copied.
    XtpProfilePopup(const O2DDblCurve* curve, const std::vector<std::unique_ptr<O2DDblCurve>>& presets,
                    QWidget* parent = nullptr);
    ~XtpProfilePopup() override;

    OrvexUiGdi::CProfileWnd& Editor() const { return *m_editor; }
    // The preset buttons, then OK and Cancel.
    QWidget* Button(int index) const;
    int ButtonCount() const { return int(m_buttons.size()); }
    // Which button closed it (kOkId, kCancelId or 0); 0 while it is open.
    int GetClosedBy() const { return m_closedBy; }

    // Told once as it closes, with the closing button's id.
    void SetCloseHandler(std::function<void(int)> handler) { m_onClose = std::move(handler); }

    // Closes it as that button would.
    void CloseWith(int id);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    OrvexUiGdi::CProfileWnd* m_editor = nullptr;
    std::vector<QWidget*> m_buttons;
    int m_closedBy = 0;
    bool m_told = false;
    std::function<void(int)> m_onClose;
};
