/*
 * Checks how avatar and frame numbers turn into pictures, first in the catalogue by itself and
 * then in the view that draws a player. The catalogue answers a number with a source string, and
 * the view puts that string into its image and into a frame picture it creates under a parent
 * node. The cases centre on numbers that have no entry and on repeated draws.
 */
#include "shop/avatar_catalogue.h"
#include "shop/avatar_item.h"

#include <gtest/gtest.h>

namespace {

TEST(AvatarCatalogue, NumbersOutsideTheCatalogueGiveTheFreeLook)
{
    // The lists differ in length on purpose: 2 is the last avatar but already past the last frame,
    // so it must give "a2" together with "f0".
    const AvatarCatalogue catalogue { { "a0", "a1", "a2" }, { "f0", "f1" } };
    struct Case
    {
        qint32 index;
        const char *sprite, *frame;
    };
    for (const Case c :
        { Case { 0, "a0", "f0" }, Case { 1, "a1", "f1" }, Case { 2, "a2", "f0" }, Case { 3, "a0", "f0" },
            Case { -1, "a0", "f0" }, Case { std::numeric_limits<qint32>::min(), "a0", "f0" } }) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(catalogue.GetAvatarSprite(c.index), QLatin1String(c.sprite));
        EXPECT_EQ(catalogue.GetAvatarFrameObject(c.index), QLatin1String(c.frame));
    }
    // With empty lists there is no entry 0 to fall back on, so the answer is an empty string.
    EXPECT_EQ(AvatarCatalogue {}.GetAvatarSprite(0), QString());
}

TEST(AvatarCatalogue, ReadsTheAssetCatalogueLists)
{
    const AvatarCatalogue catalogue = AvatarCatalogue::fromAssetCatalogue(
        R"({"avatars":["avatars/0.svg","avatars/1.svg"],"frames":["frames/0.svg"]})",
        QStringLiteral("qrc:/assets/"));
    EXPECT_EQ(
        catalogue.AvatarSprites, (QStringList { "qrc:/assets/avatars/0.svg", "qrc:/assets/avatars/1.svg" }));
    EXPECT_EQ(catalogue.AvatarFrames, QStringList { "qrc:/assets/frames/0.svg" });
}

TEST(AvatarItem, EachDrawLeavesExactlyOneFrame)
{
    const AvatarCatalogue catalogue { { "a0", "a1" }, { "f0", "f1" } };
    AvatarItem item(catalogue);
    wire::PlayerData player;
    player.Name = QStringLiteral("Ada");
    player.Avatar = 1;
    player.Frame = 1;
    item.SetPlayerData(player);
    // Drawing the same player twice shows that the old frame is replaced; a draw that only added
    // would leave two children.
    item.SetPlayerData(player);
    EXPECT_EQ(item.AvatarName->text(), QStringLiteral("Ada"));
    EXPECT_EQ(item.AvatarImage->source(), QStringLiteral("a1"));
    ASSERT_EQ(item.AvatarFrameParent->childCount(), 1);
    auto *frame = qobject_cast<Picture *>(item.AvatarFrameParent->childAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->source(), QStringLiteral("f1"));
    EXPECT_EQ(frame->localPosition(), QPointF(0, 0));

    wire::PlayerData look; // no name, a frame outside the catalogue
    look.Frame = 9;
    item.SetPlayerData(look);
    EXPECT_EQ(item.AvatarName->text(), QString());
    ASSERT_EQ(item.AvatarFrameParent->childCount(), 1);
    EXPECT_EQ(qobject_cast<Picture *>(item.AvatarFrameParent->childAt(0))->source(), QStringLiteral("f0"));
}

} // namespace
