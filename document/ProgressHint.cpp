/*
 * Fills the hint with the values it is given, stored as they come, and lets the range be replaced
 * later.
 */
#include "document/ProgressHint.h"

ProgressHint::ProgressHint(QString caption, COLORREF barColour1, COLORREF barColour2, COLORREF textColour,
                           int minimum, int maximum, int position, int step, quint32 options)
    : m_caption(std::move(caption)), m_barColour1(barColour1), m_barColour2(barColour2), m_textColour(textColour),
      m_min(minimum), m_max(maximum), m_position(position), m_step(step), m_options(options)
{
}

// Position and step stay as they are: with position 80, a new range of 0 to 50 still leaves 80, so
// set the position separately.
void ProgressHint::SetRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}
