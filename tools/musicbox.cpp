// music.exe: the music-box plug-in stand-in. Started by the table with one argument of
// three "$"-ended fields (account, credential, web host), it blanks the credential in its
// own argument memory, listens as "musicbox" on the window link, and shows its window at
// start and whenever it is sent the show message (0x46F). Closing the window ends it.
// Log lines: "listening", "shown".
#include "platform/window_link.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

using namespace tavlo;

namespace {

constexpr std::uint32_t MusicBoxMsgShow = 0x46F;

void say(const char* text) {
    std::fprintf(stdout, "%s\n", text);
    std::fflush(stdout);
}

// The second field goes from the process's argument list before anything else runs.
void takeFields(char* arg, QString& account, QString& host) {
    int field = 0;
    QByteArray fields[3];
    for (char* p = arg; *p; ++p) {
        if (*p == '$') {
            ++field;
            continue;
        }
        if (field < 3) fields[field].append(*p);
        if (field == 1) *p = '*';
    }
    account = QString::fromLocal8Bit(fields[0]);
    host = QString::fromLocal8Bit(fields[2]);
}

}  // namespace

int main(int argc, char** argv) {
    QString account, host;
    if (argc > 1) takeFields(argv[1], account, host);
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("musicbox"));
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLabel(QStringLiteral("音乐盒"), &window);
    QFont big = title->font();
    big.setPointSize(16);
    title->setFont(big);
    layout->addWidget(title);
    auto* who = new QLabel(&window);
    who->setTextFormat(Qt::PlainText);
    who->setText(account.isEmpty() ? QStringLiteral("(未登录)") : account);
    layout->addWidget(who);
    auto* site = new QLabel(&window);
    site->setTextFormat(Qt::PlainText);
    site->setText(host);
    layout->addWidget(site);
    window.resize(260, 140);

    auto show = [&] {
        window.showNormal();
        window.raise();
        say("shown");
    };
    LocalWindowLink link;
    if (!link.listen(QStringLiteral("musicbox"), [&](std::uint32_t m, std::uint32_t) {
            if (m == MusicBoxMsgShow) show();
        })) {
        say("cannot listen");
        return 2;
    }
    say("listening");
    show();
    return app.exec();
}
