#pragma once
// OUIWaylandPadSource: pads through the compositor's tablet protocol (zwp_tablet_pad_v2) on the wl_display Qt
// draws on. Rings and strips come in frames; their places are scaled to the axes given here. Labels go to the
// compositor as the controls' feedback, for the mode each ring's or strip's group is in, and again after every
// mode switch.
#include "platform/ui/PadEventSource.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class OUIWaylandPadSource : public OUIPadEventSource {
public:
    static constexpr std::uint32_t kRingMaximum = 71;    // 72 places a turn
    static constexpr std::uint32_t kStripMaximum = 63;

    // A ring's place for the angle the compositor gives (degrees clockwise from the top).
    static std::uint32_t RingPlace(double degrees);
    // A strip's place for its position on 0..65535.
    static std::uint32_t StripPlace(std::uint32_t position);

    // What one ring or strip said between two frames.
    struct TouchFrame {
        std::optional<std::uint32_t> place;
        bool stop = false;
        // The event the frame gives (position place + 1, or 0 when the finger lifted), none when it said nothing;
        // the frame is empty again after.
        std::optional<OUIPadEvent> Finish(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                          std::uint32_t mode);
    };

    // The source on Qt's wl_display; null when Qt runs on no Wayland display or the compositor offers no tablet
    // protocol. Without pads it opens with none.
    static std::unique_ptr<OUIPadEventSource> Open();
    ~OUIWaylandPadSource() override;

    std::vector<OUIPadLayout> GetPads() const override;
    void SetLabel(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                  const QString& label) override;
    void ClearLabels() override;

    struct State;
    // For the protocol's listeners.
    void DeliverEvent(const OUIPadEvent& event) const { Deliver(event); }
    QString LabelOf(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode) const;

private:
    OUIWaylandPadSource() = default;
    std::unique_ptr<State> m_state;
    std::map<std::tuple<int, std::uint32_t, std::uint32_t, std::uint32_t>, QString> m_labels;
};
