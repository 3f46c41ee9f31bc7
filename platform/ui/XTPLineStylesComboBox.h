#pragma once
// CXTPLineStylesComboBox: a bar combo that shows line styles as pictures (a CLineStylesControl). Picking an entry
// chooses it and tells the command's handlers (CBN_XTP_EXECUTE through the bars' site); they read the chosen
// style from the control. Shown styles set by the program tell nobody.
#include "platform/ui/LineStylesControl.h"
#include "platform/ui/XTPCommandBars.h"

#include <memory>

class QComboBox;

class CXTPLineStylesComboBox : public CXTPControl {
public:
    CXTPLineStylesComboBox();
    ~CXTPLineStylesComboBox() override;

    // Makes the bar control factory build this class under its name ("CXTPLineStylesComboBox").
    static void RegisterClass();

    CLineStylesControl& GetLineStylesControl();
    // The row's width (right minus left), when it gives one, sets the combo's width.
    void Init(const RECT& rect, const int* params) override;

    // What the widget reports (public so that the widget and tests can drive the control).
    void OnPicked(int index);

protected:
    QAction* createAction(QWidget* bar) override;

private:
    class List;
    void showInWidget();
    void fillCombo(QComboBox& combo) const;

    std::unique_ptr<List> m_list;
    int m_width = 0;
};
