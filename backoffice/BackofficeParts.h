#pragma once

// Registers the back-office windows that the main window opens (catalogue, accounts, cash) with
// the shell's openers.
void registerBackofficeParts();
