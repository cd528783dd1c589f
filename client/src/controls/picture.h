#pragma once

#include "controls/node.h"

#include <QColor>
#include <QString>

/// @brief An image: which picture, its tint, how much of it is filled in.
///
/// `source` names the picture (an asset name or a URL; empty: no picture); the layout
/// resolves it. The tint multiplies the picture's colours (white leaves them as they
/// are). `fillAmount` shows that share of the picture, as the turn timer's ring empties.
class Picture : public Node
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(double fillAmount READ fillAmount WRITE setFillAmount NOTIFY fillAmountChanged)
    Q_PROPERTY(bool preserveAspect READ preserveAspect WRITE setPreserveAspect NOTIFY preserveAspectChanged)

public:
    explicit Picture(QObject *owner = nullptr);

    [[nodiscard]] QString source() const { return source_; }
    void setSource(const QString &source);
    [[nodiscard]] QColor tint() const { return tint_; }
    void setTint(const QColor &tint);
    /// 0 (nothing) to 1 (the whole picture); other values are clamped.
    [[nodiscard]] double fillAmount() const { return fillAmount_; }
    void setFillAmount(double amount);
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve);

    [[nodiscard]] View view() const override { return PictureView; }

Q_SIGNALS:
    void sourceChanged();
    void tintChanged();
    void fillAmountChanged();
    void preserveAspectChanged();

private:
    QString source_;
    QColor tint_ { Qt::white };
    double fillAmount_ = 1;
    bool preserveAspect_ = false;
};
