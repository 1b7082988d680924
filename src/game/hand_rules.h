// The card rules on the own hand's level and trump (hand().rules()).
#pragma once

#include "cards/analysis.h"
#include "cards/cardcode.h"

namespace tavlo {

bool IsZhu(CardCode c);

// The analysis keeps its last result in m_paiDetail, m_LDlength and m_paiShape.
extern PaiDetail m_paiDetail;
extern int m_LDlength;
extern int m_paiShape;
void newchupaidetail(const CardCode* cards, int count, int suit);
int GetHuaSe(const CardCode* cards, int count);
int ClassifyChuPai(int leadType, int count, const CardCode* cards);

}  // namespace tavlo
