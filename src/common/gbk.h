#pragma once

#include <QStringDecoder>
#include <QStringEncoder>

namespace tavlo {

// The system's code page, for the wire and the INI files. Each thread that converts keeps
// one encoder and one decoder for its life: making a converter costs far more than
// converting a line. Stateless, so an unfinished character never leaks into the next call;
// a caller that reads hasError() resets the state after it.
QStringEncoder& GbkEncoder();
QStringDecoder& GbkDecoder();

}  // namespace tavlo
