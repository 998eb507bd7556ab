#pragma once

// Registers the windows of the till part that other parts open (the customer picker the counter
// fills, say) with the shell's openers.
void registerPosParts();
