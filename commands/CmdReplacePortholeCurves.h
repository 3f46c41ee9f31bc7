#pragma once
// CCmdReplacePortholeCurves: gives the picture frame first in its selection a new outline and feather ("Replace
// Crop Outline"). The new outline takes the old one's end of the frame's children; undo puts back the
// old outline and the old feather. On anything but a picture frame it does nothing.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CPortholeDo;

class CCmdReplacePortholeCurves : public CCmdSelection {
public:
    CCmdReplacePortholeCurves(std::vector<CPtr<CBaseDo>> outline, int feather);
    CCmdReplacePortholeCurves(const CCmdReplacePortholeCurves& other);
    ~CCmdReplacePortholeCurves() override;

    QString GetDescription(int maxLen) const override;
    bool CanMerge(const OCCmd* next) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void Swap();

    std::vector<CPtr<CBaseDo>> m_outline;   // what the next step puts in
    CPtr<CPortholeDo> m_frame;
    int m_feather;
};
