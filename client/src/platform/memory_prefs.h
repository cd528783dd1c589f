/*
 * Backs the typed getters and setters of Prefs with a map of texts, so number parsing and prefix
 * deletion run through the shared base code.
 */
#pragma once

#include "platform/prefs.h"

#include <QMap>

/// @brief Preferences in memory (tests): same rules as QSettingsPrefs, nothing on disk.
class MemoryPrefs : public Prefs
{
public:
    // Writes are in the map at once, so there is nothing to flush and only the call is counted.
    void save() override { ++saves_; }
    /// How often save() was called.
    [[nodiscard]] int saves() const { return saves_; }
    [[nodiscard]] const QMap<QString, QString> &values() const { return values_; }

protected:
    [[nodiscard]] std::optional<QString> read(const QString &key) const override
    {
        auto it = values_.constFind(key);
        return it == values_.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void write(const QString &key, const QString &value) override { values_.insert(key, value); }
    void remove(const QString &key) override { values_.remove(key); }
    void removeAll() override { values_.clear(); }
    [[nodiscard]] QStringList keys() const override { return values_.keys(); }

private:
    QMap<QString, QString> values_;
    int saves_ = 0;
};
