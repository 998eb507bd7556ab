#pragma once

// Registers what the main window's shell entries open: "N2" the general settings window.
// Called once at start-up.
void registerShellWindows();
