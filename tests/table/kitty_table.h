// The table as start-up builds it for a screen, seated, dealt (level 7, own deal) and
// holding the kitty through the server's commands: the 33-card hand with the eight kitty
// cards raised, and the sort, previous-trick and lower-all buttons switched on.
#pragma once

#include "commands/dispatch.h"
#include "link/hall_link.h"
#include "play/deal.h"
#include "play/play_fixture.h"
#include "play/server_packets.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace tavlo::testing {

// A dealt hand of 25 cards: jokers and level cards, then four suits.
inline std::vector<CardCode> DealtHandForKitty() {
    std::vector<CardCode> h;
    int ind = 0;
    auto add = [&](int hs, int face) { h.push_back(Card(hs, face, ind++)); };
    add(0, PmBigJoker);
    add(0, PmSmallJoker);
    add(HsHeart, 7);
    add(HsSpade, 7);
    for (int face : {14, 13, 10, 5}) add(HsHeart, face);
    for (int face : {14, 12, 12, 9, 4}) add(HsSpade, face);
    for (int face : {13, 11, 8, 6, 2}) add(HsClub, face);
    for (int face : {14, 10, 10, 9, 5, 3, 3}) add(HsDiamond, face);
    return h;
}

class KittyTable : public PlayTable {
protected:
    MainForm& tableWithKitty(QSize screen, int burySeconds = 30) {
        if (form) destroyMainForm();
        build(screen);
        platform.link.windows.insert(g_hallTitle);
        hand().setSeatBit(0, 1);
        for (int s = 0; s < 4; ++s) {
            g_playerInfo[static_cast<std::size_t>(s)].nickName = QStringLiteral("玩家%1").arg(s);
            form->Nid[s].setCaption(QStringLiteral("[新手] 玩家%1").arg(s));
            form->Cash[s].setCaption(QString::number(12000 + 850 * s));
            form->Level[s].setCaption(QStringLiteral("士兵"));
        }
        form->Location->setCaption(QStringLiteral("二区 第12桌"));
        DispatchCommand(DealPacket(DealtHandForKitty(), 7, 1));
        tmrJiePai_Timer();
        std::vector<CardCode> kitty;
        for (int i = 0; i < 8; ++i) kitty.push_back(Card(i < 4 ? HsClub : HsDiamond, 4 + i, 60 + i));
        DispatchCommand(KittyPacket(1, kitty, burySeconds));
        EXPECT_EQ(hand().seat(0).cardCount, 33);
        for (int k = 2; k <= 4; ++k) {
            form->Operation[k].setVisible(true);
            form->Operation[k].setEnabled(true);
        }
        form->show();
        return *form;
    }

    static QString screensDir() {
        const QString dir =
            qEnvironmentVariable("TAVLO_BUILD_DIR", QCoreApplication::applicationDirPath() + "/../..") + "/screens";
        QDir().mkpath(dir);
        return dir;
    }
};

}  // namespace tavlo::testing
