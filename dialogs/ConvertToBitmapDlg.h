#pragma once
// CConvertToBitmapDlg: the size, resolution and bit depth of the picture the selection becomes. Width, height
// and resolution follow each other through the selection's size; OK writes them into the caller's options.
#include "controls/EditUnit.h"
#include "platform/gdi/SupportedFormat.h"
#include "platform/ui/Dialog.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

class ExportOptions;

class CConvertToBitmapDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2669;
    static constexpr int kWidth = 4116;
    static constexpr int kHeight = 4117;
    static constexpr int kResolution = 4118;
    static constexpr int kDepth32 = 5213;
    static constexpr int kDepth24 = 5212;

    // bounds: the selection's bounding rectangle in 1/72000 inch.
    CConvertToBitmapDlg(ExportOptions& options, const CRect& bounds, QWidget* parent = nullptr);
    ~CConvertToBitmapDlg() override;

    // A typed value was committed in the field: the other two follow.
    void OnResolutionChanged();
    void OnWidthChanged();
    void OnHeightChanged();
    void OnBitDepth();
    void OnOK() override;

    int m_width = 0;
    int m_height = 0;
    double m_resolution = 0.0;
    Kernel::SupportedFormat::Type m_pixelType = Kernel::SupportedFormat::BGRA32;
    bool m_transparent = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void deriveThirtyTwoBits();
    int pixelsFor(int extent) const;

    ExportOptions& m_options;
    int m_palette = 0;
    int m_dither = 0;
    int m_transparencyDither = 0;
    int m_extentWidth = 0;
    int m_extentHeight = 0;
    CEditUnit m_widthEdit;
    CEditUnit m_heightEdit;
    CEditUnit m_resolutionEdit;
};
