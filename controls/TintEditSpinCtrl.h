#pragma once
// CTintEditSpinCtrl: the edit field with a spin through which the fill editors take a tint. A tint runs from
// -100 to 100; 0 shows "original", a positive tint t shows "+(100 - t)%" and a negative one "-(100 + t)%", so the
// number shrinks as the tint grows. Typing, spinning and leaving the field tell the owner with the unit edit's
// codes: changing (0x0F00) and committed (0x0F01).
#include <QObject>
#include <QString>

#include <functional>

class OUISpinButtonBuddy;
class QLineEdit;

class CTintEditSpinCtrl : public QObject {
public:
    static constexpr int kNotifyChanging = 0x0F00;
    static constexpr int kNotifyCommitted = 0x0F01;
    static constexpr int kMinTint = -100;
    static constexpr int kMaxTint = 100;

    CTintEditSpinCtrl();
    ~CTintEditSpinCtrl() override;

    // The text a tint shows, and the tint typed text stands for.
    static QString TintToText(int tint);
    static int TextToTint(const QString& text);

    // Takes over the edit (not owned) and puts a spin beside it; false for none. Later calls do nothing.
    bool Attach(QLineEdit* edit);
    QLineEdit* GetEdit() const { return m_edit; }
    OUISpinButtonBuddy* GetSpin() const { return m_spin; }

    // Stores the tint (clamped) and shows it; tells nobody.
    void SetTint(int tint);
    int GetTint() const { return m_tint; }

    // A spin step (OUISpinButtonBuddy's codes), and the field left.
    void OnSpin(int code);
    void OnFocusLost();

    using NotifyHandler = std::function<void(int code)>;
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readBack();
    void show();
    void notify(int code);

    QLineEdit* m_edit = nullptr;
    OUISpinButtonBuddy* m_spin = nullptr;   // a child of the edit's parent
    int m_tint = 0;
    NotifyHandler m_notify;
};
