/*
 * Adds one child picture, "look", to what Button provides.
 */
#include "controls/tab_button.h"

TabButton::TabButton(QObject *owner)
    : Button(owner)
    , look(make<Picture>("look"))
{ }
