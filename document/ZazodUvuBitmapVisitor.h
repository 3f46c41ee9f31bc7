#pragma once
// CZazodUvuBitmapVisitor: collects the photos the photo editor offers, each resource once with the first picture
// that uses it; a crop frame gives only its picture. Two switches, on while the selection is visited and off for
// the rest of the document: 32-bit pictures, and nearly square pictures (width over height strictly between 0.95
// and 1.05). Bytes that failed to decode are never offered. A picture's own adjusted copy is never collected.
#include "document/BitmapResourceVisitor.h"

class CZazodUvuBitmapVisitor : public CBitmapResourceVisitor {
public:
    CZazodUvuBitmapVisitor();
    ~CZazodUvuBitmapVisitor() override;

    // Sets both switches.
    void SetIncludeAll(bool on);
    void SetInclude32BitPictures(bool on) { m_thirtyTwoBit = on; }
    void SetIncludeNearlySquarePictures(bool on) { m_square = on; }

    // CObjectVisitor
    void VisitObject(const CPtr<CBaseDo>& object) override;
    // CBitmapVisitor
    void VisitBitmapResource(OrvexGDI::BitmapResource* resource, const CPtr<CBaseDo>& object) override;

    // Whether the editor would skip a picture of this resource with these switches.
    static bool IsNearlySquare(const OrvexGDI::BitmapResource& resource);

private:
    bool m_thirtyTwoBit = true;
    bool m_square = true;
};
