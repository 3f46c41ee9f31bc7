#pragma once
// OCTaskbarList: the progress shown on the program's taskbar button. Desktops on this system offer no common way
// for a program to do that, so the list accepts no progress state: callers then simply do not mirror.
#include <QtGlobal>

class OCTaskbarList {
public:
    enum ProgressState { TBPF_NOPROGRESS = 0, TBPF_INDETERMINATE = 0x1, TBPF_NORMAL = 0x2, TBPF_ERROR = 0x4,
                         TBPF_PAUSED = 0x8 };

    // The list every caller shares.
    static OCTaskbarList& Shared();

    // Whether the taskbar took the state: never.
    bool SetProgressState(ProgressState state);
    void SetProgressValue(qint64 completed, qint64 total);
};
