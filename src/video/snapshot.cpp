/*
 * Saves video frames as files in the photo folder, opens that folder and starts the music box
 * plug-in. TakeSnapshot runs the whole save: folder, name from the current time, a free file name,
 * the write, then a line in the message area. Both the photo folder and the plug-in path derive
 * from VideoProgramFolder, so an override moves them together.
 */
#include "video/snapshot.h"

#include "cards/resources.h"
#include "cards/sound.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/types.h"
#include "platform/dialogs.h"
#include "platform/process_launcher.h"
#include "platform/url_opener.h"
#include "platform/window_link.h"
#include "table/sysmsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace tavlo {

namespace {

QString g_folderOverride;
constexpr int MaxNameTries = 1000;
const QString kMusicBoxTitle = QStringLiteral("musicbox");
const QString kMusicBoxFile = QStringLiteral("music.exe");

// Creates missing parents too; fails when the name is taken by something that is not a folder.
bool ensureFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    return !info.exists() && QDir().mkpath(folder);
}

}  // namespace

QString VideoProgramFolder() {
    return g_folderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : g_folderOverride;
}

void setVideoProgramFolder(const QString& folder) { g_folderOverride = folder; }

QString PhotoFolder() { return QDir(VideoProgramFolder()).filePath(QStringLiteral("photo")); }

// Without padding, month 1 day 11 and month 11 day 1 both read 111, so different moments can share
// a name; SaveSnapshot's suffix keeps their files apart.
QString SnapshotFileName(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    QString name;
    for (int v : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()}) name += QString::number(v);
    return name + QStringLiteral(".bmp");
}

QString SaveSnapshot(const QString& folder, const QByteArray& frame, const QDateTime& when) {
    if (!ensureFolder(folder)) return {};
    const QDir dir(folder);
    const QString base = SnapshotFileName(when).chopped(4);
    QString path;
    // Tries the plain name, then -2 up to -1000; when all are taken nothing is written and the
    // result is empty.
    for (int n = 1; n <= MaxNameTries && path.isEmpty(); ++n) {
        const QString candidate =
            dir.filePath(n == 1 ? base + QStringLiteral(".bmp") : QStringLiteral("%1-%2.bmp").arg(base).arg(n));
        if (!QFileInfo::exists(candidate)) path = candidate;
    }
    if (path.isEmpty()) return {};
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that takes the final name at commit, so a return before
    // that leaves no partial photo.
    if (!file.open(QIODevice::WriteOnly) || file.write(frame) != frame.size() || !file.commit()) return {};
    return path;
}

void ShowPhotoSaved() { AddSysmsgLine(QStringLiteral("照相成功,照片保存在本机相册中。")); }

void TakeSnapshot(const QByteArray& frame) {
    if (SaveSnapshot(PhotoFolder(), frame, QDateTime::currentDateTime()).isEmpty())
        AddSysmsgLine(QStringLiteral("照相失败,照片未能保存。"));
    else
        ShowPhotoSaved();
}

void OpenPhotoFolder() {
    const QString folder = PhotoFolder();
    ensureFolder(folder);
    OpenUrl(QUrl::fromLocalFile(folder));
}

bool Is_File_Exist(const QString& path, const QString& filename) { return FileExists(path, filename); }

QString MusicBoxProgram() {
    // Two levels up from the program: /x/bin/win gives /x/plugin/music.exe. cleanPath resolves the
    // dots as text, without looking at the disk.
    return QDir::cleanPath(VideoProgramFolder() + QStringLiteral("/../../plugin/") + kMusicBoxFile);
}

QString MusicBoxArgument() {
    return g_playerInfo[0].account + QLatin1Char('$') + m_credential + QLatin1Char('$') +
           QLatin1String(PlatformWebHost) + QLatin1Char('$');
}

QString MusicBoxPageUrl() { return QStringLiteral("http://%1/magic.php").arg(QLatin1String(PlatformWebHost)); }

void MusicBox() {
    // A running music box is recognised by its window title and gets a message instead of a second
    // start.
    if (windowLink().exists(kMusicBoxTitle)) {
        windowLink().post(kMusicBoxTitle, MusicBoxMsgShow, 0);
        return;
    }
    StopWav();
    const QString program = MusicBoxProgram();
    if (Is_File_Exist(program, kMusicBoxFile)) {
        LaunchProgram(program, {MusicBoxArgument()});
        return;
    }
    if (dialogs().okCancel(QStringLiteral("您的大厅安装不完整，请重新安装或到网站上下载独立的安装程序！"),
                           QStringLiteral("Brannoch山庄提示")))
        OpenUrl(QUrl(MusicBoxPageUrl()));
}

}  // namespace tavlo
