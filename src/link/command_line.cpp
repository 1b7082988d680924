/*
 * Turns the hall's argument text into a checked CommandLine and wipes its secrets from the
 * process's arguments. JoinArguments copies the arguments into one text, ParseCommandLine cuts and
 * converts it, and BlankSecretArguments overwrites the originals in place. Blanking must come
 * after joining, or the parsed credential would consist of asterisks.
 */
#include "link/command_line.h"

#include "protocol/layout.h"

#include <QRegularExpression>
#include <QStringList>

#include <cfenv>
#include <cmath>
#include <cstring>

namespace tavlo {

namespace {

constexpr int MaxProxyText = 255;
constexpr int CredentialField = 2;
constexpr int ProxyPasswordField = 10;

// Rounding comes before the range test: "0.6" becomes port 1 and passes with lowest 1, while "0.5"
// becomes 0 and fails.
std::optional<int> port(const QString& text, int lowest) {
    const auto n = ParseWholeNumber(text);
    if (!n || *n < lowest || *n > 65535) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

// The 1e15 limit keeps the value where a double still holds whole numbers exactly and the cast
// cannot overflow.
std::optional<long long> ParseWholeNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15) return std::nullopt;
    // nearbyint follows the current rounding mode, so it is set first: "2.5" gives 2 and "3.5"
    // gives 4.
    std::fesetround(FE_TONEAREST);
    return static_cast<long long>(std::nearbyint(v));
}

double LeadingNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// Fills a local value and moves it to out last, so an error leaves out untouched. Error texts
// count fields from 1, hence f[3] is field 4. Text after the thirteenth "$" is ignored.
CommandLineResult ParseCommandLine(const QString& text, CommandLine& out, QString* why) {
    const auto error = [why](const QString& reason) {
        if (why) *why = reason;
        return CommandLineResult::Error;
    };
    QString rest = text.trimmed();
    if (rest.isEmpty()) return CommandLineResult::Empty;
    QStringList f;
    for (int i = 0; i < CommandLineFields; ++i) {
        const int end = rest.indexOf(QLatin1Char('$'));
        if (end < 0) return error(QStringLiteral("fewer than 13 fields ended by \"$\""));
        f << rest.left(end);
        rest = rest.mid(end + 1);
    }
    CommandLine c;
    c.userName = f[0];
    c.credential = f[1];
    c.serverHost = f[2];
    c.location = f[4];
    c.proxyHost = f[6];
    c.proxyUser = f[8];
    c.proxyPassword = f[9];
    // "1" and "1x" both turn this on, "10" does not.
    c.customTitle = LeadingNumber(f[10]) == 1.0;
    c.hallTitle = f[11];
    c.tableCaption = f[12];

    // One byte a character: a longer credential would run into the login packet's server
    // tag and the frame's tail.
    if (c.credential.size() > MaxCredentialBytes) return error(QStringLiteral("the credential (field 2) is longer than %1 bytes").arg(MaxCredentialBytes));
    const auto server = port(f[3], 1);
    if (!server) return error(QStringLiteral("the server port (field 4) is no port number"));
    const auto type = ParseWholeNumber(f[5]);
    if (!type || *type < -32768 || *type > 32767) return error(QStringLiteral("the proxy type (field 6) is no 16-bit number"));
    c.serverPort = *server;
    c.proxyType = static_cast<int>(*type);
    // A direct start may leave the proxy's port unused (0); a proxy start needs a real one.
    const auto proxy = port(f[7], c.proxyType == 5 ? 1 : 0);
    if (!proxy) return error(QStringLiteral("the proxy port (field 8) is no port number"));
    c.proxyPort = *proxy;
    if (c.proxyUser.size() > MaxProxyText || c.proxyPassword.size() > MaxProxyText)
        return error(QStringLiteral("the proxy user or password (fields 9, 10) is longer than 255 characters"));
    out = std::move(c);
    return CommandLineResult::Ok;
}

QString JoinArguments(int argc, char** argv) {
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
}

// The field count runs on across arguments: "ann$ab" and "cd$host" become "ann$**" and "**$host".
// Characters are replaced one for one, so lengths and separators stay.
void BlankSecretArguments(int argc, char** argv) {
    // '$' is one byte in every encoding the hall may use, so fields can be found in the
    // raw bytes; the blanks between arguments belong to whichever field they fall in.
    int field = 1;
    for (int i = 1; i < argc && field <= ProxyPasswordField; ++i) {
        for (char* p = argv[i]; *p; ++p) {
            if (*p == '$') {
                ++field;
            } else if (field == CredentialField || field == ProxyPasswordField) {
                *p = '*';
            }
        }
    }
}

}  // namespace tavlo
