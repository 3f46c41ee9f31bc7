#include "controls/ShapeFlyouts.h"

namespace {

// A function's own static, so that a source put in while the libraries load finds it made.
ShapeFlyouts::Source& shapeFlyoutsSource()
{
    static ShapeFlyouts::Source source;
    return source;
}

} // namespace

namespace ShapeFlyouts {

void SetSource(Source source)
{
    shapeFlyoutsSource() = std::move(source);
}

const IShapeFlyouts* Get()
{
    const Source& source = shapeFlyoutsSource();
    return source ? source() : nullptr;
}

} // namespace ShapeFlyouts
