#pragma once
// CClipartBrowser: the installation's clip-art browser, one for the process. Launch starts it (once: while it
// runs, commands go to the running one) and tells it so; ShowDefault and ShowGallery bring it up. The program's
// path is the installation's setting; it must be an absolute path to an executable file.
#include "controls/RemoteWinProcess.h"

class OCRegistry;

class CClipartBrowser : public CRemoteWinProcess {
public:
    static constexpr const char* kProgramKey = "OVXBrowser\\protocol\\StdFileEditing\\server";
    static constexpr const char* kProgramValue = "Path";
    enum Code { kStarted = 0, kShowDefault = 1, kShowGallery = 2 };

    static CClipartBrowser& GetInstance();

    // The browser's program from settings; empty when none is set or it is no absolute executable file.
    static QString ProgramPath(const OCRegistry* settings);
    // True when the browser runs (started now, or already): the installation's browser, or the program given.
    bool Launch();
    bool Launch(const QString& program);
    bool ShowDefault();
    // The name as UTF-16 with its terminating zero.
    bool ShowGallery(const QString& name);
};
