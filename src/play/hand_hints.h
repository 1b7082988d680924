// The hints on the table: raise the suggested cards of the own hand as a click would.
#pragma once

namespace tavlo {

// The suggested lead (the own seat leads the trick).
void ChuPaiTishi();
// The suggested follow of the trick lead.
void YaPaiTishi();

}  // namespace tavlo
