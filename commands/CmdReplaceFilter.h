#pragma once
// CCmdReplaceFilter: puts one adjustment into the chain of the picture the selection stands for (a picture, or
// the picture of a selected frame): it replaces every adjustment of the same type, or joins the end of the
// chain. The work is done by a picture adjustment it builds at its first do and replays afterwards.
#include "commands/CmdSelection.h"

#include <memory>

class CCmdAdjustImage;

namespace OrvexGDI {
class CFilterParams;
}

class CCmdReplaceFilter : public CCmdSelection {
public:
    explicit CCmdReplaceFilter(const OrvexGDI::CFilterParams& filter);
    // For Clone: the filter, not the adjustment built from it.
    CCmdReplaceFilter(const CCmdReplaceFilter& other);
    ~CCmdReplaceFilter() override;

    // ---- OCCmd ----
    // "Adjust Picture".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The chain that results from putting filter into current (which may be none).
    static std::unique_ptr<OrvexGDI::CFilterParams> MergeFilter(const OrvexGDI::CFilterParams* current,
                                                                const OrvexGDI::CFilterParams& filter);

private:
    std::unique_ptr<OrvexGDI::CFilterParams> m_filter;
    CPtr<CCmdAdjustImage> m_inner;
};
