// The picture id tables: which numbered picture plays which role, per layout.
#pragma once

namespace tavlo {

// Fills the eleven tables for the layout g_scaleX selects (exactly 1.0: full size).
void InitImageTables();

// The same for an explicit layout.
void FillImageTables(bool smallLayout);

}  // namespace tavlo
