#pragma once
// CUndoPressureEdit: the undo of giving lines a pressure profile. Where a whole edit keeps a copy of every
// selected object, this keeps only each changed line's profile before the change, with the selected objects to
// select again; applying it puts those profiles back and returns the opposite edit.
#include "view/UndoEdit.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class CLineStyle;
class CPressureProfile;
}

class CUndoPressureEdit : public CUndoEdit {
public:
    // The selection's objects, no lines yet.
    explicit CUndoPressureEdit(const CSelection& selection);
    ~CUndoPressureEdit() override;

    // Keeps the selected object (its lines come through KeepLine).
    void RecordObject(const CPtr<CBaseDo>& object) override;
    // Keeps the profile line has now; object is the filled object whose line it is.
    void KeepLine(const CPtr<CBaseDo>& object, const OrvexGDI::CLineStyle& line);
    size_t GetLineCount() const { return m_lines.size(); }

protected:
    std::unique_ptr<CUndoEdit> RecordOpposite(const CSelection& selection) const override;
    bool RestoreKept(CVantilDoc& document, CUndoEdit& opposite) override;

private:
    struct KeptLine {
        CPtr<CBaseDo> object;
        std::unique_ptr<OrvexGDI::CPressureProfile> profile;   // null: the line had none
    };
    std::vector<KeptLine> m_lines;
};
