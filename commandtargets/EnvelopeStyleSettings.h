#pragma once
// CEnvelopeStyleSettings: keeps the user's own envelope style (entry 1 of the envelope table) in the settings,
// under "Object Defaults", value "Envelopes", saved with the other object defaults.
#include "platform/common/OCConfigurable.h"

class CEnvelopeStyleSettings : public OCConfigurable {
public:
    // Registers the one instance with the preferences and reads the stored style; later calls do nothing.
    static void Register();
    static CEnvelopeStyleSettings& Instance();

    QString GetDefaultKey() const override;
    // Writes entry 1 when the table has it; false otherwise or when the value could not be stored.
    bool SaveConfiguration(const QString& key) const override;
    // The table is rebuilt; a stored envelope becomes entry 1. Only an envelope is read from the value.
    bool LoadConfiguration(const QString& key) override;
};
