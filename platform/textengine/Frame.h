#pragma once
// CFrame: what a column asks of the client object whose text it lays out. A column refers to its frame without
// owning it; the frame clears the link before it goes.
namespace Lettrix {

class CFrame {
public:
    virtual ~CFrame() = default;
    // The vertical alignment of the text in the column: 0 top, 1 centre, 2 bottom, 3 lines spread over the box.
    virtual int GetFrameAlign() const = 0;
};

} // namespace Lettrix
