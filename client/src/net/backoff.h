#pragma once

#include <chrono>

class Random;

/// @brief Exponential back-off with jitter, as Socket.IO clients compute it.
///
/// Attempt n (from 1) waits min · factor^(n-1), moved up or down by a random share of at
/// most `jitter` of itself, and never more than max.
class Backoff
{
public:
    Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double jitter, double factor = 2.0);

    /// The delay before the next attempt; counts that attempt.
    [[nodiscard]] std::chrono::milliseconds next(Random &random);
    void reset() { attempts_ = 0; }
    /// Attempts counted since the last reset.
    [[nodiscard]] int attempts() const { return attempts_; }

private:
    double min_;
    double max_;
    double jitter_;
    double factor_;
    int attempts_ = 0;
};
