#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

/// @brief Device key-value preferences holding integers and texts.
///
/// Every value is kept as text: getInt() reads a stored text as a whole decimal integer and
/// gives the default when it is not one, getString() gives the stored text (an int stored
/// with setInt() reads back as its digits). The rules live here, so the real store and the
/// fake agree. Main thread only.
class Prefs
{
public:
    virtual ~Prefs() = default;

    [[nodiscard]] bool hasKey(const QString &key) const;
    [[nodiscard]] int getInt(const QString &key, int defaultValue = 0) const;
    void setInt(const QString &key, int value);
    [[nodiscard]] QString getString(const QString &key, const QString &defaultValue = {}) const;
    void setString(const QString &key, const QString &value);
    void deleteKey(const QString &key);
    void deleteAll();
    /// Deletes every key except those that start with @p keptPrefix.
    void deleteAllExcept(const QString &keptPrefix);
    /// Writes pending changes to storage now (they are also written on destruction).
    virtual void save() = 0;

protected:
    [[nodiscard]] virtual std::optional<QString> read(const QString &key) const = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    virtual void removeAll() = 0;
    [[nodiscard]] virtual QStringList keys() const = 0;
};

/// @brief Preferences in QSettings: by default organisation "Felt", application "felt",
/// which on Linux is the INI-style file $XDG_CONFIG_HOME/Felt/felt.conf (~/.config when unset).
class QSettingsPrefs : public Prefs
{
public:
    QSettingsPrefs();
    /// An INI file at @p filePath (tests, tools).
    explicit QSettingsPrefs(const QString &filePath);
    ~QSettingsPrefs() override;

    void save() override;
    [[nodiscard]] QString fileName() const;

protected:
    [[nodiscard]] std::optional<QString> read(const QString &key) const override;
    void write(const QString &key, const QString &value) override;
    void remove(const QString &key) override;
    void removeAll() override;
    [[nodiscard]] QStringList keys() const override;

private:
    std::unique_ptr<QSettings> settings_;
};
