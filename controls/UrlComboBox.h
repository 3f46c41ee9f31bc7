#pragma once
// CUrlComboBox: an address box that offers the addresses typed before (CUrlList). It fills its list from the
// shared list when made, adds a new address at the top of both lists when the user leaves it, and stores the
// shared list when it closes.
#include <QComboBox>

class CUrlComboBox : public QComboBox {
public:
    explicit CUrlComboBox(QWidget* parent = nullptr);
    ~CUrlComboBox() override;

    // Loads the shared list and adds its addresses to this box in list order.
    void FillList();
    // Leaving the box: a text that is neither empty nor in the shared list goes to the top of both lists.
    void OnKillFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
