// The real client on a desktop with a window manager, with and without a panel: openbox
// (the whole screen is the work area) and icewm (its taskbar takes a strip at the bottom),
// at 1024 x 768 and 1920 x 1080. The table must lie inside the work area at its fixed size
// (min = max in its size hints), with its bottom row of buttons on the screen; and the
// windows a person opens from it by clicks (the chat log, the sound settings, the exit
// dialog) stay out of the task bar and stand above the table. Judged by what the X server
// and the window manager hold and by the screen's pixels.
#include "app/startup.h"
#include "cards/resources.h"
#include "child_process.h"
#include "common/state_link_pure.h"
#include "desktop.h"
#include "side/vosset.h"
#include "table/layout.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

using tavlo::test::Child;
using tavlo::test::Desktop;
using tavlo::test::StartHall;
using tavlo::test::StartTableServer;

struct Desk {
    const char* name;
    Desktop::WindowManager wm;
    QSize screen;
};
const Desk kDesks[] = {
    {"Openbox1024", Desktop::WindowManager::Openbox, {1024, 768}},
    {"Openbox1920", Desktop::WindowManager::Openbox, {1920, 1080}},
    {"IceWM1024", Desktop::WindowManager::IceWM, {1024, 768}},
    {"IceWM1920", Desktop::WindowManager::IceWM, {1920, 1080}},
};
void PrintTo(const Desk& d, std::ostream* out) { *out << d.name; }

// A window a person opens from the toolbar: the button and the window's size.
struct SideLook {
    const char* name;
    int button;
    QSize size;
};
const SideLook kSideWindows[] = {
    {"the chat log", 1, {319, 181}},
    {"the sound settings", 3, tavlo::kVosSetSize},
    {"the exit dialog", 8, {320, 181}},
};

// The toolbar's exit button and its picture, full-size and small.
constexpr int kExitButton = 8;
constexpr int kExitPictureFull = 168, kExitPictureSmall = 299;

bool Near(const QString& pixel, const QColor& colour) {
    const QColor c(pixel);
    return c.isValid() && std::abs(c.red() - colour.red()) <= 32 && std::abs(c.green() - colour.green()) <= 32 &&
           std::abs(c.blue() - colour.blue()) <= 32;
}

class DesktopFit : public ::testing::TestWithParam<Desk> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(desktop.start(GetParam().screen)) << "no Xvfb";
        ASSERT_TRUE(desktop.startWindowManager(GetParam().wm))
            << Desktop::name(GetParam().wm) << " did not start:\n" << desktop.windowManagerLog().toStdString();
        env = desktop.programEnvironment(dir.path());
    }

    std::string report() {
        hall.drain();
        const QString shot = desktop.failureShot(QStringLiteral("desktop-fit-%1").arg(GetParam().name));
        return ("work area " + rectText(desktop.workArea()) + "\n--- hall and client\n" + hall.lines.join('\n') +
                "\n--- the screen: " + shot)
            .toStdString();
    }
    // True once the name fields of the three other seats show text (their light cyan), within
    // a generous bound.
    bool othersNamed(QPoint surface) {
        const QString file = dir.filePath("names.png");
        QElapsedTimer t;
        t.start();
        do {
            desktop.screenshot(file);
            const QImage shot(file);
            int named = 0;
            for (int seat = 1; seat <= 3; ++seat) {
                const tavlo::DesignRect f = tavlo::SeatFieldDisplayed(seat, 0);
                const QRect field = QRect(static_cast<int>(f.left), static_cast<int>(f.top), static_cast<int>(f.width),
                                          static_cast<int>(f.height)).translated(surface);
                bool text = false;
                for (int y = field.top(); y <= field.bottom() && !text; ++y)
                    for (int x = field.left(); x <= field.right() && !text; ++x) {
                        const QColor c = shot.pixelColor(x, y);
                        text = c.green() > 200 && c.blue() > 200 && c.red() < 180;
                    }
                named += text ? 1 : 0;
            }
            if (named == 3) return true;
            QThread::msleep(200);
        } while (t.elapsed() < 60000);
        return false;
    }
    static QString rectText(const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    QTemporaryDir dir;
    Desktop desktop;
    QProcessEnvironment env;
    Child server{QProcessEnvironment::systemEnvironment()};
    Child hall{QProcessEnvironment::systemEnvironment()};
};

