#pragma once
// The program's command line: the platform's reading plus the program's own switches "regression", "wizard" and
// "ipc" (any case), which nothing else sees.
#include "platform/ui/CommandLineInfo.h"

class ApplicationCommandLineParser : public CCommandLineInfo {
public:
    void ParseParam(const QString& param, BOOL isSwitch, BOOL isLast) override;

    bool m_bRegression = false;
    // Read by the start-up flows that may skip the start-up wizard.
    bool m_bWizard = false;
    // Started by another program that is about to send a request.
    bool m_bIpc = false;
};
