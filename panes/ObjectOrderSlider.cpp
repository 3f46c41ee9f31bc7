/*
 * Wraps a horizontal QSlider and reports a new position to the parent, while positions set through
 * SetValues stay silent. A finished drag and DragTo both reach released() by valueChanged, where
 * m_lastPosition filters out a value already known.
 */
#include "panes/ObjectOrderSlider.h"

#include <QSlider>

CObjectOrderSlider::CObjectOrderSlider() = default;
CObjectOrderSlider::~CObjectOrderSlider() = default;

BOOL CObjectOrderSlider::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, QString(), style, rect, parent, id);
}

QWidget* CObjectOrderSlider::CreateWidget(QWidget* parent)
{
    m_slider = new QSlider(Qt::Horizontal, parent);
    m_slider->setRange(0, 100);
    // Without tracking, valueChanged comes when the handle is let go, not at each step of a drag.
    m_slider->setTracking(false);
    QObject::connect(m_slider, &QSlider::valueChanged, m_slider, [this](int) { released(); });
    return m_slider;
}

void CObjectOrderSlider::SetValues(int minimum, int maximum, int position)
{
    if (!m_slider)
        return;
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(minimum, maximum);
    m_slider->setValue(position);
    // Read back because setValue clamps: 7 in a range of 0 to 5 is remembered as 5.
    m_lastPosition = m_slider->value();
}

int CObjectOrderSlider::GetPosition() const { return m_slider ? m_slider->value() : 0; }
int CObjectOrderSlider::GetMaximum() const { return m_slider ? m_slider->maximum() : 0; }

void CObjectOrderSlider::SetIntermediate(bool intermediate)
{
    // A style sheet set again re-polishes the slider: only a change of state sets it.
    if (intermediate == m_intermediate && m_intermediateShown)
        return;
    m_intermediate = intermediate;
    // Stays false until there is a slider, so a later call with the same state still sets the
    // style.
    m_intermediateShown = m_slider != nullptr;
    if (m_slider)
        m_slider->setStyleSheet(intermediate ? QStringLiteral("QSlider::handle { background: transparent; }") : QString());
}

void CObjectOrderSlider::DragTo(int position)
{
    if (m_slider)
        m_slider->setValue(position);
}

void CObjectOrderSlider::released()
{
    if (m_intermediate || !m_slider || m_slider->value() == m_lastPosition)
        return;
    m_lastPosition = m_slider->value();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), 0), 0);
}
