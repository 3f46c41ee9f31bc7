#pragma once
// The two questions of the Send command: what to attach (the project, JPEG pictures or a PDF; each button ends
// the dialog with its id) and, for pictures, their largest dimension in pixels.
#include "platform/ui/Dialog.h"

#include <vector>

class CSendDocumentDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7157;
    static constexpr int kProject = 7159;
    static constexpr int kPictures = 7160;
    static constexpr int kPdf = 7161;

    // pdfAvailable: whether a PDF can be made (the button is disabled otherwise).
    explicit CSendDocumentDialog(bool pdfAvailable, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    void stackToTheirTexts();

    bool m_pdfAvailable;
};

class CSendMailImageSizeDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7162;
    static constexpr int kSizeId = 7163;

    explicit CSendMailImageSizeDialog(QWidget* parent = nullptr);

    // The chosen size in pixels; -1 until OK.
    int GetMaxDimension() const { return m_maxDimension; }
    // Takes the size typed or chosen (brought within 50..4096); text that is no number keeps the dialog open.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<int> m_sizes;
    int m_defaultIndex = 0;
    int m_maxDimension = -1;
};
