#pragma once
// CPortholeSelectMt: the select tool for picture frames and crop frames. Its bar offers the photo commands for a
// frame that crops one picture and the commands between the frame and what it crops; its on-canvas buttons
// lead into the frame.
#include "tools/SelectMt.h"

class CPortholeSelectMt : public CSelectMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CPortholeSelectMt"); }
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void BuildContextBar() override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
};
