#include "platform/media_loader.h"

#include "platform/video_real.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

#include <future>

namespace tavlo {

namespace {

// Never deleted: the worker may still be loading when the program ends.
std::shared_future<void*>* g_module = nullptr;

void* module() {
    if (!g_module) StartLoadingMedia(MediaModulePath());
    return g_module->get();
}

template <typename T>
T* make(const char* factory) {
    void* handle = module();
    if (!handle) return nullptr;
    using Make = T* (*)();
    auto fn = reinterpret_cast<Make>(dlsym(handle, factory));
    return fn ? fn() : nullptr;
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
    g_module = new std::shared_future<void*>(
        std::async(std::launch::async, [file] { return dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL); }).share());
}

void FinishLoadingMedia() {
    if (g_module) g_module->wait();
}

QString MediaModulePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtavlo_media.so"); }

std::unique_ptr<SoundPlayer> MakeMediaSoundPlayer() {
    return std::unique_ptr<SoundPlayer>(make<SoundPlayer>("tavlo_make_sound_player"));
}

std::unique_ptr<CaptureControl> MakeCameraCapture() {
    if (CaptureControl* camera = make<CaptureControl>("tavlo_make_camera_capture")) return std::unique_ptr<CaptureControl>(camera);
    return std::make_unique<NoCamera>();
}

}  // namespace tavlo
