// Hostile players against the real relay on loopback, one case each: a slow link must not
// make video stale, a peer must not make a victim upload for it, pack its queue, lock
// newcomers out, keep a player who came back on a new connection out, guess credentials
// at leisure, learn which accounts exist, or forge log lines.
#include "relay_fixture.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>

namespace tavlo {
namespace {

using testing::Client;
using testing::RawPeer;
using testing::RelayLoopback;
using testing::WaitMs;
using testing::WaitUntil;

QByteArray numbered(int n) {
    QByteArray f(6000, 'f');
    std::memcpy(f.data(), &n, sizeof n);
    return f;
}

int numberOf(const QByteArray& f) {
    int n = 0;
    if (f.size() >= static_cast<qsizetype>(sizeof n)) std::memcpy(&n, f.constData(), sizeof n);
    return n;
}

QHostAddress loopback(int last) { return QHostAddress(0x7F000000u + static_cast<quint32>(last)); }

bool isLinkReport(const RelayMessage& m) { return m.type == RelayType::Slot && m.state >= PeerStateLinked; }

// a and b, logged in already, ask for each other on their slot 1.
bool Link(RawPeer& a, const QString& aName, RawPeer& b, const QString& bName) {
    a.send({RelayType::Request, 1, 0, 0, bName, {}});
    b.send({RelayType::Request, 1, 0, 0, aName, {}});
    return a.waitFor(isLinkReport) && b.waitFor(isLinkReport);
}

class RelayAbuse : public RelayLoopback {
protected:
    void useAccounts() {
        RelayAccounts accounts;
        QString error;
        ASSERT_TRUE(accounts.parse(RelayAccounts::Line("alice", "alice-cred", 64) + '\n' +
                                       RelayAccounts::Line("bob", "bob-cred", 64) + '\n',
                                   error));
        relay->setAccounts(std::move(accounts));
    }
    bool logged(const QString& line) const { return logLines.contains(line); }
};

TEST_F(RelayAbuse, HostileCases) {
    struct Case {
        const char* what;
        bool accounts;
        std::function<void()> run;
        RelayLimits limits = {};
    };
    const Case cases[] = {
        {"a receiver that falls behind gets each peer's newest frame, not a backlog", false,
         [&] {
             RawPeer slow(port()), sender(port());
             ASSERT_TRUE(slow.login("slow") && sender.login("sender"));
             ASSERT_TRUE(Link(slow, "slow", sender, "sender"));
             slow.stopReading();
             const int last = 800;  // 4.8 MB: more than every buffer on the way
             QByteArray batch;
             for (int n = 1; n <= last; ++n) batch += EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, numbered(n)});
             sender.socket.write(batch);
             ASSERT_TRUE(sender.roundTrip(3, 6 * WaitMs));
             slow.socket.setReadBufferSize(0);
             ASSERT_TRUE(slow.waitFor([&](const RelayMessage& m) {
                 return m.type == RelayType::PeerFrame && numberOf(m.bytes) == last;
             }));
             std::vector<int> shown;
             for (const RelayMessage& m : slow.got)
                 if (m.type == RelayType::PeerFrame) shown.push_back(numberOf(m.bytes));
             // What the kernel buffers held when it stopped reading, then the newest.
             EXPECT_LT(shown.size(), 100u);
             EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
         }},
        {"a peer toggling its link is reported to the victim once a second at most", false,
         [&] {
             RawPeer victim(port()), attacker(port());
             ASSERT_TRUE(victim.login("victim") && attacker.login("attacker"));
             ASSERT_TRUE(Link(victim, "victim", attacker, "attacker"));
             const auto reports = [&] { return std::count_if(victim.got.begin(), victim.got.end(), isLinkReport); };
             for (int i = 0; i < 200; ++i) {
                 attacker.send({RelayType::Close, 1, 0, 0, {}, {}});
                 attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});
             }
             attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});  // asking again while linked
             ASSERT_TRUE(attacker.roundTrip());
             ASSERT_TRUE(victim.roundTrip());
             EXPECT_EQ(reports(), 1);
             time.clock.advance(RelayLimits{}.relinkReportMs);
             relay->sweep();
             ASSERT_TRUE(victim.waitFor([&](const RelayMessage&) { return reports() == 2; }));
             ASSERT_TRUE(victim.roundTrip());
             EXPECT_EQ(reports(), 2);
             attacker.send({RelayType::Frame, 1, 0, 0, {}, numbered(1)});  // the link stands
             EXPECT_TRUE(victim.waitFor([](const RelayMessage& m) { return m.type == RelayType::PeerFrame; }));
         }},
        {"a peer packing a receiver's queue with empty frames cannot get it dropped", false,
         [&] {
             RawPeer victim(port()), packer(port()), carol(port());
             ASSERT_TRUE(victim.login("victim") && packer.login("packer") && carol.login("carol"));
             ASSERT_TRUE(Link(victim, "victim", packer, "packer"));
             victim.stopReading();
             // Large frames fill every buffer on the way, then empty ones what is left.
             const QByteArray large = EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, QByteArray(60000, 'l')});
             const QByteArray empty = EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, {}});
             packer.socket.write(large.repeated(150) + empty.repeated(200000));
             ASSERT_TRUE(packer.roundTrip(3, 6 * WaitMs));
             carol.send({RelayType::Request, 1, 0, 0, "victim", {}});
             victim.send({RelayType::Request, 2, 0, 0, "carol", {}});
             ASSERT_TRUE(carol.waitFor(isLinkReport));
             victim.socket.setReadBufferSize(0);
             EXPECT_TRUE(victim.waitFor([](const RelayMessage& m) { return isLinkReport(m) && m.name == "carol"; }));
             EXPECT_FALSE(victim.closed());
             EXPECT_EQ(relay->connections(), 3);
         }},
        {"a full relay makes room for an address with fewer connections than the busiest", false,
         [&] {
             std::vector<std::unique_ptr<RawPeer>> busy, other;
             for (int i = 0; i < 5; ++i) {  // four logged in, then one that is not
                 busy.push_back(std::make_unique<RawPeer>(port(), loopback(2)));
                 if (i < 4) ASSERT_TRUE(busy.back()->login(QStringLiteral("busy%1").arg(i)));
                 ASSERT_TRUE(WaitUntil([&] { return relay->connections() == i + 1; }));
             }
             for (int i = 0; i < 3; ++i) other.push_back(std::make_unique<RawPeer>(port(), loopback(3)));
             ASSERT_TRUE(WaitUntil([&] { return relay->connections() == 8; }));

             RawPeer alice(port());
             ASSERT_TRUE(alice.login("alice"));
             EXPECT_TRUE(WaitUntil([&] { return busy[4]->closed(); }));  // not logged in goes first
             RawPeer bob(port());
             ASSERT_TRUE(bob.login("bob"));
             EXPECT_TRUE(WaitUntil([&] { return busy[3]->closed(); }));  // then the newest
             for (int i = 0; i < 3; ++i) EXPECT_TRUE(busy[static_cast<std::size_t>(i)]->roundTrip()) << i;
             // Now three, three and two: the busiest addresses get no room from each other.
             RawPeer more(port(), loopback(3));
             EXPECT_TRUE(WaitUntil([&] { return more.closed(); }));
             EXPECT_EQ(relay->connections(), 8);
             for (auto& p : other) EXPECT_FALSE(p->closed());
         },
         RelayLimits{.maxConnections = 8, .maxPerAddress = 8}},
        {"with accounts, a login that proves the credential replaces the old connection at once", true,
         [&] {
             RawPeer old(port());
             ASSERT_TRUE(old.proveLogin("alice", "alice-cred"));
             old.stopReading();
             Client alice(port(), "alice", "alice-cred");
             ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
             EXPECT_TRUE(WaitUntil([&] { return old.closed(); }));
             EXPECT_EQ(relay->connections(), 1);
             EXPECT_TRUE(logged("replaced alice: a new login proved the credential"));
         }},
        {"without accounts, an old connection that answers a keep-alive keeps its account", false,
         [&] {
             RawPeer old(port()), newer(port());
             ASSERT_TRUE(old.login("alice"));
             old.answerKeepAlives();
             EXPECT_FALSE(newer.login("alice"));
             ASSERT_EQ(newer.count(RelayType::LoginState), 1);
             EXPECT_EQ(newer.got.back().state, RelayLoginRefused);
             EXPECT_EQ(old.count(RelayType::KeepAlive), 1);
             EXPECT_TRUE(old.roundTrip());
         }},
        {"without accounts, an old connection that stays silent is replaced a few seconds later", false,
         [&] {
             RawPeer old(port()), newer(port()), watcher(port());
             ASSERT_TRUE(old.login("alice") && watcher.login("watcher"));
             newer.send({RelayType::Login, 3, 0, 0, "alice", {}});
             ASSERT_TRUE(old.waitFor([](const RelayMessage& m) { return m.type == RelayType::KeepAlive; }));
             time.clock.advance(RelayLimits{}.replaceAfterMs - 1);
             relay->sweep();
             ASSERT_TRUE(watcher.roundTrip());
             newer.read();
             EXPECT_EQ(newer.count(RelayType::LoginState), 0);
             time.clock.advance(1);
             relay->sweep();
             ASSERT_TRUE(newer.waitFor([](const RelayMessage& m) { return m.type == RelayType::LoginState; }));
             EXPECT_EQ(newer.got.back().state, RelayLoggedIn);
             EXPECT_TRUE(WaitUntil([&] { return old.closed(); }));
         }},
        {"failed proofs from one address make it wait longer each time", true,
         [&] {
             const auto guess = [&](const char* name, const char* credential) {
                 RawPeer g(port());
                 const bool in = g.proveLogin(name, credential);
                 return std::pair(in, g.count(RelayType::Challenge));
             };
             for (int i = 0; i < RelayLimits{}.addressFreeFailures; ++i) EXPECT_EQ(guess("alice", "guess"), std::pair(false, 1));
             EXPECT_EQ(guess("bob", "guess"), std::pair(false, 1));  // this one starts the waits: 1 s
             EXPECT_TRUE(logged("failed proofs: 127.0.0.1 waits before each try from now on"));
             EXPECT_EQ(guess("bob", "bob-cred"), std::pair(false, 0));  // refused unheard, right or wrong
             time.clock.advance(1000);
             EXPECT_EQ(guess("alice", "guess"), std::pair(false, 1));  // heard; now 2 s
             time.clock.advance(1999);
             EXPECT_EQ(guess("bob", "bob-cred"), std::pair(false, 0));
             time.clock.advance(1);
             EXPECT_EQ(guess("bob", "bob-cred"), std::pair(true, 1));
             EXPECT_TRUE(logged("refused bob from 127.0.0.1: too many failed proofs from this address"));
         }},
        {"failed proofs for one account from many addresses make it wait, but not where it proved itself", true,
         [&] {
             {
                 RawPeer home(port(), loopback(9));
                 ASSERT_TRUE(home.proveLogin("alice", "alice-cred"));
             }
             for (int i = 0; i < RelayLimits{}.accountFreeFailures + 1; ++i) {
                 RawPeer g(port(), loopback(20 + i));
                 EXPECT_FALSE(g.proveLogin("alice", "guess"));
             }
             EXPECT_TRUE(logged("failed proofs: alice waits before each try from now on"));
             RawPeer elsewhere(port(), loopback(60));
             EXPECT_FALSE(elsewhere.proveLogin("alice", "alice-cred"));
             EXPECT_EQ(elsewhere.count(RelayType::Challenge), 0);
             RawPeer home(port(), loopback(9));
             EXPECT_TRUE(home.proveLogin("alice", "alice-cred"));
         }},
        {"names not in the file and names online get a challenge like any other", true,
         [&] {
             Client alice(port(), "alice", "alice-cred");
             ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
             const auto challenge = [&](const char* name) {
                 RawPeer p(port());
                 p.send({RelayType::Login, 3, 0, 0, name, {}});
                 EXPECT_TRUE(p.waitFor([](const RelayMessage& m) { return m.type != RelayType::Slot; }));
                 return p.got.back();
             };
             const RelayMessage bob = challenge("bob"), online = challenge("alice"), nobody = challenge("nobody"),
                                again = challenge("nobody"), other = challenge("somebody");
             for (const RelayMessage* m : {&bob, &online, &nobody, &other}) {
                 EXPECT_EQ(m->type, RelayType::Challenge);
                 EXPECT_EQ(m->value, bob.value);
                 EXPECT_EQ(m->bytes.size(), bob.bytes.size());
             }
             const auto salt = [](const RelayMessage& m) { return m.bytes.left(RelaySaltBytes); };
             EXPECT_EQ(salt(nobody), salt(again));  // as a listed account's salt stays
             EXPECT_NE(salt(nobody), salt(other));
             EXPECT_NE(nobody.bytes, again.bytes);  // fresh nonces
         }},
        {"names with control characters are refused and every name is escaped in the log", false,
         [&] {
             RawPeer forger(port()), clearer(port()), bob(port());
             EXPECT_FALSE(forger.login("x\nlogin alice"));
             EXPECT_FALSE(clearer.login(QStringLiteral("\u001b[2J\u202ebob")));
             ASSERT_TRUE(bob.login("bob"));
             bob.send({RelayType::Request, 1, 0, 0, QStringLiteral("\u001b]0;pwned\u0007\\"), {}});
             ASSERT_TRUE(bob.roundTrip());
             EXPECT_TRUE(logged("refused x\\u{a}login alice from 127.0.0.1: control characters in the name"));
             EXPECT_TRUE(logged("refused \\u{1b}[2J\\u{202e}bob from 127.0.0.1: control characters in the name"));
             EXPECT_TRUE(logged("request bob 1 \\u{1b}]0;pwned\\u{7}\\\\"));
             for (const QString& line : logLines)
                 EXPECT_FALSE(line.contains(QRegularExpression("[\\x00-\\x1f\\x7f\\x{202e}]"))) << line.toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.limits);
        logLines.clear();
        if (c.accounts) useAccounts();
        c.run();
    }
}

}  // namespace
}  // namespace tavlo
