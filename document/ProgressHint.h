#pragma once
// ProgressHint: what a progress hands the main window for its status bar: the caption, the bar's colours, and the
// range, position and step shown.
#include "platform/win/WinTypes.h"

#include <QString>

class ProgressHint {
public:
    ProgressHint(QString caption, COLORREF barColour1, COLORREF barColour2, COLORREF textColour, int minimum,
                 int maximum, int position, int step, quint32 options = 0);

    const QString& GetCaption() const { return m_caption; }
    COLORREF GetBarColour1() const { return m_barColour1; }
    COLORREF GetBarColour2() const { return m_barColour2; }
    COLORREF GetTextColour() const { return m_textColour; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPosition() const { return m_position; }
    int GetStep() const { return m_step; }
    // The creation flags of the status bar's progress control.
    quint32 GetOptions() const { return m_options; }

    void SetRange(int minimum, int maximum);
    void SetPosition(int position) { m_position = position; }
    void SetStep(int step) { m_step = step; }

private:
    QString m_caption;
    COLORREF m_barColour1;
    COLORREF m_barColour2;
    COLORREF m_textColour;
    int m_min;
    int m_max;
    int m_position;
    int m_step;
    quint32 m_options;
};
