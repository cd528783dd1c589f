/*
 * Connects the socket client over wss to a local fixture server and checks which server
 * certificates it accepts. Each case builds its own CA and certificates by running the openssl
 * command, hands one certificate and key to the server and lets the client connect once. An
 * accepted certificate must carry an echo there and back; a refused one must leave one TLS error
 * line followed by "failed" in the recorder. The certificate directory has to outlive the server
 * and client that read from it, so the test creates it first.
 */
#include "fixture_server.h"
#include "net/socket_io_client.h"
#include "platform/random.h"
#include "socket_recorder.h"

#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// A private CA and server certificates made with openssl for one test.
class TestCertificates
{
public:
    // A constructor cannot return failure, so the result goes into ok_ and the test must check
    // ok() before using any path. An invalid directory skips make() altogether.
    TestCertificates() { ok_ = dir_.isValid() && make(); }

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] QString path(const QString &file) const { return dir_.filePath(file); }

private:
    bool make()
    {
        // Shared by the CA and the self-signed certificate. Without -nodes openssl would ask for a
        // passphrase to protect the key, and nobody is there to type one.
        const QStringList ec { QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes") };
        // Names both the host and the loopback address, so the host check passes whichever of the
        // two the server's URL uses.
        const QString loopback = QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1");
        // The chain stops at the first failing step. The CA has to come first, because each leaf()
        // call signs with ca.crt and ca.key.
        return openssl(QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ec
                   + QStringList { QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                       QStringLiteral("-out"), QStringLiteral("ca.crt"), QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Felt Test CA"),
                       QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                       QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign") })
            && leaf(QStringLiteral("good"), loopback, 2)
            && leaf(QStringLiteral("other"), QStringLiteral("subjectAltName=DNS:felt.invalid"), 2)
            // A negative validity ends the certificate before it starts: expired now.
            && leaf(QStringLiteral("expired"), loopback, -1)
            && openssl(QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ec
                + QStringList { QStringLiteral("-keyout"), QStringLiteral("self.key"), QStringLiteral("-out"),
                    QStringLiteral("self.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                    loopback });
    }

    // Makes a key and signing request, then has the CA sign it. Every leaf carries CN=localhost,
    // so "other" differs from "good" only in its alternative names, and those are what the host
    // check goes by when present.
    bool leaf(const QString &name, const QString &altNames, int days)
    {
        QFile ext(path(name + u".ext"_s));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        // The alternative names go in through this file at signing time; the request itself does
        // not hold them.
        ext.write((altNames + u"\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"_s).toUtf8());
        // Closing flushes the text to disk before the openssl process reads it.
        ext.close();
        const QStringList request { QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
            QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + u".key"_s, QStringLiteral("-out"),
            name + u".csr"_s, QStringLiteral("-subj"), QStringLiteral("/CN=localhost") };
        // -CAcreateserial makes the CA's serial number file when there is none yet, as with the
        // first leaf.
        const QStringList sign { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
            name + u".csr"_s, QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"),
            QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
            name + u".crt"_s, QStringLiteral("-days"), QString::number(days), QStringLiteral("-extfile"),
            name + u".ext"_s };
        return openssl(request) && openssl(sign);
    }

    // Runs in the temporary directory, so the bare file names in the arguments resolve there. A
    // missing openssl program, a run over 30 seconds, a crash and a non-zero exit code all count
    // as failure.
    bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir dir_;
    bool ok_ = false;
};

struct Case
{
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char *name;
    // Base name of the pair to serve: "good" stands for good.crt and good.key.
    const char *certificate;
    bool trustTestCa;
    /// Null when the connection must succeed; else a part of the error text.
    const char *refusal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class TlsTest : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(TlsTest, OnlyAVerifiedCertificateForTheHostIsAccepted)
{
    const Case &c = GetParam();
    const TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    const QString name = QString::fromLatin1(c.certificate);
    FixtureServer server({ QStringLiteral("--tls"), certificates.path(name + u".crt"_s),
        certificates.path(name + u".key"_s) });
    ASSERT_TRUE(server.start()) << qPrintable(server.errors());

    SocketOptions options;
    options.url = server.url(QStringLiteral("wss"));
    // With no retries a refusal ends after one attempt, which is what lets the test demand exactly
    // two recorded lines below.
    options.reconnectionAttempts = 0;
    // Without this the client knows nothing of the test CA, and even the "good" certificate must
    // be refused.
    if (c.trustTestCa)
        options.extraCaCertificates = QSslCertificate::fromPath(certificates.path(QStringLiteral("ca.crt")));
    SeededRandom random(3);
    SocketRecorder recorder;
    SocketIOClient client(options, &random);
    client.setCallbacks(recorder.callbacks());
    client.connect();

    if (!c.refusal) {
        ASSERT_TRUE(recorder.waitForCount(QStringLiteral("connected"), 1))
            << qPrintable(recorder.lines().join(u'\n'));
        // The round trip shows that the encrypted connection carries data both ways, beyond a
        // finished handshake.
        client.emit(QStringLiteral("Echo"), QStringLiteral("sealed"));
        EXPECT_EQ(recorder.waitForEvent(QStringLiteral("Echo")), QStringLiteral(R"(["sealed"])"));
        return;
    }
    ASSERT_TRUE(recorder.waitForCount(QStringLiteral("failed"), 1));
    const QStringList lines = recorder.lines();
    // Guards the two index accesses below, and also proves that no "connected" line was recorded
    // before the refusal.
    ASSERT_EQ(lines.size(), 2) << qPrintable(lines.join(u'\n'));
    EXPECT_TRUE(lines[0].startsWith(u"error:TLS: ")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].contains(QString::fromLatin1(c.refusal))) << qPrintable(lines[0]);
    EXPECT_EQ(lines[1], u"failed");
}

// "good" appears twice, so that trust in the CA alone decides between success and refusal.
// "SelfSigned" trusts the CA too, which must not help a certificate the CA never signed.
INSTANTIATE_TEST_SUITE_P(Certificates, TlsTest,
    testing::Values(Case { "SignedByTrustedCa", "good", true, nullptr },
        Case { "SelfSigned", "self", true, "self-signed" },
        Case { "ForAnotherHostName", "other", true, "host name" },
        Case { "Expired", "expired", true, "expired" },
        Case { "SignedByUnknownCa", "good", false, "issuer" }),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
