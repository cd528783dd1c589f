/*
 * Opens and closes two jackpot panels from buttons on the menu screen and guards a wheel panel.
 * The jackpot handlers only switch the shown state of nodes built in the constructor and ask
 * nothing of the server. The wheel's methods share wheelOpen as their gate and spinWheelChe as the
 * mark of a started spin, which keeps the wheel panel from being closed.
 */
#include "progression/jackpot_panels.h"

#include "platform/random.h"
#include "progression/panel_parts.h"

// Each back button is made by its own panel, so the header must keep every panel declared before
// its button: members are initialised in declaration order.
JackpotPanels::JackpotPanels(
    Node *parent, Node *menuScreen, Node *gameScreen, const SubsystemContext &context)
    : Node(parent)
    , jackPotBtn(menuScreen->make<Button>("jackPotBtn"))
    , bigJackPotBtn(menuScreen->make<Button>("bigJackPotBtn"))
    , jackPotPanel(parent->make<Node>("jackPotPanel"))
    , jackPotBackBtn(jackPotPanel->make<Button>("jackPotBackBtn"))
    , bigJackPotPanel(parent->make<Node>("bigJackPotPanel"))
    , bigJackPotBackBtn(bigJackPotPanel->make<Button>("bigJackPotBackBtn"))
    , spinPanel(parent->make<Node>("spinPanel"))
    , spinBtn(spinPanel->make<Button>("spinBtn"))
    , spinPlusObj(spinPanel->make<Node>("spinPlusObj"))
    , context_(context)
{
    setObjectName(QStringLiteral("jackpotPanels"));
    captioned(jackPotBtn, QStringLiteral("Jackpot"));
    captioned(bigJackPotBtn, QStringLiteral("Big Jackpot"));
    captioned(jackPotBackBtn, QStringLiteral("Close"));
    captioned(bigJackPotBackBtn, QStringLiteral("Close"));
    captioned(spinBtn, QStringLiteral("Spin"));
    jackPotBtn->onPress([this] { clickJackPotPanel(); });
    bigJackPotBtn->onPress([this] { clickBigJackPotPanel(); });
    jackPotBackBtn->onPress([this] { clickjackPotPanelBack(); });
    bigJackPotBackBtn->onPress([this] { clickBigJackPotPanelBack(); });
    spinBtn->onPress([this] { clickSpinWheel(); });
    for (Node *panel : { jackPotPanel, bigJackPotPanel, spinPanel })
        panel->setShown(false);
    spinBtn->setShown(false);
    spinPlusObj->setShown(false);
    // Only the big jackpot panel is closed here; jackPotPanel keeps its state. Passing this as
    // context lets Qt drop the connection when this node is destroyed.
    connect(gameScreen, &Node::shownChanged, this, [this, gameScreen] {
        if (gameScreen->shown())
            bigJackPotPanel->setShown(false);
    });
}

void JackpotPanels::clickBigJackPotPanel()
{
    bigJackPotPanel->setShown(true);
}

void JackpotPanels::clickBigJackPotPanelBack()
{
    bigJackPotPanel->setShown(false);
}

void JackpotPanels::clickJackPotPanel()
{
    jackPotPanel->setShown(true);
}

void JackpotPanels::clickjackPotPanelBack()
{
    jackPotPanel->setShown(false);
}

void JackpotPanels::clickMenuWheel()
{
    if (!wheelOpen())
        return;
    spinPanel->setShown(true);
    spinBtn->setShown(true);
}

void JackpotPanels::clickSpinWheel()
{
    // Tested again because spinBtn calls this directly, without going through clickMenuWheel.
    if (!wheelOpen())
        return;
    spinWheelCount = 0;
    spinWheelChe = true;
    spinWheelTargetValue = 400.0F + float(context_.services.random.range(0, 99));
}

void JackpotPanels::clickSpinPanelBack()
{
    if (spinWheelChe)
        return;
    spinPanel->setShown(false);
    spinPlusObj->setShown(false);
}
