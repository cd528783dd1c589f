#pragma once

#include "platform/audio_out.h"

#include <QList>

/// @brief Audio output that records every call (tests); endTrack() ends the track.
class FakeAudioOut : public AudioOut
{
public:
    /// One effect played, and whether the effect source was muted at that moment.
    struct Effect
    {
        QUrl clip;
        bool muted;
    };

    void playEffect(const QUrl &clip) override { effects.append({ clip, effectsMuted_ }); }
    void playMusic(const QUrl &track, std::function<void()> ended = {}) override
    {
        tracks.append(track);
        current = track;
        ended_ = std::move(ended);
        playing_ = true;
    }
    void stopMusic() override
    {
        ++stops;
        playing_ = false;
        ended_ = {};
    }
    [[nodiscard]] bool musicPlaying() const override { return playing_; }
    [[nodiscard]] double musicLength() const override { return playing_ ? length : 0; }
    void setMusicMuted(bool muted) override { musicMuted_ = muted; }
    void setEffectsMuted(bool muted) override { effectsMuted_ = muted; }
    [[nodiscard]] bool musicMuted() const override { return musicMuted_; }
    [[nodiscard]] bool effectsMuted() const override { return effectsMuted_; }

    /// The current track ends by itself: playing stops and its end callback runs.
    void endTrack()
    {
        if (!playing_)
            return;
        playing_ = false;
        auto ended = std::move(ended_);
        ended_ = {};
        if (ended)
            ended();
    }
    /// The effects that were played while not muted.
    [[nodiscard]] QList<QUrl> audibleEffects() const
    {
        QList<QUrl> out;
        for (const Effect &e : effects)
            if (!e.muted)
                out.append(e.clip);
        return out;
    }

    QList<Effect> effects;
    QList<QUrl> tracks; ///< every track started, in order
    QUrl current;
    int stops = 0;
    double length = 30; ///< what musicLength() reports while playing

private:
    std::function<void()> ended_;
    bool playing_ = false;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
};
