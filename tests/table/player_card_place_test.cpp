// The player card over an avatar or a video box: empty seats, a card already shown, its
// place and its values.
#include "table/player_card_place.h"

#include "chrome_fixture.h"
#include "common/state_commands.h"
#include "side/side_windows.h"
#include "table/handlers.h"

#include <QApplication>
#include <QMouseEvent>

namespace tavlo {
namespace {

// Checks the player card that opens over an avatar or a video box, from the pointer event to the
// values shown. The form is built for one screen size and four seats are filled; a move event then
// reaches the handler, which shows the card if the seat is taken and no card is up yet. Placement
// and number formatting are also tested as plain functions, without a form.
class PlayerCard : public testing::ChromeTest {
protected:
    void SetUp() override {
        build({1280, 1024});
        // The card's place includes the window's own position, so the pixel values expected in the
        // fixture's tests hold for a form at the origin.
        f->move(0, 0);
        for (int s = 0; s < 4; ++s) {
            PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(s)];
            p.nickName = QStringLiteral("玩家%1").arg(s);
            // 0 is shown as 女 and 1 as 男, so seats 0 and 1 cover both texts.
            p.sex = static_cast<std::uint8_t>(s % 2);
            p.location = QStringLiteral("上海");
            p.points = 1500;
            p.credit = 12.5;
            p.logins = 30 + s;
            p.disconnects = 2;
            p.wins = 11;
            p.losses = 9;
        }
    }
    // sendEvent delivers the event before it returns, so its effects can be checked on the next
    // line, and the real pointer is not moved.
    static void moveOver(QWidget* w) {
        const QPoint at(2, 2);
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QStringList card() {
        QStringList out;
        for (int i = 0; i < 9; ++i) out << InformationValue(i);
        return out;
    }
};

TEST_F(PlayerCard, AvatarShowsTheSeatsValues) {
    moveOver(f->Tou[1].widget());
    EXPECT_TRUE(SideWindowVisible(SideWindow::Information));
    EXPECT_EQ(card(), (QStringList{"玩家1", "男", "上海", "1500", "12.5", "31", "2", "11", "9"}));
    EXPECT_EQ(SideWindowPlace(SideWindow::Information), QPoint(8, 108));
}

TEST_F(PlayerCard, EmptySeatShowsNothing) {
    // An empty name is enough to mark the seat as free, though its other values remain; neither
    // trigger may even fill the card.
    g_playerInfo[2].nickName.clear();
    Tou_MouseMove(2);
    vshow_MouseMove(2);
    EXPECT_FALSE(SideWindowVisible(SideWindow::Information));
    EXPECT_EQ(InformationValue(0), QString());
}

TEST_F(PlayerCard, AShownCardStaysUntilTheTableIsCrossed) {
    Tou_MouseMove(0);
    EXPECT_EQ(InformationValue(1), QStringLiteral("女"));
    moveOver(f->Tou[3].widget());
    EXPECT_EQ(InformationValue(0), QStringLiteral("玩家0"));
    moveOver(f->imgDinglan->widget());  // the top bar hides it
    EXPECT_FALSE(SideWindowVisible(SideWindow::Information));
    moveOver(f->Tou[3].widget());
    EXPECT_EQ(InformationValue(0), QStringLiteral("玩家3"));
}

TEST_F(PlayerCard, VideoBoxShowsTheCardLower) {
    f->vshow[3].setVisible(true);
    moveOver(f->vshow[3].widget());
    EXPECT_TRUE(SideWindowVisible(SideWindow::Information));
    EXPECT_EQ(InformationValue(0), QStringLiteral("玩家3"));
    // A video box uses 0.14 of the height where an avatar uses 0.11, which puts the card at 131
    // instead of 108.
    EXPECT_EQ(SideWindowPlace(SideWindow::Information), QPoint(701, 131));
}

// Places in pixels; the arithmetic runs in design units (15 to a pixel).
TEST(PlayerCardPlace, BySeatTriggerAndLayout) {
    const QRect framed(0, 0, 1040, 796), moved(100, 40, 1040, 796), small(0, 0, 800, 600);
    const QPoint inset(8, 20), none(0, 0);
    struct Case {
        int seat;
        CardTrigger from;
        QRect window;
        QPoint surface;
        bool small;
        QPoint want;
    };
    // Seat 0 stands at 0.30 of the height in the small layout, 180 of 600, against 0.42 in the
    // full one. For the moved window, 40 + 20 + 87.56 = 147.56 rounds to 148.
    const Case cases[] = {
        {1, CardTrigger::Avatar, framed, inset, false, {8, 108}},     // 20 + 0.11 x 796 = 107.56
        {2, CardTrigger::Avatar, framed, inset, false, {355, 108}},   // 8 + 1040 / 3
        {3, CardTrigger::Avatar, framed, inset, false, {701, 108}},   // 8 + 2 x 1040 / 3
        {3, CardTrigger::VideoBox, framed, inset, false, {701, 131}}, // 20 + 0.14 x 796 = 131.44
        {0, CardTrigger::Avatar, framed, inset, false, {8, 354}},     // 20 + 0.42 x 796 = 354.32
        {0, CardTrigger::Avatar, small, none, true, {0, 180}},
        {2, CardTrigger::Avatar, small, none, true, {267, 66}},       // 266.67, 66
        {1, CardTrigger::Avatar, moved, inset, false, {108, 148}},    // the window's own place is added
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerCardPlace(c.seat, c.from, c.window, c.surface, c.small), c.want)
            << "seat " << c.seat << " window " << c.window.width() << " at " << c.window.left();
}

TEST(PlayerCardNumbers, WholeNumbersWithoutAPoint) {
    // Negative zero must lose its sign, and twelve digits must appear in full, not in exponent
    // form.
    const std::pair<double, const char*> cases[] = {
        {1500, "1500"}, {0, "0"}, {-0.0, "0"}, {-30, "-30"}, {12.5, "12.5"},
        {0.1, "0.1"},   {123456789012.0, "123456789012"},   {-2.25, "-2.25"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(CardNumberText(value), text) << value;
}

}  // namespace
}  // namespace tavlo
