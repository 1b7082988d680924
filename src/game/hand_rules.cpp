/*
 * Runs the card rules with the current hand's level and trump, and mirrors two fields of the
 * shared m_paiDetail into globals after each analysis, so newchupaidetail and ClassifyChuPai
 * overwrite each other's results.
 */
#include "game/hand_rules.h"

#include "game/hand.h"

namespace tavlo {

bool IsZhu(CardCode c) { return IsZhu(c, hand().jipai(), hand().zhuhuase()); }

PaiDetail m_paiDetail;
int m_LDlength = 0;
int m_paiShape = 0;

void newchupaidetail(const CardCode* cards, int count, int suit) {
    newchupaidetail(cards, count, suit, hand().rules(), m_paiDetail);
    m_LDlength = m_paiDetail.LDlength;
    m_paiShape = m_paiDetail.paiShape;
}

int GetHuaSe(const CardCode* cards, int count) { return GetHuaSe(cards, count, hand().rules()); }

// The lead type has no effect on the result.
int ClassifyChuPai(int /*leadType*/, int count, const CardCode* cards) {
    const int type = ClassifyChuPai(count, cards, hand().rules(), m_paiDetail);
    m_LDlength = m_paiDetail.LDlength;
    m_paiShape = m_paiDetail.paiShape;
    return type;
}

}  // namespace tavlo
