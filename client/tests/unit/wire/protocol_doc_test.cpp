/*
 * Keeps the generated protocol documents honest in two ways. The first two tests compare the
 * committed Markdown and JSON with what the catalogue generates now, through expectCommitted().
 * The others examine the generated text itself, so they can fail even when the committed copies
 * are up to date.
 */
#include "wire/catalogue.h"
#include "wire/protocol_doc.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The committed file at path against what the catalogue generates, line by line.
void expectCommitted(const char *name, const QString &generatedText)
{
    const QString path = QStringLiteral(FELT_SOURCE_DIR "/docs/") + QLatin1String(name);
    QFile file(path);
    // A fatal assertion returns from this helper only, which is enough because each caller does
    // nothing after it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing";
    const QStringList committed = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList generated = generatedText.split(QLatin1Char('\n'));
    // Running to the longer length catches missing and surplus lines. If the file lacks the final
    // newline, "a" splits into one line and "a\n" into two, so the second compares "<end>" with
    // "".
    for (qsizetype i = 0; i < std::max(committed.size(), generated.size()); ++i) {
        const QString want = generated.value(i, QStringLiteral("<end>"));
        const QString have = committed.value(i, QStringLiteral("<end>"));
        // Stops at the first difference, since one inserted line would shift and fail all those
        // after it.
        ASSERT_EQ(have.toStdString(), want.toStdString())
            << "docs/" << name << " differs from the catalogue at line " << i + 1
            << "; regenerate docs/protocol.md and docs/protocol.json with: ninja felt_protocol_doc_update";
    }
}

// docs/protocol.md and docs/protocol.json are generated from the catalogue; these fail as
// soon as either differs.
TEST(ProtocolDoc, TheCommittedDocumentIsTheGeneratedOne)
{
    expectCommitted("protocol.md", wire::protocolDocument());
}

TEST(ProtocolDoc, TheCommittedListIsTheGeneratedOne)
{
    expectCommitted("protocol.json", wire::protocolList());
}

// The list is JSON that names every event of the catalogue once per direction, and every
// record it names has its fields.
TEST(ProtocolDoc, TheListIsValidJsonWithEveryRecordItNames)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(wire::protocolList().toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject records = doc.object().value(QStringLiteral("records")).toObject();
    qsizetype events = 0;
    for (const char *direction : { "requests", "received" }) {
        // Fresh for each direction, because an event may be both requested and received.
        QSet<QString> seen;
        for (const QJsonValue e : doc.object().value(QLatin1String(direction)).toArray()) {
            const QString name = e.toObject().value(QStringLiteral("event")).toString();
            EXPECT_FALSE(seen.contains(name)) << direction << " lists " << name.toStdString() << " twice";
            seen.insert(name);
            const QJsonValue record = e.toObject().value(QStringLiteral("record"));
            // An explicit null means the event has no record. A missing key is undefined, not
            // null, so it goes on to the lookup and fails there.
            if (!record.isNull()) {
                EXPECT_TRUE(records.contains(record.toString())) << record.toString().toStdString();
            }
            ++events;
        }
    }
    // Together with the duplicate check this catches events left out of the list.
    EXPECT_EQ(events, qsizetype(wire::requestEvents.size() + wire::receivedEvents.size()));
    const QJsonArray userRegister = records.value(QStringLiteral("UserRegisterData")).toArray();
    ASSERT_FALSE(userRegister.isEmpty());
    // Field order counts: a field added after IdToken must be reflected here.
    const QJsonObject last = userRegister.last().toObject();
    EXPECT_EQ(last.value(QStringLiteral("field")).toString(), QStringLiteral("IdToken"));
    EXPECT_EQ(last.value(QStringLiteral("type")).toString(), QStringLiteral("text"));
    EXPECT_TRUE(last.value(QStringLiteral("extension")).toBool());
}

TEST(ProtocolDoc, DescribesEveryExtension)
{
    EXPECT_FALSE(wire::protocolDocument().contains(QStringLiteral("(undocumented)")));
}

} // namespace
