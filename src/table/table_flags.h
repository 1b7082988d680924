// The table's own marks of what the player did and of the course of its games: the boss
// key, the ready button, the turn time-outs in a row, the advert's failure, the deals
// since the players sat down. The table writes them; the layers above
// report what happened through these calls.
#pragma once

namespace tavlo {

// Start-up: no boss key yet, the ready button not pressed, the advert may show.
void ResetTableFlags();

// The table was left: the time-outs and the boss key's mark start over, the ready button
// shows its first-game face again.
void ResetTableOnLeave();

// The player acted on the own hand: the time-outs in a row start over.
void NoteOwnActivity();

// The player tried to play: the time-outs and the boss key's mark start over.
void NoteOwnPlayAttempt();

// A new hand: a boss key pressed in the last one no longer counts.
void ForgetBossKeyPress();

// A deal came; the players sat down afresh or left, the count starts over.
void NoteDeal();
void ForgetDeals();

// The own turn ran out. Counts it unless the boss key was pressed since the last own play
// (the player is away on purpose); true when counted.
bool NoteTurnTimedOut();

}  // namespace tavlo
