/*
 * Checks how sign-in settings are layered: built-in values first, then a JSON file, then command
 * line options. Each layer replaces just the settings it names.
 */
#include "contracts/app_config.h"

#include <QCommandLineParser>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

TEST(SignInSettings, ComeFromTheFileAndTheCommandLineNeverFromCode)
{
    const AppConfig builtIn = AppConfig::builtIn();
    // The guest account's domain begins with the at sign that follows the device identifier.
    EXPECT_TRUE(builtIn.guestEmailDomain.startsWith(u'@'));
    EXPECT_EQ(builtIn.guestPassword.size(), 19);

    // Closing flushes the text before fromFile opens it by name; the file itself stays on disk
    // until this object is destroyed.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(R"({"guestPassword":"from-the-file","webClientId":"file-client"})");
    file.close();
    AppConfig config = AppConfig::fromFile(file.fileName());
    EXPECT_EQ(config.guestPassword, QStringLiteral("from-the-file"));
    // The file has no such key, so the built-in value must survive.
    EXPECT_EQ(config.guestEmailDomain, builtIn.guestEmailDomain);

    QCommandLineParser parser;
    parser.addOptions(AppConfig::commandLineOptions());
    // The first entry stands for the program name and is not parsed as an option.
    ASSERT_TRUE(
        parser.parse({ "felt", "--google-client-id", "cli-client", "--guest-email-domain", "@cli.example" }));
    config.apply(AppConfig::commandLineOverrides(parser));
    EXPECT_EQ(config.webClientId, QStringLiteral("cli-client"));
    EXPECT_EQ(config.guestEmailDomain, QStringLiteral("@cli.example"));
    EXPECT_EQ(config.guestPassword, QStringLiteral("from-the-file")) << "options not given change nothing";
}

} // namespace
