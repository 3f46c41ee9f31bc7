#pragma once
// CSearchControl: a search field with its prompt shown while it is empty. Return hands the text to the owner;
// emptying the field (its clear button, or deleting the text) tells the owner the search is cleared.
#include "platform/ui/OUIControl.h"

#include <functional>

class QLineEdit;

namespace OrvexUiGdi {

class CSearchControl : public OUIControl {
public:
    explicit CSearchControl(QWidget* parent = nullptr);

    void SetPrompt(const QString& prompt);
    QString GetText() const;
    // Replaces the text without telling the owner.
    void SetText(const QString& text);
    QLineEdit* GetEdit() const { return m_edit; }

    std::function<void(const QString&)> onSearch;
    std::function<void()> onCleared;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    bool m_silent = false;
};

} // namespace OrvexUiGdi
