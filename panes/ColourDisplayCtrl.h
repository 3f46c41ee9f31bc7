#pragma once
// ColourDisplayCtrl: the fill and line swatches at the top of the colour pane. One of the two is selected (the
// one the pane's edits reach, drawn in front); a click chooses it, a double click asks for its editor and the
// small box below asks for no colour.
#include "platform/ui/OUIControl.h"

#include <boost/signals2/signal.hpp>

#include <array>
#include <memory>

namespace OrvexGDI {
class CFill;
}

class ColourDisplayCtrl : public OUIControl {
public:
    static constexpr int kFillSwatch = 0;
    static constexpr int kLineSwatch = 1;

    explicit ColourDisplayCtrl(QWidget* parent = nullptr);
    ~ColourDisplayCtrl() override;

    // The swatch's fill (null: none shown); the display keeps its own copy.
    void SetFill(int swatch, const OrvexGDI::CFill* fill);
    const OrvexGDI::CFill* GetFill(int swatch) const;
    // The fill of the selected swatch.
    const OrvexGDI::CFill* GetCurrentFill() const { return GetFill(m_selection); }
    int GetSelection() const { return m_selection; }
    // Selects a swatch without telling anyone.
    void SetSelection(int swatch);
    bool IsLinked() const { return m_linked; }
    void SetLinked(bool linked);

    // Where each part sits, for the pane and its tests.
    QRect SwatchRect(int swatch) const;
    QRect NoneRect() const;

    boost::signals2::signal<void()> OnOpenEditor;
    boost::signals2::signal<void()> OnNone;
    boost::signals2::signal<void()> OnSelectionChanged;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintSwatch(QPainter& painter, int swatch) const;

    std::array<std::unique_ptr<OrvexGDI::CFill>, 2> m_fills;
    int m_selection = kFillSwatch;
    bool m_linked = false;
};
