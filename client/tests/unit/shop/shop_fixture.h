/*
 * Builds a complete shop for tests, with fakes for the gallery, the camera and the request sender.
 * The constructor prepares the coin flight and hides the panels before it creates the shop, which
 * receives the menu by way of menu(). What the shop does can then be read back: requests through
 * sentAs, messages through toasts, and the menu callbacks through two counters. Time moves only
 * when a test steps the loop, directly or with run.
 */
#pragma once

#include "contracts/subsystem_fixture.h"
#include "controls/label.h"
#include "platform/fake_picture_sources.h"
#include "shop/avatar_catalogue.h"
#include "shop/avatar_item.h"
#include "shop/shop_manager.h"
#include "ui/dialogue_controller.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

/// The shop on the fakes of every seam, with a menu of its own: the profile and
/// customization panels, the two avatar views and a catalogue of four avatars and four
/// frames.
struct ShopFixture : SubsystemFixture
{
    explicit ShopFixture(const QList<ShopItemData> &items = {})
    {
        ui.coinFlight().setCoinSprite(QStringLiteral("coin"));
        ui.coinFlight().setCoinAmountForClone(menuChips);
        menuChips->setText(QStringLiteral("0"));
        avaratPanel->setShown(false);
        customizationPanel->setShown(false);
        // Comes last, so the shop starts with both panels hidden and their later showing counts as
        // an opening.
        shop = std::make_unique<ShopManager>(context(), profile, profile, menu(), gallery, camera, items);
    }

    [[nodiscard]] ShopMenu menu()
    {
        // The callbacks capture this and the views are passed by address, so the fixture must stay
        // where it is while a shop uses the menu.
        return { screens.MenuScreen, avaratPanel, customizationPanel, &panelAvatar, &topAvatar, topPlayerName,
            &catalogue, [this] { ++settingsClosed; },
            [](qint64 chips) { return u'#' + QString::number(chips); }, [this] { ++profileRefreshes; } };
    }

    /// The requests of @p name, as JSON objects.
    [[nodiscard]] QList<QJsonObject> sentAs(const QString &name) const
    {
        // A request without text still counts: it is listed as an empty object, so the size of the
        // result equals the number of requests with that name.
        QList<QJsonObject> out;
        for (const FakeRequestSender::Request &r : sender.sent)
            if (r.name == name)
                out.append(QJsonDocument::fromJson(r.text.value_or(QString()).toUtf8()).object());
        return out;
    }

    [[nodiscard]] DialogueController *dialog() const
    {
        // Gives null when there is no dialogue object or it is of another type; tests check this
        // before using it.
        return qobject_cast<DialogueController *>(ui.dialogueObject());
    }

    /// Every toast text that has shown or waits to show.
    [[nodiscard]] QStringList toasts() const;

    void run(double seconds, double dt = 0.02)
    {
        // The small tolerance absorbs rounding in the summed time, so run(0.06) makes three steps
        // of 0.02 and not a fourth.
        for (double t = 0; t + 1e-9 < seconds; t += dt)
            loop.step(dt);
    }

    AvatarCatalogue catalogue { { "a0", "a1", "a2", "a3" }, { "f0", "f1", "f2", "f3" } };
    Node *avaratPanel = screens.MenuScreen->make<Node>("avaratPanel");
    Node *customizationPanel = screens.MenuScreen->make<Node>("avatarCustomizationPanel");
    Label *topPlayerName = screens.MenuScreen->make<Label>("topPlayerName");
    Label *menuChips = canvas->make<Label>("chipsTxt");
    AvatarItem panelAvatar { catalogue };
    AvatarItem topAvatar { catalogue };
    FakeGalleryPicker gallery;
    FakeCameraCapture camera;
    int settingsClosed = 0;
    int profileRefreshes = 0;
    // Declared last and so destroyed first, while the nodes, views and fakes it was given still
    // exist.
    std::unique_ptr<ShopManager> shop;
};

#include "ui/toast_message.h"

inline QStringList ShopFixture::toasts() const
{
    QStringList out;
    for (Node *child : canvas->childNodes())
        if (auto *toast = qobject_cast<ToastMessage *>(child))
            out.append(toast->toastText()->text());
    out.append(ui.toastMessageQueue());
    return out;
}
