#pragma once
// CVantilDashEdit: the dash-pattern editor of the line-style dialogs: black dash boxes and white gap boxes on a
// blue band that marks the pattern, grey boxes beyond it, and the pointer thumb at the pattern's end.
#include "platform/ui/DashEdit.h"

#include <QImage>

class CVantilDashEdit : public OrvexUiGdi::CDashEdit {
public:
    CVantilDashEdit(int width, int boxSize, QWidget* parent = nullptr);

protected:
    void Draw(QPainter& painter) override;

private:
    QImage m_thumb;
};
