// The countdown clock (Time_Img with its seconds label Number) and the dealer mark: where
// the commands place them, and what they show.
#pragma once

namespace tavlo {

// Which table of places a command uses for the clock beside a seat.
enum class ClockTable { Kitty, Turn };

// Number over Time_Img's seconds field, wide enough for three digits in its font.
void PlaceClockSeconds();
// The declaration clock's place: 800, 550 in both layouts.
void PlaceDeclarationClock();
// Beside the seat at RelSeat rel, by the given command's table.
void PlaceClockAtSeat(ClockTable table, int rel);
// Number shows seconds in green; the clock is shown, Time_Img then Number in front.
void ShowClock(int seconds);
// The last seconds of a countdown: the clock's seconds are red, the turn's tick audibly.
inline constexpr int ClockWarnsBelow = 6;
// The clock's seconds follow the hand's countdown (connected to Hand::countdownChanged):
// red in its last seconds; a change of anything but the seconds leaves the clock as it is.
void ShowCountdownSeconds();
void HideClock();

enum class DealerMarkTable { Deal, Kitty };
// ImageZhuangJia moved beside the dealer at RelSeat rel.
void PlaceDealerMark(DealerMarkTable table, int rel);
// Shows the dealer mark, in front of the cards when toFront.
void ShowDealerMark(bool toFront);

}  // namespace tavlo
