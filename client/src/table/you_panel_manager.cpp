/*
 * Turns the local player's button presses, slider moves and shortcuts into one request for the
 * turn. The hand flow sets the turn's amounts, picks the buttons with one of the ShowBetAction,
 * ShowCheckAction and ShowCallAction methods, and opens the panel with ShowYouPanel, which reads
 * those amounts. The raise controls change raiseValue only, and nothing is sent until Confirm.
 * Fold, check, call and bet send at once. Each sent choice hides the panel, which also makes
 * onShortcut refuse further keys.
 */
#include "table/you_panel_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/starting_values.h"
#include "contracts/table_seams.h"
#include "platform/frame_loop.h"
#include "ui/audio_manager.h"

#include <algorithm>
#include <cmath>

// The controls already exist here, built by the member initialisers in the header, so the body
// only captions and connects them.
YouPanelManager::YouPanelManager(Services services, QObject *owner)
    : Node(owner)
    , services_(services)
{
    // The call button is left out of the fixed captions because ShowCallAction rewrites its label
    // with the amount.
    CallBtnObj->setLabel(CallBtnText);
    const std::pair<Button *, const char16_t *> captions[] = {
        { FoldBtnObj, u"Fold" },
        { BetBtnObj, u"Bet" },
        { CheckBtnObj, u"Check" },
        { RaiseBtnObj, u"Raise" },
        { ConfirmBtnObj, u"Confirm" },
        { RaisePanelCloseBtn, u"Close" },
        { AllInRaisePanelBtn, u"All In" },
        { HalfPotBtn, u"Half" },
        { FullPotBtn, u"Full" },
        { PlusBtn, u"More" },
        { MinusBtn, u"Less" },
    };
    for (const auto &[button, text] : captions)
        captioned(button, QString::fromUtf16(text));
    for (int i = 0; i < 4; ++i)
        RaisePanelSliderValues.append(RaisePanel->make<Label>(QStringLiteral("SliderValue%1").arg(i)));
    for (int i = 0; i < int(std::size(quickBetShares)); ++i) {
        auto *button = RaisePanel->make<Button>(QStringLiteral("QuickBetBtn%1").arg(i));
        captioned(button, QString::fromUtf16(quickBetShares[i].caption));
        button->onPress([this, i] { ClickQuickBet(i); });
        QuickBetBtns.append(button);
        QuickBetTxts.append(button->make<Label>(QStringLiteral("QuickBetTxt%1").arg(i)));
    }
    // The slider may stop between whole chips, so OnSliderChanged rounds what it reports.
    RaisePanelSlider->setWholeNumbers(false);

    BetBtnObj->onPress([this] { BetBtnClicked(); });
    CallBtnObj->onPress([this] { CallBtnClicked(); });
    CheckBtnObj->onPress([this] { CheckBtnClicked(); });
    FoldBtnObj->onPress([this] { ClickFold(); });
    RaiseBtnObj->onPress([this] { RaiseBtnClick(); });
    ConfirmBtnObj->onPress([this] { OnConfirmButtonClicked(); });
    RaisePanelCloseBtn->onPress([this] { RaisePanelCloseBtnClicked(); });
    AllInRaisePanelBtn->onPress([this] { ClickAllInRaisePanelBtn(); });
    HalfPotBtn->onPress([this] { ClickHalfPotBtn(); });
    FullPotBtn->onPress([this] { ClickFullPotBtn(); });
    PlusBtn->onPress([this] { ClickPlus(); });
    MinusBtn->onPress([this] { ClickMinus(); });

    RaisePanel->setShown(false);
    ConfirmBtnObj->setShown(false);
    setShown(false);
}

// This and the next two methods set all five buttons they deal with, so nothing is left over from
// an earlier turn, an open raise's Confirm included. The fold button is not touched.
void YouPanelManager::ShowBetAction()
{
    BetBtnObj->setShown(true);
    CheckBtnObj->setShown(false);
    CallBtnObj->setShown(false);
    ConfirmBtnObj->setShown(false);
    RaiseBtnObj->setShown(true);
}

void YouPanelManager::ShowCheckAction()
{
    BetBtnObj->setShown(false);
    CheckBtnObj->setShown(true);
    CallBtnObj->setShown(false);
    ConfirmBtnObj->setShown(false);
    RaiseBtnObj->setShown(true);
}

