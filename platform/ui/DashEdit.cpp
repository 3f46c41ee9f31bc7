/*
 * Keeps a dash pattern as a row of flags, of which the first m_length count, and converts it to
 * and from a dashed line style. UpdateFromLine loads the row, ClickBox changes it, and
 * UpdateToLine writes it back as the run lengths that runs works out. ClickBox calls the notify
 * handler; loading a style does not. Clicks can lengthen the pattern but never shorten it.
 */
#include "platform/ui/DashEdit.h"

#include "platform/gdi/LineStyleDashed.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {
constexpr int kDashEditTop = 2;
}

CDashEdit::CDashEdit(int width, int boxSize, QWidget* parent)
    : QWidget(parent), m_elements(size_t(std::max(width / std::max(boxSize, 1), 1)), false),
      m_boxSize(std::max(boxSize, 4))
{
}

CDashEdit::~CDashEdit() = default;

QSize CDashEdit::sizeHint() const { return {GetBoxCount() * m_boxSize + 2, m_boxSize + kDashEditTop + 8}; }

bool CDashEdit::IsDash(int box) const { return box >= 0 && box < m_length && m_elements[size_t(box)]; }

void CDashEdit::UpdateFromLine(const OrvexGDI::CLineStyle& style)
{
    std::fill(m_elements.begin(), m_elements.end(), false);
    m_length = 0;
    if (const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&style)) {
        bool dash = true;
        for (double segment : dashed->GetSegmentSpacing()) {
            // Each segment takes at least one box, so short ones stay visible: with a unit of 100,
            // a segment of 250 becomes 3 boxes and one of 40 becomes 1. A pattern too long for the
            // row is cut off.
            const int boxes = std::max(int(std::lround(segment / m_unit)), 1);
            for (int i = 0; i < boxes && m_length < GetBoxCount(); ++i)
                m_elements[size_t(m_length++)] = dash;
            dash = !dash;
        }
    }
    update();
}

std::vector<int> CDashEdit::runs() const
{
    const int n = m_length;
    // Start at a dash that follows a gap (going round), so the runs alternate from a dash.
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (m_elements[size_t(i)] && !m_elements[size_t((i + n - 1) % n)])
            start = i;
    if (start < 0)
        return {};
    // Boxes gap, dash, dash, gap start at box 1 and give {2, 2}: the last gap and the first one
    // join into a single run.
    std::vector<int> result;
    for (int k = 0; k < n; ++k) {
        const bool value = m_elements[size_t((start + k) % n)];
        const bool previous = k > 0 && m_elements[size_t((start + k - 1) % n)];
        if (k == 0 || value != previous)
            result.push_back(0);
        ++result.back();
    }
    return result;
}

bool CDashEdit::UpdateToLine(OrvexGDI::CLineStyleDashed& dashed) const
{
    const std::vector<int> pattern = runs();
    if (pattern.empty())
        return false;
    std::vector<double> segments;
    for (int boxes : pattern)
        segments.push_back(double(boxes) * m_unit);
    dashed.SetSegmentSpacing(segments);
    return true;
}

void CDashEdit::ClickBox(int box)
{
    if (box < 0 || box >= GetBoxCount())
        return;
    if (box < m_length) {
        m_elements[size_t(box)] = !m_elements[size_t(box)];
    } else {
        // The pattern grows to the box clicked; the new boxes are gaps but for the one clicked, a dash.
        for (int i = m_length; i < box; ++i)
            m_elements[size_t(i)] = false;
        m_elements[size_t(box)] = true;
        // A click on box 5 of a pattern of 3 makes boxes 3 and 4 gaps and the length 6.
        m_length = box + 1;
    }
    update();
    if (m_notify)
        m_notify(runs().empty() ? kNotifyNoPattern : kNotifyPatternEdited);
}

QRect CDashEdit::boxRect(int box) const
{
    // The one-pixel outline of drawRect reaches a pixel past the width, so the size less 1 makes
    // neighbouring boxes touch without overlapping.
    return QRect(1 + box * m_boxSize, kDashEditTop, m_boxSize - 1, m_boxSize - 1);
}

void CDashEdit::Draw(QPainter& painter)
{
    for (int i = 0; i < GetBoxCount(); ++i) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(i < m_length ? (IsDash(i) ? Qt::black : Qt::white) : Qt::lightGray);
        painter.drawRect(boxRect(i));
    }
}

void CDashEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

void CDashEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // Takes off the one-pixel left margin of boxRect: with boxes of 10 pixels, x 25 gives box 2.
    ClickBox(int(event->position().x() - 1) / m_boxSize);
}

} // namespace OrvexUiGdi
