#pragma once
// The listing half of the pack benches: every pack's assets of one type listed as the grids list them, timed per
// pass; the mean milliseconds of the passes, with how many assets the last pass listed.
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <vector>

inline double TimePackListing(benchmark::State& state, const std::vector<AssetPack*>& packs, AssetType type,
                              size_t& listed)
{
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        listed = 0;
        for (AssetPack* pack : packs) {
            const AssetPackLock lock(pack);
            listed += ListAssets(*pack, type, true).size();
            pack->Dispose();
        }
        total += double(timer.nsecsElapsed()) / 1e6;
    }
    return total / double(state.iterations());
}
