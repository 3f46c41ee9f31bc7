#pragma once
// CEditUnit: the edit field through which dialogs take a measurement. It shows a value of the units module in a
// unit ('2.54 cm', '45.00 °'), reads back what is typed in any compatible unit, keeps the value inside a range
// and steps it with an attached spin button, wrapping angles at a full turn. Text that does not parse or lies
// outside the range is never stored: the last valid value comes back.
//
// The field attaches to an edit of a dialog layout (as the dialog's member) and tells its owner of changes by
// the notification codes below.
#include <QObject>

#include <functional>
#include <memory>

class CDataExchange;
class OUISpinButtonBuddy;
class QLineEdit;

class CEditUnit : public QObject {
public:
    // The text changed by a spin step or a commit.
    static constexpr int kNotifyChanged = 0x0F00;
    // A value is final: the end of a spin sequence, or a commit outside one.
    static constexpr int kNotifyFinal = 0x0F01;
    static constexpr int kCancelId = 2;
    static constexpr int kOtherNoCommitId = 12323;
    static constexpr int kMaxTypedLength = 63;

    CEditUnit();
    ~CEditUnit() override;

    // Attach
    // Takes over edit (not owned); false for none. Later attachments are ignored.
    bool Attach(QLineEdit* edit);
    QLineEdit* GetEdit() const { return m_edit; }
    // Makes spin the field's spin button (owned by the dialog's widgets); it follows the edit.
    void AttachSpin(OUISpinButtonBuddy* spin);
    OUISpinButtonBuddy* GetSpin() const { return m_spin; }
    void SetAttachSpin(bool attach) { m_attachSpin = attach; }
    bool GetAttachSpin() const { return m_attachSpin; }
    void SetReversed(bool reversed) { m_reversed = reversed; }

    // Settings
    // Unit id (-2 and -3 allowed), precision (-1 the unit's default) and width of the formatting; the range
    // becomes the unit's default range.
    void SetUnit(int unitId, int precision = -1, int width = 0);
    // A loading exchange also decides whether stepping wraps (full turns of angles).
    void SetRange(const CDataExchange* dx, double minimum, double maximum);
    // Makes the spin step a tidy number of display units near step (internal units).
    void SetStep(double step);

    // Inspect
    int GetUnit() const { return m_unit; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetSpinStep() const { return m_spinStep; }
    double GetLastValue() const { return m_lastValue; }
    void SetLastValue(double value) { m_lastValue = value; }
    bool IsWrapping() const { return m_wrap; }
    bool IsSpinning() const { return m_spinning; }

    // Value
    // The typed value when it parses and lies in the range; else the last valid value and false.
    bool GetValue(double& value) const;
    // Shows value and makes it the last valid one; outside the range shows "N/A" and keeps the last value.
    void SetValue(double value);

    // Events (the edit's own events call these)
    // One step of the spin button (0 up, 1 down) or the end of a spin sequence (8).
    void OnSpin(int code);
    // Commits the typed text unless focus goes to a cancel control.
    void OnKillFocus(QWidget* newFocus);
    void Commit();

    using NotifyHandler = std::function<void(int code)>;
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool parsedInRange(double& value) const;
    void show(double value);
    void notify(int code);

    QLineEdit* m_edit = nullptr;
    OUISpinButtonBuddy* m_spin = nullptr;
    int m_unit = -1;
    int m_precision = -1;
    int m_width = 0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    double m_lastValue = 0.0;
    double m_spinStep = 1.0;
    double m_displayFactor = 1.0;
    bool m_attachSpin = true;
    bool m_wrap = false;
    bool m_spinning = false;
    bool m_reversed = false;
    NotifyHandler m_notify;
};

// Dialog exchange of a member in internal units with a unit field of the dialog (id). The first exchange
// attaches the field (and the spin button that follows it in the layout) and fixes unit, precision and width.
// Saving text that does not read as a measurement tells the user and fails the exchange.
void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, double& value, int unitId, int precision = -1,
                  int width = 0);
void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, float& value, int unitId, int precision = -1,
                  int width = 0);
void DDX_EditUnit(CEditUnit& edit, CDataExchange* dx, int id, int& value, int unitId, int precision = -1,
                  int width = 0);
// Narrows the field's range; on saving, a value outside it tells the user and fails the exchange.
void DDV_EditUnit(CEditUnit& edit, CDataExchange* dx, double value, double minimum, double maximum);
// The range check with the field's own range.
void DDV_EditUnit(CEditUnit& edit, CDataExchange* dx, double value);
void DDX_EditUnitStep(CEditUnit& edit, CDataExchange* dx, double step);
