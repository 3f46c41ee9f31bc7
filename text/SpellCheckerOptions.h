#pragma once
// CSpellCheckerOptions: the user's spelling preferences, kept under "ProofReader" in the user's settings. The
// five ignore switches go to every spell session (CSpellSession::ApplyOptions); "Check all stories" is the
// spell-check dialog's; "User defined rules" is only kept.
#include "platform/common/OCConfigurable.h"

class CSpellCheckerOptions : public OCConfigurable {
public:
    // Holds the saved values (all false when none are saved).
    CSpellCheckerOptions();
    // Copies the values; reads nothing.
    CSpellCheckerOptions(const CSpellCheckerOptions& other) = default;
    CSpellCheckerOptions& operator=(const CSpellCheckerOptions& other) = default;

    void CopyFrom(const CSpellCheckerOptions& other) { *this = other; }
    bool SameValues(const CSpellCheckerOptions& other) const;

    QString GetDefaultKey() const override { return QStringLiteral("ProofReader"); }
    bool LoadConfiguration(const QString& key) override;
    bool SaveConfiguration(const QString& key) const override;

    // Setters change the object only: the checker's SetOptions saves and applies them.
    bool GetCheckAllStories() const { return m_checkAllStories; }
    void SetCheckAllStories(bool on) { m_checkAllStories = on; }
    bool GetIgnoreWithinNumbers() const { return m_ignoreWithinNumbers; }
    void SetIgnoreWithinNumbers(bool on) { m_ignoreWithinNumbers = on; }
    bool GetIgnoreInitialCapital() const { return m_ignoreInitialCapital; }
    void SetIgnoreInitialCapital(bool on) { m_ignoreInitialCapital = on; }
    bool GetIgnoreAllCapitals() const { return m_ignoreAllCapitals; }
    void SetIgnoreAllCapitals(bool on) { m_ignoreAllCapitals = on; }
    bool GetIgnoreMixedCapitals() const { return m_ignoreMixedCapitals; }
    void SetIgnoreMixedCapitals(bool on) { m_ignoreMixedCapitals = on; }
    bool GetIgnoreDomainNames() const { return m_ignoreDomainNames; }
    void SetIgnoreDomainNames(bool on) { m_ignoreDomainNames = on; }

private:
    bool m_checkAllStories = false;
    bool m_userDefinedRules = false;
    bool m_ignoreWithinNumbers = false;
    bool m_ignoreInitialCapital = false;
    bool m_ignoreAllCapitals = false;
    bool m_ignoreMixedCapitals = false;
    bool m_ignoreDomainNames = false;
};
