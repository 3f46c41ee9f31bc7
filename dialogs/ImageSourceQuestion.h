#pragma once
// CImageSourceQuestion: the first Acquire asks where pictures come from. DoModal answers kScanner, kCamera or
// IDCANCEL.
#include "platform/ui/Dialog.h"

class CImageSourceQuestion : public OCBaseDialog {
public:
    static constexpr UINT IDD = 50146;
    static constexpr int kScanner = 50148;
    static constexpr int kCamera = 50149;

    explicit CImageSourceQuestion(QWidget* parent = nullptr);

protected:
    bool BuildWindow(QDialog& window) override;
};
