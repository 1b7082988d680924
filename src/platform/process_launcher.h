// Starting another program without waiting for it. Tests install a fake.
#pragma once

#include <QString>
#include <QStringList>

namespace tavlo {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher();
    virtual bool start(const QString& program, const QStringList& args) = 0;
};

void setProcessLauncher(ProcessLauncher* p);  // nullptr restores the real one
bool LaunchProgram(const QString& program, const QStringList& args);

}  // namespace tavlo
