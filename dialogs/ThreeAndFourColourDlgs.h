#pragma once
// The editors of three- and four-colour fills and of three- and four-point transparencies. The stops are the
// fill's corner colours (its keys in position order): each corner has a colour button and a tint field, or a
// level field in percent for transparencies. A three-colour fill's third corner stands in the fourth corner's
// place. On OK the caller asks GetResult for a new fill; the editors never change the document.
#include "controls/TintEditSpinCtrl.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>

class CFillPreviewWnd;
class CVantilDoc;
class OUIColourButton;
namespace OrvexGDI {
class CFill;
class CFillGradient;
}

class CCornerDlgBase : public OCBaseDialog {
public:
    static constexpr int kPreviewId = 4352;
    static constexpr int kTileId = 4355;
    static constexpr int kNameId = 4445;
    static constexpr int kCorners = 4;

    // fill stays the caller's and must outlive the dialog.
    CCornerDlgBase(UINT templateId, const OrvexGDI::CFillGradient& fill, QWidget* parent);
    ~CCornerDlgBase() override;

    int GetCornerCount() const { return m_stops.GetCount(); }
    const OrvexGDI::CColour& GetCornerColour(int corner) const { return m_stops[corner].GetColour(); }
    void SetCornerColour(int corner, const OrvexGDI::CColour& colour);
    // A copy of the given fill with the edited corners, owned by the caller.
    std::unique_ptr<OrvexGDI::CFill> GetResult() const;
    void RebuildPreview();

    QString m_name;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    virtual void ShowPreview(const OrvexGDI::CFill& fill) = 0;
    virtual void ApplyEdits(OrvexGDI::CFillGradient& fill) const;
    // The corner controls of a three-corner fill move into the fourth corner's places.
    void PlaceThirdCorner(const std::array<int, 2>& thirdIds, const std::array<int, 2>& fourthIds);
    bool isCorner(int corner) const { return corner >= 0 && corner < GetCornerCount(); }

    const OrvexGDI::CFillGradient& m_fill;
    ColourIntPairs m_stops;
    QPointer<CFillPreviewWnd> m_preview;
    bool m_initialised = false;
};

class CThreeAndFourColourFillDlg : public CCornerDlgBase {
public:
    static constexpr UINT IDD = 2692;
    static constexpr std::array<int, kCorners> kColourIds = {4346, 4379, 4376, 4354};
    static constexpr std::array<int, kCorners> kTintIds = {3140, 3145, 4407, 3133};
    static constexpr int kFillTintId = 4402;

    CThreeAndFourColourFillDlg(const OrvexGDI::CFillGradient& fill, QWidget* parent = nullptr,
                               const CVantilDoc* document = nullptr);
    ~CThreeAndFourColourFillDlg() override;

    void SetCornerTint(int corner, int tint);
    int GetFillTint() const { return m_fillTint; }
    void SetFillTint(int tint);
    OUIColourButton* GetColourButton(int corner) const;
    // The colour flyout of a corner.
    void ChooseCornerColour(int corner);

protected:
    BOOL OnInitDialog() override;
    void ShowPreview(const OrvexGDI::CFill& fill) override;
    void ApplyEdits(OrvexGDI::CFillGradient& fill) const override;

private:
    void showCorner(int corner);

    const CVantilDoc* m_document;
    int m_fillTint = 0;
    std::array<QPointer<OUIColourButton>, kCorners> m_buttons;
    std::array<CTintEditSpinCtrl, kCorners> m_tints;
    CTintEditSpinCtrl m_fillTintField;
};

class CThreeAndFourColourTranspDlg : public CCornerDlgBase {
public:
    static constexpr UINT IDD = 4324;
    static constexpr std::array<int, kCorners> kLevelIds = {3138, 3143, 3132, 4367};

    explicit CThreeAndFourColourTranspDlg(const OrvexGDI::CFillGradient& fill, QWidget* parent = nullptr);

    // The level of a corner in percent of opaque.
    void SetCornerPercent(int corner, int percent);

protected:
    BOOL OnInitDialog() override;
    void ShowPreview(const OrvexGDI::CFill& fill) override;
};
