#pragma once

#include "controls/button.h"
#include "controls/label.h"

#include <QString>

namespace shop {

/// Gives @p button the caption @p text, which the layout may draw and assistive technology
/// reads as the button's name.
inline Button *captioned(Button *button, const QString &text)
{
    auto *label = button->make<Label>(u"Text");
    label->setText(text);
    button->setLabel(label);
    return button;
}

} // namespace shop
