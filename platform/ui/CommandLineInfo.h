#pragma once
// CCommandLineInfo: what the program's arguments ask for. ParseCommandLine hands each argument after the program's
// name to ParseParam, saying whether it was written as a switch (its marks stripped) and whether it is the last.
//
// A switch starts with '-' (or "--"). A '/' marks a switch only when letters alone follow it and the argument names
// nothing that exists, so that an absolute path is a file.
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;

    // The base reads "p" (print), "pt" (print to: the printer, driver and port follow), "dde", "register",
    // "regserver", "unregister", "unregserver" and "nologo" (any case); any other switch is logged and ignored.
    // The first argument that is not a switch is the file; with it and no other command the file is opened.
    virtual void ParseParam(const QString& param, BOOL isSwitch, BOOL isLast);

    int m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    BOOL m_bShowSplash = TRUE;
    // Never set here: there is no embedding or automation on this platform.
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;

private:
    void ParseSwitch(const QString& name);
    void ParseFile(const QString& param);
    void ParseLast();
};

// arguments: the program's name first, as QCoreApplication::arguments gives them.
void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info);
