#pragma once
// What a command acts on: the program's selections and the text engine's selections. Commands tell them apart
// with dynamic_cast, so the interface only has to be polymorphic.

class IOCCmdTarget {
public:
    virtual ~IOCCmdTarget() = default;
};
