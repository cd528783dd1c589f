#pragma once

#include "platform/share_sheet.h"

#include <QList>

/// @brief A share sheet that records what it was asked to share and answers with @ref reply.
class FakeShareSheet : public ShareSheet
{
public:
    struct Shared
    {
        QString subject;
        QString text;
    };

    void share(const QString &subject, const QString &text, Done done) override
    {
        shared.append({ subject, text });
        if (done)
            done(reply);
    }

    QList<Shared> shared;
    ShareResult reply { QStringLiteral("completed"), QStringLiteral("test") };
};
