#pragma once
// CDashEdit: a row of boxes that edits a dash pattern. The first boxes hold the pattern, one box per dash unit:
// a filled box is a dash, an empty one a gap; a click on a box of the pattern turns it over, a click beyond
// the pattern makes the pattern reach that box. After a person's edit the owner's handler is told 1 when the
// boxes make a dash pattern, 2 when they make none (no gap or no dash: an unbroken line).
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;
namespace OrvexGDI {
class CLineStyle;
class CLineStyleDashed;
}

namespace OrvexUiGdi {

class CDashEdit : public QWidget {
public:
    static constexpr int kNotifyPatternEdited = 1;
    static constexpr int kNotifyNoPattern = 2;

    // width in pixels and the size of one box; as many boxes as fit.
    CDashEdit(int width, int boxSize, QWidget* parent = nullptr);
    ~CDashEdit() override;

    int GetBoxCount() const { return int(m_elements.size()); }
    int GetBoxSize() const { return m_boxSize; }
    // Hundredths of the line width per box.
    void SetDashUnit(int unit) { m_unit = unit > 0 ? unit : 100; }
    int GetDashUnit() const { return m_unit; }

    // Shows the dashes of a dashed style (none for any other).
    void UpdateFromLine(const OrvexGDI::CLineStyle& style);
    // Gives dashed the pattern shown (dash, gap, ..., starting with a dash); false, leaving it, when the boxes
    // make no pattern.
    bool UpdateToLine(OrvexGDI::CLineStyleDashed& dashed) const;
    // Boxes of the pattern (0 when none is shown) and whether box is a dash.
    int GetPatternLength() const { return m_length; }
    bool IsDash(int box) const;
    bool HasPattern() const { return m_length > 0; }

    using NotifyHandler = std::function<void(int code)>;
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }
    // As a person clicks the box.
    void ClickBox(int box);

    QSize sizeHint() const override;

protected:
    // Draws the boxes; subclasses give them their own look.
    virtual void Draw(QPainter& painter);
    QRect boxRect(int box) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The runs of the pattern, starting with a dash; empty when it has no gap or no dash.
    std::vector<int> runs() const;

    std::vector<bool> m_elements;
    int m_length = 0;
    int m_boxSize;
    int m_unit = 100;
    NotifyHandler m_notify;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CDashEdit;
