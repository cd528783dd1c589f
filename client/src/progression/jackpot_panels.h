#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/node.h"

#include <QDateTime>

/// @brief The two jackpot information panels with their menu buttons, and the bonus
/// wheel's panel with its guards.
///
/// The wheel is usable only while nowTime is later than previousTime. Nothing records
/// either time, so both keep their initial value and the wheel neither opens nor spins;
/// nothing advances a spin towards its target or pays a prize either.
class JackpotPanels : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *jackPotBtn MEMBER jackPotBtn CONSTANT)
    Q_PROPERTY(Button *bigJackPotBtn MEMBER bigJackPotBtn CONSTANT)
    Q_PROPERTY(Node *jackPotPanel MEMBER jackPotPanel CONSTANT)
    Q_PROPERTY(Button *jackPotBackBtn MEMBER jackPotBackBtn CONSTANT)
    Q_PROPERTY(Node *bigJackPotPanel MEMBER bigJackPotPanel CONSTANT)
    Q_PROPERTY(Button *bigJackPotBackBtn MEMBER bigJackPotBackBtn CONSTANT)
    Q_PROPERTY(Node *spinPanel MEMBER spinPanel CONSTANT)
    Q_PROPERTY(Button *spinBtn MEMBER spinBtn CONSTANT)
    Q_PROPERTY(Node *spinPlusObj MEMBER spinPlusObj CONSTANT)

public:
    /// The panels go under @p parent, their menu buttons under @p menuScreen. Showing
    /// @p gameScreen (a table starts) hides the big jackpot panel.
    JackpotPanels(Node *parent, Node *menuScreen, Node *gameScreen, const SubsystemContext &context);

    void clickBigJackPotPanel();
    void clickBigJackPotPanelBack();
    void clickJackPotPanel();
    void clickjackPotPanelBack();
    void clickMenuWheel();
    void clickSpinWheel();
    void clickSpinPanelBack();

    Button *jackPotBtn;
    Button *bigJackPotBtn;
    Node *jackPotPanel;
    Button *jackPotBackBtn;
    Node *bigJackPotPanel;
    Button *bigJackPotBackBtn;
    Node *spinPanel;
    Button *spinBtn;
    Node *spinPlusObj;

    QDateTime previousTime;
    QDateTime nowTime;
    bool spinWheelChe = false;
    float spinWheelCount = 0;
    float spinWheelTargetValue = 0;

private:
    [[nodiscard]] bool wheelOpen() const { return nowTime > previousTime; }

    SubsystemContext context_;
};
