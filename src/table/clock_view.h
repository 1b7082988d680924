// The countdown clock (Time_Img with its seconds label Number), a view of the hand's
// countdown, and the dealer mark: where the commands place it.
#pragma once

namespace tavlo {

// Number over Time_Img's seconds field, wide enough for three digits in its font.
void PlaceClockSeconds();
// The last seconds of a countdown: the clock's seconds are red, the turn's tick audibly.
inline constexpr int ClockWarnsBelow = 6;
// The clock follows the hand (connected to Hand::countdownChanged). It moves to the hand's
// place (the declaration place, 800, 550 in both layouts, or beside a seat by the kitty's or
// the turns' table) when the hand placed it anew; its seconds follow the countdown, red in
// the last ones; a show anew puts green seconds up and brings Time_Img then Number to the
// front, a hide anew hides both. Anything else leaves the clock as it is, so what the table
// does to it between two of the hand's moves stands.
void ShowHandClock();

enum class DealerMarkTable { Deal, Kitty };
// ImageZhuangJia moved beside the dealer at RelSeat rel.
void PlaceDealerMark(DealerMarkTable table, int rel);
// Shows the dealer mark, in front of the cards when toFront.
void ShowDealerMark(bool toFront);

}  // namespace tavlo
