/*
 * Compares the text from wire::protocolDocument() with the committed file line by line, and checks
 * that it holds no "(undocumented)" marker.
 */
#include "wire/protocol_doc.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// docs/protocol.md is generated from the catalogue; this fails as soon as the two differ.
TEST(ProtocolDoc, TheCommittedDocumentIsTheGeneratedOne)
{
    const QString path = QStringLiteral(FELT_SOURCE_DIR "/docs/protocol.md");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing";
    const QStringList committed = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList generated = wire::protocolDocument().split(QLatin1Char('\n'));
    // Runs to the longer list, so missing or extra lines at the end count too. The "<end>" filler
    // keeps a missing line distinct from an empty one.
    for (qsizetype i = 0; i < std::max(committed.size(), generated.size()); ++i) {
        const QString want = generated.value(i, QStringLiteral("<end>"));
        const QString have = committed.value(i, QStringLiteral("<end>"));
        // Stops at the first difference, since one inserted line would shift the rest.
        ASSERT_EQ(have.toStdString(), want.toStdString())
            << "docs/protocol.md differs from the catalogue at line " << i + 1
            << "; regenerate it with: felt_protocol_doc " << path.toStdString();
    }
}

TEST(ProtocolDoc, DescribesEveryExtension)
{
    EXPECT_FALSE(wire::protocolDocument().contains(QStringLiteral("(undocumented)")));
}

} // namespace
