#pragma once
// CGradientBar: a strip of the gradient editors that shows one section of a gradient, from one position to
// another, across (from left to right) or upright (from the bottom up, striped), as colours or as transparency
// levels over a checkerboard. Without a gradient it paints nothing.
#include "platform/gdi/ColourIntPairs.h"

#include <QWidget>

#include <memory>

class CGradientBar : public QWidget {
public:
    explicit CGradientBar(QWidget* parent = nullptr);

    // Takes the place, rectangle and id of the dialog item id (which goes); false when there is none.
    bool CreateFromPlaceholder(QWidget* dialog, int id);
    void SetVertical(bool vertical);
    void SetTransparency(bool transparency);
    // The stops shown (shared; null for none) and the section, 0..1.
    void SetGradient(std::shared_ptr<const OrvexGDI::ColourIntPairs> gradient, double from, double to);

    bool IsVertical() const { return m_vertical; }
    bool IsTransparency() const { return m_transparency; }
    double GetFrom() const { return m_from; }
    double GetTo() const { return m_to; }
    const OrvexGDI::ColourIntPairs* GetGradient() const { return m_gradient.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_vertical = false;
    bool m_transparency = false;
    std::shared_ptr<const OrvexGDI::ColourIntPairs> m_gradient;
    double m_from = 0.0;
    double m_to = 1.0;
};
