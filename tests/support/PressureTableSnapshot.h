#pragma once
// Keeps a pressure-profile table's entries while a test changes them and puts them back afterwards.
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DDblCurve.h"
#include "view/PressureProfileTable.h"

#include <utility>
#include <vector>

class PressureTableSnapshot {
public:
    explicit PressureTableSnapshot(PressureProfileTable& table) : m_table(table)
    {
        for (int i = 0; i < table.GetCount(); ++i)
            if (const OrvexGDI::CPressureProfile* profile = table.GetProfile(i))
                m_kept.emplace_back(profile->GetProfile(), profile->GetLabel());
    }
    ~PressureTableSnapshot() { Restore(m_table, m_kept); }
    PressureTableSnapshot(const PressureTableSnapshot&) = delete;
    PressureTableSnapshot& operator=(const PressureTableSnapshot&) = delete;

    // Makes table hold the curves given, in order, with labels "1", "2", ...
    static void Fill(PressureProfileTable& table, const std::vector<O2DDblCurve>& curves)
    {
        std::vector<std::pair<O2DDblCurve, QString>> entries;
        for (size_t i = 0; i < curves.size(); ++i)
            entries.emplace_back(curves[i], QString::number(i + 1));
        Restore(table, entries);
    }
    // A two-node curve from (0, y0) to (1, y1).
    static O2DDblCurve Straight(double y0, double y1)
    {
        O2DDblCurve curve;
        curve.StartCurve({0.0, y0});
        curve.AddLine({1.0, y1});
        return curve;
    }

private:
    static void Restore(PressureProfileTable& table, const std::vector<std::pair<O2DDblCurve, QString>>& entries)
    {
        table.ClearBeforeLoad();
        for (const auto& [curve, label] : entries)
            table.AddProfile(&curve, false, label);
    }

    PressureProfileTable& m_table;
    std::vector<std::pair<O2DDblCurve, QString>> m_kept;
};
