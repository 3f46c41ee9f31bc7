#pragma once
// SpreadFrameSettings: the per-frame settings of a spread that stay with the frame position when pages move:
// name, duration, animation mode and frame actions. The master spread is not among them: it follows from the
// modes once the frames are relinked.
#include <QString>

class CSpread;

class SpreadFrameSettings {
public:
    void Capture(const CSpread& spread);
    void Apply(CSpread& spread) const;
    // Empty name, duration 100, animation mode 0, no actions, no master.
    static void Reset(CSpread& spread);

    const QString& GetName() const { return m_name; }
    int GetDuration() const { return m_duration; }
    int GetAnimationMode() const { return m_animationMode; }
    const QString& GetFrameActions() const { return m_frameActions; }

private:
    QString m_name;
    int m_duration = 100;
    int m_animationMode = 0;
    QString m_frameActions;
};
