#pragma once

#include <QString>
#include <functional>

/// @brief What the share sheet reports back: how it ended and where the text went.
struct ShareResult
{
    QString result;
    QString target;
};

/// @brief The system share sheet: hands a text to whatever the player picks.
class ShareSheet
{
public:
    using Done = std::function<void(const ShareResult &)>;

    virtual ~ShareSheet() = default;

    /// Offers @p text (with @p subject where the target has one); @p done gets the outcome.
    virtual void share(const QString &subject, const QString &text, Done done) = 0;
};

/// @brief The desktop's share sheet: the text goes to the clipboard and the player is told.
///
/// Needs a QGuiApplication; without one nothing is copied and the result is "unavailable".
class ClipboardShareSheet : public ShareSheet
{
public:
    /// @p notify tells the player that the text was copied (a toast).
    explicit ClipboardShareSheet(std::function<void(const QString &)> notify);

    void share(const QString &subject, const QString &text, Done done) override;

private:
    std::function<void(const QString &)> notify_;
};
