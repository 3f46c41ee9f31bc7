#pragma once
// OUIUnitSpinningEdit: a unit field with a spinner: a line edit measured by an OUIUnitCtrl (text that is no
// number is refused, values beyond the range are held at its ends) and two arrow buttons that step the value.
// It tells its parent window through WM_NOTIFY under its control id: 513 a committed value (Enter or the loss of
// focus), 514 Tab, 515 Shift+Tab, 518 each step while the value is being changed; the sliding field adds 516
// and 517 around a drag of its slider.
#include "platform/common/OCUnit.h"
#include "platform/ui/Wnd.h"

#include <memory>

class OUIUnitCtrl;
class QLineEdit;
class QToolButton;

class OUIUnitSpinningEdit : public CWnd {
public:
    static constexpr UINT kNotifyCommitted = 513;
    static constexpr UINT kNotifyTabForward = 514;
    static constexpr UINT kNotifyTabBackward = 515;
    static constexpr UINT kNotifySlideBegin = 516;
    static constexpr UINT kNotifySlideEnd = 517;
    static constexpr UINT kNotifySliding = 518;
    // The spinner's wrap style: a step past one end of the range comes round to the other.
    static constexpr DWORD kSpinWrap = 0x0001;

    // style: the spinner's styles (kSpinWrap), -1 for none.
    explicit OUIUnitSpinningEdit(int spinStyle = -1);
    ~OUIUnitSpinningEdit() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Settings, in the field's own unit (type and factor): the range, and the unit the field shows.
    void SetRange(const OCUnit& minimum, const OCUnit& maximum);
    void GetRange(OCUnit& minimum, OCUnit& maximum) const;
    // A new unit shows 0 until the next value; set it before the range.
    void SetUnit(const OCUnit::UnitId& unit);
    // Lengths show in scale (a drawing's world unit); false for a field that holds no length.
    bool SetDisplayUnit(const OCUnit::UnitId& scale);
    void SetPrecision(int minDec, int maxDec);
    void SetSpinStyle(DWORD style) { m_spinStyle = style; }

    // Value: false while the field shows nothing.
    bool GetValue(OCUnit& value) const;
    // The value in unit type (factor 1).
    double GetValue(int type) const;
    void SetValue(const OCUnit& value, bool notify = false);
    void SetIndeterminate();

    // One spinner step up (+1) or down (-1), as a click on an arrow.
    void Spin(int direction);

    // The name a screen reader announces for the field, and for its arrows with what they do to it; for a field
    // whose label is painted beside it rather than standing as a widget.
    virtual void SetAccessibleName(const QString& name);

    OUIUnitCtrl& GetUnitCtrl() const { return *m_unit; }
    QLineEdit* GetEdit() const { return m_edit; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Lays out the edit and the buttons; the sliding field keeps room for its slider button.
    virtual void layoutParts(int width, int height);
    // Sends WM_NOTIFY with code to the parent window.
    void notifyParent(UINT code);

    QWidget* m_box = nullptr;

private:
    class KeyFilter;

    QLineEdit* m_edit = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    std::unique_ptr<OUIUnitCtrl> m_unit;
    std::unique_ptr<KeyFilter> m_keys;
    DWORD m_spinStyle = 0;
};
