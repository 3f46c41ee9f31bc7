#pragma once
// CStrokeSprayBrushEditDlg: the editor of a spray brush. Its nozzles (the textures copies are scattered from)
// stand in a strip that adds, replaces, removes and re-orders them; nine values say how the copies are spaced,
// jittered, sized, faded and turned, and a controller beside most says what drives the variation. A preview
// paints a fixed test line with the working brush after every change, the same on every redraw.
#include "dialogs/StrokeBrushEditDlg.h"

#include <QImage>

class OUIStripCtrl;
class CStrokeSprayBrushPreviewWnd;
struct OUIStripNotify;

class CStrokeSprayBrushEditDlg : public CStrokeBrushEditDlgBase {
public:
    static constexpr UINT IDD = 7007;
    enum SprayControlId { kStrip = 2677, kPreview = 4714, kTextureController = 4713 };
    // The nozzle menu's commands.
    enum NozzleCommand { kRemoveNozzle = 2685, kReplaceNozzle = 2686 };
    static constexpr int kValueCount = 9;
    // The value fields, in the brush's value order, and the controller combos beside them (0: none).
    static constexpr int kValueFields[kValueCount] = {2678, 2679, 2680, 2681, 2918, 2930, 2682, 2683, 2684};
    static constexpr int kControllerCombos[kValueCount] = {0, 4706, 4707, 4708, 4892, 4893, 4709, 0, 4711};

    explicit CStrokeSprayBrushEditDlg(int categoryLocked = 0, QWidget* parent = nullptr);
    ~CStrokeSprayBrushEditDlg() override;

    CPtr<OrvexGDI::CStroke_Brush> CreateWorkingBrush() const override;
    void UpdateControls() override;
    void ApplyValues(bool refresh) override;
    virtual void RefreshPreview();

    // Strip handlers: a click on the add item asks for a picture; the nozzle menu's commands; a new order.
    void OnStripClicked(int index);
    void OnStripContextMenu(int index);
    void OnNozzleCommand(int index, int command);
    void OnStripReordered();
    // The picture becomes a new nozzle (index -1) or replaces one; false when it does not load.
    bool AddNozzle(const QString& path, int replace = -1);

    OUIStripCtrl* GetStrip() const;
    // The preview as drawn now.
    QImage GetPreviewPicture() const;
    // The test line painted with brush into a picture of size.
    static QImage PaintPreview(const OrvexGDI::CStroke_Brush* brush, const QSize& size);

protected:
    BOOL OnInitDialog() override;

private:
    void fillStrip();
    void showValues();
    void afterTexturesChanged();

    QPointer<OUIStripCtrl> m_strip;
    QPointer<CStrokeSprayBrushPreviewWnd> m_preview;
};
