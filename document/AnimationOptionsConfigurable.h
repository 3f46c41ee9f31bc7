#pragma once
// AnimationOptionsConfigurable: a set of animation export settings kept as a named preset, a file
// "AnimationOptions/<name>.xml" in the user's data folder; "Default" is the preset used by default.
#include "document/AnimationOptions.h"
#include "platform/common/OCConfigurable.h"

class AnimationOptionsConfigurable : public AnimationOptions, public OCConfigurable {
public:
    AnimationOptionsConfigurable() = default;
    explicit AnimationOptionsConfigurable(const AnimationOptions& options) : AnimationOptions(options) {}

    // The file of the preset; empty for a name that would lead outside the user's folder.
    static QString PresetPath(const QString& name, bool createFolder);

    QString GetRuntimeClassName() const override;
    QString GetDefaultKey() const override;
    // False, with no file left behind, when the preset cannot be written.
    bool SaveConfiguration(const QString& name) const override;
    // False, with the values unchanged, when the preset is missing, empty or unreadable.
    bool LoadConfiguration(const QString& name) override;
};
