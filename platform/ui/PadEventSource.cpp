/*
 * Holds the one pad source of the process in a function-local slot and gives the sources their
 * shared delivery path. The slot is filled on first use for the platform Qt runs on, or by
 * Install. A source hands its events to Deliver, which calls the one handler; the scripted source
 * builds them from its arguments and keeps labels in a map for reading back.
 */
#include "platform/ui/PadEventSource.h"

#include "platform/ui/PadSourceWayland.h"
#include "platform/ui/PadSourceX11.h"

#include <QGuiApplication>

namespace {

struct PadSourceSlot {
    std::unique_ptr<OUIPadEventSource> source;
    bool opened = false;   // the platform's source was tried (or one was installed)
};

PadSourceSlot& padSourceSlot()
{
    static PadSourceSlot slot;
    return slot;
}

std::unique_ptr<OUIPadEventSource> openPlatformPadSource()
{
    if (!QGuiApplication::instance())
        return nullptr;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return OUIX11PadSource::Open();
    if (platform == QLatin1String("wayland"))
        return OUIWaylandPadSource::Open();
    return nullptr;
}

} // namespace

OUIPadEventSource::~OUIPadEventSource() = default;

OUIPadEventSource* OUIPadEventSource::Instance()
{
    PadSourceSlot& slot = padSourceSlot();
    if (!slot.opened) {
        // Set before the attempt and whatever its result: a null source stays the answer, so the
        // platform is tried once and only Install changes it later.
        slot.opened = true;
        slot.source = openPlatformPadSource();
    }
    return slot.source.get();
}

std::unique_ptr<OUIPadEventSource> OUIPadEventSource::Install(std::unique_ptr<OUIPadEventSource> source)
{
    PadSourceSlot& slot = padSourceSlot();
    // Counts as opened even for null, so Instance does not open the platform's source over this
    // choice. A pointer from an earlier Instance call lives only as long as the caller keeps the
    // source returned here.
    slot.opened = true;
    std::unique_ptr<OUIPadEventSource> replaced = std::move(slot.source);
    slot.source = std::move(source);
    return replaced;
}

void OUIPadEventSource::SetLabel(OUIPadEvent::Kind, std::uint32_t, std::uint32_t, std::uint32_t, const QString&) {}

void OUIPadEventSource::ClearLabels() {}

void OUIPadEventSource::Deliver(const OUIPadEvent& event) const
{
    // Calling an empty std::function would throw.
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

void OUIScriptedPadSource::SetLabel(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                    std::uint32_t mode, const QString& label)
{
    // Erasing keeps the map free of empty entries.
    if (label.isEmpty())
        m_labels.erase({int(kind), tablet, control, mode});
    else
        m_labels[{int(kind), tablet, control, mode}] = label;
}

QString OUIScriptedPadSource::LabelOf(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                      std::uint32_t mode) const
{
    const auto found = m_labels.find({int(kind), tablet, control, mode});
    return found == m_labels.end() ? QString() : found->second;
}
