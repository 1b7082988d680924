// Fakes of the platform layers for Qt tests. FakePlatform installs all of them for the
// life of a test and removes them at its end:
//   time     fake clock; waits advance it and run onWait (simulate events during a wait)
//   socket   records what is sent, state set by the test, arrivals injected with arrive()
//   link     window messages: which windows exist or are busy, what was posted, deliver() to a listener
//   dialogs  records message boxes, answers OK/Cancel from okCancelAnswer
//   end      EndProgram throws ProgramEnded, so a test can expect the end
//   screen   the size a test sets; url opener and launcher record their calls
//   video    fake camera and relay socket (fake_video.h)
#pragma once

#include "link/waits.h"
#include "platform/dialogs.h"
#include "platform/game_socket.h"
#include "platform/process_launcher.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/url_opener.h"
#include "platform/window_link.h"
#include "support/fake_clock.h"
#include "support/fake_video.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <vector>

namespace tavlo::testing {

class FakeWaits final : public WaitBackend {
public:
    explicit FakeWaits(FakeClock& c) : clock_(c) {}
    void processFor(std::int64_t ms) override {
        ++waits;
        clock_.advance(ms);
        if (onWait) onWait(ms);
    }
    void block(std::int64_t ms) override {
        blockedMs += ms;
        clock_.advance(ms);
    }
    std::function<void(std::int64_t)> onWait;
    int waits = 0;
    std::int64_t blockedMs = 0;

private:
    FakeClock& clock_;
};

class FakeSocket final : public GameSocket {
public:
    void Connect(const QString& h, int p) override {
        ++connects;
        host = h;
        port = p;
        state = connectResult;
    }
    int State() const override { return state; }
    void Close() override {
        ++closes;
        state = StateClosed;
    }
    bool SendData(const std::uint8_t* data, int size) override {
        if (state != StateConnected) return false;
        sent.push_back(QByteArray(reinterpret_cast<const char*>(data), size));
        return true;
    }
    void arrive(const QByteArray& bytes) {
        if (onDataArrival) onDataArrival(bytes);
    }
    int state = StateClosed;
    int connectResult = StateConnecting;  // the state Connect leaves behind
    int connects = 0;
    int closes = 0;
    QString host;
    int port = 0;
    std::vector<QByteArray> sent;
};

struct PostedMessage {
    QString title;
    std::uint32_t message;
    std::uint32_t wParam;
    bool operator==(const PostedMessage&) const = default;
};

class FakeWindowLink final : public WindowLink {
public:
    bool exists(const QString& title) override { return windows.contains(title) || busy.contains(title); }
    WindowReach post(const QString& title, std::uint32_t message, std::uint32_t wParam) override {
        if (busy.contains(title)) return WindowReach::Busy;
        if (!windows.contains(title)) return WindowReach::Gone;
        posted.push_back({title, message, wParam});
        return WindowReach::Delivered;
    }
    bool listen(const QString& title, WindowMessageHandler h) override {
        if (!canListen) return false;
        listeningAs = title;
        handler = std::move(h);
        return true;
    }
    void stopListening() override { handler = nullptr; }
    void deliver(std::uint32_t message, std::uint32_t wParam = 0) {
        if (handler) handler(message, wParam);
    }
    // Messages posted to title, numbers only.
    std::vector<std::uint32_t> postedTo(const QString& title) const {
        std::vector<std::uint32_t> out;
        for (const auto& p : posted)
            if (p.title == title) out.push_back(p.message);
        return out;
    }
    QSet<QString> windows;
    QSet<QString> busy;  // there, but taking no message
    std::vector<PostedMessage> posted;
    QString listeningAs;
    WindowMessageHandler handler;
    bool canListen = true;
};

struct ShownDialog {
    QString text;
    QString title;
    bool blocking = true;  // false for a notice, which returns at once
};

class FakeDialogs final : public Dialogs {
public:
    void ok(const QString& text, const QString& title) override { shown.push_back({text, title}); }
    bool okCancel(const QString& text, const QString& title) override {
        shown.push_back({text, title});
        return okCancelAnswer;
    }
    void notice(const QString& text, const QString& title) override {
        shown.push_back({text, title, false});
        if (!openNotices.contains(text)) openNotices << text;
    }
    void closeNotice(const QString& text) override { openNotices.removeAll(text); }
    std::vector<ShownDialog> shown;
    QStringList openNotices;  // notices shown and not closed since
    bool okCancelAnswer = true;
};

struct ProgramEnded {
    int code;
};

class FakeProgramEnd final : public ProgramEnd {
public:
    void end(int code) override {
        ended = true;
        throw ProgramEnded{code};
    }
    bool ended = false;
};

class FakeUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

class FakeLauncher final : public ProcessLauncher {
public:
    bool start(const QString& program, const QStringList& args) override {
        started.push_back(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
        return true;
    }
    QStringList started;
};

class FakePlatform {
public:
    FakePlatform() : waits(clock.clock) {
        setWaitBackend(&waits);
        setWinsock1(&socket);
        setWindowLink(&link);
        setDialogs(&dialogs);
        setProgramEnd(&end);
        setUrlOpener(&urls);
        setProcessLauncher(&launcher);
        setScreenSizeOverride(QSize(1024, 768));
    }
    ~FakePlatform() {
        setWaitBackend(nullptr);
        setWinsock1(nullptr);
        setWindowLink(nullptr);
        setDialogs(nullptr);
        setProgramEnd(nullptr);
        setUrlOpener(nullptr);
        setProcessLauncher(nullptr);
        setScreenSizeOverride(QSize());
        setAvailableAreaOverride(QRect());
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    ScopedFakeClock clock;
    FakeWaits waits;
    FakeSocket socket;
    FakeWindowLink link;
    FakeDialogs dialogs;
    FakeProgramEnd end;
    FakeUrlOpener urls;
    FakeLauncher launcher;
    FakeVideo video;
};

}  // namespace tavlo::testing
