#pragma once
// OrvexUiGdi::ColourSliderCtrl: the base of the slider models: one row per channel, each a slider and a value
// field. Subclasses say how a colour maps to the channel values and back.
#include "platform/ui/ColourControl.h"

#include <optional>
#include <vector>

class QLineEdit;
class QSlider;

namespace OrvexUiGdi {

class ColourSliderCtrl : public ColourControl {
public:
    struct Channel {
        QString label;
        int minimum;
        int maximum;
    };

    // Inspect
    int GetChannelCount() const { return int(m_rows.size()); }
    int GetChannelValue(int channel) const;
    // The value field's text (in the control's number base).
    QString GetFieldText(int channel) const;
    // Sets a channel as if the user had typed it (clamped to the channel's range).
    void SetChannelValue(int channel, int value);

    bool HandleTab(bool shift) override;

protected:
    // base: the number base of the value fields (10 or 16).
    ColourSliderCtrl(const std::vector<Channel>& channels, int base, QWidget* parent);

    // The channel values showing colour.
    virtual std::vector<int> ValuesOf(const OrvexGDI::CColour& colour) const = 0;
    // A new colour of the control's kind for the values (name and alpha kept from the held colour).
    virtual std::unique_ptr<OrvexGDI::CColour> ColourOf(const std::vector<int>& values) const = 0;

    void OnNewColour() override;

private:
    struct Row {
        Channel channel;
        QSlider* slider = nullptr;   // children of this control
        QLineEdit* field = nullptr;
        int value = 0;
    };

    QString format(int value) const;
    std::optional<int> parse(const QString& text) const;
    void showValue(Row& row);
    void takeValue(Row& row, int value);
    void commitField(Row& row);
    std::vector<QWidget*> focusChain() const;

    std::vector<Row> m_rows;
    int m_base;
};

} // namespace OrvexUiGdi
