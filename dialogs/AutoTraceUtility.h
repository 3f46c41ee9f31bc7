#pragma once
// AutoTraceUtility::TraceDialog: the AutoTrace dialog. It shows the picture and the trace profiles; choosing one
// sets the colours, smoothing, detail and black-and-white settings, which the person may change. OK traces the
// picture with them (a wait cursor meanwhile) into the store of the parameters and ends the dialog when some
// outline was traced; a trace that finds nothing says so and keeps the dialog open.
#include "platform/trace/AutoTraceProfiles.h"
#include "platform/ui/Dialog.h"

class CAutoTraceDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7175;
    enum ControlId { kPicture = 5401, kProfile = 5402, kColours = 5403, kSmoothing = 5404, kDetail = 5405,
                     kMono = 5406 };

    explicit CAutoTraceDlg(const AutoTraceUtilityParameters& parameters);
    ~CAutoTraceDlg() override;

    // The settings the controls show; the chosen profile's until the person changes one.
    AutoTraceProfile GetSettings() const;
    const AutoTraceProfiles& GetProfiles() const { return m_profiles; }
    // Traces with the settings; ends the dialog with IDOK when outlines were traced.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    void showProfile(int index);

    AutoTraceUtilityParameters m_parameters;
    AutoTraceProfiles m_profiles;
};

class AutoTraceUtility {
public:
    // 0 when the picture was traced into the store; 1 when the person cancelled; -1 without a picture or store.
    static int TraceDialog(const AutoTraceUtilityParameters& parameters);
};
