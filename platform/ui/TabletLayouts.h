#pragma once
// OUITabletLayouts: the controls of known tablet models from the system's tablet database (libwacom): how many
// pad buttons, rings and strips a model has, how many modes each ring and strip switches between, which
// buttons switch them, and the model's name. A tablet the database does not know, or a machine without the
// database, keeps what its device reports.
#include "platform/ui/PadEventSource.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One model as the database describes it.
struct OUITabletModel {
    QString name;
    int buttons = 0;
    std::vector<OUIPadLayout::Axis> rings;    // modes and mode-switch buttons; no axis range
    std::vector<OUIPadLayout::Axis> strips;
};

class OUITabletLayouts {
public:
    // The database of the system's data folder.
    OUITabletLayouts();
    // The database of one folder of model files (tests); an empty or missing folder gives none.
    explicit OUITabletLayouts(const QString& dataFolder);
    ~OUITabletLayouts();
    OUITabletLayouts(const OUITabletLayouts&) = delete;
    OUITabletLayouts& operator=(const OUITabletLayouts&) = delete;

    // The process's lookup on the system's database, opened on first use.
    static const OUITabletLayouts& System();

    bool HasDatabase() const { return m_database != nullptr; }
    // The model with these USB ids, else the one of this name (a pad or pen device's name also matches without
    // its " Pad", " Pen", " stylus" ... ending); none when neither is known.
    std::optional<OUITabletModel> Find(int vendorId, int productId, const QString& name) const;
    // The reported layout with the model's name, button count, rings and strips (with their modes and
    // mode-switch buttons) where the model is known; a control the device reported keeps its axis range, one
    // it did not gets a common one. Unknown: the reported layout as it is.
    OUIPadLayout Resolve(const OUIPadLayout& reported) const;

    // The range given to a control the database knows but the device did not report.
    static constexpr std::uint32_t kRingMaximum = 71;
    static constexpr std::uint32_t kStripMaximum = 12;

private:
    struct Database;
    std::unique_ptr<Database> m_database;
};
