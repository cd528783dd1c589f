#pragma once

#include <QtGlobal>
#include <array>

/// @brief The level-reward ladder: every fifth level up to 100, then every fiftieth up to
/// 500, each with its chip prize. The reference server keeps the same ladder in its data
/// (a test holds the two equal).
struct RewardLadder
{
    struct Step
    {
        qint32 level;
        qint64 prize;
    };

    static constexpr std::array<Step, 28> steps { {
        { 5, 50'000'000 },
        { 10, 100'000'000 },
        { 15, 200'000'000 },
        { 20, 400'000'000 },
        { 25, 500'000'000 },
        { 30, 750'000'000 },
        { 35, 1'000'000'000 },
        { 40, 1'500'000'000 },
        { 45, 2'000'000'000 },
        { 50, 4'000'000'000 },
        { 55, 6'000'000'000 },
        { 60, 8'000'000'000 },
        { 65, 10'000'000'000 },
        { 70, 15'000'000'000 },
        { 75, 20'000'000'000 },
        { 80, 40'000'000'000 },
        { 85, 60'000'000'000 },
        { 90, 80'000'000'000 },
        { 95, 100'000'000'000 },
        { 100, 150'000'000'000 },
        { 150, 200'000'000'000 },
        { 200, 300'000'000'000 },
        { 250, 500'000'000'000 },
        { 300, 1'000'000'000'000 },
        { 350, 2'000'000'000'000 },
        { 400, 3'000'000'000'000 },
        { 450, 4'000'000'000'000 },
        { 500, 5'000'000'000'000 },
    } };
};
