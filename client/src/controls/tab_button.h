#pragma once

#include "controls/button.h"
#include "controls/picture.h"

/// @brief A tab of a tabbed panel: a button whose `look` shows whether it is the selected
/// tab (the panel sets the look's source to its selected or its normal picture).
class TabButton : public Button
{
    Q_OBJECT
    Q_PROPERTY(Picture *look MEMBER look CONSTANT)

public:
    explicit TabButton(QObject *owner = nullptr);

    Picture *look;
};
