// Start-up's connections between the layers, as a test of a lower layer alone cuts them:
// every one goes, the hand's own included, and each comes back once.
#include "app/connect_layers.h"

#include "game/hand.h"
#include "support/sent_packets.h"
#include "support/without_connections.h"
#include "table/table_events.h"
#include "table/table_fixture.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(LayerConnections, ACutTakesEveryOneAndTheRestoreMakesEachOnce) {
    MainForm& f = testing::BuildTableFor({1024, 768});
    hand().setCdSeconds(9);
    ASSERT_EQ(f.Number->Caption(), QStringLiteral("9"));
    {
        const testing::WithoutConnections alone;
        hand().setCdSeconds(7);  // the hand's countdown no longer reaches the clock
        EXPECT_EQ(f.Number->Caption(), QStringLiteral("9"));
        emit tableEvents().readyPressed();
        EXPECT_TRUE(testing_support::QueuedPackets().empty());
    }
    hand().setCdSeconds(8);
    EXPECT_EQ(f.Number->Caption(), QStringLiteral("8"));

    // Connected already: one more call adds no second handler.
    ConnectLayers();
    hand().setGameRunning(false);
    emit tableEvents().readyPressed();
    EXPECT_EQ(testing_support::QueuedPackets().size(), 1u);
}

}  // namespace
}  // namespace tavlo
