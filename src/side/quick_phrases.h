// The quick phrases: two lists read once from "chat.ini" beside the program, shown in
// the window huifu from the phrase buttons; a double-click sends a phrase.
#pragma once

#include "side/side_frame.h"

#include <QListWidget>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tavlo {

inline constexpr QSize kHuifuSize{319, 180};  // 4785 x 2700 twips
inline constexpr char ChatIniFile[] = "chat.ini";

struct PhraseLists {
    QStringList chat;   // section "chat"
    QStringList chat1;  // section "chat1"
};
// The phrases of an INI file: keys "1" to "num" of each section, a missing key as an
// empty phrase. A missing file gives two empty lists.
PhraseLists ReadPhrases(const QString& iniPath);
// The count of "num": the number its text begins with, rounded, kept to 0..32767.
int PhraseCount(const QString& num);

class HuifuWindow : public SideFrame {
public:
    HuifuWindow();
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
};

// The window, loaded (hidden, phrases read) at its first use.
HuifuWindow& huifu();

// The phrase buttons: k = 1 or 2.
void imgword_Click(int k);
void huifu_List_DblClick(int k, int row);
void huifu_Label1_Click();

}  // namespace tavlo
