// The client's entry: the hall starts it with the thirteen "$"-ended fields.
#include "app/connect_layers.h"
#include "app/startup.h"
#include "link/command_line.h"
#include "platform/advert_helper.h"
#include "platform/font_warmup.h"
#include "platform/media_loader.h"

#include <QApplication>
#include <QTimer>

#include <memory>
#include <vector>

int main(int argc, char** argv) {
    // Read before Qt takes its own options out of the argument list.
    const QString commandLine = tavlo::JoinArguments(argc, argv);
    std::vector<char*> original(argv, argv + argc);
    tavlo::StartReadingFontConfig();
    QApplication app(argc, argv);
    tavlo::ConnectLayers();
    tavlo::setAdvertView(std::make_unique<tavlo::HelperAdvertView>(tavlo::AdvertHelperPath()));
    tavlo::Form_Load(commandLine, static_cast<int>(original.size()), original.data());
    // Form_Load has shown the table: the media module opens from the event loop's first
    // turn, so that its libraries neither hold back the first window nor compete with it.
    QTimer::singleShot(0, &app, [] { tavlo::StartLoadingMedia(tavlo::MediaModulePath()); });
    const int code = app.exec();
    tavlo::setAdvertView(nullptr);
    tavlo::FinishLoadingMedia();
    return code;
}
