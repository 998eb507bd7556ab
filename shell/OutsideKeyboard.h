#pragma once

// Starts the outside on-screen keyboard program named by the KlavyeProgrami setting (Debian's
// "onboard" by default), looked up on the PATH only, never in the working folder. When it is not
// installed the operator is told once per run. Nothing is waited for.
void startOutsideKeyboard();
