#pragma once
// CXTPCommandBarsFrameHook: the second base of frames whose command bars draw their caption. A mark only:
// callers derive from it and test for it; it holds nothing.
class CXTPCommandBarsFrameHook {
public:
    CXTPCommandBarsFrameHook() = default;
    virtual ~CXTPCommandBarsFrameHook() = default;
    CXTPCommandBarsFrameHook(const CXTPCommandBarsFrameHook&) = delete;
    CXTPCommandBarsFrameHook& operator=(const CXTPCommandBarsFrameHook&) = delete;
};
