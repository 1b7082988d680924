#include "side/score_file.h"

#include "side/score_window.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

const QLatin1String kBoardPrefix("juNum:");

// The leading whole number of a text, as a count: blanks, a sign and digits, the rest
// ignored; nothing readable gives 0; the result lies in 0 .. MaxBoardLines.
int CountValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    long long v = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        if (v > MaxBoardLines) break;
    }
    if (negative) return 0;
    return static_cast<int>(std::min<long long>(v, MaxBoardLines));
}

// The hand a section holds the board of, or nothing for another section.
std::optional<int> handOf(const QString& section) {
    if (!section.startsWith(kBoardPrefix, Qt::CaseInsensitive)) return std::nullopt;
    bool ok = false;
    const int hand = QStringView(section).sliced(kBoardPrefix.size()).toInt(&ok);
    return ok ? std::optional<int>(hand) : std::nullopt;
}

// What a full history loses first to keep the board of `hand`: sections that hold no board,
// then boards numbered above it (left from an earlier sitting), the highest first, then
// this sitting's hands, the oldest first. Hand numbers stay as they are, so the
// list of hands opens the board of the hand it names, or none once that one is gone.
QStringList droppedBefore(int hand, const QStringList& sections) {
    QStringList other;
    std::vector<std::pair<int, QString>> later, earlier;
    for (const QString& name : sections) {
        const std::optional<int> n = handOf(name);
        if (!n) other << name;
        else if (*n > hand) later.emplace_back(*n, name);
        else earlier.emplace_back(*n, name);
    }
    std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::stable_sort(earlier.begin(), earlier.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList order = other;
    for (const auto& [n, name] : later) order << name;
    for (const auto& [n, name] : earlier) order << name;
    return order;
}

}  // namespace

QString BoardSection(int hand) { return kBoardPrefix + QString::number(hand); }

QString BoardCountKey(int list) { return QStringLiteral("count( %1 )").arg(list); }

QString BoardLineKey(int list, int line) { return BoardCountKey(list) + QStringLiteral("( %1 )").arg(line); }

void SaveBoard(const classIniFile& file, int hand, const BoardLists& lists) {
    QList<std::pair<QString, QString>> keys;
    for (int i = 0; i < 8; ++i) {
        const QStringList& lines = lists[static_cast<std::size_t>(i)];
        keys.append({BoardCountKey(i), QString::number(lines.size())});
        for (int j = 0; j < lines.size(); ++j) keys.append({BoardLineKey(i, j), lines[j]});
    }
    // One rewrite of the file for the whole board, not one per line.
    file.WriteIniKeys(BoardSection(hand), keys, [hand](const QStringList& sections) { return droppedBefore(hand, sections); });
}

int LoadBoard(const classIniFile& file, int hand, BoardLists& lists) {
    if (hand == 0) return 0;
    const QString section = BoardSection(hand);
    // One reading of the file for the whole board, not one per line.
    const IniSnapshot ini = file.ReadAll();
    for (int i = 0; i < 8; ++i) {
        const QString count = ini.GetIniKey(section, BoardCountKey(i));
        if (count.isEmpty()) return i;
        QStringList lines;
        const int n = CountValue(count);
        for (int j = 0; j < n; ++j) {
            // The class trims what it reads, so an empty line comes back as one blank.
            const QString line = ini.GetIniKey(section, BoardLineKey(i, j));
            lines << (line.isEmpty() ? QStringLiteral(" ") : line);
        }
        lists[static_cast<std::size_t>(i)] = lines;
    }
    return 8;
}

namespace {
QString g_boardFolder;
}

QString ScoreBoardPath() {
    const QString folder = g_boardFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_boardFolder;
    return QDir(folder).filePath(QLatin1String(ScoreBoardFile));
}

void SetScoreBoardFolder(const QString& folder) { g_boardFolder = folder; }

void SaveScoreBoard(int n, const BoardLists& lists) {
    classIniFile file;
    file.INIFileName = ScoreBoardPath();
    SaveBoard(file, n, lists);
}

void LoadScoreBoard(int n) {
    if (n == 0) return;
    ScoreForm& score = scoreForm();
    BoardLists lists;
    for (int i = 0; i < 8; ++i) lists[static_cast<std::size_t>(i)] = ListLines(*score.State[static_cast<std::size_t>(i)]);
    classIniFile file;
    file.INIFileName = ScoreBoardPath();
    const int read = LoadBoard(file, n, lists);
    for (int i = 0; i < read; ++i)
        SetListLines(*score.State[static_cast<std::size_t>(i)], lists[static_cast<std::size_t>(i)]);
}

}  // namespace tavlo
