// Snapshots of stored frames into the album folder "photo" beside the program, the album
// itself, and the music-box plug-in launcher.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tavlo {

// The program's folder ("photo" and the plug-in folder are found from it); tests move it.
QString VideoProgramFolder();
void setVideoProgramFolder(const QString& folder);  // "" restores the real one

QString PhotoFolder();
// year month day hour minute second, each without leading zeros, then ".bmp".
QString SnapshotFileName(const QDateTime& when);

// Writes the frame's bytes as they are into folder (created when missing) under the
// name of `when`; a name already taken gets "-2", "-3"... before ".bmp", so no photo is
// ever overwritten, and the file appears only whole. Returns the path, "" on failure.
QString SaveSnapshot(const QString& folder, const QByteArray& frame, const QDateTime& when);

// A snapshot now, confirmed (or its failure told) in the system-message area.
void TakeSnapshot(const QByteArray& frame);
void ShowPhotoSaved();

// Creates the album folder when missing and opens it.
void OpenPhotoFolder();

// True when path is a plain file whose name on disk is exactly filename (case included).
bool Is_File_Exist(const QString& path, const QString& filename);

inline constexpr std::uint32_t MusicBoxMsgShow = 0x46F;
QString MusicBoxProgram();   // program folder + "/../../plugin/music.exe"
QString MusicBoxArgument();  // "account$credential$web host$"
QString MusicBoxPageUrl();
// Raises a running music box, or starts it, or offers its download page.
void MusicBox();

}  // namespace tavlo
