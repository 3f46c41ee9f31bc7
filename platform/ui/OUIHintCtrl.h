#pragma once
// OUIHintCtrl: the hint panel of a dialog, laid over a static of its template whose text it shows: wrapped,
// on a lightly framed panel, as tall as its text needs.
class QLabel;
class QWidget;

class OUIHintCtrl {
public:
    // Takes over the static (a label, not owned); false for anything else. A second attachment is ignored.
    bool Attach(QWidget* placeholder);
    QLabel* GetLabel() const { return m_label; }

private:
    void growToText();

    QLabel* m_label = nullptr;
};
