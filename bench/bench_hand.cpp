// A whole hand at the table as the player feels it: the window thread's longest stretches
// between two returns to its event loop. The table is built and shown (offscreen unless
// QT_QPA_PLATFORM says otherwise), the demo table's game plays the other three seats, and
// a pump of 50 ms hands the client one server packet a tick, as the client's own pump does.
// The deal animation runs in real time; the countdowns step a second a tick once nothing
// else is to be done; the own turns are played by the hint and a right click.
// Counters: the stretches over 16 ms (a frame at 60 Hz), the longest, and the window
// thread's busy time, from the seat reports to the settlement shown.
// TAVLO_BENCH_GAPS=1 prints each stretch over 4 ms with the last command handled.
#include "app/connect_layers.h"
#include "cards/sound.h"
#include "commands/dispatch.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "link/leave.h"
#include "link/waits.h"
#include "platform/sound_player.h"
#include "play/countdowns.h"
#include "play/hand_input.h"
#include "play/hand_pictures.h"
#include "play/resets.h"
#include "qt_benchmark_main.h"
#include "side/score_file.h"
#include "support/fake_platform.h"
#include "support/sent_packets.h"
#include "table/handlers.h"
#include "table/layout.h"
#include "table/table_fixture.h"
#include "table_game.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

using namespace tavlo;
using tablegame::Outgoing;
using tablegame::TableGame;

constexpr int kPumpMs = 50;
constexpr double kFrameMs = 16.0;

// Waits that pass in real time with the event loop running, and move the table's clock on
// by the time they took: the countdowns run on that clock, which the pump also steps.
class PacedWaits final : public WaitBackend {
public:
    explicit PacedWaits(testing::FakeClock& c) : clock_(c) {}
    void processFor(std::int64_t ms) override {
        ++depth;
        QElapsedTimer t;
        t.start();
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1000)), &loop, &QEventLoop::quit);
        loop.exec();
        clock_.advance(std::max<std::int64_t>(t.elapsed(), 1));
        --depth;
    }
    void block(std::int64_t ms) override { clock_.advance(ms); }
    int depth = 0;

private:
    testing::FakeClock& clock_;
};

// The window thread's stretches between two looks for new events: the time from one poll
// of its event loop (the glib main context's, nested loops included) to the next.
class GapProbe {
public:
    explicit GapProbe(const char* const* label) : label_(label) {
        probe_ = this;
        previous_ = g_main_context_get_poll_func(g_main_context_default());
        g_main_context_set_poll_func(g_main_context_default(), &GapProbe::poll);
    }
    ~GapProbe() {
        g_main_context_set_poll_func(g_main_context_default(), previous_);
        probe_ = nullptr;
    }
    GapProbe(const GapProbe&) = delete;
    GapProbe& operator=(const GapProbe&) = delete;

    int polls = 0, over = 0;
    double longestMs = 0, busyMs = 0;
    bool verbose = false;

private:
    static gint poll(GPollFD* fds, guint n, gint timeout) {
        GapProbe& p = *probe_;
        p.stop();
        const gint r = p.previous_(fds, n, timeout);
        ++p.polls;
        p.busy_.start();
        return r;
    }
    void stop() {
        if (!busy_.isValid()) return;
        const double ms = static_cast<double>(busy_.nsecsElapsed()) / 1e6;
        busyMs += ms;
        longestMs = std::max(longestMs, ms);
        if (ms > kFrameMs) ++over;
        if (verbose && ms > kFrameMs / 4) std::fprintf(stderr, "stretch %6.1f ms after %s\n", ms, *label_);
    }
    static inline GapProbe* probe_ = nullptr;
    GPollFunc previous_ = nullptr;
    const char* const* label_;
    QElapsedTimer busy_;
};

const char* commandName(std::uint8_t cmd) {
    switch (cmd) {
    case CmdFaPai: return "deal";
    case CmdJiaoZhu: return "declaration";
    case CmdDiPai: return "kitty";
    case CmdDaPai: return "play";
    case CmdSettle: return "settlement";
    default: return "other command";
    }
}

