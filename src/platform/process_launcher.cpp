/*
 * Starts a program through the installed launcher when there is one, otherwise detached through
 * QProcess; the installed pointer is borrowed and never deleted here.
 */
#include "platform/process_launcher.h"

#include <QProcess>

namespace tavlo {

ProcessLauncher::~ProcessLauncher() = default;

namespace {
ProcessLauncher* g_launcher = nullptr;
}

void setProcessLauncher(ProcessLauncher* p) { g_launcher = p; }

bool LaunchProgram(const QString& program, const QStringList& args) {
    if (g_launcher) return g_launcher->start(program, args);
    return QProcess::startDetached(program, args);
}

}  // namespace tavlo
