#pragma once

// The message service's boxes on the screen: large Turkish buttons, on top of every window.
namespace MessageBoxes {
void install();
}
