#pragma once
// The program's command line: the platform's reading plus the program's own switches "regression", "wizard" and
// "ipc" (any case), which nothing else sees. In regression mode the argument after "regression" is the script to
// run, "output" names the folder its results go to and "record" the script file a recording goes to. A file given
// as a file:// address is taken as its path.
#include "platform/ui/CommandLineInfo.h"

class ApplicationCommandLineParser : public CCommandLineInfo {
public:
    void ParseParam(const QString& param, BOOL isSwitch, BOOL isLast) override;

    bool m_bRegression = false;
    // Read by the start-up flows that may skip the start-up wizard.
    bool m_bWizard = false;
    // Started by another program that is about to send a request.
    bool m_bIpc = false;
    // Regression mode: the script to run, the results folder, the recording's file (empty when not given).
    QString m_regressionScript;
    QString m_regressionOutput;
    QString m_regressionRecord;

private:
    enum class Expecting { Nothing, Script, Output, Record };
    Expecting m_expecting = Expecting::Nothing;
};
