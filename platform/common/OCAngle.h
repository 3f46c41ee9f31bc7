#pragma once
// OCAngle: an angle in hundredths of a degree (9000 is a right angle), anticlockwise on screen. It converts to
// and from int; the helpers keep results within one turn, 0..35999.
#include <cstdint>

class OCAngle {
public:
    static constexpr int kFullTurn = 36000;

    // Create
    constexpr OCAngle() = default;
    constexpr OCAngle(int hundredths) : m_value(hundredths) {}
    // Rounded half away from zero, then normalised.
    static OCAngle FromRadians(double radians);

    // Inspect
    constexpr operator int() const { return m_value; }
    constexpr int Get() const { return m_value; }
    double ToRadians() const;

    // Into 0..35999; negative angles wrap.
    static int Normalise(std::int64_t hundredths);
    // Sums and differences in 64 bits, normalised.
    static int SafeAdd(int a, int b);
    static int SafeSubtract(int a, int b);
    // The nearest multiple of step (halves away from zero), normalised; a step of 0 or less only normalises.
    static int RoundTo(int hundredths, int step);
    static double Sin(int hundredths);
    // Linear from a to b at t (0..1), rounded and normalised.
    static int Tween(int a, int b, double t);

    friend constexpr bool operator==(OCAngle a, OCAngle b) { return a.m_value == b.m_value; }

private:
    int m_value = 0;
};
