#pragma once
// CBrushPreviewWnd: a short sample of a brush or edge line, as the line style dialog shows the style it edits.
#include <QWidget>

#include <memory>

namespace OrvexGDI {
class CLineStyle;
}

class CBrushPreviewWnd : public QWidget {
public:
    explicit CBrushPreviewWnd(QWidget* parent = nullptr);
    ~CBrushPreviewWnd() override;
    // Shows a copy of style (none: nothing).
    void SetLineStyle(const OrvexGDI::CLineStyle* style);
    const OrvexGDI::CLineStyle* GetLineStyle() const { return m_style.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
};
