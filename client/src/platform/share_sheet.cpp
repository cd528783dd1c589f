/*
 * Copies the shared text to the clipboard, tells the player, then reports to the caller; the
 * subject is ignored and either callback may be empty.
 */
#include "platform/share_sheet.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardShareSheet::ClipboardShareSheet(std::function<void(const QString &)> notify)
    : notify_(std::move(notify))
{ }

void ClipboardShareSheet::share(const QString &, const QString &text, Done done)
{
    // The clipboard belongs to QGuiApplication, so a plain QCoreApplication counts as unavailable
    // too.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) {
        if (done)
            done({ QStringLiteral("unavailable"), QString() });
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    if (notify_)
        notify_(QStringLiteral("Invitation copied to the clipboard"));
    if (done)
        done({ QStringLiteral("copied"), QStringLiteral("clipboard") });
}
