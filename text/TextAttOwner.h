#pragma once
// ITextAttOwner: what a text attachment asks of the object that holds it. The draw objects implement it; text
// that needs the object itself casts the owner to the object's class.
class CPoint;
class CTextAtt;

class ITextAttOwner {
public:
    // Whether the point (tolerance in document units) hits the text as the owner shows it.
    virtual bool HitTestText(const CTextAtt* text, const CPoint& point, int tolerance) = 0;
    // The text of one of the owner's attachments changed.
    virtual void OnTextChanged() = 0;

protected:
    ~ITextAttOwner() = default;
};
