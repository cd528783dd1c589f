#pragma once

#include "controls/handler_list.h"
#include "controls/node.h"

#include <QString>
#include <functional>

/// @brief A field the player types into.
///
/// QML writes what the player types into `text` and calls submit() when the player
/// confirms; C++ reads `text`, clears it, and attaches the submit handlers.
class TextInput : public Node
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    Q_PROPERTY(bool password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)

public:
    explicit TextInput(QObject *owner = nullptr);

    [[nodiscard]] QString text() const { return text_; }
    /// Cut to maxLength characters when there is a limit.
    void setText(const QString &text);
    /// Shown while the text is empty.
    [[nodiscard]] QString placeholder() const { return placeholder_; }
    void setPlaceholder(const QString &placeholder);
    /// The text is drawn masked.
    [[nodiscard]] bool password() const { return password_; }
    void setPassword(bool password);
    /// The most characters the text may hold; 0 (the default) or less: no limit. Lowering
    /// it cuts the current text.
    [[nodiscard]] int maxLength() const { return maxLength_; }
    void setMaxLength(int maxLength);

    [[nodiscard]] View view() const override { return TextInputView; }

    /// Adds @p handler, which receives the text, after the ones already attached.
    void onSubmit(std::function<void(const QString &)> handler);
    void clearSubmit();

    /// The player confirmed the input: runs the submit handlers with the text.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void textChanged();
    void placeholderChanged();
    void passwordChanged();
    void maxLengthChanged();

private:
    [[nodiscard]] QString limited(const QString &text) const;

    QString text_;
    QString placeholder_;
    HandlerList<const QString &> handlers_;
    int maxLength_ = 0;
    bool password_ = false;
};
