#pragma once
// CTransparencySolidEditorDlg: the editor of a flat transparency. A slider and a number field set the opacity
// in percent (0 clear .. 100 opaque); the preview shows the transparency as it is edited. The caller takes the
// edited transparency from GetResult before the dialog goes.
#include "platform/ui/Dialog.h"

#include <QPointer>

#include <memory>

class CFillPreviewWnd;
namespace OrvexGDI {
class CFill;
class CTransparencyFlat;
}

class CTransparencySolidEditorDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2705;
    static constexpr int kSliderId = 3407;
    static constexpr int kPercentId = 4362;
    static constexpr int kPreviewId = 4352;

    // Edits a copy of fill (a flat transparency; any other kind starts opaque).
    explicit CTransparencySolidEditorDlg(const OrvexGDI::CFill& fill);
    ~CTransparencySolidEditorDlg() override;

    int GetPercent() const { return m_percent; }
    // Takes a percent (clamped to 0..100) as the slider, the field and a typed value do.
    void SetPercent(int percent);
    const OrvexGDI::CTransparencyFlat& GetResult() const { return *m_transparency; }

protected:
    BOOL OnInitDialog() override;

private:
    void showPercent();

    std::unique_ptr<OrvexGDI::CTransparencyFlat> m_transparency;
    QPointer<CFillPreviewWnd> m_preview;
    int m_percent = 0;
};
