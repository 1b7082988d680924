// The client's entry: the hall starts it with the thirteen "$"-ended fields.
#include "link/command_line.h"
#include "link/startup.h"
#include "platform/web_advert_view.h"

#include <QApplication>

#include <memory>
#include <vector>

int main(int argc, char** argv) {
    // Read before Qt takes its own options out of the argument list.
    const QString commandLine = tavlo::JoinArguments(argc, argv);
    std::vector<char*> original(argv, argv + argc);
    // The browser engine of the advert view shares its graphics contexts with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tavlo::setAdvertView(std::make_unique<tavlo::WebAdvertView>());
    tavlo::Form_Load(commandLine, static_cast<int>(original.size()), original.data());
    return app.exec();
}
