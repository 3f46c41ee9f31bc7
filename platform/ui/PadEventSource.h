#pragma once
// OUIPadEventSource: the buttons, rings and strips of pen tablets' pads, which Qt does not report. One source
// serves the process: what the platform offers (XInput2 under X11, the tablet protocol under Wayland, chosen by
// the platform Qt runs on), or a scripted one (tests, regression scripts). Each source lists the pads it knew
// when it opened and delivers their events to one handler, on the interface thread.
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// One pad as its source describes it.
struct OUIPadLayout {
    struct Axis {
        int modes = 1;             // the functions the control switches between
        std::uint32_t maximum = 0; // its positions are 0..maximum
        std::vector<int> modeSwitches;   // the buttons that switch its modes (none known: empty)
    };
    std::uint32_t tablet = 0;   // the program's index of the tablet
    QString name;
    int vendorId = 0;   // the tablet's USB ids, 0 when its source does not know them
    int productId = 0;
    // False where the source delivers every ring and strip event in mode 0 (X11): the mode is then counted from
    // presses of the mode-switch buttons.
    bool tellsModes = true;
    int buttons = 0;
    std::vector<Axis> rings;
    std::vector<Axis> strips;
};

struct OUIPadEvent {
    enum Kind { Button, Ring, Strip };
    Kind kind = Button;
    std::uint32_t tablet = 0;
    std::uint32_t control = 0;   // the button, ring or strip
    std::uint32_t mode = 0;      // a ring's or strip's mode
    bool down = false;           // a button's state
    std::uint32_t position = 0;  // a ring's or strip's place, 0 when the finger lifted, else place + 1
};

class OUIPadEventSource {
public:
    using Handler = std::function<void(const OUIPadEvent&)>;

    virtual ~OUIPadEventSource();

    // The source of the process, made on first use for the platform Qt runs on ("xcb" or "wayland"); null where
    // pads cannot be read (other platforms, a server without the extension), unless a source was installed.
    static OUIPadEventSource* Instance();
    // Replaces the process's source (null: none); gives the one replaced.
    static std::unique_ptr<OUIPadEventSource> Install(std::unique_ptr<OUIPadEventSource> source);

    virtual std::vector<OUIPadLayout> GetPads() const = 0;
    // What a control does, for the desktop to show beside the pad (an empty label shows none). mode is a ring's
    // or strip's mode, 0 for buttons. Sources whose platform shows no labels ignore them.
    virtual void SetLabel(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                          const QString& label);
    // Takes every label back.
    virtual void ClearLabels();
    // The one handler of every event; an empty one drops them.
    void SetHandler(Handler handler) { m_handler = std::move(handler); }

protected:
    void Deliver(const OUIPadEvent& event) const;

private:
    Handler m_handler;
};

// A source whose pads and events a script gives.
class OUIScriptedPadSource : public OUIPadEventSource {
public:
    explicit OUIScriptedPadSource(std::vector<OUIPadLayout> pads) : m_pads(std::move(pads)) {}
    std::vector<OUIPadLayout> GetPads() const override { return m_pads; }

    void Press(std::uint32_t tablet, std::uint32_t button, bool down) const;
    // position: 0 lifts the finger, else place + 1.
    void Touch(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
               std::uint32_t position) const;

    void SetLabel(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                  const QString& label) override;
    void ClearLabels() override { m_labels.clear(); }
    // The label last set for a control; empty when none.
    QString LabelOf(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control, std::uint32_t mode) const;

private:
    std::vector<OUIPadLayout> m_pads;
    std::map<std::tuple<int, std::uint32_t, std::uint32_t, std::uint32_t>, QString> m_labels;
};
