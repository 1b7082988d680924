// Test helpers shared by the test folders live under tests/support/.
#pragma once
