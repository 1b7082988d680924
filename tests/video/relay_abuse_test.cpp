// Hostile players against the real relay on loopback, one case each, honest players
// trying again as the client's link does: a slow link must not make video stale, a peer
// must not make a victim upload for it, pack its queue, flood it with frames, lock
// newcomers out or throw players out, keep a player who came back on a new connection
// out, take a live player's name on a slow link, guess credentials at leisure or lock the
// owner out with wrong ones, learn which accounts exist, forge log lines or hide others.
#include "relay_crowd.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>

namespace tavlo {
namespace {

using testing::Client;
using testing::ConnectAndClose;
using testing::Crowd;
using testing::IdleConnections;
using testing::Loopback;
using testing::Player;
using testing::RawPeer;
using testing::RelayLoopback;
using testing::WaitMs;
using testing::WaitUntil;

QByteArray numbered(int n) {
    QByteArray f(6000, 'f');
    std::memcpy(f.data(), &n, sizeof n);
    return f;
}

// A frame too short to hold an int reads as 0. The cases number their frames from 1, so 0 never
// matches a frame that was sent. The memcpy avoids reading an int from an unaligned address.
int numberOf(const QByteArray& f) {
    int n = 0;
    if (f.size() >= static_cast<qsizetype>(sizeof n)) std::memcpy(&n, f.constData(), sizeof n);
    return n;
}

QHostAddress loopback(int last) { return Loopback(last); }

// Slot messages with a state below PeerStateLinked do not count, so a wait on this predicate
// passes over the earlier states of a slot.
bool isLinkReport(const RelayMessage& m) { return m.type == RelayType::Slot && m.state >= PeerStateLinked; }

// a and b, logged in already, ask for each other on their slot 1.
bool Link(RawPeer& a, const QString& aName, RawPeer& b, const QString& bName) {
    // Both requests go out before either wait, because the link needs each side to ask for the
    // other. Waiting on a first would leave b's request unsent.
    a.send({RelayType::Request, 1, 0, 0, bName, {}});
    b.send({RelayType::Request, 1, 0, 0, aName, {}});
    return a.waitFor(isLinkReport) && b.waitFor(isLinkReport);
}

QString player(int i) { return QStringLiteral("p%1").arg(i); }
// credentialOf("alice") gives "alice-cred", the text some cases write out in full, so the two
// forms must stay equal.
QString credentialOf(const QString& name) { return name + "-cred"; }

// Helpers shared by the cases. Those that use ASSERT macros must return void, since such a macro
// leaves its function with a plain return; guess and refused return bool and so report failure
// through their result.
class RelayAbuse : public RelayLoopback {
protected:
    // Lists alice, bob and p0 to p20, which covers the largest crowd that logs in with accounts. A
    // name outside this list, such as churn0 or nobody, has no credential the relay could accept.
    // It needs a running relay, so it is called after start.
    void useAccounts() {
        QByteArray file;
        for (const QString& name : QStringList{"alice", "bob"}) file += RelayAccounts::Line(name, credentialOf(name), 64) + '\n';
        for (int i = 0; i < 21; ++i) file += RelayAccounts::Line(player(i), credentialOf(player(i)), 64) + '\n';
        RelayAccounts accounts;
        QString error;
        ASSERT_TRUE(accounts.parse(file, error));
        relay->setAccounts(std::move(accounts));
    }
    // Matches a whole line, not a part of one, so the expected texts in the cases must equal the
    // relay's log wording to the letter.
    bool logged(const QString& line) const { return logLines.contains(line); }
    // Takes a challenge for name from an address and answers it wrongly; true once the relay
    // has refused it or holds its answer back.
    bool guess(RawPeer& g, const QString& name) {
        g.send({RelayType::Login, 3, 0, 0, name, {}});
        if (!g.waitFor([](const RelayMessage& m) { return m.type == RelayType::Challenge; })) return false;
        // The count is read before the proof goes out, so a rise can be put down to this proof.
        // Without it, an answer still held from an earlier guess would end the wait too soon.
        const int held = relay->answersHeld();
        // The proof has the full key length, so only its content is wrong.
        g.send({RelayType::Proof, 0, 0, 0, {}, QByteArray(RelayKeyBytes, 'x')});
        return WaitUntil([&] {
            g.read();
            return g.count(RelayType::LoginState) > 0 || relay->answersHeld() > held;
        });
    }
    // Looks only at what has arrived by now, so false can also mean "not yet". Callers either poll
    // it or first make a round trip on another connection. The count of exactly one also
    // guarantees that got is not empty when back() is called.
    bool refused(RawPeer& g) {
        g.read();
        return g.count(RelayType::LoginState) == 1 && g.got.back().state == RelayLoginRefused;
    }
    // n players from addresses of their own, all logged in.
    void seat(Crowd& crowd, int n, int firstAddress = 10) {
        // Player i sits at address firstAddress + i, so 20 players take 10 to 29 by default, clear
        // of address 200 that churn uses. The final check on in() makes sure a case starts from a
        // full table, not one still filling.
        for (int i = 0; i < n; ++i) crowd.add(player(i), Loopback(firstAddress + i), credentialOf(player(i)));
        ASSERT_TRUE(crowd.run(2'000, 100));
        ASSERT_EQ(crowd.in(), n);
    }
};

TEST_F(RelayAbuse, HostileCases) {
    // limits comes last and has a default, so a case that needs no special limits can leave it
    // out. Inside the cases, RelayLimits{} therefore gives the very values the relay is running
    // with, unless the case sets its own.
    struct Case {
        const char* what;
        bool accounts;
        std::function<void()> run;
        RelayLimits limits = {};
    };
    // An address that connects, logs in and closes every 50 ms beside 20 seated players.
    const auto churn = [&] {
        // Run by two cases, with and without accounts, both with 20 places, so the seated players
        // already fill the relay when the churn begins. Each connection uses a new name, so no
        // login can be taken for the return of an earlier one.
        Crowd crowd(time.clock, *relay);
        seat(crowd, 20);
        int n = 0;
        ASSERT_TRUE(crowd.run(20'000, 50, [&] {
            return ConnectAndClose(port(), Loopback(200), QStringLiteral("churn%1").arg(n++));
        }));
        EXPECT_EQ(crowd.drops(), 0);
        // The run lasts 2,000 + 20,000 ms in all, so 21,000 leaves each player at most one second
        // spent outside, its first login included.
        for (auto& p : crowd.players) EXPECT_GE(p->inMs, 21'000) << p->name.toStdString();
    };
    // The cases are only built here; they run in the loop at the end, after start has set up the
    // relay for each. The lambdas capture by reference, so relay and port() are looked up at that
    // time.
    const Case cases[] = {
        {"a receiver that falls behind gets each peer's newest frame, not a backlog", false,
         [&] {
             RawPeer slow(port()), sender(port());
             ASSERT_TRUE(slow.login("slow") && sender.login("sender"));
             ASSERT_TRUE(Link(slow, "slow", sender, "sender"));
             // Reading must stop before the first frame is sent, or the receiver would keep up and
             // no backlog could form.
             slow.stopReading();
             const int last = 800;  // 4.8 MB: more than every buffer on the way
             QByteArray batch;
             for (int n = 1; n <= last; ++n) batch += EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, numbered(n)});
             sender.socket.write(batch);
             // The round trip is sent after the batch on the same connection, so its reply shows
             // that the relay has taken in all 800 frames. Only then may the receiver start to
             // read again.
             ASSERT_TRUE(sender.roundTrip(3, 6 * WaitMs));
             // In Qt a read buffer size of 0 means no limit, so this lets the socket take in data
             // again after stopReading.
             slow.socket.setReadBufferSize(0);
             testing::RealPace pace(time.clock);  // the newest comes when a slot's frame interval allows
             ASSERT_TRUE(WaitUntil([&] {
                 pace();
                 slow.read();
                 return !slow.got.empty() && slow.got.back().type == RelayType::PeerFrame &&
                        numberOf(slow.got.back().bytes) == last;
             }));
             std::vector<int> shown;
             for (const RelayMessage& m : slow.got)
                 if (m.type == RelayType::PeerFrame) shown.push_back(numberOf(m.bytes));
             // What the kernel buffers held when it stopped reading, then the newest.
             EXPECT_LT(shown.size(), 100u);
             // Frames may be skipped but not reordered: a frame that was passed over must not turn
             // up after a newer one.
             EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
         }},
        {"a peer toggling its link is reported to the victim once a second at most", false,
         [&] {
             RawPeer victim(port()), attacker(port());
             ASSERT_TRUE(victim.login("victim") && attacker.login("attacker"));
             ASSERT_TRUE(Link(victim, "victim", attacker, "attacker"));
             // Counts over everything the victim has received since it connected, so the report
             // from Link itself is the first.
             const auto reports = [&] { return std::count_if(victim.got.begin(), victim.got.end(), isLinkReport); };
             for (int i = 0; i < 200; ++i) {
                 attacker.send({RelayType::Close, 1, 0, 0, {}, {}});
                 attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});
             }
             attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});  // asking again while linked
             // The order of these two round trips matters. The first shows that the relay has
             // handled all 400 toggles and the extra request; the second then brings in whatever
             // it sent the victim because of them. The count of 1 is the report from the first
             // link, so nothing from the toggling has got through yet.
             ASSERT_TRUE(attacker.roundTrip());
             ASSERT_TRUE(victim.roundTrip());
             EXPECT_EQ(reports(), 1);
             // Exactly one report interval passes, and sweep is what acts on the new time. The 200
             // relinks must come out as a single report, making 2; the round trip after the wait
             // would bring in a third if there were one.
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
             // carol is a third party whose link report has to reach the victim through the packed
             // queue.
             RawPeer victim(port()), packer(port()), carol(port());
             ASSERT_TRUE(victim.login("victim") && packer.login("packer") && carol.login("carol"));
             ASSERT_TRUE(Link(victim, "victim", packer, "packer"));
             victim.stopReading();
             // Large frames fill every buffer on the way, then empty ones what is left.
             const QByteArray large = EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, QByteArray(60000, 'l')});
             const QByteArray empty = EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, {}});
             // That is 9 MB of large frames followed by 200,000 empty ones. An empty frame adds no
             // payload, so a bound that counted only payload bytes would not notice them.
             packer.socket.write(large.repeated(150) + empty.repeated(200000));
             ASSERT_TRUE(packer.roundTrip(3, 6 * WaitMs));
             carol.send({RelayType::Request, 1, 0, 0, "victim", {}});
             victim.send({RelayType::Request, 2, 0, 0, "carol", {}});
             // Only carol can be waited on here, as the victim is not reading yet. Her report
             // shows that the relay has made the link, so the victim's own report must be among
             // what is waiting for it.
             ASSERT_TRUE(carol.waitFor(isLinkReport));
             victim.socket.setReadBufferSize(0);
             // The name is checked because the victim already has a link report for the packer
             // from earlier.
             EXPECT_TRUE(victim.waitFor([](const RelayMessage& m) { return isLinkReport(m) && m.name == "carol"; }));
             EXPECT_FALSE(victim.closed());
             EXPECT_EQ(relay->connections(), 3);
         }},
        {"a full relay makes room among connections that have not logged in first, then from the busiest address", false,
         [&] {
             std::vector<std::unique_ptr<RawPeer>> busy, other;
             for (int i = 0; i < 5; ++i) {  // four logged in, then one that is not
                 busy.push_back(std::make_unique<RawPeer>(port(), loopback(2)));
                 if (i < 4) {
                     ASSERT_TRUE(busy.back()->login(QStringLiteral("busy%1").arg(i)));
                 }
                 // Waiting for each connection to be counted before opening the next makes the
                 // relay's order of arrival match the order of the vector. The checks on which of
                 // them is closed rely on that.
                 ASSERT_TRUE(WaitUntil([&] { return relay->connections() == i + 1; }));
             }
             for (int i = 0; i < 3; ++i) other.push_back(std::make_unique<RawPeer>(port(), loopback(3)));
             ASSERT_TRUE(WaitUntil([&] { return relay->connections() == 8; }));

             // Eight connections fill the relay: five at .2 and three at .3. Alice's arrival must
             // cost the waiting login at .2, since that address holds more, and not one of the
             // four logged in there.
             RawPeer alice(port());
             ASSERT_TRUE(alice.login("alice"));
             EXPECT_TRUE(WaitUntil([&] { return busy[4]->closed(); }));  // the busiest address's waiting login
             RawPeer bob(port());
             ASSERT_TRUE(bob.login("bob"));
             EXPECT_TRUE(WaitUntil([&] { return other[0]->closed(); }));  // the oldest waiting login left
             for (auto& p : busy) p->read();
             for (int i = 0; i < 4; ++i) EXPECT_FALSE(busy[static_cast<std::size_t>(i)]->closed()) << i;
             // Dropping the last two waiting logins leaves six: four at .2 plus alice and bob.
             // With carol and dave the relay is full again, this time with nobody waiting to log
             // in, so the next newcomer can only displace a player.
             other.clear();
             ASSERT_TRUE(WaitUntil([&] { return relay->connections() == 6; }));
             RawPeer carol(port(), loopback(3)), dave(port(), loopback(3));
             ASSERT_TRUE(carol.login("carol") && dave.login("dave"));
             // Full again: four logged in at .2, two each at .1 and .3. A newcomer whose
             // address would hold two takes the place of the busiest address's newest.
             RawPeer erin(port(), loopback(4));
             ASSERT_TRUE(erin.login("erin"));
             EXPECT_TRUE(WaitUntil([&] { return busy[3]->closed(); }));
             EXPECT_TRUE(logged("evicted busy3 from 127.0.0.2 (4 logged in there) for a newcomer from 127.0.0.4: relay full"));
             // After erin, .2 holds three. Frank would be the second at .4, and three is still
             // more than two, so the newest at .2 goes again.
             RawPeer frank(port(), loopback(4));
             ASSERT_TRUE(frank.login("frank"));
             EXPECT_TRUE(WaitUntil([&] { return busy[2]->closed(); }));
             // Two at .2 now, fewer than a third newcomer at .4 would hold: it is turned away.
             RawPeer grace(port(), loopback(4));
             grace.send({RelayType::Login, 3, 0, 0, "grace", {}});
             EXPECT_TRUE(WaitUntil([&] { return grace.closed(); }));
             for (int i = 0; i < 2; ++i) EXPECT_TRUE(busy[static_cast<std::size_t>(i)]->roundTrip()) << i;
             // The eight are busy0, busy1, alice, bob, carol, dave, erin and frank.
             EXPECT_EQ(relay->connections(), 8);
         },
         RelayLimits{.maxConnections = 8, .maxPerAddress = 8}},
        {"21 players for 20 places: the one left over keeps trying, nobody is thrown out", false,
         [&] {
             Crowd crowd(time.clock, *relay);
             for (int i = 0; i < 21; ++i) crowd.add(player(i), Loopback(10 + i));
             ASSERT_TRUE(crowd.run(20'000, 100));
             EXPECT_EQ(crowd.drops(), 0);
             // With 21 players and 20 places, a relay that let the last one displace somebody
             // would show up as a drop, as would any taking of turns afterwards.
             EXPECT_EQ(crowd.in(), 20);
             EXPECT_EQ(relay->connections(), 20);
         },
         RelayLimits{.maxConnections = 20}},
        {"an address that connects, logs in and closes every 50 ms takes no player's place (without accounts)", false,
         churn,
         RelayLimits{.maxConnections = 20}},
        {"an address that connects, logs in and closes every 50 ms takes no player's place (with accounts)", true,
         churn,
         RelayLimits{.maxConnections = 20}},
        {"connections from 40 addresses that never log in keep no player out", true,
         [&] {
             Crowd crowd(time.clock, *relay);
             IdleConnections idle;
             int next = 0;
             // Opens five connections a step, cycling through 40 addresses, so each address comes
             // round every eight steps and none stands out as busy. The first run lets this fill
             // the 20 places before alice tries for the first time.
             const auto flood = [&] {
                 for (int k = 0; k < 5; ++k) idle.open(port(), Loopback(next++ % 40, 1));
                 return idle.settle();
             };
             ASSERT_TRUE(crowd.run(2'000, 100, flood));
             Player& alice = crowd.add("alice", Loopback(9), credentialOf("alice"));
             ASSERT_TRUE(crowd.run(20'000, 100, flood));
             EXPECT_TRUE(alice.in);
             EXPECT_EQ(alice.drops, 0);
             // Alice may take up to one second of the 20 to get in, and must then stay.
             EXPECT_GE(alice.inMs, 19'000);
         },
         RelayLimits{.maxConnections = 20}},
        {"idle connections from an address its players share keep none of them out", true,
         [&] {
             Crowd crowd(time.clock, *relay);
             IdleConnections idle;
             // Sixteen idle connections use up the whole allowance of the address before any
             // player arrives. The 15 players then have to displace them, and once seated leave a
             // single place there, for which two new idle connections compete at each step.
             for (int k = 0; k < 16; ++k) idle.open(port(), Loopback(50));
             ASSERT_TRUE(idle.settle());
             for (int i = 0; i < 15; ++i) crowd.add(player(i), Loopback(50), credentialOf(player(i)));
             ASSERT_TRUE(crowd.run(20'000, 100, [&] {
                 for (int k = 0; k < 2; ++k) idle.open(port(), Loopback(50));
                 return idle.settle();
             }));
             EXPECT_EQ(crowd.in(), 15);
             EXPECT_EQ(crowd.drops(), 0);
         },
         RelayLimits{.maxPerAddress = 16}},
        {"with accounts, a login that proves the credential replaces the old connection at once", true,
         [&] {
             RawPeer old(port());
             ASSERT_TRUE(old.proveLogin("alice", "alice-cred"));
             // The old connection stops reading, so it cannot take part in its own replacement.
             // The count must fall to 1 while it is still silent, and the reason for its closing
             // is read only afterwards.
             old.stopReading();
             Client alice(port(), "alice", "alice-cred");
             ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
             EXPECT_TRUE(WaitUntil([&] { return relay->connections() == 1; }));
             old.socket.setReadBufferSize(0);  // it is told why before the end
             EXPECT_TRUE(old.waitFor([](const RelayMessage& m) {
                 return m.type == RelayType::LoginState && m.state == RelayLoginReplaced;
             }));
             EXPECT_TRUE(WaitUntil([&] { return old.closed(); }));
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
             // The relay asked the old connection exactly once before it refused the newcomer.
             EXPECT_EQ(old.count(RelayType::KeepAlive), 1);
             EXPECT_TRUE(old.roundTrip());
         }},
        {"without accounts, an old connection that stays silent is replaced a few seconds later", false,
         [&] {
             // The watcher exists for its round trips. One made on the old connection would break
             // the silence this case is about.
             RawPeer old(port()), newer(port()), watcher(port());
             ASSERT_TRUE(old.login("alice") && watcher.login("watcher"));
             newer.send({RelayType::Login, 3, 0, 0, "alice", {}});
             ASSERT_TRUE(old.waitFor([](const RelayMessage& m) { return m.type == RelayType::KeepAlive; }));
             // Stops one millisecond short of the limit, where the newcomer must still have no
             // answer at all. The single millisecond added below then has to decide it, which pins
             // the limit exactly.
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
        {"failed proofs from one address make its wrong proofs wait longer each time, never a right one", true,
         [&] {
             for (int i = 0; i < RelayLimits{}.addressFreeFailures; ++i) {
                 RawPeer g(port());
                 ASSERT_TRUE(guess(g, "alice"));
                 // Checked straight after guess, without moving the clock: these first failures
                 // must be answered at once and not held.
                 EXPECT_TRUE(refused(g)) << i;
             }
             RawPeer sixth(port());
             // The account differs from the one in the loop, so it is the shared address that
             // makes this proof wait.
             ASSERT_TRUE(guess(sixth, "bob"));  // this one starts the waits: 1 s
             EXPECT_TRUE(logged("failed proofs from 127.0.0.1: wrong proofs from there are answered late from now on"));
             RawPeer seventh(port());
             // The waits add up: sixth is answered 1 s from now and seventh 2 s after that. The
             // clock steps below, 999 + 1 + 1999 + 1 = 3000 ms, stop just before and exactly at
             // each of the two moments.
             ASSERT_TRUE(guess(seventh, "alice"));  // and this one waits 2 s more
             RawPeer owner(port());
             EXPECT_TRUE(owner.proveLogin("bob", credentialOf("bob")));  // at once, from the same address
             EXPECT_FALSE(refused(sixth));
             time.clock.advance(999);
             relay->sweep();
             ASSERT_TRUE(owner.roundTrip());
             EXPECT_FALSE(refused(sixth));
             time.clock.advance(1);
             relay->sweep();
             EXPECT_TRUE(WaitUntil([&] { return refused(sixth); }));
             time.clock.advance(1999);
             relay->sweep();
             ASSERT_TRUE(owner.roundTrip());
             EXPECT_FALSE(refused(seventh));
             time.clock.advance(1);
             relay->sweep();
             EXPECT_TRUE(WaitUntil([&] { return refused(seventh); }));
             EXPECT_TRUE(logged("refused alice from 127.0.0.1: wrong proof"));
         }},
        {"proofs failed for one account in parallel wait one after another", true,
         [&] {
             const int free = RelayLimits{}.accountFreeFailures;
             std::vector<std::unique_ptr<RawPeer>> guesses;
             for (int i = 0; i < free + 3; ++i) {
                 // Each guess has an address of its own, so no address fails more than once and
                 // only the count kept for the account can cause a wait.
                 guesses.push_back(std::make_unique<RawPeer>(port(), Loopback(20 + i)));
                 guesses.back()->send({RelayType::Login, 3, 0, 0, "alice", {}});
             }
             // All challenges are collected before the first proof is sent, so the guesses are
             // truly open side by side. Proving one at a time would not show whether parallel
             // attempts escape the waits.
             for (auto& g : guesses)
                 ASSERT_TRUE(g->waitFor([](const RelayMessage& m) { return m.type == RelayType::Challenge; }));
             for (auto& g : guesses) g->send({RelayType::Proof, 0, 0, 0, {}, QByteArray(RelayKeyBytes, 'x')});
             const auto answered = [&] {
                 return std::count_if(guesses.begin(), guesses.end(), [&](auto& g) { return refused(*g); });
             };
             ASSERT_TRUE(WaitUntil([&] { return answered() == free && relay->answersHeld() == 3; }));
             RawPeer owner(port(), Loopback(60));  // an address the relay has never seen
             EXPECT_TRUE(owner.proveLogin("alice", credentialOf("alice")));
             // Each wait starts where the one before it ends: the answers come 1, 3 and 7 seconds
             // after the proofs. If the waits ran side by side, the third would already be out at
             // 4 seconds. The owner's successful login just before does not release them.
             for (const auto& [advance, expected] : {std::pair(999, free), std::pair(1, free + 1),
                                                     std::pair(2000, free + 2), std::pair(4000, free + 3)}) {
                 time.clock.advance(advance);
                 relay->sweep();
                 ASSERT_TRUE(owner.roundTrip());
                 EXPECT_TRUE(WaitUntil([&] { return answered() == expected; })) << expected;
             }
         }},
        {"wrong proofs for an account from eight addresses now and then do not lock its owner out", true,
         [&] {
             for (int i = 0; i < 17; ++i) {  // over 100 s
                 // Eight addresses in turn give none of them more than three of the 17 failures,
                 // while alice's account collects them all.
                 RawPeer g(port(), Loopback(20 + i % 8));
                 ASSERT_TRUE(guess(g, "alice"));
                 time.clock.advance(6'000);
                 relay->sweep();
             }
             EXPECT_TRUE(logged("failed proofs for alice: wrong proofs for it are answered late from now on"));
             RawPeer late(port(), Loopback(21));
             ASSERT_TRUE(guess(late, "alice"));
             Crowd crowd(time.clock, *relay);
             Player& alice = crowd.add("alice", Loopback(77), credentialOf("alice"));
             // Alice gets a single 100 ms step, far less than any wait in force, so she can only
             // be in if a right proof is not made to wait.
             ASSERT_TRUE(crowd.run(100, 100));
             EXPECT_TRUE(alice.in);
             EXPECT_EQ(alice.tries, 0);
             // The wrong proof made meanwhile is never answered: the login deadline closes it.
             time.clock.advance(RelayLimits{}.loginDeadlineMs);
             relay->sweep();
             EXPECT_TRUE(WaitUntil([&] { return late.closed(); }));
             EXPECT_EQ(late.count(RelayType::LoginState), 0);
         }},
        {"without accounts, a live player on a slow link keeps its name against a racing login", false,
         [&] {
             RawPeer alice(port()), bob(port()), racer(port());
             ASSERT_TRUE(alice.login("alice") && bob.login("bob"));
             ASSERT_TRUE(Link(alice, "alice", bob, "bob"));
             alice.stopReading();  // a slow link: its window stays small
             // Asks for a receive buffer of 16 KB, so that the kernel takes in little and the loop
             // below soon meets a full link.
             alice.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16 << 10);
             // Frames until the link takes no more and the newest waits at the relay.
             const int frame = 60000;
             // Division rounded up: 1029 / 30 gives 34 ms, the shortest whole interval that stays
             // within 30 frames a second.
             const std::int64_t interval = (1000 + 29) / 30;
             // Goes on until more than one frame's payload is held, so a whole frame waits at the
             // relay. Moving the clock a full interval each turn makes sure the link is what holds
             // it and not the frame rate. The bound of 2000 ends the loop if the link never fills.
             for (int n = 1; relay->heldBytes() <= frame; ++n) {
                 ASSERT_LT(n, 2000);
                 bob.send({RelayType::Frame, 1, 0, 0, {}, QByteArray(frame, 'f')});
                 ASSERT_TRUE(bob.roundTrip());
                 time.clock.advance(interval);
                 relay->sweep();
             }
             racer.send({RelayType::Login, 3, 0, 0, "alice", {}});
             ASSERT_TRUE(bob.roundTrip());
             // The same time without an answer cost the silent connection its name in the earlier
             // case. Here the racer must get neither a login nor a refusal, because alice's link
             // still has data waiting that she has not taken.
             time.clock.advance(RelayLimits{}.replaceAfterMs);
             relay->sweep();
             ASSERT_TRUE(bob.roundTrip());
             racer.read();
             EXPECT_EQ(racer.count(RelayType::LoginState), 0);
             EXPECT_FALSE(logged("replaced alice: no answer to a keep-alive"));
             // Her link catches up and she answers: the racer is refused.
             alice.socket.setReadBufferSize(0);
             alice.answerKeepAlives();
             alice.read();
             ASSERT_TRUE(racer.waitFor([](const RelayMessage& m) { return m.type == RelayType::LoginState; }));
             EXPECT_EQ(racer.got.back().state, RelayLoginRefused);
             EXPECT_TRUE(alice.roundTrip());
         }},
        {"with accounts, two live clients of one account do not take turns", true,
         [&] {
             // Bob's only part is to make the round trips while the two clients of alice are being
             // compared.
             Client first(port(), "alice", credentialOf("alice")), bob(port(), "bob", credentialOf("bob"));
             ASSERT_TRUE(WaitUntil([&] { return first.loggedIn() && bob.loggedIn(); }));
             Client second(port(), "alice", credentialOf("alice"));
             ASSERT_TRUE(WaitUntil([&] { return second.loggedIn() && first.socket.loginState() == RelayLoginReplaced; }));
             // The replaced client plans no new try by itself. If it did, it would throw out the
             // second, which would do the same in turn; the minute of ticks below would show that
             // as further "replaced alice" lines.
             EXPECT_EQ(first.socket.retryInMs(), -1);
             for (int s = 0; s < 60; ++s) {  // a minute of the links' own timers
                 time.clock.advance(1000);
                 relay->sweep();
                 for (Client* c : {&first, &second, &bob}) c->socket.tick();
                 ASSERT_TRUE(bob.roundTrip());
             }
             ASSERT_TRUE(second.roundTrip());
             EXPECT_EQ(first.socket.loginState(), RelayLoginReplaced);
             EXPECT_EQ(logLines.filter("replaced alice").size(), 1);
             // The table logs in again: now the other one steps aside.
             first.socket.RelayLogin(QStringLiteral("127.0.0.1"), port(), 3, "alice");
             EXPECT_TRUE(WaitUntil([&] { return first.loggedIn() && second.socket.loginState() == RelayLoginReplaced; }));
         }},
        {"a sender flat out reaches each slot at 30 frames a second at most, its newest frame kept", false,
         [&] {
             RawPeer receiver(port()), sender(port()), other(port());
             ASSERT_TRUE(receiver.login("receiver") && sender.login("sender") && other.login("other"));
             ASSERT_TRUE(Link(receiver, "receiver", sender, "sender"));
             // Receiver's slot 2 is tied to other's slot 1. Arriving frames carry the receiver's
             // slot number, so frame 500 is looked for under slot 2.
             receiver.send({RelayType::Request, 2, 0, 0, "other", {}});
             other.send({RelayType::Request, 1, 0, 0, "receiver", {}});
             ASSERT_TRUE(other.waitFor(isLinkReport));
             QByteArray batch;
             for (int n = 1; n <= 100; ++n) batch += EncodeRelayMessage({RelayType::Frame, 1, 0, 0, {}, numbered(n)});
             sender.socket.write(batch);
             ASSERT_TRUE(sender.roundTrip());
             other.send({RelayType::Frame, 1, 0, 0, {}, numbered(500)});  // another slot is not held back
             ASSERT_TRUE(other.roundTrip());
             const auto shown = [&](int slot) {
                 std::vector<int> out;
                 for (const RelayMessage& m : receiver.got)
                     if (m.type == RelayType::PeerFrame && m.slot == slot) out.push_back(numberOf(m.bytes));
                 return out;
             };
             ASSERT_TRUE(receiver.waitFor([](const RelayMessage& m) { return m.type == RelayType::PeerFrame && m.slot == 2; }));
             ASSERT_TRUE(receiver.roundTrip());
             // Frame 1 went out at once because nothing had been sent on this slot before. Frames
             // 2 to 100 came within the same interval, each taking the place of the one waiting,
             // so 100 is what remains for the next turn.
             EXPECT_EQ(shown(1), std::vector<int>{1});
             const std::int64_t interval = (1000 + 29) / 30;
             time.clock.advance(interval - 1);
             relay->sweep();
             ASSERT_TRUE(receiver.roundTrip());
             EXPECT_EQ(shown(1), std::vector<int>{1});
             time.clock.advance(1);
             relay->sweep();
             EXPECT_TRUE(receiver.waitFor([](const RelayMessage& m) { return m.type == RelayType::PeerFrame && numberOf(m.bytes) == 100; }));
             EXPECT_EQ(shown(1), (std::vector<int>{1, 100}));
         }},
        {"refused logins flood only their own log budget: takeovers, evictions and lockouts stay in", true,
         [&] {
             // These refusals come first on purpose: they use up the log budget for refusals
             // before the lines that must not be lost are written.
             for (int i = 0; i < 100; ++i) {
                 RawPeer forger(port());
                 forger.send({RelayType::Login, 3, 0, 0, QStringLiteral("x\n%1").arg(i), {}});
                 ASSERT_TRUE(WaitUntil([&] { return forger.closed(); }));
             }
             // The last of these guesses is one more than the account allows without a wait. It
             // triggers the "answered late" line, but its own refusal is not among those counted
             // below.
             for (int i = 0; i < RelayLimits{}.accountFreeFailures + 1; ++i) {
                 RawPeer g(port(), Loopback(20 + i));
                 ASSERT_TRUE(guess(g, "bob"));
             }
             RawPeer old(port());
             ASSERT_TRUE(old.proveLogin("alice", credentialOf("alice")));
             RawPeer newer(port());
             ASSERT_TRUE(newer.proveLogin("alice", credentialOf("alice")));
             EXPECT_TRUE(logged("failed proofs for bob: wrong proofs for it are answered late from now on"));
             EXPECT_TRUE(logged("replaced alice: a new login proved the credential"));
             EXPECT_TRUE(logged("login alice"));
             time.clock.advance(RelayLog::Limits{}.countEveryMs);
             relay->sweep();
             // Of the 100 forged names, the first burst lines were logged and the rest only
             // counted. The wrong proofs came after the budget was spent, so all of those refused
             // at once appear in the count alone.
             EXPECT_TRUE(logged(QStringLiteral("left out in the last 60 s: %1 refused: control characters in the name, "
                                               "%2 refused: wrong proof")
                                    .arg(100 - RelayLog::Limits{}.burst)
                                    .arg(RelayLimits{}.accountFreeFailures)))
                 << logLines.join('\n').toStdString();
         }},
        {"names not in the file and names online get a challenge like any other", true,
         [&] {
             Client alice(port(), "alice", "alice-cred");
             ASSERT_TRUE(WaitUntil([&] { return alice.loggedIn(); }));
             // Uses EXPECT and not ASSERT because the lambda returns a value. Its connection
             // closes on return, so each name is asked for on a connection of its own.
             const auto challenge = [&](const char* name) {
                 RawPeer p(port());
                 p.send({RelayType::Login, 3, 0, 0, name, {}});
                 EXPECT_TRUE(p.waitFor([](const RelayMessage& m) { return m.type != RelayType::Slot; }));
                 return p.got.back();
             };
             // Bob is listed and offline, alice is listed and online, and the other two names are
             // not listed. Bob's challenge is the measure for the rest; a difference in type,
             // value or length would tell the cases apart.
             const RelayMessage bob = challenge("bob"), online = challenge("alice"), nobody = challenge("nobody"),
                                again = challenge("nobody"), other = challenge("somebody");
             for (const RelayMessage* m : {&bob, &online, &nobody, &other}) {
                 EXPECT_EQ(m->type, RelayType::Challenge);
                 EXPECT_EQ(m->value, bob.value);
                 EXPECT_EQ(m->bytes.size(), bob.bytes.size());
             }
             const auto salt = [](const RelayMessage& m) { return m.bytes.left(RelaySaltBytes); };
             // A salt that changed between two tries would give away that the name is not listed,
             // and so would one shared by all such names. As the salts here are equal, the
             // difference in the whole bytes must lie after them.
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
             // A request for such a name, unlike a login, does not end the connection, as the
             // round trip shows. The name still reaches the log, so it has to be escaped there
             // too.
             bob.send({RelayType::Request, 1, 0, 0, QStringLiteral("\u001b]0;pwned\u0007\\"), {}});
             ASSERT_TRUE(bob.roundTrip());
             EXPECT_TRUE(logged("refused x\\u{a}login alice from 127.0.0.1: control characters in the name"));
             EXPECT_TRUE(logged("refused \\u{1b}[2J\\u{202e}bob from 127.0.0.1: control characters in the name"));
             EXPECT_TRUE(logged("request bob 1 \\u{1b}]0;pwned\\u{7}\\\\"));
             for (const QString& line : logLines)
                 EXPECT_FALSE(line.contains(QRegularExpression("[\\x00-\\x1f\\x7f\\x{202e}]"))) << line.toStdString();
         }},
    };
    // A fatal failure inside a case returns only from its lambda, so the remaining cases still
    // run; the trace puts the case's text into each failure message. The peers are local to the
    // lambda and are gone before the next start. The log is cleared after start, so lines from
    // starting up do not count.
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
