#pragma once
// This process's memory figures as the kernel reports them, for the start-up probe and the benches.
#include <QByteArray>

// A field of /proc/self/status in kB ("VmRSS": resident now, "VmHWM": the resident peak); -1 when unreadable.
long long OCProcessMemoryKB(const QByteArray& field);
