#pragma once

#include "platform/audio_out.h"
#include "platform/device.h"

#include <QString>

/// @brief Audio output with no device behind it: nothing sounds, and no track ever plays.
class SilentAudioOut : public AudioOut
{
public:
    void playEffect(const QUrl &) override { }
    void playMusic(const QUrl &) override { }
    void stopMusic() override { }
    [[nodiscard]] bool musicPlaying() const override { return false; }
    [[nodiscard]] double musicLength() const override { return 0; }
    void setMusicMuted(bool muted) override { musicMuted_ = muted; }
    void setEffectsMuted(bool muted) override { effectsMuted_ = muted; }
    [[nodiscard]] bool musicMuted() const override { return musicMuted_; }
    [[nodiscard]] bool effectsMuted() const override { return effectsMuted_; }

private:
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
};

/// @brief The device of a client without a screen: a chosen identity (each bot is its own
/// guest), nothing to keep awake, and no browser to open addresses in.
class HeadlessDevice : public Device
{
public:
    explicit HeadlessDevice(QString id)
        : id_(std::move(id))
    { }

    [[nodiscard]] QString deviceId() const override { return id_; }
    void keepScreenAwake(bool) override { }
    [[nodiscard]] Orientation orientation() const override { return Orientation::Landscape; }
    void setOrientation(Orientation) override { }
    bool openUrl(const QUrl &url) override
    {
        logRefused(url);
        return false;
    }
    void quit() override { }

private:
    QString id_;
};
