#pragma once

#include "controls/label.h"
#include "controls/node.h"
#include "frame_steps.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <memory>

/// The clip a test layout gives each effect kind.
inline QUrl clipOf(SfxType type)
{
    return { QStringLiteral("qrc:/sfx/") + sfxTypeName(type) + QStringLiteral(".wav") };
}

inline QList<SfxEntry> everyEffect()
{
    QList<SfxEntry> list;
    for (int i = 0; i < sfxTypeCount; ++i)
        list.append({ SfxType(i), clipOf(SfxType(i)) });
    return list;
}

/// The effects played so far of one kind.
inline int played(const FakeAudioOut &out, SfxType type)
{
    int n = 0;
    for (const FakeAudioOut::Effect &e : out.effects)
        n += e.clip == clipOf(type) ? 1 : 0;
    return n;
}

/// A scene with "Canvas" under its root and the player's balance display on the canvas,
/// the fakes, and a UIManager wired to them. Everything is stepped by hand.
struct UiFixture
{
    static constexpr QPointF balancePlace { 420, 310 };

    UiFixture()
    {
        canvas->setObjectName(QStringLiteral("Canvas"));
        canvas->setParentNode(&scene);
        balance->setLocalPosition(balancePlace);
        balanceText->setText(QStringLiteral("5000"));
        ui.coinFlight().setCoinSprite(QStringLiteral("coin"));
        ui.coinFlight().setCoinAmountForClone(balance);
    }

    /// Steps @p seconds of frames of @p dt each.
    void run(double seconds, double dt = 0.02) { stepFrames(loop, seconds, dt); }
    /// Deletes what destroy() left for the event loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template<class T> [[nodiscard]] QList<T *> onCanvas() const
    {
        QList<T *> out;
        for (Node *child : canvas->childNodes())
            if (auto *t = qobject_cast<T *>(child))
                out.append(t);
        return out;
    }

    FrameLoop loop;
    MemoryPrefs prefs;
    FakeAudioOut audioOut;
    FakeDevice device;
    SeededRandom random { 7 };
    Node scene;
    Node *canvas = new Node(&scene);
    Node *balance = canvas->make<Node>("ChipsDisplay");
    Label *balanceText = balance->make<Label>("chipsTxt");
    qint64 playerChips = 5000;
    QStringList events; ///< completions and profile requests, in order
    AudioManager audio { loop, prefs, random, &audioOut, &audioOut, {}, everyEffect() };
    UIManager ui { loop, &scene, audio, device, random,
        CoinFlight::Hooks {
            [this] { return playerChips; },
            [this] { events.append(QStringLiteral("UpdatePlayerData")); },
            [](qint64 amount) { return QString::number(amount); },
        } };
};
