#pragma once

#include "controls/picture.h"

/// @brief A card on the table: a picture that also says which picture it shows.
///
/// `cardName` (and the object's name) is the picture's source: the back for a face-down
/// card, the face for a face-up one. `spokenName` is what a screen reader says of it.
class Card : public Picture
{
    Q_OBJECT
    Q_PROPERTY(QString cardName READ cardName NOTIFY cardNameChanged)
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY cardNameChanged)
    Q_PROPERTY(bool dimmed READ dimmed NOTIFY dimmedChanged)

public:
    using Picture::Picture;

    [[nodiscard]] QString cardName() const { return cardName_; }
    [[nodiscard]] QString spokenName() const { return spokenName_; }
    /// Shows @p sprite and names the card after it; @p spokenName says which card it is,
    /// or is empty for a card seen from the back.
    void show(const QString &sprite, const QString &spokenName = {})
    {
        setSource(sprite);
        setObjectName(sprite);
        const QString spoken = spokenName.isEmpty() ? QStringLiteral("Face-down card") : spokenName;
        if (cardName_ != sprite || spokenName_ != spoken) {
            cardName_ = sprite;
            spokenName_ = spoken;
            Q_EMIT cardNameChanged();
        }
    }

    /// A card that is not part of the hand being shown is drawn darker.
    [[nodiscard]] bool dimmed() const { return dimmed_; }
    void setDimmed(bool dimmed)
    {
        if (dimmed_ != dimmed) {
            dimmed_ = dimmed;
            Q_EMIT dimmedChanged();
        }
    }

Q_SIGNALS:
    void cardNameChanged();
    void dimmedChanged();

private:
    QString cardName_;
    QString spokenName_ = QStringLiteral("Face-down card");
    bool dimmed_ = false;
};
