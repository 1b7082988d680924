// The countdown clock (Time_Img with its seconds label Number) as the commands place and
// start it, and the dealer mark's places.
#pragma once

namespace tavlo {

// Which table of places a command uses for the clock beside a seat.
enum class ClockTable { Kitty, Turn };

// The declaration clock's place: 800, 550 in both layouts.
void PlaceDeclarationClock();
// Beside the seat at RelSeat rel, by the given command's table.
void PlaceClockAtSeat(ClockTable table, int rel);
// Number shows seconds in green; the clock is shown, Time_Img then Number in front.
void ShowClock(int seconds);

enum class DealerMarkTable { Deal, Kitty };
// ImageZhuangJia moved beside the dealer at RelSeat rel.
void PlaceDealerMark(DealerMarkTable table, int rel);

}  // namespace tavlo
