#pragma once
// OCRandom: the program's seeded pseudo-random numbers, bit-exact on every platform, so that a seeded shuffle
// gives the same order wherever it runs: state = state * 214013 + 2531011 (mod 2^32), and each number is bits
// 16 to 30 of the new state (0 to 32767).
#include <cstdint>

class OCRandom {
public:
    static constexpr int kMax = 0x7FFF;

    explicit OCRandom(std::uint32_t seed = 1) : m_state(seed) {}

    // Starts the sequence again from seed.
    void Seed(std::uint32_t seed) { m_state = seed; }
    std::uint32_t GetState() const { return m_state; }
    // The next number, 0 to kMax.
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state;
};
