#pragma once

#include <QDateTime>
#include <QTimeZone>

/// @brief Calendar time, local and UTC (injectable: tests set it).
class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime nowLocal() const = 0;
    [[nodiscard]] virtual QDateTime nowUtc() const = 0;
};

/// @brief The system's clock and time zone.
class SystemClock : public Clock
{
public:
    [[nodiscard]] QDateTime nowLocal() const override { return QDateTime::currentDateTime(); }
    [[nodiscard]] QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
};

/// @brief A clock that stands still until a test sets or advances it.
///
/// Local time is UTC shifted by a fixed offset (0 unless set), whatever the machine's zone.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime utc = QDateTime(QDate(2024, 1, 1), QTime(12, 0), QTimeZone::utc()),
        int utcOffsetSeconds = 0)
        : utc_(utc.toUTC())
        , offset_(utcOffsetSeconds)
    { }

    [[nodiscard]] QDateTime nowLocal() const override { return utc_.toOffsetFromUtc(offset_); }
    [[nodiscard]] QDateTime nowUtc() const override { return utc_; }

    void setUtc(const QDateTime &utc) { utc_ = utc.toUTC(); }
    /// Sets the time so that nowLocal() shows @p local (read in the clock's offset).
    void setLocal(QDate date, QTime time) { utc_ = QDateTime(date, time, QTimeZone(offset_)).toUTC(); }
    void setUtcOffset(int seconds) { offset_ = seconds; }
    void advance(double seconds) { utc_ = utc_.addMSecs(qint64(seconds * 1000.0)); }

private:
    QDateTime utc_;
    int offset_;
};
