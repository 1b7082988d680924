#include "common/state_rules.h"

namespace tavlo {

int jipai = 0;
int g_zhuhuase = 0;

int formernum = 0;
int formerType = 0;
int formerHS = 0;
bool formerZhu = false;
int g_leadShape = 0;
int g_leadSingles = 0;

bool g_ChuPaiQuan = false;

std::array<int, MaxPlayCards> chupaiind{};

}  // namespace tavlo
