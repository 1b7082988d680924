/*
 * Keeps one GBK encoder and one decoder per thread, built at first use, so threads share no
 * converter state.
 */
#include "common/gbk.h"

namespace tavlo {

QStringEncoder& GbkEncoder() {
    thread_local QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder;
}

QStringDecoder& GbkDecoder() {
    thread_local QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder;
}

}  // namespace tavlo
