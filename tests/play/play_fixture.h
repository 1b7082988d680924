// A built table for the play-flow tests: fake platform (clock, waits, screen), a sound
// player that records what plays, the table window built for a screen size, a fresh hand.
#pragma once

#include "cards/cardcode.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "platform/sound_player.h"
#include "play/resets.h"
#include "protocol/layout.h"
#include "protocol/server_commands.h"
#include "support/fake_platform.h"
#include "table/mainform.h"
#include "table/table_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavlo::testing {

inline CardCode Card(int hs, int pm, int ind = 0) {
    return MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(pm), 0, static_cast<std::uint8_t>(ind));
}

// A CmdFaPai (or CmdDiPai) carrying the given card list.
inline GamePacket CardListPacket(std::uint8_t cmd, const std::vector<CardCode>& cards) {
    GamePacket p{};
    p[CmdCodeByte] = cmd;
    p[CardListCountByte] = static_cast<std::uint8_t>(cards.size());
    for (std::size_t i = 0; i < cards.size() && CardListFirstByte + CardListEntryBytes * i + 3 < p.size(); ++i)
        for (int b = 0; b < CardListEntryBytes; ++b)
            p[CardListFirstByte + CardListEntryBytes * i + static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(cards[i]) >> (8 * b));
    return p;
}

// The cards of a deal as the protocol decodes them.
inline CardList DealtList(const std::vector<CardCode>& cards) {
    return DecodeFaPai(CardListPacket(CmdFaPai, cards)).value().list;
}

class PlayTable : public ::testing::Test {
protected:
    void build(QSize screen = QSize(1024, 768)) {
        SetSoundPlayerFactory([this] {
            auto p = std::make_unique<FakeSoundPlayer>();
            sound = p.get();
            return p;
        });
        InitSound(nullptr);
        form = &BuildTableFor(screen);
        ResetForNewHand();
    }
    void TearDown() override {
        destroyMainForm();
        SetSoundPlayerFactory(nullptr);
    }

    // The hand in own slots 0..n-1, slot i shown by picture i on the base line.
    void holdHand(const std::vector<CardCode>& cards) {
        hand().setCardCount(0, static_cast<int>(cards.size()));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const int k = static_cast<int>(i);
            hand().setSlotCode(0, k, cards[i]);
            hand().setSlotImage(0, k, k);
            form->cardImage0[k].setTop(g_handTop);
            form->cardImage0[k].setVisible(true);
            form->cardImage0[k].setEnabled(true);
        }
    }

    int soundsOf(const QString& file) const {
        int n = 0;
        for (const QString& line : sound->log)
            if (line.startsWith(QStringLiteral("load ")) && line.endsWith(file)) ++n;
        return n;
    }

    FakePlatform platform;
    FakeSoundPlayer* sound = nullptr;
    MainForm* form = nullptr;
};

}  // namespace tavlo::testing
