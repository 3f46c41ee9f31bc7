#pragma once
// ILinkedColourVisitor: a colour visitor that linked colours answer to with their own visit, in place of the
// reference-colour visit, when it is also one of these (the colour-scheme visitors above the objects).
class CLinkedColour;

class ILinkedColourVisitor {
public:
    // The palette index that stands for the colour; negative when there is none.
    virtual int VisitLinkedColour(CLinkedColour& colour) = 0;

protected:
    ~ILinkedColourVisitor() = default;
};
