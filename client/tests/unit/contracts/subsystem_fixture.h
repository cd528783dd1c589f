/*
 * Supplies the shared set-up for subsystem tests: one struct builds the fakes and the real
 * presentation services, wires them together and hands them out as a context. A test fills the
 * profile, passes the context to the subsystem under test, steps the loop and then inspects the
 * fakes. Everything belongs to the fixture, so it has to outlive the subsystem using it.
 */
#pragma once

#include "contracts/app_config.h"
#include "contracts/fake_request_sender.h"
#include "contracts/loading_overlay.h"
#include "contracts/profile.h"
#include "contracts/screens.h"
#include "contracts/starting_values.h"
#include "contracts/subsystem_context.h"
#include "controls/node.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/fake_share_sheet.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"

#include <QStringList>

/// A loading overlay that records what it was asked to show.
class FakeLoadingOverlay : public LoadingOverlay
{
public:
    void ShowLoading() override { calls.append(QStringLiteral("show")); }
    void SetLoadingText(const QString &text, int sliderValue) override
    {
        // One entry holds both arguments, so a text "Cards" with value 40 is recorded as "Cards
        // 40", in call order with "show" and "hide".
        calls.append(text + u' ' + QString::number(sliderValue));
    }
    void HideLoading() override { calls.append(QStringLiteral("hide")); }

    QStringList calls;
};

/// A profile that a test fills directly, and edits recorded as the owner would apply them.
class FakeProfile : public Profile, public ProfileEditing
{
public:
    // Replaces the whole record through the same write call as the single edits below, so fields
    // the test left unset in data overwrite earlier values too.
    void fill(const wire::PlayerData &data)
    {
        // data is captured by reference, which relies on write running the callback before it
        // returns.
        write([&data](wire::PlayerData &into) { into = data; });
    }

    void SetChips(qint64 chips) override
    {
        write([chips](wire::PlayerData &d) { d.Chips = chips; });
    }
    void SetLevelAndXp(qint32 level, qint32 xp) override
    {
        // Both fields change inside one write, so level and experience are never split over two.
        write([level, xp](wire::PlayerData &d) {
            d.Level = level;
            d.Xp = xp;
        });
    }
    void SetAvatar(qint32 avatar) override
    {
        write([avatar](wire::PlayerData &d) { d.Avatar = avatar; });
    }
    void SetFrame(qint32 frame) override
    {
        write([frame](wire::PlayerData &d) { d.Frame = frame; });
    }
    void SetName(const QString &name) override
    {
        write([&name](wire::PlayerData &d) { d.Name = name; });
    }
    void SetVip(const QString &tier) override
    {
        write([&tier](wire::PlayerData &d) { d.Vip = tier; });
    }
};

/// Every seam a subsystem is handed, as fakes (the presentation services are the real ones
/// on fake platform services), with no controller. Nothing runs until the test steps the
/// loop.
struct SubsystemFixture
{
    SubsystemFixture() { canvas->setObjectName(QStringLiteral("Canvas")); }

    [[nodiscard]] SubsystemContext context()
    {
        return { sender, screens, Presentation { ui, audioManager, loading },
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, config };
    }

    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    FakeClock clock;
    // A fixed seed makes each run draw the same sequence.
    SeededRandom random { 11 };
    FakeDevice device;
    FakeAudioOut audio;
    FakeShareSheet share;
    AppConfig config = AppConfig::builtIn();
    FakeRequestSender sender;
    FakeLoadingOverlay loading;
    FakeProfile profile;
    StartingValues startingValues;

    // Members are initialised in declaration order: the scene must exist before canvas is made in
    // it, and loop, prefs, random and audio before the services below that take them.
    Node scene;
    Node *canvas = scene.make<Node>("Canvas");
    Screens screens { canvas };
    AudioManager audioManager { loop, prefs, random, &audio, &audio, {}, {} };
    // The first hook reads the chips when it is called, so later profile edits are seen. It
    // captures this, so a copied or moved fixture would leave it pointing at the old one.
    UIManager ui { loop, &scene, audioManager, device, random,
        CoinFlight::Hooks { [this] { return profile.myPlayerData().Chips; }, [] {},
            [](qint64 chips) { return QString::number(chips); } } };
};