// A false showRaise leaves the player with fold and call only.
void YouPanelManager::ShowCallAction(const QString &callBtnText, bool showRaise, const QString &exact)
{
    BetBtnObj->setShown(false);
    CheckBtnObj->setShown(false);
    CallBtnObj->setShown(true);
    CallBtnText->setText(callBtnText, exact);
    ConfirmBtnObj->setShown(false);
    RaiseBtnObj->setShown(showRaise);
}

// Needs rTotalChips, initRaiseValue, potValue and callValue to be set beforehand, since the
// labels, the slider's range and the quick bets are worked out here once.
void YouPanelManager::ShowYouPanel()
{
    setShown(true);
    RaisePanel->setShown(false);
    // Clearing first keeps a single handler on the slider however many turns open the panel.
    RaisePanelSlider->clearChanged();
    RaisePanelSlider->onChanged([this](double value) { OnSliderChanged(value); });

    static constexpr std::pair<qint64, qint64> quarters[] = { { 1, 4 }, { 1, 2 }, { 3, 4 } };
    for (int i = 0; i < 3; ++i) {
        // Dividing before multiplying keeps large stacks from overflowing, and the second term
        // restores what the division dropped. Three quarters of 1003 is 250 * 3 = 750 plus 3 * 3 /
        // 4 = 2, giving 752.
        const qint64 share = rTotalChips / quarters[i].second * quarters[i].first
            + rTotalChips % quarters[i].second * quarters[i].first / quarters[i].second;
        // A share below the minimum raise is labelled with the minimum, as the slider cannot go
        // lower.
        services_.chips.showCompact(*RaisePanelSliderValues[i], std::max(share, initRaiseValue));
    }
    RaisePanelSliderValues[3]->setText(QStringLiteral("All In"));

    RaisePanelSlider->setMinimum(double(initRaiseValue));
    RaisePanelSlider->setMaximum(double(rTotalChips));
    RaisePanelSlider->setValue(double(initRaiseValue));
    services_.chips.showCompact(*RaisePanelTitleTxt, initRaiseValue);

    for (int i = 0; i < QuickBetBtns.size(); ++i) {
        // An unknown pot hides the buttons; their labels are still filled, with quickBet counting
        // that pot as 0.
        QuickBetBtns[i]->setShown(potValue >= 0);
        services_.chips.showCompact(*QuickBetTxts[i], quickBet(i));
    }
}

void YouPanelManager::HideYouPanel()
{
    setShown(false);
}

// Serves the records that need only the player and the room. Both are read at the moment of
// sending. A raise also carries an amount, so OnConfirmButtonClicked builds its own record.
template<typename Record> void YouPanelManager::sendChoice()
{
    Record record;
    record.ID = QString::number(services_.profile.myPlayerData().ID);
    record.Room = QString::number(services_.startingValues.room);
    services_.sender.send(record);
}

void YouPanelManager::BetBtnClicked()
{
    sendChoice<wire::BetData>();
    HideYouPanel();
}

void YouPanelManager::CallBtnClicked()
{
    // A call travels as a bet: the server knows the amount to call.
    sendChoice<wire::BetData>();
    HideYouPanel();
}

void YouPanelManager::CheckBtnClicked()
{
    sendChoice<wire::CheckData>();
    HideYouPanel();
}

void YouPanelManager::ClickFold()
{
    sendChoice<wire::FoldData>();
    HideYouPanel();
}

// Sends nothing: it opens the raise panel and puts Confirm in the place of Raise.
void YouPanelManager::RaiseBtnClick()
{
    services_.chips.showCompact(*RaisePanelTitleTxt, raiseValue);
    RaisePanel->setShown(true);
    ConfirmBtnObj->setShown(true);
    RaiseBtnObj->setShown(false);
    services_.audio.PlaySfx(SfxType::ButtonClick);
}

void YouPanelManager::RaisePanelCloseBtnClicked()
{
    RaisePanel->setShown(false);
    ConfirmBtnObj->setShown(false);
    RaiseBtnObj->setShown(true);
}

void YouPanelManager::OnConfirmButtonClicked()
{
    wire::RaiseData record;
    record.Raise = QString::number(raiseValue);
    record.ID = QString::number(services_.profile.myPlayerData().ID);
    record.Room = QString::number(services_.startingValues.room);
    services_.sender.send(record);
    HideYouPanel();
    // HideYouPanel hides only the outer node, so the raise panel and its buttons are put back to
    // their closed state here.
    RaisePanel->setShown(false);
    ConfirmBtnObj->setShown(false);
    RaiseBtnObj->setShown(true);
}

