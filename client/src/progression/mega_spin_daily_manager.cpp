#include "progression/mega_spin_daily_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "contracts/static_strings.h"
#include "platform/clock.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "wire/request_records.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qint64 secondsPerHour = 3600;
constexpr double spinFrameWait = 0.05;
constexpr double elasticStopSeconds = 0.35;
constexpr double handOutWait = 0.5;

// Relabels the time as UTC without shifting it: 14:00 local becomes 14:00 UTC, where toUTC() would
// move the clock reading.
QDateTime asUtc(QDateTime time)
{
    time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace

MegaSpinDailyManager::MegaSpinDailyManager(
    const SubsystemContext &context, const Profile &profile, const Menu &menu, QObject *parent)
    : QObject(parent)
    , panel((menu.panelsParent ? menu.panelsParent : context.screens.MenuScreen)->make<Node>("megaSpinPanel"))
    , spinButton(panel->make<Button>("spinButton"))
    , timeStatus(panel->make<Label>("timeStatus"))
    , bigWinTxt(panel->make<Label>("bigWinTxt"))
    , closeBtn(panel->make<Button>("megaSpinCloseBtn"))
    , adRewardBtn(
          (menu.menuScreen ? menu.menuScreen : context.screens.MenuScreen)->make<Button>("adRewardBtn"))
    , context_(context)
    , profile_(profile)
    , menu_(menu)
    , rewardReply_(context.services.loop, context.presentation.uiManager, nullptr)
{
    if (!menu_.menuScreen)
        menu_.menuScreen = context.screens.MenuScreen;
    auto caption = [](Button *button, const QString &text) {
        auto *label = button->make<Label>("caption");
        label->setText(text);
        button->setLabel(label);
    };
    caption(spinButton, QStringLiteral("SPIN"));
    caption(closeBtn, QStringLiteral("Close"));
    caption(adRewardBtn, QStringLiteral("Free 1M"));
    for (int i = 0; i < 4; ++i) {
        auto *reel = panel->make<Picture>(QStringLiteral("reel%1").arg(i + 1));
        reel->setPreserveAspect(true);
        reels.append(reel);
    }
    // The reels open on a row of sevens, the machine's emblem.
    for (Picture *reel : std::as_const(reels))
        showSymbol(reel, SlotPrizes::Symbol::seven);
    bigWinTxt->setText(QStringLiteral("BIG WIN!"));
    bigWinTxt->setShown(false);
    panel->setShown(false);

    spinButton->onPress([this] { OnSpinButtonClicked(); });
    closeBtn->onPress([this] { HidePanel(); });
    adRewardBtn->onPress([this] { OnAdRewardButtonClick(); });
    connect(panel, &Node::shownChanged, this, [this] {
        refreshHandle_.stop();
        if (!panel->shown()) {
            bigWinTxt->setShown(false);
            return;
        }
        RefreshUI();
        refreshHandle_ = context_.services.loop.start(refreshRepeat(), panel->routines());
    });
    // The banner pulses whenever the menu comes into view, and rests while it is away.
    connect(menu_.menuScreen, &Node::effectiveShownChanged, this, &MegaSpinDailyManager::followMenu);
}

void MegaSpinDailyManager::setAmbientMotion(bool motion)
{
    motion_ = motion;
    followMenu();
}

void MegaSpinDailyManager::followMenu()
{
    // At rest the frame loop and the renderer have nothing to do each frame.
    const bool pulse = menu_.menuScreen && menu_.menuScreen->effectiveShown() && motion_;
    // Called for both screen and motion changes; without this test a repeated call would restart a
    // running pulse.
    if (pulse == pulsing_)
        return;
    pulsing_ = pulse;
    if (pulse)
        startPulse();
    else
        stopPulse();
    Q_EMIT pulsingChanged();
}

QString MegaSpinDailyManager::lastSpinKey() const
{
    // Player 42 gets the base key followed by "_42", so accounts on one device have separate
    // waits. spinRoutine() builds the same form itself and must stay in step.
    return StaticStrings::KEY_MEGA_DAILY_SPIN_LAST_TIME + u'_' + QString::number(profile_.myPlayerData().ID);
}

std::optional<QDateTime> MegaSpinDailyManager::parseStoredTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODate);
    // Text without a zone parses as local time and is only relabelled; text with one is converted,
    // so 12:00+02:00 becomes 10:00 UTC.
    if (iso.isValid())
        return iso.timeSpec() == Qt::LocalTime ? asUtc(iso) : iso.toUTC();
    // Older versions wrote the culture's general form: the short date, then the time to the second.
    const QLocale locale = QLocale::system();
    // Tried in order, the device's own formats first, so an ambiguous 3/4 follows the device's day
    // and month order before the month-first fallbacks.
    const QStringList formats {
        locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::LongFormat),
        locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::ShortFormat),
        QStringLiteral("M/d/yyyy h:mm:ss AP"),
        QStringLiteral("MM/dd/yyyy HH:mm:ss"),
    };
    for (const QString &format : formats) {
        const QDateTime general = locale.toDateTime(trimmed, format);
        if (general.isValid())
            return asUtc(general);
    }
    return std::nullopt;
}

