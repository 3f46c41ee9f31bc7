#pragma once
// CLineStylesCombo: a drop-down list that shows the entries of a CLineStylesControl as pictures. A person's
// pick chooses the entry and runs the owner's handler; entries chosen by the program tell no one. Subclasses
// choose what is listed (AddStyles) and how an entry is drawn (DrawItem). The dash unit is the length of one
// dash step, in hundredths of the line width, for lists of dash patterns.
#include "platform/ui/LineStylesControl.h"

#include <QComboBox>

#include <functional>

namespace OrvexUiGdi {

class CLineStylesCombo : public QComboBox, public CLineStylesControl {
public:
    // Style flag: a list that offers its first entry only.
    static constexpr int kStyleFirstOnly = 0x40000;

    // mask as CLineStylesControl's; width is the width of the pictures in pixels.
    CLineStylesCombo(int mask, int width, QWidget* parent = nullptr);
    ~CLineStylesCombo() override;

    int GetDashUnit() const { return m_dashUnit; }
    void SetDashUnit(int unit) { m_dashUnit = unit > 0 ? unit : 100; }
    int GetStyleFlags() const { return m_styleFlags; }
    void SetStyleFlags(int flags) { m_styleFlags = flags; }
    int GetItemWidth() const { return m_width; }

    using PickedHandler = std::function<void(int index)>;
    void SetPickedHandler(PickedHandler handler) { m_picked = std::move(handler); }
    // As a person picks the entry: chooses it and runs the handler.
    void Pick(int index);

    // The picture of an entry (null index -1 draws nothing).
    virtual QPixmap DrawItem(int index, const QSize& size, const QColor& colour) const;

protected:
    void OnContentChanged() override;

private:
    void refill();

    int m_width;
    int m_dashUnit = 100;
    int m_styleFlags = 0;
    bool m_refilling = false;
    PickedHandler m_picked;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CLineStylesCombo;
