/*
 * Builds typed preferences on a few text primitives: the Prefs methods convert values and delegate
 * to read(), write(), remove(), removeAll() and keys(), which QSettingsPrefs maps onto QSettings.
 * Both save() and the destructor call sync(), which writes out pending changes.
 */
#include "platform/prefs.h"

#include <QSettings>

bool Prefs::hasKey(const QString &key) const
{
    return read(key).has_value();
}

int Prefs::getInt(const QString &key, int defaultValue) const
{
    const std::optional<QString> text = read(key);
    if (!text)
        return defaultValue;
    // A stored text such as "12x", or a number too large for int, fails the conversion and yields
    // the default; the stored text stays unchanged.
    bool ok = false;
    const int value = text->toInt(&ok);
    return ok ? value : defaultValue;
}

void Prefs::setInt(const QString &key, int value)
{
    write(key, QString::number(value));
}

QString Prefs::getString(const QString &key, const QString &defaultValue) const
{
    return read(key).value_or(defaultValue);
}

void Prefs::setString(const QString &key, const QString &value)
{
    write(key, value);
}

void Prefs::deleteKey(const QString &key)
{
    remove(key);
}

void Prefs::deleteAll()
{
    removeAll();
}

void Prefs::deleteAllExcept(const QString &keptPrefix)
{
    // The key list is a copy, so removing keys cannot disturb the loop; the prefix comparison is
    // case-sensitive.
    const QStringList all = keys();
    for (const QString &key : all)
        if (!key.startsWith(keptPrefix))
            remove(key);
}

QSettingsPrefs::QSettingsPrefs()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Felt"), QStringLiteral("felt")))
{ }

QSettingsPrefs::QSettingsPrefs(const QString &filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{ }

QSettingsPrefs::~QSettingsPrefs()
{
    settings_->sync();
}

void QSettingsPrefs::save()
{
    settings_->sync();
}

QString QSettingsPrefs::fileName() const
{
    return settings_->fileName();
}

std::optional<QString> QSettingsPrefs::read(const QString &key) const
{
    // An absent key comes back as an invalid QVariant, which tells it apart from a stored empty
    // text.
    const QVariant value = settings_->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void QSettingsPrefs::write(const QString &key, const QString &value)
{
    settings_->setValue(key, value);
}

void QSettingsPrefs::remove(const QString &key)
{
    settings_->remove(key);
}

void QSettingsPrefs::removeAll()
{
    settings_->clear();
}

QStringList QSettingsPrefs::keys() const
{
    return settings_->allKeys();
}
