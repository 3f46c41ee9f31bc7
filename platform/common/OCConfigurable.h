#pragma once
// An option object that keeps its state between sessions under a key of the settings (a registry section, or
// the section whose values name the folder of its file).
#include <QString>

class OCConfigurable {
public:
    virtual ~OCConfigurable() = default;

    // The key the object normally lives under.
    virtual QString GetDefaultKey() const = 0;
    // Store and fetch under key; false when nothing was stored or read.
    virtual bool SaveConfiguration(const QString& key) const = 0;
    virtual bool LoadConfiguration(const QString& key) = 0;
    // The same under GetDefaultKey().
    virtual bool SaveDefaultConfiguration() const { return SaveConfiguration(GetDefaultKey()); }
    virtual bool LoadDefaultConfiguration() { return LoadConfiguration(GetDefaultKey()); }
    // Whether the object may be saved now.
    virtual bool IsValid() const { return true; }
};
