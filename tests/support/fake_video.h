// Fakes of the video control library: a camera whose start result a test chooses and a
// relay socket whose slots a test sets and whose calls it records. FakeVideo installs
// both for the life of a test.
#pragma once

#include "platform/video_library.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace tavlo::testing {

// Stands in for the camera and the relay so that video code runs without either. Both fakes log
// calls as text in order, so a test can compare whole sequences. Frames enter through capture(),
// which hands them to the installed handler or drops them if there is none; frames sent out
// collect in the relay, whose slot table a test can preset with bind().
class FakeCapture final : public CaptureControl {
public:
    void InitCapture() override { calls << "init"; }
    void SetOptions(bool c, bool b, int setting, bool a) override {
        calls << QStringLiteral("options %1 %2 %3 %4").arg(c).arg(b).arg(setting).arg(a);
        setting_ = setting;
    }
    int StartCapture() override {
        calls << "start";
        return startResult;
    }
    void StopCapture() override { calls << "stop"; }
    void CloseCapture() override { calls << "close"; }
    QByteArray CaptureFormat() const override { return "fmt"; }
    int CaptureSetting() const override { return setting_; }
    void capture(const QByteArray& frame) {
        if (onFrameCaptured) onFrameCaptured(frame);
    }
    int startResult = 1;  // no camera unless a test says so
    QStringList calls;

private:
    int setting_ = 0;
};

class FakeRelay final : public P2PSocketControl {
public:
    struct Sent {
        int slot;
        QByteArray frame;
        bool operator==(const Sent&) const = default;
    };
    // The count becomes the upper bound for valid slots: after a login with 5, slots 1 to 5
    // answer. The arrays hold nine entries, so the count must not exceed 8.
    void RelayLogin(const QString& h, int p, int count, const QString& u) override {
        calls << QStringLiteral("login %1:%2 %3 %4").arg(h).arg(p).arg(count).arg(u);
        slotCount = count;
    }
    void RelayLogout() override { calls << "logout"; }
    int SlotCount() const override { return slotCount; }
    QString UserID(int slot) const override { return ok(slot) ? user[slot] : QString(); }
    int SlotState(int slot) const override { return ok(slot) ? state[slot] : 0; }
    // A positive state survives a new request: a slot bound at 2 gets the new name but stays at 2,
    // while one at 0 or below moves to 1.
    void RequestVideo(int slot, const QString& name) override {
        calls << QStringLiteral("request %1 %2").arg(slot).arg(name);
        if (!ok(slot)) return;
        user[slot] = name;
        if (state[slot] <= 0) state[slot] = 1;  // asked, not linked yet
    }
    void CloseSlot(int slot) override {
        calls << QStringLiteral("close %1").arg(slot);
        if (ok(slot)) {
            user[slot].clear();
            state[slot] = 0;
        }
    }
    void SendFormat(int slot, const QByteArray& f) override { calls << QStringLiteral("format %1 %2").arg(slot).arg(QString::fromLatin1(f)); }
    void SendSetting(int slot, int v) override { calls << QStringLiteral("setting %1 %2").arg(slot).arg(v); }
    // Logged and kept for any slot number, so a frame sent to a wrong slot still shows up in the
    // test.
    void SendFrame(int slot, const QByteArray& frame) override {
        calls << QStringLiteral("frame %1").arg(slot);
        frames.push_back({slot, frame});
    }
    // Leaves no trace in calls and does no range check; slot must be 0 to 8.
    void bind(int slot, const QString& name, int st) {
        user[slot] = name;
        state[slot] = st;
    }
    int slotCount = 3;
    std::array<QString, 9> user;
    std::array<int, 9> state{};
    QStringList calls;
    std::vector<Sent> frames;

private:
    // Slots count from 1, so entry 0 of the arrays is never read through the accessors.
    bool ok(int slot) const { return slot >= 1 && slot <= slotCount; }
};

struct FakeVideo {
    FakeVideo() { setVideoControls(&capture, &relay); }
    ~FakeVideo() { setVideoControls(nullptr, nullptr); }
    FakeVideo(const FakeVideo&) = delete;
    FakeVideo& operator=(const FakeVideo&) = delete;
    FakeCapture capture;
    FakeRelay relay;
};

}  // namespace tavlo::testing
