// The receive path whole: the bytes of the input arrive in pieces of fuzzed lengths at the
// game socket, go through the ring and its cut, the packet check and the dispatch, with the
// layers connected and the table built as in the program, on the offscreen platform and
// the other platform layers faked. Besides the
// sanitizers, the ring never holds a whole packet it did not hand out, nor hands out more
// than arrived (a handler may empty the rings, as leaving the table does).
#include "app/connect_layers.h"
#include "commands/dispatch.h"
#include "common/state_link_pure.h"
#include "link/connection.h"
#include "protocol/rings.h"
#include "support/fake_platform.h"
#include "table_fixture.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tavlo;

namespace {

testing::FakePlatform* g_platform = nullptr;

void require(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

// Qt's font engines and fontconfig keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6Gui.so\nleak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QTemporaryDir runtime;  // the program folder's files and the sockets stay private
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    // Never destroyed: taking Qt down in the exit handlers, after the fuzzer's own end,
    // crashes inside Qt's thread storage.
    new QApplication(*argc, *argv);
    g_platform = new testing::FakePlatform;
    g_platform->link.windows.insert(QStringLiteral("Brannoch山庄"));
    g_platform->socket.state = GameSocket::StateConnected;
    ConnectLayers();
    testing::BuildTableFor({1024, 768});
    WireGameSocket();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    EmptyRings();
    g_recvDirect = true;
    // Byte 0 sets the largest piece; then the bytes arrive in pieces cut by later bytes.
    const std::size_t maxPiece = 1 + data[0] % 64 * 16;
    std::size_t at = 1, arrived = 0;
    int handed = 0;
    try {
        while (at < size) {
            const std::size_t piece = std::min<std::size_t>(1 + data[at] % maxPiece, size - at);
            g_platform->socket.arrive(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(piece)));
            arrived += piece;
            at += piece;
            while (RecvRingTake()) {
                ++handed;
                DispatchCommand(g_recvPacket);
            }
        }
    } catch (const testing::ProgramEnded&) {
        return 0;  // a path that ends the program (a hall that is gone, a full ring)
    }
    require(static_cast<std::size_t>(handed) <= arrived / PktSize);
    require(RecvWaiting() < PktSize);
    return 0;
}