class HandRun {
public:
    HandRun() : waits_(platform_.clock.clock) {
        // The countdowns keep their marks on the table's clock, which never goes back in
        // the program: a repetition's fresh fake clock starts where the last one stopped,
        // else each hand would stand still until the clock passed the marks of the last.
        testing::FakeClock& clock = platform_.clock.clock;
        clock.set(std::max(clock.nowMs(), lastClockMs_));
        setWaitBackend(&waits_);
        SetSoundPlayerFactory([] { return std::make_unique<FakeSoundPlayer>(); });
        InitSound(nullptr);
        SetScoreBoardFolder(boards_.path());
        form_ = &testing::BuildTableFor(QSize(1024, 768));
        ResetForNewHand();
        form_->show();
        // The table's first paint belongs to start-up, not to the hand.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        platform_.link.windows.insert(g_hallTitle);
        g_loggedIn = true;
        TableGame::Options o;
        o.seed = 20261217;
        o.clientSeat = 2;
        game_ = std::make_unique<TableGame>(o);
    }
    // The player leaves the table as the client does when the seat is given up for the
    // hall, so the next repetition sits down at an unseated table, as a new login would.
    ~HandRun() {
        lastClockMs_ = platform_.clock.clock.nowMs();
        GiveUpSeat();
        destroyMainForm();
        setWaitBackend(&platform_.waits);
        SetScoreBoardFolder(QString());
        SetSoundPlayerFactory(nullptr);
    }

    // From the seat reports to the settlement on the screen; false when the hand stalled.
    bool play(GapProbe& probe) {
        (void)probe;
        send(game_->loggedIn("demo"));
        QTimer pump;
        QEventLoop done;
        int settledTicks = -1, idleTicks = 0;
        QObject::connect(&pump, &QTimer::timeout, [&] {
            collect();
            if (!wire_.empty()) {
                deliver();
                idleTicks = 0;
            } else if (waits_.depth > 0) {
                // Inside the deal animation: only packets, as the client's pump.
            } else if (!readied_ && g_seatedCount == 4) {
                readied_ = true;
                AnNiu_Click(kReadyButton);
            } else if (ownTurn() && !playedThisTurn_) {
                playedThisTurn_ = true;
                Operation_Click(OpHint);
                Pic1_MouseDown({0, Qt::RightButton, 10, 10});
            } else {
                platform_.clock.clock.advance(1000);
                CountdownStep();
                ++idleTicks;
            }
            if (!ownTurn()) playedThisTurn_ = false;
            if (settled_ && settledTicks < 0) settledTicks = 0;
            if (settledTicks >= 0 && ++settledTicks > 4) done.quit();
            if (idleTicks > 200) done.quit();
        });
        pump.start(kPumpMs);
        done.exec();
        return settled_ && game_->mismatches().empty();
    }
    const char* last = "start";

private:
    void send(const std::vector<Outgoing>& out) { wire_.insert(wire_.end(), out.begin(), out.end()); }
    void collect() {
        for (const GamePacket& p : testing_support::QueuedPackets()) send(game_->receive(p));
    }
    void deliver() {
        const Outgoing o = wire_.front();
        wire_.pop_front();
        last = commandName(o.packet[CmdCodeByte]);
        DispatchCommand(o.packet);
        game_->delivered(o.seq);
        if (o.packet[CmdCodeByte] == CmdSettle) settled_ = true;
    }
    bool ownTurn() const { return hand().myTurn() && hand().canPlay() && !hand().played(); }

    testing::FakePlatform platform_;
    PacedWaits waits_;
    QTemporaryDir boards_;
    MainForm* form_ = nullptr;
    std::unique_ptr<TableGame> game_;
    std::deque<Outgoing> wire_;
    bool readied_ = false, playedThisTurn_ = false, settled_ = false;
    static inline std::int64_t lastClockMs_ = 0;
};

void BM_WholeHand(benchmark::State& state) {
    for (auto _ : state) {
        HandRun run;
        GapProbe probe(&run.last);
        probe.verbose = std::getenv("TAVLO_BENCH_GAPS") != nullptr;
        if (!run.play(probe)) state.SkipWithError("the hand did not reach its settlement");
        if (probe.polls == 0) state.SkipWithError("the event loop is not glib's: nothing measured");
        state.counters["gaps_over_16ms"] = probe.over;
        state.counters["longest_ms"] = probe.longestMs;
        state.counters["busy_ms"] = probe.busyMs;
    }
}
BENCHMARK(BM_WholeHand)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The own 25 cards shown again, as the deal's sort and each play show them, and the table
// painted.
void BM_HandShownAgain(benchmark::State& state) {
    HandRun table;
    MainForm& f = mainForm();
    const double step = 16;
    for (int i = 0; i < 25; ++i) {
        ShowPaiImage(0, i, 3 + (i % 12) + 16 * (i % 4));
        f.cardImage0[i].Move(200 + step * i, g_handTop);
        f.cardImage0[i].setVisible(true);
    }
    f.repaint();
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) ShowPaiImage(0, i, 3 + (i % 12) + 16 * (i % 4));
        f.repaint();
    }
}
BENCHMARK(BM_HandShownAgain)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tavlo::bench::RunQtBenchmarks(argc, argv, [] { tavlo::ConnectLayers(); }); }