QString MegaSpinDailyManager::hoursMinutesSeconds(qint64 seconds)
{
    // Negative input shows as 00:00:00. Hours are not wrapped at 24 and the width of two is a
    // minimum: 90061 seconds give 25:01:01.
    const qint64 s = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / secondsPerHour, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QDateTime> MegaSpinDailyManager::lastSpinTime() const
{
    const QString key = lastSpinKey();
    if (!context_.services.prefs.hasKey(key))
        return std::nullopt;
    std::optional<QDateTime> stored = parseStoredTime(context_.services.prefs.getString(key));
    if (!stored)
        Log::warning(QStringLiteral("Unreadable last spin time; the spin counts as available"));
    return stored;
}

qint64 MegaSpinDailyManager::GetRemainingTime() const
{
    const std::optional<QDateTime> last = lastSpinTime();
    if (!last)
        return 0;
    // With 24 hours the period is 86400 s. A spin 23 hours ago leaves 3600; one 30 hours ago gives
    // -21600, which the clamp turns into 0.
    const qint64 period = qint64(resetHours) * secondsPerHour;
    const qint64 remaining = context_.services.clock.nowUtc().secsTo(last->addSecs(period));
    // A stored time in the future (the clock was set back) locks for one period at most.
    return std::clamp<qint64>(remaining, 0, period);
}

bool MegaSpinDailyManager::CanSpin() const
{
    return GetRemainingTime() == 0;
}

void MegaSpinDailyManager::RefreshUI()
{
    if (CanSpin()) {
        timeStatus->setText(QStringLiteral("SPIN AVAILABLE"));
        // During a spin the time is not yet stored and CanSpin() still holds, so isSpinning keeps
        // the button off.
        spinButton->setInteractable(!isSpinning);
    } else {
        timeStatus->setText(hoursMinutesSeconds(GetRemainingTime()));
        spinButton->setInteractable(false);
    }
}

Routine MegaSpinDailyManager::refreshRepeat()
{
    for (;;) {
        co_await seconds(1);
        RefreshUI();
    }
}

void MegaSpinDailyManager::OnSpinButtonClicked()
{
    if (isSpinning)
        return;
    const qint32 playerId = profile_.myPlayerData().ID;
    if (playerId <= 0) {
        // The prize could not be reported, so no spin starts.
        Log::warning(QStringLiteral("No spin while not signed in"));
        return;
    }
    // Checked again here because the button's state is refreshed only once a second and may lag
    // behind the stored time.
    if (!CanSpin()) {
        context_.presentation.uiManager.ShowToast(
            QStringLiteral("Next spin in ") + hoursMinutesSeconds(GetRemainingTime()));
        return;
    }
    context_.presentation.audioManager.PlaySfx(SfxType::MegaSpinStart);
    // Marked before the routine's first step, so a second press in the same frame is ignored.
    setSpinning(true);
    // The ID is passed by value so the whole spin belongs to one account, even if the profile
    // changes meanwhile.
    context_.services.loop.start(spinRoutine(playerId), &spinRoutines_);
}

void MegaSpinDailyManager::setSpinning(bool spinning)
{
    if (isSpinning == spinning)
        return;
    isSpinning = spinning;
    Q_EMIT isSpinningChanged();
}

void MegaSpinDailyManager::showSymbol(Picture *reel, SlotPrizes::Symbol symbol)
{
    reel->setSource(SlotPrizes::symbolPicture(symbol));
}

Routine MegaSpinDailyManager::spinRoutine(qint32 playerId)
{
    FrameLoop &loop = context_.services.loop;
    Random &random = context_.services.random;
    Tweens &tweens = loop.tweens();
    spinButton->setInteractable(false);
    bigWinTxt->setShown(false);
    // The server draws the prize and answers with it; the reels roll until it has. The draw
    // made here is only what a server that takes the client's word would pay.
    spinAnswer_.reset();
    sendReward(playerId, SlotPrizes::GenerateReward(random), QStringLiteral("spin"));

    // The layout rolls a reel's strip while its "rolling" flag is set.
    for (Picture *reel : std::as_const(reels))
        reel->animator()->setFlag(QStringLiteral("rolling"), true);
    // The counted phase: each pass adds one frame's time but lasts at least 0.05 s. It lasts
    // until the answer is in, or no longer awaited.
    double counter = 0;
    while (counter < reelSpinDuration || (!spinAnswer_ && rewardReply_.waiting())) {
        counter += loop.deltaTime();
        for (Picture *reel : std::as_const(reels)) {
            showSymbol(reel, SlotPrizes::allSymbols[std::size_t(random.range(0, 7))]);
            const double s = 1 + random.unit() * 0.15;
            reel->setScale({ s, s });
            reel->setRotation(-8 + random.unit() * 16);
        }
        co_await seconds(spinFrameWait);
    }

    // What was paid decides the symbols; nothing paid stops on normal symbols only.
    const std::optional<wire::SpinnerRewardResponse> answer = std::exchange(spinAnswer_, std::nullopt);
    const qint64 prize = answer && answer->Claimed ? answer->Amount : 0;
    const SlotPrizes::Reels result = SlotPrizes::GenerateResultSymbols(prize, random);
    for (std::size_t i = 0; i < std::size_t(reels.size()); ++i) {
        Picture *reel = reels[qsizetype(i)];
        showSymbol(reel, result[i]);
        reel->animator()->setFlag(QStringLiteral("rolling"), false);
        reel->setRotation(0);
        tweens.killTweensOf(reel);
        reel->setScale({ 1.4, 1.4 });
        tweens.scaleTo(reel, { 1, 1 }, elasticStopSeconds).ease(Ease::OutElastic);
        co_await seconds(reelStopDelay);
    }

    // Stored before the prize is announced, under the account that spun.
    Prefs &prefs = context_.services.prefs;
    prefs.setString(StaticStrings::KEY_MEGA_DAILY_SPIN_LAST_TIME + u'_' + QString::number(playerId),
        context_.services.clock.nowUtc().toString(Qt::ISODate));
    prefs.save();
    co_await seconds(handOutWait);

    if (SlotPrizes::isBigWin(prize)) {
        for (Picture *reel : std::as_const(reels))
            tweens.scaleTo(reel, { 1.2, 1.2 }, 0.15).loops(2, LoopType::PingPong);
        bigWinTxt->setShown(true);
    }
    setSpinning(false);
    if (prize > 0)
        context_.presentation.audioManager.PlaySfx(SfxType::MegaSpinRewared);
    // A spin never answered was told by the wait itself.
    if (answer)
        handOut(*answer);
    RefreshUI();
}

void MegaSpinDailyManager::sendReward(qint32 playerId, qint64 amount, const QString &kind)
{
    wire::SpinnerRewardData reward;
    reward.ID = QString::number(playerId);
    reward.Amount = amount;
    reward.Kind = kind;
    context_.sender.send(reward);
    rewardReply_.begin();
}

void MegaSpinDailyManager::OnConnectionLost()
{
    rewardReply_.giveUp();
}

void MegaSpinDailyManager::OnAdRewardButtonClick()
{
    context_.presentation.uiManager.ShowDialogueWindow(
        QStringLiteral("Watch Dummy Ad!"), QStringLiteral("You are about to watch an ad to get 1M chips"),
        [this](bool confirmed) {
            // The ID is read when the dialog is answered, not when it opens, so the request names
            // the account signed in at that moment.
            const qint32 playerId = profile_.myPlayerData().ID;
            if (!confirmed || playerId <= 0)
                return;
            sendReward(playerId, adRewardChips, QStringLiteral("ad"));
        },
        true, QStringLiteral("Reward"), QStringLiteral("Close"), QStringLiteral("Watch"));
}

void MegaSpinDailyManager::OnSpinnerRewardConnected(const std::optional<wire::SpinnerRewardResponse> &record)
{
    rewardReply_.answered();
    if (!record)
        return;
    // The answer to the spin that is rolling stops its reels; it is handed out after them.
    if (isSpinning && !spinAnswer_ && record->Kind.value_or(QString()) != QLatin1String("ad")) {
        spinAnswer_ = *record;
        return;
    }
    handOut(*record);
}

void MegaSpinDailyManager::handOut(const wire::SpinnerRewardResponse &record)
{
    UIManager &ui = context_.presentation.uiManager;
    if (record.Claimed) {
        if (record.Kind.value_or(QString()) != QLatin1String("ad")) {
            const QString amount
                = menu_.formatCoins ? menu_.formatCoins(record.Amount) : QString::number(record.Amount);
            ui.ShowToast(QStringLiteral("You won ") + amount + u'!');
        }
        ui.ShowCoinAnimation({ 0, 0 }, record.Amount);
        return;
    }
    const QString status = record.Status.value_or(QString());
    Log::warning(QStringLiteral("SpinnerReward refused: ") + status);
    ui.ShowToast(status.isEmpty() ? QStringLiteral("The reward could not be credited.") : status);
}

MegaSpinDailyManager::~MegaSpinDailyManager()
{
    context_.services.loop.tweens().killTweensOf(&wheelTurn_);
}

void MegaSpinDailyManager::startPulse()
{
    if (!menu_.MegaSpinner)
        return;
    Tweens &tweens = context_.services.loop.tweens();
    tweens.killTweensOf(menu_.MegaSpinner);
    tweens.killTweensOf(&wheelTurn_);
    // The banner's edge moves at most about two pixels a step at this rate, and the three
    // motions share their steps, so the menu is drawn 30 times a second rather than 60
    // (with OpenGL on a processor every frame is the whole window).
    constexpr double pulseSteps = 30;
    const QPointF screenScale = menu_.menuScreen->scale();
    tweens.scaleTo(menu_.MegaSpinner, screenScale * 1.05, 0.6)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::PingPong)
        .stepsPerSecond(pulseSteps);
    tweens.rotateTo(menu_.MegaSpinner, 3, 0.4)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::PingPong)
        .stepsPerSecond(pulseSteps);
    // The wheel turns once in 12 s, on from where it rested.
    const double from = wheelTurn_;
    tweens
        .value(&wheelTurn_, from, from + 360, 12,
            [this](double turn) {
                wheelTurn_ = std::fmod(turn, 360.0);
                Q_EMIT wheelTurnChanged();
            })
        .loops(-1)
        .stepsPerSecond(pulseSteps);
}

void MegaSpinDailyManager::stopPulse()
{
    if (!menu_.MegaSpinner)
        return;
    context_.services.loop.tweens().killTweensOf(menu_.MegaSpinner);
    context_.services.loop.tweens().killTweensOf(&wheelTurn_);
    menu_.MegaSpinner->setScale({ 1, 1 });
    menu_.MegaSpinner->setRotation(0);
}
