#pragma once
// The bases of the editors that edit a fill's colour stops: the gradient editors (CGradientDlgBase) and the
// plasma editors (CPlasmaDlgBase). Both keep a copy of the stops under a GradientStopsModel, show them in a stop
// bar, move and delete the current stop from their fields and show the edited fill in a live preview. The fill
// and transparency layers (dialogs/FillDlgHelper.h) add the controls of a stop's colour or level. On OK the
// caller asks GetResult for a new fill; the editors never change the document. The gradient fill editor also
// takes a picture fill: its stops are then the picture's recolouring keys, which "Recolour" turns on and off.
#include "controls/GradientBar.h"
#include "controls/GradientStopsModel.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProfileWnd.h"

#include <QPointer>
#include <QString>

#include <memory>

class CFillPreviewWnd;
class CGradientStopsWnd;

class CVantilDoc;
namespace OrvexGDI {
class CFill;
class CFillBitmap;
class CFillGradient;
}

class CStopsDlgBase : public OCBaseDialog, public GradientNotificationReceiver {
public:
    static constexpr int kStopBarId = 4375;
    static constexpr int kPositionId = 4378;
    static constexpr int kDeleteId = 3037;
    static constexpr int kPreviewId = 4352;
    static constexpr int kTileInvertedId = 4355;
    static constexpr int kRecolourId = 4360;
    static constexpr int kNameId = 4445;

    // Edits a copy of fill's stops; fill stays the caller's and must outlive the dialog.
    CStopsDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillGradient& fill, QWidget* parent);
    // Edits a copy of the picture's recolouring keys (black to white when it has none), its tiling and tint.
    CStopsDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillBitmap& fill, QWidget* parent);
    ~CStopsDlgBase() override;

    GradientStopsModel& GetModel() { return m_model; }
    const ColourIntPairs& GetStops() const { return m_stops; }
    int GetFillTint() const { return m_fillTint; }
    void SetFillTint(int tint);
    const CVantilDoc* GetDocument() const { return m_document; }
    // A picture fill's options: its tiles mirrored, and its stops recolouring it.
    bool IsBitmap() const { return m_isBitmap; }
    bool GetInvertedTiling() const { return m_invertedTiling; }
    bool GetRecolour() const { return m_recolour; }
    // A copy of the given fill with the edits, owned by the caller.
    std::unique_ptr<OrvexGDI::CFill> GetResult() const;
    // While the dialog runs.
    CGradientStopsWnd* GetStopBar() const { return m_stopBar; }
    CFillPreviewWnd* GetPreview() const { return m_preview; }

    void Notify(int code, int source) override;
    // Shows the edited fill, its controls fitted inside the preview.
    void RebuildPreview();
    // Stops as grey levels (transparencies).
    virtual void SetTransparencyMode(bool transparency);

    QString m_name;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Shows the fill as a fill or as a transparency.
    virtual void ShowPreview(const OrvexGDI::CFill& fill) = 0;
    // Gives a copy of the fill the edits: the stops and the fill tint, and what the kind adds; a picture fill
    // takes the stops as its recolouring keys only while "Recolour" is on.
    virtual void ApplyEdits(OrvexGDI::CFill& fill) const;
    // The preview leaves this part of the control rectangle free on each side (a fill's controls then lie
    // inside it).
    virtual int GetPreviewInsetDivisor() const = 0;
    // A picture fill's "Tile inverted" and "Recolour" show its options and change them; any other fill hides them.
    void ShowBitmapOptions();

    const OrvexGDI::CFill& m_fill;
    bool m_initialised = false;

private:
    void updateStopControls(int source);
    void onPositionCommitted();

    const CVantilDoc* m_document;
    ColourIntPairs m_stops;
    GradientStopsModel m_model;
    int m_fillTint = 0;
    bool m_isBitmap = false;
    bool m_invertedTiling = false;
    bool m_recolour = false;
    QPointer<CGradientStopsWnd> m_stopBar;
    QPointer<CFillPreviewWnd> m_preview;
};

class CGradientDlgBase : public CStopsDlgBase {
public:
    // Colour bar X shows the current segment of the gradient, colour bar Y (upright) its two ends' colours.
    static constexpr int kColourBarXId = 4381;
    static constexpr int kColourBarYId = 4382;
    // The curve of the current segment, its straight mark and the ready-made curves.
    static constexpr int kGraphId = 4380;
    static constexpr int kStraightId = 3320;
    static constexpr int kPresetsId = 4353;
    static constexpr int kPresetCount = 5;

    using CStopsDlgBase::CStopsDlgBase;

    void Notify(int code, int source) override;
    void SetTransparencyMode(bool transparency) override;
    // While the dialog runs.
    CGradientBar* GetColourBarX() const { return m_barX; }
    CGradientBar* GetColourBarY() const { return m_barY; }
    OrvexUiGdi::CProfileWnd* GetGraph() const { return m_graph; }
    // Ready-made curve 0..4 (0 is straight) for the current segment, as choosing it in the list does.
    void ChoosePreset(int index);
    static O2DDblCurve PresetCurve(int index);

protected:
    BOOL OnInitDialog() override;
    int GetPreviewInsetDivisor() const override { return 8; }

private:
    void updateColourBars(bool onlyX);
    void createCurveControls();
    void updateGraph();
    void updateStraight();

    QPointer<CGradientBar> m_barX;
    QPointer<CGradientBar> m_barY;
    QPointer<OrvexUiGdi::CProfileWnd> m_graph;
};

class CPlasmaDlgBase : public CStopsDlgBase {
public:
    static constexpr int kGrainId = 4103;
    static constexpr int kSeedId = 3007;
    static constexpr int kSizeId = 4356;

    CPlasmaDlgBase(UINT templateId, const CVantilDoc* document, const OrvexGDI::CFillGradient& fill, QWidget* parent);

    int GetGrain() const { return m_grain; }
    int GetSeed() const { return m_seed; }
    int GetSize() const { return m_size; }
    bool GetTileInverted() const { return m_tileInverted; }

protected:
    BOOL OnInitDialog() override;
    void ApplyEdits(OrvexGDI::CFill& fill) const override;
    int GetPreviewInsetDivisor() const override { return 5; }

private:
    int m_grain = 1;
    int m_seed = 0;
    int m_size = 64;
    bool m_tileInverted = false;
};
