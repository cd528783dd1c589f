#pragma once

#include <QDateTime>

/// @brief Calendar time, local and UTC (injectable: tests set it).
class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime nowLocal() const = 0;
    [[nodiscard]] virtual QDateTime nowUtc() const = 0;
};
