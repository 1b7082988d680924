// One client per user: a lock file in the user's runtime folder, held for the life of the
// process and taken over automatically when its holder has died.
#pragma once

namespace tavlo {

// true when this process now holds the lock; false when another running client holds it.
bool AcquireSingleInstance();

}  // namespace tavlo
