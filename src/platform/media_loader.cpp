#include "platform/media_loader.h"

#include "platform/video_real.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <vector>

namespace tavlo {

namespace {

// Never deleted: the worker may still be loading when the program ends.
std::shared_future<void*>* g_module = nullptr;
// Run on the window thread when the load is over.
std::vector<std::function<void()>> g_whenLoaded;

void runWhenLoaded() {
    // The worker posts this just before its result is ready: wait out that instant, or what
    // runs here would find the module still loading and wait again for a run that is over.
    FinishLoadingMedia();
    std::vector<std::function<void()>> waiting;
    // Swapping first keeps the loop valid if a callback registers another; the load is over by
    // then, so that one runs at once.
    waiting.swap(g_whenLoaded);
    for (auto& f : waiting) f();
}

void* module() {
    if (!g_module) StartLoadingMedia(MediaModulePath());
    // Blocks until the load ends; null means that the module could not be opened.
    return g_module->get();
}

template <typename T>
T* make(const char* factory) {
    void* handle = module();
    if (!handle) return nullptr;
    using Make = T* (*)();
    // The symbol is looked up by its plain name, so the module must export the factory with C
    // linkage. The caller owns what it returns.
    auto fn = reinterpret_cast<Make>(dlsym(handle, factory));
    return fn ? fn() : nullptr;
}

std::unique_ptr<SoundPlayer> moduleSoundPlayer() {
    return std::unique_ptr<SoundPlayer>(make<SoundPlayer>("tavlo_make_sound_player"));
}

// The camera when there is no media module: none is found.
class NoCamera final : public CaptureControl {
public:
    void InitCapture() override {}
    void SetOptions(bool, bool, int setting, bool) override { setting_ = setting; }
    int StartCapture() override { return 1; }
    void StopCapture() override {}
    void CloseCapture() override {}
    QByteArray CaptureFormat() const override { return CaptureFormatText(); }
    int CaptureSetting() const override { return setting_; }

private:
    int setting_ = 0;
};

}  // namespace

void StartLoadingMedia(const QString& modulePath) {
    if (g_module) return;
    const QByteArray file = QFile::encodeName(modulePath);
    g_module = new std::shared_future<void*>(std::async(std::launch::async, [file] {
                                                 // RTLD_NOW resolves the module's functions here on
                                                 // the worker, so a missing one gives a null handle
                                                 // instead of failing at a later call.
                                                 void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
                                                 // Without an application object nothing is posted,
                                                 // so queued callbacks depend on the application
                                                 // being made before the load ends.
                                                 if (QCoreApplication* app = QCoreApplication::instance())
                                                     QMetaObject::invokeMethod(app, &runWhenLoaded, Qt::QueuedConnection);
                                                 return handle;
                                             }).share());
}

void FinishLoadingMedia() {
    if (g_module) g_module->wait();
}

QString MediaModulePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtavlo_media.so"); }

bool MediaLoaded() { return g_module && g_module->wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

void WhenMediaLoaded(std::function<void()> f) {
    if (MediaLoaded()) {
        f();
        return;
    }
    g_whenLoaded.push_back(std::move(f));
}

std::unique_ptr<SoundPlayer> MakeMediaSoundPlayer(std::function<void()> noDevice) {
    // This tests for a started load, not a finished one, so a call during loading blocks until it
    // ends.
    if (g_module) return moduleSoundPlayer();
    auto pending = std::make_unique<PendingSoundPlayer>(&moduleSoundPlayer, std::move(noDevice));
    // The player may be gone by then.
    WhenMediaLoaded([p = pending.get(), alive = pending->alive()] {
        if (!alive.expired()) p->becomeReady();
    });
    return pending;
}

std::unique_ptr<CaptureControl> MakeCameraCapture() {
    if (CaptureControl* camera = make<CaptureControl>("tavlo_make_camera_capture")) return std::unique_ptr<CaptureControl>(camera);
    return std::make_unique<NoCamera>();
}

// ---- PendingSoundPlayer ---------------------------------------------------------------------

PendingSoundPlayer::PendingSoundPlayer(Make make, std::function<void()> noDevice)
    : make_(std::move(make)), noDevice_(std::move(noDevice)) {}

// Before the module is ready this answers true, as output may still turn up; afterwards it is
// false unless a real player opened.
bool PendingSoundPlayer::open() { return real_ ? real_->open() : !ready_; }

bool PendingSoundPlayer::load(const QString& wavPath) {
    if (real_) return real_->load(wavPath);
    if (ready_ || !IsPlayableWave(wavPath)) return false;
    // Only the path is kept. Loop and volume are reset so that the previous sound's settings do
    // not pass to this one.
    loaded_ = wavPath;
    looping_ = false;
    volume_ = 0;
    return true;
}

void PendingSoundPlayer::play(bool loop) {
    if (real_) return real_->play(loop);
    looping_ = loop && !loaded_.isEmpty();
}

bool PendingSoundPlayer::stop() {
    if (real_) return real_->stop();
    looping_ = false;
    return true;
}

void PendingSoundPlayer::release() {
    if (real_) return real_->release();
    loaded_.clear();
    looping_ = false;
}

bool PendingSoundPlayer::setVolume(int hundredthsDb) {
    if (real_) return real_->setVolume(hundredthsDb);
    volume_ = hundredthsDb;
    return true;
}

void PendingSoundPlayer::becomeReady() {
    if (ready_) return;
    // Set before anything else, so a repeated call does nothing and noDevice_ runs at most once.
    ready_ = true;
    real_ = make_ ? make_() : nullptr;
    if (!real_ || !real_->open()) {
        // Dropping a player that did not open sends later calls to the silent branches.
        real_.reset();
        if (noDevice_) noDevice_();
        return;
    }
    if (looping_ && real_->load(loaded_)) {
        real_->setVolume(volume_);
        real_->play(true);
    }
}

}  // namespace tavlo
