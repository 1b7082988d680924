// The hand's controls report their clicks as the table's events, each with the control's
// own index, whoever listens; with nothing connected a click changes nothing of the hand.
#include "game/hand.h"
#include "support/sent_packets.h"
#include "support/window_input.h"
#include "support/without_connections.h"
#include "table/table_events.h"
#include "table_fixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavlo;
using tavlo::testing::BuildTableFor;
using tavlo::testing::ClickWindowAt;

namespace {

// The centre of a control in its window's coordinates.
QPoint centreOf(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// Shown, enabled and alone at a spot of the table, in front.
void standAt(PictureControl& c, double left, double top) {
    c.Move(left, top, 40, 40);
    c.setVisible(true);
    c.setEnabled(true);
    c.ZOrderFront();
}

}  // namespace

TEST(TableAlone, ReportsTheHandsClicksWithTheirIndex) {
    const tavlo::testing::WithoutConnections alone;
    QObject listener;
    std::vector<std::string> seen;
    TableEvents& table = tableEvents();
    auto note = [&](const QString& what) { seen.push_back(what.toStdString()); };
    QObject::connect(&table, &TableEvents::ownCardPressed, &listener,
                     [&](const MouseArgs& a) { note(QStringLiteral("card %1").arg(a.index)); });
    QObject::connect(&table, &TableEvents::surfacePressed, &listener, [&](const MouseArgs&) { note("surface"); });
    QObject::connect(&table, &TableEvents::playButtonClicked, &listener,
                     [&](int op) { note(QStringLiteral("play %1").arg(op)); });
    QObject::connect(&table, &TableEvents::declareButtonClicked, &listener,
                     [&](int i) { note(QStringLiteral("declare %1").arg(i)); });
    QObject::connect(&table, &TableEvents::passClicked, &listener, [&] { note("pass"); });
    QObject::connect(&table, &TableEvents::buryClicked, &listener, [&] { note("bury"); });
    QObject::connect(&table, &TableEvents::kittyViewClicked, &listener, [&] { note("kitty"); });

    MainForm& f = BuildTableFor({1024, 768});
    f.show();
    // The other elements of each array are loaded from element 0: they share its binding.
    standAt(f.cardImage0[3], 100, 400);
    standAt(f.Operation[1], 200, 400);
    standAt(f.imgJiaoZhu[5], 300, 400);
    standAt(*f.ImageGuo, 400, 400);
    standAt(*f.ImageGaiPai, 500, 400);
    standAt(*f.imgKanDiPai, 600, 400);
    const bool canPlayBefore = hand().canPlay();

    for (QWidget* w : {f.cardImage0[3].widget(), f.Operation[1].widget(), f.imgJiaoZhu[5].widget(),
                       f.ImageGuo->widget(), f.ImageGaiPai->widget(), f.imgKanDiPai->widget()})
        ClickWindowAt(f, centreOf(w));
    ClickWindowAt(f, f.Pic1->mapTo(&f, QPoint(700, 250)));

    EXPECT_EQ(seen, (std::vector<std::string>{"card 3", "play 1", "declare 5", "pass", "bury", "kitty", "surface"}));
    EXPECT_TRUE(testing_support::QueuedPackets().empty());
    EXPECT_EQ(hand().canPlay(), canPlayBefore);
}
