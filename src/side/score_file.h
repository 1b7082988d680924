// The score-board history "info.ob" in the program's folder: one INI section per settled
// hand ("juNum:" n) holding the eight lists of the score board, a count key per list and a
// key per line. Deleted when the table returns to the unseated state.
#pragma once

#include "cards/inifile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace tavlo {

using BoardLists = std::array<QStringList, 8>;  // Score.State(0..7)

// The history file's name, in the program's folder.
inline constexpr const char* ScoreBoardFile = "info.ob";

// The most lines a list may be given from the file: a damaged count cannot stall a load.
inline constexpr int MaxBoardLines = 200;

QString BoardSection(int hand);
QString BoardCountKey(int list);
QString BoardLineKey(int list, int line);

// Writes the lists as the section of hand n. A history that would grow past the most that
// is read first loses other sections, boards numbered above n, then its oldest boards.
void SaveBoard(const classIniFile& file, int hand, const BoardLists& lists);
// Reads the section of hand n into lists, list by list, stopping at the first list whose
// count is missing (that list and the ones after it keep their lines). Hand 0 reads
// nothing. Returns the number of lists read.
int LoadBoard(const classIniFile& file, int hand, BoardLists& lists);

// The history file's full path: in the program's folder, or in the folder a test chose.
QString ScoreBoardPath();
void SetScoreBoardFolder(const QString& folder);  // "" = the program's folder
// SaveBoard of a settled hand's lines to the history file.
void SaveScoreBoard(int n, const BoardLists& lists);
// LoadBoard from the history file into the Score window's lists.
void LoadScoreBoard(int n);

}  // namespace tavlo
