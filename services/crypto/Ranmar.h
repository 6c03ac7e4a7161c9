// The RANMAR uniform random generator (Marsaglia, Zaman and Tsang), in 32-bit floats.
#pragma once

class Ranmar {
public:
    Ranmar(); // seeded with the standard seed (1802, 9373)

    // ij in 0..31328, kl in 0..30081.
    void Seed(int ij, int kl);
    // Seeds from the wall clock: t mod 31329 and (t / 31329) mod 30082.
    void SeedFromClock();
    // The next value in [0, 1).
    float Uniform();
    // Uniform() × n, truncated.
    int Below(int n);

private:
    float u_[98];
    int i97_;
    int j97_;
    float c_;
    float cd_;
    float cm_;
};
