#pragma once

// Registers what the main window's service entries open: "N1" the operations editor, "a1" the
// operation templates editor. Called once at start-up.
void registerServiceWindows();
