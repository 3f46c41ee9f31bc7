#include "platform/ui/PadEventSource.h"

namespace {

std::unique_ptr<OUIPadEventSource>& padSourceSlot()
{
    static std::unique_ptr<OUIPadEventSource> source;
    return source;
}

} // namespace

OUIPadEventSource::~OUIPadEventSource() = default;

OUIPadEventSource* OUIPadEventSource::Instance()
{
    // No platform source is built here: X11 pads need the XInput2 headers and Wayland's the tablet protocol's,
    // neither of which this build has. Pads then send nothing.
    return padSourceSlot().get();
}

std::unique_ptr<OUIPadEventSource> OUIPadEventSource::Install(std::unique_ptr<OUIPadEventSource> source)
{
    std::unique_ptr<OUIPadEventSource> replaced = std::move(padSourceSlot());
    padSourceSlot() = std::move(source);
    return replaced;
}

void OUIPadEventSource::Deliver(const OUIPadEvent& event) const
{
    if (m_handler)
        m_handler(event);
}

void OUIScriptedPadSource::Press(std::uint32_t tablet, std::uint32_t button, bool down) const
{
    OUIPadEvent event;
    event.kind = OUIPadEvent::Button;
    event.tablet = tablet;
    event.control = button;
    event.down = down;
    Deliver(event);
}

void OUIScriptedPadSource::Touch(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                 std::uint32_t mode, std::uint32_t position) const
{
    OUIPadEvent event;
    event.kind = kind;
    event.tablet = tablet;
    event.control = control;
    event.mode = mode;
    event.position = position;
    Deliver(event);
}
