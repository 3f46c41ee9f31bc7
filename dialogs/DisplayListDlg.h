#pragma once
// CDisplayListDlg: the chain sheet's Options page: the gap between a chain's elements, how often each is laid,
// their distance off the line and to which side, their order, scale and turn (each with its step from one
// element to the next) and whether they turn with the line. It reads the chain when it is built and writes it
// back on OK; a value outside its range is refused and the sheet stays open.
#include "controls/EditUnit.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

class CDisplayList;

class CDisplayListDlg : public OCBasePropertyPage {
public:
    static constexpr UINT IDD = 2665;
    static constexpr int kGap = 3135;
    static constexpr int kDabs = 4202;
    static constexpr int kDistance = 4203;
    static constexpr int kOffsetType = 4205;
    static constexpr int kOrder = 4206;
    static constexpr int kScale = 4195;
    static constexpr int kScaleIncrement = 4196;
    static constexpr int kAngle = 4200;
    static constexpr int kAngleIncrement = 4197;
    static constexpr int kFollowPath = 4199;

    // The chain is not owned and must outlive the page.
    explicit CDisplayListDlg(CDisplayList& chain);
    ~CDisplayListDlg() override;

    // Writes the page's values into the chain (when they pass their checks).
    void OnOK() override;

    // The values as the fields hold them: spacing and distance in document units, scales as factors (1 is
    // 100 %), angles in hundredths of a degree.
    double m_spacing = 0.0;
    int m_dabs = 1;
    int m_offset = 0;
    int m_offsetType = 0;
    int m_orderType = 0;
    double m_scale = 1.0;
    double m_scaleIncrement = 1.0;
    double m_rotation = 0.0;
    double m_rotationIncrement = 0.0;
    int m_followPath = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void readChain();
    void writeChain() const;

    CDisplayList& m_chain;
    CEditUnit m_gapEdit;
    CEditUnit m_dabsEdit;
    CEditUnit m_distanceEdit;
    CEditUnit m_scaleEdit;
    CEditUnit m_scaleIncrementEdit;
    CEditUnit m_angleEdit;
    CEditUnit m_angleIncrementEdit;
};