// The buttons that set an amount all come through here, which keeps the value to be sent, the
// title and the slider in step.
void YouPanelManager::setRaise(qint64 value)
{
    raiseValue = value;
    services_.chips.showCompact(*RaisePanelTitleTxt, raiseValue);
    RaisePanelSlider->setValue(double(raiseValue));
}

void YouPanelManager::ClickAllInRaisePanelBtn()
{
    setRaise(rTotalChips);
}

void YouPanelManager::ClickFullPotBtn()
{
    setRaise(rTotalChips);
}

void YouPanelManager::ClickHalfPotBtn()
{
    setRaise(rTotalChips / 2);
}

// One step is the minimum raise, and the last step is cut at the stack: with a minimum of 50 and a
// stack of 200, 180 goes to 200, not 230.
void YouPanelManager::ClickPlus()
{
    const qint64 next = raiseValue + initRaiseValue;
    setRaise(next < rTotalChips ? next : rTotalChips);
}

// Steps down by the same amount and stops at the minimum: with a minimum of 50, 80 goes to 50, not
// 30.
void YouPanelManager::ClickMinus()
{
    const qint64 next = raiseValue - initRaiseValue;
    setRaise(next > initRaiseValue ? next : initRaiseValue);
}

qint64 YouPanelManager::quickBet(int index) const
{
    const QuickBetShare &share = quickBetShares[index];
    // Wide enough that no amount a server sends can overflow on the way.
    const __int128 call = std::max<qint64>(callValue, 0);
    const __int128 after = __int128(std::max<qint64>(potValue, 0)) + call;
    // The call is first added to the pot, then paid again on top of the share. With 100 in the pot
    // and 20 to call, half the pot is 20 + 120 * 1 / 2 = 80. Multiplying before dividing loses
    // less to rounding, and a fraction of a chip is dropped.
    const __int128 bet = call + after * share.numerator / share.denominator;
    return qint64(std::max<__int128>(initRaiseValue, std::min<__int128>(bet, rTotalChips)));
}

void YouPanelManager::ClickQuickBet(int index)
{
    setRaise(quickBet(index));
}

void YouPanelManager::OnSliderChanged(double value)
{
    // Rounds to the nearest chip, so that the title and the amount sent agree.
    const auto v = qint64(std::nearbyint(value));
    services_.chips.showCompact(*RaisePanelTitleTxt, v);
    raiseValue = v;
    const double now = services_.loop.time();
    // A drag reports many values in a row; the gap limits the sound, not the updates. After a tick
    // at 10.00 the next can come at 10.07.
    if (now >= nextSoundTime) {
        nextSoundTime = now + soundCooldown;
        services_.audio.PlaySfx(SfxType::CoinCollect);
    }
}

bool YouPanelManager::onShortcut(int key)
{
    Button *target = nullptr;
    switch (key) {
    case Qt::Key_F:
        target = FoldBtnObj;
        break;
    case Qt::Key_C:
        // Check and call share a key. When neither is shown the choice falls on the call button,
        // and the test further down refuses it.
        target = CheckBtnObj->shown() ? CheckBtnObj : CallBtnObj;
        break;
    case Qt::Key_B:
        target = BetBtnObj;
        break;
    case Qt::Key_R:
        target = RaiseBtnObj;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        target = ConfirmBtnObj;
        break;
    case Qt::Key_Escape:
        target = RaisePanelCloseBtn;
        break;
    case Qt::Key_A:
        target = AllInRaisePanelBtn;
        break;
    case Qt::Key_H:
        target = HalfPotBtn;
        break;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so the bare key works as well.
    case Qt::Key_Equal:
        target = PlusBtn;
        break;
    case Qt::Key_Minus:
        target = MinusBtn;
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        // Qt's digit key codes follow one another, so key 1 gives index 0 and key 3 gives index 2.
        target = QuickBetBtns[key - Qt::Key_1];
        break;
    default:
        return false;
    }
    // A button inside a closed raise panel may itself be marked as shown; effectiveShown also
    // takes its parents into account. Returning false tells the caller that the key was not used.
    if (!effectiveShown() || !target->effectiveShown() || !target->interactable())
        return false;
    target->press();
    return true;
}
