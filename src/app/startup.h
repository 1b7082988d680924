// Start-up of the client from the hall's command line: one instance, the window fitted to
// the screen and the layout factors, the shared state reset, sound and pictures, the
// command line, the login packet, the connection, the window shown and the hall's
// messages received. The order is fixed: the factors before anything is laid out, the
// command line before anything needs the server or the hall's title.
#pragma once

#include "table/window_view.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace tavlo {

// The window, its place and the layout for the space the desktop leaves to windows; a
// size alone is an area at the screen's top-left corner.
WindowLayout ComputeWindowLayout(const QRect& area);
WindowLayout ComputeWindowLayout(QSize screen);

// Exit codes of the ways start-up can end.
inline constexpr int ExitSecondInstance = 3;
inline constexpr int ExitNoCommandLine = 4;
inline constexpr int ExitBadCommandLine = 5;

// The table window's load handler. commandLine is the text of the process's arguments;
// argc/argv, when given, have their secrets blanked once the line is parsed.
void Form_Load(const QString& commandLine, int argc = 0, char** argv = nullptr);

}  // namespace tavlo
