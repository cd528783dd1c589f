/*
 * Creates the four screen nodes under the canvas and switches between three of them through their
 * shown flags. Each switch shows the new screen before hiding the other two, so it passes through
 * no moment with all three off.
 */
#include "contracts/screens.h"

#include "controls/node.h"

Screens::Screens(Node *canvas)
    : Canvas(canvas)
    , splashScreen(canvas->make<Node>("splashScreen"))
    , LoginScreen(canvas->make<Node>("LoginScreen"))
    , MenuScreen(canvas->make<Node>("MenuScreen"))
    , GameScreen(canvas->make<Node>("GameScreen"))
{ }

void Screens::LoadMenuScene()
{
    MenuScreen->setShown(true);
    GameScreen->setShown(false);
    LoginScreen->setShown(false);
}

void Screens::LoadGameScene()
{
    GameScreen->setShown(true);
    MenuScreen->setShown(false);
    LoginScreen->setShown(false);
}

void Screens::LoadLoginScene()
{
    LoginScreen->setShown(true);
    MenuScreen->setShown(false);
    GameScreen->setShown(false);
}
