// A built table with four seated players for the chat tests. The own seat bit is 4, so
// the seats to the left, opposite and right have the bits 8, 1 and 2.
#pragma once

#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/types.h"
#include "game/hand.h"
#include "side/quick_phrases.h"
#include "support/sent_packets.h"
#include "table/table_fixture.h"

#include <QString>
#include <QStringEncoder>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tavlo::testing {

inline constexpr std::array<std::uint8_t, 4> kSeatBits = {4, 8, 1, 2};
inline const std::array<QString, 4> kNicks = {QStringLiteral("阿明"), QStringLiteral("小红"), QStringLiteral("老王"),
                                              QStringLiteral("Kit")};

class ChatTable : public ::testing::Test {
protected:
    void SetUp() override {
        f = &BuildTableFor({1024, 768});
        f->show();
        for (int i = 0; i < 4; ++i) {
            hand().setSeatBit(i, kSeatBits[static_cast<std::size_t>(i)]);
            hand().setSeatName(i, QStringLiteral("acct%1").arg(i));
            g_playerInfo[static_cast<std::size_t>(i)].nickName = kNicks[static_cast<std::size_t>(i)];
        }
        g_loggedIn = true;
        for (int i = 0; i < 2; ++i) f->Sysmsg[i].Clear();  // the camera's message at start-up
    }
    std::vector<GamePacket> queued() { return testing_support::QueuedPackets(); }
    QString box() const { return f->Chat->Text(); }
    // A phrase button, and a double-click on row `row` of its phrase list.
    void clickWord(int k) { QTest::mouseClick((k == 1 ? f->imgword1 : f->imgword2)->widget(), Qt::LeftButton); }
    void doubleClickPhrase(int k, int row) {
        QListWidget* l = k == 1 ? huifu().List1 : huifu().List2;
        QWidget* vp = l->viewport();
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);  // a double-click begins with a click
        QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
    }
    MainForm* f = nullptr;
};

// The GBK bytes of text, as a packet field holds them.
inline QByteArray Gbk(const QString& text) {
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

// The chat text of a packet from byte 16 up to the first 0 byte.
inline QByteArray ChatBytes(const GamePacket& p) {
    QByteArray out;
    for (int i = 16; i < PktSize && p[static_cast<std::size_t>(i)]; ++i) out += static_cast<char>(p[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace tavlo::testing
