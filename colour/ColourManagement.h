#pragma once
// CColourManagement: a document's colour management. It holds the file names of the document's RGB and CMYK
// profiles, the document's colour mode and what to do with pictures that carry their own profile, and gives
// the drawing layer colour transforms built from them (and from the application's colour settings). The three
// transforms it keeps are built on first request and dropped by every change of a setting.
//
// Settings are changed on the user-interface thread; transforms are asked for from any thread.
#include "platform/gdi/IColourManager.h"

#include <QString>
#include <QStringList>

#include <array>
#include <mutex>

class IClassProperty;

class CColourManagement final : public OrvexGDI::IColourManager {
public:
    // Profile kinds: the destination of a transform, and the default name that goes with each.
    enum ProfileKind { DocumentRGBProfile = 0, DocumentCMYKProfile = 1, MonitorProfile = 2, PrinterProfile = 3 };

    // Create: empty names, action Normalise, mode RGB, no transforms. Loads the application's colour settings
    // the first time (while the monitor profile is still unknown).
    CColourManagement();
    ~CColourManagement() override;
    CColourManagement(const CColourManagement&) = delete;
    CColourManagement& operator=(const CColourManagement&) = delete;

    // Copy and compare
    // Takes action, mode and both names from other; drops the transforms.
    void Assign(const CColourManagement& other);
    // Action, mode and both names equal (names compared exactly, case included).
    bool IsEqual(const CColourManagement& other) const;

    // Settings
    QString GetRGBProfileName() const;
    QString GetCMYKProfileName() const;
    // ProfileHandling::Type.
    int GetEmbeddedProfileAction() const;
    // Each setter drops the transforms. A mode other than RGB and CMYK, or an action that is no
    // ProfileHandling::Type, is a failed check and changes nothing.
    void SetRGBProfile(const QString& name);
    void SetCMYKProfile(const QString& name);
    void SetDocumentColourMode(int mode);
    void SetEmbeddedProfileAction(int action);
    // The built-in name of a profile kind (string table); a kind outside the four is the document RGB kind.
    static QString GetDefaultProfile(int kind);

    // Defaults for new documents, in the user's settings, section "Colour Management"
    // Reads action, mode and both names; missing or unknown values take their defaults. Drops the transforms.
    void LoadDefaults();
    // False when the settings could not be written.
    bool SaveDefaults() const;
    // Action Normalise and the default names; the mode stays. Drops the transforms.
    void ResetToDefaults();

    // Document properties ("EmbeddedProfileAction", "DocumentColourMode", "DocumentRGBProfile",
    // "DocumentCMYKProfile"); a value equal to its default is written only when the node writes defaults.
    // False for a null node.
    bool GetProperties(IClassProperty* node) const;
    // Drops the transforms and reads the four values. A missing value, or a name that is no action or mode,
    // takes its default when the node resets missing values, else the current value stays. False (nothing
    // read) for a null node.
    bool SetProperties(IClassProperty* node);
    // Reads only "DocumentColourMode" from the child of tree named childName (where older files kept it).
    // True when the value was there and was taken; the transforms are then dropped.
    bool ReadColourMode(IClassProperty* tree, const char* childName);

    // Missing profiles: the profiles of the document and (the printer's only while proofing) of the
    // application that are not installed, in the order RGB, CMYK, monitor, printer. Empty when every one of
    // these names is its default, installed or not, so that a system without the built-in profiles is not
    // reported on every load. Empty names mean the built-in spaces and are never listed.
    QStringList MissingProfileNames() const;
    // The same names, one a line.
    QString FindMissingProfiles() const;

    // Transforms
    // Drops the kept transforms; holders of one keep theirs.
    void ResetCaches();

    // IColourManager
    int GetColourMode() const override;
    // Kind 1: the kept transform to the document's CMYK profile; any other kind: the one to its RGB profile.
    CPtr<OrvexGDI::CGDIColourTransform> GetColourTransform(int kind) override;
    // A new transform to the document's RGB profile, best quality.
    CPtr<OrvexGDI::CGDIColourTransform> CreateRGBTransform() override;
    // The kept transform to the monitor, proofing for the printer while the application proofs.
    CPtr<OrvexGDI::CGDIColourTransform> GetScreenTransform() override;
    // A new transform, best quality, to the named profile when it is installed, else to the document's CMYK
    // profile for kind 1 and its RGB profile for any other kind.
    CPtr<OrvexGDI::CGDIColourTransform> CreateProfileTransform(int kind, const QString& name) override;
    // Profile handles of the transforms GetColourTransform(0) and GetColourTransform(1) give; valid until the
    // next change of a setting.
    void* GetRGBProfile() override;
    void* GetCMYKProfile() override;

private:
    struct Settings {
        QString rgbProfile;
        QString cmykProfile;
        int action;
        int mode;
    };
    enum Cache { CacheCMYK, CacheRGB, CacheScreen, CacheCount };

    Settings GetSettings() const;
    // Changes the settings and drops the transforms, as one step for threads that build transforms.
    template <class Change>
    void ChangeSettings(Change change);
    CPtr<OrvexGDI::CGDIColourTransform> GetCached(Cache cache);

    // One lock for the settings and the kept transforms: a transform is built from one consistent set of
    // settings, and none built from old settings is kept after a change.
    mutable std::mutex m_mutex;
    Settings m_settings;
    std::array<CPtr<OrvexGDI::CGDIColourTransform>, CacheCount> m_transforms;
};
