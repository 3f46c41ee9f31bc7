#pragma once
// CMetaFileLineEnds: the line-end shapes of an open polyline as pieces for a line style visitor, placed as
// CLineStyle::Stroke draws them.
class O2DArrayDblPoint;

namespace OrvexGDI {

class CLineStyle;
class CLineStyleVisitor;

class CMetaFileLineEnds {
public:
    // The start and finish shapes of points (an open path of two points or more) beyond its ends.
    static void ProcessExternal(CLineStyleVisitor& visitor, const O2DArrayDblPoint& points, const CLineStyle& style);
    // The shapes with their tips on the end points; the ends of points move back under them. True when an end
    // moved.
    static bool ProcessInternal(CLineStyleVisitor& visitor, O2DArrayDblPoint& points, const CLineStyle& style);
};

} // namespace OrvexGDI

using OrvexGDI::CMetaFileLineEnds;
