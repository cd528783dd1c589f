#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/slider.h"

#include <QList>
#include <QString>

class AudioManager;
class FrameLoop;
class Profile;
class RequestSender;
struct ChipFormats;
struct StartingValues;

/// @brief The local player's action panel: fold, check or call, bet, raise with its raise
/// panel (a slider from the minimum raise to the whole stack, four labels, plus, minus,
/// half, full and all in, and the quick bets: half the pot, three quarters, the pot).
///
/// It never judges what is legal: "StartPlay" decides which buttons show and sets the
/// amounts; each choice sends one request and hides the panel.
class YouPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *BetBtnObj MEMBER BetBtnObj CONSTANT)
    Q_PROPERTY(Button *CallBtnObj MEMBER CallBtnObj CONSTANT)
    Q_PROPERTY(Button *CheckBtnObj MEMBER CheckBtnObj CONSTANT)
    Q_PROPERTY(Button *ConfirmBtnObj MEMBER ConfirmBtnObj CONSTANT)
    Q_PROPERTY(Button *RaiseBtnObj MEMBER RaiseBtnObj CONSTANT)
    Q_PROPERTY(Button *FoldBtnObj MEMBER FoldBtnObj CONSTANT)
    Q_PROPERTY(Label *CallBtnText MEMBER CallBtnText CONSTANT)
    Q_PROPERTY(Node *RaisePanel MEMBER RaisePanel CONSTANT)
    Q_PROPERTY(Slider *RaisePanelSlider MEMBER RaisePanelSlider CONSTANT)
    Q_PROPERTY(Label *RaisePanelTitleTxt MEMBER RaisePanelTitleTxt CONSTANT)
    Q_PROPERTY(QList<Label *> RaisePanelSliderValues MEMBER RaisePanelSliderValues CONSTANT)
    Q_PROPERTY(Button *RaisePanelCloseBtn MEMBER RaisePanelCloseBtn CONSTANT)
    Q_PROPERTY(Button *AllInRaisePanelBtn MEMBER AllInRaisePanelBtn CONSTANT)
    Q_PROPERTY(Button *HalfPotBtn MEMBER HalfPotBtn CONSTANT)
    Q_PROPERTY(Button *FullPotBtn MEMBER FullPotBtn CONSTANT)
    Q_PROPERTY(Button *PlusBtn MEMBER PlusBtn CONSTANT)
    Q_PROPERTY(Button *MinusBtn MEMBER MinusBtn CONSTANT)
    Q_PROPERTY(QList<Button *> QuickBetBtns MEMBER QuickBetBtns CONSTANT)
    Q_PROPERTY(QList<Label *> QuickBetTxts MEMBER QuickBetTxts CONSTANT)

public:
    struct Services
    {
        RequestSender &sender;
        AudioManager &audio;
        FrameLoop &loop;
        const Profile &profile;
        const StartingValues &startingValues;
        const ChipFormats &chips;
    };

    explicit YouPanelManager(Services services, QObject *owner = nullptr);

    // Called by the hand flow.
    void ShowBetAction();
    void ShowCheckAction();
    /// @p exact: the full form of an amount that @p callBtnText shortens.
    void ShowCallAction(const QString &callBtnText, bool showRaise, const QString &exact = {});
    void ShowYouPanel();
    void HideYouPanel();

    // Bound to the controls.
    void BetBtnClicked();
    void CallBtnClicked();
    void CheckBtnClicked();
    void ClickFold();
    void RaiseBtnClick();
    void RaisePanelCloseBtnClicked();
    void OnConfirmButtonClicked();
    void ClickAllInRaisePanelBtn();
    void ClickHalfPotBtn();
    void ClickFullPotBtn();
    void ClickPlus();
    void ClickMinus();
    void OnSliderChanged(double value);
    /// Sets the raise to quick bet @p index, as Half and Full set theirs.
    void ClickQuickBet(int index);

    /// What quick bet @p index adds: the call plus its share of the pot after the call,
    /// never below the minimum raise nor above the stack.
    [[nodiscard]] qint64 quickBet(int index) const;

    /// A desktop shortcut: F fold, C check or call, B bet, R raise, Enter confirm, Escape
    /// close the raise panel, A all in, H half, "+" and "-" step the raise, 1, 2 and 3 the
    /// quick bets (half the pot, three quarters, the pot). It presses the
    /// same control the player would, and only while the panel and that control are
    /// shown. Returns whether a control was pressed. @p key is a Qt::Key.
    Q_INVOKABLE bool onShortcut(int key);

    Button *FoldBtnObj = make<Button>("FoldBtnObj");
    Button *BetBtnObj = make<Button>("BetBtnObj");
    Button *CheckBtnObj = make<Button>("CheckBtnObj");
    Button *CallBtnObj = make<Button>("CallBtnObj");
    Label *CallBtnText = CallBtnObj->make<Label>("CallBtnText");
    Button *RaiseBtnObj = make<Button>("RaiseBtnObj");
    Button *ConfirmBtnObj = make<Button>("ConfirmBtnObj");
    Node *RaisePanel = make<Node>("RaisePanel");
    Label *RaisePanelTitleTxt = RaisePanel->make<Label>("RaisePanelTitleTxt");
    Slider *RaisePanelSlider = RaisePanel->make<Slider>("RaisePanelSlider");
    QList<Label *> RaisePanelSliderValues;
    Button *RaisePanelCloseBtn = RaisePanel->make<Button>("RaisePanelCloseBtn");
    Button *AllInRaisePanelBtn = RaisePanel->make<Button>("AllInRaisePanelBtn");
    Button *HalfPotBtn = RaisePanel->make<Button>("HalfPotBtn");
    Button *FullPotBtn = RaisePanel->make<Button>("FullPotBtn");
    Button *PlusBtn = RaisePanel->make<Button>("PlusBtn");
    Button *MinusBtn = RaisePanel->make<Button>("MinusBtn");
    /// The quick bets in the order of quickBetShares, each with the amount it would add.
    QList<Button *> QuickBetBtns;
    QList<Label *> QuickBetTxts;

    /// A quick bet's share of the pot after the call, and its caption.
    struct QuickBetShare
    {
        qint64 numerator;
        qint64 denominator;
        const char16_t *caption;
    };
    static constexpr QuickBetShare quickBetShares[] = {
        { 1, 2, u"\u00bd Pot" },
        { 3, 4, u"\u00be Pot" },
        { 1, 1, u"Pot" },
    };

    /// The earliest loop time at which the slider may tick again, and the gap between ticks.
    double nextSoundTime = 0;
    double soundCooldown = 0.07;

    // The turn's amounts, set by "StartPlay" for the local player.
    qint64 raiseValue = 0;
    qint64 rTotalChips = 0;
    qint64 initRaiseValue = 0;
    /// The chips in the middle before the player's call (the pot and every bet on the felt),
    /// and the call; a pot below 0 is unknown, and the quick bets are not offered.
    qint64 potValue = -1;
    qint64 callValue = 0;

private:
    template<typename Record> void sendChoice();
    void setRaise(qint64 value);

    Services services_;
};