TEST_P(DesktopFit, TheTableFitsTheWorkAreaAndItsSideWindowsStayOutOfTheTaskbar) {
    // A seated client at the demo table; nothing is dealt.
    server.proc.setProcessEnvironment(env);
    const QString port = StartTableServer(server, {"--game", "1", "--seat", "1"});
    ASSERT_FALSE(port.isEmpty()) << server.lines.join('\n').toStdString();
    hall.proc.setProcessEnvironment(env);
    StartHall(hall, port);
    const auto started = hall.waitFor(QRegularExpression("^started pid=(\\d+)"));
    ASSERT_TRUE(started.hasMatch()) << hall.lines.join('\n').toStdString();
    const qint64 client = started.captured(1).toLongLong();

    // The table at the size its layout gives for the work area, inside it, fixed.
    const QRect area = desktop.workArea();
    const tavlo::WindowLayout layout = tavlo::ComputeWindowLayout(area);
    const auto shown = desktop.shown(client, layout.window, 60000);
    ASSERT_TRUE(shown.has_value()) << "no table window of " << layout.window.width() << "x" << layout.window.height()
                                   << "\n" << report();
    const Desktop::Window table = *shown;
    EXPECT_TRUE(area.contains(table.place)) << "the table at " << rectText(table.place).toStdString() << "\n" << report();
    const auto limits = desktop.sizeLimits(table.id);
    EXPECT_EQ(limits.first, layout.window);
    EXPECT_EQ(limits.second, layout.window);

    // The bottom row is on the screen: the exit button shows its picture.
    tavlo::g_scaleX = layout.scaleX;
    tavlo::g_scaleY = layout.scaleY;
    const tavlo::DesignRect b = tavlo::Displayed(tavlo::kToolbar[kExitButton].place);
    const QPoint surface = table.place.topLeft() + layout.pic1.topLeft();
    const QImage picture = tavlo::GifPixmap(layout.small() ? kExitPictureSmall : kExitPictureFull).toImage();
    ASSERT_FALSE(picture.isNull());
    // A point of the button's face left of its word.
    const double share = 0.15;
    const QPoint spot = surface + QPoint(static_cast<int>(std::lround(b.left + share * b.width)),
                                         static_cast<int>(std::lround(b.top + b.height / 2)));
    const QColor face = picture.pixelColor(static_cast<int>(share * picture.width()), picture.height() / 2);
    ASSERT_TRUE(area.contains(spot)) << "the exit button lies outside the work area\n" << report();
    QElapsedTimer t;
    t.start();
    while (!Near(desktop.pixel(spot), face) && t.elapsed() < 20000) QThread::msleep(200);
    EXPECT_TRUE(Near(desktop.pixel(spot), face))
        << "the exit button does not show at " << spot.x() << "," << spot.y() << ": " << desktop.pixel(spot).toStdString()
        << " for " << face.name().toStdString() << "\n" << report();

    // Each window opened by a click on its button: out of the task bar, above the table.
    // Not before the table is full: the fourth player's arrival puts the chat log away.
    ASSERT_TRUE(othersNamed(surface)) << "the other players' names never showed\n" << report();
    for (const SideLook& look : kSideWindows) {
        SCOPED_TRACE(look.name);
        const tavlo::DesignRect r = tavlo::Displayed(tavlo::kToolbar[static_cast<std::size_t>(look.button)].place);
        const QPoint at = surface + QPoint(static_cast<int>(std::lround(r.left + r.width / 2)),
                                           static_cast<int>(std::lround(r.top + r.height / 2)));
        std::optional<Desktop::Window> w;
        for (int attempt = 1; attempt <= 4 && !w; ++attempt) {
            ASSERT_TRUE(desktop.click(at));
            w = desktop.shown(client, look.size, 8000);
            if (!w) std::cout << look.name << ": attempt " << attempt << " opened nothing" << std::endl;
        }
        ASSERT_TRUE(w.has_value()) << look.name << " never showed\n" << report();
        QStringList state;
        t.restart();
        do {
            state = desktop.windowState(w->id);
            if (state.contains("_NET_WM_STATE_SKIP_TASKBAR")) break;
            QThread::msleep(200);
        } while (t.elapsed() < 10000);
        EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR"))
            << look.name << " has the state " << state.join(' ').toStdString() << "\n" << report();
        EXPECT_TRUE(desktop.stackedAbove(w->id, table.id)) << look.name << " is stacked below the table\n" << report();
    }
    // The table itself keeps its entry.
    EXPECT_FALSE(desktop.windowState(table.id).contains("_NET_WM_STATE_SKIP_TASKBAR"));

    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), 10000).hasMatch());
}

INSTANTIATE_TEST_SUITE_P(Desks, DesktopFit, ::testing::ValuesIn(kDesks),
                         [](const ::testing::TestParamInfo<Desk>& d) { return std::string(d.param.name); });

}  // namespace
