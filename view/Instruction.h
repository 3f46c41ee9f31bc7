#pragma once
// IInstruction: a draw object that takes the pointer while its spread records instructions: the view hands it
// mouse moves as hovers and left-button releases as clicks, at the point the object maps for itself.
#include "platform/win/Point.h"

class CViewSpaces;

class IInstruction {
public:
    virtual ~IInstruction() = default;
    // The client point as the object wants it; view holds the showing view's transforms.
    virtual CPoint MapPoint(const CPoint& clientPoint, const CViewSpaces& view) const = 0;
    virtual void OnHover(const CPoint& point) = 0;
    virtual void OnClick(const CPoint& point) = 0;
};
